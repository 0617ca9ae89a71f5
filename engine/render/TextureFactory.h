#pragma once
// Procedural textures made in code at start-up: the game ships no image files, so surfaces get
// their detail from these patterns (tinted further by the material's colour).
//
// All patterns tile seamlessly with repeat wrapping, except the gradient and the radial glow
// which are meant to be clamped. Randomness comes from a hash of the pixel position and the
// given seed, never from the game's random generator: making a texture must not change the
// sequence a seeded run replays.

#include "engine/render/Texture.h"

#include <memory>

namespace engine {

class TextureFactory {
public:
    // `cells` x `cells` squares alternating between a and b.
    static std::shared_ptr<Texture> Checker(int size, int cells, Color a, Color b);
    // `count` stripes of a on b; `fraction` of each period is a. Vertical stripes run along v.
    static std::shared_ptr<Texture> Stripes(int size, int count, Color a, Color b, float fraction = 0.5f,
                                            bool vertical = true);
    // Smooth value noise between a and b with `cells` lattice cells across and `octaves` layers.
    static std::shared_ptr<Texture> Noise(int size, int cells, Color a, Color b, uint32_t seed, int octaves = 4);
    // Top-to-bottom gradient (1 pixel per row, `height` rows).
    static std::shared_ptr<Texture> Gradient(int height, Color top, Color bottom);
    // Running-bond bricks: `rows` courses of `columns` bricks, mortar lines `mortar` wide (as a
    // fraction of a brick's height), each brick's shade varied by up to `variation`.
    static std::shared_ptr<Texture> Bricks(int size, int rows, int columns, Color brick, Color mortar,
                                           float mortarWidth = 0.12f, float variation = 0.12f, uint32_t seed = 1);
    // A grid of square tiles with grout lines and a soft bevel at each tile's edge.
    static std::shared_ptr<Texture> Tiles(int size, int cells, Color tile, Color grout, float groutWidth = 0.06f);
    // A round spot: `center` in the middle fading to `edge` at the rim as (1 - d)^falloff of the
    // distance d from the middle (1: a linear cone, higher: a softer glow with a small core).
    // For particles and blob shadows; clamp-wrapped.
    static std::shared_ptr<Texture> RadialGlow(int size, Color center, Color edge, float falloff = 2.0f);
    // A hash in [0, 1) of an integer lattice point, the source of every pattern's randomness.
    static float Hash(int x, int y, uint32_t seed);
};

}  // namespace engine
