/*
 * Keeps the run's distance and coin count as formatted strings and paints them through a renderer
 * overlay callback. Enabling subscribes to the run manager's two channels, fills both strings and
 * registers the callback; disabling undoes this. SetDistance and SetCoins write the strings and
 * Draw reads them, placing the coin line from the distance layout and the icon from the coin
 * layout, so the order of its steps matters.
 */
#include "scenes/RunCornerHud.h"

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/run/GameManager.h"
#include "scenes/OverlayText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

namespace scenes {

namespace {

constexpr float kDistanceSize = 96.0f;  // reference pixels
constexpr float kCoinsSize = 70.0f;
constexpr float kMargin = 44.0f;
constexpr float kBoxWidth = 700.0f;

// A gold coin seen face on: a rim, a face with a soft highlight, an inner ring.
std::shared_ptr<engine::Texture> CoinIcon() {
    // Painted on the first call and kept in the static, so later draws share one texture.
    static const std::shared_ptr<engine::Texture> icon = [] {
        constexpr int kSize = 64;
        std::vector<uint8_t> rgba(kSize * kSize * 4);
        const engine::Color rim = engine::Color::Hex(0xc97a0a);
        const engine::Color face = engine::Color::Hex(0xffc62a);
        const engine::Color light = engine::Color::Hex(0xfff1a0);
        const engine::Color ring = engine::Color::Hex(0xe59a12);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Samples at pixel centres mapped to -1..1: column 0 gives -0.984 and column 63
                // gives 0.984, which centres the coin. In the corners d reaches about 1.39, and
                // the alpha clamp makes those pixels fully transparent.
                const float dx = (x + 0.5f) / kSize * 2 - 1;
                const float dy = (y + 0.5f) / kSize * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                engine::Color c = face;
                if (d > 0.84f) c = rim;
                else if (d > 0.62f && d < 0.7f) c = ring;
                // The highlight peaks at (-0.3, -0.35) and fades to nothing 0.5 away from there;
                // the test below keeps it off the rim.
                const float shine = std::max(0.0f, 1.0f - std::hypot(dx + 0.3f, dy + 0.35f) / 0.5f);
                if (d <= 0.84f) c = engine::Lerp(c, light, shine * 0.8f);
                // One pixel of soft edge.
                c.a = std::clamp((1.0f - d) * kSize * 0.5f, 0.0f, 1.0f);
                uint8_t* px = &rgba[(static_cast<size_t>(y) * kSize + x) * 4];
                px[0] = static_cast<uint8_t>(std::lround(c.r * 255));
                px[1] = static_cast<uint8_t>(std::lround(c.g * 255));
                px[2] = static_cast<uint8_t>(std::lround(c.b * 255));
                px[3] = static_cast<uint8_t>(std::lround(c.a * 255));
            }
        }
        auto texture = engine::Texture::Create("Coin Icon", kSize, kSize, std::move(rgba));
        texture->SetWrap(engine::TextureWrap::Clamp);
        return texture;
    }();
    return icon;
}

}  // namespace

bool RunCornerHud::IsShown() const {
    if (!game::GameManager::HasInstance()) return false;
    const game::GameManager& manager = game::GameManager::Instance();
    return manager.IsGameStarted || manager.IsGameOver;
}

void RunCornerHud::OnEnable() {
    game::GameManager::OnUpdateRunDistance.Subscribe(this, &RunCornerHud::SetDistance);
    game::GameManager::OnCoinCollected.Subscribe(this, &RunCornerHud::SetCoins);
    // Takes the manager's current figures, so enabling in mid-run shows the right totals before
    // the next event.
    if (game::GameManager::HasInstance()) {
        const game::GameManager& manager = game::GameManager::Instance();
        SetDistance(manager.RunDistance());
        SetCoins(manager.CoinsCollected());
    } else {
        SetDistance(0);
        SetCoins(0);
    }
    if (engine::Renderer* renderer = engine::Renderer::Current()) {
        // The callback captures this, so OnDisable must remove it through the stored handle. With
        // no renderer the handle stays -1.
        overlay_ = renderer->AddOverlay(kOverlayOrder, [this](engine::Batch2D& batch) { Draw(batch); });
    }
}

void RunCornerHud::OnDisable() {
    game::GameManager::OnUpdateRunDistance.Unsubscribe(this, &RunCornerHud::SetDistance);
    game::GameManager::OnCoinCollected.Unsubscribe(this, &RunCornerHud::SetCoins);
    if (engine::Renderer* renderer = engine::Renderer::Current(); renderer && overlay_ >= 0) renderer->RemoveOverlay(overlay_);
    overlay_ = -1;
}

void RunCornerHud::SetDistance(int metres) {
    // distance_ starts at -1, so a first 0 still passes this check and writes "0 m".
    if (metres == distance_) return;
    distance_ = metres;
    distanceText_.clear();
    fmt::format_to(std::back_inserter(distanceText_), "{} m", metres);
}

void RunCornerHud::SetCoins(int coins) {
    if (coins == coins_) return;
    coins_ = coins;
    coinsText_.clear();
    fmt::format_to(std::back_inserter(coinsText_), "{}", coins);
}

void RunCornerHud::Draw(engine::Batch2D& batch) {
    if (!IsShown()) return;
    const engine::Vec2 screen = batch.ScreenSize();
    const float s = OverlayScale(screen);
    const float width = kBoxWidth * s;
    // With s = 1 on a screen 1080 wide, left is 1080 - 44 - 700 = 336 and the box ends at 1036.
    // Right alignment holds the figures to that edge as they grow.
    const float left = screen.x - kMargin * s - width;

    engine::TextStyle style;
    style.font = engine::Font::Bold();
    style.size = kDistanceSize * s;
    style.align = engine::TextAlign::Right;
    style.wrap = false;
    distanceLayout_.Set(distanceText_, style, {width, style.size * 1.3f});
    const float top = kMargin * s;
    DrawOverlayText(batch, distanceLayout_, {left, top}, engine::Color::White(), 1.0f, s);

    style.size = kCoinsSize * s;
    coinsLayout_.Set(coinsText_, style, {width, style.size * 1.3f});
    const float coinsTop = top + distanceLayout_.Size().y + 8 * s;
    DrawOverlayText(batch, coinsLayout_, {left, coinsTop}, engine::Color::Hex(0xffd84a), 1.0f, s);

    const float icon = kCoinsSize * 0.9f * s;
    // Bounds().x is the text's left edge within its box, so the icon moves left as the number
    // widens. With s = 1, left = 336 and a text starting at 600, the icon's right edge is 336 +
    // 600 - 14 = 922. The coin layout must be set before this.
    const float iconRight = left + coinsLayout_.Bounds().x - 14 * s;
    const float iconTop = coinsTop + (coinsLayout_.Size().y - icon) * 0.5f;
    // The same coin tinted dark and shifted by (3, 5) serves as a shadow; it is drawn first so the
    // coin covers it.
    batch.DrawImage({iconRight - icon + 3 * s, iconTop + 5 * s, icon, icon}, CoinIcon().get(),
                    engine::Color{0.02f, 0.03f, 0.08f, 0.3f});
    batch.DrawImage({iconRight - icon, iconTop, icon, icon}, CoinIcon().get());
}

}  // namespace scenes
