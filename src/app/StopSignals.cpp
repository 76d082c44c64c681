/*
 * Keeps the number of the last stop signal in one flag for the running loop to poll; the handler
 * does a single assignment, which is allowed in signal context.
 */
#include "app/StopSignals.h"

#include <SDL.h>

#include <csignal>

namespace fh {
namespace {

volatile std::sig_atomic_t gSignal = 0;

void OnStopSignal(int signal) { gSignal = signal; }

}  // namespace

void InstallStopSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int StopSignal() { return gSignal; }

}  // namespace fh
