/*
 * Switches a list element between its category face and its item face by turning scene objects on
 * and off, and hands out the helper found on the chosen face. SetThumbnailType only turns a face
 * on; ShowOnly hides the opposite one first and then goes through it.
 */
#include "game/catalogue/ThumbnailHybrid.h"

#include "engine/core/SceneObject.h"
#include "game/catalogue/ThumbnailHelper.h"

namespace game {

namespace {

void Show(engine::SceneObject* face, bool on) {
    if (face && face->ActiveSelf() != on) face->SetActive(on);
}

}  // namespace

void ThumbnailHybrid::OnCreate() {
    Show(CategoryThumbnail.Get(), false);
    Show(ItemThumbnail.Get(), false);
}

ThumbnailHelper* ThumbnailHybrid::SetThumbnailType(ThumbnailTypes type) {
    engine::SceneObject* face = type == ThumbnailTypes::Category ? CategoryThumbnail.Get()
                                : type == ThumbnailTypes::Item   ? ItemThumbnail.Get()
                                                                 : nullptr;
    // ItemMinimal has no face here and lands on this line.
    if (!face) return _chosen;
    Show(face, true);
    _chosen = face->GetComponent<ThumbnailHelper>();
    return _chosen;
}

ThumbnailHelper* ThumbnailHybrid::ShowOnly(ThumbnailTypes type) {
    Show(type == ThumbnailTypes::Category ? ItemThumbnail.Get() : CategoryThumbnail.Get(), false);
    return SetThumbnailType(type);
}

}  // namespace game
