#pragma once
// "AutomationTest": a small scene for end-to-end tests of the automation and the loops: a
// counter with fields and named operations, a timed sequence, children in a known order.
namespace fh::content {

void BuildAutomationTestScene();

}  // namespace fh::content
