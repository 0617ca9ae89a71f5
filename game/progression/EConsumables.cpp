/*
 * Maps consumables to their names and back; parsing compares against ToString, so both directions
 * share one list of names.
 */
#include "game/progression/EConsumables.h"

namespace game {

std::string_view ToString(EConsumables type) {
    switch (type) {
        case EConsumables::ExtraLife: return "ExtraLife";
        case EConsumables::HeadStart: return "HeadStart";
        case EConsumables::ScoreDouble: return "ScoreDouble";
        case EConsumables::None: return "None";
    }
    return {};
}

std::optional<EConsumables> ParseConsumable(std::string_view name) {
    for (EConsumables type : kAllConsumables) {
        if (ToString(type) == name) return type;
    }
    // kAllConsumables leaves None out, so it needs its own test.
    if (name == ToString(EConsumables::None)) return EConsumables::None;
    return std::nullopt;
}

}  // namespace game
