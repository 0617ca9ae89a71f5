// The advert-consent question as the interface asks it for the ads manager: a yes/no pop-up whose
// Accept and Decline answer the manager once, after the box has faded out; a box that cannot be
// shown declines at once; the prompt goes with its component.

#include "game/ads/AdsManager.h"
#include "game/ui/framework/AdsConsentPrompt.h"
#include "tests/game/ui/framework/FrameworkFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using game::AdsConsentPrompt;
using game::AdsManager;
using game::UIPopupBox;

// The manager and the prompt sit on separate objects and meet only through the static
// `AdsManager::AskConsent`, so the tests can switch the prompt off without touching the manager.
class AdsConsentPromptTest : public testing_support::FrameworkFixture {
protected:
    void SetUp() override {
        // The base goes first: it starts the engine and registers the pop-up template from which
        // the prompt's box is built.
        FrameworkFixture::SetUp();
        engine::SceneObject& o = engine::SceneObject::Create("Ads");
        _manager = &o.AddComponent<AdsManager>();
        _prompt = &engine::SceneObject::Create("UiServices").AddComponent<AdsConsentPrompt>();
    }
    void TearDown() override {
        // The hook is static and outlives the test. One test leaves a lambda in it that refers to
        // a local variable, so it is emptied before anything else can call it.
        AdsManager::AskConsent = {};
        FrameworkFixture::TearDown();
    }
    AdsManager* _manager = nullptr;
    AdsConsentPrompt* _prompt = nullptr;
};

TEST_F(AdsConsentPromptTest, AcceptAndDeclineAnswerTheManagerOnceTheBoxHasGone) {
    struct Case {
        const char* what;
        bool accept;
    };
    // Both answers run against the same manager and prompt, so the second round also shows that
    // the question can be asked again after an answer.
    for (const Case c : {Case{"accept", true}, Case{"decline", false}}) {
        SCOPED_TRACE(c.what);
        std::optional<bool> heard;
        int answers = 0;
        _manager->AskForConsent(false, [&](bool consent) {
            heard = consent;
            ++answers;
        });
        UIPopupBox* box = UIPopupBox::Instance();
        ASSERT_NE(box, nullptr);
        Settle();
        EXPECT_TRUE(box->IsPanelActive);
        EXPECT_EQ(box->Description->Text(), "We request your permission to show ads, \nPlease Accept.");
        // Showing the box must not answer by itself, even once its fade-in is over.
        EXPECT_FALSE(heard) << "the player has not answered";
        if (c.accept) box->OnYes();
        else box->OnNo();
        Settle();
        // An empty optional is not equal to `false`, so the decline round passes only if the
        // callback really ran.
        EXPECT_EQ(heard, c.accept);
        EXPECT_EQ(answers, 1);
        EXPECT_FALSE(box->IsPanelActive);
    }
}

TEST_F(AdsConsentPromptTest, ABoxThatCannotBeShownDeclinesAtOnce) {
    // With no templates registered the box cannot be built. The answer is then checked without
    // stepping time, so the refusal has to come within the call.
    engine::Templates::Clear();
    std::optional<bool> heard;
    _manager->AskForConsent(false, [&](bool consent) { heard = consent; });
    EXPECT_EQ(heard, false);
    EXPECT_FALSE(_manager->IsInitialized());
}

TEST_F(AdsConsentPromptTest, ThePromptGoesWithItsComponentAndLeavesAnotherOneAlone) {
    ASSERT_TRUE(AdsManager::AskConsent);
    _prompt->Owner().SetActive(false);
    EXPECT_FALSE(AdsManager::AskConsent);

    _prompt->Owner().SetActive(true);
    bool othersAsked = false;
    // Takes the hook over from the prompt. Switching the prompt off must then leave it in place,
    // so the prompt may clear only what it installed itself.
    AdsManager::AskConsent = [&](const std::string&, bool, AdsManager::ConsentCallback) { othersAsked = true; };
    _prompt->Owner().SetActive(false);
    ASSERT_TRUE(AdsManager::AskConsent) << "a prompt installed by someone else stays";
    // A null callback is enough, as the replacement hook just notes that it was asked.
    _manager->AskForConsent(false, nullptr);
    EXPECT_TRUE(othersAsked);
}

}  // namespace
