/*
 * Builds the rival row under a given picture: one looping clip shows a list of names in turn, a
 * second does the same for three dots, and the letters and the badge are laid out inactive beside
 * them. Both loops come from one helper that finds its children by object name, so the strings
 * passed to it must match the objects created. The component on the names object is then given the
 * dots' animator, the two letters and the badge.
 */
#include "content/menu/OpponentReveal.h"

#include <memory>
#include <string>

#include "content/menu/MenuWidgets.h"
#include "menu/AnimationEvents.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Core.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fh::content {

using namespace widgets;

namespace {

constexpr const char* kRivals[] = {"RED BULLET", "IRON HAUL", "DESERT KING", "NIGHT RIDER"};
constexpr float kShuffleStep = 0.15f;  // seconds each name shows
constexpr float kDotStep = 0.3f;

// Shows the children `names` one after the other, round and round, a step each.
Animator* Cycle(SceneObject* object, const char* clipName, const std::vector<std::string>& names, float step) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = clipName;
  clip->loop = true;
  // Four names at 0.15 make a loop of 0.6 seconds. The last child's off key falls exactly on the
  // end, where the loop starts again with child 0.
  clip->length = step * static_cast<float>(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    const float on = step * static_cast<float>(i);
    // Child 2 at a step of 0.15 is off at 0, on at 0.3 and off at 0.45. The key at 0 keeps later
    // children hidden until their turn; for child 0 the first two keys coincide and agree.
    clip->Track(names[i]).active = {{0.0f, i == 0}, {on, true}, {on + step, false}};
  }
  auto controller = std::make_shared<AnimatorController>();
  controller->name = clipName;
  controller->AddState(clipName, clip);
  auto* animator = object->AddComponent<Animator>();
  animator->set_controller(controller);
  return animator;
}

SceneObject* Letter(Transform* parent, const char* name, const char* text, glm::vec2 at, Color color) {
  SceneObject* letter = MakeText(parent, name, text, kCentre, at, {120, 190}, {150, TextAnchor::MiddleCenter, color})
                            ->sceneObject();
  letter->SetActive(false);
  return letter;
}

}  // namespace

void BuildOpponentReveal(Transform* picture) {
  SceneObject* reveal = MakeRect(picture, "Opponents", kBottom, {0, 30}, {1100, 190});
  Transform* r = reveal->transform();
  MakeText(r, "Rival", "YOUR RIVAL", kLeft, {40, 50}, {420, 44}, {30, TextAnchor::MiddleCenter, palette::kSoftText});

  SceneObject* names = MakeRect(r, "Names", kLeft, {40, -10}, {420, 70});
  std::vector<std::string> rivalNames;
  for (const char* rival : kRivals) {
    // The rival's text is also the object's name, which the clip's track uses to find it. All the
    // names share one spot, so they start inactive and the clip shows one at a time.
    MakeText(names->transform(), rival, rival, kCentre, {0, 0}, {420, 70}, {46, TextAnchor::MiddleCenter, palette::kCoin})
        ->sceneObject()
        ->SetActive(false);
    rivalNames.emplace_back(rival);
  }

  SceneObject* dots = MakeRect(r, "Dots", kLeft, {190, -65}, {120, 40});
  std::vector<std::string> dotNames;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Dot" + std::to_string(i);
    MakeImage(dots->transform(), name, kLeft, {i * 40.0f, 0}, {24, 24}, palette::kText, 12)->sceneObject()->SetActive(false);
    dotNames.push_back(name);
  }
  Animator* dotsBlink = Cycle(dots, "Dots", dotNames, kDotStep);

  // On the shuffling names' object: the reveal stops its own animation there.
  Cycle(names, "Shuffle", rivalNames, kShuffleStep);
  auto* opponents = names->AddComponent<alloponents>();
  opponents->dots = dotsBlink;
  opponents->v = Letter(r, "V", "V", {60, 0}, palette::kStop);
  opponents->s = Letter(r, "S", "S", {180, 0}, palette::kInfo);
  Image* badge = MakeImage(r, "VS", kRight, {-40, 0}, {220, 160}, palette::kBuy, 30);
  MakeText(badge->transform(), "Label", "VS", kCentre, {0, 0}, {220, 160}, {110, TextAnchor::MiddleCenter, palette::kText});
  badge->sceneObject()->SetActive(false);
  opponents->vs = badge->sceneObject();
}

}  // namespace fh::content
