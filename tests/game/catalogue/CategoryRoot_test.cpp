// The catalogue screen's navigation over a configuration, without a layout: which items each
// press lists.

#include "engine/core/SceneObject.h"
#include "game/catalogue/CategoryRoot.h"
#include "tests/support/EngineFixture.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

class CategoryRootTest : public testing_support::EngineFixture {};

TEST_F(CategoryRootTest, EachPressListsItsItemsAndAnUnreadableConfigurationListsNothing) {
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string text = R"({"Collections": [{"Name": "Apps", "CategoryData": [
        {"Name": "Old", "UID": "old", "IsFree": false, "UploadDate": "1000", "Data": {}},
        {"Name": "New", "UID": "new", "IsFree": true, "UploadDate": ")" + std::to_string(now - 3600) + R"(", "Data": {}}]}]})";
    auto& root = engine::SceneObject::Create("Catalogue").AddComponent<game::CategoryRoot>();
    StepFrames(1);
    root.Initialize(text);
    ASSERT_EQ(root.Shown().size(), 2u);
    EXPECT_EQ(root.Shown()[0]->UID, "new");
    root.PressNew();
    ASSERT_EQ(root.Shown().size(), 1u);
    EXPECT_EQ(root.Shown()[0]->UID, "new");
    root.PressFree();
    ASSERT_EQ(root.Shown().size(), 1u);
    root.PressFav();
    EXPECT_TRUE(root.Shown().empty());

    root.Initialize("{broken");
    EXPECT_TRUE(root.Shown().empty());
}

}  // namespace
