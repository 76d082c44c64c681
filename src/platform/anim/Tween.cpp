/*
 * Keeps all tweens in one list owned by a single engine system, which steps them after each frame.
 * A handle carries only an id, and each setter looks the record up again, because records move
 * when the list grows or is compacted. Ending a tween just sets a flag: lookups skip flagged
 * records at once, and AfterFrame erases them when its walk is over.
 */
#include "platform/anim/Tween.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace fh {
namespace {

struct TweenRecord {
  uint64_t id = 0;
  Ref<SceneObject> owner;
  // Null for Value tweens, which report through onUpdate instead.
  Ref<Transform> target;  // set for local-x moves
  std::function<void(float)> onUpdate;
  std::function<void()> onComplete;
  float from = 0;
  float to = 0;
  float duration = 0;
  float delay = 0;
  double created = 0;  // clock reading when made
  Ease ease = Ease::Linear;
  bool ignoreTimeScale = false;
  bool started = false;
  bool ended = false;
};

float Eased(Ease ease, float u) {
  switch (ease) {
    case Ease::Linear: return u;
    case Ease::InQuad: return u * u;
    case Ease::OutQuad: return u * (2 - u);
    // The two halves meet at u = 0.5, where both give 0.5; u = 0.75 gives -1 + 2.5 * 0.75 = 0.875.
    case Ease::InOutQuad: return u < 0.5f ? 2 * u * u : -1 + (4 - 2 * u) * u;
  }
  return u;
}

class TweenSystem final : public EngineSystem {
 public:
  static TweenSystem& Get() {
    static TweenSystem* system = [] {
      // Created and registered on first use, so a run without tweens adds no system.
      auto* s = new TweenSystem();  // lives for the whole run, like the engine
      Engine::Get().AddSystem(s);
      return s;
    }();
    return *system;
  }

  TweenRecord& Add(TweenRecord record) {
    // Ids start at 1, which leaves 0 for the empty handle that matches no tween.
    record.id = ++lastId_;
    tweens_.push_back(std::move(record));
    return tweens_.back();
  }

  TweenRecord* Find(uint64_t id) {
    for (auto& t : tweens_)
      if (t.id == id && !t.ended) return &t;
    return nullptr;
  }

  std::vector<TweenRecord>& tweens() { return tweens_; }

  void AfterFrame() override {
    // Callbacks may start or cancel tweens: walk by id over the ones that exist now.
    std::vector<uint64_t> ids;
    for (const auto& t : tweens_) ids.push_back(t.id);
    // The id is looked up again for each step, so a tween ended by an earlier callback this frame
    // is skipped. Tweens added during the walk wait for the next frame.
    for (uint64_t id : ids)
      if (TweenRecord* t = Find(id)) Step(*t);
    std::erase_if(tweens_, [](const TweenRecord& t) { return t.ended; });
  }

  // Drops everything without calling onComplete. lastId_ keeps counting, so a handle from before
  // the reset cannot match a new tween.
  void OnEngineReset() override { tweens_.clear(); }

 private:
  static double Now(bool unscaled) { return unscaled ? Time::unscaledTime : Time::time; }

  void Step(TweenRecord& t) {
    // Ends without onComplete when the owner is gone, or when there is neither a transform to move
    // nor a callback to report to.
    if (!t.owner || (t.target.get() == nullptr && !t.onUpdate)) {
      t.ended = true;
      return;
    }
    // For example, created at 10 with delay 2 and duration 4: at 11 elapsed is -1 and the tween
    // waits; at 13 it is 1, so u is 0.25.
    const double elapsed = Now(t.ignoreTimeScale) - t.created - t.delay;
    if (elapsed < 0) return;
    if (!t.started) {
      t.started = true;
      // Read once, after the delay, so moves made while waiting count and the tween's own writes
      // do not shift its start.
      if (Transform* tr = t.target.get()) t.from = tr->localPosition().x;
    }
    // Capped at 1 so a late frame lands on the end value. A zero duration skips the division and
    // finishes on its first step after the delay.
    const float u = t.duration > 0 ? static_cast<float>(std::min(1.0, elapsed / t.duration)) : 1.0f;
    Apply(t, t.from + (t.to - t.from) * Eased(t.ease, u));
    if (u < 1.0f) return;
    // Flagged before the callback runs, so inside onComplete running() is already false.
    t.ended = true;
    if (t.onComplete) {
      auto callback = std::move(t.onComplete);  // `t` may move when the callback adds a tween
      callback();
    }
  }

  static void Apply(TweenRecord& t, float value) {
    if (Transform* tr = t.target.get()) {
      glm::vec3 p = tr->localPosition();
      p.x = value;
      tr->set_localPosition(p);
    }
    if (t.onUpdate) t.onUpdate(value);
  }

  std::vector<TweenRecord> tweens_;
  uint64_t lastId_ = 0;
};

}  // namespace

Tween::Handle& Tween::Handle::setDelay(float seconds) {
  // The delay counts from the tween's creation, not from this call.
  if (TweenRecord* t = TweenSystem::Get().Find(id_)) t->delay = std::max(0.0f, seconds);
  return *this;
}

Tween::Handle& Tween::Handle::setEase(Ease ease) {
  if (TweenRecord* t = TweenSystem::Get().Find(id_)) t->ease = ease;
  return *this;
}

Tween::Handle& Tween::Handle::setOnComplete(std::function<void()> callback) {
  if (TweenRecord* t = TweenSystem::Get().Find(id_)) t->onComplete = std::move(callback);
  return *this;
}

Tween::Handle& Tween::Handle::setIgnoreTimeScale(bool ignore) {
  if (TweenRecord* t = TweenSystem::Get().Find(id_)) {
    // The two clocks read differently, so elapsed time is only meaningful if created comes from
    // the clock in use. Switching therefore starts the wait and the duration over; setting the
    // same value again changes nothing.
    if (ignore != t->ignoreTimeScale) t->created = ignore ? Time::unscaledTime : Time::time;
    t->ignoreTimeScale = ignore;
  }
  return *this;
}

bool Tween::Handle::running() const { return TweenSystem::Get().Find(id_) != nullptr; }

Tween::Handle Tween::MoveLocalX(Transform* transform, float to, float duration) {
  if (!transform) return Handle();
  TweenRecord r;
  r.owner = transform->sceneObject();
  r.target = transform;
  r.to = to;
  r.duration = std::max(0.0f, duration);
  r.created = Time::time;
  return Handle(TweenSystem::Get().Add(std::move(r)).id);
}

Tween::Handle Tween::Value(SceneObject* owner, float from, float to, float duration,
                           std::function<void(float)> onUpdate) {
  if (!owner || !onUpdate) return Handle();
  TweenRecord r;
  r.owner = owner;
  r.onUpdate = std::move(onUpdate);
  r.from = from;
  r.to = to;
  r.duration = std::max(0.0f, duration);
  r.created = Time::time;
  return Handle(TweenSystem::Get().Add(std::move(r)).id);
}

// Flags the records instead of erasing them, since a callback may call this while AfterFrame is
// stepping the list.
void Tween::Cancel(SceneObject* owner) {
  for (auto& t : TweenSystem::Get().tweens())
    if (t.owner.get() == owner) t.ended = true;
}

void Tween::Cancel(const Handle& handle) {
  if (TweenRecord* t = TweenSystem::Get().Find(handle.id())) t->ended = true;
}

bool Tween::IsTweening(SceneObject* owner) {
  const auto& all = TweenSystem::Get().tweens();
  return std::any_of(all.begin(), all.end(), [&](const TweenRecord& t) { return !t.ended && t.owner.get() == owner; });
}

// Ended records stay in the list until the next AfterFrame, so they have to be filtered out here.
int Tween::Count() {
  const auto& all = TweenSystem::Get().tweens();
  return static_cast<int>(std::count_if(all.begin(), all.end(), [](const TweenRecord& t) { return !t.ended; }));
}

}  // namespace fh
