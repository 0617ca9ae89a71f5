#include "game/ui/screens/ConsumablePopUpUI.h"

#include "tests/game/ui/screens/ScreensFixture.h"

#include <gtest/gtest.h>

namespace screens_tests {
namespace {

using game::EConsumables;

class ConsumablePopUpUITest : public ScreensFixture {
protected:
    // The run's start asks for the offer, as the menu's start does.
    game::ConsumablePopUpUI& Offer() {
        Load(RecordWith(1));
        game::ConsumablePopUpUI& offer = MakeOffer();
        StepFrames(1);
        game::GameManager::Instance().CheckStartGame();
        return offer;
    }
};

// However the offer ends (a choice just before its time is up, a choice while it still slides
// in, or no choice), the run starts exactly once.
TEST_F(ConsumablePopUpUITest, StartsTheRunExactlyOnce) {
    struct Case {
        const char* what;
        double chooseAfter;  // seconds after the offer appeared; < 0: no choice
        EConsumables active;
    };
    const Case cases[] = {
        {"a choice at 2.9 s of the wait", 0.2 + 2.9, EConsumables::HeadStart},
        {"a choice during the slide-in", 0.05, EConsumables::HeadStart},
        {"no choice", -1, EConsumables::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::ConsumablePopUpUI& offer = Offer();
        _starts = 0;
        if (c.chooseAfter >= 0) {
            StepSeconds(c.chooseAfter);
            EXPECT_EQ(_starts, 0);
            offer.OnClickUseConsumable(EConsumables::HeadStart);
            offer.OnClickUseConsumable(EConsumables::ExtraLife);
        }
        StepSeconds(5);
        EXPECT_EQ(_starts, 1);
        EXPECT_EQ(game::PowerUpManager::Instance().EActiveConsumable(), c.active);
        EXPECT_FALSE(offer._rectTransform->Owner().ActiveSelf()) << "the strip has slid away";
        EXPECT_EQ(offer._rectTransform->AnchoredPosition().x, offer.HidePosition().x);
    }
}

TEST_F(ConsumablePopUpUITest, OnlyOwnedConsumablesCanBeChosenAndTheCountsShowAsX) {
    Load(RecordWith(0));
    Record().ConsumablesCount.Set(EConsumables::HeadStart, 3);
    game::ConsumablePopUpUI& offer = MakeOffer();
    StepFrames(1);
    game::PowerUpManager::Instance().AddConsumable(EConsumables::HeadStart, 0);
    game::GameManager::Instance().CheckStartGame();
    StepSeconds(0.5);
    for (const game::Consumable& entry : offer._consumableComponentList) {
        EXPECT_EQ(entry.Button->Interactable(), entry.EConsumableType == EConsumables::HeadStart);
    }
    const game::Consumable& headStart = offer._consumableComponentList[1];
    EXPECT_EQ(headStart.CountText->Text(), "x3");
}

// The spent consumable is in the store as soon as it is chosen: reloading the scene (a restart
// from the pause screen, which does not save) cannot give it back.
TEST_F(ConsumablePopUpUITest, AChoiceIsStoredAtOnce) {
    game::ConsumablePopUpUI& offer = Offer();
    StepSeconds(0.5);
    offer.OnClickUseConsumable(EConsumables::ExtraLife);
    EXPECT_EQ(Stored().ConsumablesCount.Get(EConsumables::ExtraLife), 0);
    EXPECT_EQ(Stored().ConsumablesCount.Get(EConsumables::HeadStart), 1);
}

}  // namespace
}  // namespace screens_tests
