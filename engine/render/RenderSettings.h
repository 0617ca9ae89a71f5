#pragma once
// The look of the scene that is not tied to one object: sky gradient, ambient light and fog.
// The renderer holds one (Renderer::Settings()); scene set-up code fills it in. Colours are
// display colours (the renderer does no gamma conversion).

#include "engine/util/Math.h"

namespace engine {

struct RenderSettings {
    // Sky, drawn behind everything by cameras that clear to the sky: `skyTop` overhead,
    // `skyHorizon` at eye level, `skyBottom` straight down. A soft glow marks the sun.
    Color skyTop = Color::Hex(0x3f8fe0);
    Color skyHorizon = Color::Hex(0xcfe8f7);
    Color skyBottom = Color::Hex(0xe9d8c0);
    float sunGlow = 0.6f;  // strength of the glow around the sun's direction (0: none)

    // Ambient light: surfaces facing up get `ambientSky`, facing down `ambientGround`, blended
    // in between.
    Color ambientSky = Color::Hex(0x71839c);
    Color ambientGround = Color::Hex(0x8a8174);

    // Linear fog from `fogStart` to `fogEnd` metres from the camera, towards `fogColor`.
    bool fog = true;
    Color fogColor = Color::Hex(0xcfe8f7);
    float fogStart = 60.0f;
    float fogEnd = 220.0f;

    // Shadows of renderers that cast one: their meshes flattened along the sun's direction onto
    // the ground plane at this height, in this colour (alpha = darkness).
    float shadowPlaneHeight = 0.0f;
    Color shadowColor{0.05f, 0.07f, 0.12f, 0.35f};

    // Objects whose detail (MeshRenderer::DetailSize, a half size) is smaller than this many
    // pixels on screen are drawn with their mesh's low-detail stand-in, if it has one (and with
    // the stand-in's own stand-in below a third of it). 0 always draws full detail.
    float lowDetailPixelRadius = 16.0f;
    // Objects whose whole bounding sphere is smaller than this on screen (radius in pixels) are
    // not drawn at all: they would not fill a pixel.
    float minPixelRadius = 0.75f;
};

}  // namespace engine
