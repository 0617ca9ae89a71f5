/*
 * Turns the figures of a finished run into label texts, opens the panel after a delay and leads
 * back to the first scene. GameOver fills the labels before the panel is activated; ShowContent
 * and DisableContent hang on the panel's own activate and deactivate channels. Both buttons end in
 * LoadFirstScene, which sets _isLeaving to block further presses.
 */
#include "game/ui/screens/GameOverPanel.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/run/GameManager.h"
#include "game/services/AudioManager.h"

#include <fmt/format.h>

namespace game {

std::string GameOverPanel::MultiplierText(int scoreMultiplyer) {
    // A multiplier of 1 leaves the score as it is, so it reads "0", while 3 gives "x 3".
    return scoreMultiplyer == 1 ? std::string("0") : fmt::format("x {}", scoreMultiplyer);
}

int64_t GameOverPanel::Score(int runDistance, int coinsCollected, int scoreMultiplyer) {
    // Widened to 64 bits before the sum and the product, so neither can overflow an int: 2 × (1200
    // + 50) = 2500.
    return int64_t{scoreMultiplyer} * (int64_t{runDistance} + coinsCollected);
}

void GameOverPanel::OnCreate() {
    UIPanel::OnCreate();
    // Made once at creation and not undone in OnDisable, unlike the subscriptions of OnEnable.
    OnActivate.Subscribe(this, &GameOverPanel::ShowContent);
    OnDeactivate.Subscribe(this, &GameOverPanel::DisableContent);
}

void GameOverPanel::OnEnable() {
    UIPanel::OnEnable();
    GameManager::OnGameOver.Subscribe(this, &GameOverPanel::GameOver);
    if (engine::Button* b = _replayButton.Get()) b->OnClick().Subscribe(this, &GameOverPanel::ReloadGame);
    if (engine::Button* b = _homeButton.Get()) b->OnClick().Subscribe(this, &GameOverPanel::OnHomeButtonClicked);
}

void GameOverPanel::OnDisable() {
    GameManager::OnGameOver.Unsubscribe(this, &GameOverPanel::GameOver);
    if (engine::Button* b = _replayButton.Get()) b->OnClick().Unsubscribe(this, &GameOverPanel::ReloadGame);
    if (engine::Button* b = _homeButton.Get()) b->OnClick().Unsubscribe(this, &GameOverPanel::OnHomeButtonClicked);
    UIPanel::OnDisable();
}

void GameOverPanel::GameOver(int runDistance, int coinsCollected, int scoreMultiplyer) {
    if (engine::SceneObject* figure = _tamrikObject.Get()) figure->SetActive(true);
    if (engine::TextLabel* l = _coinsText.Get()) l->SetText(fmt::format("{}", coinsCollected));
    if (engine::TextLabel* l = _distanceText.Get()) l->SetText(fmt::format("{} m", runDistance));
    if (engine::TextLabel* l = _comboBonusText.Get()) l->SetText(MultiplierText(scoreMultiplyer));
    if (engine::TextLabel* l = _totalScoreText.Get()) {
        l->SetText(fmt::format("{}", Score(runDistance, coinsCollected, scoreMultiplyer)));
    }
    InvokeAfter(*this, [this] { ActivatePanel(true); }, kShowDelay);
}

void GameOverPanel::ShowContent() {
    if (engine::SceneObject* content = GameOverContent.Get()) content->SetActive(true);
    // Lights indexes the first entry and takes a modulo by the list's size, so an empty list must
    // not reach it.
    if (!_lights.empty()) StartRoutine(Lights());
}

void GameOverPanel::DisableContent() {
    if (engine::SceneObject* content = GameOverContent.Get()) content->SetActive(false);
}

engine::Routine GameOverPanel::Lights() {
    size_t dark = 0;
    for (auto& light : _lights) {
        if (light) light->SetActive(true);
    }
    if (_lights[dark]) _lights[dark]->SetActive(false);
    for (;;) {
        co_await engine::WaitForSeconds(kLightStep);
        // The old spot is lit again before the index moves on; with three lights the dark index
        // runs 0, 1, 2, 0. An empty entry still takes its step.
        if (_lights[dark]) _lights[dark]->SetActive(true);
        dark = (dark + 1) % _lights.size();
        if (_lights[dark]) _lights[dark]->SetActive(false);
    }
}

void GameOverPanel::ReloadGame() {
    if (_isLeaving) return;
    // MainMenuUI::Opening reads and clears this flag after the load, so it has to be set before
    // the scene changes.
    GameManager::Instance().IsReloadGame = true;
    LoadFirstScene();
}

void GameOverPanel::OnHomeButtonClicked() {
    if (_isLeaving) return;
    LoadFirstScene();
}

void GameOverPanel::LoadFirstScene() {
    // A second press while the scene loads must not queue a second load.
    _isLeaving = true;
    // Tweens such as the HUD's fills hold pointers to objects of this scene, so they are ended
    // before it is replaced.
    engine::Tweens::KillAll();
    AudioManager::Instance().StopAudio("InGame");
    GameManager::Instance().SavePlayerData();
    engine::SceneManager::Current().LoadSceneAsync(kLoadingSceneIndex);
}

}  // namespace game
