#include "scenes/RunStarter.h"

#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/time/Time.h"
#include "game/progression/PowerUpManager.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/run/GameManager.h"
#include "game/ui/framework/UIPopupBox.h"
#include "game/ui/screens/PowerUpUIPanel.h"
#include "scenes/AdOverlay.h"
#include "scenes/OverlayText.h"

#include <cmath>

namespace scenes {

namespace {

using engine::Key;

constexpr Key kStartKeys[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::A, Key::D, Key::W, Key::S};
constexpr float kTitleSize = 118.0f;  // reference pixels
constexpr float kHintSize = 44.0f;
constexpr float kTitleCentre = 0.8f;  // of the screen's height, from the top
constexpr float kHintWidth = 0.92f;   // of the screen's width; the hint wraps within it
constexpr float kBob = 6.0f;          // reference pixels up and down with the pulse
constexpr float kShadeTop = 0.55f;    // the dark band behind the prompt starts this far down

// The band that darkens the bottom of the view behind the prompt: clear at its top, a soft
// dark at the screen's bottom edge.
const engine::Texture* ShadeTexture() {
    static const std::shared_ptr<engine::Texture> texture = [] {
        auto t = engine::TextureFactory::Gradient(64, engine::Color{0.02f, 0.03f, 0.1f, 0}, engine::Color{0.02f, 0.03f, 0.1f, 0.55f});
        t->SetWrap(engine::TextureWrap::Clamp);
        return t;
    }();
    return texture.get();
}

}  // namespace

bool RunStarter::RunIsUnderWay() {
    if (!game::GameManager::HasInstance()) return false;
    const game::GameManager& manager = game::GameManager::Instance();
    return manager.IsGameStarted || manager.IsGameOver;
}

bool RunStarter::IsStartInput() {
    using engine::Input;
    // A press on the menu's buttons is theirs.
    const engine::EventSystem* events = engine::EventSystem::Current();
    const bool overInterface = events && events->IsPointerOverElement();
    for (int i = 0; i < Input::TouchCount(); ++i) {
        if (Input::GetTouch(i).phase == engine::TouchPhase::Began && !overInterface) return true;
    }
    if (Input::GetMouseButtonDown(engine::MouseButton::Left) && !overInterface) return true;
    if (Input::GetButtonDown("Submit")) return true;
    for (Key key : kStartKeys) {
        if (Input::GetKeyDown(key)) return true;
    }
    return false;
}

void RunStarter::StartRun() {
    if (started_ || RunIsUnderWay()) return;
    started_ = true;
    game::GameManager& manager = game::GameManager::Instance();
    manager.CheckStartGame();
    // Left to the consumable offer, which nobody shows yet: start without a consumable.
    if (!manager.IsGameStarted && !game::PowerUpManager::OnShowConsumableButtons.HasListeners()) manager.StartGame();
}

float RunStarter::Opacity() const {
    const float pulse = 0.5f + 0.5f * std::cos(time_ * 2.0f * engine::kPi / kPulseSeconds);
    return fade_ * (0.7f + 0.3f * pulse);
}

void RunStarter::OnEnable() {
    game::GameManager::OnLevelDataLoaded.Subscribe(this, &RunStarter::LevelLoaded);
    if (engine::Renderer* renderer = engine::Renderer::Current()) {
        overlay_ = renderer->AddOverlay(kOverlayOrder, [this](engine::Batch2D& batch) { Draw(batch); });
    }
}

void RunStarter::OnDisable() {
    game::GameManager::OnLevelDataLoaded.Unsubscribe(this, &RunStarter::LevelLoaded);
    if (engine::Renderer* renderer = engine::Renderer::Current(); renderer && overlay_ >= 0) renderer->RemoveOverlay(overlay_);
    overlay_ = -1;
}

bool RunStarter::IsCoveredByAScreen() {
    auto isUp = [](const game::UIPanel* panel) {
        return panel && (panel->IsPanelActive || panel->IsVisible || panel->ShowTween().IsActive());
    };
    if (!store_) store_ = engine::World::Current().FindObjectOfType<game::PowerUpUIPanel>(true);
    if (!adverts_) adverts_ = engine::World::Current().FindObjectOfType<AdOverlay>(true);
    const AdOverlay* adverts = adverts_.Get();
    return isUp(store_.Get()) || (adverts && adverts->IsAdvertShown()) ||
           (game::UIPopupBox::IsSpawnedAlready() && isUp(game::UIPopupBox::Instance()));
}

void RunStarter::LevelLoaded(bool /*tutorial*/, const game::LevelData& /*levelData*/) {
    // The flag is read (and cleared) as this scene's run is set up, and by nothing later.
    game::GameManager& manager = game::GameManager::Instance();
    replayPending_ = manager.IsReloadGame;
    manager.IsReloadGame = false;
}

void RunStarter::OnUpdate() {
    const float dt = engine::Time::UnscaledDeltaTime();
    time_ += dt;
    // A replay asked for from the screens starts its run at once, once the run manager has set
    // the scene's run up (a run started before that would be reset by it).
    if (replayPending_) {
        replayPending_ = false;
        StartRun();
    }
    if (IsShown()) {
        if (!IsCoveredByAScreen() && IsStartInput()) StartRun();
        return;
    }
    fade_ = fade_ - dt / kFadeOutSeconds;
    if (fade_ <= 0) {
        fade_ = 0;
        SetEnabled(false);
    }
}

void RunStarter::Draw(engine::Batch2D& batch) {
    const float alpha = Opacity();
    if (alpha <= 0) return;
    const engine::Vec2 screen = batch.ScreenSize();
    const float s = OverlayScale(screen);
    engine::TextStyle style;
    style.font = engine::Font::Bold();
    style.size = kTitleSize * s;
    style.align = engine::TextAlign::Center;
    style.wrap = false;
    title_.Set("Tap to play", style, {screen.x, style.size * 1.4f});
    engine::TextStyle hintStyle = style;
    hintStyle.font = engine::Font::Default();
    hintStyle.size = kHintSize * s;
    hintStyle.wrap = true;
    const float hintWidth = screen.x * kHintWidth;
    hint_.Set("Swipe or use the arrow keys to dodge, jump and slide", hintStyle, {hintWidth, 0});

    batch.DrawImage({0, screen.y * kShadeTop, screen.x, screen.y * (1 - kShadeTop)}, ShadeTexture(),
                    engine::Color::White().WithAlpha(fade_));
    const float pulse = 0.5f + 0.5f * std::cos(time_ * 2.0f * engine::kPi / kPulseSeconds);
    const float titleTop = screen.y * kTitleCentre - title_.Size().y * 0.5f - pulse * kBob * s;
    DrawOverlayText(batch, title_, {0, titleTop}, engine::Color::White(), alpha, s);
    DrawOverlayText(batch, hint_, {(screen.x - hintWidth) * 0.5f, titleTop + title_.Size().y + 18 * s},
                    engine::Color::Hex(0xe9f1ff), fade_ * 0.9f, s * 0.6f);
}

}  // namespace scenes
