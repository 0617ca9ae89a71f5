/*
 * Turns the JSON text of one other-apps item into a plain record of four strings, with an empty
 * string wherever the text supplies none.
 */
#include "game/catalogue/CrossMetaData.h"

#include <nlohmann/json.hpp>

namespace game::CrossMetaData {

OtherAppsData OtherAppsData::Read(std::string_view json) {
    // With exceptions off, malformed text parses to a discarded value, which fails the object test
    // below.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    OtherAppsData data;
    if (!j.is_object()) return data;
    const auto text = [&j](const char* key) {
        const auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    data.AppImage = text("AppImage");
    data.AppStoreLink = text("AppStoreLink");
    data.GooglePlayLink = text("GooglePlayLink");
    data.Info = text("Info");
    return data;
}

}  // namespace game::CrossMetaData
