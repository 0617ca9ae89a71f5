#pragma once
// The catalogue's own pictograms, drawn in code once (the interface's stock icon atlas has no
// heart, magnifier, lock, download arrow or back chevron): white with soft edges, tinted by the image showing
// them.

#include "engine/ui/Sprite.h"

namespace scenes::CatalogueLayoutIcons {

const engine::Sprite& Heart();
const engine::Sprite& Magnifier();
const engine::Sprite& Lock();
const engine::Sprite& Download();
const engine::Sprite& Back();     // a chevron pointing left
const engine::Sprite& Picture();  // a framed landscape: media to look at

}  // namespace scenes::CatalogueLayoutIcons
