#pragma once
// The command line of fuelhaul.
#include <optional>
#include <string>

namespace fh {

// The longest wait an option may ask for (--after, --quit-after, --autopilot-limit): a day.
inline constexpr double kMaxGameSeconds = 86400;

struct AppOptions {
  bool headless = false;
  std::optional<std::string> dataDir;
  std::string scene = "0";           // first scene: build index or name
  std::optional<int> level;          // store "LeveltoLoad" and start in the gameplay scene
  std::optional<int> memoryMb;       // system memory the game reports
  std::optional<unsigned long long> seed;
  int fps = 60;                      // headless frame rate
  bool automation = false;
  bool log = false;
  bool offline = false;
  std::string clock;                 // the local wall clock from the start: "2026-03-31T23:59:30"
  std::string ads;                   // the local ad network: "fill=1,latency=0.5,fail=0,..."
  bool autopilot = false;
  std::optional<double> autopilotLimit;  // game seconds; unset: the level's clock + 60
  bool autopilotSkip = false;            // the autopilot presses a cut-scene's skip button at once
  double autopilotPace = 1.0;            // 0 < pace <= 1: scales the autopilot's target speed
  bool stats = false;
  bool dev = false;                  // development shortcuts (menu reset key)
  bool pauseOnFocusLoss = true;      // a window losing focus pauses the game as a phone would
  std::optional<std::string> screenshot;
  double screenshotAfter = 0;        // game seconds
  std::optional<double> quitAfter;   // real seconds (headless: simulated)
  std::optional<bool> fullscreen;    // --fullscreen / --windowed; unset: the stored setting

  // Graphics settings; a given one is stored, unset ones keep the stored or memory default.
  std::optional<std::string> renderScale;   // "auto" or 0.25..1
  std::optional<std::string> shadows;       // "on" / "off"
  std::optional<std::string> drawDistance;  // "near" / "medium" / "far"
};

// Parses argv. Returns an exit status when the program should stop now (--help, --version,
// a bad option), with its text already printed.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);

}  // namespace fh
