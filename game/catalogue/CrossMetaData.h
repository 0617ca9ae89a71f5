#pragma once
// The payload of an other-apps item ("Data"): the app's picture, its store links and a line
// about it. Missing or non-text fields read as empty.

#include <string>
#include <string_view>

namespace game::CrossMetaData {

struct OtherAppsData {
    std::string AppImage;
    std::string AppStoreLink;
    std::string GooglePlayLink;
    std::string Info;

    static OtherAppsData Read(std::string_view json);
};

}  // namespace game::CrossMetaData
