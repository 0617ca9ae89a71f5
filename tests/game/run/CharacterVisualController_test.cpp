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

const std::vector<std::string> kRunnerTriggers = {"Idle",     "Run",     "Stumble", "StumbleFront", "MoveLeft",
                                                  "MoveRight", "Hit",     "HitRight", "HitLeft",     "HitMoving",
                                                  "Reverse",  "FreeFall", "Land"};

game::CharacterEvents& Events() { return MainCharacterController::CharacterEvent; }

class VisualTest : public PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        character_ = engine::Material::Create("Character");
        character_->SetFloat(engine::MaterialProperty::kAutoBlink, 1.0f);
        shield_ = engine::Material::Create("Shield");

        // Built in one batch, as a template is: the handlers see their editor values when they
        // are first enabled.
        World().BeginConstruction();
        SceneObject& root = SceneObject::Create("Zarvo");
        model_ = &SceneObject::Create("Model", &root);
        runnerAnimator_ = &model_->AddComponent<AnimationController>();
        body_ = &SceneObject::Create("Body", model_)
                     .AddComponent<engine::MeshRenderer>("Capsule", character_);
        SceneObject& scooter = SceneObject::Create("Scooter", &root);
        scooterAnimator_ = &scooter.AddComponent<AnimationController>();
        scooter.SetActive(false);
        stumbleEffect_ = &SceneObject::Create("StumbleEffect", &root);
        stumbleEffect_->SetActive(false);

        visual_ = &root.AddComponent<CharacterVisualController>();
        visual_->_animator = runnerAnimator_;
        visual_->_scooterAnimator = scooterAnimator_;
        visual_->_characterModel = model_;
        visual_->_meshRenderer = body_;
        visual_->_characterMaterial = character_;
        visual_->_shieldMaterial = shield_;
        visual_->_playerSlideParticles = &Effect(root, "Slide");
        visual_->_playerLandParticles = &Effect(root, "Land");
        visual_->_stumbleImpactParticles = &Effect(root, "Impact");
        visual_->_deathParticles = &Effect(root, "Death");
        visual_->_scooterPoofParticles = &Effect(root, "Poof");
        visual_->_stumbleParticle = stumbleEffect_;
        visual_->_powerUpActiveParticleList = {{EPowerUpType::Magnet, &Effect(root, "MagnetAura")},
                                               {EPowerUpType::Shield, &Effect(root, "ShieldAura")}};
        World().EndConstruction();
        StepFrames(1);
    }

    ParticleEffect& Effect(SceneObject& root, const char* name) {
        engine::ParticleSettings settings;
        settings.playOnEnable = false;
        return SceneObject::Create(name, &root).AddComponent<ParticleEffect>(settings);
    }
    ParticleEffect& EffectOf(const engine::Ref<ParticleEffect>& ref) { return *ref.Get(); }

    static std::vector<std::string> SetTriggers(const AnimationController& a) {
        std::vector<std::string> set;
        for (const std::string& t : kRunnerTriggers) {
            if (a.GetTrigger(t)) set.push_back(t);
        }
        if (a.GetTrigger("Move")) set.emplace_back("Move");
        return set;
    }

    std::shared_ptr<engine::Material> character_;
    std::shared_ptr<engine::Material> shield_;
    SceneObject* model_ = nullptr;
    AnimationController* runnerAnimator_ = nullptr;
    AnimationController* scooterAnimator_ = nullptr;
    engine::MeshRenderer* body_ = nullptr;
    SceneObject* stumbleEffect_ = nullptr;
    CharacterVisualController* visual_ = nullptr;
};

struct TriggerCase {
    const char* name;
    std::function<void()> raise;
    std::vector<std::string> triggers;  // set on the runner's controller afterwards
    std::vector<uint32_t> vibrations;   // milliseconds
};

class VisualTriggerTest : public VisualTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(VisualTriggerTest, EachAnnouncementSetsItsTrigger) {
    const TriggerCase& c = GetParam();
    c.raise();
    EXPECT_EQ(SetTriggers(*runnerAnimator_), c.triggers);
    EXPECT_TRUE(SetTriggers(*scooterAnimator_).empty());
    EXPECT_EQ(rumble_.calls, c.vibrations);
}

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
    Events().OnActivatePowerUp.Raise(true, EPowerUpType::Scooter);
    EXPECT_TRUE(visual_->IsScooterActive());
    EXPECT_FALSE(model_->ActiveSelf());
    EXPECT_TRUE(scooterAnimator_->Owner().ActiveSelf());
    EXPECT_TRUE(EffectOf(visual_->_scooterPoofParticles).IsEmitting());

    Events().OnLaneSwitch.Raise(1);
    Events().OnReachedSkyLimit.Raise();
    EXPECT_EQ(SetTriggers(*scooterAnimator_), (std::vector<std::string>{"MoveRight", "Move"}));
    EXPECT_TRUE(SetTriggers(*runnerAnimator_).empty());

    Events().OnActivatePowerUp.Raise(false, EPowerUpType::Scooter);
    EXPECT_FALSE(visual_->IsScooterActive());
    EXPECT_TRUE(model_->ActiveSelf());
    EXPECT_FALSE(scooterAnimator_->Owner().ActiveSelf());
    EXPECT_EQ(SetTriggers(*runnerAnimator_), (std::vector<std::string>{"FreeFall"}));
    Events().OnLaneSwitch.Raise(-1);
    EXPECT_TRUE(runnerAnimator_->GetTrigger("MoveLeft"));
}

TEST_F(VisualTest, ALaneSwitchClearsTheOtherSideAndJumpsLandingsAndSlidesClearBoth) {
    Events().OnLaneSwitch.Raise(-1);
    Events().OnLaneSwitch.Raise(1);
    EXPECT_EQ(SetTriggers(*runnerAnimator_), (std::vector<std::string>{"MoveRight"}));

    Events().OnJump.Raise();
    EXPECT_TRUE(SetTriggers(*runnerAnimator_).empty());
    EXPECT_TRUE(runnerAnimator_->GetBool("IsJump"));

    Events().OnLaneSwitch.Raise(-1);
    Events().OnLand.Raise();
    EXPECT_TRUE(SetTriggers(*runnerAnimator_).empty());
    EXPECT_FALSE(runnerAnimator_->GetBool("IsJump"));
    EXPECT_TRUE(EffectOf(visual_->_playerLandParticles).IsEmitting());

    Events().OnLaneSwitch.Raise(1);
    Events().OnSlide.Raise(true);
    EXPECT_TRUE(SetTriggers(*runnerAnimator_).empty());
    EXPECT_TRUE(runnerAnimator_->GetBool("IsSlide"));
    EXPECT_TRUE(EffectOf(visual_->_playerSlideParticles).IsEmitting());
    Events().OnSlide.Raise(false);
    EXPECT_FALSE(runnerAnimator_->GetBool("IsSlide"));
    EXPECT_FALSE(EffectOf(visual_->_playerSlideParticles).IsEmitting());
}

TEST_F(VisualTest, AStumbleShowsItsEffectForItsLengthAndADeathClearsEverything) {
    Events().OnStumble.Raise(true, 1);
    EXPECT_TRUE(stumbleEffect_->ActiveSelf());
    EXPECT_TRUE(EffectOf(visual_->_stumbleImpactParticles).IsEmitting());
    Events().OnStumble.Raise(false, 1);
    EXPECT_FALSE(stumbleEffect_->ActiveSelf());

    Events().OnStumble.Raise(true, 0);
    Events().OnActivatePowerUp.Raise(true, EPowerUpType::Magnet);
    Events().OnJump.Raise();
    Events().OnSlide.Raise(true);
    Events().OnLaneSwitch.Raise(1);
    EXPECT_TRUE(EffectOf(visual_->_powerUpActiveParticleList[0].ParticleSystem).IsEmitting());

    Events().OnDie.Raise(0);
    EXPECT_FALSE(stumbleEffect_->ActiveSelf());
    EXPECT_FALSE(EffectOf(visual_->_powerUpActiveParticleList[0].ParticleSystem).IsEmitting());
    EXPECT_TRUE(EffectOf(visual_->_deathParticles).IsEmitting());
    EXPECT_FALSE(runnerAnimator_->GetBool("IsJump"));
    EXPECT_FALSE(runnerAnimator_->GetBool("IsSlide"));
    EXPECT_FALSE(runnerAnimator_->GetTrigger("MoveRight"));
    EXPECT_TRUE(runnerAnimator_->GetTrigger("Hit"));
}

TEST_F(VisualTest, ShieldAndHeadStartWearTheShieldMaterialAndPowerUpsTheirEffects) {
    EXPECT_EQ(body_->SharedMaterial(), character_);
    Events().OnActivatePowerUp.Raise(true, EPowerUpType::Shield);
    EXPECT_EQ(body_->SharedMaterial(), shield_);
    EXPECT_TRUE(EffectOf(visual_->_powerUpActiveParticleList[1].ParticleSystem).IsEmitting());
    Events().OnActivatePowerUp.Raise(false, EPowerUpType::Shield);
    EXPECT_EQ(body_->SharedMaterial(), character_);
    EXPECT_FALSE(EffectOf(visual_->_powerUpActiveParticleList[1].ParticleSystem).IsEmitting());

    Events().OnActivateHeadStart.Raise(true);
    EXPECT_EQ(body_->SharedMaterial(), shield_);
    Events().OnActivateHeadStart.Raise(false);
    EXPECT_EQ(body_->SharedMaterial(), character_);

    // A power-up without an effect in the list shows none.
    Events().OnActivatePowerUp.Raise(true, EPowerUpType::CoinDouble);
    for (const auto& entry : visual_->_powerUpActiveParticleList) EXPECT_FALSE(EffectOf(entry.ParticleSystem).IsEmitting());
}

TEST_F(VisualTest, EnablingSwitchesTheBlinkOffAndFreezingStopsTheAnimation) {
    EXPECT_EQ(character_->GetFloat(engine::MaterialProperty::kAutoBlink), 0.0f);
    Events().OnFreeze.Raise(true);
    EXPECT_EQ(runnerAnimator_->Speed(), 0.0f);
    Events().OnFreeze.Raise(false);
    EXPECT_EQ(runnerAnimator_->Speed(), 1.0f);
}

TEST_F(VisualTest, ADisabledPresentationHearsNothing) {
    visual_->SetEnabled(false);
    Events().OnStumble.Raise(true, 0);
    Events().OnDie.Raise(1);
    EXPECT_TRUE(SetTriggers(*runnerAnimator_).empty());
    EXPECT_TRUE(rumble_.calls.empty());
}

}  // namespace
}  // namespace presentation_tests
