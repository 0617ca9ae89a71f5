#pragma once
// The busy indicator: one for the whole application, a spinner that jumps 45 degrees every
// 0.1 s, over everything but the pop-up box (sorting order 1000). Starts are counted: it hides
// when every StartLoader() has had its StopLoader(false), or at once on StopLoader(true).

#include "engine/tween/TweenHandle.h"
#include "game/ui/framework/DefinedPanel.h"
#include "game/ui/framework/UIPanel.h"

#include <string_view>

namespace engine {
class UiImage;
class TextLabel;
}  // namespace engine

namespace game {

class UILoader : public UIPanel, public DefinedPanel<UILoader> {
public:
    static constexpr const char* kClassName = "UILoader";
    static constexpr const char* kResourcePath = "DefinedPanels/Loader";
    static constexpr const char* kContainerName = "LoaderContainer";

    int CriticalLayerSortingOrder = 1000;
    bool isLoaderOn = false;
    float AngleIncreaseFactor = -45.0f;
    float DelayFactor = 0.1f;
    engine::Ref<engine::UiImage> Spinner;      // editor
    engine::Ref<engine::TextLabel> LoaderText; // editor

    int LoaderTriggerCount() const { return _LoaderTriggerCount; }
    engine::SequenceHandle LoadingSequence() const { return _loadingSeq; }

    virtual void InitializeLoader();
    virtual void StopLoader(bool forceStop);
    virtual void StartLoader();
    virtual void SetText(std::string_view text);

    void OnCreate() override;
    void OnDestroy() override;
    void OnAppQuit() override;

private:
    void ShowText(bool on);

    int _LoaderTriggerCount = 0;
    engine::SequenceHandle _loadingSeq;
};

}  // namespace game
