/*
 * Turns a player profile into JSON text and back, and adds up its achievement values. The list
 * stays optional throughout: an absent one is written as null, and null or a missing key reads
 * back as absent, so an empty list and no list remain distinct over a round trip. Reading builds a
 * local profile and hands it over only at the end.
 */
#include "game/run/GameSaveData.h"

#include <nlohmann/json.hpp>

namespace game::GameSaveData {

using Json = nlohmann::ordered_json;

void PlayerProfile::SetData(std::string_view name, int value) {
    // The first entry with the name takes the value, so adding through here never makes a second
    // entry for one name.
    if (!AchievementDataList) AchievementDataList.emplace();
    for (ZarvoAchievementData& entry : *AchievementDataList) {
        if (entry.Name == name) {
            entry.Value += value;
            return;
        }
    }
    AchievementDataList->push_back({std::string(name), value});
}

std::string ToJsonText(const PlayerProfile& profile) {
    Json j = Json::object();
    j["PlayerName"] = profile.PlayerName();
    if (profile.AchievementDataList) {
        Json list = Json::array();
        for (const ZarvoAchievementData& entry : *profile.AchievementDataList) {
            list.push_back(Json{{"Name", entry.Name}, {"Value", entry.Value}});
        }
        j["AchievementDataList"] = std::move(list);
    } else {
        j["AchievementDataList"] = nullptr;
    }
    return j.dump();
}

bool FromJsonText(std::string_view text, PlayerProfile& out) {
    // With exceptions turned off, a syntax error yields a discarded value instead of a throw.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    std::string name;
    if (const auto it = j.find("PlayerName"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) return false;
        name = it->get<std::string>();
    }
    PlayerProfile profile(std::move(name));
    if (const auto it = j.find("AchievementDataList"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) return false;
        auto& list = profile.AchievementDataList.emplace();
        for (const Json& item : *it) {
            if (!item.is_object()) return false;
            ZarvoAchievementData entry;
            if (const auto n = item.find("Name"); n != item.end() && !n->is_null()) {
                if (!n->is_string()) return false;
                entry.Name = n->get<std::string>();
            }
            if (const auto v = item.find("Value"); v != item.end()) {
                // A null or a fraction such as 1.5 rejects the whole profile, while a missing
                // Value keeps the default 0.
                if (!v->is_number_integer()) return false;
                entry.Value = v->get<int>();
            }
            list.push_back(std::move(entry));
        }
    }
    out = std::move(profile);
    return true;
}

}  // namespace game::GameSaveData
