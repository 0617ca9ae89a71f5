/*
 * Checks the pause screen together with its trigger: what opens it, how it freezes and releases
 * game time, and what leaving the run does to the stored record. Pausing sets the time scale to 0,
 * and resuming gives it back only after the panel has faded out. The tests therefore step by
 * frames, with waits long enough for a fade. Key presses go through the scripted input, while
 * buttons are called directly as methods.
 */
#include "game/ui/screens/PauseUIPanel.h"

#include "engine/input/ScriptedInput.h"
#include "engine/time/Time.h"
#include "engine/ui/Toggle.h"
#include "game/services/AudioManager.h"
#include "game/ui/screens/PauseTrigger.h"
#include "tests/game/ui/screens/ScreensFixture.h"

#include <gtest/gtest.h>

namespace screens_tests {
namespace {

using When = engine::ScriptedInput::When;

class PauseUIPanelTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The stored record starts with 40 coins, the figure that the restart and home test
        // compares with.
        Load(RecordWith(0, 40));
        engine::SceneObject& root = engine::CreateUiObject("Pause", _canvas);
        // Inactive while it is put together, so that the panel and the trigger wake up with their
        // settings, toggle and links already set.
        root.SetActive(false);
        engine::SceneObject& toggle = engine::CreateUiObject("Sound", &root);
        toggle.AddComponent<engine::UiImage>();
        _pause = &root.AddComponent<game::PauseUIPanel>();
        _pause->IsActiveOnStart = false;
        _pause->UseHardwareBack = true;
        _pause->_soundToggle = &toggle.AddComponent<engine::Toggle>();
        // The panel is subscribed to the end of its own hide by hand, because it is built in code
        // here.
        _pause->OnDeactivate.Subscribe(_pause, &game::PauseUIPanel::OnPanelDeactivated);
        root.AddComponent<game::PauseTrigger>()._pausePanel = _pause;
        root.SetActive(true);
        StepFrames(1);
    }

    game::PauseUIPanel* _pause = nullptr;
};

TEST_F(PauseUIPanelTest, TheGameStaysFrozenUntilTheFadeOutAfterResumeHasEnded) {
    _pause->OnClickPauseGame();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    StepFrames(30);
    EXPECT_TRUE(_pause->IsPanelActive) << "the fade ran in real time";
    _pause->OnClickResumeGame();
    // Three frames are about 0.05 s, well inside the fade-out, so the game must still be frozen;
    // the 30 frames that follow see it through to its end.
    StepFrames(3);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    StepFrames(30);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(_pause->IsPaused());
}

// P, Escape and the gamepad's Start pause a run, and so does losing the window's focus; none of
// them pauses outside a run.
TEST_F(PauseUIPanelTest, OpensOnTheKeysAndOnFocusLossOnlyDuringARun) {
    struct Case {
        const char* what;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"P", [this] { Script().Press(When::Now(), engine::Key::P); }},
        {"Escape", [this] { Script().Press(When::Now(), engine::Key::Escape); }},
        {"gamepad Start",
         [this] {
             // The release is scripted along with the press, so the button is up again when the
             // same case presses it a second time.
             Script().GamepadButtonEvent(When::Now(), engine::GamepadButton::Start, true)
                 .GamepadButtonEvent(When::Now(1), engine::GamepadButton::Start, false);
         }},
        {"focus loss", [this] { _pause->Owner().GetComponent<game::PauseTrigger>()->OnAppFocus(false); }},
    };
    game::GameManager& manager = game::GameManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each way is tried first without a run and then with one, so the refusal is known to come
        // from the missing run and not from input that never arrived.
        manager.IsGameStarted = false;
        c.press();
        StepFrames(3);
        EXPECT_FALSE(_pause->IsPaused()) << "no run, no pause";

        manager.IsGameStarted = true;
        c.press();
        StepFrames(30);
        EXPECT_TRUE(_pause->IsPaused());
        EXPECT_TRUE(_pause->IsPanelActive);
        // Resumes and waits for the fade-out, so that the next case starts from a closed screen.
        _pause->OnClickResumeGame();
        StepFrames(30);
        EXPECT_FALSE(_pause->IsPaused());
    }
}

TEST_F(PauseUIPanelTest, TheBackKeyOnThePauseScreenResumes) {
    game::GameManager::Instance().IsGameStarted = true;
    _pause->OnClickPauseGame();
    StepFrames(30);
    // Escape also opens the pause screen during a run, and the trigger is live here. Still being
    // unpaused 40 frames later shows that the press that resumed did not pause the game again.
    Script().Press(When::Now(), engine::Key::Escape);
    StepFrames(40);
    EXPECT_FALSE(_pause->IsPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(PauseUIPanelTest, RestartDropsTheRunAndHomeSavesIt) {
    // Changes only the record in memory; the stored one keeps its 40 coins until something saves.
    Record().Coins = 99;
    _pause->ReloadGame();
    EXPECT_TRUE(game::GameManager::Instance().IsReloadGame);
    EXPECT_EQ(Stored().Coins, 40) << "restart does not save";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // The home half starts over from a freshly loaded record of 40 coins and uses a panel of its
    // own, so nothing carries over from the restart.
    Load(RecordWith(0, 40));
    auto& home = engine::CreateUiObject("Pause", _canvas).AddComponent<game::PauseUIPanel>();
    game::GameManager::Instance().GetPlayerData().Coins = 99;
    home.OnHomeButtonClicked();
    EXPECT_EQ(Stored().Coins, 99);
}

TEST_F(PauseUIPanelTest, TheSoundSwitchMutesAndShowsTheMuteAsItIs) {
    game::AudioManager& audio = game::AudioManager::Instance();
    _pause->OnClickPauseGame();
    EXPECT_TRUE(_pause->_soundToggle->IsOn());
    _pause->_soundToggle->SetIsOn(false);
    EXPECT_TRUE(audio.IsMute());
    _pause->OnClickResumeGame();
    StepFrames(30);
    // The mute is lifted while the screen is closed, so the toggle, last left off, shows the right
    // state only if opening the screen reads it from the audio manager again.
    audio.MuteAudio(false);
    _pause->OnClickPauseGame();
    EXPECT_TRUE(_pause->_soundToggle->IsOn());
}

}  // namespace
}  // namespace screens_tests
