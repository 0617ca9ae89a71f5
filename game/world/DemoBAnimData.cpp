/*
 * Shows a brand advert on a UI image, either as a tweened slideshow or, for a video, as a still
 * poster that is switched on and off. Play builds a new sequence from the current BrandingData,
 * Stop swaps it for a fade-out that ends by hiding the image, and Restart rewinds a running
 * slideshow or starts over. Both sequences drive the alpha of the same image, so Play ends them
 * before it builds.
 */
#include "game/world/DemoBAnimData.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"

namespace game {

namespace {

engine::TweenHandle FadeTo(engine::UiImage* image, float alpha, float seconds) {
    return engine::Tweens::To([image] { return image->GetColor().a; }, [image](float a) { image->SetAlpha(a); }, alpha,
                              seconds)
        .SetTarget(&image->Owner());
}

}  // namespace

void DemoBAnimData::Initialize(const game::BrandingData& brandingData) {
    // The caller may pass this object's own BrandingData, which then needs no copy.
    if (&brandingData != &BrandingData) BrandingData = brandingData;
}

void DemoBAnimData::BuildPlaySequence() {
    engine::UiImage* image = BrandingData.ImageAdDisplay.Get();
    if (!image) return;
    PlaySequence = engine::Tweens::Sequence().SetRealTime().SetTarget(&image->Owner()).SetLoops(LoopCount);
    for (size_t i = 0; i < BrandingData.AdsImages.size(); ++i) {
        PlaySequence.AppendCallback([this, image, i] {
            image->SetAlpha(0);
            // The index is checked again when the callback runs, because Initialize may have put a
            // shorter list in place since the sequence was built.
            if (i < BrandingData.AdsImages.size()) image->SetSprite(BrandingData.AdsImages[i]);
            image->Owner().SetActive(true);
        });
        PlaySequence.Append(FadeTo(image, 1, BrandingData.AnimationTime));
        PlaySequence.AppendInterval(BrandingData.DisplayTime);
        PlaySequence.Append(FadeTo(image, 0, BrandingData.TransitionTime));
    }
}

void DemoBAnimData::Play() {
    if (BrandingData.Type == BrandingType::Video) {
        if (engine::UiImage* poster = BrandingData.VideoAdDisplay.Get()) {
            if (!BrandingData.AdsVideos.empty()) poster->SetSprite(BrandingData.AdsVideos.front());
            poster->Owner().SetActive(true);
        }
        return;
    }
    // A fade-out left running would finish by deactivating the image under the new slideshow.
    if (StopSequence.IsActive()) StopSequence.Kill();
    if (PlaySequence.IsActive()) PlaySequence.Kill();
    BuildPlaySequence();
}

void DemoBAnimData::Stop() {
    if (BrandingData.Type == BrandingType::Video) {
        if (engine::UiImage* poster = BrandingData.VideoAdDisplay.Get()) poster->Owner().SetActive(false);
        return;
    }
    engine::UiImage* image = BrandingData.ImageAdDisplay.Get();
    if (!image) return;
    if (PlaySequence.IsActive()) PlaySequence.Kill();
    StopSequence = engine::Tweens::Sequence()
                       .SetRealTime()
                       .SetTarget(&image->Owner())
                       .Append(FadeTo(image, 0, BrandingData.TransitionTime))
                       .AppendCallback([image] { image->Owner().SetActive(false); });
}

void DemoBAnimData::Restart() {
    // After Stop the slideshow is no longer active, so a restart goes through Play, which also
    // cancels the fade-out.
    if (BrandingData.Type == BrandingType::Image && PlaySequence.IsActive()) {
        PlaySequence.Restart();
    } else {
        Play();
    }
}

}  // namespace game
