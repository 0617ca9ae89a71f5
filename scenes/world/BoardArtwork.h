#pragma once
// The game's own artwork for the brand holders: the game's name, a coin and
// a running figure on a few colour schemes, shaped for each kind of holder (a long board over the
// track, a hoarding or shop front, a slim pillar panel). It is what a holder shows whenever no
// brand artwork is ready for it, so no board stands blank.
//
// Painted once per process from shapes and the bold system font (without a font the boards carry
// the coin and the figure alone); no randomness is drawn, so making them changes no seeded run.
// `BoardArtwork()` hands out textures whose pixels are painted when something first reads them
// (a renderer; never, headless). `PrepareBoardArtwork()` paints them on a thread of their own
// ahead of that first read, so a window does not wait for them.

#include "game/world/InGameBrandingGenerator.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace scenes {

using BoardArtworkSet = std::array<std::vector<std::shared_ptr<engine::Texture>>, game::InGameBrandingGenerator::kKindCount>;

// Starts painting the boards off the main thread; call it from the main thread, early.
void PrepareBoardArtwork();

// The variants of each holder kind, indexed by EBrandingType. Main thread only.
const BoardArtworkSet& BoardArtwork();

}  // namespace scenes
