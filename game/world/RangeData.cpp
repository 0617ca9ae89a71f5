/*
 * Both draws take one float from the generator; the integer form cuts 2.9 to 2.
 */
#include "game/world/RangeData.h"

#include "engine/util/Random.h"

namespace game {

float RangeData::RandomBetweenRangeInFloat() const { return engine::Random::Range(Min, Max); }

int RangeData::RandomBetweenRangeInInt() const { return static_cast<int>(RandomBetweenRangeInFloat()); }

}  // namespace game
