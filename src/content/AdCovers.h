#pragma once
// The covers that draw over a screen and swallow touches while an ad is coming: the menu's
// FakeLoading and FakeLoadingText and the gameplay scene's loadingAd and FakeLoadingText.
// Layout: child 0 "Dim", child 1 "Content" with the message (0), a hint (1), three dots (2-4)
// and the "AD" badge (5) that a rewarded cover turns off when it comes down.
namespace fh {
class Animator;
class Canvas;
class Transform;
class SceneObject;
}  // namespace fh

namespace fh::content {

// A hidden cover panel under `canvas`; its animator (disabled) when asked for.
Canvas* BuildAdCover(Transform* canvas, const char* name, const char* message, Animator** animatorOut = nullptr);

// The gameplay scene's two covers on a canvas of their own, above the level's panels; sets
// the gameplay controller's `loadingAd` and `FakeLoadingText`.
void BuildGameplayAdCovers(SceneObject* gameManager);

}  // namespace fh::content
