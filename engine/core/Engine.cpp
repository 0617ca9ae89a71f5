#include "engine/core/Engine.h"

#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

#include <algorithm>
#include <thread>

namespace engine {

namespace {
Engine* g_engine = nullptr;
// A frame never runs more physics steps than this; the clock's maximum delta keeps the
// accumulator below it anyway, this is the last guard against a spiral.
constexpr int kMaxPhysicsStepsPerFrame = 20;
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options), input_(std::make_unique<InputState>()), tweens_(std::make_unique<TweenManager>()) {
    if (g_engine) Log::Warning("A second engine replaces the running one");
    g_engine = this;
    Clock::SetCurrent(&clock_);
    InputState::SetCurrent(input_.get());
    RoutineScheduler::SetCurrent(&routines_);
    TweenManager::SetCurrent(tweens_.get());
    World::SetCurrent(&world_);
    SceneManager::SetCurrent(&scenes_);
    Random::Seed(options_.seed);
}

Engine::~Engine() {
    Shutdown();
    // Objects go before the services their hooks use.
    tweens_->KillAll(false);
    world_.~World();
    new (&world_) World();
    subsystems_.clear();
    World::SetCurrent(nullptr);
    SceneManager::SetCurrent(nullptr);
    TweenManager::SetCurrent(nullptr);
    RoutineScheduler::SetCurrent(nullptr);
    InputState::SetCurrent(nullptr);
    Clock::SetCurrent(nullptr);
    if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Current() {
    if (!g_engine) {
        Log::Error("No engine is running");
        std::abort();
    }
    return *g_engine;
}

bool Engine::HasCurrent() { return g_engine != nullptr; }

void Engine::AddInputSource(InputSource* source) { inputSources_.push_back(source); }

void Engine::RemoveInputSource(InputSource* source) {
    inputSources_.erase(std::remove(inputSources_.begin(), inputSources_.end(), source), inputSources_.end());
}

void Engine::NotifyFocus(bool focused) { pendingFocus_ = focused ? 1 : 0; }
void Engine::NotifyPause(bool paused) { pendingPause_ = paused ? 1 : 0; }

// The frame. Tests rely on this order; keep it in this one function.
// Subsystems are walked by index everywhere: a hook may add one (a manager that needs the HTTP
// client adds it on first use), and the new one joins from its next point in the frame.
void Engine::RunFrame() {
    ReadEvents();            // 1. OS events into the input state; focus and pause
    AdvanceClocks();         // 2. real time, game time = real time x time scale
    PollNetwork();           // 3. the HTTP client, once
    StepPhysics();           // 4. physics steps of 0.02 s of game time
    RunUpdates();            // 5. first-frame hooks, then per-frame hooks
    RunRoutinesAndTweens();  // 6. routines whose wait has ended, then tweens
    RunLateHooksAndDraw();   // 7. late hooks, then drawing
    EndFrame();              // 8. end-of-frame routines, destruction, scene loads
}

void Engine::ReadEvents() {
    input_->BeginFrame();
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnReadEvents();
    for (InputSource* source : inputSources_) source->Pump(*input_);
    if (pendingPause_ >= 0) {
        const bool paused = pendingPause_ == 1;
        pendingPause_ = -1;
        world_.BroadcastAppPause(paused);
    }
    if (pendingFocus_ >= 0) {
        const bool focused = pendingFocus_ == 1;
        pendingFocus_ = -1;
        world_.BroadcastAppFocus(focused);
    }
}

void Engine::AdvanceClocks() {
    double realDelta = options_.fixedFrameSeconds;
    if (!HasFixedClock()) {
        using namespace std::chrono;
        auto now = steady_clock::now();
        if (firstFrame_) {
            lastFrame_ = now;
            realDelta = options_.fixedFrameSeconds;
        } else {
            if (clock_.targetFrameRate > 0) {
                const auto frame = duration<double>(1.0 / clock_.targetFrameRate);
                const auto due = lastFrame_ + duration_cast<steady_clock::duration>(frame);
                if (now < due) {
                    std::this_thread::sleep_until(due);
                    now = steady_clock::now();
                }
            }
            realDelta = duration<double>(now - lastFrame_).count();
        }
        lastFrame_ = now;
    }
    firstFrame_ = false;
    clock_.Advance(realDelta);
    routines_.BeginFrame(clock_.frameCount);
}

void Engine::PollNetwork() {
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnPoll();
}

void Engine::StepPhysics() {
    physicsAccumulator_ += clock_.deltaTime;
    const double step = clock_.fixedDeltaTime;
    int steps = 0;
    // A small tolerance: 1/60 s frames and 0.02 s steps would otherwise drift by rounding.
    while (physicsAccumulator_ + 1e-9 >= step && steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= step;
        ++steps;
        ++physicsSteps_;
        clock_.inPhysicsStep = true;
        world_.RunPhysicsStepHooks();
        for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnPhysicsWorldStep(static_cast<float>(step));
        clock_.inPhysicsStep = false;
        routines_.AfterPhysicsStep();
    }
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = 0;
}

void Engine::RunUpdates() { world_.RunStartsAndUpdates(); }

void Engine::RunRoutinesAndTweens() {
    routines_.RunFramePhase(clock_.gameTime, clock_.realTime);
    tweens_->Advance(clock_.deltaTime, clock_.unscaledDeltaTime);
}

void Engine::RunLateHooksAndDraw() {
    world_.RunLateUpdates();
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnDraw();
}

void Engine::EndFrame() {
    routines_.RunEndOfFrame();
    world_.DestroyDeferred();
    scenes_.Update();
    world_.ReleaseDestroyed();
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnEndFrame();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

void Engine::RunSeconds(double gameSeconds) {
    const double end = clock_.gameTime + gameSeconds - 1e-9;
    do {
        RunFrame();
    } while (clock_.gameTime < end && !quitRequested_);
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    world_.BroadcastAppQuit();
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnShutdown();
}

}  // namespace engine
