/*
 * Checks how the player's data folder is chosen and then prepared. The choice depends on
 * environment variables that belong to the whole process, so the fixture records two of them
 * before a test and puts them back after it. One test walks a table of command-line and
 * environment values against the expected path; the other prepares a nested folder twice under a
 * scratch directory.
 */
#include "platform/store/DataDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/store/TestFiles.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

// Sets HOME and XDG_DATA_HOME for one test and puts the old values back.
class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Keep("HOME");
    Keep("XDG_DATA_HOME");
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_)
      value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }
  // Null unsets the variable, which lets one table column hold both the unset and the empty case.
  static void Set(const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); }

 private:
  void Keep(const char* name) {
    const char* value = getenv(name);
    // nullopt stands for a variable that was unset, so TearDown removes it again instead of
    // leaving it behind with an empty value.
    saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DataDirTest, ResolvesCommandLineThenXdgThenHome) {
  struct Case {
    std::optional<fs::path> cli;
    const char* xdg;
    fs::path expected;
  };
  const Case cases[] = {
      {fs::path("/srv/saves"), "/xdg", "/srv/saves"},
      {fs::path("relative/saves"), nullptr, "relative/saves"},
      {std::nullopt, "/xdg", "/xdg/fuelhaul"},
      {std::nullopt, "", "/home/player/.local/share/fuelhaul"},
      {std::nullopt, "xdg-relative", "/home/player/.local/share/fuelhaul"},  // relative: ignored
      {std::nullopt, nullptr, "/home/player/.local/share/fuelhaul"},
  };
  Set("HOME", "/home/player");
  for (const Case& c : cases) {
    Set("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(ResolveDataDir(c.cli), c.expected) << "xdg " << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST_F(DataDirTest, PrepareCreatesMissingParentsAndLeavesNoProbeBehind) {
  test::TempDir scratch;
  fs::path dir = scratch.path() / "share" / "fuelhaul";
  EXPECT_EQ(PrepareDataDir(dir), std::nullopt);
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_EQ(PrepareDataDir(dir), std::nullopt);  // an existing folder is fine too
}

}  // namespace
}  // namespace fh
