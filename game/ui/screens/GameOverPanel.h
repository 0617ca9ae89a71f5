#pragma once
// The run's result: when the run manager announces the end (OnGameOver), the screen fills in the
// coins, the distance ("1200 m"), the score multiplier ("0" for none, else "x 2") and the score
// (multiplier × (distance + coins)), and shows itself one second later with the chaser's figure
// and a marquee of lights whose one dark spot runs round the result. Replay and home both store
// the player record and load the first scene again; replay asks the next game scene to start a
// run at once.

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/ui/framework/UIPanel.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace game {

class GameOverPanel : public UIPanel {
public:
    static constexpr float kShowDelay = 1.0f;
    static constexpr float kLightStep = 0.1f;
    static constexpr int kLoadingSceneIndex = 0;

    // Editor values.
    std::vector<engine::Ref<engine::SceneObject>> _lights;
    engine::Ref<engine::SceneObject> GameOverContent;
    engine::Ref<engine::TextLabel> _coinsText;
    engine::Ref<engine::TextLabel> _distanceText;
    engine::Ref<engine::TextLabel> _comboBonusText;
    engine::Ref<engine::TextLabel> _totalScoreText;
    engine::Ref<engine::SceneObject> _tamrikObject;
    engine::Ref<engine::Button> _replayButton;
    engine::Ref<engine::Button> _homeButton;

    // The texts of a result, as the labels show them.
    static std::string MultiplierText(int scoreMultiplyer);
    static int64_t Score(int runDistance, int coinsCollected, int scoreMultiplyer);

    void GameOver(int runDistance, int coinsCollected, int scoreMultiplyer);
    void ReloadGame();
    void OnHomeButtonClicked();
    void ShowContent();
    void DisableContent();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Lights();
    void LoadFirstScene();

    bool _isLeaving = false;
};

}  // namespace game
