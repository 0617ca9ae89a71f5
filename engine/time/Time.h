#pragma once
// The three clocks: real time (from the OS, or fixed 1/60 s steps headless), game time (real time
// times the time scale) and the physics clock (steps of 0.02 s of game time).
//
// `Clock` is the state the engine advances once per frame; `Time` is the read-only facade the
// game uses. Inside a physics-step hook `Time::DeltaTime()` is the physics step, as a per-step
// calculation expects.

#include <cstdint>

namespace engine {

class Clock {
public:
    static Clock& Current();
    static void SetCurrent(Clock* clock);

    // Advances by `realDelta` seconds of real time; game time moves by realDelta x time scale,
    // clamped to `maxDelta` so that a stall does not turn into a burst of physics steps.
    void Advance(double realDelta);

    double gameTime = 0;
    double realTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maxDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    bool inPhysicsStep = false;
    int targetFrameRate = -1;  // -1: as fast as vsync allows
    bool neverSleep = false;   // keep the screen on (the desktop has no screen saver to stop)
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double GameTime();
    static double RealTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static void SetNeverSleep(bool on);
};

}  // namespace engine
