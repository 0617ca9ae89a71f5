// A thumbnail's own states: locked premium content, the progress of a download (which keeps
// clicks off until its state is set again) and the reset of a click.

#include "game/foundation/LocalDataManager.h"
#include "tests/game/catalogue/CatalogueFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace catalogue_test;

class ThumbnailHelperTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneObject& holder = CreateUiObject("Holder", nullptr);
        _thumbnail = &Face(holder, "Item", true);
        StepFrames(1);
        // Item clicks and store clicks have separate counters, so a test can tell which of the two
        // callbacks a press reached.
        _thumbnail->SetDetails("Item", "", {}, [this] { ++_clicks; }, [this] { ++_storeClicks; }, std::nullopt);
    }

    void Press() { _thumbnail->Owner().GetComponent<engine::Button>()->Press(); }

    ThumbnailHelper* _thumbnail = nullptr;
    int _clicks = 0;
    int _storeClicks = 0;
};

TEST_F(ThumbnailHelperTest, PremiumContentIsLockedAndItsClickGoesToTheStore) {
    _thumbnail->SetFreeContent(false);
    EXPECT_TRUE(_thumbnail->PremiumPanel->ActiveSelf());
    EXPECT_FALSE(_thumbnail->PlayIcon->ActiveSelf());
    EXPECT_FALSE(_thumbnail->DownloadIcon->ActiveSelf());
    Press();
    EXPECT_EQ(_storeClicks, 1);
    EXPECT_EQ(_clicks, 0);

    // The wait outlasts ClickResetTime, so the press on the locked item cannot affect the next
    // one.
    StepSeconds(_thumbnail->ClickResetTime + 0.1);
    _thumbnail->SetFreeContent(true);
    EXPECT_FALSE(_thumbnail->PremiumPanel->ActiveSelf());
    EXPECT_TRUE(_thumbnail->DownloadIcon->ActiveSelf()) << "not downloaded yet";
    Press();
    EXPECT_EQ(_clicks, 1);

    // Turning downloads off does not redraw the thumbnail here; SetFreeContent is called again to
    // choose the icon from the new setting.
    game::LocalDataManager::Instance().SaveData.AllowContentDownload = false;
    _thumbnail->SetFreeContent(true);
    EXPECT_TRUE(_thumbnail->PlayIcon->ActiveSelf()) << "without downloads, content plays as it comes";
}

TEST_F(ThumbnailHelperTest, ADownloadInProgressKeepsClicksOffUntilTheStateIsSetAgain) {
    _thumbnail->SetFreeContent(true);
    std::vector<bool> downloading;
    _thumbnail->IfDownloading.Subscribe([&downloading](bool on) { downloading.push_back(on); });
    _thumbnail->ShowProgress(30);
    EXPECT_EQ(downloading, (std::vector<bool>{false})) << "no download under way: nothing shown";
    EXPECT_FALSE(_thumbnail->LoaderImage->Owner().ActiveSelf());

    // ShowProgress does not start a download itself: the same call with 30 left the loader hidden
    // until this flag was set.
    _thumbnail->IsDownloading = true;
    _thumbnail->ShowProgress(30);
    EXPECT_TRUE(_thumbnail->LoaderImage->Owner().ActiveSelf());
    // Progress is a percentage and the fill a fraction: 30 / 100 = 0.3.
    EXPECT_FLOAT_EQ(_thumbnail->LoaderImage->FillAmount(), 0.3f);
    EXPECT_FALSE(_thumbnail->DownloadIcon->ActiveSelf());
    Press();
    // The second press comes after the reset time, so the click reset cannot be what ignores it.
    // That leaves the running download as the reason.
    StepSeconds(_thumbnail->ClickResetTime + 0.5);
    Press();
    EXPECT_EQ(_clicks, 0) << "clicks during a download are ignored";

    // Setting the state accepts clicks again. The count of 1 below also shows that the two ignored
    // presses were dropped, not saved up.
    _thumbnail->SetThumbnailState(true, false, false, {});
    EXPECT_FALSE(_thumbnail->LoaderImage->Owner().ActiveSelf());
    EXPECT_TRUE(_thumbnail->PlayIcon->ActiveSelf());
    Press();
    EXPECT_EQ(_clicks, 1);
}

}  // namespace
