/*
 * Runs the game as a separate headless process, feeds it JSON command lines and checks its
 * answers, exit status and output. Answers are matched by position: answer n belongs to command n,
 * counted from zero, so a command added in the middle shifts the indices checked after it.
 * Commands in one run share the game's state, which lets a later "get" see what an earlier "set",
 * "call" or "advance" did. Where a value must outlive the process, a second run is started on the
 * same data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GameProcess.h"

namespace fh::test {
namespace {

using nlohmann::json;

// The order of the commands matters: RunSteps is called before the clock moves, then 0.5 s must
// bring stepReached to "first" and a further 1 s at half speed to "second". The two malformed
// commands sit in the middle so that the answers after them show the session going on.
TEST(AutomationEndToEnd, DrivesTheTestSceneThroughTheProtocol) {
  const std::string data = FreshDir("fh-e2e-data");
  const std::vector<std::string> script = {
      R"({"op":"scene"})",
      R"({"op":"object","path":["TestRoot"]})",
      R"({"op":"object","path":["TestRoot",1]})",
      R"({"op":"object","path":["TestRoot","Nowhere"]})",
      R"({"op":"get","path":[{"instance":"TestCounter"}],"component":"TestCounter","field":"target"})",
      R"({"op":"set","path":["TestRoot"],"component":"TestCounter","field":"speed","value":4.5})",
      R"({"op":"get","path":["TestRoot"],"component":"TestCounter","field":"speed"})",
      R"({"op":"call","path":["TestRoot"],"component":"TestCounter","operation":"Add","args":[5]})",
      R"({"op":"call","path":["TestRoot"],"component":"TestCounter","operation":"RunSteps"})",
      R"({"op":"advance","seconds":0.5})",
      R"({"op":"get","path":["TestRoot"],"component":"TestCounter","field":"stepReached"})",
      R"({"op":"set","static":"Time","field":"timeScale","value":0.5})",
      R"({"op":"advance","seconds":1.0})",
      R"({"op":"get","path":["TestRoot"],"component":"TestCounter","field":"stepReached"})",
      "this is not json",
      R"({"op":"teleport"})",
      R"({"op":"call","path":["TestRoot"],"component":"TestCounter","operation":"SaveCount"})",
      R"({"op":"store.get","key":"TestBumps"})",
      R"({"op":"store.get","key":"NeverWritten"})",
      R"({"op":"frames","count":3})",
      R"({"op":"log"})",
      R"({"op":"quit"})",
      R"({"op":"scene"})",
  };
  const ProcessResult r = RunGame({"--headless", "--automation", "--scene", "AutomationTest", "--data-dir", data}, script);
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  // This has to stop the test on a mismatch, because the checks below index the answers up to 20.
  // The script has 23 lines and the last follows "quit", so 22 answers are expected.
  ASSERT_EQ(r.answers.size(), script.size() - 1) << r.stdoutText;  // nothing answered after quit
  const auto& a = r.answers;
  EXPECT_EQ(a[0]["name"], "AutomationTest");
  EXPECT_EQ(a[1]["children"], json::array({"First", "Second", "Third"}));
  EXPECT_EQ(a[1]["components"], json::array({"Transform", "TestCounter"}));
  // A number in a path picks a child by its place from zero, so ["TestRoot",1] is the second
  // child.
  EXPECT_EQ(a[2]["position"], json::array({1.0, 2.0, 3.0}));
  EXPECT_EQ(a[3]["exists"], false);
  // A field that refers to another object is answered as that object's path of names, not as a
  // value of its own.
  EXPECT_EQ(a[4]["value"], json::array({"TestRoot", "Second"}));
  EXPECT_EQ(a[6]["value"], 4.5);
  // 0.5 s gives 30 frames, so the automated clock runs at 60 frames a second.
  EXPECT_EQ(a[9]["frame"], 30);
  EXPECT_EQ(a[10]["value"], "first");
  EXPECT_NEAR(a[12]["time"].get<double>(), 1.0, 0.02);  // 0.5 s at scale 1, then 1 s at 0.5
  EXPECT_EQ(a[13]["value"], "second");
  // Text that is not JSON and an unknown op each still take one answer, which keeps the later
  // indices in step.
  for (size_t bad : {14u, 15u}) {
    EXPECT_EQ(a[bad]["ok"], false) << bad;
    EXPECT_TRUE(a[bad]["error"].is_string());
  }
  EXPECT_EQ(a[17]["type"], "int");
  // The 5 passed to Add in command 7, written to the store by SaveCount in command 16.
  EXPECT_EQ(a[17]["value"], 5);
  EXPECT_EQ(a[18]["type"], nullptr);
  // 30 frames from the first advance, 60 from the second and 3 from "frames". The second counts a
  // full 60 although timeScale is 0.5: advance measures unscaled seconds, and only the game's time
  // slows down.
  EXPECT_EQ(a[19]["frame"], 93);
  bool sawSteps = false;
  for (const auto& line : a[20]["lines"]) sawSteps = sawSteps || line == "TestCounter steps done";
  EXPECT_TRUE(sawSteps);

  // The write survives into a second run on the same data folder.
  const ProcessResult again = RunGame({"--headless", "--automation", "--data-dir", data},
                                      {R"({"op":"store.get","key":"TestBumps"})"});
  ASSERT_EQ(again.answers.size(), 1u);
  EXPECT_EQ(again.answers[0]["value"], 5);
  std::filesystem::remove_all(data);
}

// Both starts fail before any play: the first because a folder cannot be made beneath a regular
// file, the second because no scene has the given name.
TEST(AutomationEndToEnd, BadStartIsOneClearLineAndStatusTwo) {
  const std::string blocker = FreshDir("fh-e2e-blocker") + "/file";
  { std::FILE* f = std::fopen(blocker.c_str(), "w"); std::fclose(f); }
  const ProcessResult r = RunGame({"--headless", "--data-dir", blocker + "/sub"}, {});
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.stderrText.find("fuelhaul:"), std::string::npos) << r.stderrText;
  EXPECT_TRUE(r.stdoutText.empty());
  const ProcessResult noScene = RunGame({"--headless", "--scene", "Nowhere", "--data-dir", FreshDir("fh-e2e")}, {});
  EXPECT_EQ(noScene.exitStatus, 2);
}

// The level number is stored as given, 12, and the game opens directly in scene 2 instead of the
// start-up scene 0.
TEST(AutomationEndToEnd, LevelOptionStoresTheLevelAndStartsGameplay) {
  const ProcessResult r = RunGame({"--headless", "--automation", "--level", "12", "--data-dir", FreshDir("fh-e2e")},
                                  {R"({"op":"scene"})", R"({"op":"store.get","key":"LeveltoLoad"})"});
  ASSERT_EQ(r.answers.size(), 2u) << r.stderrText;
  EXPECT_EQ(r.answers[0]["index"], 2);
  EXPECT_EQ(r.answers[1]["value"], 12);
}

// Graphics settings: the memory's defaults, the command line over them (stored), the pause
// panel's row changing them, and the next start keeping what was chosen.
TEST(AutomationEndToEnd, GraphicsSettingsFollowMemoryCommandLineAndThePausePanel) {
  const std::string dir = FreshDir("fh-e2e-graphics");
  const std::string card = R"([{"instance":"Pause_Panel"},{"find":"Card"}])";
  // The raw string stops inside the quotes of the field's value, so the field name and the closing
  // quote and brace are added after it.
  auto getQuality = [](const char* field) {
    return std::string(R"({"op":"get","static":"QualitySettings","field":")") + field + "\"}";
  };
  const ProcessResult first = RunGame(
      {"--headless", "--automation", "--level", "19", "--memory-mb", "1024", "--render-scale", "0.67", "--data-dir", dir},
      {getQuality("renderScale"), getQuality("shadows"), getQuality("drawDistance"), R"({"op":"advance","seconds":2})",
       R"({"op":"call","path":)" + card + R"(,"component":"GraphicsPanel","operation":"ToggleShadows"})",
       R"({"op":"call","path":)" + card + R"(,"component":"GraphicsPanel","operation":"NextScale"})",
       getQuality("shadows"), getQuality("renderScale"),
       R"({"op":"get","path":[{"instance":"Pause_Panel"},{"find":"GraphicsScale"},"Label"],"component":"Text","field":"text"})"});
  ASSERT_EQ(first.answers.size(), 9u) << first.stderrText;
  EXPECT_NEAR(first.answers[0]["value"].get<double>(), 0.67, 1e-4);
  EXPECT_EQ(first.answers[1]["value"], 0);      // 1024 MB: no shadows
  EXPECT_EQ(first.answers[2]["value"], 500.0);  // and a medium draw distance
  EXPECT_EQ(first.answers[6]["value"], 2);      // switched on from the panel
  EXPECT_EQ(first.answers[7]["value"], 0.5);    // 67 % steps down to 50 %
  EXPECT_EQ(first.answers[8]["value"], "3D: 50%");

  // The same memory size would again give no shadows, and --render-scale is left out, so 0.5 and 2
  // can only come from what the first run stored.
  const ProcessResult again =
      RunGame({"--headless", "--automation", "--level", "19", "--memory-mb", "1024", "--data-dir", dir},
              {getQuality("renderScale"), getQuality("shadows")});
  ASSERT_EQ(again.answers.size(), 2u) << again.stderrText;
  EXPECT_EQ(again.answers[0]["value"], 0.5);
  EXPECT_EQ(again.answers[1]["value"], 2);

  const ProcessResult bad = RunGame({"--headless", "--render-scale", "2", "--data-dir", dir}, {});
  EXPECT_NE(bad.exitStatus, 0) << bad.stderrText;
  EXPECT_NE(bad.stderrText.find("auto or 0.25..1"), std::string::npos) << bad.stderrText;
}

}  // namespace
}  // namespace fh::test
