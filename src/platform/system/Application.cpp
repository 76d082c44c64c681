/*
 * Holds the process-wide quit, pause, focus, link and reachability state, and acts on it.
 * Configure fills the state from the start-up settings and registers the inspector entries. A link
 * is checked, recorded, then passed to a replaceable spawner or to a real child process. Pause
 * notices are stored and fanned out to components, while quit and focus are only flags for others
 * to read.
 */
#include "platform/system/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"
#include "platform/system/Device.h"
#include "platform/system/Device.h"

extern char** environ;

namespace fh {
namespace {

constexpr const char* kOpener = "xdg-open";

struct State {
  bool quit = false;
  bool paused = false;
  bool focused = true;
  bool openLinks = true;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  Application::Spawner spawner;
  std::string lastOpened;
};

// Built on first use, so it does not depend on the initialisation order of other globals.
State& S() {
  static State state;
  return state;
}

// posix_spawnp with no shell; the child is reaped on a detached thread so it leaves no zombie.
bool SpawnDetached(const std::vector<std::string>& args) {
  // The pointers borrow from args, which must outlive the spawn call; the null entry ends the
  // list, as posix_spawnp requires.
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // True means only that the child started: its exit status is discarded, so a later failure of
  // the program goes unnoticed.
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char p, char c) {
           return p == std::tolower(static_cast<unsigned char>(c));
         });
}

// Why the link may not be opened, or empty when it may.
std::string RefusalReason(std::string_view url) {
  const bool web = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
  if (!web) return "only http and https links are opened";
  const size_t rest = url.find("//") + 2;
  if (rest >= url.size()) return "the link has no address";
  // The cast matters: std::iscntrl is undefined for negative char values, which bytes of UTF-8
  // text can be.
  for (char c : url)
    if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') return "the link holds spaces or control characters";
  return {};
}

void RegisterInspection() {
  Inspection::RegisterStatic("Application", [](Inspector& in) {
    // Writes are clamped to the enum's range, so setting 7 stores 2.
    in.Property("internetReachability", [] { return static_cast<int>(Application::internetReachability()); },
                [](int v) { Application::set_internetReachability(static_cast<NetworkReachability>(std::clamp(v, 0, 2))); });
    in.ReadOnly("isFocused", Application::isFocused());
    in.ReadOnly("isPaused", Application::isPaused());
    in.ReadOnly("quitRequested", Application::quitRequested());
    in.ReadOnly("lastOpenedLink", Application::lastOpenedLink());
  });
  Inspection::RegisterStatic("Device", [](Inspector& in) {
    in.Property("memoryMb", [] { return Device::MemoryMb(); },
                [](int mb) { Device::SetMemoryOverride(mb); });
    in.ReadOnly("vibrateCount", Device::vibrateCount());
  });
}

}  // namespace

void Application::Configure(const Settings& settings) {
  // An unset memoryMb clears an earlier override as well.
  Device::SetMemoryOverride(settings.memoryMb);
  S().reachability =
      settings.offline ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
  S().openLinks = settings.openLinks;
  RegisterInspection();
}

void Application::Quit() {
  Log::Info("Application.Quit");
  S().quit = true;
}
bool Application::quitRequested() { return S().quit; }
void Application::ClearQuit() { S().quit = false; }

bool Application::OpenLink(std::string_view url) {
  const std::string link(url);
  if (const std::string why = RefusalReason(url); !why.empty()) {
    Log::Error("OpenLink refused '" + link + "': " + why);
    return false;
  }
  // Recorded before the openLinks test, so a link that is only logged or fails to start still
  // shows up here; a refused one does not.
  S().lastOpened = link;
  if (!S().openLinks) {
    Log::Info("OpenLink " + link + " (links are not opened in this run)");
    return false;
  }
  // The link is a single argument, so characters such as & or ; reach the opener unchanged.
  const std::vector<std::string> argv = {kOpener, link};
  const bool started = S().spawner ? S().spawner(argv) : SpawnDetached(argv);
  if (!started) Log::Error(std::string("OpenLink could not start ") + kOpener + " for '" + link + "'");
  return started;
}

void Application::SetSpawner(Spawner spawner) { S().spawner = std::move(spawner); }
const std::string& Application::lastOpenedLink() { return S().lastOpened; }

NetworkReachability Application::internetReachability() { return S().reachability; }
void Application::set_internetReachability(NetworkReachability reachability) { S().reachability = reachability; }

void Application::NotifyPause(bool paused) {
  // Stored first, so a handler that asks isPaused() sees the new value. Repeating the same value
  // calls the handlers again.
  S().paused = paused;
  // Handlers may create or destroy objects: collect first, call through weak handles.
  std::vector<Ref<Component>> targets;
  for (SceneObject* go : Engine::Get().Objects()) {
    if (!go || go->destroyPending() || !go->activeInHierarchy()) continue;
    for (const auto& c : go->components())
      if (auto* b = WithMoments(c.get())) targets.emplace_back(b);
  }
  // Checked again at call time, because an earlier handler may have destroyed or disabled this
  // component.
  for (auto& target : targets)
    if (Component* b = target.get(); b && b->isActiveAndEnabled()) b->OnAppPause(paused);
}

bool Application::isPaused() { return S().paused; }
void Application::NotifyFocus(bool focused) { S().focused = focused; }
bool Application::isFocused() { return S().focused; }

}  // namespace fh
