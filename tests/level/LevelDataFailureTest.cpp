// A level whose data file is broken: one clear message, no level, no crash.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameplayFixture.h"
#include "content/gameplay/LevelDataCache.h"
#include "content/levels/DataRoot.h"
#include "level/LevelLoadError.h"

namespace fh::test {
namespace {

namespace fs = std::filesystem;

// Starts levels against a private copy of the level data, damages one file in it and checks what
// gets reported. SetUp copies the real files to a temporary folder, points the data root there and
// empties the level cache. A test then edits the copy with Replace before it loads a level, since
// data read earlier could come from the cache. TearDown resets the root before it deletes the
// folder, so later tests do not look for their data there.
class BrokenLevelData : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    root_ = fs::temp_directory_path() / ("fuelhaul-level-test-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "levels");
    fs::copy(fs::path(FH_SOURCE_DIR) / "data" / "levels", root_ / "levels", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    content::SetDataRoot(root_);
    content::ClearLevelCache();
  }
  void TearDown() override {
    content::SetDataRoot({});
    content::ClearLevelCache();
    fs::remove_all(root_);
    GameplayTest::TearDown();
  }
  // Edits the first match only and fails if the text is absent, so a renamed field in the data
  // cannot leave the test running on an intact file.
  void Replace(int level, const std::string& from, const std::string& to) {
    const fs::path file = content::LevelFilePath(level);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos);
    s.replace(at, from.size(), to);
    std::ofstream(file) << s;
  }
  fs::path root_;
};

TEST_F(BrokenLevelData, OneMessageNamesTheFileAndFieldAndTheLevelDoesNotStart) {
  // The old value moves under the key "unused", so the file still parses as JSON and only the type
  // of levelTimer is wrong.
  Replace(7, "\"levelTimer\":", "\"levelTimer\": \"soon\", \"unused\":");
  EXPECT_FALSE(LoadLevel(7, 4.0)) << "a broken level does not start";
  const std::vector<std::string> lines = Log::TakeLines();
  const std::vector<std::string> errors = Errors(lines);
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_NE(errors[0].find("level07.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("levelTimer"), std::string::npos) << errors[0];
  ASSERT_NE(GameManager::instance, nullptr);
  EXPECT_FALSE(gm().levelReady());
  EXPECT_FALSE(gm().playerSettings.player);
  AdvanceGameTime(3);  // and nothing happens later either
  EXPECT_FALSE(gm().playerSettings.player);
}

// A number that parses but lies outside the world: the player sees which file and field, and
// can go back to the menu.
TEST_F(BrokenLevelData, ALevelOutsideTheWorldShowsItsErrorWithAWayBack) {
  // The new point goes in front of the existing ones, hence points[0] in the message. Its y is 2
  // to the 63rd, one above the largest signed 64-bit integer.
  Replace(26, "\"points\": [", "\"points\": [[0, 9223372036854775808, 0], ");
  EXPECT_FALSE(LoadLevel(26, 4.0)) << "a level outside the world does not start";
  const std::vector<std::string> errors = Errors(Log::TakeLines());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("level26.json: route.points[0].y: 9.223372e+18 is out of range"), std::string::npos)
      << errors[0];
  ASSERT_TRUE(gm().LevelObj);
  auto* panel = gm().LevelObj->GetComponent<LevelLoadError>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isActiveAndEnabled());
  // Level indices count from 0 and the player's text from 1, so index 26 reads as Level 27.
  // Searching with rfind at position 0 makes this a starts-with test.
  EXPECT_EQ(panel->message.rfind("Level 27 could not be loaded: level26.json: route.points[0].y:", 0), 0u)
      << panel->message;
  ASSERT_TRUE(panel->CallOperation(LevelLoadError::kGoHome));
  AdvanceGameTime(0.1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, content::kGameplayScene - 1);
}

TEST_F(BrokenLevelData, AnotherLevelsBrokenFileDoesNotDisturbThisOne) {
  Replace(7, "\"start\":", "\"start\": 5, \"unused\":");
  const std::vector<std::string> lines = StartLevel(3);
  EXPECT_EQ(Errors(lines), std::vector<std::string>{});
  ASSERT_TRUE(GameManager::instance && gm().levelReady());
  EXPECT_TRUE(gm().playerSettings.player);
}

}  // namespace
}  // namespace fh::test
