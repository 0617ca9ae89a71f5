#pragma once
// The splash screen's loading panel: one for the whole application, shown only in the scene
// named "Splash". A spinner that jumps 45 degrees every 0.1 s of real time, a progress bar with
// its percentage ("Loading" before the first figure), and the content version
// ("Content Version: 3"). Starts are counted as the loader counts them: it hides when every
// StartLoader() has had its StopLoader(false), or at once on StopLoader(true).
//
// It shows what it is told and decides nothing: the start-up (ConfigDownloadManager, through
// the splash scene) feeds it. Its canvas draws at CriticalLayerSortingOrder (1000) while on.

#include "engine/tween/TweenHandle.h"
#include "game/ui/framework/DefinedPanel.h"
#include "game/ui/framework/UIPanel.h"

#include <string_view>

namespace engine {
class Scene;
class Slider;
class TextLabel;
class UiImage;
enum class SceneLoadMode;
}  // namespace engine

namespace game {

class UISplashLoader : public UIPanel, public DefinedPanel<UISplashLoader> {
public:
    static constexpr const char* kClassName = "UISplashLoader";
    static constexpr const char* kResourcePath = "DefinedPanels/SplashLoader";
    static constexpr const char* kContainerName = "SplashLoaderContainer";
    static constexpr const char* kSplashSceneName = "Splash";
    static constexpr const char* kVersionPrefix = "Content Version: ";

    int CriticalLayerSortingOrder = 1000;
    float AngleIncreaseFactor = -45.0f;
    float DelayFactor = 0.1f;
    bool isLoaderOn = false;
    engine::Ref<engine::UiImage> Loader;         // editor: the spinner
    engine::Ref<engine::TextLabel> LoaderText;   // editor
    engine::Ref<engine::TextLabel> VersionText;  // editor
    engine::Ref<engine::Slider> LoaderSlider;    // editor: 0 to 100

    int LoaderTriggerCount() const { return _LoaderTriggerCount; }
    engine::SequenceHandle LoadingSequence() const { return _loadingSeq; }

    void InitializeLoader();
    void StartLoader();
    void StopLoader(bool forceStop);
    void SetText(std::string_view text);
    // Moves the bar to `percent` (0 to 100) at once and shows it as "NN%".
    void SetLoadingProgress(float percent);
    void SetVersion(std::string_view version);

    void OnCreate() override;
    void OnDestroy() override;
    void OnAppQuit() override;

private:
    void OnSceneLoaded(engine::Scene& scene, engine::SceneLoadMode mode);
    static void Show(engine::TextLabel* label, bool on);

    int _LoaderTriggerCount = 0;
    engine::SequenceHandle _loadingSeq;
};

}  // namespace game
