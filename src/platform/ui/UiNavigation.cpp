/*
 * Picks the control a selection should move to by scoring the screen centres of the controls that
 * can be clicked now, the lowest score winning. Both searches gather their candidates afresh on
 * each call, so nothing is kept between them.
 */
#include "platform/ui/UiNavigation.h"

#include <limits>

#include <glm/geometric.hpp>

#include "platform/core/Core.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

namespace fh {
namespace {

glm::vec2 Centre(const Selectable& s) {
  const std::optional<Rect> r = EventSystem::ScreenRect(s.sceneObject());
  return r ? r->center() : glm::vec2(0.0f);
}

// Sideways distance counts twice as much as distance ahead, so a row's neighbour wins over a
// nearer control diagonally off.
constexpr float kSidewaysWeight = 2.0f;

}  // namespace

std::vector<Selectable*> UiNavigation::Reachable() {
  std::vector<Selectable*> out;
  for (Selectable* s : FindAll<Selectable>())
    if (s->IsInteractable() && EventSystem::CanClick(s->sceneObject())) out.push_back(s);
  return out;
}

Selectable* UiNavigation::Next(const Selectable& from, glm::vec2 direction) {
  const glm::vec2 dir = glm::normalize(direction);
  const glm::vec2 side(-dir.y, dir.x);
  const glm::vec2 origin = Centre(from);
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* s : Reachable()) {
    if (s == &from) continue;
    const glm::vec2 d = Centre(*s) - origin;
    const float ahead = glm::dot(d, dir);
    // Only centres more than one pixel ahead count, so controls behind or level with the start
    // drop out.
    if (ahead <= 1.0f) continue;
    // Moving right, a control 100 ahead scores 100 and beats one 60 ahead and 30 aside, which
    // scores 120.
    const float score = ahead + kSidewaysWeight * std::abs(glm::dot(d, side));
    if (score < bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

Selectable* UiNavigation::First() {
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* s : Reachable()) {
    const glm::vec2 c = Centre(*s);
    // A centre at (400, 100) scores 600 and beats (100, 300) at 700; a tie keeps the one found
    // first.
    const float score = c.y * 2.0f + c.x;  // rows first, then left to right
    if (score < bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

}  // namespace fh
