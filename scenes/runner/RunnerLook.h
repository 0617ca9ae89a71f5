#pragma once
// The runner's colours, shared by its meshes, its materials and its effects.

#include "engine/util/Math.h"

namespace scenes::runner {

// The runner's colours: a saturated blue, orange and red that none of the track's greys,
// yellows, browns and beiges come near, so the runner reads at a glance at any distance.
namespace Look {
inline constexpr engine::Color Skin = engine::Color::Hex(0xf1bc94);
inline constexpr engine::Color SkinShade = engine::Color::Hex(0xd9977a);
inline constexpr engine::Color Hair = engine::Color::Hex(0x3a2316);
inline constexpr engine::Color Eye = engine::Color::Hex(0x201a1a);
inline constexpr engine::Color Hoodie = engine::Color::Hex(0x2f66f2);
inline constexpr engine::Color HoodieShade = engine::Color::Hex(0x2148b8);
inline constexpr engine::Color Jeans = engine::Color::Hex(0x2b3452);
inline constexpr engine::Color JeansShade = engine::Color::Hex(0x1f263d);
inline constexpr engine::Color Belt = engine::Color::Hex(0x1c1c22);
inline constexpr engine::Color Backpack = engine::Color::Hex(0xff9a1f);
inline constexpr engine::Color BackpackShade = engine::Color::Hex(0xe56a12);
inline constexpr engine::Color Zip = engine::Color::Hex(0xffe04a);
inline constexpr engine::Color Strap = engine::Color::Hex(0x30343f);
inline constexpr engine::Color Cap = engine::Color::Hex(0xf2343a);
inline constexpr engine::Color White = engine::Color::Hex(0xf6f6f3);
inline constexpr engine::Color Shoe = engine::Color::Hex(0xf2343a);
// Dark rubber: a white sole under a lit shoe reads as a white block from the run camera.
inline constexpr engine::Color Sole = engine::Color::Hex(0x3a3c44);
inline constexpr engine::Color ScooterBody = engine::Color::Hex(0x19c2b4);
inline constexpr engine::Color ScooterTrim = engine::Color::Hex(0xf6f6f3);
inline constexpr engine::Color Grip = engine::Color::Hex(0x23252b);
inline constexpr engine::Color Steel = engine::Color::Hex(0x9aa3ad);
inline constexpr engine::Color JetGlow = engine::Color::Hex(0x6ff4ff);
inline constexpr engine::Color Dust = engine::Color{0.86f, 0.83f, 0.77f, 0.75f};
}  // namespace Look

}  // namespace scenes::runner
