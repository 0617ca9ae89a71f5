// The runner's presentation, driven by scripted raises of the runner's channels: which trigger
// each announcement sets ("StumbleFront" for a frontal stumble, "Stumble" for a side one, the
// four deaths), the vibrations, the scooter taking over lane switches during a flight, the
// move triggers being reset, effects, body materials and freezing.

#include "engine/anim/AnimationController.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/run/CharacterVisualController.h"
#include "game/run/GameManager.h"
#include "tests/game/run/PresentationFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace presentation_tests {
namespace {

using engine::AnimationController;
using engine::ParticleEffect;
using game::CharacterVisualController;
using game::EPowerUpType;

// SetTriggers reports in this order and not in the order of the raises, so expected lists with
// several names must follow it.
const std::vector<std::string> kRunnerTriggers = {"Idle",     "Run",     "Stumble", "StumbleFront", "MoveLeft",
                                                  "MoveRight", "Hit",     "HitRight", "HitLeft",     "HitMoving",
                                                  "Reverse",  "FreeFall", "Land"};

game::CharacterEvents& Events() { return MainCharacterController::CharacterEvent; }

// The tests raise the channels by hand and read what the controller did to its animators,
// materials and effects. The scene is a root with the controller, a model with its own animator
// and body, an inactive scooter with a second animator, and one child for each effect. No frame is
// stepped after a raise, so each result comes from the handler itself.
class VisualTest : public PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        character_ = engine::Material::Create("Character");
        // Starts at 1 so that the 0 read later can only come from the controller being enabled.
        character_->SetFloat(engine::MaterialProperty::kAutoBlink, 1.0f);
        _shield = engine::Material::Create("Shield");

        // Built in one batch, as a template is: the handlers see their editor values when they
        // are first enabled.
        World().BeginConstruction();
        SceneObject& root = SceneObject::Create("Zarvo");
        _model = &SceneObject::Create("Model", &root);
        _runnerAnimator = &_model->AddComponent<AnimationController>();
        _body = &SceneObject::Create("Body", _model)
                     .AddComponent<engine::MeshRenderer>("Capsule", character_);
        SceneObject& scooter = SceneObject::Create("Scooter", &root);
        _scooterAnimatorMade = &scooter.AddComponent<AnimationController>();
        // Inactive like the stumble effect below, so that a test sees the controller switch it on.
        scooter.SetActive(false);
        _stumbleEffect = &SceneObject::Create("StumbleEffect", &root);
        _stumbleEffect->SetActive(false);

        _visual = &root.AddComponent<CharacterVisualController>();
        _visual->_animator = _runnerAnimator;
        _visual->_scooterAnimator = _scooterAnimatorMade;
        _visual->_characterModel = _model;
        _visual->_meshRenderer = _body;
        _visual->_characterMaterial = character_;
        _visual->_shieldMaterial = _shield;
        _visual->_playerSlideParticles = &Effect(root, "Slide");
        _visual->_playerLandParticles = &Effect(root, "Land");
        _visual->_stumbleImpactParticles = &Effect(root, "Impact");
        _visual->_deathParticles = &Effect(root, "Death");
        _visual->_scooterPoofParticles = &Effect(root, "Poof");
        _visual->_stumbleParticle = _stumbleEffect;
        // The order matters: tests reach the magnet's effect as entry 0 and the shield's as entry
        // 1.
        _visual->_powerUpActiveParticleList = {{EPowerUpType::Magnet, &Effect(root, "MagnetAura")},
                                               {EPowerUpType::Shield, &Effect(root, "ShieldAura")}};
        // The controller's fields must be filled before this call, because enabling it already
        // writes to the character material.
        World().EndConstruction();
        StepFrames(1);
    }

    ParticleEffect& Effect(SceneObject& root, const char* name) {
        engine::ParticleSettings settings;
        // Effects stay silent when enabled, so one that emits was started by the controller.
        settings.playOnEnable = false;
        return SceneObject::Create(name, &root).AddComponent<ParticleEffect>(settings);
    }
    ParticleEffect& EffectOf(const engine::Ref<ParticleEffect>& ref) { return *ref.Get(); }

    // Collects the names of the triggers that are set at this moment. An exact comparison with the
    // result therefore also fails on a trigger that should not be there.
    static std::vector<std::string> SetTriggers(const AnimationController& a) {
        std::vector<std::string> set;
        for (const std::string& t : kRunnerTriggers) {
            if (a.GetTrigger(t)) set.push_back(t);
        }
        // Kept out of the list above and added last, which is why a flight's expected triggers
        // read MoveRight, then Move.
        if (a.GetTrigger("Move")) set.emplace_back("Move");
        return set;
    }

    // Shared with the mesh renderer, so tests compare pointers to tell which of the two materials
    // the body wears.
    std::shared_ptr<engine::Material> character_;
    std::shared_ptr<engine::Material> _shield;
    // The raw pointers below are borrowed: the objects belong to the world and the components to
    // their objects.
    SceneObject* _model = nullptr;
    AnimationController* _runnerAnimator = nullptr;
    AnimationController* _scooterAnimatorMade = nullptr;
    engine::MeshRenderer* _body = nullptr;
    SceneObject* _stumbleEffect = nullptr;
    CharacterVisualController* _visual = nullptr;
};

struct TriggerCase {
    const char* name;
    // Stored and not run at once, because the list of cases is built before a fixture exists to
    // hear the raise.
    std::function<void()> raise;
    std::vector<std::string> triggers;  // set on the runner's controller afterwards
    std::vector<uint32_t> vibrations;   // milliseconds
};

class VisualTriggerTest : public VisualTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(VisualTriggerTest, EachAnnouncementSetsItsTrigger) {
    const TriggerCase& c = GetParam();
    c.raise();
    EXPECT_EQ(SetTriggers(*_runnerAnimator), c.triggers);
    // Outside a flight the scooter's animator must stay untouched.
    EXPECT_TRUE(SetTriggers(*_scooterAnimatorMade).empty());
    // The whole list is compared, so an extra vibration fails as much as a missing one.
    EXPECT_EQ(_rumble.calls, c.vibrations);
}

// The number in a stumble or a death is the side it came from: 0 ahead, 1 the right, -1 the left,
// and for deaths 3 for a moving obstacle. Both side stumbles share one trigger, while deaths have
// one for each value. Stumbles and the landing after the scooter vibrate for 20 ms, deaths for 100
// ms, and the end of a stumble does nothing here.
INSTANTIATE_TEST_SUITE_P(
    Channels, VisualTriggerTest,
    ::testing::Values(
        TriggerCase{"frontalStumble", [] { Events().OnStumble.Raise(true, 0); }, {"StumbleFront"}, {20}},
        TriggerCase{"stumbleFromTheRight", [] { Events().OnStumble.Raise(true, 1); }, {"Stumble"}, {20}},
        TriggerCase{"stumbleFromTheLeft", [] { Events().OnStumble.Raise(true, -1); }, {"Stumble"}, {20}},
        TriggerCase{"stumbleEnds", [] { Events().OnStumble.Raise(false, 0); }, {}, {}},
        TriggerCase{"deathByMovingObstacle", [] { Events().OnDie.Raise(3); }, {"HitMoving"}, {100}},
        TriggerCase{"deathFromTheRight", [] { Events().OnDie.Raise(1); }, {"HitRight"}, {100}},
        TriggerCase{"deathFromTheLeft", [] { Events().OnDie.Raise(-1); }, {"HitLeft"}, {100}},
        TriggerCase{"deathAhead", [] { Events().OnDie.Raise(0); }, {"Hit"}, {100}},
        TriggerCase{"laneLeft", [] { Events().OnLaneSwitch.Raise(-1); }, {"MoveLeft"}, {}},
        TriggerCase{"laneRight", [] { Events().OnLaneSwitch.Raise(1); }, {"MoveRight"}, {}},
        TriggerCase{"revive", [] { Events().OnRevive.Raise(); }, {"Reverse"}, {}},
        TriggerCase{"run", [] { Events().OnRun.Raise(); }, {"Run"}, {}},
        TriggerCase{"gameStart", [] { game::GameManager::OnGameStart.Raise(); }, {"Idle"}, {}},
        TriggerCase{"landingAfterTheScooter", [] { Events().OnFreeFallLand.Raise(); }, {"Land"}, {20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VisualTest, DuringAFlightTheScooterAnimatesLaneSwitches) {
    // The start of the flight swaps the visible figure: the model goes off, the scooter comes on
    // and the poof covers the change.
    Events().OnActivatePowerUp.Raise(true, EPowerUpType::Scooter);
    EXPECT_TRUE(_visual->IsScooterActive());
    EXPECT_FALSE(_model->ActiveSelf());
    EXPECT_TRUE(_scooterAnimatorMade->Owner().ActiveSelf());
    EXPECT_TRUE(EffectOf(_visual->_scooterPoofParticles).IsEmitting());

    Events().OnLaneSwitch.Raise(1);
    // Reaching the top of the climb sets Move on the scooter's animator, next to the MoveRight of
    // the lane switch.
    Events().OnReachedSkyLimit.Raise();
    EXPECT_EQ(SetTriggers(*_scooterAnimatorMade), (std::vector<std::string>{"MoveRight", "Move"}));
    EXPECT_TRUE(SetTriggers(*_runnerAnimator).empty());

    Events().OnActivatePowerUp.Raise(false, EPowerUpType::Scooter);
    EXPECT_FALSE(_visual->IsScooterActive());
    EXPECT_TRUE(_model->ActiveSelf());
    EXPECT_FALSE(_scooterAnimatorMade->Owner().ActiveSelf());
    // The model returns with FreeFall alone: the lane switch made during the flight left nothing
    // behind on the runner's animator.
    EXPECT_EQ(SetTriggers(*_runnerAnimator), (std::vector<std::string>{"FreeFall"}));
    // With the flight over, lane switches go to the runner's animator again.
    Events().OnLaneSwitch.Raise(-1);
    EXPECT_TRUE(_runnerAnimator->GetTrigger("MoveLeft"));
}

TEST_F(VisualTest, ALaneSwitchClearsTheOtherSideAndJumpsLandingsAndSlidesClearBoth) {
    Events().OnLaneSwitch.Raise(-1);
    // The second switch must reset MoveLeft, or both sides would stay set and the animator could
    // play the outdated one.
    Events().OnLaneSwitch.Raise(1);
    EXPECT_EQ(SetTriggers(*_runnerAnimator), (std::vector<std::string>{"MoveRight"}));

    Events().OnJump.Raise();
    EXPECT_TRUE(SetTriggers(*_runnerAnimator).empty());
    EXPECT_TRUE(_runnerAnimator->GetBool("IsJump"));

    // A fresh lane trigger is set before the landing, and again before the slide, so that each of
    // them has something to clear.
    Events().OnLaneSwitch.Raise(-1);
    Events().OnLand.Raise();
    EXPECT_TRUE(SetTriggers(*_runnerAnimator).empty());
    EXPECT_FALSE(_runnerAnimator->GetBool("IsJump"));
    EXPECT_TRUE(EffectOf(_visual->_playerLandParticles).IsEmitting());

    Events().OnLaneSwitch.Raise(1);
    Events().OnSlide.Raise(true);
    EXPECT_TRUE(SetTriggers(*_runnerAnimator).empty());
    EXPECT_TRUE(_runnerAnimator->GetBool("IsSlide"));
    EXPECT_TRUE(EffectOf(_visual->_playerSlideParticles).IsEmitting());
    Events().OnSlide.Raise(false);
    EXPECT_FALSE(_runnerAnimator->GetBool("IsSlide"));
    EXPECT_FALSE(EffectOf(_visual->_playerSlideParticles).IsEmitting());
}

TEST_F(VisualTest, AStumbleShowsItsEffectForItsLengthAndADeathClearsEverything) {
    Events().OnStumble.Raise(true, 1);
    EXPECT_TRUE(_stumbleEffect->ActiveSelf());
    EXPECT_TRUE(EffectOf(_visual->_stumbleImpactParticles).IsEmitting());
    Events().OnStumble.Raise(false, 1);
    EXPECT_FALSE(_stumbleEffect->ActiveSelf());

    // This stumble is never ended by its own channel, so it is the death that has to hide the
    // effect.
    Events().OnStumble.Raise(true, 0);
    Events().OnActivatePowerUp.Raise(true, EPowerUpType::Magnet);
    Events().OnJump.Raise();
    Events().OnSlide.Raise(true);
    // Raised last because a jump and a slide clear the lane triggers. Any earlier, MoveRight would
    // already be gone before the death and the check below would prove nothing.
    Events().OnLaneSwitch.Raise(1);
    EXPECT_TRUE(EffectOf(_visual->_powerUpActiveParticleList[0].ParticleSystem).IsEmitting());

    // One raise has to undo all the states built up above: the stumble effect, the magnet's
    // effect, both flags and the lane trigger. Only then are the death's own effect and its Hit
    // trigger left.
    Events().OnDie.Raise(0);
    EXPECT_FALSE(_stumbleEffect->ActiveSelf());
    EXPECT_FALSE(EffectOf(_visual->_powerUpActiveParticleList[0].ParticleSystem).IsEmitting());
    EXPECT_TRUE(EffectOf(_visual->_deathParticles).IsEmitting());
    EXPECT_FALSE(_runnerAnimator->GetBool("IsJump"));
    EXPECT_FALSE(_runnerAnimator->GetBool("IsSlide"));
    EXPECT_FALSE(_runnerAnimator->GetTrigger("MoveRight"));
    EXPECT_TRUE(_runnerAnimator->GetTrigger("Hit"));
}

TEST_F(VisualTest, ShieldAndHeadStartWearTheShieldMaterialAndPowerUpsTheirEffects) {
    EXPECT_EQ(_body->SharedMaterial(), character_);
    Events().OnActivatePowerUp.Raise(true, EPowerUpType::Shield);
    EXPECT_EQ(_body->SharedMaterial(), _shield);
    EXPECT_TRUE(EffectOf(_visual->_powerUpActiveParticleList[1].ParticleSystem).IsEmitting());
    Events().OnActivatePowerUp.Raise(false, EPowerUpType::Shield);
    EXPECT_EQ(_body->SharedMaterial(), character_);
    EXPECT_FALSE(EffectOf(_visual->_powerUpActiveParticleList[1].ParticleSystem).IsEmitting());

    // The head start arrives on its own channel and not as a power-up, but dresses the body in the
    // same material.
    Events().OnActivateHeadStart.Raise(true);
    EXPECT_EQ(_body->SharedMaterial(), _shield);
    Events().OnActivateHeadStart.Raise(false);
    EXPECT_EQ(_body->SharedMaterial(), character_);

    // A power-up without an effect in the list shows none.
    Events().OnActivatePowerUp.Raise(true, EPowerUpType::CoinDouble);
    // The shield's effect was stopped above, so one emitting now would have been started by a
    // power-up that has no entry.
    for (const auto& entry : _visual->_powerUpActiveParticleList) EXPECT_FALSE(EffectOf(entry.ParticleSystem).IsEmitting());
}

TEST_F(VisualTest, EnablingSwitchesTheBlinkOffAndFreezingStopsTheAnimation) {
    EXPECT_EQ(character_->GetFloat(engine::MaterialProperty::kAutoBlink), 0.0f);
    Events().OnFreeze.Raise(true);
    // Freezing sets the playback speed to 0, and the release puts it back to 1.
    EXPECT_EQ(_runnerAnimator->Speed(), 0.0f);
    Events().OnFreeze.Raise(false);
    EXPECT_EQ(_runnerAnimator->Speed(), 1.0f);
}

TEST_F(VisualTest, ADisabledPresentationHearsNothing) {
    // Disabling must end the subscriptions. The two raises are ones that set a trigger and vibrate
    // while the controller is enabled, so both kinds of reaction are shown to be absent.
    _visual->SetEnabled(false);
    Events().OnStumble.Raise(true, 0);
    Events().OnDie.Raise(1);
    EXPECT_TRUE(SetTriggers(*_runnerAnimator).empty());
    EXPECT_TRUE(_rumble.calls.empty());
}

}  // namespace
}  // namespace presentation_tests
