/*
 * Builds two test scenes around one counter component. The counter's state changes through named
 * operations and frames, and Inspect exposes it by field name so that a test can read the result.
 * The render scene builds the automation scene first, then adds camera, light, fog and a button
 * that calls the same counter.
 */
#include "content/TestScene.h"

#include "platform/core/Core.h"
#include "platform/core/Inspector.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/store/Prefs.h"

namespace fh::content {
namespace {

// Counts frames and clicks, and runs a two-step sequence on request.
class TestCounter : public Component {
  FH_COMPONENT(TestCounter)

 public:
  // These names are the keys that Bind registers and that callers such as the button's click use.
  static constexpr const char* kBump = "Bump";
  static constexpr const char* kAdd = "Add";
  static constexpr const char* kRunSteps = "RunSteps";
  static constexpr const char* kSaveCount = "SaveCount";

  int updates = 0;
  int bumps = 0;
  float speed = 1.5f;
  std::string label = "counter";
  std::string stepReached = "none";
  Ref<SceneObject> target;

  TestCounter() {
    Bind(kBump, [this] { ++bumps; });
    // Adds the first argument when it is an integer and ignores other input: [5] adds 5, while []
    // and ["5"] change nothing.
    Bind(kAdd, Operation([this](const OperationArgs& args) {
           if (args.is_array() && !args.empty() && args[0].is_number_integer()) bumps += args[0].get<int>();
         }));
    // Each call starts a fresh run of Steps, so stepReached goes back to "first".
    Bind(kRunSteps, [this] { StartSequence(Steps()); });
    Bind(kSaveCount, [this] { Prefs::SetInt("TestBumps", bumps); });
  }
  void OnFrame() override { ++updates; }
  void Inspect(Inspector& in) override {
    in.Field("updates", updates);
    in.Field("bumps", bumps);
    in.Field("speed", speed);
    in.Field("label", label);
    in.Field("stepReached", stepReached);
    in.Field("target", target);
  }

 private:
  // A coroutine: it suspends at the wait and resumes about a second later, so stepReached reads
  // "first" in between and "second" afterwards.
  Sequence Steps() {
    stepReached = "first";
    co_await Wait(1.0);
    stepReached = "second";
    Log::Info("TestCounter steps done");
  }
};

}  // namespace

void BuildAutomationTestScene() {
  SceneObject* root = SceneObject::Create("TestRoot");
  auto* counter = root->AddComponent<TestCounter>();
  const char* names[] = {"First", "Second", "Third"};
  // The order of the names fixes the child indices that the next lines rely on: First is 0, Second
  // is 1 and Third is 2.
  for (const char* n : names) SceneObject::Create(n)->transform()->SetParent(root->transform(), false);
  root->transform()->GetChild(1)->set_localPosition({1, 2, 3});
  // Gives tests an inactive object next to the active ones.
  root->transform()->GetChild(2)->sceneObject()->SetActive(false);
  counter->target = root->transform()->GetChild(1)->sceneObject();
  // The lookup runs when the instance is asked for, not now, so no pointer to this scene's counter
  // is kept and the answer is null once there is none.
  Inspection::RegisterInstance("TestCounter", [] {
    auto* c = FindFirst<TestCounter>();
    return c ? c->sceneObject() : nullptr;
  });
}

void BuildRenderTestScene() {
  BuildAutomationTestScene();
  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->tag = Camera::kMainCameraTag;
  camera->AddComponent<Camera>();
  camera->transform()->set_position({0, 3, -8});
  camera->transform()->LookAt(glm::vec3(0, 0.5f, 0));

  SceneObject* sun = SceneObject::Create("Sun");
  sun->AddComponent<Light>()->intensity = 1.2f;
  sun->transform()->set_angles({50, -30, 0});

  // Each object gets a material of its own, so setting one colour does not tint the others.
  auto lit = [](const char* name, std::shared_ptr<Mesh> mesh, Color color, glm::vec3 position) {
    SceneObject* go = SceneObject::Create(name);
    auto material = Material::Create();
    material->set_color(color);
    MeshRenderer::AddTo(go, std::move(mesh), material);
    go->transform()->set_position(position);
    return go;
  };
  lit("Ground", ProceduralMesh::Plane({400, 400}), Color::Rgb(70, 150, 60), {0, 0, 0});
  // The y position is half the height for both box and tower (1 of 2, 20 of 40), which rests a
  // centred mesh on the ground at 0.
  lit("RedBox", ProceduralMesh::Box({2, 2, 2}, 0.1f), Color::Rgb(220, 30, 30), {0, 1, 0});
  lit("FarTower", ProceduralMesh::Box({20, 40, 20}), Color::White(), {0, 20, 160});

  RenderSettings::fog = true;
  // With exp2 fog the tower, about 168 away from the camera, keeps exp(-(168 * 0.01)^2), or
  // roughly 6%, of its own colour, while the red box about 8 away keeps over 99%.
  RenderSettings::fogDensity = 0.01f;
  RenderSettings::fogColor = Color::Rgb(150, 160, 175);

  ui::CreateEventSystem();
  SceneObject* canvas = ui::CreateCanvas("TestCanvas", 5);
  ui::CreateImage(canvas->transform(), "Banner", {0.5f, 1.0f}, {0, -60}, {700, 90}, Color::Rgb(20, 30, 60, 230));
  Text* title = ui::CreateText(canvas->transform()->Find("Banner"), "Title", "FUELHAUL TEST", 48);
  title->color = Color::White();
  Button* button = ui::CreateButton(canvas->transform(), "BumpButton", "BUMP", {0.5f, 0.0f}, {0, 90}, {260, 80});
  // BuildAutomationTestScene returns nothing, so the counter it made has to be looked up before
  // the button can be bound to it.
  auto* counter = FindFirst<TestCounter>(true);
  if (counter) button->onClick.AddOperation(counter, TestCounter::kBump);
}

}  // namespace fh::content
