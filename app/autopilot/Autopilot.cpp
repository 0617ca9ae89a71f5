#include "app/autopilot/Autopilot.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/LayoutRect.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/MissionManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "game/ui/screens/ConsumablePopUpUI.h"
#include "game/ui/screens/GameOverPanel.h"
#include "game/ui/screens/MainMenuUI.h"
#include "game/ui/screens/MissionUIBlock.h"
#include "game/ui/screens/MissionUIPanel.h"
#include "game/ui/screens/ReviveUIPanel.h"
#include "game/ui/screens/UINoAdsPanel.h"
#include "scenes/GameScenes.h"
#include "scenes/GamesScreenOverlay.h"
#include "scenes/RunnerTemplate.h"
#include "scenes/world/WorldTuning.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

using game::EConsumables;
using game::GameManager;
using game::PowerUpManager;
using game::MainCharacterController;
using game::TutorialManager;

namespace {

// The consumable it takes at the offer, first choice first.
constexpr std::array<EConsumables, 3> kConsumablePreference = {EConsumables::HeadStart, EConsumables::ExtraLife,
                                                               EConsumables::ScoreDouble};
// How far ahead the autopilot looks, beyond what its plans need: coins and obstacles come into
// view before they matter.
constexpr float kLookBeyond = 20.0f;
// The swipe input's pause after a swipe (twice that after a swipe down).
constexpr double kInputPause = 0.1;
// The gravity a player expects at first: it grows with the speed, from -20 at 10 to -80 at 25.
// What the autopilot sees of the runner's jumps corrects it.
constexpr float kStartSpeed = 10.0f;
constexpr float kTopSpeed = 25.0f;
constexpr float kStartGravity = -20.0f;
constexpr float kTopGravity = -80.0f;
// A reading outside these bounds is taken for something else than a jump (a scooter, a landing
// on the track's edge) and not learnt from.
constexpr float kMinGravityFactor = 0.5f;
constexpr float kMaxGravityFactor = 2.0f;
constexpr float kMinJumpHeight = 0.5f;
constexpr float kMaxJumpHeight = 5.0f;
constexpr float kLearnRate = 0.5f;
// Safety margins on the runner's probes (radius 0.5, beside the runner 0.25).
constexpr float kProbeMargin = 0.1f;
constexpr float kSideMargin = 0.1f;
// Search effort per candidate swipe and per decision, in expansions.
constexpr int kSearchBudget = 1500;
constexpr int kDecisionBudget = 5000;
// A runner standing still for this long while alive is waiting for a swipe.
constexpr double kStuckAfter = 0.3;
constexpr double kUnstickInterval = 0.5;
constexpr float kUnstickReach = 12.0f;
constexpr float kMovingSpeed = 0.5f;
// Feet this close above the ground probe's reach are standing: they can come to rest there.
constexpr float kRestTolerance = 0.02f;
// Above every obstacle, with the probes' reach: flights pass here.
constexpr float kSafeHeight = 6.0f;
// Faster upwards than any jump starts: the scooter climbing.
constexpr float kClimbSpeed = 25.0f;
// A scooter pickup is collected this close (the pickup's and the collector's spheres), and a
// lane change decided this long before it may still be on its way.
constexpr float kScooterReach = 1.5f;
constexpr float kScooterLead = 0.4f;
// An air slide that has not started by then is given up.
constexpr double kAirSlideWithin = 1.5;

int Sign(float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

}  // namespace

Autopilot::Autopilot(engine::Engine& engine) : _engine(engine) {
    _subscriptions.reserve(8);
    auto& events = MainCharacterController::CharacterEvent;
    _subscriptions.push_back(engine::SceneManager::SceneLoaded().Subscribe(this, &Autopilot::SceneLoaded));
    _subscriptions.push_back(game::MissionEvents::OnMissionCompleted.Subscribe(this, &Autopilot::MissionCompleted));
    _subscriptions.push_back(game::MissionEvents::OnRewardClaimed.Subscribe(this, &Autopilot::RewardClaimed));
    _subscriptions.push_back(events.OnDie.Subscribe(this, &Autopilot::RunnerDied));
    _subscriptions.push_back(events.OnRun.Subscribe(this, &Autopilot::RunnerRuns));
    _subscriptions.push_back(events.OnSlide.Subscribe(this, &Autopilot::RunnerSlides));
    _subscriptions.push_back(events.OnRevive.Subscribe(this, &Autopilot::RunnerRevived));
    _subscriptions.push_back(PowerUpManager::OnShowConsumableButtons.Subscribe(this, &Autopilot::ConsumableOffered));
    _subscriptions.push_back(TutorialManager::OnPromptShown.Subscribe(this, &Autopilot::PromptShown));
    _subscriptions.push_back(TutorialManager::OnPromptHidden.Subscribe(this, &Autopilot::PromptHidden));
    _rules.LaneSize = scenes::kLaneSize;
    _rules.ProbeRadius = 0.5f + kProbeMargin;
    _rules.SideRadius = 0.25f + kSideMargin;
}

Autopilot::~Autopilot() {
    auto& events = MainCharacterController::CharacterEvent;
    engine::SceneManager::SceneLoaded().Unsubscribe(_subscriptions[0]);
    game::MissionEvents::OnMissionCompleted.Unsubscribe(_subscriptions[1]);
    game::MissionEvents::OnRewardClaimed.Unsubscribe(_subscriptions[2]);
    events.OnDie.Unsubscribe(_subscriptions[3]);
    events.OnRun.Unsubscribe(_subscriptions[4]);
    events.OnSlide.Unsubscribe(_subscriptions[5]);
    events.OnRevive.Unsubscribe(_subscriptions[6]);
    PowerUpManager::OnShowConsumableButtons.Unsubscribe(_subscriptions[7]);
    TutorialManager::OnPromptShown.Unsubscribe(_subscriptions[8]);
    TutorialManager::OnPromptHidden.Unsubscribe(_subscriptions[9]);
}

// --- What the game shows --------------------------------------------------------------------

void Autopilot::SceneLoaded(engine::Scene& scene, engine::SceneLoadMode /*mode*/) {
    _screens = Screens{};
    _screens.inGameScene = scene.BuildIndex() == scenes::kGameSceneIndex;
    _screens.nextTapAt = engine::Time::GameTime() + kMenuWait;
    _store.Reset();
    if (_screens.inGameScene) {
        engine::World& world = engine::World::Current();
        _screens.menu = world.FindObjectOfType<game::MainMenuUI>(true);
        _screens.revive = world.FindObjectOfType<game::ReviveUIPanel>(true);
        _screens.gameOver = world.FindObjectOfType<game::GameOverPanel>(true);
        if (game::ReviveUIPanel* revive = _screens.revive.Get()) _screens.noAds = revive->_noAdsPanel;
        _screens.missions = world.FindObjectOfType<game::MissionUIPanel>(true);
    }
    _seen = Seen{};
    _runnerObject.Reset();
    _sentCount = 0;
    _readyFrame = 0;
    _unstickAttempts = 0;
    _plan.count = 0;
}

void Autopilot::ConsumableOffered(const std::vector<EConsumables>& offered) {
    _screens.consumableChoice = EConsumables::None;
    for (EConsumables wanted : kConsumablePreference) {
        if (std::find(offered.begin(), offered.end(), wanted) != offered.end()) {
            _screens.consumableChoice = wanted;
            break;
        }
    }
    _screens.consumableOffered = _screens.consumableChoice != EConsumables::None;
}

void Autopilot::MissionCompleted(int /*missionID*/, int /*completed*/) { ++_missionsCompleted; }

void Autopilot::RewardClaimed(int /*missionID*/) { ++_rewardsClaimed; }

void Autopilot::RunnerRevived() {
    // A revive after the offer's advert was pressed is the advert paying out.
    if (_screens.advertPressed) ++_advertsWatched;
    _screens.advertPressed = false;
}

void Autopilot::RunnerDied(int /*direction*/) {
    _seen.alive = false;
    _plan.count = 0;
}

void Autopilot::RunnerRuns() {
    _seen.alive = true;
    _seen.stillSince = -1;
}

void Autopilot::RunnerSlides(bool started) {
    const uint64_t steps = _engine.PhysicsStepCount();
    if (started) {
        _seen.sliding = true;
        _seen.airSlide = false;
        _seen.slideStartedAt = steps;
        return;
    }
    if (!_seen.sliding) return;
    _seen.sliding = false;
    // A slide cut short by a jump says nothing of how long slides last.
    if (AppliedAt(steps - 1, PilotAction::Jump) || steps <= _seen.slideStartedAt) return;
    const int lasted = static_cast<int>(steps - _seen.slideStartedAt);
    _learnt.slideSteps = _learnt.slideSeen ? std::min(_learnt.slideSteps, lasted) : lasted;
    _learnt.slideSeen = true;
}

// --- The frame ------------------------------------------------------------------------------

void Autopilot::Pump(engine::InputState& state) {
    const double now = engine::Time::GameTime();
    _frame = _engine.GetClock().frameCount;
    _steps = _engine.PhysicsStepCount();
    if (ManageRun(now)) Steer(now);
    _finger.Pump(state, _steps);
}

bool Autopilot::ManageRun(double now) {
    Screens& s = _screens;
    if (!s.inGameScene || engine::SceneManager::Current().IsLoading()) return false;
    const GameManager& manager = GameManager::Instance();
    if (s.consumableOffered) {
        // Pressed on the offer's strip once it has slid in; gone if the offer's time ran out.
        if (manager.IsGameStarted || PressOfferButton(s.consumableChoice)) s.consumableOffered = false;
        return false;
    }
    // On the main menu, before play: the store, once in each visit of the menu.
    if (const game::MainMenuUI* menu = s.menu.Get(); menu && menu->IsPanelActive && !manager.IsGameStarted) {
        const game::UIPanel* welcome = menu->_welcomeUIPanel.Get();
        if (!(welcome && welcome->IsPanelActive) && now >= s.nextTapAt && _store.Step(_finger, now)) return false;
    }
    if (PressScreens(now)) return false;
    if (!manager.IsGameStarted || manager.IsGameOver) return false;
    if (!_runnerObject) _runnerObject = engine::World::Current().Find(scenes::kRunnerName);
    return static_cast<bool>(_runnerObject);
}

bool Autopilot::PressOfferButton(EConsumables choice) {
    auto* offer = engine::World::Current().FindObjectOfType<game::ConsumablePopUpUI>();
    if (!offer || !offer->IsWaiting() || _finger.IsBusy()) return false;
    for (const game::Consumable& entry : offer->_consumableComponentList) {
        engine::Button* button = entry.Button.Get();
        if (entry.EConsumableType != choice || !button || !button->IsInteractable()) continue;
        return _finger.TapAt(ScreenCentre(button->Owner()));
    }
    return false;
}

engine::Vec2 Autopilot::ScreenCentre(engine::SceneObject& object) {
    // Where the interface stands now, as the event system will hit it.
    engine::CanvasSystem::Layout();
    const auto& corners = engine::LayoutRect::Of(object).ScreenCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

bool Autopilot::Press(engine::Button* button, double now) {
    if (!button || !button->IsInteractable() || !button->Owner().ActiveInHierarchy()) return false;
    if (!_finger.TapAt(ScreenCentre(button->Owner()))) return false;
    ++_taps;
    _screens.nextTapAt = now + kTapInterval;
    return true;
}

bool Autopilot::PressScreens(double now) {
    Screens& s = _screens;
    if (now < s.nextTapAt || _finger.IsBusy()) return false;
    const GameManager& manager = GameManager::Instance();
    if (!_gamesOverlay) _gamesOverlay = engine::World::Current().FindObjectOfType<scenes::GamesScreenOverlay>();
    if (scenes::GamesScreenOverlay* games = _gamesOverlay.Get(); games && games->IsShown()) {
        // The service's screen covers the game: a look, then its close button.
        if (s.serviceShownAt < 0) s.serviceShownAt = now;
        return now - s.serviceShownAt >= kServiceLook && Press(games->CloseButton(), now);
    }
    s.serviceShownAt = -1;
    if (game::UINoAdsPanel* message = s.noAds.Get(); message && message->IsShown()) {
        return Press(message->_okButton.Get(), now);
    }
    if (game::ReviveUIPanel* revive = s.revive.Get(); revive && revive->IsCountingDown()) {
        // An extra life from the stock, else an advert when one is ready, else the countdown
        // ends the run.
        if (Press(revive->_useExtraLifeButton.Get(), now)) return true;
        if (manager.IsRewardedVideoAvailable() && Press(revive->_watchAdButton.Get(), now)) {
            s.advertPressed = true;
            return true;
        }
        return false;
    }
    const bool rewardWaits = RewardWaits();
    if (game::GameOverPanel* over = s.gameOver.Get(); over && over->IsPanelActive && !s.replayPressed) {
        s.replayPressed = Press(rewardWaits ? over->_homeButton.Get() : over->_replayButton.Get(), now);
        return s.replayPressed;
    }
    if (game::MissionUIPanel* missions = s.missions.Get(); missions && missions->IsPanelActive) {
        return PressMissions(*missions, now);
    }
    game::MainMenuUI* menu = s.menu.Get();
    if (!menu || manager.IsGameStarted) return false;
    if (game::UIPanel* welcome = menu->_welcomeUIPanel.Get(); welcome && welcome->IsPanelActive) {
        return Press(menu->_claimWelcomeButton.Get(), now);
    }
    if (!menu->IsPanelActive) return false;
    if (rewardWaits && !s.missionsVisited && Press(menu->_missionsButton.Get(), now)) return true;
    // A look at the leaderboard and the achievements, the first time the menu is up.
    if (_serviceScreensSeen < 2) {
        engine::Button* service = _serviceScreensSeen == 0 ? menu->_leaderboardButton.Get() : menu->_achievementsButton.Get();
        ++_serviceScreensSeen;  // pressed or not: a menu without it is played all the same
        if (Press(service, now)) {
            s.nextTapAt = now + kServiceLook;  // time for the screen to come up (a sign-in first, maybe)
            return true;
        }
    }
    return Press(menu->_playButton.Get(), now);
}

bool Autopilot::RewardWaits() {
    if (!game::MissionManager::HasInstance()) return false;
    const game::MissionProgressionData& record = game::MissionManager::Instance().Progress();
    for (size_t i = 0; i < record.CurrentActiveMissionList.size(); ++i) {
        if (record.MissionCompletionCheckList[i] && !record.RewardClaimedCheckList[i]) return true;
    }
    return !record.CurrentActiveMissionList.empty() && record.AreAllCompleted() && !record.IsFinalRewardClaimed;
}

bool Autopilot::PressMissions(game::MissionUIPanel& missions, double now) {
    for (const auto& row : missions.Rows()) {
        if (row && Press(row->ClaimButton.Get(), now)) return true;
    }
    if (Press(missions._megaClaimButton.Button.Get(), now)) return true;
    if (missions.BackButtons.empty() || !Press(missions.BackButtons.front().Get(), now)) return false;
    _screens.missionsVisited = true;
    // Back on the menu it watches the coins it claimed count up before it plays.
    _screens.nextTapAt = now + GameManager::kCoinCountUpSeconds + kTapInterval;
    return true;
}

void Autopilot::PredictSteps() {
    const double step = engine::Time::FixedDeltaTime();
    const double frameSeconds =
        (_engine.HasFixedClock() ? _engine.Options().fixedFrameSeconds : engine::Time::UnscaledDeltaTime()) *
        engine::Time::TimeScale();
    // What the engine's physics clock holds back: the game time not stepped yet.
    double held = std::fmod(std::max(0.0, _engine.GetClock().gameTime - static_cast<double>(_steps) * step), step);
    _stepsAt[0] = _steps;
    for (size_t i = 0; i + 1 < _stepsAt.size(); ++i) {
        held += frameSeconds;
        uint64_t n = 0;
        while (held + 1e-9 >= step && n < 8) {
            held -= step;
            ++n;
        }
        _stepsAt[i + 1] = _stepsAt[i] + n;
    }
    // A swipe decided at a frame acts at the first step of the frame after next.
    for (size_t f = 0; f < _applyStep.size(); ++f) _applyStep[f] = static_cast<int>(_stepsAt[f + 2] - _steps);
    // The swipes on their way: exact once their frame has come, predicted before.
    for (int i = 0; i < _sentCount; ++i) {
        Swipe& s = _sent[static_cast<size_t>(i)];
        if (s.frame + 2 == _frame) {
            s.applies = _steps;
        } else if (s.frame + 2 > _frame) {
            s.applies = _stepsAt[static_cast<size_t>(s.frame + 2 - _frame)];
        }
    }
}

bool Autopilot::AppliedAt(uint64_t step, PilotAction action) const {
    for (int i = 0; i < _sentCount; ++i) {
        const Swipe& s = _sent[static_cast<size_t>(i)];
        if (s.applies == step && s.action == action) return true;
    }
    return false;
}

bool Autopilot::IsAirborne(float height) const { return height > _rules.GroundedBelow + kRestTolerance; }

float Autopilot::GravityAt(float speed) const {
    const float t = std::clamp((speed - kStartSpeed) / (kTopSpeed - kStartSpeed), 0.0f, 1.0f);
    return (kStartGravity + (kTopGravity - kStartGravity) * t) * _learnt.gravityFactor;
}

void Autopilot::Observe(const engine::SceneObject& runner, double now) {
    Seen& s = _seen;
    const engine::Vec3 p = runner.Node().Position();
    _view.LookDown(p);
    const float ground = _view.GroundY();
    const float height = p.y - ground;
    const float heightBefore = s.any ? s.position.y - ground : height;
    const int stepsRun = s.any ? static_cast<int>(_steps - s.atStep) : 0;
    if (stepsRun > 0) {
        s.speed = (p.z - s.position.z) / (_rules.StepSeconds * static_cast<float>(stepsRun));
        // A jump swipe that reached the runner and lifted it: the runner is jumping until it has
        // stood on the ground for a step (a flight does not end a jump).
        for (uint64_t step = s.atStep; step < _steps; ++step) {
            if (AppliedAt(step, PilotAction::Jump) && height > heightBefore) s.jumping = true;
        }
        Learn(height, heightBefore, stepsRun);
        s.xBefore = s.position.x;
        s.lastSteps = stepsRun;
    }
    if (stepsRun > 0 || !s.any) {
        s.position = p;
        s.atStep = _steps;
    }
    s.any = true;

    const bool airborne = IsAirborne(height);
    if (airborne && !s.airborne) {
        s.takeoffZ = p.z;
        s.maxHeight = height;
    } else if (airborne) {
        s.maxHeight = std::max(s.maxHeight, height);
    } else {
        // Down from a flight, the heavy fall's gravity holds until a step on the ground has run.
        if (s.airborne && s.maxHeight >= kFlightHeight) {
            s.heavyLanding = true;
        } else if (stepsRun > 0 && !IsAirborne(heightBefore)) {
            s.heavyLanding = false;
        }
        s.maxHeight = 0;
    }
    if (!airborne && !IsAirborne(heightBefore)) s.jumping = false;
    s.airborne = airborne;
    if (s.airSlide && !airborne && _steps > s.airSlideAt + static_cast<uint64_t>(kAirSlideWithin / _rules.StepSeconds)) {
        s.airSlide = false;  // it never started
    }
    if (s.speed > kMovingSpeed) {
        s.moved = true;
        s.stillSince = -1;
    } else if (s.stillSince < 0) {
        s.stillSince = now;
    }
    UpdateRules();
    BuildMotionState(height);
}

void Autopilot::Learn(float height, float heightBefore, int stepsRun) {
    Seen& s = _seen;
    const float dt = _rules.StepSeconds;
    const bool airborneNow = IsAirborne(height);
    const bool airborneBefore = IsAirborne(heightBefore);
    if (stepsRun != 1) {
        // Two steps in one frame: the mean of their speeds, the second one gravity later.
        s.vy = (height - heightBefore) / (dt * static_cast<float>(stepsRun)) + _rules.Gravity * dt * 0.5f;
        s.vyKnown = false;
        s.fallKnown = false;
        return;
    }
    const uint64_t lastStep = _steps - 1;
    const float vy = (height - heightBefore) / dt;
    s.fallKnown = airborneBefore && airborneNow && s.vyKnown;
    if (s.fallKnown) s.fall = (vy - s.vy) / dt;
    if (!airborneBefore && airborneNow && AppliedAt(lastStep, PilotAction::Jump)) {
        // The take-off: the jump's speed upwards, and so the height it is made to reach.
        const float h = vy * vy / (2.0f * -GravityAt(s.speed));
        if (h > kMinJumpHeight && h < kMaxJumpHeight) _learnt.jumpHeight += (h - _learnt.jumpHeight) * kLearnRate;
    } else if (s.fallKnown && s.moved && s.maxHeight < kFlightHeight && !AppliedAt(lastStep, PilotAction::Slide) &&
               !AppliedAt(lastStep, PilotAction::Jump)) {
        // A step of a jump's flight: the gravity.
        const float ratio = s.fall / (GravityAt(s.speed) / _learnt.gravityFactor);
        if (ratio > kMinGravityFactor && ratio < kMaxGravityFactor) {
            _learnt.gravityFactor += (ratio - _learnt.gravityFactor) * kLearnRate;
        }
    }
    s.vy = vy;
    s.vyKnown = airborneNow;
}

void Autopilot::UpdateRules() {
    const Seen& s = _seen;
    _rules.Speed = std::max(s.speed, 0.0f);
    _rules.Gravity = GravityAt(_rules.Speed);
    _rules.JumpSpeed = std::sqrt(2.0f * _learnt.jumpHeight * -_rules.Gravity);
    _rules.SlideSteps = _learnt.slideSteps;
    // Coming down from a flight the runner falls as it is seen falling, not as a jump does, and a
    // jump then (or on the landing step) is made against that fall.
    const bool falling = s.airborne && s.maxHeight >= kFlightHeight && s.fallKnown;
    if ((falling || s.heavyLanding) && s.fall < 0) {
        _rules.Gravity = s.fall;
        _rules.JumpSpeed = std::sqrt(2.0f * _learnt.jumpHeight * -s.fall);
    }
}

void Autopilot::BuildMotionState(float height) {
    const Seen& seen = _seen;
    MotionState& s = _motion;
    const float x = seen.position.x;
    const bool airborne = IsAirborne(height);
    s.x = x;
    s.y = airborne ? height : std::clamp(height, 0.0f, _rules.GroundedBelow);
    s.vy = airborne ? seen.vy : 0;
    const int nearest = TrackView::NearestLane(x);
    if (std::fabs(x - TrackView::LaneX(nearest)) < 1e-3f) {
        s.switching = false;
        s.current = s.target = static_cast<int8_t>(nearest);
        s.previousDirection = 0;
    } else {
        // A lane change closes a fixed share of the distance left per step: where the last steps
        // went says where it is heading.
        int target = nearest;
        if (seen.lastSteps > 0 && std::fabs(x - seen.xBefore) > 1e-4f) {
            const float kept = std::pow(1.0f - _rules.LaneGain * _rules.StepSeconds, static_cast<float>(seen.lastSteps));
            target = TrackView::NearestLane(seen.xBefore + (x - seen.xBefore) / (1.0f - kept));
        }
        const int dir = Sign(TrackView::LaneX(target) - x);
        s.switching = true;
        s.target = static_cast<int8_t>(target);
        s.previousDirection = static_cast<int8_t>(dir);
        s.current = static_cast<int8_t>(std::clamp(target - dir, 0, TrackView::kLaneCount - 1));
    }
    // Just landed, the runner still counts as jumping until its next step finds the ground. A
    // flight begun on the ground is no jump: the runner may jump in it, against its fall.
    s.jumping = seen.jumping || seen.airSlide;
    s.sliding = seen.sliding || seen.airSlide;
    s.slideActive = seen.sliding;
    s.slideSteps = 0;
    if (seen.sliding) {
        const int left = _learnt.slideSteps - static_cast<int>(_steps - seen.slideStartedAt);
        s.slideSteps = static_cast<uint16_t>(std::max(1, left));
    }
}

void Autopilot::BuildRunnerState() {
    const Seen& seen = _seen;
    RunnerState& r = _runner;
    const float v = std::max(seen.speed, 1.0f);
    r.speed = seen.speed;
    r.lane = _motion.target;
    r.jumpLength = v * 2.0f * _rules.JumpSpeed / -_rules.Gravity;
    r.jumpApex = _learnt.jumpHeight;
    r.frameSeconds = engine::Time::DeltaTime() > 0 ? engine::Time::DeltaTime() : 1.0f / 60;
    r.jumping = _motion.jumping;
    if (seen.airborne && seen.maxHeight < kFlightHeight) {
        r.takeoffZ = seen.takeoffZ - seen.position.z;
        r.landingZ = seen.airSlide ? v * LaneStrategy::kDropSeconds
                                   : std::max(r.takeoffZ + r.jumpLength, v * _rules.StepSeconds);
    } else {
        r.takeoffZ = -1e6f;  // no jump to plan with: coming down from a flight, or on the ground
        r.landingZ = v * LaneStrategy::kDropSeconds;
    }
    r.sliding = _motion.slideActive;
    r.slideEndZ = static_cast<float>(_motion.slideSteps) * _rules.StepSeconds * v;
}

int Autopilot::GapFrames(PilotAction action) const {
    // The pause runs from the frame that read the swipe; the next swipe's move must come in a
    // frame after the pause has ended, and its finger goes down a frame before.
    const double frameSeconds =
        _engine.HasFixedClock() ? _engine.Options().fixedFrameSeconds : engine::Time::UnscaledDeltaTime();
    const double pause = action == PilotAction::Slide ? 2 * kInputPause : kInputPause;
    return 2 + static_cast<int>(std::ceil(pause / frameSeconds - 1e-6));
}

void Autopilot::PromptShown(TutorialManager::EActions action) {
    _screens.prompt = action;
    _screens.promptAnswered = false;
}

void Autopilot::PromptHidden() { _screens.prompt = TutorialManager::EActions::None; }

bool Autopilot::AnswerPrompt() {
    using EActions = TutorialManager::EActions;
    Screens& s = _screens;
    if (s.prompt == EActions::None) return false;
    if (s.promptAnswered || _finger.IsBusy()) return true;
    SwipeDirection direction = SwipeDirection::Left;
    switch (s.prompt) {
        case EActions::SwipeLeft: direction = SwipeDirection::Left; break;
        case EActions::SwipeRight: direction = SwipeDirection::Right; break;
        case EActions::SwipeUp: direction = SwipeDirection::Up; break;
        case EActions::SwipeDown: direction = SwipeDirection::Down; break;
        case EActions::None: return false;
    }
    if (_finger.Swipe(direction)) {
        s.promptAnswered = true;
        ++_swipes;
    }
    return true;
}

void Autopilot::Steer(double now) {
    Observe(*_runnerObject.Get(), now);
    if (!_seen.alive || !_seen.moved) return;  // dead, or the start animation: the input is off
    if (AnswerPrompt()) return;
    if (_frame < _readyFrame || _finger.IsBusy()) return;
    PredictSteps();
    _view.Look(_seen.position, std::max(_seen.speed, 1.0f) * LaneStrategy::kSafeSeconds + kLookBeyond, now);
    if (_seen.stillSince >= 0 && now - _seen.stillSince >= kStuckAfter) {
        Unstick(now);
        return;
    }
    _unstickAttempts = 0;
    BuildRunnerState();
    // Nothing on the track reaches a runner high above it or climbing away (a flight), or one
    // running faster than it can by itself (a head start, which passes through everything).
    // Coming down from a flight is planned all the way: the fall is fast.
    const bool untouchable = _seen.speed > kBoostSpeed || (_motion.y > kSafeHeight && _seen.vy >= 0) ||
                             (_seen.airborne && _seen.vy > kClimbSpeed);
    Act(untouchable ? _strategy.Collect(_view, _runner) : Think());
}

PilotAction Autopilot::Think() {
    PlanSearch::Setup setup;
    setup.rules = _rules;
    setup.steps = kHorizonSteps;
    setup.frame = _frame;
    setup.frames = static_cast<int>(_applyStep.size());
    setup.applyStep = _applyStep.data();
    setup.gapFrames = GapFrames(PilotAction::Jump);
    setup.slideGapFrames = GapFrames(PilotAction::Slide);
    setup.readyFrame = 0;
    for (int i = 0; i < _sentCount; ++i) {
        const Swipe& s = _sent[static_cast<size_t>(i)];
        if (s.applies < _steps || setup.pendingCount >= PlanSearch::kMaxPending) continue;
        setup.pendingStep[static_cast<size_t>(setup.pendingCount)] = static_cast<int>(s.applies - _steps);
        setup.pendingAction[static_cast<size_t>(setup.pendingCount++)] = s.action;
    }
    const PilotAction suggested = _strategy.Decide(_view, _runner);
    // Avoidable obstacles are avoided when some plan can; else the plans may touch them.
    PilotAction chosen = PilotAction::None;
    for (bool avoid : {true, false}) {
        _search.Prepare(_view, setup, avoid);
        if (Choose(suggested, chosen)) return chosen;
    }
    ++_gambles;
    _plan.count = 0;
    return chosen;
}

bool Autopilot::Choose(PilotAction suggested, PilotAction& chosen) {
    const PilotAction planned = _plan.At(_frame);
    const PilotAction order[] = {suggested,        planned,           PilotAction::None, PilotAction::Jump,
                                 PilotAction::Slide, PilotAction::Left, PilotAction::Right};
    // A scooter about to be picked up takes the runner to the middle lane itself: a lane change
    // reaching the runner after it would carry on from there.
    const float scooter = _view.ScooterZ(_motion.target);
    const bool scooterComing = scooter > -kScooterReach && scooter < _seen.speed * kScooterLead + kScooterReach;
    int spent = 0;
    int bestReach = -1;
    for (size_t i = 0; i < std::size(order); ++i) {
        const PilotAction c = order[i];
        if (std::find(order, order + i, c) != order + i) continue;  // tried already
        if (scooterComing && (c == PilotAction::Left || c == PilotAction::Right)) continue;
        int reached = 0;
        if (c == planned && _search.Verify(_motion, _plan, &reached)) {
            chosen = c;
            return true;
        }
        if (spent >= kDecisionBudget) break;
        SwipePlan found;
        const int budget = std::min(kSearchBudget, kDecisionBudget - spent);
        if (_search.Find(_motion, c, budget, found, &reached)) {
            _plan = found;
            chosen = c;
            return true;
        }
        spent += budget;
        // With no plan through, the one that keeps the runner clear longest.
        if (reached > bestReach) {
            bestReach = reached;
            chosen = c;
        }
    }
    return false;
}

void Autopilot::Unstick(double now) {
    if (now < _nextUnstickAt) return;
    const LaneView& lane = _view.Lane(_motion.target);
    const Hazard* front = nullptr;
    for (int i = 0; i < lane.hazardCount; ++i) {
        const Hazard& h = lane.hazards[static_cast<size_t>(i)];
        if (h.farZ > 0 && h.nearZ < kUnstickReach) {
            front = &h;
            break;
        }
    }
    if (!front) return;
    // The swipe the obstacle calls for first, then the others it might accept.
    const int attempt = _unstickAttempts++;
    const int here = _motion.target;
    PilotAction action = PilotAction::None;
    switch (front->kind) {
        case HazardKind::Block: {
            const bool left = (attempt % 2 == 0) == (here > 0);
            if (left && here > 0) action = PilotAction::Left;
            if (!left && here < TrackView::kLaneCount - 1) action = PilotAction::Right;
            break;
        }
        case HazardKind::Jump:
            action = attempt % 2 == 0 ? PilotAction::Jump : PilotAction::Slide;
            break;
        case HazardKind::Slide:
            action = attempt % 2 == 0 ? PilotAction::Slide : PilotAction::Jump;
            break;
    }
    _nextUnstickAt = now + kUnstickInterval;
    Act(action);
}

void Autopilot::Act(PilotAction action) {
    SwipeDirection direction = SwipeDirection::Up;
    switch (action) {
        case PilotAction::None:
            return;
        case PilotAction::Left:
            direction = SwipeDirection::Left;
            break;
        case PilotAction::Right:
            direction = SwipeDirection::Right;
            break;
        case PilotAction::Jump:
            direction = SwipeDirection::Up;
            break;
        case PilotAction::Slide:
            direction = SwipeDirection::Down;
            break;
    }
    if (!_finger.Swipe(direction)) return;
    ++_swipes;
    _readyFrame = _frame + static_cast<uint64_t>(GapFrames(action));
    if (_sentCount == static_cast<int>(_sent.size())) {
        std::move(_sent.begin() + 1, _sent.end(), _sent.begin());
        --_sentCount;
    }
    _sent[static_cast<size_t>(_sentCount++)] = {_frame, _stepsAt[2], action};
    if (action == PilotAction::Slide && _motion.jumping) {
        _seen.airSlide = true;
        _seen.airSlideAt = _stepsAt[2];
    }
}

}  // namespace app
