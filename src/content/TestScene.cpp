#include "content/TestScene.h"

#include "platform/core/Core.h"
#include "platform/core/Inspector.h"
#include "platform/store/PlayerPrefs.h"

namespace fh::content {
namespace {

// Counts frames and clicks, and runs a two-step sequence on request.
class TestCounter : public Behaviour {
  FH_COMPONENT(TestCounter)

 public:
  static constexpr const char* kBump = "Bump";
  static constexpr const char* kAdd = "Add";
  static constexpr const char* kRunSteps = "RunSteps";
  static constexpr const char* kSaveCount = "SaveCount";

  int updates = 0;
  int bumps = 0;
  float speed = 1.5f;
  std::string label = "counter";
  std::string stepReached = "none";
  Ref<GameObject> target;

  TestCounter() {
    Bind(kBump, [this] { ++bumps; });
    Bind(kAdd, Operation([this](const OperationArgs& args) {
           if (args.is_array() && !args.empty() && args[0].is_number_integer()) bumps += args[0].get<int>();
         }));
    Bind(kRunSteps, [this] { StartSequence(Steps()); });
    Bind(kSaveCount, [this] { PlayerPrefs::SetInt("TestBumps", bumps); });
  }
  void Update() override { ++updates; }
  void Inspect(Inspector& in) override {
    in.Field("updates", updates);
    in.Field("bumps", bumps);
    in.Field("speed", speed);
    in.Field("label", label);
    in.Field("stepReached", stepReached);
    in.Field("target", target);
  }

 private:
  Sequence Steps() {
    stepReached = "first";
    co_await Wait(1.0);
    stepReached = "second";
    Debug::Log("TestCounter steps done");
  }
};

}  // namespace

void BuildAutomationTestScene() {
  GameObject* root = GameObject::Create("TestRoot");
  auto* counter = root->AddComponent<TestCounter>();
  const char* names[] = {"First", "Second", "Third"};
  for (const char* n : names) GameObject::Create(n)->transform()->SetParent(root->transform(), false);
  root->transform()->GetChild(1)->set_localPosition({1, 2, 3});
  root->transform()->GetChild(2)->gameObject()->SetActive(false);
  counter->target = root->transform()->GetChild(1)->gameObject();
  Inspection::RegisterInstance("TestCounter", [] {
    auto* c = FindObjectOfType<TestCounter>();
    return c ? c->gameObject() : nullptr;
  });
}

}  // namespace fh::content
