// Lines a careless or hostile script may send: each is answered with an error and the game goes
// on answering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProcess.h"

namespace fh::test {
namespace {

using nlohmann::json;

struct HostileLine {
  const char* why;
  std::string line;
};

// Well-formed JSON whose only oddity is its depth: Nested(2) gives {"op":"object","path":[[]]}.
std::string Nested(int depth) {
  return R"({"op":"object","path":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

TEST(HostileAutomationLines, EachIsAnErrorAndTheGameStillAnswers) {
  // The integer cases sit just past 32 bits, so a careless narrowing would turn them into
  // believable values: 4294967297 becomes 1 and the scene index 4294967298 becomes 2. The UTF-8
  // cases are written as raw bytes, because the broken encoding itself has to reach the game.
  const std::vector<HostileLine> lines = {
      {"non-ASCII after the object", "{\"op\":\"time\"} \xc3\xa9"},
      {"invalid UTF-8 in a string", "{\"op\":\"object\",\"path\":[\"\xff\"]}"},
      {"a surrogate in UTF-8", "{\"op\":\"object\",\"path\":[\"\xed\xa0\x80\"]}"},
      {"a truncated sequence", "{\"op\":\"store.get\",\"key\":\"\xe2\x82\"}"},
      {"a number beyond double", R"({"op":"advance","seconds":1e400})"},
      {"advance beyond its bound", R"({"op":"advance","seconds":1e9})"},
      {"advance far beyond", R"({"op":"advance","seconds":3e10})"},
      {"advance backwards", R"({"op":"advance","seconds":-1})"},
      {"advance as text", R"({"op":"advance","seconds":"5"})"},
      {"frames that wrap at 32 bits", R"({"op":"frames","count":4294967297})"},
      {"frames beyond their bound", R"({"op":"frames","count":216001})"},
      {"frames not whole", R"({"op":"frames","count":1.5})"},
      {"frames negative", R"({"op":"frames","count":-1})"},
      {"an int store value that wraps", R"({"op":"store.set","key":"Wrapped","type":"int","value":4294967297})"},
      {"a float store value beyond float", R"({"op":"store.set","key":"Wrapped","type":"float","value":1e39})"},
      {"an int field that wraps",
       R"({"op":"set","path":["TestRoot"],"component":"TestCounter","field":"bumps","value":4294967297})"},
      {"a fraction into an int field",
       R"({"op":"set","path":["TestRoot"],"component":"TestCounter","field":"bumps","value":2.5})"},
      {"a memory size that wraps", R"({"op":"set","static":"Device","field":"memoryMb","value":4294967297})"},
      {"a float field beyond float",
       R"({"op":"set","path":["TestRoot"],"component":"TestCounter","field":"speed","value":1e300})"},
      {"a scene index that wraps", R"({"op":"scene.load","index":4294967298})"},
      {"nesting 40 deep", Nested(40)},
      {"nesting 60,000 deep", Nested(60000)},
      {"a line of 100,000 bytes", R"({"op":"store.get","key":")" + std::string(100000, 'k') + "\"}"},
      {"a JSON array", "[]"},
      {"null", "null"},
      {"an op that is a number", R"({"op":5})"},
      {"half a line", R"({"op":"tim)"},
  };
  std::vector<std::string> script;
  for (const HostileLine& h : lines) {
    // A plain time command follows each hostile line, so the test sees at once whether the game
    // still answers and how many frames it has run.
    script.push_back(h.line);
    script.push_back(R"({"op":"time"})");
  }
  // Both refused store.set lines use the key Wrapped, and both refused int field lines aim at
  // bumps, so one read of each at the end covers them.
  script.push_back(R"({"op":"store.get","key":"Wrapped"})");
  script.push_back(R"({"op":"get","path":["TestRoot"],"component":"TestCounter","field":"bumps"})");
  script.push_back(R"({"op":"quit"})");

  const ProcessResult r = RunGame({"--headless", "--automation", "--scene", "AutomationTest", "--data-dir", FreshDir("fh-hostile")}, script);
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  // Exactly one stdout line per script line is required, because the checks below find answers by
  // position. A stray or missing line would pair the answers with the wrong commands.
  ASSERT_EQ(r.answers.size(), script.size()) << r.stdoutText.substr(0, 2000);
  for (size_t i = 0; i < lines.size(); ++i) {
    const json& bad = r.answers[2 * i];
    const json& time = r.answers[2 * i + 1];
    EXPECT_EQ(bad["ok"], false) << lines[i].why << ": " << bad.dump();
    EXPECT_TRUE(bad["error"].is_string()) << lines[i].why;
    EXPECT_EQ(time["ok"], true) << "after " << lines[i].why;
    // The frame count shows whether a refused advance or frames command ran anyway: 216001 frames
    // would go far past 1000.
    EXPECT_LT(time["frame"].get<long long>(), 1000) << "after " << lines[i].why << " the game ran on";
  }
  // The 27 hostile lines fill answers 0 to 53, so the store read is 54, the field read 55 and quit
  // 56.
  const size_t end = 2 * lines.size();
  EXPECT_EQ(r.answers[end]["type"], nullptr) << "a refused value is not stored";
  // A wrapped 4294967297 would leave 1 here and a truncated 2.5 would leave 2.
  EXPECT_EQ(r.answers[end + 1]["value"], 0) << "a refused value leaves the field";
}

}  // namespace
}  // namespace fh::test
