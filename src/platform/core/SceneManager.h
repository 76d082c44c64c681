#pragma once
// Scenes in a build list (0 start-up, 1 main menu, 2 gameplay, then the stunt-course kit's
// scenes), each a builder that creates the scene's objects. Loading replaces every object not
// marked to survive loads, at the end of the current frame.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fh {

struct SceneInfo {
  int buildIndex = -1;
  std::string name;
  bool IsValid() const { return buildIndex >= 0; }
};

struct SceneEntry {
  std::string name;
  std::function<void()> build;  // creates the scene's objects (inside a build scope)
};

class SceneManager {
 public:
  static void SetBuildList(std::vector<SceneEntry> scenes);
  static int sceneCountInBuildSettings();
  static int BuildIndexOf(std::string_view name);  // -1 when not in the list

  // Queued to the end of the frame; an unknown index or name logs and loads nothing.
  static void LoadScene(int buildIndex);
  static void LoadScene(std::string_view name);
  // Loads at once (start-up, tests): unloads the current scene and builds the new one.
  static bool LoadSceneNow(int buildIndex);

  static SceneInfo GetActiveScene();
  // Called after every load with the new scene's index.
  static void AddLoadedListener(std::function<void(const SceneInfo&)> listener);
  static int loadsCompleted();
};

}  // namespace fh
