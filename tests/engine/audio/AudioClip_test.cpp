#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::AudioClip;

// Once the sound card has a clip, the clip holds no samples of its own but still sounds and
// lasts as long; a silent clip stays silent.
TEST(AudioClip, AnUploadedClipLetsItsSamplesGoAndKeepsItsLength) {
    struct Case {
        const char* name;
        std::shared_ptr<AudioClip> clip;
        bool silent;
    };
    const Case cases[] = {
        {"sounding", AudioClip::Create("Jump", 100, 2, std::vector<int16_t>(400, 1000)), false},
        {"silent", AudioClip::Silent("Jump", 100, 2, 200), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.clip->IsSilent(), c.silent);
        c.clip->Uploaded();
        EXPECT_TRUE(c.clip->Samples().empty());
        EXPECT_EQ(c.clip->IsSilent(), c.silent);
        EXPECT_EQ(c.clip->FrameCount(), 200);
        EXPECT_FLOAT_EQ(c.clip->Length(), 2.0f);
        EXPECT_EQ(c.clip->Channels(), 2);
    }
}

}  // namespace
