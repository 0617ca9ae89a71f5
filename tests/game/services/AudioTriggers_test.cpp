// Sound trigger volumes along the track: the runner passing through plays the sound once per
// activation of the volume, and only during a run.

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/run/GameManager.h"
#include "game/services/AudioManager.h"
#include "game/services/AudioTriggers.h"
#include "tests/game/services/AudioFixture.h"

#include <gtest/gtest.h>

namespace audio_tests {
namespace {

using engine::SceneObject;
using engine::Vec3;
using game::AudioManager;

class AudioTriggersTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        Eng().AddSubsystem<engine::PhysicsWorld>();
        AudioManager::CustomAudioClip bus;
        bus.Name = "Bus";
        bus.Clip = ToneClip("Bus", 2.0f);
        bus.IsLoop = true;
        AudioManager::Instance()._audioList = {bus};

        runner_ = &SceneObject::Create(game::AudioTriggers::kRunnerName);
        runner_->AddComponent<engine::CharacterCapsule>(0.4f, 1.8f, Vec3{0, 0.9f, 0});
        runner_->Node().SetPosition({0, 0, -20});
        volume_ = &SceneObject::Create("Bus Sound");
        volume_->AddComponent<engine::BoxCollider>(Vec3{6, 4, 2}, Vec3{0, 2, 0}).SetTrigger(true);
        volume_->AddComponent<game::AudioTriggers>()._audioName = "Bus";
        StepFrames(1);
    }

    void StartRun(bool started) { game::GameManager::Instance().IsGameStarted = started; }
    // Walks `who` through the volume and out again.
    void PassThrough(SceneObject& who) {
        for (float z : {-1.0f, 0.0f, 1.0f, 20.0f}) {
            who.Node().SetPosition({0, 0, z});
            StepFrames(2);
        }
    }
    bool BusPlaying() { return AudioManager::Instance().Voice("Bus0")->IsPlaying(); }
    void StopBus() { AudioManager::Instance().StopAudio("Bus"); }

    SceneObject* runner_ = nullptr;
    SceneObject* volume_ = nullptr;
};

TEST_F(AudioTriggersTest, TheRunnerSetsItOffOncePerActivation) {
    StartRun(true);
    PassThrough(*runner_);
    EXPECT_TRUE(BusPlaying());
    StopBus();

    runner_->Node().SetPosition({0, 0, -20});
    StepFrames(2);
    PassThrough(*runner_);
    EXPECT_FALSE(BusPlaying()) << "fired already";

    // A reused segment arms its volume again.
    volume_->SetActive(false);
    volume_->SetActive(true);
    runner_->Node().SetPosition({0, 0, -20});
    StepFrames(2);
    PassThrough(*runner_);
    EXPECT_TRUE(BusPlaying());
}

TEST_F(AudioTriggersTest, NothingBeforeTheRunStartsAndTheVolumeStaysArmed) {
    StartRun(false);
    PassThrough(*runner_);
    EXPECT_FALSE(BusPlaying());

    StartRun(true);
    runner_->Node().SetPosition({0, 0, -20});
    StepFrames(2);
    PassThrough(*runner_);
    EXPECT_TRUE(BusPlaying());
}

TEST_F(AudioTriggersTest, OnlyTheRunnerSetsItOff) {
    StartRun(true);
    runner_->Node().SetPosition({0, 0, -40});
    SceneObject& chaser = SceneObject::Create("Tamrik");
    chaser.AddComponent<engine::CharacterCapsule>(0.4f, 1.8f, Vec3{0, 0.9f, 0});
    chaser.Node().SetPosition({0, 0, -20});
    StepFrames(2);
    PassThrough(chaser);
    EXPECT_FALSE(BusPlaying());
    runner_->Node().SetPosition({0, 0, -20});
    StepFrames(2);
    PassThrough(*runner_);
    EXPECT_TRUE(BusPlaying());
}

}  // namespace
}  // namespace audio_tests
