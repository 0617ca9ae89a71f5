#pragma once
// The process's start, as near as a program can take it: a time read while the program's
// static objects are built, before main. Start-up figures are measured from it.

namespace app {

class StartupClock {
public:
    // Milliseconds since the process started.
    static double MillisecondsSinceStart();
};

}  // namespace app
