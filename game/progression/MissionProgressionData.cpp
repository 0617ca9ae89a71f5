/*
 * Turns the mission record into JSON text and back, and the reset moment into decimal text and
 * back. Reading checks each field as it goes and fills a local record, which reaches the caller's
 * object only after the last check. The small readers may therefore leave their targets half
 * filled on failure, since those belong to the local record. No field has a fallback: a missing
 * one refuses the text.
 */
#include "game/progression/MissionProgressionData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// One entry that is not a boolean, such as 0 or null, refuses the whole list; an empty array is
// accepted and gives no flags.
bool ReadFlags(const Json& j, const char* field, std::vector<bool>& out) {
    const auto it = j.find(field);
    if (it == j.end() || !it->is_array()) return false;
    out.clear();
    for (const Json& flag : *it) {
        if (!flag.is_boolean()) return false;
        out.push_back(flag.get<bool>());
    }
    return true;
}

bool ReadInt32(const Json& j, const char* field, int32_t& out) {
    const auto it = j.find(field);
    if (it == j.end() || !it->is_number_integer()) return false;
    const auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool ReadMission(const Json& j, MissionDetails& out) {
    if (!j.is_object()) return false;
    const auto type = j.find("MissionType");
    if (type == j.end() || !type->is_number_integer()) return false;
    const std::optional<EMissionType> missionType = MissionTypeFromNumber(type->get<int64_t>());
    const auto target = j.find("Target");
    if (!missionType || target == j.end() || !target->is_number()) return false;
    const double value = target->get<double>();
    // The range is checked as a double before the narrowing: 1e39 is finite as a double but beyond
    // the largest float, about 3.4e38, and is refused.
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) return false;
    out.MissionType = *missionType;
    out.Target = static_cast<float>(value);
    // Read last, so a mission with a bad reward has its type and target already written to `out`;
    // FromJsonText then drops the record it belongs to.
    return ReadInt32(j, "RewardGold", out.RewardGold);
}

}  // namespace

int MissionProgressionData::CompletedCount() const {
    return static_cast<int>(std::ranges::count(MissionCompletionCheckList, true));
}

std::string ToJsonText(const MissionProgressionData& data) {
    Json j = Json::object();
    j["NextResetTime"] = data.NextResetTime;
    j["FinalRewardType"] = static_cast<int>(data.FinalRewardType);
    j["FinalRewardCount"] = data.FinalRewardCount;
    Json missions = Json::array();
    for (const MissionDetails& m : data.CurrentActiveMissionList) {
        Json mission = Json::object();
        mission["MissionType"] = static_cast<int>(m.MissionType);
        // Widening a float to a double is exact, so the target reads back as the same float.
        mission["Target"] = static_cast<double>(m.Target);
        mission["RewardGold"] = m.RewardGold;
        missions.push_back(std::move(mission));
    }
    j["CurrentActiveMissionList"] = std::move(missions);
    j["MissionCompletionCheckList"] = data.MissionCompletionCheckList;
    j["RewardClaimedCheckList"] = data.RewardClaimedCheckList;
    j["IsFinalRewardClaimed"] = data.IsFinalRewardClaimed;
    return j.dump();
}

bool FromJsonText(std::string_view text, MissionProgressionData& out) {
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    MissionProgressionData data;
    const auto reset = j.find("NextResetTime");
    if (reset == j.end() || !reset->is_string()) return false;
    // Only the kind is checked here: a string that is no number passes, and is refused when
    // ParseResetTime is given it.
    data.NextResetTime = reset->get<std::string>();
    const auto rewardType = j.find("FinalRewardType");
    if (rewardType == j.end() || !rewardType->is_number_integer()) return false;
    const auto type = rewardType->get<int64_t>();
    if (type < 0 || type > static_cast<int64_t>(EConsumables::None)) return false;
    data.FinalRewardType = static_cast<EConsumables>(type);
    if (!ReadInt32(j, "FinalRewardCount", data.FinalRewardCount)) return false;
    const auto missions = j.find("CurrentActiveMissionList");
    if (missions == j.end() || !missions->is_array()) return false;
    for (const Json& m : *missions) {
        if (!ReadMission(m, data.CurrentActiveMissionList.emplace_back())) return false;
    }
    if (!ReadFlags(j, "MissionCompletionCheckList", data.MissionCompletionCheckList)) return false;
    if (!ReadFlags(j, "RewardClaimedCheckList", data.RewardClaimedCheckList)) return false;
    const auto claimed = j.find("IsFinalRewardClaimed");
    if (claimed == j.end() || !claimed->is_boolean()) return false;
    data.IsFinalRewardClaimed = claimed->get<bool>();
    const size_t n = data.CurrentActiveMissionList.size();
    // Equal lengths let an id that IsValidId accepts, which looks at the missions alone, index
    // both flag lists too.
    if (data.MissionCompletionCheckList.size() != n || data.RewardClaimedCheckList.size() != n) return false;
    out = std::move(data);
    return true;
}

std::string ResetTimeText(int64_t unixSeconds) { return std::to_string(unixSeconds); }

std::optional<int64_t> ParseResetTime(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading blank or plus sign and stops at the first character that does
    // not fit, so `ptr` must reach the end: "90" gives 90, while "90s", "+90" and a value beyond
    // 64 bits give nothing.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

}  // namespace game
