#pragma once

namespace fh {

// The whole program: options, data folder and store, scenes, then the desktop or headless loop.
// Returns the process exit status.
int RunApp(int argc, char** argv);

}  // namespace fh
