/*
 * Holds the current Clock, which Advance moves on by one frame and the Time functions read and
 * write. With none set, a static fallback serves; values written to it do not carry over to a
 * clock set later.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

namespace {
Clock* g_clock = nullptr;
Clock& Fallback() {
    static Clock clock;
    return clock;
}
}  // namespace

Clock& Clock::Current() { return g_clock ? *g_clock : Fallback(); }
void Clock::SetCurrent(Clock* clock) { g_clock = clock; }

// With realDelta 0.5, maxDeltaTime 0.1 and timeScale 0.5, realTime gains 0.5 but gameTime only
// 0.05, so a long stall does not become one huge step.
void Clock::Advance(double realDelta) {
    const double clamped = std::min(realDelta, static_cast<double>(maxDeltaTime));
    unscaledDeltaTime = static_cast<float>(clamped);
    realTime += realDelta;
    deltaTime = static_cast<float>(clamped * timeScale);
    gameTime += clamped * timeScale;  // in double: a long run's clock does not drift
    ++frameCount;
}

float Time::DeltaTime() {
    const Clock& c = Clock::Current();
    return c.inPhysicsStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::UnscaledDeltaTime() { return Clock::Current().unscaledDeltaTime; }
double Time::GameTime() { return Clock::Current().gameTime; }
double Time::RealTime() { return Clock::Current().realTime; }
float Time::TimeScale() { return Clock::Current().timeScale; }
// Negative scales become 0. The new scale counts from the next Advance; the current deltaTime
// stays.
void Time::SetTimeScale(float scale) { Clock::Current().timeScale = std::max(0.0f, scale); }
float Time::FixedDeltaTime() { return Clock::Current().fixedDeltaTime; }
uint64_t Time::FrameCount() { return Clock::Current().frameCount; }
int Time::TargetFrameRate() { return Clock::Current().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Clock::Current().targetFrameRate = fps; }
void Time::SetNeverSleep(bool on) { Clock::Current().neverSleep = on; }

}  // namespace engine
