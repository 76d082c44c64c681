#pragma once
// The start-up scene's controller: hands over to the main menu once, either when the ad
// manager has requested its interstitials or 10 s after the scene started, whichever is first.
// It also switches the engine log on or off for the whole run.
#include "platform/core/Core.h"

namespace fh {

class StartingAsync : public Component {
  FH_COMPONENT(StartingAsync)

 public:
  static constexpr const char* kShowMain = "ShowMain";
  static constexpr float kHandOverSeconds = 10.0f;

  static inline StartingAsync* instance = nullptr;

  bool isloadready = false;
  bool logs = true;  // scene data: the engine log for the whole run

  StartingAsync();
  void OnStart() override;
  void OnDestroy() override;
  void Inspect(Inspector& in) override;

  void ShowMain();
};

// Makes every object of WorldObjects active, in order, when its scene starts.
class Starting : public Component {
  FH_COMPONENT(Starting)

 public:
  std::vector<Ref<SceneObject>> WorldObjects;
  void OnStart() override;
  void Inspect(Inspector& in) override;
};

// A control that loads the scene named "MainMenu".
class abc : public Component {
  FH_COMPONENT(abc)

 public:
  static constexpr const char* kLoadlevel = "loadlevel";
  static constexpr const char* kMainMenuScene = "MainMenu";
  abc();
  void loadlevel();
};

}  // namespace fh
