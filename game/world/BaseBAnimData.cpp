/*
 * Hides the display that matches the advert's type, then hands the data to the subclass's
 * Initialize. Hiding comes first, so whatever Initialize does to the display has the last word.
 */
#include "game/world/BaseBAnimData.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"

namespace game {

void BaseBAnimData::OnCreate() {
    const engine::Ref<engine::UiImage>& display =
        BrandingData.Type == BrandingType::Image ? BrandingData.ImageAdDisplay : BrandingData.VideoAdDisplay;
    if (engine::UiImage* image = display.Get()) image->Owner().SetActive(false);
    Initialize(BrandingData);
}

void BaseBAnimData::OnDestroy() {
    if (PlaySequence.IsActive()) PlaySequence.Kill();
    if (StopSequence.IsActive()) StopSequence.Kill();
}

}  // namespace game
