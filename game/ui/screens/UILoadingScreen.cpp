/*
 * Holds the loading screen until startup is done, then loads the game scene and shows its progress
 * once a frame.
 */
#include "game/ui/screens/UILoadingScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/util/Math.h"

#include <fmt/format.h>

namespace game {

// A load progress of 0.9 counts as full: 0.45 gives 0.5, and values above 0.9 are clamped to 1.
float UILoadingScreen::Fraction(float loadProgress) { return engine::Clamp01(loadProgress / 0.9f); }

std::string UILoadingScreen::ProgressText(float loadProgress) {
    // The cast rounds down, so "100%" appears only once the bar is full.
    return fmt::format("{}%", static_cast<int>(Fraction(loadProgress) * 100));
}

void UILoadingScreen::OnStart() { StartRoutine(Load()); }

engine::Routine UILoadingScreen::Load() {
    if (StartupDone && !StartupDone()) {
        // Under a fixed clock the wait is one direct call instead of a varying number of frames.
        if (engine::Engine::Current().HasFixedClock() && WaitForStartup) {
            WaitForStartup();
        } else {
            co_await engine::WaitUntil([this] { return StartupDone(); });
        }
    }
    auto load = engine::SceneManager::Current().LoadSceneAsync(kGameSceneIndex);
    Show(0);
    while (load && !load->IsDone()) {
        Show(load->Progress());
        co_await engine::NextFrame();
    }
}

void UILoadingScreen::Show(float loadProgress) {
    if (engine::TextLabel* text = _progressText.Get()) text->SetText(ProgressText(loadProgress));
    if (engine::Slider* slider = _progressSlider.Get()) slider->SetValueWithoutNotify(Fraction(loadProgress));
}

}  // namespace game
