#pragma once
// Names fixed by the stored formats: the save file's key and extension, the default language,
// and where the settings asset lives among the shipped resources.

#include <string_view>

namespace game {

struct BaseConstants {
    static constexpr std::string_view SAVE_DATA_KEY = "VeltraData";
    static constexpr std::string_view SAVE_EXTENSION = ".veltra";
    static constexpr std::string_view DEFAULT_LANGUAGE = "English";
    static constexpr std::string_view ProjectSettingsPath = "Resources/Settings";
    static constexpr std::string_view RelativeSettingsPath = "Settings";
    static constexpr std::string_view ProjectSettingsAssetExtension = ".asset";
};

}  // namespace game
