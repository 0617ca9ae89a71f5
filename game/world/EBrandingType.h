#pragma once
// The kinds of surface a segment offers for brand artwork. Bridge boards and hoardings show a
// sprite; pillars and shop fronts show a texture on their material.

namespace game {

enum class EBrandingType { BridgeBoard = 0, Hoarding = 1, Pillar = 2, Shop = 3 };

}  // namespace game
