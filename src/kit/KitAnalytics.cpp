/*
 * Forwards event names to two analytics channels; LogEvent drops the event while no AdsManager
 * instance exists.
 */
#include "kit/KitAnalytics.h"

#include "ads/AdsManager.h"
#include "platform/sdk/Analytics.h"

namespace fh::kit {

void LogEvent(const std::string& name) {
  if (AdsManager* ads = AdsManager::Instance) ads->LogEvent(name);
}
void EngineEvent(const std::string& name) { Analytics::LogEvent(name); }

}  // namespace fh::kit
