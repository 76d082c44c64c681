#pragma once
// "AutomationTest": a small scene for end-to-end tests of the automation and the loops: a
// counter with fields and named operations, a timed sequence, children in a known order.
namespace fh::content {

void BuildAutomationTestScene();

// "RenderTest": the automation scene plus something to look at: a lit red box on green ground
// under exp2 fog, a far white tower the fog greys out, and a canvas with a title and a button
// bound to the counter's "Bump".
void BuildRenderTestScene();

}  // namespace fh::content
