#pragma once
// The kinds of scenery a platform segment shows, and the role a segment plays within a run of
// segments of one kind. Both are stored by value in scene content and tuning files, so the
// numbers are fixed.

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class EPlatformTypes { Station = 0, StationRoofless = 1, Road = 2, Crossing = 3, Highway = 4 };

enum class EPlatformSections { Start = 0, Loop = 1, Exit = 2 };

inline constexpr int kPlatformTypeCount = 5;
inline constexpr std::array<EPlatformTypes, kPlatformTypeCount> kAllPlatformTypes = {
    EPlatformTypes::Station, EPlatformTypes::StationRoofless, EPlatformTypes::Road, EPlatformTypes::Crossing,
    EPlatformTypes::Highway};

// The value's name ("Station", "Loop"); empty for a value outside the list.
std::string_view ToString(EPlatformTypes type);
std::string_view ToString(EPlatformSections section);
// The value named `name`, or nothing.
std::optional<EPlatformTypes> ParsePlatformType(std::string_view name);

}  // namespace game
