#pragma once
// The autopilot: plays the game through the same input a player uses. It is an input source that
// each frame looks at what a player has on the screen (the track ahead through physics queries,
// the runner where its object stands, the runner's visible actions as the runner announces them:
// running, sliding, dying) and moves one synthetic finger: taps on the screens' buttons, swipes
// to change lane, jump and slide. It never calls into the runner or reads its private state.
//
// Around the runs it does what a player does on the screens, every choice a tap on the centre of
// a button once its screen is fully shown: it claims the welcome reward; before each run it
// visits the store and buys the upgrades it can pay for (StoreVisit); it presses play on the main
// menu; it takes the consumable offer (a head start first, then an extra life, then double
// score) once the offer's strip has slid in; at the revive offer it takes an extra life from the
// stock when the button allows it, else an advert when one is ready, else lets the countdown end
// the run; it closes a no-ads message, and presses replay on the game-over screen as soon as it
// is shown; unless a mission's reward waits: then it goes home, claims on the missions screen
// what can be claimed, and plays.
//
// Playing, it thinks on two levels. The lane strategy (LaneStrategy) says which lane to be in
// and when a jump or slide is due; the plan search (PlanSearch) tries that swipe, and the others
// if it fails, against the runner's motion model (MotionModel) stepped physics step by physics
// step over the next second and a bit, and only a swipe with a way on after it is made. The model
// is fed with what the autopilot has seen: where the runner stands and how it moved over the last
// steps (its speed, the lane change under way, its fall), the gravity and take-off of its jumps,
// how long its slides last, and the swipes made that have not reached the runner yet. It knows
// when each swipe will act because it knows the frame clock: a swipe decided now acts at the
// first physics step of the frame after next.
//
// In a guided first run it reads the tutorial's prompt as a player reads the screen and answers
// it with the swipe shown, once per prompt. A runner that stops while alive otherwise (the game
// waits for a particular swipe) gets the swipes the obstacle in front of it calls for, one after
// another. A head start and a flight, during which
// nothing on the track can stop the runner, are spent collecting.
//
// Deterministic: it reads game time only, and plays the same from the same seed. The frame path
// does not allocate.

#include "app/autopilot/LaneStrategy.h"
#include "app/autopilot/MotionModel.h"
#include "app/autopilot/PlanSearch.h"
#include "app/autopilot/StoreVisit.h"
#include "app/autopilot/SyntheticFinger.h"
#include "app/autopilot/TrackView.h"
#include "engine/core/Channel.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSource.h"
#include "engine/util/Math.h"
#include "game/progression/EConsumables.h"
#include "game/progression/TutorialManager.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Button;
class Engine;
class SceneObject;
}  // namespace engine

namespace game {
class GameOverPanel;
class MainMenuUI;
class MissionUIPanel;
class ReviveUIPanel;
class UINoAdsPanel;
}  // namespace game

namespace scenes {
class GamesScreenOverlay;
}

namespace app {

class Autopilot final : public engine::InputSource {
public:
    // Seconds of the game scene before the first press, and between presses.
    static constexpr double kMenuWait = 0.5;
    static constexpr double kTapInterval = 0.25;
    // Seconds it looks at a games-service screen before closing it, and waits for one to open.
    static constexpr double kServiceLook = 1.0;
    // Faster than the runner ever runs by itself: a head start, during which nothing can stop it.
    static constexpr float kBoostSpeed = 35.0f;
    // Feet this high above the ground are flying (the scooter), not jumping.
    static constexpr float kFlightHeight = 4.0f;
    // The plan search's horizon, in physics steps.
    static constexpr int kHorizonSteps = 65;

    // Listens to the game's announcements; the caller adds it to the engine's input sources.
    explicit Autopilot(engine::Engine& engine);
    ~Autopilot() override;
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    void Pump(engine::InputState& state) override;

    // For watching it think.
    const TrackView& View() const { return _view; }
    const LaneStrategy& Strategy() const { return _strategy; }
    const MotionState& Motion() const { return _motion; }
    const MotionRules& Rules() const { return _rules; }
    uint64_t Swipes() const { return _swipes; }
    uint64_t Taps() const { return _taps; }
    // Missions completed and rewards claimed while it played, and rewarded adverts that paid.
    uint64_t MissionsCompleted() const { return _missionsCompleted; }
    uint64_t RewardsClaimed() const { return _rewardsClaimed; }
    uint64_t AdvertsWatched() const { return _advertsWatched; }
    // Decisions for which no plan kept the runner clear over the whole horizon.
    uint64_t Gambles() const { return _gambles; }
    const StoreVisit& Store() const { return _store; }

private:
    struct Swipe {
        uint64_t frame = 0;    // decided then
        uint64_t applies = 0;  // the global physics step it acts at
        PilotAction action = PilotAction::None;
    };

    // The screens around the runs, in the scene now.
    struct Screens {
        bool inGameScene = false;
        double nextTapAt = 0;
        bool replayPressed = false;
        bool advertPressed = false;  // at this run's revive offer
        bool missionsVisited = false;  // it has been on the missions screen in this scene
        double serviceShownAt = -1;    // the games service's screen came up then
        bool consumableOffered = false;
        game::EConsumables consumableChoice = game::EConsumables::None;
        engine::Ref<game::MainMenuUI> menu;
        engine::Ref<game::ReviveUIPanel> revive;
        engine::Ref<game::GameOverPanel> gameOver;
        engine::Ref<game::UINoAdsPanel> noAds;
        engine::Ref<game::MissionUIPanel> missions;
        // The tutorial's prompt on screen, and whether it has been answered.
        game::TutorialManager::EActions prompt = game::TutorialManager::EActions::None;
        bool promptAnswered = false;
    };

    // What has been seen of the runner in the scene now.
    struct Seen {
        bool any = false;
        bool alive = true;
        bool moved = false;  // it has run in this scene: the swipe input is on
        engine::Vec3 position{};
        uint64_t atStep = 0;   // physics steps run when `position` was taken
        float speed = 0;
        float vy = 0;          // the vertical speed of the last step...
        bool vyKnown = false;  // ...measured over a single step in the air
        float fall = 0;        // the vertical acceleration of the last step in the air...
        bool fallKnown = false;  // ...measured over two single steps in the air
        float xBefore = 0;     // where the runner stood before the last steps...
        int lastSteps = 0;     // ...and how many steps ago
        bool airborne = false;
        bool jumping = false;  // a jump has lifted the runner and it has not stood since
        float takeoffZ = 0;
        float maxHeight = 0;   // in this time in the air
        bool heavyLanding = false;  // just down from a flight: its fall's gravity still holds
        bool sliding = false;
        uint64_t slideStartedAt = 0;  // physics steps run when the slide was seen starting
        bool airSlide = false;        // a slide asked for in the air, starting on landing
        uint64_t airSlideAt = 0;      // the step it was asked for at
        double stillSince = -1;
    };

    // What has been learnt of the runner's motion; kept from run to run.
    struct Learnt {
        float gravityFactor = 1;  // the gravity seen, against the expected one
        float jumpHeight = 2;     // the height a jump's take-off speed reaches
        int slideSteps = 75;      // the shortest slide seen, in steps
        bool slideSeen = false;
    };

    void SceneLoaded(engine::Scene& scene, engine::SceneLoadMode mode);
    void ConsumableOffered(const std::vector<game::EConsumables>& offered);
    void MissionCompleted(int missionID, int completed);
    void RewardClaimed(int missionID);
    void RunnerRevived();
    void RunnerDied(int direction);
    void RunnerRuns();
    void RunnerSlides(bool started);
    void PromptShown(game::TutorialManager::EActions action);
    void PromptHidden();
    // Answers the tutorial's prompt; true while one is up (nothing else is steered then).
    bool AnswerPrompt();

    // The run cycle: start, offers, replay. True when a run is under way to be steered.
    bool ManageRun(double now);
    // Taps the offer's button for `choice` once the strip has slid in; false until it could.
    bool PressOfferButton(game::EConsumables choice);
    static engine::Vec2 ScreenCentre(engine::SceneObject& object);
    // Presses the button a player would press on the screens shown now; true when it pressed.
    bool PressScreens(double now);
    bool Press(engine::Button* button, double now);
    // A completed mission's coins or the final reward can be claimed.
    static bool RewardWaits();
    // On the missions screen: a claim, the final reward, or back once nothing is left to claim.
    bool PressMissions(game::MissionUIPanel& missions, double now);
    // The frame clock: the physics steps run by the start of each of the next frames.
    void PredictSteps();
    void Observe(const engine::SceneObject& runner, double now);
    void Learn(float height, float heightBefore, int stepsRun);
    void UpdateRules();
    void BuildMotionState(float height);
    void BuildRunnerState();
    bool AppliedAt(uint64_t step, PilotAction action) const;
    bool IsAirborne(float height) const;
    float GravityAt(float speed) const;
    int GapFrames(PilotAction action) const;
    void Steer(double now);
    PilotAction Think();
    // The first of the suggested swipe, the plan's and the others that has a plan through the
    // horizon; false (with the one that kept clear longest) when none has.
    bool Choose(PilotAction suggested, PilotAction& chosen);
    void Unstick(double now);
    void Act(PilotAction action);

    engine::Engine& _engine;
    TrackView _view;
    LaneStrategy _strategy;
    PlanSearch _search;
    SyntheticFinger _finger;
    StoreVisit _store;
    // The games service's screens looked at from the menu: the leaderboard, then the
    // achievements, once each per session.
    int _serviceScreensSeen = 0;
    engine::Ref<scenes::GamesScreenOverlay> _gamesOverlay;
    RunnerState _runner;
    MotionRules _rules;
    MotionState _motion;
    SwipePlan _plan;
    Screens _screens;
    Seen _seen;
    Learnt _learnt;
    std::vector<engine::SubscriptionId> _subscriptions;
    engine::Ref<engine::SceneObject> _runnerObject;

    // --- The frame clock ---
    uint64_t _frame = 0;  // the frame now
    uint64_t _steps = 0;  // physics steps run so far
    std::array<uint64_t, PlanSearch::kMaxFrames + 3> _stepsAt{};  // by the start of _frame + i
    std::array<int, PlanSearch::kMaxFrames> _applyStep{};

    // --- The hand ---
    std::array<Swipe, 8> _sent{};  // the latest swipes, newest last
    int _sentCount = 0;
    uint64_t _readyFrame = 0;  // the first frame that may swipe again
    double _nextUnstickAt = 0;
    int _unstickAttempts = 0;

    uint64_t _swipes = 0;
    uint64_t _taps = 0;
    uint64_t _gambles = 0;
    uint64_t _missionsCompleted = 0;
    uint64_t _rewardsClaimed = 0;
    uint64_t _advertsWatched = 0;
};

}  // namespace app
