/*
 * Maps platform types and sections to their names, and type names back to types by comparing
 * against ToString.
 */
#include "game/world/EPlatformTypes.h"

namespace game {

std::string_view ToString(EPlatformTypes type) {
    switch (type) {
        case EPlatformTypes::Station: return "Station";
        case EPlatformTypes::StationRoofless: return "StationRoofless";
        case EPlatformTypes::Road: return "Road";
        case EPlatformTypes::Crossing: return "Crossing";
        case EPlatformTypes::Highway: return "Highway";
    }
    return {};
}

std::string_view ToString(EPlatformSections section) {
    switch (section) {
        case EPlatformSections::Start: return "Start";
        case EPlatformSections::Loop: return "Loop";
        case EPlatformSections::Exit: return "Exit";
    }
    return {};
}

// The match is exact, including case. A new type has to be added to both the switch and
// kAllPlatformTypes, or its name will not be found here.
std::optional<EPlatformTypes> ParsePlatformType(std::string_view name) {
    for (EPlatformTypes type : kAllPlatformTypes) {
        if (ToString(type) == name) return type;
    }
    return std::nullopt;
}

}  // namespace game
