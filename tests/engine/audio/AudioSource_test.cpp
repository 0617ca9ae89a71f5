/*
 * Plays clips through a silent audio device and checks which sources count as playing and which of
 * them hold a voice. These are separate states: a source can be playing without a voice when more
 * important sounds took them or when there is no device. Tests that need a device must add it
 * first, then create sources and move time on with StepFrames. Ended sounds and freed voices are
 * checked after those steps. The last test covers the listener's volume, which is shared by the
 * whole process.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Clip(float seconds) {
    SynthBuffer b(seconds, 8000);
    b.Tone(0, seconds, 440, Waveform::Sine, 0.5f);
    return b.ToClip("Tone");
}

class AudioTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { EngineFixture::SetUp(); }
    // The first argument asks for a silent device, so no sound hardware is needed. A small voice
    // count makes it easy to run out of voices.
    AudioDevice& Device(int voices = AudioDevice::kDefaultVoices) { return Eng().AddSubsystem<AudioDevice>(true, voices); }
    AudioSource& Source(std::shared_ptr<AudioClip> clip, int priority = AudioSource::kDefaultPriority) {
        AudioSource& s = SceneObject::Create("Audio").AddComponent<AudioSource>(std::move(clip));
        s.SetPriority(priority);
        return s;
    }
};

}  // namespace

TEST_F(AudioTest, ASourcePlaysForTheLengthOfItsClipAtItsPitch) {
    AudioDevice& device = Device();
    EXPECT_TRUE(device.IsSilent());
    AudioSource& s = Source(Clip(0.5f));
    EXPECT_FALSE(s.IsPlaying());
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_TRUE(s.HasVoice());
    // At 60 frames a second the 0.5 s clip needs 30 frames: after 29 it has played 0.483 s, and
    // the next one ends it.
    StepFrames(29);  // 29/60 s
    EXPECT_TRUE(s.IsPlaying());
    StepFrames(1);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(s.HasVoice());
    EXPECT_EQ(device.BusyVoiceCount(), 0);

    s.SetPitch(2.0f);  // twice as fast, half as long
    s.Play();
    // 0.5 s at pitch 2 lasts 0.25 s, which is 15 frames.
    StepFrames(15);
    EXPECT_FALSE(s.IsPlaying());

    // Game time does not hold sounds back.
    s.SetPitch(1.0f);
    Time::SetTimeScale(0);
    s.Play();
    StepFrames(30);
    EXPECT_FALSE(s.IsPlaying());
    Time::SetTimeScale(1);
}

TEST_F(AudioTest, LoopingPausingStoppingAndDisabling) {
    Device();
    AudioSource& s = Source(Clip(0.25f));
    s.SetLoop(true);
    s.Play();
    // 60 frames are one second, four times the clip's length, so the position must have wrapped to
    // stay below 0.25.
    StepFrames(60);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_LT(s.Time(), 0.25f);

    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsPaused());
    // The position is kept to show that ten paused frames do not move it.
    const float at = s.Time();
    StepFrames(10);
    EXPECT_FLOAT_EQ(s.Time(), at);
    s.UnPause();
    EXPECT_TRUE(s.IsPlaying());

    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0.0f);

    s.Play();
    s.Owner().SetActive(false);  // a disabled source stops
    EXPECT_FALSE(s.IsPlaying());

    // A source without a clip accepts Play but does not start playing.
    AudioSource& empty = Source(nullptr);
    empty.Play();
    EXPECT_FALSE(empty.IsPlaying());

    AudioSource& awake = SceneObject::Create("Music").AddComponent<AudioSource>(Clip(1.0f));
    EXPECT_FALSE(awake.IsPlaying());
    awake.SetPlayOnAwake(true);
    // The source was enabled when it was added, before the flag was set. Switching the object off
    // and on enables it again, and this time the flag starts the clip.
    awake.Owner().SetActive(false);
    awake.Owner().SetActive(true);
    EXPECT_TRUE(awake.IsPlaying());
}

TEST_F(AudioTest, LowerPriorityNumbersStealVoicesAndSilentSourcesComeBack) {
    // Two voices for five sources: the first two Play calls use them up, and the rest must compete
    // by priority.
    AudioDevice& device = Device(2);
    const auto clip = Clip(2.0f);
    AudioSource& a = Source(clip, 128);
    AudioSource& b = Source(clip, 128);
    AudioSource& minor = Source(clip, 200);
    AudioSource& major = Source(clip, 0);
    a.Play();
    b.Play();
    EXPECT_EQ(device.BusyVoiceCount(), 2);

    minor.Play();  // less important than everything playing: silent, but playing
    EXPECT_TRUE(minor.IsPlaying());
    EXPECT_FALSE(minor.HasVoice());

    // Priority 0 beats 128. Sources a and b tie at 128, and a started first, so a loses its voice
    // but goes on playing silently.
    major.Play();  // takes the voice of the oldest of the least important
    EXPECT_TRUE(major.HasVoice());
    EXPECT_FALSE(a.HasVoice());
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(b.HasVoice());

    // Equal priority: a newcomer takes the oldest voice.
    AudioSource& c = Source(clip, 128);
    // The voices now belong to major at 0 and b at 128. An equal priority is enough to take b's,
    // while major's is out of reach.
    c.Play();
    EXPECT_TRUE(c.HasVoice());
    EXPECT_FALSE(b.HasVoice());

    // When a voice frees up, a silent source picks it up at the end of the frame.
    major.Stop();
    EXPECT_EQ(device.BusyVoiceCount(), 1);
    // Until the frame ends just c holds a voice. The check below leaves open which of the waiting
    // sources gets the free one.
    StepFrames(1);
    EXPECT_EQ(device.BusyVoiceCount(), 2);
    EXPECT_TRUE(a.HasVoice() || b.HasVoice() || minor.HasVoice());
}

TEST_F(AudioTest, OneShotsOverlapAndEndOnTheirOwn) {
    // Three voices are exactly enough for the source's clip and two chimes.
    AudioDevice& device = Device(3);
    AudioSource& s = Source(Clip(1.0f));
    s.Play();
    const auto chime = Clip(0.2f);
    s.PlayOneShot(chime);
    s.PlayOneShot(chime);
    EXPECT_EQ(device.OneShotCount(), 2);
    EXPECT_EQ(device.BusyVoiceCount(), 3);
    EXPECT_TRUE(s.IsPlaying());  // one-shots are not the source's clip
    device.PlayOneShot(chime, 1.0f, 1.0f, 255);  // no voice free at this priority: dropped
    EXPECT_EQ(device.OneShotCount(), 2);
    // 13 frames are 0.217 s, just past the 0.2 s chimes but well inside the 1 s clip, which keeps
    // its voice.
    StepFrames(13);
    EXPECT_EQ(device.OneShotCount(), 0);
    EXPECT_TRUE(s.HasVoice());
}

TEST_F(AudioTest, SourcesKeepTheirStateWithoutADevice) {
    AudioSource& s = Source(Clip(0.1f));
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_FALSE(s.HasVoice());
    s.PlayOneShot(Clip(0.1f));  // nowhere to play: ignored
}

TEST(AudioListener, VolumeIsClamped) {
    AudioListener::SetVolume(0.0f);
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
    AudioListener::SetVolume(3.0f);
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    AudioListener::SetVolume(-1.0f);
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
    // The volume is static and outlives this test, so full volume is restored for those that
    // follow.
    AudioListener::SetVolume(1.0f);
}
