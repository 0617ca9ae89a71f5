#pragma once
// The interface's icons, drawn in code into one atlas when its pixels are first read (the game
// ships no image files; a headless run never draws them): white shapes with anti-aliased edges
// and cut-out details, tinted by the image that shows them. One texture, so a screen full of
// icons draws in one batch. `Prepare()` paints the atlas on a thread of its own ahead of that
// first read; without it the first read paints it in place.

#include "engine/ui/Sprite.h"
#include "engine/util/Math.h"
#include "game/progression/EConsumables.h"
#include "game/progression/EPowerUpType.h"

namespace scenes {

enum class UiIcon {
    Coin,
    Magnet,
    CoinDouble,
    Shield,
    Scooter,
    ExtraLife,
    HeadStart,
    ScoreDouble,
    Pause,
    Play,
    Restart,
    Home,
    SoundOn,
    SoundOff,
    Store,
    Leaderboard,
    Trophy,
    Spinner,
    Count,
};

class UiIcons {
public:
    static constexpr int kCellSize = 128;

    // Starts painting the atlas off the main thread; call it from the main thread, early.
    static void Prepare();
    // Main thread only.
    static const engine::Sprite& Get(UiIcon icon);
    static UiIcon For(game::EPowerUpType type);
    static UiIcon For(game::EConsumables type);
    static engine::Color ColorOf(game::EPowerUpType type);
    static engine::Color ColorOf(game::EConsumables type);
};

}  // namespace scenes
