/*
 * Turns keyframe lists into values at a given time and writes them to a transform, and builds
 * clips from content code. Sampling finds the key at or before the time by binary search, which
 * needs the keys sorted by ascending time. Outside the keyed range the first or last value holds.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace fh {
namespace {

// Index of the last key at or before time (0 when time is before the first key).
template <class T>
size_t KeyBefore(const std::vector<Keyframe<T>>& keys, float time) {
  // With keys at 0, 1 and 2 and time 1, the search stops at the key of 2, and one step back gives
  // index 1.
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const Keyframe<T>& k) { return t < k.time; });
  return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

// The pair of keys around time and the fraction between them.
template <class T>
std::tuple<const T&, const T&, float> Around(const std::vector<Keyframe<T>>& keys, float time) {
  const size_t i = KeyBefore(keys, time);
  // Needs at least one key, as size() - 1 would wrap on an empty list; Apply checks that. At the
  // last key i and j are the same, the span is 0 and the value holds.
  const size_t j = std::min(i + 1, keys.size() - 1);
  const float span = keys[j].time - keys[i].time;
  // Keys at 1 and 3 with time 1.5 give 0.5 / 2 = 0.25.
  const float u = span > 0 ? std::clamp((time - keys[i].time) / span, 0.0f, 1.0f) : 0.0f;
  return {keys[i].value, keys[j].value, time < keys[i].time ? 0.0f : u};
}

glm::vec3 SampleVec(const std::vector<Keyframe<glm::vec3>>& keys, float time) {
  auto [a, b, u] = Around(keys, time);
  return a + (b - a) * u;
}

glm::quat SampleQuat(const std::vector<Keyframe<glm::quat>>& keys, float time) {
  auto [a, b, u] = Around(keys, time);
  // slerp takes the shorter way round, so a full turn needs keys in between.
  return glm::slerp(a, b, u);
}

}  // namespace

void AnimationTrack::Apply(Transform& target, float time) const {
  if (!localPosition.empty()) target.set_localPosition(SampleVec(localPosition, time));
  if (!localRotation.empty()) target.set_localRotation(SampleQuat(localRotation, time));
  if (!localScale.empty()) target.set_localScale(SampleVec(localScale, time));
  if (!active.empty()) {
    const bool on = active[KeyBefore(active, time)].value;
    // Set on a change alone, so an object already in the right state is not switched again each
    // frame.
    if (target.sceneObject()->activeSelf() != on) target.sceneObject()->SetActive(on);
  }
}

AnimationTrack& AnimationClip::Track(std::string path) {
  // An existing path gets its track back, so curves for one object can be added in several calls.
  // The reference points into the vector and may dangle once another path is added.
  for (auto& t : tracks)
    if (t.path == path) return t;
  tracks.push_back(AnimationTrack{std::move(path), {}, {}, {}, {}});
  return tracks.back();
}

AnimationClip& AnimationClip::Event(float time, std::string functionName, nlohmann::json args) {
  // Appended unsorted; the animator orders the events due in a step by time.
  events.push_back(AnimationEvent{time, std::move(functionName), std::move(args)});
  return *this;
}

}  // namespace fh
