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

// Gives every test a player on the actor with two clips: a 0.5 s clip that plays once, moves Body
// and raises an event at its very end, and a looping 1 s clip that turns the actor itself. Tests
// start a clip by name, step the engine, and check what is playing, the pose and the events
// received. Both clips are added before the test body runs, so a test may call Play at once.
class ClipPlayerTest : public AnimFixture {
protected:
    void SetUp() override {
        // Must come first: it creates the actor that the player is added to.
        AnimFixture::SetUp();
        _player = &_actor->AddComponent<ClipPlayer>();

        auto split = AnimationClip::Create("Coin_DoubleSplit", 0.5f);
        const int x = split->PositionTrack("Body");
        split->AddKey(x, 0.0f, Vec3{0, 5, 0});
        split->AddKey(x, 0.5f, Vec3{1, 5, 0});
        split->AddEvent(0.5f, "Split");
        _player->AddClip(split);

        auto spin = AnimationClip::Create("Spin", 1.0f, true);
        const int r = spin->RotationTrack("");
        spin->AddKey(r, 0.0f, Vec3{0, 0, 0});
        // The middle key is needed because 0 and 360 degrees are the same orientation, and
        // blending on the short arc between them would show no turn.
        spin->AddKey(r, 0.5f, Vec3{0, 180, 0});
        spin->AddKey(r, 1.0f, Vec3{0, 360, 0});
        _player->AddClip(spin);
    }
    ClipPlayer* _player = nullptr;
};

TEST_F(ClipPlayerTest, AClipPlaysOnceShowsItsFirstPoseAtOnceAndKeepsItsLast) {
    // A position found nowhere in the clip, so the next check proves that Play itself wrote the
    // first pose, before a frame ran.
    _body->Node().SetLocalPosition({7, 7, 7});
    ASSERT_TRUE(_player->Play("Coin_DoubleSplit"));
    EXPECT_EQ(BodyPosition(), (Vec3{0, 5, 0}));
    EXPECT_TRUE(_player->IsPlaying("Coin_DoubleSplit"));
    StepSeconds(0.25);
    EXPECT_NEAR(BodyPosition().x, 0.5f, 0.02f);
    StepSeconds(0.5);
    EXPECT_FALSE(_player->IsPlaying());
    // The name of a finished clip is kept; only IsPlaying tells that it has ended.
    EXPECT_EQ(_player->CurrentClip(), "Coin_DoubleSplit");
    EXPECT_EQ(BodyPosition(), (Vec3{1, 5, 0}));
}

TEST_F(ClipPlayerTest, ALoopingClipPlaysOnUntilStoppedAndLeavesOtherPropertiesAlone) {
    _body->Node().SetLocalPosition({3, 3, 3});
    _player->Play("Spin");
    StepSeconds(2.3);
    EXPECT_TRUE(_player->IsPlaying("Spin"));
    // Loops are counted, so 2.3 s of a 1 s clip gives about 2.3.
    EXPECT_GT(_player->NormalizedTime(), 2.0f);
    _player->Stop();
    // Taken after Stop, so the comparison below shows that the rotation stays where it was
    // stopped, not reset.
    const Quat stopped = _actor->Node().LocalRotation();
    StepSeconds(0.3);
    EXPECT_FALSE(_player->IsPlaying());
    EXPECT_EQ(_actor->Node().LocalRotation(), stopped);
    EXPECT_EQ(BodyPosition(), (Vec3{3, 3, 3}));  // Spin has no track for Body
}

TEST_F(ClipPlayerTest, PlayingAgainRestartsAndAnUnknownNameIsRefused) {
    _player->Play("Coin_DoubleSplit");
    StepSeconds(0.3);
    _player->Play("Coin_DoubleSplit");
    EXPECT_EQ(_player->Time(), 0.0f);
    // The refused call returns false and leaves the running clip alone.
    EXPECT_FALSE(_player->Play("Coin_Single"));
    EXPECT_TRUE(_player->IsPlaying("Coin_DoubleSplit"));
    EXPECT_EQ(Logs().Count("Clip 'Coin_Single' does not exist on 'Actor'"), 1);
}

TEST_F(ClipPlayerTest, EventsComeWhenPlaybackPassesThem) {
    std::vector<std::string> names;
    _player->OnEvent().Subscribe([&](const AnimationEvent& e) { names.emplace_back(e.name); });
    _player->Play("Coin_DoubleSplit");
    StepSeconds(0.4);
    EXPECT_TRUE(names.empty());
    // Playback is now far past the end at 0.5 s, and the event there must have come exactly once.
    StepSeconds(1.0);
    EXPECT_EQ(names, (std::vector<std::string>{"Split"}));
}

TEST_F(ClipPlayerTest, AListenerMayPlayTheNextClipFromAnEvent) {
    const int split = AnimationName::Id("Split");
    _player->OnEvent().Subscribe([&](const AnimationEvent& e) {
        // The event sits at the end of the clip, so Play is called while the player is finishing
        // the old one; ending that clip must not stop the new one.
        if (e.id == split) _player->Play("Spin");
    });
    _player->Play("Coin_DoubleSplit");
    StepSeconds(0.7);
    EXPECT_TRUE(_player->IsPlaying("Spin"));
}

TEST_F(ClipPlayerTest, FloatTracksAreReadBackFromThePlayer) {
    auto fade = AnimationClip::Create("Fade", 1.0f);
    const int alpha = fade->FloatTrack("Alpha");
    fade->AddKey(alpha, 0.0f, 1.0f);
    fade->AddKey(alpha, 1.0f, 0.0f);
    _player->AddClip(fade);
    _player->Play("Fade");
    // Updated by hand for an exact time: a quarter of the way from 1 to 0 is 0.75. A name without
    // a track reads 0.
    _player->Update(0.25f);
    EXPECT_NEAR(_player->GetFloat(AnimationName::Id("Alpha")), 0.75f, 1e-5f);
    EXPECT_EQ(_player->GetFloat(AnimationName::Id("Beta")), 0.0f);
}

}  // namespace
}  // namespace anim_tests
