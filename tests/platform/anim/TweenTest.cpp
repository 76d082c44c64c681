/*
 * Moves an object with tweens over engine frames and checks its position, the completion callback
 * and the number of live tweens. Frames is used where the exact last frame matters, Advance for
 * stretches of real time. Tween::Count() is shared by all tweens, so the expected counts rely on
 * none being left over from an earlier test.
 */
#include "AnimFixture.h"
#include "platform/anim/Tween.h"

namespace fh::test {
namespace {

using Tweens = AnimTest;

Transform* MakeShine(float x = 0) {
  SceneObject* go = SceneObject::Create("shine");
  go->transform()->set_localPosition({x, 3, 0});
  return go->transform();
}

TEST_F(Tweens, ReachesItsTargetAtItsDurationAndCallsBackOnce) {
  Transform* shine = MakeShine(-4);
  int completions = 0;
  Tween::MoveLocalX(shine, 4, 1.0f).setOnComplete([&] { ++completions; });
  Frames(30);
  EXPECT_NEAR(shine->localPosition().x, 0.0f, 1e-3f) << "linear: halfway at half the time";
  // Frame 59 of 60 stands at about 3.87, short of 4, so the callback must not have run yet.
  Frames(29);
  EXPECT_LT(shine->localPosition().x, 4.0f);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(shine->localPosition().x, 4.0f);
  EXPECT_FLOAT_EQ(shine->localPosition().y, 3.0f) << "only x moves";
  Advance(1.0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(Tweens, TheDelayWaitsAndTheStartIsReadWhenItEnds) {
  Transform* shine = MakeShine(0);
  Tween::MoveLocalX(shine, 10, 1.0f).setDelay(0.5f);
  Advance(0.25);
  shine->set_localPosition({6, 0, 0});  // moved by something else during the delay
  Advance(0.25);
  EXPECT_NEAR(shine->localPosition().x, 6.0f, 1e-3f);
  // Half of the way from 6 to 10 is 8. A start read when the tween was made would give 5.
  Advance(0.5);
  EXPECT_NEAR(shine->localPosition().x, 8.0f, 1e-3f);
}

TEST_F(Tweens, TimeScaleZeroHoldsGameTimeTweens) {
  Transform* held = MakeShine(0);
  Transform* free = MakeShine(0);
  Tween::MoveLocalX(held, 1, 1.0f);
  Tween::MoveLocalX(free, 1, 1.0f).setIgnoreTimeScale(true);
  Time::timeScale = 0;
  Advance(2.0);
  EXPECT_NEAR(held->localPosition().x, 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(free->localPosition().x, 1.0f);
  Time::timeScale = 1;
  Advance(1.0);
  EXPECT_FLOAT_EQ(held->localPosition().x, 1.0f);
}

TEST_F(Tweens, CancelEndsWithoutTheCallback) {
  Transform* shine = MakeShine(0);
  bool called = false;
  Tween::MoveLocalX(shine, 1, 1.0f).setOnComplete([&] { called = true; });
  Advance(0.5);
  EXPECT_TRUE(Tween::IsTweening(shine->sceneObject()));
  Tween::Cancel(shine->sceneObject());
  Advance(1.0);
  EXPECT_FALSE(called);
  // Cancelling leaves the object where it was; 0.02 allows for one frame's step of 1/60.
  EXPECT_NEAR(shine->localPosition().x, 0.5f, 0.02f);
}

TEST_F(Tweens, ACallbackMayStartTheNextSweep) {
  Transform* shine = MakeShine(-1);
  int sweeps = 0;
  // The lambda names itself through the captured variable, which must still exist whenever a tween
  // completes.
  std::function<void()> sweep = [&] {
    ++sweeps;
    shine->set_localPosition({-1, 0, 0});
    Tween::MoveLocalX(shine, 1, 0.5f).setOnComplete(sweep);
  };
  Tween::MoveLocalX(shine, 1, 0.5f).setOnComplete(sweep);
  Advance(2.01);
  // Sweeps end at 0.5, 1.0, 1.5 and 2.0 s, and the fourth callback has already started the one
  // tween still counted.
  EXPECT_EQ(sweeps, 4);
  EXPECT_EQ(Tween::Count(), 1);
}

TEST_F(Tweens, ADestroyedTargetEndsSilently) {
  Transform* shine = MakeShine(0);
  bool called = false;
  Tween::MoveLocalX(shine, 1, 1.0f).setOnComplete([&] { called = true; });
  Destroy(shine->sceneObject());
  Advance(2.0);
  EXPECT_FALSE(called);
  EXPECT_EQ(Tween::Count(), 0);
}

}  // namespace
}  // namespace fh::test
