// A save that cannot be made is told to the player: the local data store's report becomes the
// toast "Progress can't be saved: <reason>", each time it comes, and nothing once the listener
// has gone.

#include "game/foundation/LocalDataManager.h"
#include "game/ui/framework/SaveProblemToast.h"
#include "tests/game/ui/framework/FrameworkFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::LocalDataManager;
using game::SaveProblemToast;
using game::UIToastNotification;

class SaveProblemToastTest : public testing_support::FrameworkFixture {};

TEST_F(SaveProblemToastTest, EachFailedSaveShowsItsReasonForAFewSeconds) {
    SaveProblemToast& listener = engine::SceneObject::Create("UiServices").AddComponent<SaveProblemToast>();
    LocalDataManager::OnSaveFailed.Raise(std::string("the disk is full"));
    UIToastNotification* toast = UIToastNotification::Instance();
    ASSERT_NE(toast, nullptr);
    StepSeconds(1);
    EXPECT_TRUE(toast->IsPanelActive);
    EXPECT_EQ(toast->GetToastText()->Text(), "Progress can't be saved: the disk is full");
    StepSeconds(SaveProblemToast::kToastSeconds);
    EXPECT_FALSE(toast->IsPanelActive) << "the game plays on";

    LocalDataManager::OnSaveFailed.Raise(std::string("the data folder cannot be written"));
    StepSeconds(1);
    EXPECT_TRUE(toast->IsPanelActive);
    EXPECT_EQ(toast->GetToastText()->Text(), "Progress can't be saved: the data folder cannot be written");
    StepSeconds(SaveProblemToast::kToastSeconds);

    listener.Owner().SetActive(false);
    LocalDataManager::OnSaveFailed.Raise(std::string("the disk is full"));
    StepSeconds(1);
    EXPECT_FALSE(toast->IsPanelActive);
}

}  // namespace
