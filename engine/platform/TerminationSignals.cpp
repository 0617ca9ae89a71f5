#include "engine/platform/TerminationSignals.h"

#include <signal.h>

namespace engine {

namespace {

volatile sig_atomic_t g_received = 0;

void Record(int) { g_received = 1; }

}  // namespace

void TerminationSignals::Install() {
    struct sigaction action {};
    action.sa_handler = Record;
    sigemptyset(&action.sa_mask);
    // Interrupted calls restart: a signal must not turn a write of the save into a failure.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool TerminationSignals::Received() { return g_received != 0; }

}  // namespace engine
