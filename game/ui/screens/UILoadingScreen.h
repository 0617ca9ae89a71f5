#pragma once
// The first scene's one driver of the way into the game: it waits until the start-up's work is
// done (StartupDone; none given: done at once), then loads the game scene (build index 1)
// asynchronously and shows the load's progress: the fraction of the engine's progress up to
// 0.9 (the engine reports 0.9 once everything but the switch is done), as a whole percentage
// ("45%") and on a bar. There is no fixed wait: the scene opens as soon as start-up allows.
//
// On a fixed clock (headless, screenshots) it waits for the start-up in its first frame
// (WaitForStartup) instead of polling, so the game scene opens on the same frame whatever the
// machine's speed.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/util/InplaceFunction.h"

#include <string>

namespace engine {
class Slider;
class TextLabel;
}  // namespace engine

namespace game {

class UILoadingScreen : public engine::Component {
public:
    static constexpr int kGameSceneIndex = 1;

    // Editor values.
    engine::Ref<engine::Slider> _progressSlider;
    engine::Ref<engine::TextLabel> _progressText;
    // Set by the scene: whether start-up is done, and a wait until it is.
    engine::InplaceFunction<bool()> StartupDone;
    engine::InplaceFunction<void()> WaitForStartup;

    // The text of a load's progress as the engine reports it: "0%" ... "100%" (from 0.9 on).
    static float Fraction(float loadProgress);
    static std::string ProgressText(float loadProgress);

    void OnStart() override;

private:
    engine::Routine Load();
    void Show(float loadProgress);
};

}  // namespace game
