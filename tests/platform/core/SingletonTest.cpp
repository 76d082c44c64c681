// The class-wide "current one" slot: the newest holder wins, an older one going away leaves it,
// and the automation finds the holder by class name.
#include "CoreFixture.h"
#include "platform/core/Singleton.h"

namespace fh::test {
namespace {

class Holder : public Component {
  FH_COMPONENT(Holder)

 public:
  static inline Holder* instance = nullptr;
  Holder() { ExposeSingleton(instance); }
  void OnCreate() override { TakeSingleton(instance, this); }
  void OnDestroy() override { LeaveSingleton(instance, this); }
};

using Singleton = CoreTest;

TEST_F(Singleton, NewestHolderWinsAndOnlyItsOwnEndEmptiesTheSlot) {
  SceneObject* first = SceneObject::Create("first");
  Holder* a = first->AddComponent<Holder>();
  EXPECT_EQ(Holder::instance, a);
  SceneObject* second = SceneObject::Create("second");
  Holder* b = second->AddComponent<Holder>();
  EXPECT_EQ(Holder::instance, b);
  EXPECT_EQ(ResolveObjectPath(Json::array({{{"instance", "Holder"}}})), second);

  Destroy(first);
  Frames(1);
  EXPECT_EQ(Holder::instance, b) << "the older holder's end leaves the newer one in place";
  Destroy(second);
  Frames(1);
  EXPECT_EQ(Holder::instance, nullptr);
  std::string error;
  EXPECT_EQ(ResolveObjectPath(Json::array({{{"instance", "Holder"}}}), &error), nullptr);
}

}  // namespace
}  // namespace fh::test
