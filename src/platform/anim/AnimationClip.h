#pragma once
// Animation content: keyframed local position, rotation, scale and active flag of objects
// below the animated one (by child path), and named events at set times. Events call the
// named operation on the animated object's behaviours, the way a scene binds key frames to
// game handlers ("StartRefil", "SettingsSound" with 1 ...).
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace fh {

class Transform;

template <class T>
struct Keyframe {
  float time;  // seconds from the clip's start
  T value;
};

// The curves of one object. Position and scale interpolate linearly, rotation spherically;
// the active flag takes the last key at or before the time. Empty curves leave that value alone.
struct AnimationTrack {
  std::string path;  // child path from the animated object, "a/b" as Transform::Find; "" itself
  std::vector<Keyframe<glm::vec3>> localPosition;
  std::vector<Keyframe<glm::quat>> localRotation;
  std::vector<Keyframe<glm::vec3>> localScale;
  std::vector<Keyframe<bool>> active;

  void Apply(Transform& target, float time) const;
};

struct AnimationEvent {
  float time = 0;                                  // seconds from the clip's start
  std::string functionName;
  nlohmann::json args = nlohmann::json::array();   // the operation's arguments
};

class AnimationClip;
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

class AnimationClip {
 public:
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // any order

  // Builder helpers for content.
  AnimationTrack& Track(std::string path);
  AnimationClip& Event(float time, std::string functionName, nlohmann::json args = nlohmann::json::array());
};

}  // namespace fh
