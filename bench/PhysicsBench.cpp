// Cost of one physics step in play: the player's truck and trailer and 30 traffic vehicles
// driving on a road mesh. Each iteration is one 0.02 s engine frame, so it includes the
// vehicle controller, the traffic drive, the Bullet step, the write-back and the contact
// events. The vehicles go back to their start every 1,000 steps, outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleRig.h"

namespace fh {
namespace {

constexpr int kTrafficVehicles = 30;
constexpr int kStepsPerRun = 1000;  // 20 s of driving before the rig is put back

// A 4 km road, 30 m wide, in 10 m x 5 m quads with gentle rises and falls.
TriangleMeshPtr Road() {
  auto mesh = std::make_shared<TriangleMesh>();
  constexpr int kAlong = 400, kAcross = 6;
  for (int i = 0; i <= kAlong; ++i)
    for (int j = 0; j <= kAcross; ++j) {
      const float z = 10.0f * static_cast<float>(i) - 100.0f;
      mesh->vertices.push_back({-15.0f + 5.0f * static_cast<float>(j), 0.4f * std::sin(z / 60.0f), z});
    }
  auto at = [](int i, int j) { return static_cast<uint32_t>(i * (kAcross + 1) + j); };
  for (int i = 0; i < kAlong; ++i)
    for (int j = 0; j < kAcross; ++j)
      for (uint32_t v : {at(i, j), at(i + 1, j), at(i, j + 1), at(i, j + 1), at(i + 1, j), at(i + 1, j + 1)})
        mesh->indices.push_back(v);
  return mesh;
}

// The traffic follower's drive: full motor on its two wheels, drag 1 above 6 m/s, and the
// whole body turned towards its next waypoint (straight down the road) every frame.
class TrafficThrottle : public Component {
  FH_COMPONENT(TrafficThrottle)
 public:
  Rigidbody* body = nullptr;
  std::vector<WheelCollider*> wheels;
  void OnPhysicsStep() override {
    body->drag = glm::length(body->velocity()) >= 6 ? 1.0f : 0.0f;
    for (WheelCollider* w : wheels) w->motorTorque = 5000;
  }
  void OnLateFrame() override {
    Transform* t = transform();
    t->set_rotation(glm::slerp(t->rotation(), glm::quat(1, 0, 0, 0), std::min(1.0f, Time::frameTime * 4)));
  }
};

struct Pose {
  Transform* transform;
  Rigidbody* body;
  glm::vec3 position;
};

std::vector<Pose> BuildScene() {
  std::vector<Pose> poses;
  SceneObject* road = SceneObject::Create("Road");
  road->AddComponent<MeshCollider>()->mesh = Road();

  SceneObject* truck = SceneObject::Create("Truck");
  VehicleController* controller = AddTruckRig(truck);
  controller->maxspeed = 80;
  SceneObject* trailer = SceneObject::Create("Trailer");
  trailer->transform()->set_position(truck->transform()->TransformPoint(TruckRigSpec{}.hitch));
  trailer->transform()->SetParent(truck->transform());
  AddTrailerRig(trailer)->connectedBody = controller->rigidbody();
  poses.push_back({truck->transform(), controller->rigidbody(), truck->transform()->position()});

  for (int i = 0; i < kTrafficVehicles; ++i) {
    SceneObject* car = SceneObject::Create("TrafficCar");
    car->tag = "TrafficCar";
    car->transform()->set_position(
        {-12.0f + 8.0f * static_cast<float>(i % 4), 0.2f, 30.0f + 12.0f * static_cast<float>(i)});
    Rigidbody* rb = AddTrafficCarRig(car);
    auto* throttle = car->AddComponent<TrafficThrottle>();
    throttle->body = rb;
    throttle->wheels = car->GetComponentsInChildren<WheelCollider>();
    poses.push_back({car->transform(), rb, car->transform()->position()});
  }
  return poses;
}

void PutBack(const std::vector<Pose>& poses) {
  for (const Pose& p : poses) {
    p.transform->SetPositionAndRotation(p.position, glm::quat(1, 0, 0, 0));
    p.body->set_velocity(glm::vec3(0.0f));
    p.body->set_angularVelocity(glm::vec3(0.0f));
  }
}

void BM_PhysicsStepTruckTrailerAndThirtyTrafficVehicles(benchmark::State& state) {
  Engine::Get().Reset();
  Physics::Init();
  VehicleInput::Reset();
  const std::vector<Pose> poses = BuildScene();
  VehicleInput::gas = 1;
  for (int i = 0; i < 50; ++i) Engine::Get().Frame(0.02);  // settle and get rolling
  int steps = 0;
  for (auto _ : state) {
    Engine::Get().Frame(0.02);
    if (++steps % kStepsPerRun == 0) {
      state.PauseTiming();
      PutBack(poses);
      for (int i = 0; i < 50; ++i) Engine::Get().Frame(0.02);
      state.ResumeTiming();
    }
  }
  state.counters["bodies"] = static_cast<double>(poses.size() + 1);
  VehicleInput::Reset();
  Engine::Get().Reset();
}
BENCHMARK(BM_PhysicsStepTruckTrailerAndThirtyTrafficVehicles)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace fh
