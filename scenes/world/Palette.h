/*
 * Holds the colours that the prop and scenery builders write into mesh vertices, so a change here
 * reaches each piece painted with that constant. The values are inline constexpr: files that
 * include the header share one definition, and the colours are ready at compile time. A name tells
 * where a colour is at home, not the one place it is used: CarGreen also backs the board on the
 * highway's sign gantry, and Taxi also paints the stripe along the bus.
 */
#pragma once
// The world's colours, by what they paint. One place, so the track reads as one place.

#include "engine/util/Math.h"

namespace scenes::Palette {

using engine::Color;

// Hex takes red, green and blue from the high byte down: 0xa39d92 is 163, 157 and 146.
inline constexpr Color Concrete = Color::Hex(0xa39d92);
inline constexpr Color ConcreteDark = Color::Hex(0x8f897e);
inline constexpr Color PlatformEdge = Color::Hex(0xf2c230);
inline constexpr Color Tactile = Color::Hex(0xe0b93a);
inline constexpr Color Asphalt = Color::Hex(0x393c42);
inline constexpr Color AsphaltLight = Color::Hex(0x4a4e55);
inline constexpr Color LaneMark = Color::Hex(0xf1f1ea);
inline constexpr Color Roof = Color::Hex(0xc3c9d0);
inline constexpr Color RoofTrim = Color::Hex(0x3d4a57);
inline constexpr Color Pillar = Color::Hex(0xe6e0d4);
inline constexpr Color Steel = Color::Hex(0x8b949d);
inline constexpr Color SteelDark = Color::Hex(0x59616a);
inline constexpr Color Rail = Color::Hex(0xa3a8ad);
inline constexpr Color Sleeper = Color::Hex(0x6d5138);
inline constexpr Color Gravel = Color::Hex(0x7f776a);
inline constexpr Color Grass = Color::Hex(0x6b9c47);
inline constexpr Color GrassDark = Color::Hex(0x4f7d36);
inline constexpr Color Sidewalk = Color::Hex(0xaaa69e);
inline constexpr Color Kerb = Color::Hex(0xd7d3c9);
inline constexpr Color Brick = Color::Hex(0xa8583f);
inline constexpr Color Cream = Color::Hex(0xe9ddc2);
inline constexpr Color SlateBlue = Color::Hex(0x7e9cb9);
inline constexpr Color Terracotta = Color::Hex(0xc9734e);
inline constexpr Color Glass = Color::Hex(0x9fcbe8);
inline constexpr Color GlassDark = Color::Hex(0x4b6a82);
inline constexpr Color Wood = Color::Hex(0xa27240);
inline constexpr Color BarrierRed = Color::Hex(0xd9372e);
inline constexpr Color BarrierWhite = Color::Hex(0xf3f3f0);
inline constexpr Color SafetyOrange = Color::Hex(0xf28b25);
inline constexpr Color CarRed = Color::Hex(0xc9342d);
inline constexpr Color CarBlue = Color::Hex(0x3171b8);
inline constexpr Color CarSilver = Color::Hex(0xc2c7cc);
inline constexpr Color CarGreen = Color::Hex(0x3f8f5e);
inline constexpr Color Taxi = Color::Hex(0xf6c61b);
inline constexpr Color Bus = Color::Hex(0x2f8c59);
inline constexpr Color Tyre = Color::Hex(0x202024);
// Used in the unlit glow mesh, as the two signal colours are, so it shows without shading.
inline constexpr Color Lamp = Color::Hex(0xfff1bd);
inline constexpr Color SignalRed = Color::Hex(0xff4036);
inline constexpr Color SignalGreen = Color::Hex(0x4cff7a);
// BuildSegment gives this to each brand holder's own material instead of writing it into vertices.
inline constexpr Color HoardingBlank = Color::Hex(0xf4efe6);
inline constexpr Color Dark = Color::Hex(0x2b2e34);
inline constexpr Color Gold = Color::Hex(0xffc62a);
inline constexpr Color GoldDeep = Color::Hex(0xe09a12);
inline constexpr Color TrainBody = Color::Hex(0xe1e7ed);
inline constexpr Color TrainStripe = Color::Hex(0x1f70b3);
inline constexpr Color TrainWindow = Color::Hex(0x2d3f51);
inline constexpr Color Foliage = Color::Hex(0x4f9a3f);
inline constexpr Color Trunk = Color::Hex(0x6e4b2e);

}  // namespace scenes::Palette
