#pragma once
// The cross-promotion's two panels in the game scene, handed to the promotion system: a
// full-screen one (the promotion's picture over a dark scrim, with its countdown ring in the top
// corner) and a banner along the bottom edge (the banner picture and a small ring). Both start
// hidden; the promotion system opens them. A tap on the picture opens the promoted app.

namespace scenes {

void BuildCrossPromoPanels();

}  // namespace scenes
