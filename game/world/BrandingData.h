#pragma once
// What a brand advert shows and how: a slideshow of pictures, or a video shown as its poster
// (the game decodes no video: each clip is its first frame or poster image, so a video advert
// shows a still), with the times of its fades and of each picture's hold.

#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class UiImage;
}

namespace game {

enum class BrandingType { Image = 0, Video = 1 };

struct BrandingData {
    // The record's identity, as every data record of the support library has it.
    std::string Name;
    std::string UID;

    BrandingType Type = BrandingType::Image;
    float TransitionTime = 0.5f;  // seconds of the fade out
    float AnimationTime = 1.0f;   // seconds of the fade in
    float DisplayTime = 1.0f;     // seconds each picture holds
    engine::Ref<engine::UiImage> ImageAdDisplay;
    // The video's display: an image showing the clip's poster.
    engine::Ref<engine::UiImage> VideoAdDisplay;
    std::vector<engine::Sprite> AdsImages;
    // Each clip as its poster (first frame).
    std::vector<engine::Sprite> AdsVideos;
};

}  // namespace game
