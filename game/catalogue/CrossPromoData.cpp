/*
 * Parses the promotion collection into a list that keeps the order of the array. A text of the
 * wrong overall shape gives an empty list and a warning, while an unusable entry is dropped alone
 * and the others still load.
 */
#include "game/catalogue/CrossPromoData.h"

#include "engine/util/Log.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

// A field's text; false when it is there but not a text.
bool ReadText(const nlohmann::json& entry, const char* key, std::string& out) {
    const auto it = entry.find(key);
    // Absent and null both count as success and leave out untouched, so the field stays empty.
    if (it == entry.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::vector<CrossPromoData> CrossPromoData::ReadCollection(std::string_view text) {
    std::vector<CrossPromoData> promotions;
    // Returning before the parse keeps an empty configuration entry from logging a warning.
    if (text.empty()) return promotions;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    const auto collections = j.is_object() ? j.find("Collections") : j.end();
    if (!j.is_object() || collections == j.end() || !collections->is_array()) {
        engine::Log::Warning("Cross promotion data is not a collection: no promotions");
        return promotions;
    }
    for (const nlohmann::json& entry : *collections) {
        // Not a promotion: not an object, or an object with none of a promotion's fields.
        if (!entry.is_object() || !(entry.contains("Banner") || entry.contains("Fullscreen") ||
                                    entry.contains("AppStoreLink") || entry.contains("GooglePlayLink"))) {
            continue;
        }
        CrossPromoData data;
        // One field of the wrong type drops the whole entry: a Banner of 5 rejects it, a Banner of
        // null does not.
        if (ReadText(entry, "Banner", data.Banner) && ReadText(entry, "Fullscreen", data.Fullscreen) &&
            ReadText(entry, "AppStoreLink", data.AppStoreLink) && ReadText(entry, "GooglePlayLink", data.GooglePlayLink)) {
            promotions.push_back(std::move(data));
        }
    }
    return promotions;
}

}  // namespace game
