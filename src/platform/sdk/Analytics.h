#pragma once
// The analytics service as the game sees it: a dependency check, a collection switch and named
// events. Events are appended to analytics.jsonl in the data folder, one JSON object a line
// ({"time": ISO 8601 UTC, "name": ..., "parameters": {...}}), and kept for the automation,
// which reads what arrived since its last look. Nothing goes over a network.
//
// Threads: the dependency check completes on a worker thread and calls its handler there;
// the collection switch is an atomic flag, so that handler may set it. Everything else is
// for the main thread (the kept events are guarded by a mutex for the automation).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace fh {

enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

class Analytics {
 public:
  static constexpr const char* kEventsFile = "analytics.jsonl";
  static constexpr size_t kMaxKeptEvents = 10000;

  struct Settings {
    std::filesystem::path folder;          // where analytics.jsonl goes; empty: kept in memory only
    bool dependenciesAvailable = true;     // what the dependency check finds
  };
  static void Configure(const Settings& settings);

  // Checks the service's dependencies on a worker thread; `done` runs on that thread.
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  // Waits for the checks still running (tests, shutdown).
  static void WaitForChecks();

  static void SetCollectionEnabled(bool enabled);
  static bool collectionEnabled();

  // Records one event while collection is enabled; dropped otherwise. A file that cannot be
  // written is logged once; the event is still kept for the automation.
  static void LogEvent(std::string_view name, const nlohmann::json& parameters = nlohmann::json::object());

  // Events since the last call, oldest first: {"time", "name", "parameters"}.
  static std::vector<nlohmann::json> TakeEvents();
};

}  // namespace fh
