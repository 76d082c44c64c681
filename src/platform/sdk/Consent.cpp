/*
 * Works out whether the player must be asked for consent, shows the dialog and stores the answer.
 * The expected order is Update, then ConsentForm::Load, then Show: Update sets the host's
 * consentKnown, without which no form is available. A stored Obtained outranks everything else, so
 * a later Update can't undo the player's answer.
 */
#include "platform/sdk/Consent.h"

#include "platform/core/Core.h"
#include "platform/sdk/AdDrawing.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/store/Prefs.h"
#include "platform/system/Application.h"

namespace fh {

// Like a real SDK, the last known status is kept between runs.
ConsentStatus ConsentInformation::status() {
  // Checked before consentKnown, so an answer from an earlier run counts before any update has
  // been made.
  if (Prefs::GetInt(kStatusKey) == static_cast<int>(ConsentStatus::Obtained)) return ConsentStatus::Obtained;
  const int known = AdNetwork::Host().consentKnown;
  if (known >= 0) return static_cast<ConsentStatus>(known);
  const int stored = Prefs::GetInt(kStatusKey);
  // The range check keeps a stray stored number, such as 7, from being cast to a status that
  // doesn't exist.
  return stored >= 0 && stored <= 3 ? static_cast<ConsentStatus>(stored) : ConsentStatus::Unknown;
}

bool ConsentInformation::isConsentFormAvailable() {
  return AdNetwork::Host().consentKnown >= 0 && AdNetwork::settings().consent == ConsentRegion::Required;
}

void ConsentInformation::Update(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<AdError>)> done) {
  AdNetwork::Answer([parameters, done = std::move(done)] {
    // Returning here leaves both consentKnown and the stored status unchanged, so the last known
    // status still holds offline.
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
      done(AdError{kAdErrorNetwork, "Consent update failed: no internet connection"});
      return;
    }
    ConsentStatus answer = AdNetwork::settings().consent == ConsentRegion::Required ? ConsentStatus::Required
                                                                                     : ConsentStatus::NotRequired;
    // Without this, a region that requires consent would overwrite the stored answer with Required
    // and the player would be asked again.
    if (Prefs::GetInt(kStatusKey) == static_cast<int>(ConsentStatus::Obtained)) answer = ConsentStatus::Obtained;
    if (parameters.tagForUnderAgeOfConsent) Log::Info("consent: the user is tagged as under the age of consent");
    AdNetwork::Host().consentKnown = static_cast<int>(answer);
    Prefs::SetInt(ConsentInformation::kStatusKey, static_cast<int>(answer));
    done(std::nullopt);
  });
}

bool ConsentInformation::personalisedAds() { return Prefs::GetInt(kPersonalisedKey) == 1; }

void ConsentForm::Load(LoadDone done) {
  AdNetwork::Answer([done = std::move(done)] {
    if (!ConsentInformation::isConsentFormAvailable()) {
      done(nullptr, AdError{kAdErrorInvalidRequest, "No consent form: consent has not been asked for here"});
      return;
    }
    done(std::make_shared<ConsentForm>(), std::nullopt);
  });
}

void ConsentForm::Show(std::function<void(std::optional<AdError>)> dismissed) {
  AdNetworkHost& host = AdNetwork::Host();
  std::optional<AdError> error;
  if (used_) error = AdError{kAdErrorUsed, "A consent form is shown once; load a new one"};
  // Tested second, so it replaces the used-form error when both apply.
  if (host.consentDialog) error = AdError{kAdErrorAlreadyShowing, "The consent form is already on screen"};
  used_ = true;
  // When there is no error but consent isn't required, dismissed receives an empty error, which
  // callers read as success.
  if (error || ConsentInformation::status() != ConsentStatus::Required) {
    AdNetwork::RunOnMainThread([dismissed, error] { dismissed(error); });
    return;
  }
  Ref<SceneObject> dialog;
  // The button handler needs a reference to the dialog, which exists only after it is built. The
  // dialog therefore gets a forwarder to this shared slot, filled in below. Nothing captures the
  // form, so the dialog keeps working if the form is released.
  auto answered = std::make_shared<std::function<void(bool)>>();
  SceneObject* built = BuildConsentDialog(AdNetwork::ConsentLayer(), [answered](bool agreed) { (*answered)(agreed); });
  dialog = built;
  host.consentDialog = built;
  *answered = [dialog, dismissed](bool agreed) {
    SceneObject* shown = dialog.get();
    if (!shown || shown->destroyPending()) return;  // a second press in the same frame
    // The answer is stored and consentKnown updated before dismissed runs, so a handler that asks
    // for status() already gets Obtained.
    Prefs::SetInt(ConsentInformation::kStatusKey, static_cast<int>(ConsentStatus::Obtained));
    Prefs::SetInt(ConsentInformation::kPersonalisedKey, agreed ? 1 : 0);
    AdNetwork::Host().consentKnown = static_cast<int>(ConsentStatus::Obtained);
    Log::Info(agreed ? "consent: obtained, personalised ads" : "consent: obtained, non-personalised ads");
    Destroy(shown);
    dismissed(std::nullopt);
  };
  Log::Info("consent: form shown");
}

}  // namespace fh
