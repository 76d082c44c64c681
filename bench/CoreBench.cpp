// Frame cost of the engine core: idle components and waiting sequences.
#include <benchmark/benchmark.h>

#include "platform/core/Core.h"

namespace fh {
namespace {

class Idle : public Component {
  FH_COMPONENT(Idle)
 public:
  void OnFrame() override {}
};

class Waiter : public Component {
  FH_COMPONENT(Waiter)
 public:
  Sequence Forever() {
    // A wait of 1e9 outlasts the run's 1/60 frames, so each sequence stays suspended here and the
    // loop does not come round while it is measured.
    for (;;) co_await Wait(1e9);
  }
};

void BM_FrameIdleComponentsAndWaitingSequences(benchmark::State& state) {
  Engine::Get().Reset();
  const int components = static_cast<int>(state.range(0));
  const int sequences = static_cast<int>(state.range(1));
  // Ten components share an object, so 10,000 of them make 1,000 objects. The division rounds
  // down: keep the argument a multiple of ten.
  for (int i = 0; i < components / 10; ++i) {
    SceneObject* go = SceneObject::Create("idle");
    for (int c = 0; c < 10; ++c) go->AddComponent<Idle>();
  }
  auto* waiter = SceneObject::Create("waiter")->AddComponent<Waiter>();
  // One Waiter holds all the sequences, so their number varies without adding objects.
  for (int i = 0; i < sequences; ++i) waiter->StartSequence(waiter->Forever());
  Engine::Get().Frame(1.0 / 60);  // starts everything
  for (auto _ : state) Engine::Get().Frame(1.0 / 60);
  state.counters["components"] = components;
  state.counters["sequences"] = sequences;
  Engine::Get().Reset();
}
BENCHMARK(BM_FrameIdleComponentsAndWaitingSequences)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fh
