// The main menu's sounds, heard as a player hears them: the greeting 0.1 s after the menu comes
// up, the menu music 1.8 s after that, and on play the menu music gives way to the run's; a
// replay skips the menu and plays the run's music at once. The menu's own music never starts
// once the run has.

#include "game/ui/screens/MainMenuUI.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/time/Time.h"
#include "game/services/AudioManager.h"
#include "tests/game/ui/screens/ScreensFixture.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace screens_tests {
namespace {

using game::AudioManager;
using game::GameManager;
using game::MainMenuUI;

constexpr const char* kSounds[] = {"AeyZarvo", "MainMenu", "InGame"};

// A sound starting or stopping, at seconds after the menu was made.
struct Heard {
    std::string sound;
    bool started = false;
    double at = 0;
};

std::string Describe(const std::vector<Heard>& heard) {
    std::string text;
    for (const Heard& h : heard) text += fmt::format("{}{} at {:.2f}; ", h.started ? "+" : "-", h.sound, h.at);
    return text;
}

class MainMenuUITest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Eng().AddSubsystem<engine::AudioDevice>(/*silent=*/true);
        // Clips long enough that none ends by itself while the test listens.
        auto& audio = engine::SceneObject::Create("AudioManager").AddComponent<AudioManager>();
        for (const char* name : kSounds) {
            engine::SynthBuffer clip(10.0f);
            clip.Tone(0, 10.0f, 440, engine::Waveform::Sine, 0.5f);
            audio._audioList.push_back({name, clip.ToClip(name), /*IsLoop=*/true});
        }
    }

    void MakeMenu() {
        engine::SceneObject& root = engine::CreateUiObject("MainMenu", _canvas);
        _menu = &root.AddComponent<MainMenuUI>();
        _menu->IsActiveOnStart = false;
        _madeAt = engine::Time::GameTime();
    }

    // Steps frame by frame until `seconds` after the menu was made, noting what starts and stops.
    void ListenUntil(double seconds) {
        while (engine::Time::GameTime() - _madeAt < seconds) {
            StepFrames(1);
            Note();
        }
    }

    void Note() {
        for (size_t i = 0; i < std::size(kSounds); ++i) {
            const engine::AudioSource* voice = AudioManager::Instance().Voice(std::string(kSounds[i]) + "0");
            const bool playing = voice && voice->IsPlaying();
            if (playing == _playing[i]) continue;
            _playing[i] = playing;
            _heard.push_back({kSounds[i], playing, engine::Time::GameTime() - _madeAt});
        }
    }

    MainMenuUI* _menu = nullptr;
    double _madeAt = 0;
    bool _playing[std::size(kSounds)] = {};
    std::vector<Heard> _heard;
};

TEST_F(MainMenuUITest, TheSoundsComeInTheirOrderAndAtTheirTimes) {
    struct Case {
        const char* what;
        bool replay;
        double playAt;  // below 0: play is not pressed
        std::vector<Heard> expected;
    };
    const Case cases[] = {
        {"the menu waits", false, -1, {{"AeyZarvo", true, 0.1}, {"MainMenu", true, 1.9}}},
        {"play after the menu music has begun",
         false,
         2.5,
         {{"AeyZarvo", true, 0.1}, {"MainMenu", true, 1.9}, {"MainMenu", false, 2.5}, {"InGame", true, 2.5}}},
        // The menu music that was still to come stays silent for good.
        {"play before the menu music", false, 0.5, {{"AeyZarvo", true, 0.1}, {"InGame", true, 0.5}}},
        {"a replay", true, -1, {{"InGame", true, 0.0}}},
    };
    // A frame and a half: the sounds start in the frame their wait ends.
    constexpr double kSlack = 1.5 / 60.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(RecordWith(0));
        for (const char* name : kSounds) AudioManager::Instance().StopAudio(name);
        _heard.clear();
        std::fill(std::begin(_playing), std::end(_playing), false);
        GameManager::Instance().IsReloadGame = c.replay;
        MakeMenu();
        if (c.playAt >= 0) {
            ListenUntil(c.playAt);
            _menu->OnClickStartGame();
            Note();
        }
        ListenUntil(4.0);
        ASSERT_EQ(_heard.size(), c.expected.size()) << Describe(_heard);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(_heard[i].sound, c.expected[i].sound) << Describe(_heard);
            EXPECT_EQ(_heard[i].started, c.expected[i].started) << Describe(_heard);
            EXPECT_NEAR(_heard[i].at, c.expected[i].at, kSlack) << Describe(_heard);
        }
        EXPECT_EQ(GameManager::Instance().IsGameStarted, c.replay || c.playAt >= 0);
    }
}

}  // namespace
}  // namespace screens_tests
