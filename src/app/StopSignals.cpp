/*
 * Notes SIGINT or SIGTERM in a flag for the run to poll once Install has been called.
 */
#include "app/StopSignals.h"

#include <csignal>

namespace app {
namespace {
// volatile sig_atomic_t is a type a signal handler may portably write.
volatile std::sig_atomic_t received = 0;
extern "C" void OnStopSignal(int signal) { received = signal; }
}  // namespace

void StopSignals::Install() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

int StopSignals::Received() { return received; }

}  // namespace app
