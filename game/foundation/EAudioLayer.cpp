/*
 * Converts audio layers to their names and back. Matching is exact: "music" gives nothing, and a
 * value outside the enum gives an empty name.
 */
#include "game/foundation/EAudioLayer.h"

namespace game {

std::string_view ToString(EAudioLayer layer) {
    switch (layer) {
        case EAudioLayer::Sound: return "Sound";
        case EAudioLayer::Music: return "Music";
    }
    return {};
}

std::optional<EAudioLayer> AudioLayerFromString(std::string_view name) {
    if (name == "Sound") return EAudioLayer::Sound;
    if (name == "Music") return EAudioLayer::Music;
    return std::nullopt;
}

}  // namespace game
