#include "game/progression/PlayerData.h"

#include "engine/util/Log.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace game {

namespace {

using Json = nlohmann::ordered_json;

template <typename E>
Json MapObject(const EnumMap<E, int>& map) {
    Json j = Json::object();
    for (const auto& [key, value] : map) j[std::string(ToString(key))] = value;
    return j;
}

// Each field, when present, must have its kind; a missing field keeps what `out` holds.
bool ReadBool(const Json& j, const char* field, bool& out) {
    const auto it = j.find(field);
    if (it == j.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

// An integer of the JSON text, when it fits in 64 signed bits: one above that range is not read
// as the negative number its bits would make.
std::optional<int64_t> Int64Of(const Json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return value.get<int64_t>();
}

bool ReadInt64(const Json& j, const char* field, int64_t& out) {
    const auto it = j.find(field);
    if (it == j.end()) return true;
    const std::optional<int64_t> v = Int64Of(*it);
    if (!v) return false;
    out = *v;
    return true;
}

// Entries replace the defaults in place; a key that names no value of the enumeration is
// dropped with a warning (a later version may know it), a count that is not an integer or does
// not fit in 32 bits makes the text unreadable.
template <typename E, typename Parse>
bool ReadMap(const Json& j, const char* field, EnumMap<E, int>& out, Parse parse) {
    const auto it = j.find(field);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_object()) return false;
    for (const auto& [key, value] : it->items()) {
        const std::optional<int64_t> v = Int64Of(value);
        if (!v || *v < INT32_MIN || *v > INT32_MAX) return false;
        const std::optional<E> type = parse(key);
        if (!type) {
            engine::Log::Warning("PlayerData: unknown {} entry '{}' dropped", field, key);
            continue;
        }
        out.Set(*type, static_cast<int>(*v));
    }
    return true;
}

}  // namespace

std::string ToJsonText(const PlayerData& data) {
    Json j = Json::object();
    j["IsWelcomeScreenShown"] = data.IsWelcomeScreenShown;
    j["IsFTUEComplete"] = data.IsFTUEComplete;
    j["HighestRunDistance"] = data.HighestRunDistance;
    j["Coins"] = data.Coins;
    j["ConsumablesCount"] = MapObject(data.ConsumablesCount);
    j["PowerUpLevels"] = MapObject(data.PowerUpLevels);
    return j.dump();
}

bool FromJsonText(std::string_view text, PlayerData& out) {
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    PlayerData data;
    const bool ok = ReadBool(j, "IsWelcomeScreenShown", data.IsWelcomeScreenShown) &&
                    ReadBool(j, "IsFTUEComplete", data.IsFTUEComplete) &&
                    ReadInt64(j, "HighestRunDistance", data.HighestRunDistance) &&
                    ReadInt64(j, "Coins", data.Coins) &&
                    ReadMap(j, "ConsumablesCount", data.ConsumablesCount, ParseConsumable) &&
                    ReadMap(j, "PowerUpLevels", data.PowerUpLevels, ParsePowerUpType);
    if (!ok) return false;
    out = std::move(data);
    return true;
}

}  // namespace game
