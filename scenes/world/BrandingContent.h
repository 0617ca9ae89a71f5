#pragma once
// The brand artwork of the game scene and its showing rules: what the branding generator is
// given as editor data.
//
// The brand pictures are the bundled content's hoarding artwork (2:1, 256 x 128), fetched through
// the download cache under the content origin; they dress hoardings and shop fronts, whose
// surfaces share that shape. Bridge boards (5:1) and pillars (1:5) have no brand artwork of
// their shape, so they keep their defaults. The game's generated boards (BoardArtwork) are every
// kind's default; the collection's own default, a plain board in the holders' blank colour, only
// stands behind them for a kind without generated boards.
//
// Rules: at most 6 brand showings, then 15 s of defaults; a hoarding rests 8 s after it is
// shown, a shop front 12 s, except the first shop entry, which drops to 5 s a second after any
// shop pick.

namespace game {
class InGameBrandingGenerator;
}

namespace scenes {

void SetUpBranding(game::InGameBrandingGenerator& generator);

}  // namespace scenes
