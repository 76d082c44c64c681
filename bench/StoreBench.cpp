// The store's costs: one durable write to the file store, and a read from its cache.
// Durable writes report the median and 99th percentile of single writes (median_us, p99_us).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/Prefs.h"
#include "platform/store/Store.h"

namespace {

namespace fs = std::filesystem;

class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = "/tmp/fh-store-bench-XXXXXX";
    if (mkdtemp(pattern.data())) dir_ = pattern;
    opened_ = fh::Store::Open(dir_);
  }
  ~ScratchStore() {
    opened_.store.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  fh::Store* get() { return opened_.store.get(); }
  std::unique_ptr<fh::Store> Take() { return std::move(opened_.store); }
  const std::string& error() const { return opened_.error; }

 private:
  fs::path dir_;
  fh::Store::OpenResult opened_;
};

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

// Runs write(i) once per iteration, timing each call on its own.
template <class Write>
void TimeEachWrite(benchmark::State& state, Write write) {
  std::vector<double> micros;
  micros.reserve(1 << 16);
  int i = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    write(i++);
    auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  ReportPercentiles(state, micros);
}

// The value changes every time, so every call is a real transaction.
void BM_StoreSetIntDurableAlternating(benchmark::State& state) {
  ScratchStore scratch;
  if (!scratch.get()) return state.SkipWithError(scratch.error().c_str());
  TimeEachWrite(state, [&](int i) { scratch.get()->SetInt("LeveltoLoad", i & 1); });
}
BENCHMARK(BM_StoreSetIntDurableAlternating);

void BM_StoreSetIntDurableNewKeys(benchmark::State& state) {
  ScratchStore scratch;
  if (!scratch.get()) return state.SkipWithError(scratch.error().c_str());
  TimeEachWrite(state, [&](int i) { scratch.get()->SetInt("Level0" + std::to_string(i), 1); });
}
BENCHMARK(BM_StoreSetIntDurableNewKeys);

// What the main menu does every frame ("Car0" = 1): the value is already stored.
void BM_StoreSetIntUnchanged(benchmark::State& state) {
  ScratchStore scratch;
  if (!scratch.get()) return state.SkipWithError(scratch.error().c_str());
  scratch.get()->SetInt("Car0", 1);
  for (auto _ : state) scratch.get()->SetInt("Car0", 1);
}
BENCHMARK(BM_StoreSetIntUnchanged);

void BM_StoreGetIntCached(benchmark::State& state) {
  ScratchStore scratch;
  if (!scratch.get()) return state.SkipWithError(scratch.error().c_str());
  for (int i = 0; i < 200; ++i) scratch.get()->SetInt("Level0" + std::to_string(i), i);
  for (auto _ : state) benchmark::DoNotOptimize(scratch.get()->GetInt("Level0117"));
}
BENCHMARK(BM_StoreGetIntCached);

void BM_PlayerPrefsGetInt(benchmark::State& state) {
  ScratchStore scratch;
  if (!scratch.get()) return state.SkipWithError(scratch.error().c_str());
  scratch.get()->SetInt("CurrentCamera", 2);
  fh::Prefs::Use(scratch.Take());
  for (auto _ : state) benchmark::DoNotOptimize(fh::Prefs::GetInt("CurrentCamera"));
  fh::Prefs::Use(nullptr);
}
BENCHMARK(BM_PlayerPrefsGetInt);

}  // namespace
