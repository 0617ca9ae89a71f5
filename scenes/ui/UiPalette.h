#pragma once
// The interface's colours, taken from the world's own (scenes/world/Palette.h): the slate of the
// station's roof trim for panels, the train's blue for the main action, the platform's safety
// orange and gold for what matters, the barrier's red for warnings. Text is the barrier white.

#include "engine/util/Math.h"
#include "scenes/world/Palette.h"

namespace scenes::UiPalette {

using engine::Color;

inline constexpr Color Panel = Color::Hex(0x243040);
inline constexpr Color PanelRaised = Color::Hex(0x31404f);
inline constexpr Color PanelEdge = Palette::RoofTrim;
inline constexpr Color Scrim = Color(0.02f, 0.03f, 0.06f, 0.6f);
inline constexpr Color Shadow = Color(0, 0, 0, 0.45f);
inline constexpr Color Accent = Palette::TrainStripe;
inline constexpr Color AccentLight = Color::Hex(0x3a8fd4);
inline constexpr Color AccentDark = Color::Hex(0x16548a);
inline constexpr Color Warm = Palette::SafetyOrange;
inline constexpr Color WarmLight = Color::Hex(0xf7a14a);
inline constexpr Color WarmDark = Color::Hex(0xc46d17);
inline constexpr Color Neutral = Color::Hex(0x4a5867);
inline constexpr Color NeutralLight = Color::Hex(0x5c6b7b);
inline constexpr Color NeutralDark = Color::Hex(0x36414d);
inline constexpr Color Disabled = Color::Hex(0x3a4452);
inline constexpr Color Danger = Palette::BarrierRed;
inline constexpr Color Gold = Palette::Gold;
inline constexpr Color GoldDeep = Palette::GoldDeep;
inline constexpr Color Text = Palette::BarrierWhite;
inline constexpr Color TextDim = Color::Hex(0xaab4bf);
inline constexpr Color BarOff = Color::Hex(0x1a232e);
inline constexpr Color BarOn = Palette::SignalGreen;

// One colour per power-up and consumable, for its icon and its timer.
inline constexpr Color Magnet = Palette::BarrierRed;
inline constexpr Color CoinDouble = Palette::Gold;
inline constexpr Color Shield = Color::Hex(0x5fb0ff);
inline constexpr Color Scooter = Palette::SafetyOrange;
inline constexpr Color ExtraLife = Color::Hex(0xff5d73);
inline constexpr Color HeadStart = Palette::Taxi;
inline constexpr Color ScoreDouble = Palette::SignalGreen;

}  // namespace scenes::UiPalette
