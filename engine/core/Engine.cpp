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
    : _options(options), _input(std::make_unique<InputState>()), _tweens(std::make_unique<TweenManager>()) {
    if (g_engine) Log::Warning("A second engine replaces the running one");
    g_engine = this;
    Clock::SetCurrent(&_clock);
    InputState::SetCurrent(_input.get());
    RoutineScheduler::SetCurrent(&_routines);
    TweenManager::SetCurrent(_tweens.get());
    World::SetCurrent(&_world);
    SceneManager::SetCurrent(&_scenes);
    Random::Seed(_options.seed);
}

Engine::~Engine() {
    Shutdown();
    // Objects go before the services their hooks use.
    _tweens->KillAll(false);
    _world.~World();
    new (&_world) World();
    _subsystems.clear();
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

void Engine::AddInputSource(InputSource* source) { _inputSources.push_back(source); }

void Engine::RemoveInputSource(InputSource* source) {
    _inputSources.erase(std::remove(_inputSources.begin(), _inputSources.end(), source), _inputSources.end());
}

void Engine::NotifyFocus(bool focused) { _pendingFocus = focused ? 1 : 0; }
void Engine::NotifyPause(bool paused) { _pendingPause = paused ? 1 : 0; }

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
    _input->BeginFrame();
    for (size_t i = 0; i < _subsystems.size(); ++i) _subsystems[i]->OnReadEvents();
    for (InputSource* source : _inputSources) source->Pump(*_input);
    if (_pendingPause >= 0) {
        const bool paused = _pendingPause == 1;
        _pendingPause = -1;
        _world.BroadcastAppPause(paused);
    }
    if (_pendingFocus >= 0) {
        const bool focused = _pendingFocus == 1;
        _pendingFocus = -1;
        _world.BroadcastAppFocus(focused);
    }
}

void Engine::AdvanceClocks() {
    double realDelta = _options.fixedFrameSeconds;
    if (!HasFixedClock()) {
        using namespace std::chrono;
        auto now = steady_clock::now();
        if (_firstFrame) {
            _lastFrame = now;
            realDelta = _options.fixedFrameSeconds;
        } else {
            if (_clock.targetFrameRate > 0) {
                const auto frame = duration<double>(1.0 / _clock.targetFrameRate);
                const auto due = _lastFrame + duration_cast<steady_clock::duration>(frame);
                if (now < due) {
                    std::this_thread::sleep_until(due);
                    now = steady_clock::now();
                }
            }
            realDelta = duration<double>(now - _lastFrame).count();
        }
        _lastFrame = now;
    }
    _firstFrame = false;
    _clock.Advance(realDelta);
    _routines.BeginFrame(_clock.frameCount);
}

void Engine::PollNetwork() {
    for (size_t i = 0; i < _subsystems.size(); ++i) _subsystems[i]->OnPoll();
}

void Engine::StepPhysics() {
    _physicsAccumulator += _clock.deltaTime;
    const double step = _clock.fixedDeltaTime;
    int steps = 0;
    // A small tolerance: 1/60 s frames and 0.02 s steps would otherwise drift by rounding.
    while (_physicsAccumulator + 1e-9 >= step && steps < kMaxPhysicsStepsPerFrame) {
        _physicsAccumulator -= step;
        ++steps;
        ++_physicsSteps;
        _clock.inPhysicsStep = true;
        _world.RunPhysicsStepHooks();
        for (size_t i = 0; i < _subsystems.size(); ++i) _subsystems[i]->OnPhysicsWorldStep(static_cast<float>(step));
        _clock.inPhysicsStep = false;
        _routines.AfterPhysicsStep();
    }
    if (steps == kMaxPhysicsStepsPerFrame) _physicsAccumulator = 0;
}

void Engine::RunUpdates() { _world.RunStartsAndUpdates(); }

void Engine::RunRoutinesAndTweens() {
    _routines.RunFramePhase(_clock.gameTime, _clock.realTime);
    _tweens->Advance(_clock.deltaTime, _clock.unscaledDeltaTime);
}

void Engine::RunLateHooksAndDraw() {
    _world.RunLateUpdates();
    for (size_t i = 0; i < _subsystems.size(); ++i) _subsystems[i]->OnDraw();
}

void Engine::EndFrame() {
    _routines.RunEndOfFrame();
    _world.DestroyDeferred();
    _scenes.Update();
    _world.ReleaseDestroyed();
    for (size_t i = 0; i < _subsystems.size(); ++i) _subsystems[i]->OnEndFrame();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

void Engine::RunSeconds(double gameSeconds) {
    const double end = _clock.gameTime + gameSeconds - 1e-9;
    do {
        RunFrame();
    } while (_clock.gameTime < end && !_quitRequested);
}

void Engine::Shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    _world.BroadcastAppQuit();
    for (size_t i = 0; i < _subsystems.size(); ++i) _subsystems[i]->OnShutdown();
}

}  // namespace engine
