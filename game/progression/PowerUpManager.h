#pragma once
// The owner of the timed power-ups, their upgrades and the consumables a run can use. A
// per-scene manager: every game scene has its own, set up with the upgrade tables, which takes
// the player's power-up levels and consumable stock from the player record when it is loaded
// and changes that record's maps in place, so they are saved with the record.
//
// A power-up granted by a pickup lasts the duration its upgrade table gives for the player's
// level: OnActivatePowerUp(type, duration) at the start, OnDeactivatePowerUp(type) when the
// duration has run out; the scooter also announces OnScooterPreDeactivate 3.5 s before its end,
// so the world stops laying sky coins and the runner starts to land in time. Everything that
// reacts (the runner, the level, the coin spawner, the HUD) listens to these channels; the
// manager itself acts on nothing but its own state and the player record.
//
// Upgrades are bought with coins, one level at a time: the price of a level is the Cost of its
// table entry; a refused payment changes nothing but the feedback (OnShowNotEnoughCoins and the
// "UpgradeFailed" sound). OnSetPowerUpDetails tells the store each level and the price of the
// next, -1 at the top level.
//
// A run's consumable is chosen before the run (ActivateConsumable spends one and starts the
// run); the run manager uses it at fixed moments (UseConsumable: the head start when the start
// animation ends, the extra life at a death), and doubles the score at the end for ScoreDouble,
// which stays in force to the end of the run. The revive offer revives through Revive(), after
// spending an extra life from the stock (ExtraLifeUsed) or after a rewarded advert.
//
// A player level outside its table (a save made with longer tables) is read as the nearest
// level the table has, with a warning; the stored level is left as it is.

#include "engine/core/Channel.h"
#include "engine/routine/Routine.h"
#include "game/foundation/GenericSingleton.h"
#include "game/foundation/OrderedMap.h"
#include "game/progression/EConsumables.h"
#include "game/progression/EPowerUpType.h"
#include "game/progression/PowerUpUpgradeDetails.h"

#include <vector>

namespace game {

struct PlayerData;

class PowerUpManager : public GenericSingleton<PowerUpManager> {
public:
    static constexpr float kHeadStartDuration = 10.0f;
    static constexpr float kScooterPreDeactivateLead = 3.5f;
    // The next upgrade cost of a power-up at its top level.
    static constexpr int kNoNextUpgrade = -1;

    // Editor value: one upgrade table per power-up type.
    std::vector<PowerUpUpgradeDetails> _powerUpDetails;
    // A revive was granted from the revive offer in this scene: the runner then revives without
    // its usual pause.
    bool IsReviveFromMenu = false;

    static inline engine::Channel<EPowerUpType, float> OnActivatePowerUp;
    static inline engine::Channel<EPowerUpType> OnDeactivatePowerUp;
    static inline engine::Channel<> OnScooterPreDeactivate;

    static inline engine::Channel<EConsumables> OnActivateConsumable;
    static inline engine::Channel<EConsumables> OnStartConsumableEffect;
    static inline engine::Channel<> OnEndHeadStartEffect;
    // Type, level, next upgrade cost (-1 at the top level).
    static inline engine::Channel<EPowerUpType, int, int> OnSetPowerUpDetails;
    static inline engine::Channel<EConsumables, int> OnSetConsumableDetails;
    static inline engine::Channel<const std::vector<EConsumables>&> OnShowConsumableButtons;
    static inline engine::Channel<> OnShowNotEnoughCoins;

    EConsumables EActiveConsumable() const { return _eActiveConsumable; }

    // Starts a power-up for the duration of the player's level (a pickup was collected). A type
    // without a table is a set-up error: logged, and nothing starts.
    void ActivatePowerUp(EPowerUpType eType);
    bool IsPowerUpActive(EPowerUpType powerUpType) const;
    // Buys the next level of `type` with the player's coins. The store asks only below the top
    // level; a request at the top level (or before the player record is loaded) is logged and
    // changes nothing.
    void RequestUpgradePowerUp(EPowerUpType type);

    // Announces every level with its next price and every consumable count again, as at the
    // player record's load (the store asks when it is shown). Nothing before the record is loaded.
    void AnnounceDetails();

    // True, after offering the owned consumables (OnShowConsumableButtons, in the stock's
    // order), when the player owns any; false otherwise, and the run may start at once.
    bool HasConsumables();
    bool HasConsumable(EConsumables type) const;
    // The player chose `type` for this run: it is in force, one is spent, and the run starts.
    // Stock counts never go below 0: with none of `type` in stock the run starts without it.
    void ActivateConsumable(EConsumables type);
    // The consumable in force takes effect: the head start ends 10 s later, anything else is
    // used up at once.
    void UseConsumable();
    // The revive offer grants a revive: the runner revives at once (OnStartConsumableEffect with
    // ExtraLife), and IsReviveFromMenu stays set for the rest of the scene.
    void Revive();
    // The revive offer spends one extra life from the stock (no channel).
    void ExtraLifeUsed();
    // Adds `count` to the stock of `type` (a mission's final reward, MissionEvents::OnFinalRewardClaimed).
    void AddConsumable(EConsumables type, int count);
    // A mission's final reward announced now is paid: the player record is loaded and the
    // manager is enabled, so it hears the announcement.
    bool CanPayFinalReward() const { return _consumablesCount && IsActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayerDataLoaded(PlayerData& playerData);
    // The missions' final reward: added to the stock.
    void FinalRewardClaimed(EConsumables type, int count);
    const PowerUpUpgradeDetails* FindDetails(EPowerUpType type) const;
    // The player's level of the table's type, within the table.
    int Level(const PowerUpUpgradeDetails& details) const;
    static int NextUpgradeCost(const PowerUpUpgradeDetails& details, int level);
    engine::Routine HeadStartProcess();
    engine::Routine PowerUpProcess(EPowerUpType type, float duration);
    engine::Routine ScooterPreDeactivateProcess(float wait);

    EConsumables _eActiveConsumable = EConsumables::None;
    std::vector<EPowerUpType> _eActivePowerUpList;
    EnumMap<EPowerUpType, int>* _powerUpLevels = nullptr;     // the player record's own map
    EnumMap<EConsumables, int>* _consumablesCount = nullptr;  // the player record's own map
    std::vector<EConsumables> _offered;
};

}  // namespace game
