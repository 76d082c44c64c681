#pragma once
// The value tween: moves a transform's local x (or any value) to a target over a duration,
// after an optional delay, with easing and a completion callback:
//
//   Tween::MoveLocalX(shine, offset, speed).setDelay(d).setOnComplete([this] { Sweep(); });
//
// Tweens run in game time (scaled; time scale 0 holds them) unless setIgnoreTimeScale, and are
// stepped once a frame after OnFrame. The start value is read when the delay has passed. A tween
// whose transform is destroyed ends silently; Cancel ends tweens without their callbacks.
#include <cstdint>
#include <functional>

namespace fh {

class SceneObject;
class Transform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

class Tween {
 public:
  // A handle to one tween, for setting it up right after creation; harmless once it has ended.
  class Handle {
   public:
    explicit Handle(uint64_t id = 0) : id_(id) {}
    Handle& setDelay(float seconds);
    Handle& setEase(Ease ease);
    Handle& setOnComplete(std::function<void()> callback);
    Handle& setIgnoreTimeScale(bool ignore);
    uint64_t id() const { return id_; }
    bool running() const;

   private:
    uint64_t id_;
  };

  static Handle MoveLocalX(Transform* transform, float to, float duration);
  // A plain value from `from` to `to`, reported through onUpdate; owned by `owner` for Cancel.
  static Handle Value(SceneObject* owner, float from, float to, float duration, std::function<void(float)> onUpdate);

  static void Cancel(SceneObject* owner);  // every tween of that object
  static void Cancel(const Handle& handle);
  static bool IsTweening(SceneObject* owner);
  static int Count();  // tweens not yet ended
};

}  // namespace fh
