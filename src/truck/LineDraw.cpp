/*
 * Draws a route line from this object to the truck along the corners of a navigation path. After a
 * start delay, DelayedCall gathers the truck, line and agent, then starts PathCycle. Each cycle
 * requests a path, copies its corners to the line, waits and starts the next cycle.
 */
#include "truck/LineDraw.h"

#include <vector>

#include "level/GameManager.h"
#include "platform/core/Inspector.h"
#include "platform/core/Singleton.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/LineRenderer.h"

namespace fh {

LineDraw::LineDraw() {
  RegisterStatics();
  Bind(kDelayedCall, [this] { DelayedCall(); });
}

void LineDraw::RegisterStatics() {
  ExposeSingleton(instance);
}

void LineDraw::OnCreate() { initRotation = transform()->angles(); }

void LineDraw::OnStart() {
  TakeSingleton(instance, this);
  CallLater(kDelayedCall, kStartDelay);
}

void LineDraw::OnDestroy() {
  LeaveSingleton(instance, this);
}

void LineDraw::DelayedCall() {
  SceneObject* truck = GameManager::instance ? GameManager::instance->playerSettings.player.get() : nullptr;
  // The truck is looked up only here; without one, the cycles set no destination.
  target = truck ? truck->transform() : nullptr;
  line = GetComponent<LineRenderer>();
  agent = GetComponent<NavAgent>();
  if (!line || !agent) {
    Log::Error("LineDraw: '" + sceneObject()->name + "' has no LineRenderer or no NavAgent; no route line");
    return;
  }
  line->startWidth = line->endWidth = lineWidth;
  StartSequence(PathCycle());
}

Sequence LineDraw::PathCycle() {
  transform()->set_angles(initRotation);
  // Point 0 can be set only once the line has a point.
  if (line && line->positionCount() == 0) line->set_positionCount(1);
  if (line) line->SetPosition(0, transform()->position());
  if (agent && target) agent->SetDestination(target->position());
  // The path is read after the frame ends, giving the agent time to find it; without a path, the
  // earlier points remain.
  co_await EndOfFrame();
  if (line && agent && agent->hasPath()) {
    const std::vector<glm::vec3>& corners = agent->corners();
    line->set_positionCount(static_cast<int>(corners.size()));
    for (size_t i = 0; i < corners.size(); ++i) line->SetPosition(static_cast<int>(i), corners[i]);
  }
  if (agent) agent->Stop();  // the drawing object stays where it is
  co_await Wait(kRefreshSeconds);
  StartSequence(PathCycle());
}

void LineDraw::Inspect(Inspector& in) {
  in.Field("line", line);
  in.Field("agent", agent);
  in.Field("target", target);
  in.Field("lineWidth", lineWidth);
  in.Field("initRotation", initRotation);
}

}  // namespace fh
