/*
 * Converts obstacle types to and from the text used in level data. Parsing tries the names first
 * and then a whole decimal number, which may lie outside the list, so callers check the result
 * with IsKnownObstacleType.
 */
#include "game/world/EObstacleTypes.h"

#include <charconv>
#include <limits>

namespace game {

std::string_view ToString(EObstacleTypes type) {
    switch (type) {
        case EObstacleTypes::Block1Tile: return "Block1Tile";
        case EObstacleTypes::Jump1x1: return "Jump1x1";
        case EObstacleTypes::Jump1x2: return "Jump1x2";
        case EObstacleTypes::Jump2x1: return "Jump2x1";
        case EObstacleTypes::SlideJump: return "SlideJump";
        case EObstacleTypes::SlideOnly: return "SlideOnly";
    }
    return {};
}

std::optional<EObstacleTypes> ParseObstacleType(std::string_view patternId) {
    // This test comes first because the number parse below would read "00" as 0 and return
    // Block1Tile.
    if (patternId == kEmptyPatternId) return std::nullopt;
    for (EObstacleTypes type : kAllObstacleTypes) {
        if (ToString(type) == patternId) return type;
    }
    int number = 0;
    const char* end = patternId.data() + patternId.size();
    const auto [ptr, ec] = std::from_chars(patternId.data(), end, number);
    // The number must use up the whole text: "3" gives Jump2x1, while "3x" stops at the x and is
    // rejected.
    if (patternId.empty() || ptr != end) return std::nullopt;
    // Still a number, only not an int: the nearest int, which is no type either.
    if (ec == std::errc::result_out_of_range) {
        number = patternId.front() == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return static_cast<EObstacleTypes>(number);
}

bool IsKnownObstacleType(EObstacleTypes type) {
    const int n = static_cast<int>(type);
    return n >= 0 && n < kObstacleTypeCount;
}

}  // namespace game
