#pragma once
// The kinds of pattern obstacle. The name says how the runner gets past and the footprint in
// tiles, rows by lanes as the pattern grid is indexed: Block1Tile (change lane), Jump1x1 (jump),
// Jump1x2 (jump; one row deep, two lanes wide), Jump2x1 (jump; two rows deep, one lane wide),
// SlideJump (slide under or jump over) and SlideOnly (slide under). The numbers are written in
// level data files, so they are fixed.

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class EObstacleTypes { Block1Tile = 0, Jump1x1 = 1, Jump1x2 = 2, Jump2x1 = 3, SlideJump = 4, SlideOnly = 5 };

inline constexpr int kObstacleTypeCount = 6;
inline constexpr std::array<EObstacleTypes, kObstacleTypeCount> kAllObstacleTypes = {
    EObstacleTypes::Block1Tile, EObstacleTypes::Jump1x1,   EObstacleTypes::Jump1x2,
    EObstacleTypes::Jump2x1,    EObstacleTypes::SlideJump, EObstacleTypes::SlideOnly};

// The value's name ("Jump1x1"); empty for a value outside the list.
std::string_view ToString(EObstacleTypes type);

// A cell's PatternID as the level data writes it: a type's name or its decimal number. An
// integer that is not one of the types parses as that number cast to the enumeration (the
// placement then finds no template and falls back to the default type), one beyond int range as
// the nearest int; anything else is nothing. "00" is the empty cell and is not a type.
std::optional<EObstacleTypes> ParseObstacleType(std::string_view patternId);

inline constexpr std::string_view kEmptyPatternId = "00";

// One of the six values (a parsed number may be outside them).
bool IsKnownObstacleType(EObstacleTypes type);

}  // namespace game
