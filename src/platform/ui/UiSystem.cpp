#include "platform/ui/UiSystem.h"

// Sections: system and screen - layout walk - drawing and OnDrawGui - pointer routing.

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaling.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/StandaloneInputModule.h"

namespace fh {
namespace {

// The first object from `from` upwards with an active, enabled component implementing H.
template <class H>
SceneObject* FindHandlerObject(SceneObject* from) {
  for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->sceneObject()->components()) {
      auto* b = WithMoments(c.get());
      if (b && dynamic_cast<H*>(b) && b->isActiveAndEnabled()) return t->sceneObject();
    }
  }
  return nullptr;
}

// Calls fn on every active, enabled H of the target. Handlers may add components or destroy
// things, so the list is taken first and each one re-checked before its call.
template <class H, class Fn>
void Send(SceneObject* target, Fn&& fn) {
  if (!target) return;
  std::vector<Ref<Component>> handlers;
  for (const auto& c : target->components())
    if (auto* b = WithMoments(c.get()); b && dynamic_cast<H*>(b)) handlers.emplace_back(b);
  for (auto& ref : handlers)
    if (Component* b = ref.get(); b && b->isActiveAndEnabled()) fn(*dynamic_cast<H*>(b));
}

constexpr int kNestedOrderBase = 1 << 20;

glm::mat4 LocalMatrix(const Transform* t) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), t->localPosition());
  m *= glm::mat4_cast(t->localRotation());
  return glm::scale(m, t->localScale());
}

}  // namespace

// ---- system and screen ---------------------------------------------------------------------

UiSystem::UiSystem() {
  Inspection::RegisterInstance("EventSystem",
                               [] { return EventSystem::current ? EventSystem::current->sceneObject() : nullptr; });
}

UiSystem& UiSystem::Get() {
  // Never destroyed: canvases may unregister during the engine's own static destruction.
  static UiSystem* system = [] {
    auto* s = new UiSystem();
    Engine::Get().AddSystem(s);
    return s;
  }();
  return *system;
}

void UiSystem::SetScreenSize(int width, int height) {
  if (width > 0 && height > 0) screen_ = {width, height};
}

void UiSystem::RegisterCanvas(Canvas* canvas) {
  canvases_.push_back(canvas);
  rootFlags_.clear();
}
void UiSystem::UnregisterCanvas(Canvas* canvas) {
  std::erase(canvases_, canvas);
  layers_.clear();  // entries may point into the dying canvas's objects
  trees_.clear();
  treeComponents_.clear();
  rootFlags_.clear();
}

void UiSystem::OnEngineReset() {
  layers_.clear();
  spareLayers_.clear();
  trees_.clear();
  treeComponents_.clear();
  rootFlags_.clear();
  queue_.clear();
  frameEvents_.clear();
  pointers_.clear();
  drawList_.Clear();
  EventSystem::current = nullptr;
  GUI::ResetState();
}

// ---- layout walk ---------------------------------------------------------------------------

UiSystem::Layer& UiSystem::NewLayer(Canvas* canvas, int sortingOrder, int order) {
  // Layers of the last pass are used again, so their lists of entries keep their storage.
  if (spareLayers_.empty()) {
    layers_.push_back(std::make_unique<Layer>(Layer{canvas, sortingOrder, order, {}}));
  } else {
    layers_.push_back(std::move(spareLayers_.back()));
    spareLayers_.pop_back();
    Layer& layer = *layers_.back();
    layer.canvas = canvas;
    layer.sortingOrder = sortingOrder;
    layer.order = order;
    layer.entries.clear();
  }
  return *layers_.back();
}

void UiSystem::UpdateLayout() {
  for (auto& layer : layers_) spareLayers_.push_back(std::move(layer));
  layers_.clear();
  if (treeStructure_ != engine_.structureVersion() || treeHierarchy_ != Transform::hierarchyVersion() ||
      rootFlags_.size() != canvases_.size()) {
    // Anything added, removed or moved in a hierarchy: list every tree again, and find the
    // root canvases again (whether a canvas has one above it).
    trees_.clear();
    treeComponents_.clear();
    treeStructure_ = engine_.structureVersion();
    treeHierarchy_ = Transform::hierarchyVersion();
    rootFlags_.clear();
    bool complete = true;
    for (Canvas* c : canvases_) {
      complete = complete && c->sceneObject();
      rootFlags_.push_back(c->sceneObject() && c->parentCanvas() == nullptr);
    }
    if (!complete) treeStructure_ = ~uint64_t{0};  // a canvas not yet on its object: ask again next pass
  }
  // Snapshots: a canvas made during the walk is laid out from the next pass on.
  walkCanvases_.assign(canvases_.begin(), canvases_.end());
  walkRootFlags_.assign(rootFlags_.begin(), rootFlags_.end());
  for (size_t i = 0; i < walkCanvases_.size(); ++i) {
    Canvas* c = walkCanvases_[i];
    SceneObject* go = c->sceneObject();
    if (!go || go->destroyPending() || !go->activeInHierarchy() || !walkRootFlags_[i]) continue;
    LayoutCanvas(c, static_cast<int>(i));
  }
  std::stable_sort(layers_.begin(), layers_.end(), [](const auto& a, const auto& b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->order < b->order;
  });
}

void UiSystem::LayoutCanvas(Canvas* root, int order) {
  const Tree& tree = TreeOf(root);
  const glm::vec2 screen(screenSize());
  const CanvasScaling* scaler = tree.scaler;
  const float s = scaler ? scaler->ScaleFor(screen) : 1.0f;
  root->set_scaleFactor(s);
  // A root canvas sits at the screen's centre with its scale, so UI world positions are pixels.
  Transform* t = root->transform();
  const glm::vec3 centre(screen * 0.5f, 0.0f);
  if (t->localPosition() != centre) t->set_localPosition(centre);
  if (t->localScale() != glm::vec3(s, s, 1)) t->set_localScale({s, s, 1});
  if (t->localRotation() != glm::quat(1, 0, 0, 0)) t->set_localRotation(glm::quat(1, 0, 0, 0));
  const glm::mat4 toScreen = glm::scale(glm::translate(glm::mat4(1.0f), centre), {s, s, 1});
  const Rect rootRect(-screen.x / (2 * s), -screen.y / (2 * s), screen.x / s, screen.y / s);
  uint64_t serial = 0;  // the results the children are laid out in, when a rect's
  if (UiRect* rt = tree.nodes[0].rect) {
    rt->ApplyRoot(rootRect, toScreen, screen.y);
    serial = rt->resultSerial();
  }
  Layer& layer = NewLayer(root, root->sortingOrder, order);
  // As Canvas::IsVisible and IsRaycastable answer for a root canvas.
  const bool visible = root->isActiveAndEnabled();
  const bool raycastable = visible && tree.raycaster && tree.raycaster->enabled();
  WalkState state{&layer, root, {}, visible, raycastable, s};
  WalkTree(tree, rootRect, toScreen, serial, state);
}

const UiSystem::Tree& UiSystem::TreeOf(Canvas* root) {
  for (const Tree& tree : trees_)
    if (tree.canvas == root) return tree;
  Tree& tree = trees_.emplace_back();
  tree.canvas = root;
  tree.scaler = root->GetComponent<CanvasScaling>();
  tree.raycaster = root->raycaster();
  ListTree(tree, root->transform(), 0);
  return tree;
}

void UiSystem::ListTree(Tree& tree, Transform* t, uint32_t depth) {
  // Every object below the root, active or not (the walk skips what is inactive then), with
  // its rect and its UI components: one pass over the components finds both (the rect is not
  // a UI component).
  const size_t index = tree.nodes.size();
  TreeNode node;
  node.object = t->sceneObject();
  node.transform = t;
  node.depth = depth;
  node.first = static_cast<uint32_t>(treeComponents_.size());
  for (const auto& c : node.object->components()) {
    if (auto* u = ComponentCast<UiComponent>(c.get())) {
      Canvas* canvas = u->AsCanvas();
      treeComponents_.push_back(
          {u, canvas, canvas ? canvas->raycaster() : nullptr, u->AsGraphic(), u->AsMask() != nullptr});
      node.canvases |= treeComponents_.back().canvas != nullptr;
      node.graphics |= treeComponents_.back().graphic != nullptr;
    } else if (!node.rect) {
      node.rect = ComponentCast<UiRect>(c.get());
    }
  }
  node.count = static_cast<uint32_t>(treeComponents_.size()) - node.first;
  tree.nodes.push_back(node);
  tree.depth = std::max(tree.depth, depth + 1);
  for (Transform* child : t->children()) ListTree(tree, child, depth + 1);
  tree.nodes[index].end = static_cast<uint32_t>(tree.nodes.size());
}

void UiSystem::WalkTree(const Tree& tree, const Rect& rootRect, const glm::mat4& toScreen, uint64_t rootSerial,
                        const WalkState& rootState) {
  // Depth first in child order, as a recursive walk would go: each object is laid out in its
  // parent's results (the entry one level up), gives its UI components their moment, lists its
  // visible graphics, and leaves its own results for its children. An inactive object's
  // subtree is skipped.
  if (walk_.size() < tree.depth) walk_.resize(tree.depth);
  const uint64_t structure = engine_.structureVersion(), hierarchy = Transform::hierarchyVersion();
  const float screenHeight = static_cast<float>(screenSize().y);
  const size_t count = tree.nodes.size();
  for (size_t i = 0; i < count;) {
    const TreeNode& node = tree.nodes[i];
    const bool isRoot = i == 0;
    if (!isRoot && !node.object->activeSelf()) {
      i = node.end;
      continue;
    }
    Level& level = walk_[node.depth];
    UiRect* rt = node.rect;
    if (isRoot) {
      level.rect = rootRect;
      level.matrix = &toScreen;
      level.serial = rootSerial;
      level.state = rootState;
    } else {
      const Level& up = walk_[node.depth - 1];
      level.state = up.state;
      if (rt) {
        if (!rt->StandsStill(up.serial, node.transform->version(), screenHeight))
          rt->ApplyLayout(up.rect, *up.matrix, screenHeight, up.serial);
        level.rect = rt->rect();
        level.matrix = &rt->localToScreen();  // a rect's results stay put while its children are laid out
        level.serial = rt->resultSerial();
      } else {
        level.rect = up.rect;
        level.local = *up.matrix * LocalMatrix(node.transform);
        level.matrix = &level.local;
        level.serial = 0;
      }
    }
    WalkState& state = level.state;
    const TreeComponent* ui = treeComponents_.data() + node.first;
    UiClip childClip = state.clip;
    if (!isRoot && node.canvases) {
      for (uint32_t c = 0; c < node.count; ++c) {
        Canvas* nested = ui[c].canvas;
        if (!nested) continue;
        state.canvas = nested;
        state.visible = state.visible && nested->enabled();
        const GraphicRaycaster* r = ui[c].raycaster;
        state.raycastable = state.visible && r && r->enabled();
        // Ties with root canvases of the same sortingOrder draw above them.
        if (nested->overrideSorting)
          state.layer = &NewLayer(nested, nested->sortingOrder, kNestedOrderBase + static_cast<int>(layers_.size()));
      }
    }
    for (uint32_t c = 0; c < node.count; ++c) {
      UiComponent* u = ui[c].ui;
      if (!u->enabled()) continue;
      u->BeforeChildrenLayout();
      if (ui[c].mask && rt) {
        const Rect box = rt->ScreenRect();
        childClip.rect = childClip.enabled ? Rect::Intersect(childClip.rect, box) : box;
        childClip.enabled = true;
      }
    }
    if (state.visible && node.graphics) {
      for (uint32_t c = 0; c < node.count; ++c) {
        Graphic* g = ui[c].graphic;
        if (!g || !g->enabled()) continue;
        if (rt)
          state.layer->entries.push_back({g, rt, state.canvas, state.clip, state.raycastable});
        else
          g->ReportMissingRect();
      }
    }
    state.clip = childClip;
    ++i;
  }
  if (engine_.structureVersion() != structure || Transform::hierarchyVersion() != hierarchy) {
    // The listed tree did not match the hierarchy it walked; nothing in the engine's UI
    // components changes a hierarchy in its layout moment.
    if (!treeChangeLogged_) Log::Error("a UI component changed the hierarchy during the layout walk");
    treeChangeLogged_ = true;
  }
}

// ---- drawing and OnDrawGui ---------------------------------------------------------------------

void UiSystem::Populate() {
  drawList_.Clear();
  drawList_.screenWidth = screenSize().x;
  drawList_.screenHeight = screenSize().y;
  if (!renderer_ && !drawListWanted_) return;
  for (const auto& layer : layers_) {
    for (const Entry& e : layer->entries) {
      UiDrawContext context;
      context.localRect = e.rect->rect();
      context.corners = e.rect->ScreenCorners();
      const glm::mat4& m = e.rect->localToScreen();
      context.pixelsPerUnit = glm::length(glm::vec2(m[1]));  // the y axis: font sizes are heights
      context.clip = e.clip;
      e.graphic->Populate(drawList_, context);
    }
  }
}

void UiSystem::RunOnGUI() {
  // Destruction is deferred to the end of the frame, so the raw pointers stay valid while
  // OnDrawGui runs; the snapshot only guards against components added meanwhile.
  // The components that may draw are kept in object order and listed again only when objects
  // or components come or go; those whose OnDrawGui proved empty drop out. The pass's list of
  // the enabled and active ones is kept until one is enabled, disabled, (de)activated or
  // destroyed, or proves empty.
  const Engine& engine = Engine::Get();
  if (guiVersion_ != engine.structureVersion()) {
    guiVersion_ = engine.structureVersion();
    guiComponents_.clear();
    for (SceneObject* go : engine.Objects()) {
      if (!go || go->destroyPending()) continue;
      for (const auto& c : go->components())
        if (auto* b = WithMoments(c.get()); b && !b->IsIdle(Component::kIdleDrawGui)) guiComponents_.push_back(b);
    }
    guiPassStale_ = true;
  }
  std::vector<Component*>& behaviours = guiPass_;
  if (guiPassStale_ || guiActivity_ != engine.activityVersion()) {
    guiActivity_ = engine.activityVersion();
    guiPassStale_ = false;
    behaviours.clear();
    for (Component* b : guiComponents_)
      if (b->enabled() && !b->IsIdle(Component::kIdleDrawGui) && !b->sceneObject()->destroyPending() &&
          b->sceneObject()->activeInHierarchy())
        behaviours.push_back(b);
  }
  // OnDrawGui runs either way: its buttons answer taps, whether or not anything is drawn.
  GUI::BeginPass(renderer_ || drawListWanted_ ? &drawList_ : nullptr);
  for (Component* b : behaviours) {
    if (!b->isActiveAndEnabled()) continue;
    GUI::BeginComponent();
    b->OnDrawGui();
  }
  GUI::EndPass();
  for (Component* b : behaviours)
    if (b->IsIdle(Component::kIdleDrawGui)) guiPassStale_ = true;
  frameEvents_.clear();
}

void UiSystem::Render() {
  UpdateLayout();
  Populate();
  RunOnGUI();
}

void UiSystem::EndOfFrame() {
  if (renderer_) renderer_->Draw(drawList_);
}

// ---- pointer routing -----------------------------------------------------------------------

std::optional<UiSystem::Hit> UiSystem::RaycastTop(glm::vec2 position) const {
  for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
    const auto& entries = (*layer)->entries;
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
      if (!e->raycastable || !e->graphic->raycastTarget) continue;
      if (e->clip.enabled && !e->clip.rect.Contains(position)) continue;
      glm::vec2 local;
      if (!e->rect->ScreenPointToLocal(position, &local) || !e->rect->rect().Contains(local)) continue;
      return Hit{e->graphic, e->canvas};
    }
  }
  return std::nullopt;
}

bool UiSystem::RoutingEnabled() const {
  const EventSystem* es = EventSystem::current;
  return es && es->isActiveAndEnabled();
}

void UiSystem::QueuePointer(int pointerId, PointerPhase phase, glm::vec2 position) {
  queue_.push_back({pointerId, phase, position});
}

void UiSystem::AfterFrame() {
  std::vector<PointerRecord> queued;
  queued.swap(queue_);
  if (StandaloneInputModule* module = StandaloneInputModule::active; module && module->isActiveAndEnabled())
    module->Poll(queued, static_cast<float>(screenSize().y));
  for (const PointerRecord& r : queued) {
    if (r.phase == PointerPhase::Down) EventSystem::showSelection = false;  // a finger or the mouse took over
    RoutePointer(r.pointerId, r.phase, r.position);
  }
}

void UiSystem::RoutePointer(int pointerId, PointerPhase phase, glm::vec2 position) {
  if (pointerId < PointerEventData::kFirstAutomation) frameEvents_.push_back({pointerId, phase, position});
  UpdateLayout();
  switch (phase) {
    case PointerPhase::Down:
      Down(pointerId, position);
      break;
    case PointerPhase::Move:
      Move(pointerId, position);
      break;
    case PointerPhase::Up:
      Up(pointerId, position, false);
      break;
    case PointerPhase::Cancel:
      Up(pointerId, position, true);
      break;
  }
}

void UiSystem::Down(int id, glm::vec2 position) {
  if (pointers_.count(id)) Up(id, position, true);
  if (!RoutingEnabled()) return;
  const auto hit = RaycastTop(position);
  SceneObject* over = hit ? hit->graphic->sceneObject() : nullptr;
  if (EventSystem* es = EventSystem::current) {
    const Selectable* s = over ? over->GetComponentInParent<Selectable>() : nullptr;
    if (!s || s->sceneObject() != es->currentSelected()) es->SetSelected(nullptr);
  }
  PointerState& p = pointers_[id];
  p.position = p.pressPosition = position;
  PointerEventData data{id, position, {0, 0}, position, nullptr};
  SceneObject* press = FindHandlerObject<IPointerDownHandler>(over);
  data.pointerPress = press;
  Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  SceneObject* click = FindHandlerObject<IPointerClickHandler>(over);
  // The handlers may have ended this pointer (a re-entrant cancel); look it up again.
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  it->second.press = press ? press : click;
  it->second.click = click;
  it->second.drag = FindHandlerObject<IDragHandler>(over);
}

void UiSystem::Move(int id, glm::vec2 position) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  PointerState& p = it->second;
  PointerEventData data{id, position, position - p.position, p.pressPosition, p.press.get()};
  p.position = position;
  SceneObject* drag = p.drag.get();
  if (!drag) return;
  const float threshold = EventSystem::current ? EventSystem::current->pixelDragThreshold : 10.0f;
  if (!p.dragging && glm::length(position - p.pressPosition) >= threshold) {
    p.dragging = true;
    Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    if (SceneObject* press = p.press.get(); press && press != drag) {
      Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      p.press = nullptr;
    }
    p.eligibleForClick = false;
  }
  if (p.dragging) Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void UiSystem::Up(int id, glm::vec2 position, bool cancelled) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  const PointerState p = it->second;
  pointers_.erase(it);
  PointerEventData data{id, position, position - p.position, p.pressPosition, p.press.get()};
  Send<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (!cancelled && p.eligibleForClick && p.click) {
    const auto hit = RaycastTop(position);
    SceneObject* over = hit ? hit->graphic->sceneObject() : nullptr;
    if (FindHandlerObject<IPointerClickHandler>(over) == p.click.get())
      Send<IPointerClickHandler>(p.click.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (p.dragging) Send<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

}  // namespace fh
