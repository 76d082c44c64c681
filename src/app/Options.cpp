/*
 * Describes the command line to CLI11 and fills the caller's AppOptions. Options are bound to
 * fields, so an absent one leaves its default, and an unset optional tells the caller that nothing
 * was given. Validators see the raw text during the parse. The result is empty when the game
 * should start, 0 after --help or --version, and 2 after a mistake.
 */
#include "app/Options.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <CLI/CLI.hpp>

#include "progress/GraphicsSettings.h"

namespace fh {
namespace {

// Wraps a yes/no test in CLI11's convention, where an empty string means accepted and any other
// text is the error. It takes a plain function pointer, so the lambdas passed in must capture
// nothing.
CLI::Validator Accepts(bool (*ok)(const std::string&), const std::string& what) {
  return CLI::Validator([ok, what](std::string& v) { return ok(v) ? std::string() : "expected " + what; }, what);
}

// A finite number within [min, max]; CLI11's own number checks let NaN through and print
// bounds of 300 digits.
CLI::Validator Within(double min, double max) {
  // %g prints at most six significant digits, so two bounds fit in this buffer whatever their
  // size.
  char description[64];
  std::snprintf(description, sizeof description, "in %g..%g", min, max);
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // An unmoved end means no number was read, as for empty text; a character left at end
        // refuses "12x". NaN compares false with both bounds, so only the isfinite test stops it.
        if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || v < min || v > max) {
          char message[96];
          // Ten digits show the larger bounds in full: 1 << 20 reads 1048576 here, where %g would
          // give 1.04858e+06.
          std::snprintf(message, sizeof message, "must be a number in %.10g..%.10g", min, max);
          // Cutting the value at 40 characters keeps the error to a short line however long the
          // argument was.
          return "'" + text.substr(0, 40) + "' " + message;
        }
        return {};
      },
      description);
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
  CLI::App cli{"Fuelhaul: drive a truck and its fuel tanker through refineries, pumps, city gates and races."};
  cli.set_version_flag("--version", std::string("fuelhaul ") + FH_VERSION);
  cli.add_flag("--headless", o.headless, "Run without a window or sound device");
  cli.add_option("--data-dir", o.dataDir, "Folder for saved progress (default $XDG_DATA_HOME/fuelhaul)");
  cli.add_option("--scene", o.scene, "First scene, by build index or name")->capture_default_str();
  // Within checks only that the text is a number in range, both ends included; making an int of it
  // is left to CLI11.
  cli.add_option("--level", o.level, "Start level N (0..29) in the gameplay scene")->check(Within(0, 29));
  cli.add_option("--memory-mb", o.memoryMb, "System memory the game reports, in MB")->check(Within(1, 1 << 20));
  cli.add_option("--seed", o.seed, "Seed of the random source");
  cli.add_option("--fps", o.fps, "Headless frame rate")->check(Within(1, 1000))->capture_default_str();
  cli.add_flag("--automation", o.automation, "Read JSON commands on stdin, answer on stdout");
  cli.add_flag("--log", o.log, "Write the engine log to stderr");
  cli.add_flag("--offline", o.offline, "Play as a device without an internet connection");
  cli.add_option("--clock", o.clock, "Local date and time the game starts at, YYYY-MM-DDTHH:MM:SS (then runs on)");
  cli.add_option("--ads", o.ads,
                 "Local ad network: fill=SHARE,latency=S,fail=SHARE,close=S,video=S,consent=required|notrequired");
  cli.add_flag("--autopilot", o.autopilot, "Drive the chosen --level (or, with --scene StuntCourse, the stored course level) by itself and report the result");
  cli.add_option("--autopilot-limit", o.autopilotLimit, "Game seconds before the autopilot gives up (default: the level's clock + 60)")
      ->check(Within(1, kMaxGameSeconds));
  cli.add_flag("--autopilot-skip", o.autopilotSkip, "With --autopilot: press the skip button of every cut-scene as soon as it shows");
  // The lower bound is above zero because Within accepts its ends, and a minimum of 0 would let a
  // pace of 0 through.
  cli.add_option("--autopilot-pace", o.autopilotPace, "Fraction (0 < F <= 1) of its usual speed the autopilot drives at")
      ->check(Within(0.001, 1.0))
      ->capture_default_str();
  cli.add_flag("--stats", o.stats, "Print frame-time and memory statistics as JSON on stderr at exit");
  cli.add_flag("--dev", o.dev, "Enable development shortcuts");
  // The leading "!" makes this a negated flag: giving it stores false in a field that is true by
  // default.
  cli.add_flag("!--keep-running-unfocused", o.pauseOnFocusLoss, "Do not pause the game when the window loses focus");
  auto* shot = cli.add_option("--screenshot", o.screenshot, "Write the frame as a PNG file and exit");
  // needs(shot) makes --after without --screenshot an error instead of a silently ignored number.
  cli.add_option("--after", o.screenshotAfter, "Game seconds before the screenshot")->needs(shot)->check(Within(0, kMaxGameSeconds));
  cli.add_option("--quit-after", o.quitAfter, "Quit after this many seconds of real time")->check(Within(0, kMaxGameSeconds));
  // The callback runs only when the flag is given, so with neither flag fullscreen stays unset and
  // the stored setting applies. excludes() below refuses both together.
  auto* fullscreen = cli.add_flag_function("--fullscreen", [&](int64_t) { o.fullscreen = true; }, "Start fullscreen");
  cli.add_flag_function("--windowed", [&](int64_t) { o.fullscreen = false; }, "Start in a window")->excludes(fullscreen);
  // Graphics settings (stored when given).
  cli.add_option("--render-scale", o.renderScale, "3D resolution scale per axis: auto or 0.25..1 (stored)")
      ->check(Accepts([](const std::string& v) { return GraphicsSettings::ParseScale(v).has_value(); }, "auto or 0.25..1"));
  // Like the scale and the draw distance, the value stays text. The GraphicsSettings parser is
  // called here only to learn whether it accepts the word.
  cli.add_option("--shadows", o.shadows, "Shadows: on or off (stored)")
      ->check(Accepts([](const std::string& v) { return GraphicsSettings::ParseSwitch(v).has_value(); }, "on or off"));
  cli.add_option("--draw-distance", o.drawDistance, "Draw distance: near, medium or far (stored)")
      ->check(Accepts([](const std::string& v) { return GraphicsSettings::ParseDistance(v).has_value(); },
                      "near, medium or far"));
  // One line, naming the option.
  cli.failure_message([](const CLI::App*, const CLI::Error& e) { return "fuelhaul: " + std::string(e.what()) + " (see --help)\n"; });
  try {
    // CLI11 also throws for --help and --version, so the catch handles normal exits as well as
    // mistakes.
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit() prints the help, version or failure text and returns the code. After a mistake some
    // fields may already be filled, so the options are meant for use only when nothing is
    // returned.
    const int code = cli.exit(e);
    return code == 0 ? 0 : 2;  // --help and --version are 0; every mistake is 2, as at start-up
  }
  return std::nullopt;
}

}  // namespace fh
