/*
 * Runs the timed power-ups, sells their upgrades, and adds, spends and starts consumables, with
 * events for the listeners. Levels and stocks are not held here: PlayerDataLoaded keeps pointers
 * to the two maps of the player's record, and until then upgrades and added consumables are
 * refused with a log line, while power-ups play at level 0. A chosen consumable takes two steps:
 * ActivateConsumable takes it from stock and starts the run, and UseConsumable starts its effect.
 * Durations are waited out in routines, so an activation returns before its power-up ends.
 */
#include "game/progression/PowerUpManager.h"

#include "engine/util/Log.h"
#include "engine/util/Saturating.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/foundation/RunHost.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/PlayerData.h"
#include "game/services/AudioManager.h"
#include "game/services/FirebaseSystem.h"
#include "game/services/GPlayManager.h"

#include <algorithm>
#include <string>

namespace game {

void PowerUpManager::OnEnable() {
    // Every type active at once, some picked up again while active: room made before play.
    _eActivePowerUpList.reserve(4 * kAllPowerUpTypes.size());
    OnPlayerDataLoaded.Subscribe(this, &PowerUpManager::PlayerDataLoaded);
    MissionEvents::OnFinalRewardClaimed.Subscribe(this, &PowerUpManager::FinalRewardClaimed);
}

void PowerUpManager::OnDisable() {
    OnPlayerDataLoaded.Unsubscribe(this, &PowerUpManager::PlayerDataLoaded);
    MissionEvents::OnFinalRewardClaimed.Unsubscribe(this, &PowerUpManager::FinalRewardClaimed);
}

void PowerUpManager::FinalRewardClaimed(EConsumables type, int count) {
    AddConsumable(type, count);
    // The claim is stored at once; so are the consumables it pays.
    RunHost::Instance().SavePlayerData();
}

void PowerUpManager::PlayerDataLoaded(PlayerData& playerData) {
    _powerUpLevels = &playerData.PowerUpLevels;
    _consumablesCount = &playerData.ConsumablesCount;
    AnnounceDetails();
}

void PowerUpManager::AnnounceDetails() {
    if (!_powerUpLevels || !_consumablesCount) return;
    for (const PowerUpUpgradeDetails& details : _powerUpDetails) {
        if (details.PowerupUprades.empty()) continue;
        const int level = Level(details);
        SafeInvoke(OnSetPowerUpDetails, details.EPowerUpType, level, NextUpgradeCost(details, level));
    }
    for (const auto& [type, count] : *_consumablesCount) SafeInvoke(OnSetConsumableDetails, type, count);
}

// An entry with an empty table counts as not found, so a caller that gets a pointer may call Level
// and index the table with the result.
const PowerUpUpgradeDetails* PowerUpManager::FindDetails(EPowerUpType type) const {
    const auto it = std::find_if(_powerUpDetails.begin(), _powerUpDetails.end(),
                                 [type](const PowerUpUpgradeDetails& d) { return d.EPowerUpType == type; });
    return it == _powerUpDetails.end() || it->PowerupUprades.empty() ? nullptr : &*it;
}

// The stored level is clamped for use only and stays as it is in the record: with three entries
// the levels are 0 to 2, so a stored 7 plays as 2 and a stored -1 as 0. The table must not be
// empty, since clamp needs a top of at least 0.
int PowerUpManager::Level(const PowerUpUpgradeDetails& details) const {
    const int stored = _powerUpLevels ? _powerUpLevels->Get(details.EPowerUpType) : 0;
    const int top = static_cast<int>(details.PowerupUprades.size()) - 1;
    const int level = std::clamp(stored, 0, top);
    if (level != stored) {
        engine::Log::Warning("PowerUpManager: the player's {} level {} is outside its table (0 to {}); playing level {}",
                             ToString(details.EPowerUpType), stored, top, level);
    }
    return level;
}

// An entry's cost is the price of reaching it: with three entries, level 1 gives the cost of entry
// 2, and level 2 gives kNoNextUpgrade.
int PowerUpManager::NextUpgradeCost(const PowerUpUpgradeDetails& details, int level) {
    const int next = level + 1;
    return next < static_cast<int>(details.PowerupUprades.size()) ? details.PowerupUprades[static_cast<size_t>(next)].Cost
                                                                  : kNoNextUpgrade;
}

// --- Power-ups -----------------------------------------------------------------------------

void PowerUpManager::ActivatePowerUp(EPowerUpType eType) {
    const PowerUpUpgradeDetails* details = FindDetails(eType);
    if (!details) {
        engine::Log::Error("PowerUpManager: no upgrade table entry for {} at level {}", ToString(eType),
                           _powerUpLevels ? _powerUpLevels->Get(eType) : 0);
        return;
    }
    const float duration = details->PowerupUprades[static_cast<size_t>(Level(*details))].Value;
    // Announced before the routine adds the type to the active list, so a listener that asks
    // IsPowerUpActive during this call does not see this activation yet.
    SafeInvoke(OnActivatePowerUp, eType, duration);
    StartRoutine(PowerUpProcess(eType, duration));
    // This routine runs beside the main one and is timed from the same start: with a duration of
    // 10 and a lead of 2, say, it would announce after 8 seconds.
    if (eType == EPowerUpType::Scooter) StartRoutine(ScooterPreDeactivateProcess(duration - kScooterPreDeactivateLead));
}

bool PowerUpManager::IsPowerUpActive(EPowerUpType powerUpType) const {
    return std::find(_eActivePowerUpList.begin(), _eActivePowerUpList.end(), powerUpType) != _eActivePowerUpList.end();
}

// Each activation adds one entry and later removes one, so overlapping runs are counted by their
// entries: two 10-second runs begun at 0 and 5 keep the type active until 15, and the deactivation
// is announced at 10 and again at 15.
engine::Routine PowerUpManager::PowerUpProcess(EPowerUpType type, float duration) {
    _eActivePowerUpList.push_back(type);
    co_await engine::WaitForSeconds(duration);
    // The first entry of the type: a power-up picked up again while active runs twice.
    const auto it = std::find(_eActivePowerUpList.begin(), _eActivePowerUpList.end(), type);
    if (it != _eActivePowerUpList.end()) _eActivePowerUpList.erase(it);
    SafeInvoke(OnDeactivatePowerUp, type);
}

engine::Routine PowerUpManager::ScooterPreDeactivateProcess(float wait) {
    // A wait of no time ends at the next frame.
    if (wait > 0) {
        co_await engine::WaitForSeconds(wait);
    } else {
        co_await engine::NextFrame();
    }
    SafeInvoke(OnScooterPreDeactivate);
}

void PowerUpManager::RequestUpgradePowerUp(EPowerUpType type) {
    const PowerUpUpgradeDetails* details = FindDetails(type);
    if (!details || !_powerUpLevels) {
        engine::Log::Error("PowerUpManager: cannot upgrade {}: {}", ToString(type),
                           details ? "the player record is not loaded" : "it has no upgrade table");
        return;
    }
    const int level = Level(*details);
    const int price = NextUpgradeCost(*details, level);
    if (price == kNoNextUpgrade) {
        engine::Log::Warning("PowerUpManager: {} is at its top level {}; there is no upgrade to buy", ToString(type), level);
        return;
    }
    // The coins go here, so each check that can refuse the upgrade stands before this line or is
    // this one; past it the method runs through to the end.
    if (!RunHost::Instance().RequestCoinUsage(price)) {
        SafeInvoke(OnShowNotEnoughCoins);
        AudioManager::Instance().PlayAudio("UpgradeFailed");
        return;
    }
    const int newLevel = level + 1;
    (*_powerUpLevels)[type] = newLevel;
    const int nextCost = NextUpgradeCost(*details, newLevel);
    // Reached only by the purchase that takes the top level, since a power-up already there
    // returned above.
    if (nextCost == kNoNextUpgrade) GPlayManager::Instance().CheckAchievementComplete("Upgrade", 1);
    SafeInvoke(OnSetPowerUpDetails, type, newLevel, nextCost);
    // The coins were stored as spent; the level they bought is stored with them, so that no
    // later failure can keep the one without the other.
    RunHost::Instance().SavePlayerData();
    FirebaseSystem::Instance().LogEvent("Upgrade_Coins_Spent",
                                        {{"Coins", int64_t{price}}, {"SpentOn", std::string(ToString(type))}});
    AudioManager::Instance().PlayAudio("UpgradePowerup");
}

// --- Consumables ---------------------------------------------------------------------------

bool PowerUpManager::HasConsumables() {
    _offered.clear();
    if (_consumablesCount) {
        for (const auto& [type, count] : *_consumablesCount) {
            if (count >= 1) _offered.push_back(type);
        }
    }
    if (_offered.empty()) return false;
    SafeInvoke(OnShowConsumableButtons, _offered);
    return true;
}

bool PowerUpManager::HasConsumable(EConsumables type) const {
    return _consumablesCount && _consumablesCount->Get(type) > 0;
}

// Every path ends in StartGame, so an empty stock does not hold up the run.
void PowerUpManager::ActivateConsumable(EConsumables type) {
    int count = 0;
    if (_consumablesCount) {
        int* stock = _consumablesCount->Find(type);
        if (!stock || *stock <= 0) {
            // Nothing to spend: the run starts without it, and the stock stays at 0.
            engine::Log::Warning("PowerUpManager: no {} in stock; the run starts without one", ToString(type));
            RunHost::Instance().StartGame();
            return;
        }
        // The decrement comes first, so `count` is the stock left: spending the last one announces
        // 0.
        count = --*stock;
    }
    _eActiveConsumable = type;
    SafeInvoke(OnSetConsumableDetails, type, count);
    SafeInvoke(OnActivateConsumable, type);
    RunHost::Instance().StartGame();
}

void PowerUpManager::UseConsumable() {
    SafeInvoke(OnStartConsumableEffect, _eActiveConsumable);
    // HeadStart stays the active consumable until its routine ends; the others are cleared as soon
    // as their effect is announced.
    if (_eActiveConsumable == EConsumables::HeadStart) {
        StartRoutine(HeadStartProcess());
    } else {
        _eActiveConsumable = EConsumables::None;
    }
}

engine::Routine PowerUpManager::HeadStartProcess() {
    co_await engine::WaitForSeconds(kHeadStartDuration);
    _eActiveConsumable = EConsumables::None;
    SafeInvoke(OnEndHeadStartEffect);
}

// Starts the extra life's effect without touching the stock; ExtraLifeUsed is what lowers it.
void PowerUpManager::Revive() {
    IsReviveFromMenu = true;
    SafeInvoke(OnStartConsumableEffect, EConsumables::ExtraLife);
}

void PowerUpManager::ExtraLifeUsed() {
    int* count = _consumablesCount ? _consumablesCount->Find(EConsumables::ExtraLife) : nullptr;
    if (count && *count > 0) --*count;
    else engine::Log::Warning("PowerUpManager: no ExtraLife in stock to spend");
}

void PowerUpManager::AddConsumable(EConsumables type, int count) {
    if (!_consumablesCount) {
        engine::Log::Error("PowerUpManager: {} {} not added: the player record is not loaded", count, ToString(type));
        return;
    }
    int& stock = (*_consumablesCount)[type];
    // The sum stops at the limits of an int instead of wrapping, and a negative count cannot take
    // the stock below 0: 3 and -5 give 0.
    stock = std::max(0, engine::SaturatingAdd(stock, count));
    const int total = stock;
    SafeInvoke(OnSetConsumableDetails, type, total);
}

}  // namespace game
