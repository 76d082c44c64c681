/*
 * Parses the ad network's settings string one key=value item at a time, applying it to a copy of
 * the caller's settings. An error returns at once, so a bad item leaves the caller's settings as
 * they were.
 */
#include "platform/sdk/AdTypes.h"

#include <cstdlib>

namespace fh {
namespace {

std::optional<double> Number(std::string_view text) {
  // strtod needs a terminated string, which a view doesn't promise, so the text is copied first.
  const std::string s(text);
  char* end = nullptr;
  const double value = std::strtod(s.c_str(), &end);
  // The whole text must be consumed: "0.5x" stops at the x and is refused.
  if (s.empty() || end != s.c_str() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> ParseAdNetworkSettings(std::string_view text, AdNetworkSettings& settings) {
  AdNetworkSettings out = settings;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    // A trailing comma leaves nothing to read and is accepted, but an empty item between two
    // commas fails the '=' test.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const size_t eq = item.find('=');
    if (eq == std::string_view::npos) return "'" + std::string(item) + "' is not key=value";
    const std::string_view key = item.substr(0, eq), value = item.substr(eq + 1);
    if (key == "consent") {
      if (value == "required") {
        out.consent = ConsentRegion::Required;
      } else if (value == "notrequired") {
        out.consent = ConsentRegion::NotRequired;
      } else {
        return "consent must be required or notrequired, not '" + std::string(value) + "'";
      }
      continue;
    }
    const std::optional<double> number = Number(value);
    // This runs before the key is looked up, so an unknown key with a bad value is reported as a
    // bad number.
    if (!number || *number < 0) return std::string(key) + " needs a number of 0 or more, not '" + std::string(value) + "'";
    if ((key == "fill" || key == "fail") && *number > 1) return std::string(key) + " is a share between 0 and 1";
    if (key == "fill") {
      out.fill = *number;
    } else if (key == "fail") {
      out.fail = *number;
    } else if (key == "latency") {
      out.latency = *number;
    } else if (key == "close") {
      out.closeAfter = *number;
    } else if (key == "video") {
      out.videoSeconds = *number;
    } else {
      return "unknown key '" + std::string(key) + "' (fill, latency, fail, close, video, consent)";
    }
  }
  settings = out;
  return std::nullopt;
}

}  // namespace fh
