#pragma once
#include "app/Automation.h"

namespace fh {

// The commands that reach the game through its input: click, press and release on UI objects
// (through the event system, refused where a real pointer could not reach), keys, and the
// on-screen rectangle of an object. They work headless and in a window alike.
void RegisterGameAutomation(Automation& automation);

}  // namespace fh
