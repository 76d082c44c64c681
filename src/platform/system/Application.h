#pragma once
// The application as the game sees it: quitting, opening a web link, whether the internet is
// reachable, and the pause/resume and focus notices.
//
// Start-up: the app calls Application::Configure() once with the command line's settings
// (--memory-mb, --offline; headless runs pass openLinks = false). The loop reads quitRequested();
// the desktop loop calls NotifyFocus / NotifyPause when the window loses or regains focus.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fh {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
 public:
  struct Settings {
    std::optional<int> memoryMb;  // reported system memory; unset: the machine's
    bool offline = false;         // play as a device without a connection
    bool openLinks = true;        // false: OpenLink only logs (headless, automation)
  };
  // Applies the settings and registers "Application" and "Device" for inspection.
  static void Configure(const Settings& settings);

  static void Quit();
  static bool quitRequested();
  static void ClearQuit();

  // Opens an http or https link with the desktop's opener (xdg-open, started without a shell).
  // Any other scheme, or a link with spaces or control characters, is refused with a log line.
  // True when the link was handed to the opener.
  static bool OpenLink(std::string_view url);
  // Starts a program with argv (argv[0] looked up on PATH); true when it started. Tests inject one.
  using Spawner = std::function<bool(const std::vector<std::string>& argv)>;
  static void SetSpawner(Spawner spawner);  // empty: the real one
  static const std::string& lastOpenedLink();

  static NetworkReachability internetReachability();
  static void set_internetReachability(NetworkReachability reachability);

  // The app went to the background (true) or came back (false): calls OnAppPause on
  // every enabled behaviour of every active object.
  static void NotifyPause(bool paused);
  static bool isPaused();
  static void NotifyFocus(bool focused);
  static bool isFocused();
};

}  // namespace fh
