// Named operations wired to controls are checked when the build ends: one error per missing
// name and target, none for a bound name; what is wired outside a build is checked next frame.
#include <string>

#include "UiFixture.h"
#include "platform/ui/Button.h"

namespace fh::test {
namespace {

class Bumper : public Component {
  FH_COMPONENT(Bumper)
 public:
  Bumper() { Bind("Bump", [] {}); }
};

int Unbound(const std::vector<std::string>& lines, const std::string& operation) {
  int count = 0;
  for (const std::string& line : lines)
    count += line.find("'" + operation + "'") != std::string::npos &&
             line.find("binds no such operation") != std::string::npos;
  return count;
}

using OperationCheckTest = UiTest;

TEST_F(OperationCheckTest, AMissingOperationLogsOnceWhenTheBuildEnds) {
  Log::TakeLines();
  Bumper* target = nullptr;
  Transform* canvas = nullptr;
  {
    Engine::BuildScope scope;
    target = SceneObject::Create("Target")->AddComponent<Bumper>();
    canvas = ui::CreateCanvas("Canvas")->transform();
    auto* a = ui::CreateButton(canvas, "A", "A", {0.5f, 0.5f}, {0, 0}, {100, 50});
    auto* b = ui::CreateButton(canvas, "B", "B", {0.5f, 0.5f}, {0, 0}, {100, 50});
    a->onClick.AddOperation(target, "Bump");
    a->onClick.AddOperation(target, "Bmup");
    b->onClick.AddOperation(target, "Bmup");
    EXPECT_EQ(Unbound(Log::TakeLines(), "Bmup"), 0) << "not before the build ends";
  }
  auto lines = Log::TakeLines();
  EXPECT_EQ(Unbound(lines, "Bmup"), 1) << "one line for the target, however often it was wired";
  EXPECT_EQ(Unbound(lines, "Bump"), 0);
  Frames(2);
  EXPECT_EQ(Unbound(Log::TakeLines(), "Bmup"), 0) << "checked once, not every frame";

  auto* c = ui::CreateButton(canvas, "C", "C", {0.5f, 0.5f}, {0, 0}, {100, 50});
  c->onClick.AddOperation(target, "Later");
  c->onClick.AddOperation(target, "Never");
  target->Bind("Later", [] {});  // bound before the next frame: fine
  Frames(1);
  lines = Log::TakeLines();
  EXPECT_EQ(Unbound(lines, "Later"), 0);
  EXPECT_EQ(Unbound(lines, "Never"), 1);
}

}  // namespace
}  // namespace fh::test
