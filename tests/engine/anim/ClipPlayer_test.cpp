// The clip player: named clips played once or looping, the first pose at once, the last pose
// kept, stopping, unknown names, events, and properties the clip does not animate.

#include "engine/anim/AnimationName.h"
#include "engine/anim/ClipPlayer.h"
#include "tests/engine/anim/AnimFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace anim_tests {
namespace {

class ClipPlayerTest : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        player_ = &actor_->AddComponent<ClipPlayer>();

        auto split = AnimationClip::Create("Coin_DoubleSplit", 0.5f);
        const int x = split->PositionTrack("Body");
        split->AddKey(x, 0.0f, Vec3{0, 5, 0});
        split->AddKey(x, 0.5f, Vec3{1, 5, 0});
        split->AddEvent(0.5f, "Split");
        player_->AddClip(split);

        auto spin = AnimationClip::Create("Spin", 1.0f, true);
        const int r = spin->RotationTrack("");
        spin->AddKey(r, 0.0f, Vec3{0, 0, 0});
        spin->AddKey(r, 0.5f, Vec3{0, 180, 0});
        spin->AddKey(r, 1.0f, Vec3{0, 360, 0});
        player_->AddClip(spin);
    }
    ClipPlayer* player_ = nullptr;
};

TEST_F(ClipPlayerTest, AClipPlaysOnceShowsItsFirstPoseAtOnceAndKeepsItsLast) {
    body_->Node().SetLocalPosition({7, 7, 7});
    ASSERT_TRUE(player_->Play("Coin_DoubleSplit"));
    EXPECT_EQ(BodyPosition(), (Vec3{0, 5, 0}));
    EXPECT_TRUE(player_->IsPlaying("Coin_DoubleSplit"));
    StepSeconds(0.25);
    EXPECT_NEAR(BodyPosition().x, 0.5f, 0.02f);
    StepSeconds(0.5);
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_EQ(player_->CurrentClip(), "Coin_DoubleSplit");
    EXPECT_EQ(BodyPosition(), (Vec3{1, 5, 0}));
}

TEST_F(ClipPlayerTest, ALoopingClipPlaysOnUntilStoppedAndLeavesOtherPropertiesAlone) {
    body_->Node().SetLocalPosition({3, 3, 3});
    player_->Play("Spin");
    StepSeconds(2.3);
    EXPECT_TRUE(player_->IsPlaying("Spin"));
    EXPECT_GT(player_->NormalizedTime(), 2.0f);
    player_->Stop();
    const Quat stopped = actor_->Node().LocalRotation();
    StepSeconds(0.3);
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_EQ(actor_->Node().LocalRotation(), stopped);
    EXPECT_EQ(BodyPosition(), (Vec3{3, 3, 3}));  // Spin has no track for Body
}

TEST_F(ClipPlayerTest, PlayingAgainRestartsAndAnUnknownNameIsRefused) {
    player_->Play("Coin_DoubleSplit");
    StepSeconds(0.3);
    player_->Play("Coin_DoubleSplit");
    EXPECT_EQ(player_->Time(), 0.0f);
    EXPECT_FALSE(player_->Play("Coin_Single"));
    EXPECT_TRUE(player_->IsPlaying("Coin_DoubleSplit"));
    EXPECT_EQ(Logs().Count("Clip 'Coin_Single' does not exist on 'Actor'"), 1);
}

TEST_F(ClipPlayerTest, EventsComeWhenPlaybackPassesThem) {
    std::vector<std::string> names;
    player_->OnEvent().Subscribe([&](const AnimationEvent& e) { names.emplace_back(e.name); });
    player_->Play("Coin_DoubleSplit");
    StepSeconds(0.4);
    EXPECT_TRUE(names.empty());
    StepSeconds(1.0);
    EXPECT_EQ(names, (std::vector<std::string>{"Split"}));
}

TEST_F(ClipPlayerTest, AListenerMayPlayTheNextClipFromAnEvent) {
    const int split = AnimationName::Id("Split");
    player_->OnEvent().Subscribe([&](const AnimationEvent& e) {
        if (e.id == split) player_->Play("Spin");
    });
    player_->Play("Coin_DoubleSplit");
    StepSeconds(0.7);
    EXPECT_TRUE(player_->IsPlaying("Spin"));
}

TEST_F(ClipPlayerTest, FloatTracksAreReadBackFromThePlayer) {
    auto fade = AnimationClip::Create("Fade", 1.0f);
    const int alpha = fade->FloatTrack("Alpha");
    fade->AddKey(alpha, 0.0f, 1.0f);
    fade->AddKey(alpha, 1.0f, 0.0f);
    player_->AddClip(fade);
    player_->Play("Fade");
    player_->Update(0.25f);
    EXPECT_NEAR(player_->GetFloat(AnimationName::Id("Alpha")), 0.75f, 1e-5f);
    EXPECT_EQ(player_->GetFloat(AnimationName::Id("Beta")), 0.0f);
}

}  // namespace
}  // namespace anim_tests
