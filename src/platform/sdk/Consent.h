#pragma once
// The consent part of the ad SDK: what this device's player has agreed to, and the dialog that
// asks. The answer is kept in the store, so the dialog is seen once; later starts know the
// status from the first moment. Whether a device needs consent at all is the network's
// `consent` setting (a region rule in a real network).
#include <functional>
#include <memory>
#include <optional>

#include "platform/sdk/AdTypes.h"

namespace fh {

// The values the game relies on.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

class ConsentInformation {
 public:
  static constexpr const char* kStatusKey = "ConsentStatus";
  static constexpr const char* kPersonalisedKey = "ConsentPersonalised";

  // What is known now: the stored answer, else what the last update said, else Unknown.
  static ConsentStatus status();
  static bool isConsentFormAvailable();
  // Asks for the device's consent status; `done` gets an error or nothing, after the latency.
  static void Update(const ConsentRequestParameters& parameters, std::function<void(std::optional<AdError>)> done);
  // The player agreed to personalised ads.
  static bool personalisedAds();
};

class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
 public:
  using LoadDone = std::function<void(std::shared_ptr<ConsentForm>, std::optional<AdError>)>;
  static void Load(LoadDone done);

  // Shows the dialog while consent is required; `dismissed` runs once the player has answered
  // (at once, without a dialog, when consent is not required).
  void Show(std::function<void(std::optional<AdError>)> dismissed);

 private:
  bool used_ = false;
};

}  // namespace fh
