#pragma once
// The guided first run. In a first-time player's first run it takes the place of the swipe input:
// it drives the runner's physics step itself, looks ahead for obstacles, and in front of each
// one freezes the runner and prompts for the next of four swipes (left, right, up, down, in that
// order). Only that swipe is accepted; anything else leaves the runner frozen. Left and right
// complete their step at once and move the runner over; up and down unfreeze it, jump or slide,
// and complete 0.5 s of game time later, so no new prompt comes while the runner is in the air
// or sliding. After the fourth step it tells the run manager once (TutorialCompleted), which
// hands the runner to the swipe input in the same run and records the tutorial as done; the
// tutorial then switches its object off.
//
// A prompt is raised once per obstacle object: the obstacle that raised the last one is
// remembered by identity, so the same obstacle seen again while the runner passes it (or another
// obstacle that happens to carry the same name) does not count twice, and two different
// obstacles in a row raise one prompt each.
//
// The steps are not saved: a tutorial run that ends early starts again from the first step in
// the next run, since the run manager switches the tutorial on while it is not completed.
//
// The prompt itself (the animated hand and arrow) is the interface's business: it listens to
// OnPromptShown and OnPromptHidden. The information text is a scene object shown while the
// tutorial is enabled. The runner's scooter flight never happens in a tutorial run, so only the
// runner's ground motion is driven.
//
// The frame path does not allocate.

#include "engine/core/Channel.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/routine/Routine.h"
#include "engine/util/Math.h"
#include "game/foundation/SwipeAction.h"

#include <cstdint>
#include <string_view>

namespace game {

class TutorialRunner;

class TutorialManager : public engine::Component {
public:
    // The steps are the four swipes, taught in their order.
    using EActions = SwipeAction;

    static constexpr float kProbeRadius = 0.8f;
    // Game seconds from a jump or slide to the completion of its step.
    static constexpr float kActionCompleteDelay = 0.5f;

    // A prompt for this step is up (its animation trigger is the step's name).
    static inline engine::Channel<EActions> OnPromptShown;
    // The prompt is down ("Hide").
    static inline engine::Channel<> OnPromptHidden;

    // The animation trigger of a step: "SwipeLeft", "SwipeRight", "SwipeUp", "SwipeDown".
    static std::string_view ActionName(EActions action);

    // --- Editor values --------------------------------------------------------------------
    engine::LayerMask _obstacleLayer;
    // The runner of the same scene; both go with the scene.
    TutorialRunner* _character = nullptr;
    float _minSwipeDetectionAmount = 0.02f;  // screen widths within one frame
    float _forwardCheck = 6.0f;              // world units ahead of the runner
    engine::Ref<engine::SceneObject> _infoTextObject;

    bool IsInputEnabled() const { return _isInputEnabled; }
    bool IsPointerDown() const { return _isPointerDown; }
    EActions NextAction() const { return _nextAction; }

    // The camera's start animation has ended: the runner starts running.
    void GameStarted();
    // Looks ahead for the next taught obstacle while no prompt is up.
    void CheckInput();
    // Carries out the pending swipe when it is the current step.
    void ApplyInput();
    void OnPointerDown(engine::Vec2 position);
    void OnPointerUp();
    void OnPointerDrag(engine::Vec2 position);
    // The current step is done: unfreeze, prompt down, then the next step or the end.
    void ActionComplete(bool resetAnim);
    void ActionCompleteDelayed();
    // Per frame: the first touch.
    void TouchInput();
    // The same rules for a mouse button; the touch handling is what the game reads.
    void MouseInput();

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

private:
    engine::Routine ActionCompleteProcess();
    void Prompt(const engine::SceneObject& obstacle);

    bool _isInputEnabled = false;
    bool _isPointerDown = false;
    engine::Vec2 _pointerPosition{};
    EActions _nextAction = EActions::SwipeLeft;
    // The obstacle that raised the last prompt.
    engine::Ref<engine::SceneObject> _prevCollider;
    EActions _eInputType = EActions::None;
    engine::RoutineHandle _actionCompleteProcess;
};

}  // namespace game
