/*
 * Reads a steady clock once during static initialisation and measures from there, unaffected by
 * changes to the system time.
 */
#include "app/StartupClock.h"

#include <chrono>

namespace app {

namespace {
const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();
}

double StartupClock::MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_processStart).count();
}

}  // namespace app
