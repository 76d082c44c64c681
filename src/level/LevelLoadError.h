#pragma once
// What the player sees when a level's data cannot be loaded: a panel over the empty level that
// names the file and the field, with a button back to the main menu. The level's builder puts
// it on the level object in place of the level, so it shows when the level would have started.
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace fh {

class LevelLoadError : public Component {
  FH_COMPONENT(LevelLoadError)

 public:
  static constexpr std::string_view kGoHome = "GoHome";
  static constexpr std::string_view kBackLabel = "Back to menu";

  LevelLoadError();
  // "Level 27 could not be loaded: level26.json: route.points[3].y: ..." for level index 26.
  static std::string MessageFor(int levelIndex, std::string_view error);

  void Inspect(Inspector& in) override;
  void OnDrawGui() override;

  // Back to the main menu, one scene below the gameplay scene.
  void GoHome();

  std::string message;
};

}  // namespace fh
