#pragma once
// How long runs of each segment type last: one repetition range per platform type, read from the
// resource "LevelGeneration" ({"PlatformGenerationDataList": [{"EPlatformType": "Station",
// "Repition": {"Min": 2, "Max": 4}}, ...]}, types by name or number). A run whose drawn count is N
// is a Start, N - 1 Loops and an Exit; a count of 0 is a lone Start.

#include "game/world/EPlatformTypes.h"
#include "game/world/RangeData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct PlatformGenerationData {
    EPlatformTypes EPlatformType = EPlatformTypes::Station;
    RangeData Repition;
};

struct LevelGenerationData {
    // One entry per type; the first entry of a type is the one used.
    std::vector<PlatformGenerationData> PlatformGenerationDataList;

    // A range of 1 to 3 for every type: what the game uses when the resource is unusable.
    static LevelGenerationData Defaults();
    // The longest run of one type a range may ask for. A run is laid segment by segment, so the
    // cap is not about memory: it keeps the draw a whole number and the track varied.
    static constexpr float kMaxRepetition = 100;
    // The records of `json`, or nothing with `problem` saying what is wrong. Every type must have
    // an entry, and every range must have 0 <= Min <= Max <= kMaxRepetition.
    static std::optional<LevelGenerationData> Parse(std::string_view json, std::string* problem = nullptr);
    // The resource "LevelGeneration"; when it is missing or rejected, a log line says why and the
    // defaults are used.
    static LevelGenerationData Load();
};

}  // namespace game
