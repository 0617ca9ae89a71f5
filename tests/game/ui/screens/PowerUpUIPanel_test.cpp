/*
 * Builds the power-up store panel by hand in a headless scene and checks what it displays against
 * the player record. Each test calls Load before MakeStore, since Load replaces the canvas that
 * the store and its offer hang from. The test then changes the record, calls the panel or spends a
 * consumable through the offer, and reads the outcome back from the bars, labels and buttons that
 * MakeStore wired in. Prices and level counts come from the fixture's tables, so the expected
 * numbers here change with them.
 */
#include "game/ui/screens/PowerUpUIPanel.h"

#include "tests/game/ui/screens/ScreensFixture.h"

#include <gtest/gtest.h>

namespace screens_tests {
namespace {

using game::EConsumables;
using game::EPowerUpType;
using game::PowerUpManager;

class PowerUpUIPanelTest : public ScreensFixture {
protected:
    // A store of one row per power-up (four bars each) and one count per consumable, with the
    // offer beside it; shown at once unless asked otherwise.
    void MakeStore(bool show = true) {
        _offer = &MakeOffer();
        engine::SceneObject& root = engine::CreateUiObject("Store", _canvas);
        // The root stays inactive while its parts are wired, so the panel first wakes at
        // SetActive(true) below, with its references already filled in.
        root.SetActive(false);
        _store = &root.AddComponent<game::PowerUpUIPanel>();
        _store->IsActiveOnStart = show;
        _store->_powerUpPanel = &engine::CreateUiObject("PowerUps", &root);
        _store->_boosterPanel = &engine::CreateUiObject("Boosters", &root);
        _store->_coinsText = &Label(root);
        _store->_useConsumablePopUp = _offer;
        for (EPowerUpType type : game::kAllPowerUpTypes) {
            game::PowerUpUIBlocks block;
            block.EPowerUpType = type;
            block.PowerUpCostText = &Label(root);
            // Four bars match the four rows of the fixture's tables, so the last level, 3, lights
            // the whole set.
            for (int i = 0; i < 4; ++i) block.PowerUpLevelBars.emplace_back(&engine::CreateUiObject("Bar", &root));
            engine::SceneObject& button = engine::CreateUiObject("Upgrade", &root);
            button.AddComponent<engine::UiImage>();
            block.UpgradeButton = &button.AddComponent<engine::Button>();
            block.UpgradeText = &Label(button);
            _store->_powerUpUIBlocks.push_back(std::move(block));
        }
        // Rows follow the order of kConsumables, which is why the tests read HeadStart at index 1
        // and ScoreDouble at index 2.
        for (EConsumables type : kConsumables) _store->_consumableCount.push_back({type, &Label(root)});
        engine::SceneObject& strip = engine::CreateUiObject("NotEnoughCoins", &root);
        engine::LayoutRect::Of(strip).Place({0, 0}, {0, 200}, {700, 120});
        _store->_notEnoughCoinsPopUp = &engine::LayoutRect::Of(strip);
        root.SetActive(true);
        StepSeconds(0.5);
    }

    // Counts a bar by its own active flag, so the answer does not depend on whether the page
    // around it is showing.
    int BarsShown(EPowerUpType type) const {
        int shown = 0;
        for (const game::PowerUpUIBlocks& block : _store->_powerUpUIBlocks) {
            if (block.EPowerUpType != type) continue;
            for (const auto& bar : block.PowerUpLevelBars) shown += bar->ActiveSelf() ? 1 : 0;
        }
        return shown;
    }
    const game::PowerUpUIBlocks& Block(EPowerUpType type) const {
        // Indexing by the enum value works only while kAllPowerUpTypes lists the types in enum
        // order from zero, because MakeStore pushes the blocks in that order.
        return _store->_powerUpUIBlocks[static_cast<size_t>(type)];
    }

    game::ConsumablePopUpUI* _offer = nullptr;
    game::PowerUpUIPanel* _store = nullptr;
};

TEST_F(PowerUpUIPanelTest, LevelsShowAsBarsAndTheTopLevelAsMaxLevel) {
    Load(RecordWith(1, 1000));
    MakeStore();
    struct Case {
        int level, cost, bars;
    };
    // Levels count from zero and the level itself has a bar, so level 0 shows 1 bar and level 2
    // shows 3.
    const Case cases[] = {{0, 100, 1}, {2, 400, 3}};
    for (const Case& c : cases) {
        _store->SetPowerUpDetails(EPowerUpType::Magnet, c.level, c.cost);
        EXPECT_EQ(BarsShown(EPowerUpType::Magnet), c.bars);
        EXPECT_EQ(Block(EPowerUpType::Magnet).PowerUpCostText->Text(), std::to_string(c.cost));
        EXPECT_TRUE(Block(EPowerUpType::Magnet).UpgradeButton->Interactable());
    }
    // Level 3 is the last row and has no next price. The marker passed in place of a cost must
    // blank the price label and switch the button off, not appear as a number.
    _store->SetPowerUpDetails(EPowerUpType::Magnet, 3, PowerUpManager::kNoNextUpgrade);
    EXPECT_EQ(BarsShown(EPowerUpType::Magnet), 4);
    EXPECT_FALSE(Block(EPowerUpType::Magnet).UpgradeButton->Interactable());
    EXPECT_EQ(Block(EPowerUpType::Magnet).UpgradeText->Text(), "Max Level");
    EXPECT_EQ(Block(EPowerUpType::Magnet).PowerUpCostText->Text(), "");
}

// The store opens on what the record holds now, whether or not it was listening when the record
// was loaded.
TEST_F(PowerUpUIPanelTest, ReadsLevelsPricesCountsAndCoinsWhenShown) {
    Load(RecordWith(1, 700));
    MakeStore(false);
    Record().PowerUpLevels.Set(EPowerUpType::Shield, 2);
    Record().ConsumablesCount.Set(EConsumables::ScoreDouble, 5);
    Record().Coins = 750;
    // The record was written directly while the panel was hidden, so the new values can only come
    // from a read made on opening. Coins went from 700 to 750 to tell that read from one made at
    // load.
    _store->ActivatePanel(true);
    StepSeconds(0.5);
    EXPECT_EQ(BarsShown(EPowerUpType::Shield), 3);
    // Shield is at level 2, so the price shown is that of the next row, 400.
    EXPECT_EQ(Block(EPowerUpType::Shield).PowerUpCostText->Text(), "400");
    EXPECT_EQ(_store->_consumableCount[2].Text->Text(), "5");
    EXPECT_EQ(_store->_coinsText->Text(), "750");
}

TEST_F(PowerUpUIPanelTest, UpgradingChargesAndRefusalShowsTheStripForTwoSeconds) {
    Load(RecordWith(1, 150));
    MakeStore();
    // The step from level 0 to level 1 costs 100, which leaves 150 - 100 = 50 coins.
    _store->OnClickUpgradePowerUp(EPowerUpType::Scooter);
    StepFrames(1);
    EXPECT_EQ(BarsShown(EPowerUpType::Scooter), 2);
    EXPECT_EQ(_store->_coinsText->Text(), "50");

    engine::LayoutRect& strip = *_store->_notEnoughCoinsPopUp.Get();
    EXPECT_FALSE(strip.Owner().ActiveSelf());
    // The next step costs 200 and only 50 coins are left, so this one is refused.
    _store->OnClickUpgradePowerUp(EPowerUpType::Scooter);
    StepSeconds(0.4);
    EXPECT_TRUE(strip.Owner().ActiveSelf());
    EXPECT_EQ(strip.AnchoredPosition().x, _store->NotEnoughCoinsShowPos().x);
    // This reaches 1.9 s after the refusal, still inside the two seconds. The further second below
    // ends at 2.9 s, by when the strip has gone.
    StepSeconds(1.5);
    EXPECT_EQ(strip.AnchoredPosition().x, _store->NotEnoughCoinsShowPos().x) << "up for 2 s";
    StepSeconds(1);
    EXPECT_FALSE(strip.Owner().ActiveSelf());
    EXPECT_EQ(BarsShown(EPowerUpType::Scooter), 2) << "a refused upgrade changes nothing";
}

TEST_F(PowerUpUIPanelTest, ASpentConsumableUpdatesTheBoosterPageAndTheOffer) {
    Load(RecordWith(2));
    MakeStore();
    game::GameManager::Instance().CheckStartGame();
    StepSeconds(0.5);
    _offer->OnClickUseConsumable(EConsumables::HeadStart);
    // The record began with two of each consumable, so one use leaves 1 in both views.
    EXPECT_EQ(_store->_consumableCount[1].Text->Text(), "1");
    EXPECT_EQ(_offer->_consumableComponentList[1].CountText->Text(), "x1");
    EXPECT_EQ(_starts, 1);
}

TEST_F(PowerUpUIPanelTest, ThePagesSwitchAndHideTogether) {
    Load(RecordWith(1));
    MakeStore();
    _store->ActivateBoosterPanel();
    EXPECT_FALSE(_store->_powerUpPanel->ActiveSelf());
    EXPECT_TRUE(_store->_boosterPanel->ActiveSelf());
    _store->ActivatePowerUpPanel();
    EXPECT_TRUE(_store->_powerUpPanel->ActiveSelf());
    EXPECT_FALSE(_store->_boosterPanel->ActiveSelf());
    _store->DeactivateAll();
    EXPECT_FALSE(_store->_powerUpPanel->ActiveSelf());
    EXPECT_FALSE(_store->_boosterPanel->ActiveSelf());
}

}  // namespace
}  // namespace screens_tests
