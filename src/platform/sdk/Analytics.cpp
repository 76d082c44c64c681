/*
 * Records named events in memory and, when a folder is set, in a file, and runs dependency checks
 * on worker threads. All state sits in one lazily created object whose mutex guards the settings,
 * kept events and worker list, while the collection switch is a separate atomic. LogEvent adds to
 * the list under the lock, then writes the file outside it. TakeEvents empties the list but leaves
 * the file alone.
 */
#include "platform/sdk/Analytics.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"

namespace fh {
namespace {

constexpr size_t kMaxWorkers = 8;

struct State {
  std::mutex mutex;  // events, settings and workers
  Analytics::Settings settings;
  std::vector<nlohmann::json> events;
  std::vector<std::thread> workers;
  std::atomic<bool> collecting{false};
  bool writeFailureLogged = false;
  // Joins what is still running when the program ends.
  ~State() { Analytics::WaitForChecks(); }
};

State& S() {
  static State state;
  return state;
}

std::string NowIso() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder is the part below a whole second: 1500042 ms gives 42, printed as ".042".
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
}

// Appends one line; false when the file cannot be written.
bool Append(const std::filesystem::path& file, const std::string& line) {
  // Opened and closed for each event, in append mode, so lines from earlier runs are kept.
  std::ofstream out(file, std::ios::app | std::ios::binary);
  if (!out) return false;
  out << line << '\n';
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

void Analytics::Configure(const Settings& settings) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.settings = settings;
  // A new configuration may name another folder, so its first write failure is logged again.
  s.writeFailureLogged = false;
}

void Analytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // Copied while the lock is held, so the worker doesn't read the settings from its own thread.
  const bool available = s.settings.dependenciesAvailable;
  // Checks are short: past a handful, the finished ones are joined before another starts.
  if (s.workers.size() >= kMaxWorkers) {
    // Joins all the workers, finished or not, with the mutex held: a ninth check waits for the
    // eight before it. A handler that calls SetCollectionEnabled can still finish, as that takes
    // no lock.
    for (auto& worker : s.workers)
      if (worker.joinable()) worker.join();
    s.workers.clear();
  }
  s.workers.emplace_back([available, done = std::move(done)] {
    if (done) done(available ? DependencyStatus::Available : DependencyStatus::UnavailableMissing);
  });
}

void Analytics::WaitForChecks() {
  State& s = S();
  std::vector<std::thread> running;
  {
    std::lock_guard lock(s.mutex);
    // The list is swapped out so that the joins below run without the mutex.
    running.swap(s.workers);
  }
  for (auto& worker : running)
    if (worker.joinable()) worker.join();
}

void Analytics::SetCollectionEnabled(bool enabled) { S().collecting.store(enabled, std::memory_order_release); }
bool Analytics::collectionEnabled() { return S().collecting.load(std::memory_order_acquire); }

void Analytics::LogEvent(std::string_view name, const nlohmann::json& parameters) {
  if (!collectionEnabled()) return;
  nlohmann::json event{{"time", NowIso()}, {"name", std::string(name)}, {"parameters", parameters}};
  State& s = S();
  std::filesystem::path file;
  {
    std::lock_guard lock(s.mutex);
    // Drops the oldest half at once instead of one event per call. At 10000 kept events, 5000 go
    // and the new one makes 5001.
    if (s.events.size() >= kMaxKeptEvents) s.events.erase(s.events.begin(), s.events.begin() + kMaxKeptEvents / 2);
    s.events.push_back(event);
    if (!s.settings.folder.empty()) file = s.settings.folder / kEventsFile;
  }
  Log::Info("analytics: " + std::string(name));
  // An empty path means no folder is set, and the event stays in memory only.
  if (file.empty() || Append(file, event.dump())) return;
  const std::string reason = std::strerror(errno);
  std::lock_guard lock(s.mutex);
  if (s.writeFailureLogged) return;
  s.writeFailureLogged = true;
  Log::Error("analytics: cannot write " + file.string() + " (" + reason + "); events are not saved");
}

std::vector<nlohmann::json> Analytics::TakeEvents() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  std::vector<nlohmann::json> out;
  out.swap(s.events);
  return out;
}

}  // namespace fh
