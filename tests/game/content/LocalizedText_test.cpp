#include "game/content/LocalizedText.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/content/ConfigManager.h"
#include "game/foundation/LocalDataManager.h"
#include "tests/game/foundation/FoundationFixture.h"

#include <gtest/gtest.h>

namespace {

using game::LocalizedText;

// A cache that holds one localisation file, as the store reads it.
class OneFileCache : public game::FileCacheLookup {
public:
    bool IsFileDownloaded(std::string_view url) const override { return url == "http://h/loc.json"; }
    // Together with the format below this leads the store to the Data folder and a ".json" file,
    // which is where SetUp saves the text.
    std::string GetFileTypeName(std::string_view) const override { return "Data"; }
    std::string GetFileFormat(std::string_view) const override { return "json"; }
};

class LocalizedTextTest : public foundation_test::FoundationFixture {
protected:
    void SetUp() override {
        FoundationFixture::SetUp();
        game::LocalDataManager::SetFileCacheLookup(&_cache);
        game::LocalDataManager::Instance().SaveData.MainConfigData.Set("LocalizationData", "http://h/loc.json");
        game::VxUtilities::SaveJson(R"({"Languages": ["English", "French"],
            "LocalizationTextBindings": {"Play": ["Play", "Jouer"], "Best": ["Top: today", "Record : du jour"]}})",
                                    game::VxUtilities::GetUniqueId("http://h/loc.json"), game::VxUtilities::SavePath() / "Data", ".json");
        // Comes last, as the lookup, the configured URL and the file all have to be in place
        // before the texts are read.
        LocalizedText::Reload();
    }
    void TearDown() override {
        LocalizedText::Reload();
        // The lookup is a plain pointer to a member of this fixture, so it must be cleared before
        // the fixture is destroyed.
        game::LocalDataManager::SetFileCacheLookup(nullptr);
        FoundationFixture::TearDown();
    }

    // A label authored as `text`, with the component added.
    engine::TextLabel& Label(const std::string& text) {
        auto& object = engine::SceneObject::Create("Label");
        auto& label = object.AddComponent<engine::TextLabel>();
        // The text has to be set before the component is added, so that the component finds the
        // tag in it.
        label.SetText(text);
        object.AddComponent<LocalizedText>();
        return label;
    }

    OneFileCache _cache;
};

TEST_F(LocalizedTextTest, LabelsShowTheirTagsTextOrTheirFallback) {
    game::LocalDataManager::Instance().SaveData.CurrentLanguage = "French";
    struct Case {
        const char* authored;
        const char* shown;
    };
    // French is the second language, so "Play" takes the second entry of its binding. "Quit" has
    // no binding and falls back to the part between the first and second colon, "Leave". A text
    // without a colon stays as it is.
    const Case cases[] = {
        {"Play:Play now", "Jouer"},
        {"Quit:Leave:extra", "Leave"},
        {"No tag here", "No tag here"},
        {"", ""},
    };
    for (const Case& c : cases) {
        engine::TextLabel& label = Label(c.authored);
        EXPECT_EQ(label.Text(), c.shown) << c.authored;
        EXPECT_FALSE(label.PointerTarget()) << c.authored;
    }
}

TEST_F(LocalizedTextTest, ANewConfigurationReachesActiveLabels) {
    engine::TextLabel& label = Label("Play:Play now");
    // "Play" is the English binding; the fallback would have read "Play now".
    EXPECT_EQ(label.Text(), "Play");
    game::LocalDataManager::Instance().SaveData.CurrentLanguage = "French";
    game::ConfigManager::OnLocalizationTextLoaded.Raise();
    EXPECT_EQ(label.Text(), "Jouer");
}

// A panel shown a second time switches its labels off and on: they keep their tags, whatever
// they showed meanwhile.
TEST_F(LocalizedTextTest, ALabelSwitchedOffAndOnKeepsItsTag) {
    engine::TextLabel& play = Label("Play:Play now");
    engine::TextLabel& best = Label("Best:Best run");
    ASSERT_EQ(best.Text(), "Top: today");
    for (engine::TextLabel* label : {&play, &best}) {
        // Read again as authored text, "Top: today" would look like the unknown tag "Top" with a
        // fallback, and the label would lose "Best".
        label->Owner().SetActive(false);
        label->Owner().SetActive(true);
    }
    EXPECT_EQ(best.Text(), "Top: today") << "a localised text with a colon is not a tag";
    game::LocalDataManager::Instance().SaveData.CurrentLanguage = "French";
    game::ConfigManager::OnLocalizationTextLoaded.Raise();
    EXPECT_EQ(play.Text(), "Jouer");
    EXPECT_EQ(best.Text(), "Record : du jour");

    // A text set on the label by someone else is its new authored text.
    play.Owner().SetActive(false);
    // Differs from the text the component last showed, which marks it as newly authored. "Quit"
    // has no binding, so the fallback appears.
    play.SetText("Quit:Leave");
    play.Owner().SetActive(true);
    EXPECT_EQ(play.Text(), "Leave");
}

}  // namespace
