#pragma once
// SIGTERM and SIGINT ask the game to stop: the loop that runs ends at its next frame (or its
// next read of a command), progress is saved and the process exits with 128 + the signal.
namespace fh {

// Installs the handlers (without restarting interrupted reads, so a loop waiting for a command
// hears them too) and tells SDL to leave these signals alone.
void InstallStopSignals();
// The signal that asked to stop, 0 when none did.
int StopSignal();

}  // namespace fh
