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

// Walks a capsule through a trigger box at the origin, with the physics running, and asks the
// audio manager whether the voice "Bus0" is playing. SetUp builds the bank, the runner and the
// volume, then steps a frame before the test body begins. A pass leaves the walker beyond the
// volume, at z = 20, so a test that walks it again first puts it back at z = -20 and steps two
// frames. Each test sets the run flag itself before the first pass.
class AudioTriggersTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // The physics world is added before the capsule and the box that need it.
        Eng().AddSubsystem<engine::PhysicsWorld>();
        AudioManager::CustomAudioClip bus;
        bus.Name = "Bus";
        bus.Clip = ToneClip("Bus", 2.0f);
        // A looping sound plays until it is stopped, so the checks after a pass do not depend on
        // the clip's length.
        bus.IsLoop = true;
        AudioManager::Instance()._audioList = {bus};

        _runner = &SceneObject::Create(game::AudioTriggers::kRunnerName);
        _runner->AddComponent<engine::CharacterCapsule>(0.4f, 1.8f, Vec3{0, 0.9f, 0});
        _runner->Node().SetPosition({0, 0, -20});
        _volume = &SceneObject::Create("Bus Sound");
        _volume->AddComponent<engine::BoxCollider>(Vec3{6, 4, 2}, Vec3{0, 2, 0}).SetTrigger(true);
        // Has to match the bank entry's name above, since the volume asks the manager for its
        // sound by name.
        _volume->AddComponent<game::AudioTriggers>()._audioName = "Bus";
        StepFrames(1);
    }

    void StartRun(bool started) { game::GameManager::Instance().IsGameStarted = started; }
    // Walks `who` through the volume and out again.
    void PassThrough(SceneObject& who) {
        // Steps through the middle of the volume instead of jumping from one side to the other,
        // and holds each place for two frames so that the physics sees the capsule there.
        for (float z : {-1.0f, 0.0f, 1.0f, 20.0f}) {
            who.Node().SetPosition({0, 0, z});
            StepFrames(2);
        }
    }
    // Reads the voice without a null check, so the bank must contain "Bus" and the manager must
    // have built its voices.
    bool BusPlaying() { return AudioManager::Instance().Voice("Bus0")->IsPlaying(); }
    void StopBus() { AudioManager::Instance().StopAudio("Bus"); }

    SceneObject* _runner = nullptr;
    SceneObject* _volume = nullptr;
};

TEST_F(AudioTriggersTest, TheRunnerSetsItOffOncePerActivation) {
    StartRun(true);
    PassThrough(*_runner);
    EXPECT_TRUE(BusPlaying());
    // The loop would otherwise still be playing, and the second pass could not show that nothing
    // new was started.
    StopBus();

    _runner->Node().SetPosition({0, 0, -20});
    StepFrames(2);
    PassThrough(*_runner);
    EXPECT_FALSE(BusPlaying()) << "fired already";

    // A reused segment arms its volume again.
    _volume->SetActive(false);
    // Switching the object off and on is enough to arm it again; no frame is needed in between.
    _volume->SetActive(true);
    _runner->Node().SetPosition({0, 0, -20});
    StepFrames(2);
    PassThrough(*_runner);
    EXPECT_TRUE(BusPlaying());
}

TEST_F(AudioTriggersTest, NothingBeforeTheRunStartsAndTheVolumeStaysArmed) {
    StartRun(false);
    PassThrough(*_runner);
    EXPECT_FALSE(BusPlaying());

    // The refused pass must not use up the activation, so the same volume plays on the next pass
    // without being switched off and on.
    StartRun(true);
    _runner->Node().SetPosition({0, 0, -20});
    StepFrames(2);
    PassThrough(*_runner);
    EXPECT_TRUE(BusPlaying());
}

TEST_F(AudioTriggersTest, OnlyTheRunnerSetsItOff) {
    StartRun(true);
    // Moves the runner out of the way, because the chaser starts from the runner's usual place.
    _runner->Node().SetPosition({0, 0, -40});
    SceneObject& chaser = SceneObject::Create("Tamrik");
    // The same capsule as the runner's, so the object's name is what differs between them.
    chaser.AddComponent<engine::CharacterCapsule>(0.4f, 1.8f, Vec3{0, 0.9f, 0});
    chaser.Node().SetPosition({0, 0, -20});
    StepFrames(2);
    PassThrough(chaser);
    EXPECT_FALSE(BusPlaying());
    _runner->Node().SetPosition({0, 0, -20});
    StepFrames(2);
    // Also shows that the chaser's pass left the volume armed.
    PassThrough(*_runner);
    EXPECT_TRUE(BusPlaying());
}

}  // namespace
}  // namespace audio_tests
