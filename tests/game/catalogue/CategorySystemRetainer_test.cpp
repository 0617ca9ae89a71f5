// The retainer: the catalogue outlives scene loads, is shown only in its own scene, and is
// refreshed each time that scene loads.

#include "game/catalogue/CategorySystemRetainer.h"
#include "game/foundation/LocalDataManager.h"
#include "tests/game/catalogue/CatalogueFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace catalogue_test;

class CategorySystemRetainerTest : public CatalogueFixture {};

TEST_F(CategorySystemRetainerTest, TheCatalogueLivesOnAndShowsOnlyInItsSceneRefreshedThere) {
    Eng().Scenes().Register("Splash", [] {});
    Eng().Scenes().Register("Game", [] {});
    SceneObject& object = _catalogue->Owner();
    auto& retainer = object.AddComponent<game::CategorySystemRetainer>();
    EXPECT_EQ(retainer.Catalogue.Get(), _catalogue) << "found on its own object";
    Show();

    Eng().Scenes().LoadScene(0);
    StepFrames(2);
    ASSERT_TRUE(retainer.Catalogue);
    EXPECT_FALSE(object.ActiveSelf()) << "hidden in another scene";

    // A favourite recorded while the catalogue was away shows once its scene is back.
    game::LocalDataManager::Instance().SaveData.FavoriteItems = game::TaggedItemInfo{{"free"}};
    Eng().Scenes().LoadScene(1);
    StepFrames(2);
    EXPECT_TRUE(object.ActiveSelf());
    ASSERT_EQ(_catalogue->FavoriteItems().size(), 1u);
    EXPECT_EQ(_catalogue->FavoriteItems().front()->UID, "free");
}

}  // namespace
