#pragma once
// The audio layers that the player can switch off separately. The save record keeps one switch
// per layer (LocalSaveData::AudioLayerToggle, JSON keys "Sound" and "Music"); the audio
// controller reads them.

#include <optional>
#include <string_view>

namespace game {

enum class EAudioLayer { Sound = 0, Music = 1 };

std::string_view ToString(EAudioLayer layer);
std::optional<EAudioLayer> AudioLayerFromString(std::string_view name);

}  // namespace game
