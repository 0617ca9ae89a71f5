/*
 * Copies the page's active state to the highlight late in each frame, touching it only on a
 * change.
 */
#include "scenes/ui/TabHighlight.h"

#include "engine/core/SceneObject.h"

namespace scenes {

void TabHighlight::OnLateUpdate() {
    engine::SceneObject* page = _page.Get();
    engine::SceneObject* highlight = _highlight.Get();
    if (!page || !highlight) return;
    const bool up = page->ActiveSelf();
    if (highlight->ActiveSelf() != up) highlight->SetActive(up);
}

}  // namespace scenes
