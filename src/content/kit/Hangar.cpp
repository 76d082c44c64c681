/*
 * Builds the aircraft from primitive meshes and wires two panels around them, the selector and the
 * shop. BuildHangar makes everything once and leaves the aircraft group and both panels inactive;
 * after that, button listeners only switch objects on and off or call the PlaneSelection and
 * ShoppingPanelScript components. One index ties it together: an aircraft's number picks its style
 * row, its place in PlayerPlanes, its name, its price and its shop card. The aircraft share the
 * turntable with the showroom, so each change of view must hide one set and show the other.
 */
#include "content/kit/Hangar.h"

#include <string>

#include "content/kit/KitParts.h"
#include "content/menu/MenuWidgets.h"
#include "kit/AircraftShop.h"
#include "platform/render/ProceduralMesh.h"

namespace fh::content {

using namespace widgets;
using kitparts::Solid;

namespace {

// ---- aircraft models -------------------------------------------------------------------------

struct PlaneStyle {
  Color body, accent;
  // span runs from tip to tip, so each wing gets half of it; chord is the wing's depth along z.
  float length, radius, span, chord;
  float wingY;     // wing height on the fuselage, in radii (1 high wing, -1 low wing)
  float sweep;     // degrees
  // The total for both wings, split evenly by an integer division, so it should be even.
  int engines;     // on the wings, with propellers when `props`
  bool props;
  bool rearEngines;
  bool twinTail;
};

// Indexed by aircraft number and read up to ShoppingPanelScript::kSellable, so it needs at least
// that many rows, in the same order as the names and prices.
constexpr PlaneStyle kPlaneStyles[] = {
    {Color::Rgb(132, 142, 128), Color::Rgb(80, 88, 78), 8.6f, 0.75f, 10.5f, 1.5f, 1.0f, 0, 4, true, false, false},
    {Color::Rgb(238, 240, 244), Color::Rgb(30, 70, 150), 7.6f, 0.55f, 7.6f, 1.3f, -0.8f, 25, 0, false, true, false},
    {Color::Rgb(246, 246, 250), Color::Rgb(20, 110, 200), 9.6f, 0.7f, 10.0f, 1.6f, -0.8f, 22, 2, false, false, false},
    {Color::Rgb(104, 118, 92), Color::Rgb(200, 200, 60), 6.4f, 0.5f, 8.2f, 1.3f, -0.4f, 5, 2, true, false, true},
};

SceneObject* Part(const std::string& name, std::shared_ptr<Mesh> mesh, Color color, glm::vec3 at, glm::vec3 angles,
                  Transform* parent) {
  SceneObject* part = Solid(name, std::move(mesh), color, at, parent);
  part->transform()->set_localAngles(angles);
  return part;
}

SceneObject* BuildPlane(int index) {
  const PlaneStyle& s = kPlaneStyles[index];
  SceneObject* plane = SceneObject::Create("Plane" + std::to_string(index + 1));
  Transform* p = plane->transform();
  // Leaves the belly 0.55 above the turntable whatever the radius, which is where the fixed-size
  // gear legs end.
  const float y = s.radius + 0.55f;  // the fuselage's axis above the turntable
  Part("Fuselage", ProceduralMesh::Cylinder(s.radius, s.length, 20), s.body, {0, y, 0}, {90, 0, 0}, p);
  // Centred on the fuselage's front end, so half the sphere is buried and the other half rounds
  // off the nose.
  Part("Nose", ProceduralMesh::Sphere(s.radius, 16, 10), s.body, {0, y, s.length / 2}, {0, 0, 0}, p);
  // The cone is 1.8 long and sits 0.9 behind the fuselage's end, so its base meets the body; the
  // -90 turn points its tip backwards. With length 8.6 it runs from z -4.3 to -6.1.
  Part("Tail", ProceduralMesh::Cone(s.radius, 1.8f, 20), s.body, {0, y, -s.length / 2 - 0.9f}, {-90, 0, 0}, p);
  // Slightly wider than the fuselage's diameter, so it shows on both flanks instead of vanishing
  // inside the body.
  Part("Stripe", ProceduralMesh::Box({s.radius * 2.02f, 0.18f, s.length * 0.8f}), s.accent, {0, y + 0.1f, 0}, {0, 0, 0}, p);
  Part("Windows", ProceduralMesh::Box({s.radius * 1.4f, 0.3f, 0.5f}), Color::Rgb(30, 40, 60),
       {0, y + s.radius * 0.6f, s.length / 2 - 0.1f}, {20, 0, 0}, p);
  // The 0.85 keeps even a full high or low wing sunk into the body. The first style gives 1.3 + 1
  // * 0.75 * 0.85, about 1.94, under a roof at 2.05.
  const float wingY = y + s.wingY * s.radius * 0.85f;
  for (int side : {-1, 1}) {
    const float half = s.span / 2;
    // Centred half its own length from the middle, so its inner end lies inside the fuselage: a
    // span of 10.5 gives a box 5.25 long centred at 2.625. The yaw takes the sign of the side, so
    // both tips trail backwards.
    SceneObject* wing = Part(side < 0 ? "WingL" : "WingR", ProceduralMesh::Box({half, 0.16f, s.chord}), s.body,
                             {side * half / 2, wingY, 0.4f}, {0, side * s.sweep, 0}, p);
    (void)wing;
    Part(side < 0 ? "StabiliserL" : "StabiliserR", ProceduralMesh::Box({s.span * 0.18f, 0.1f, 0.8f}), s.body,
         {side * s.span * 0.09f, y + (s.twinTail ? 0 : 0.2f), -s.length / 2 - 1.2f}, {0, side * s.sweep, 0}, p);
    // Runs once per engine on this side and not at all for zero. With four engines and a radius of
    // 0.75 they sit 2.15 and 3.75 from the centre line. The propeller goes just ahead of the
    // engine's front face at z 1.7.
    for (int e = 0; e < s.engines / 2; ++e) {
      const float x = side * (1.4f + e * 1.6f + s.radius);
      Part("Engine", ProceduralMesh::Cylinder(0.32f, 1.6f, 14), s.accent, {x, wingY - 0.25f, 0.9f}, {90, 0, 0}, p);
      if (s.props)
        Part("Propeller", ProceduralMesh::Box({1.4f, 0.14f, 0.05f}), Color::Rgb(30, 30, 30), {x, wingY - 0.25f, 1.75f},
             {0, 0, 30.0f * e + 15}, p);
    }
    if (s.rearEngines)
      Part("RearEngine", ProceduralMesh::Cylinder(0.3f, 1.4f, 14), s.accent,
           {side * (s.radius + 0.25f), y + 0.2f, -s.length / 2 + 0.6f}, {90, 0, 0}, p);
    // Twin fins stand at the outer ends of the stabilisers, which also reach 0.18 of the span; a
    // single fin is added once, after the loop.
    if (s.twinTail)
      Part("Fin", ProceduralMesh::Box({0.1f, 1.2f, 0.9f}), s.accent, {side * s.span * 0.18f, y + 0.5f, -s.length / 2 - 1.2f},
           {0, 0, 0}, p);
  }
  if (!s.twinTail)
    Part("Fin", ProceduralMesh::Box({0.12f, 1.6f, 1.2f}), s.accent, {0, y + 0.9f, -s.length / 2 - 1.0f}, {-15, 0, 0}, p);
  // Wheels under the fuselage.
  for (float z : {s.length / 2 - 0.8f, -1.0f}) {
    // The leg spans heights 0.05 to 0.55 and so just reaches the belly; the tyre's centre is one
    // radius up, so it touches the turntable.
    Part("Gear", ProceduralMesh::Box({0.16f, 0.5f, 0.16f}), Color::Rgb(60, 60, 60), {0, 0.3f, z}, {0, 0, 0}, p);
    Part("Tyre", ProceduralMesh::Cylinder(0.22f, 0.2f, 12), Color::Rgb(25, 25, 25), {0, 0.22f, z}, {0, 0, 90}, p);
  }
  return plane;
}

// ---- panels ----------------------------------------------------------------------------------

Canvas* Panel(Transform* canvas, const std::string& name, const std::string& title) {
  Canvas* panel = MakePanel(canvas, name, true);
  // Panels start hidden and appear only when a button's listener or a script switches them on.
  panel->sceneObject()->SetActive(false);
  MakeText(panel->transform(), "Title", title, kTop, {0, -24}, {900, 80}, {54, TextAnchor::MiddleCenter, palette::kCoin});
  return panel;
}

// Tolerates an empty reference, so the listeners need no checks of their own.
void Show(const Ref<SceneObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

SceneObject* BuildHangar(Transform* canvas, Transform* turntable, SceneObject* vehiclePanel, SceneObject* vehicleSpot,
                         Transform* openerParent) {
  SceneObject* selectorObject = SceneObject::Create("PlaneSelection");
  auto* selector = selectorObject->AddComponent<PlaneSelection>();
  SceneObject* planes = SceneObject::Create("Planes");
  planes->transform()->SetParent(turntable, false);
  for (int i = 0; i < ShoppingPanelScript::kSellable; ++i) {
    SceneObject* plane = BuildPlane(i);
    plane->transform()->SetParent(planes->transform(), false);
    // Pushed in index order, since the position in this list is the aircraft's number.
    selector->PlayerPlanes.push_back(plane);
  }
  // Hiding the parent hides all the aircraft at once without touching their own active flags.
  planes->SetActive(false);
  selector->AvailablePlanes = planes;
  selector->MainMenuPanel = vehiclePanel;

  // The selector: the aircraft's name, arrows once a second one is owned, the shop and play.
  Canvas* choose = Panel(canvas, "PlaneSelectionPanel", "HANGAR");
  Transform* cp = choose->transform();
  selector->PlaneSelectionPanel = choose->sceneObject();
  selector->PlaneNameLabel = MakeText(cp, "PlaneName", "", kBottom, {0, 150}, {640, 110},
                                      {44, TextAnchor::MiddleCenter, palette::kText});
  SceneObject* change = MakeRect(cp, "ButtonPlaneChange", kCentre, {0, 0}, {1280, 140});
  OnClick(MakeButton(change->transform(), "PrevPlaneBtn", "<", kLeft, {40, 0}, {110, 140}, palette::kInfo, 72), selector,
          PlaneSelection::kPreviousPlane);
  OnClick(MakeButton(change->transform(), "NextPlaneBtn", ">", kRight, {-40, 0}, {110, 140}, palette::kInfo, 72), selector,
          PlaneSelection::kNextPlane);
  selector->ButtonPlaneChange = change;
  Button* shop = MakeButton(cp, "ShopBtn", "SHOP", kBottomLeft, {40, 40}, {220, 90}, palette::kBuy, 36);
  OnClick(shop, selector, PlaneSelection::kGotoShop);
  selector->ShopButton = shop->sceneObject();
  OnClick(MakeButton(cp, "PlayBtn", "PLAY", kBottomRight, {-40, 40}, {260, 90}, palette::kGo, 40), selector,
          PlaneSelection::kGotoNextScene);
  Button* back = MakeButton(cp, "BackBtn", "BACK", kTopRight, {-24, -24}, {150, 64}, palette::kStop, 28);
  OnClick(back, selector, PlaneSelection::kGoBack);
  const Ref<SceneObject> spot = vehicleSpot;
  // The selector is given the vehicle panel but not the spot, so a second listener brings back the
  // vehicle that the HANGAR button hid.
  back->onClick.AddListener([spot] { Show(spot, true); });

  // The shop: a card per aircraft for sale; a card picks the aircraft, BUY buys it.
  Canvas* shopPanel = Panel(canvas, "ShoppingPanel", "AIRCRAFT SHOP");
  Transform* sp = shopPanel->transform();
  AddImage(MakeFill(sp, "Dim"), palette::kDim);
  // Siblings draw in order and the title already exists, so the dim layer moves to the front of
  // the list to be drawn behind it.
  sp->Find("Dim")->SetSiblingIndex(0);
  selector->ShoppingPanel = shopPanel->sceneObject();
  auto* shopScript = shopPanel->sceneObject()->AddComponent<ShoppingPanelScript>();
  MakeText(sp, "ItemsLabel", "ITEMS", kTopLeft, {24, -30}, {120, 60}, {32, TextAnchor::MiddleLeft, palette::kSoftText});
  shopScript->EarnedCoins = MakeText(sp, "EarnedCoins", " : 0", kTopLeft, {140, -30}, {200, 60},
                                     {36, TextAnchor::MiddleLeft, palette::kCoin});
  SceneObject* cards = MakeRect(sp, "ShopPlanes", kCentre, {0, 20}, {1100, 300});
  selector->ShopPlanes = cards;
  // Sized for every aircraft so the index stays the aircraft's number. Slot 0 is left empty
  // because the first aircraft gets no card; code walking these lists must allow for that.
  shopScript->ItemCards.resize(ShoppingPanelScript::kSellable);
  shopScript->Selected.resize(ShoppingPanelScript::kSellable);
  shopScript->Owned.resize(ShoppingPanelScript::kSellable);
  for (int i = 1; i < ShoppingPanelScript::kSellable; ++i) {
    // Puts cards 1, 2 and 3 at x -340, 0 and 340, a centred row with gaps of 40. Another card
    // would push the row off centre.
    const glm::vec2 at{(i - 2) * 340.0f, 0};
    const size_t k = static_cast<size_t>(i);
    // Made before the card so it is drawn behind it; being 16 larger each way, it shows as a
    // border 8 wide.
    shopScript->Selected[k] = MakeImage(cards->transform(), "Selected" + std::to_string(i), kCentre, at, {316, 276},
                                        palette::kCoin, 22)->sceneObject();
    Button* card = MakeButton(cards->transform(), "Item" + std::to_string(i) + "Btn", "", kCentre, at, {300, 260},
                              palette::kCardLight, 28);
    OnClick(card, shopScript, ShoppingPanelScript::kSelectItem, i);
    shopScript->ItemCards[k] = card;
    Transform* ct = card->transform();
    MakeText(ct, "Name", PlaneSelection::PlaneNames[k], kTop, {0, -20}, {280, 110}, {34, TextAnchor::MiddleCenter, palette::kText});
    MakeText(ct, "Price", std::to_string(ShoppingPanelScript::PricesPlane[k]) + " ITEMS", kBottom, {0, 60}, {280, 50},
             {30, TextAnchor::MiddleCenter, palette::kCoin});
    shopScript->Owned[k] = MakeText(ct, "Owned", "OWNED", kBottom, {0, 14}, {280, 44},
                                    {28, TextAnchor::MiddleCenter, palette::kGo})->sceneObject();
  }
  OnClick(MakeButton(sp, "BuyBtn", "BUY", kBottomRight, {-40, 40}, {260, 90}, palette::kBuy, 40), shopScript,
          ShoppingPanelScript::kBuythisPlane);
  Button* shopBack = MakeButton(sp, "BackBtn", "BACK", kTopRight, {-24, -24}, {150, 64}, palette::kStop, 28);
  // The listeners run long after this function has returned, so they capture these references by
  // value.
  const Ref<SceneObject> choosePanel = choose->sceneObject(), shopObject = shopPanel->sceneObject(), planesRef = planes,
                         cardsRef = cards;
  shopBack->onClick.AddListener([choosePanel, shopObject, planesRef, cardsRef] {
    Show(shopObject, false);
    // The cards are switched off separately from the panel around them, so opening the shop again
    // has to turn both on.
    Show(cardsRef, false);
    Show(choosePanel, true);
    Show(planesRef, true);
  });

  // The entry on the showroom's own panel.
  Button* open = MakeButton(openerParent, "HangarBtn", "HANGAR", kTopLeft, {24, -110}, {220, 64}, palette::kInfo, 30);
  const Ref<SceneObject> vehicles = vehiclePanel;
  // The reverse of the selector's BACK: the showroom's controls and vehicle go first, then the
  // selector and the aircraft appear.
  open->onClick.AddListener([choosePanel, planesRef, vehicles, spot] {
    Show(vehicles, false);
    Show(spot, false);
    Show(choosePanel, true);
    Show(planesRef, true);
  });
  return open->sceneObject();
}

}  // namespace fh::content
