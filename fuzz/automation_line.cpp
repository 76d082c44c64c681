// One automation line of arbitrary bytes: always one JSON answer, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/Automation.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fh::Automation* automation = [] {
    fh::Log::enabled = false;
    // Frames are counted, not run: the bounds are what is under test, not the empty engine.
    return new fh::Automation([](int) {}, [](double) {});
  }();
  const std::string answer = automation->HandleLine(std::string_view(reinterpret_cast<const char*>(data), size));
  const nlohmann::json parsed = nlohmann::json::parse(answer);  // throws, and so fails, on a bad answer
  if (!parsed.is_object() || !parsed.contains("ok")) __builtin_trap();
  return 0;
}
