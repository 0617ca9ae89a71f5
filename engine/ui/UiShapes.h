#pragma once
// The interface's stock pictures, drawn in code at first use (the game ships no image files):
// a rounded rectangle, a rounded frame, a disc, a check mark and a soft shadow, white with
// anti-aliased edges so that images tint them to any colour. All of them share one texture, so
// a screen of panels and buttons draws in few batches.
//
// The rounded rectangle, the frame and the shadow carry a slicing border: drawn sliced they keep
// round corners at any size. Their corner radius is kCornerRadius pixels; an image's slice
// scale makes it smaller or larger (0.5 gives 16-unit corners; a scale of height / 64 gives a
// pill).

#include "engine/ui/Sprite.h"

namespace engine {

class UiShapes {
public:
    static constexpr float kCornerRadius = 32;

    static const Sprite& RoundedRect();
    static const Sprite& RoundedFrame();  // an outline 6 pixels thick
    static const Sprite& Disc();
    static const Sprite& Checkmark();
    static const Sprite& Shadow();        // a rounded rectangle blurred over 16 pixels
};

}  // namespace engine
