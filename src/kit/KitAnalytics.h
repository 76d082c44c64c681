#pragma once
// The kit's two analytics channels: the game's analytics events (as the menus send them) and
// the engine's own analytics service, custom events by name.
#include <string>

namespace fh::kit {

void LogEvent(const std::string& name);
void EngineEvent(const std::string& name);

}  // namespace fh::kit
