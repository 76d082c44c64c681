/*
 * Binds CallFunction by name and passes it on to AdsManager, doing nothing without one.
 */
#include "ads/callingevent.h"

#include "ads/AdsManager.h"

namespace fh {

callingevent::callingevent() { Bind(kCallFunction, [this] { CallFunction(); }); }

void callingevent::CallFunction() {
  if (AdsManager* ads = AdsManager::Instance) ads->ShowInterstitialAd();
}

}  // namespace fh
