#pragma once
// The engine: owns the world, the clocks, the input state, the routines, the tweens, the scene
// manager and the subsystems, and runs the frame.
//
// One engine runs at a time; `Engine::Current()` is it. Tests make one per test. Headless
// engines advance real time by a fixed 1/60 s per frame, so a seed replays exactly and the game
// runs as fast as the machine allows; windowed engines read the OS clock and are paced to the
// target frame rate (and vsync).

#include "engine/core/SceneManager.h"
#include "engine/core/Subsystem.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class InputSource;
class InputState;
class TweenManager;

struct EngineOptions {
    bool headless = true;
    // Every frame advances the clocks by exactly `fixedFrameSeconds`, whatever the wall clock says
    // (and frames are not paced to the target frame rate). Headless frames always do; a window
    // with a fixed clock replays the headless run of its seed frame for frame.
    bool fixedClock = false;
    double fixedFrameSeconds = 1.0 / 60.0;
    uint64_t seed = 1;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    World& GetWorld() { return _world; }
    SceneManager& Scenes() { return _scenes; }
    Clock& GetClock() { return _clock; }
    RoutineScheduler& Routines() { return _routines; }
    TweenManager& Tweens() { return *_tweens; }
    InputState& Input() { return *_input; }
    bool IsHeadless() const { return _options.headless; }
    bool HasFixedClock() const { return _options.headless || _options.fixedClock; }
    const EngineOptions& Options() const { return _options; }

    template <typename T, typename... A>
    T& AddSubsystem(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *s;
        _subsystems.push_back(std::move(s));
        return ref;
    }
    template <typename T>
    T* GetSubsystem() const {
        for (const auto& s : _subsystems) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

    // Sources pumped into the input state at the start of each frame, after the OS events
    // (scripted input in tests, the autopilot's synthetic touches). Not owned.
    void AddInputSource(InputSource* source);
    void RemoveInputSource(InputSource* source);

    // The frame, in the order the architecture fixes (see Engine.cpp).
    void RunFrame();
    void RunFrames(int count);
    // Runs frames until `gameSeconds` of game time have passed (at least one frame).
    void RunSeconds(double gameSeconds);

    // Delivered to the components at the start of the next frame.
    void NotifyFocus(bool focused);
    void NotifyPause(bool paused);
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    // The app-quit hooks and the subsystems' shutdown; runs once (the destructor calls it too).
    void Shutdown();

    uint64_t PhysicsStepCount() const { return _physicsSteps; }

private:
    void ReadEvents();
    void AdvanceClocks();
    void PollNetwork();
    void StepPhysics();
    void RunUpdates();
    void RunRoutinesAndTweens();
    void RunLateHooksAndDraw();
    void EndFrame();

    EngineOptions _options;
    Clock _clock;
    // The input state and the tweens are the engine's own, behind pointers so that code which
    // only runs frames does not compile their headers.
    std::unique_ptr<InputState> _input;
    RoutineScheduler _routines;
    std::unique_ptr<TweenManager> _tweens;
    World _world;
    SceneManager _scenes{_world};
    std::vector<std::unique_ptr<Subsystem>> _subsystems;
    std::vector<InputSource*> _inputSources;

    double _physicsAccumulator = 0;
    uint64_t _physicsSteps = 0;
    std::chrono::steady_clock::time_point _lastFrame;
    bool _firstFrame = true;
    bool _quitRequested = false;
    bool _shutDown = false;
    int _pendingFocus = -1;  // -1 none, else 0/1
    int _pendingPause = -1;
};

}  // namespace engine
