#pragma once
// Loads scenes behind a spinner panel: one for the whole application, drawn above every screen
// (sorting order 2000) while a load runs. A load remembers the active scene's name (for
// LoadPreviousScene), logs "Loaded scene name: <name>" (or the build index), waits half a second
// of game time, replaces the loaded scenes with the new one, waits one physics step and stops
// its spinner. Starts are counted as the loader counts them.
//
// Going back to the first scene (build index 0) through it is a clean restart: every kept object
// marked as destroyable (DontDestroyOnLoad::CanBeDestroyed) goes before the load.

#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/framework/DefinedPanel.h"
#include "game/ui/framework/UIPanel.h"

#include <string>
#include <string_view>

namespace engine {
class UiImage;
}

namespace game {

class UISceneLoader : public UIPanel, public DefinedPanel<UISceneLoader> {
public:
    static constexpr const char* kClassName = "UISceneLoader";
    static constexpr const char* kResourcePath = "DefinedPanels/UISceneLoader";
    static constexpr const char* kContainerName = "LoaderContainer";
    // The pause before a load: the spinner is seen, and a tap's sound is not cut off.
    static constexpr float kLoadDelaySeconds = 0.5f;

    int CriticalLayerSortingOrder = 2000;
    float AngleIncreaseFactor = -45.0f;
    float DelayFactor = 0.1f;
    bool isLoaderOn = false;
    engine::Ref<engine::UiImage> Loader;  // editor: the spinner
    std::string PreviousSceneName;

    int LoaderTriggerCount() const { return _LoaderTriggerCount; }
    // A load has been asked for and has not finished.
    bool IsLoading() const { return _loadsRunning > 0; }

    void StartLoader();
    void StopLoader(bool forceStop);
    void LoadScene(std::string_view sceneName, bool showLoader);
    void LoadSceneIndex(int index, bool showLoader);
    void LoadPreviousScene(bool showLoader);
    void ReloadCurrentScene(bool showLoader);

    void OnCreate() override;
    void OnDestroy() override;
    void OnAppQuit() override;

private:
    void BeginLoad(int buildIndex, bool showLoader);
    engine::Routine Load(int buildIndex, std::string logName);
    static void DestroyDestroyablePersistents();

    int _LoaderTriggerCount = 0;
    int _loadsRunning = 0;
    engine::SequenceHandle _loadingSeq;
};

}  // namespace game
