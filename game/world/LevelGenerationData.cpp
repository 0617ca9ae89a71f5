/*
 * Turns the text of the segment repetition ranges into records, all or nothing: the first entry at
 * fault rejects the whole text. Load fetches the resource and hands it to Parse, and falls back to
 * Defaults when either step gives nothing, so its caller gets a list with every type in it.
 */
#include "game/world/LevelGenerationData.h"

#include "engine/platform/Resources.h"
#include "engine/util/Log.h"
#include "game/foundation/JsonArrayField.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {

namespace {

using nlohmann::json;

// A number counts only when the JSON holds an integer: 2 can name a type, while 2.0 is stored as a
// floating-point value and gives nothing.
std::optional<EPlatformTypes> ReadType(const json& value) {
    if (value.is_string()) return ParsePlatformType(value.get<std::string>());
    if (value.is_number_integer()) {
        const int n = value.get<int>();
        if (n >= 0 && n < kPlatformTypeCount) return static_cast<EPlatformTypes>(n);
    }
    return std::nullopt;
}

}  // namespace

LevelGenerationData LevelGenerationData::Defaults() {
    LevelGenerationData data;
    for (EPlatformTypes type : kAllPlatformTypes) data.PlatformGenerationDataList.push_back({type, {1, 3}});
    return data;
}

std::optional<LevelGenerationData> LevelGenerationData::Parse(std::string_view text, std::string* problem) {
    const auto fail = [&](std::string why) -> std::optional<LevelGenerationData> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    const std::optional<json> list = JsonArrayField(text, "PlatformGenerationDataList", "", problem);
    if (!list) return std::nullopt;
    LevelGenerationData data;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        // An entry that is no object gets end() here, so it has no type and is rejected before the
        // lookup of "Repition", which needs an object.
        const auto typeValue = entry.is_object() ? entry.find("EPlatformType") : entry.end();
        const auto type = typeValue != entry.end() ? ReadType(*typeValue) : std::nullopt;
        if (!type) return fail(fmt::format("PlatformGenerationDataList[{}]: no known \"EPlatformType\"", i));
        const auto range = entry.find("Repition");
        const auto number = [&](const char* key) -> std::optional<double> {
            if (range == entry.end() || !range->is_object()) return std::nullopt;
            const auto it = range->find(key);
            if (it == range->end() || !it->is_number()) return std::nullopt;
            return it->get<double>();
        };
        // Read as doubles, so the check below sees the written value: a Max of 100.000001 is
        // refused, though as a float it would have become exactly 100.
        const std::optional<double> min = number("Min");
        const std::optional<double> max = number("Max");
        if (!min || !max) {
            return fail(fmt::format("PlatformGenerationDataList[{}] ({}): no \"Repition\" with numbers Min and Max", i,
                                    ToString(*type)));
        }
        // Checked before the narrowing to float: the draw becomes a whole count of segments.
        if (!(*min >= 0 && *min <= *max && *max <= kMaxRepetition)) {
            return fail(fmt::format("PlatformGenerationDataList[{}] ({}): the range {} to {} is not 0 <= Min <= Max <= {}",
                                    i, ToString(*type), *min, *max, kMaxRepetition));
        }
        data.PlatformGenerationDataList.push_back({*type, {static_cast<float>(*min), static_cast<float>(*max)}});
    }
    // Runs after the loop because a type may stand anywhere in the list. A repeated type passes
    // and keeps both entries in file order; a type left out rejects the text.
    for (EPlatformTypes type : kAllPlatformTypes) {
        bool found = false;
        for (const PlatformGenerationData& d : data.PlatformGenerationDataList) found = found || d.EPlatformType == type;
        if (!found) return fail(fmt::format("there is no entry for {}", ToString(type)));
    }
    return data;
}

LevelGenerationData LevelGenerationData::Load() {
    const std::optional<std::string> text = engine::Resources::LoadText("LevelGeneration");
    // Stands for the case without a text; when Parse rejects an entry, its own sentence replaces
    // this one.
    std::string problem = "the resource is missing";
    if (text) {
        if (std::optional<LevelGenerationData> data = Parse(*text, &problem)) return std::move(*data);
    }
    engine::Log::Error("LevelGeneration rejected: {}; every segment type repeats 1 to 3 times", problem);
    return Defaults();
}

}  // namespace game
