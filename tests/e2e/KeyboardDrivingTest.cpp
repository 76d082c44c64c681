#include <gtest/gtest.h>

#include "GameProcess.h"

namespace fh::test {
namespace {

// Keys drive the truck through the same on-screen pedals a finger presses: W gets a loaded
// truck moving, Space (the handbrake) stops it again.
TEST(KeyboardDrivingEndToEnd, GasAndHandbrakeKeysDriveTheTruck) {
  const std::vector<std::string> script = {
      R"({"op":"advance","seconds":4})",
      R"({"op":"click","path":["UI_Panels","ObjectivePanel","Card","PlayButton"]})",
      R"({"op":"advance","seconds":0.5})",
      R"({"op":"key","key":"W","down":true})",
      R"({"op":"advance","seconds":8})",
      R"({"op":"get","path":["Truck0"],"component":"VehicleController","field":"speed"})",
      R"({"op":"get","path":["Truck0"],"component":"VehicleController","field":"gasPedalUI"})",
      R"({"op":"key","key":"W","down":false})",
      R"({"op":"key","key":"Space","down":true})",
      R"({"op":"advance","seconds":8})",
      R"({"op":"get","path":["Truck0"],"component":"VehicleController","field":"speed"})",
  };
  const ProcessResult r =
      RunGame({"--headless", "--automation", "--level", "3", "--seed", "1", "--data-dir", FreshDir("fh-keys")}, script);
  ASSERT_EQ(r.answers.size(), script.size()) << r.stderrText;
  EXPECT_EQ(r.answers[1]["ok"], true) << r.answers[1].dump();
  EXPECT_GT(r.answers[5]["value"].get<double>(), 15.0);
  EXPECT_LT(r.answers[5]["value"].get<double>(), 60.0);  // a loaded truck, not a sports car
  EXPECT_TRUE(r.answers[6]["value"].is_array());         // the truck drives by its on-screen pedals
  EXPECT_LT(r.answers[10]["value"].get<double>(), 1.0);
}

}  // namespace
}  // namespace fh::test
