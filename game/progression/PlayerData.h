#pragma once
// The player's saved record: coins, owned consumables, power-up levels and the tutorial and
// welcome flags. It lives in the local data store under the key "PlayerData" as JSON text, keys
// named after the fields, the two maps as objects keyed by the value names.
//
// A new record holds no coins, one of each consumable and level 0 of every power-up. Reading a
// stored text starts from that record: fields present replace the defaults, map entries present
// replace the default entries in place (new keys are appended), anything missing keeps its
// default. A text that is not a JSON object, or has a field of the wrong kind, is not a record.
// The power-up manager keeps pointers to the two maps and changes them in place, so the record
// must stay where it is while that manager lives.

#include "engine/core/Channel.h"
#include "game/foundation/OrderedMap.h"
#include "game/progression/EConsumables.h"
#include "game/progression/EPowerUpType.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

struct PlayerData {
    bool IsWelcomeScreenShown = false;
    bool IsFTUEComplete = false;
    int64_t HighestRunDistance = 0;  // stored; nothing updates it
    int64_t Coins = 0;
    EnumMap<EConsumables, int> ConsumablesCount{
        {EConsumables::ScoreDouble, 1}, {EConsumables::ExtraLife, 1}, {EConsumables::HeadStart, 1}};
    EnumMap<EPowerUpType, int> PowerUpLevels{
        {EPowerUpType::Shield, 0}, {EPowerUpType::Magnet, 0}, {EPowerUpType::CoinDouble, 0}, {EPowerUpType::Scooter, 0}};

    bool operator==(const PlayerData&) const = default;
};

// The record's JSON text, and the record of a text (false when the text is not one; `out` is
// then left as it was). Found by the local data store's SetData and GetData.
std::string ToJsonText(const PlayerData& data);
bool FromJsonText(std::string_view text, PlayerData& out);

// The run manager announces the record here once it has read (or made) it at a game scene
// load; the power-up manager takes its maps from it. GameManager::OnPlayerDataLoaded is this
// channel.
inline engine::Channel<PlayerData&> OnPlayerDataLoaded;

}  // namespace game
