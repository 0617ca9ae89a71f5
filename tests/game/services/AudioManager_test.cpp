// The audio manager: its voices and the rules that pick them, substring matching of names,
// unknown names, the shipped bank played by every caller's name, and the mute switch with its
// preference across a restart.

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundBank.h"
#include "tests/game/services/AudioFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace audio_tests {
namespace {

using game::AudioManager;
using Entry = AudioManager::CustomAudioClip;

Entry Sound(std::string name, int voices, float seconds = 1.0f, bool loop = false) {
    Entry e;
    e.Clip = ToneClip(name, seconds);
    e.Name = std::move(name);
    e.ClipCount = voices;
    e.IsLoop = loop;
    e.Pitch = 1.0f;
    return e;
}

class AudioManagerTest : public AudioFixture {
protected:
    // The manager with `bank` once it has started.
    AudioManager& Manager(std::vector<Entry> bank = {}) {
        AudioManager& m = AudioManager::Instance();
        m._audioList = std::move(bank);
        StepFrames(1);
        return m;
    }
    bool Playing(std::string_view key) {
        engine::AudioSource* voice = AudioManager::Instance().Voice(key);
        EXPECT_NE(voice, nullptr) << key;
        return voice && voice->IsPlaying();
    }
    std::vector<bool> Playing(std::initializer_list<std::string_view> keys) {
        std::vector<bool> out;
        for (std::string_view k : keys) out.push_back(Playing(k));
        return out;
    }
};

TEST_F(AudioManagerTest, VoicesCarryTheirEntrysSettingsUnderNameAndIndex) {
    Entry jump = Sound("Jump", 2, 0.3f);
    jump.Volume = 0.7f;
    jump.Pitch = 1.25f;
    jump.Priority = 40;
    Entry music = Sound("InGame", 1, 4.0f, true);
    AudioManager& m = Manager({jump, music});

    ASSERT_EQ(m.VoiceCount(), 3);
    for (std::string_view key : {"Jump0", "Jump1"}) {
        engine::AudioSource* v = m.Voice(key);
        ASSERT_NE(v, nullptr) << key;
        EXPECT_EQ(v->Clip(), jump.Clip);
        EXPECT_FLOAT_EQ(v->Volume(), 0.7f);
        EXPECT_FLOAT_EQ(v->Pitch(), 1.25f);
        EXPECT_EQ(v->Priority(), 40);
        EXPECT_FALSE(v->Loop());
        EXPECT_FALSE(v->IsPlaying());
        EXPECT_EQ(v->Owner().Name(), AudioManager::kContainerName);
        EXPECT_EQ(v->Owner().Parent(), &m.Owner());
    }
    EXPECT_TRUE(m.Voice("InGame0")->Loop());
    EXPECT_EQ(m.Voice("Jump2"), nullptr);
}

TEST_F(AudioManagerTest, ThreeVoicesAskedFourTimesPlayEachOnceThenRestartTheFirst) {
    AudioManager& m = Manager({Sound("Hit", 3, 1.0f)});
    for (int i = 0; i < 3; ++i) m.PlayAudio("Hit");
    EXPECT_EQ(Playing({"Hit0", "Hit1", "Hit2"}), (std::vector<bool>{true, true, true}));
    StepFrames(6);

    m.PlayAudio("Hit");
    EXPECT_FLOAT_EQ(m.Voice("Hit0")->Time(), 0.0f) << "the fourth request restarts voice 0";
    EXPECT_GT(m.Voice("Hit1")->Time(), 0.05f);
    EXPECT_GT(m.Voice("Hit2")->Time(), 0.05f);

    // Voices whose clip has ended are free again, and the first free one is taken.
    StepSeconds(1.1);
    EXPECT_EQ(Playing({"Hit0", "Hit1", "Hit2"}), (std::vector<bool>{false, false, false}));
    m.PlayAudio("Hit");
    EXPECT_EQ(Playing({"Hit0", "Hit1", "Hit2"}), (std::vector<bool>{true, false, false}));
}

TEST_F(AudioManagerTest, OneVoiceRestartsAndStopsOnlyItself) {
    AudioManager& m = Manager({Sound("Slide", 1, 2.0f), Sound("SlideMusic", 1, 2.0f)});
    m.PlayAudio("Slide");
    m.PlayAudio("SlideMusic");
    StepFrames(10);
    m.PlayAudio("Slide");
    EXPECT_FLOAT_EQ(m.Voice("Slide0")->Time(), 0.0f);
    EXPECT_GT(m.Voice("SlideMusic0")->Time(), 0.1f);

    m.StopAudio("Slide");
    EXPECT_EQ(Playing({"Slide0", "SlideMusic0"}), (std::vector<bool>{false, true}));
}

TEST_F(AudioManagerTest, StoppingANameWithSeveralVoicesStopsEverySoundContainingIt) {
    AudioManager& m = Manager({Sound("ScooterFall", 2), Sound("ScooterFallLand", 1)});
    auto playAll = [&] {
        m.PlayAudio("ScooterFall");
        m.PlayAudio("ScooterFall");
        m.PlayAudio("ScooterFallLand");
    };
    playAll();
    ASSERT_EQ(Playing({"ScooterFall0", "ScooterFall1", "ScooterFallLand0"}), (std::vector<bool>{true, true, true}));
    m.StopAudio("ScooterFall");
    EXPECT_EQ(Playing({"ScooterFall0", "ScooterFall1", "ScooterFallLand0"}), (std::vector<bool>{false, false, false}));

    // The longer name with its single voice stops only itself.
    playAll();
    m.StopAudio("ScooterFallLand");
    EXPECT_EQ(Playing({"ScooterFall0", "ScooterFall1", "ScooterFallLand0"}), (std::vector<bool>{true, true, false}));
}

TEST_F(AudioManagerTest, PlayingANameWithSeveralVoicesTakesTheFirstFreeVoiceContainingIt) {
    // Registered first, the longer name's voice is the first whose key contains "ScooterFall".
    AudioManager& m = Manager({Sound("ScooterFallLand", 1), Sound("ScooterFall", 2)});
    const std::vector<std::vector<bool>> after = {
        {true, false, false}, {true, true, false}, {true, true, true}};
    for (const std::vector<bool>& expected : after) {
        m.PlayAudio("ScooterFall");
        EXPECT_EQ(Playing({"ScooterFallLand0", "ScooterFall0", "ScooterFall1"}), expected);
    }
    StepFrames(6);
    m.PlayAudio("ScooterFall");
    EXPECT_FLOAT_EQ(m.Voice("ScooterFall0")->Time(), 0.0f) << "all busy: the name's own first voice";
    EXPECT_GT(m.Voice("ScooterFallLand0")->Time(), 0.05f);
}

TEST_F(AudioManagerTest, AnUnknownNameWarnsAndTouchesNothing) {
    AudioManager& m = Manager({Sound("Jump", 2)});
    m.PlayAudio("Jump");
    Logs().Clear();
    m.PlayAudio("Jum");
    m.StopAudio("Jum");
    m.StopAudio("");
    EXPECT_EQ(Logs().Count("Jum audio clip does not exist!"), 2);
    EXPECT_EQ(Logs().Count(" audio clip does not exist!"), 1);
    EXPECT_EQ(Playing({"Jump0", "Jump1"}), (std::vector<bool>{true, false}));
}

TEST_F(AudioManagerTest, ACallInTheFrameTheManagerIsMadeStillPlays) {
    AudioManager& m = AudioManager::Instance();
    m._audioList = {Sound("CollectCoin", 4, 0.3f)};
    m.PlayAudio("CollectCoin");
    EXPECT_TRUE(Playing("CollectCoin0"));
    StepFrames(1);
    EXPECT_EQ(m.VoiceCount(), 4) << "the voices are built once";
}

// In a window nothing waits for the shipped bank: what is asked for while it is being made plays,
// in order, the first frame after it is made, and what was stopped meanwhile does not. (Each test
// runs in a process of its own, so the bank is still being made when the manager starts; were it
// made already, there is nothing to show.)
TEST_F(AudioManagerTest, SoundsAskedForWhileTheBankIsMadePlayOnceItIs) {
    game::SoundBank::StartBuilding();
    if (!game::SoundBank::IsBuilding()) GTEST_SKIP() << "the bank was made earlier in this process";
    AudioManager& m = Manager();
    m.PlayAudio("InGame");
    m.PlayAudio("Jump");
    m.StopAudio("Jump");
    // Making the bank takes a good part of a second; none of this waited for it.
    EXPECT_EQ(m.VoiceCount(), 0);
    EXPECT_TRUE(game::SoundBank::IsBuilding());
    game::SoundBank::WaitUntilBuilt();
    StepFrames(1);
    EXPECT_TRUE(Playing("InGame0"));
    EXPECT_FALSE(Playing("Jump0"));
    EXPECT_GT(m.VoiceCount(), 0);
}

TEST_F(AudioManagerTest, TheShippedBankAnswersEveryNameTheGameUses) {
    AudioManager& m = Manager();
    Logs().Clear();
    for (std::string_view name : kGameSounds) {
        m.PlayAudio(name);
        EXPECT_TRUE(Playing(std::string(name) + "0")) << name;
        m.StopAudio(name);
        EXPECT_FALSE(Playing(std::string(name) + "0")) << name;
    }
    EXPECT_FALSE(Logs().Contains("audio clip does not exist"));
}

// On a device that cannot be heard the shipped bank is the silent one: nothing synthesized, and
// a sound still ends when its clip would.
TEST_F(AudioManagerTest, OnASilentDeviceTheShippedBankIsSilentAndKeepsItsLengths) {
    AudioManager& m = Manager();
    engine::AudioSource* jump = m.Voice("Jump0");
    ASSERT_NE(jump, nullptr);
    ASSERT_NE(jump->Clip(), nullptr);
    EXPECT_TRUE(jump->Clip()->IsSilent());
    for (const Entry& e : game::SoundBank::Entries()) {
        if (e.Name == "Jump") {
            EXPECT_EQ(jump->Clip()->FrameCount(), e.Clip->FrameCount());
        }
    }

    m.PlayAudio("Jump");
    const int frames = static_cast<int>(std::ceil(jump->Clip()->Length() * 60.0f));
    StepFrames(frames - 2);
    EXPECT_TRUE(Playing("Jump0"));
    StepFrames(3);
    EXPECT_FALSE(Playing("Jump0"));
}

// ---- Mute ------------------------------------------------------------------------------------

TEST_F(AudioManagerTest, MutingSetsTheListenerVolumeAndThePreference) {
    AudioManager& m = Manager({Sound("Jump", 1)});
    EXPECT_FALSE(m.IsMute());
    EXPECT_EQ(engine::Prefs::GetInt(AudioManager::kMutePreference, -1), 0) << "the start applies the stored flag";

    m.MuteAudio(true);
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);
    EXPECT_EQ(engine::Prefs::GetInt("IsMute", -1), 1);
    EXPECT_TRUE(m.IsMute());
    m.PlayAudio("Jump");
    EXPECT_TRUE(Playing("Jump0")) << "muted sounds still play, silently";

    m.MuteAudio(false);
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
    EXPECT_EQ(engine::Prefs::GetInt("IsMute", -1), 0);
    EXPECT_FALSE(m.IsMute());
}

TEST_F(AudioManagerTest, MuteSurvivesARestart) {
    Manager({Sound("Jump", 1)}).MuteAudio(true);
    StepFrames(1);
    RestartApp();
    ASSERT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);

    AudioManager& m = Manager({Sound("Jump", 1)});
    EXPECT_TRUE(m.IsMute());
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f) << "the bank starts muted";

    m.MuteAudio(false);
    StepFrames(1);
    RestartApp();
    Manager({Sound("Jump", 1)});
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
}

TEST_F(AudioManagerTest, AnyStoredValueButOneIsNotMuted) {
    engine::Prefs::SetInt("IsMute", 2);
    EXPECT_FALSE(Manager({Sound("Jump", 1)}).IsMute());
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
}

}  // namespace
}  // namespace audio_tests
