/*
 * Synthesizes short sounds into sample buffers and checks them by measurement: length, peak,
 * energy and the number of zero crossings. Operations change the buffer in place and can be
 * chained, so a value needed for comparison has to be taken before the next call. ToClip then
 * turns the result into an audio clip. While a Silence object lives, the same calls keep durations
 * but store no samples. Most tones use the flat envelope {0, 0, 1, 0}, so that fades do not
 * disturb the measurements.
 */
#include "engine/audio/SynthBuffer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Counts sign changes between neighbours in [begin, end). Zero counts as positive, so a wave
// touching zero from above adds nothing. Starting at begin + 1 keeps s[i - 1] inside the range,
// and an empty range gives 0.
int ZeroCrossings(const std::vector<float>& s, size_t begin, size_t end) {
    int n = 0;
    for (size_t i = begin + 1; i < end; ++i) {
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    }
    return n;
}

// The sum of squares is not divided by the length, so it compares buffers of the same sample
// count.
float Energy(const std::vector<float>& s) {
    float e = 0;
    for (float v : s) e += v * v;
    return e;
}

}  // namespace

TEST(SynthBuffer, LengthsAndClipsFollowTheRequestedDuration) {
    SynthBuffer b(0.5f);
    // Without a rate argument a buffer runs at 44100 Hz, so 0.5 s is 22050 samples.
    EXPECT_EQ(b.SampleCount(), 22050);
    EXPECT_NEAR(b.Seconds(), 0.5f, 1e-6f);
    b.Tone(0.4f, 1.0f, 440, Waveform::Sine, 1.0f);  // runs past the end: cut
    const auto clip = b.ToClip("Cut");
    EXPECT_EQ(clip->FrameCount(), 22050);
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-6f);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Name(), "Cut");
    // Nothing before the note starts.
    EXPECT_EQ(b.Samples()[100], 0.0f);
}

// Under a Silence every operation keeps the length and holds nothing; outside it, buffers sound
// again, on this thread and on others.
TEST(SynthBuffer, SilentBuffersKeepTheirLengthAndHoldNoSamples) {
    // Declared outside the block so that the clip is checked after the Silence has ended: it must
    // stay silent and keep its length.
    std::shared_ptr<AudioClip> clip;
    {
        // The effect is tied to this object's lifetime. It must be created before the buffers and
        // ends at the closing brace, so the later buffer named loud has samples again.
        const SynthBuffer::Silence silence;
        SynthBuffer b(0.5f), other(0.3f);
        other.Tone(0, 0.3f, 440, Waveform::Square, 1.0f).Noise(0, 0.2f, 0.5f);
        b.Tone(0, 0.5f, 440, Waveform::Sine, 1.0f).Sweep(0.1f, 0.2f, 200, 800, Waveform::Saw, 0.5f);
        b.Chord(0, 0.4f, {220, 330}, Waveform::Triangle, 0.5f).Mix(other, 0.1f).Echo(0.1f, 0.5f);
        b.LowPass(2000).HighPass(100).Gain(2).Normalize(0.8f).SmoothLoopEnds().FadeOut(0.1f);
        EXPECT_TRUE(b.IsSilent());
        EXPECT_EQ(b.SampleCount(), 22050);
        EXPECT_TRUE(b.Samples().empty());
        EXPECT_EQ(b.Peak(), 0.0f);
        clip = b.ToClip("Quiet");
    }
    EXPECT_TRUE(clip->IsSilent());
    EXPECT_EQ(clip->FrameCount(), 22050);
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-6f);
    EXPECT_EQ(clip->Name(), "Quiet");

    SynthBuffer loud(0.1f);
    EXPECT_FALSE(loud.IsSilent());
    EXPECT_EQ(loud.Samples().size(), 4410u);
    EXPECT_FALSE(loud.Tone(0, 0.1f, 440, Waveform::Sine, 1).ToClip("Loud")->IsSilent());
}

TEST(SynthBuffer, TonesAndSweepsHaveTheirFrequencies) {
    // Twelve notes up double the frequency, from 440 at 69 to 880 at 81. Note 60 is nine below 69:
    // 440 * 2^(-9/12) = 261.63.
    EXPECT_NEAR(SynthBuffer::Note(69), 440.0f, 1e-3f);
    EXPECT_NEAR(SynthBuffer::Note(81), 880.0f, 1e-2f);
    EXPECT_NEAR(SynthBuffer::Note(60), 261.63f, 0.01f);

    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        SynthBuffer b(1.0f);
        b.Tone(0, 1.0f, 220, w, 0.5f, {0, 0, 1, 0});
        // A wave crosses zero twice per cycle, so 220 Hz gives about 440 crossings in one second;
        // the tolerance covers the ends.
        EXPECT_NEAR(ZeroCrossings(b.Samples(), 0, b.Samples().size()), 440, 3);
        EXPECT_NEAR(b.Peak(), 0.5f, 0.01f);
    }
    SynthBuffer sweep(1.0f);
    sweep.Sweep(0, 1.0f, 200, 800, Waveform::Sine, 0.5f, {0, 0, 1, 0});
    const size_t tenth = sweep.Samples().size() / 10;
    const int early = ZeroCrossings(sweep.Samples(), 0, tenth);
    const int late = ZeroCrossings(sweep.Samples(), 9 * tenth, 10 * tenth);
    // The sweep rises by equal ratios, 200 * 4^t, and a tenth is judged by the frequency at its
    // middle. At t = 0.05 that is about 214 Hz, or 43 crossings in 0.1 s; at t = 0.95 about 746
    // Hz, or 149. A linear sweep would miss these.
    EXPECT_NEAR(early, 2 * 0.1 * 200 * std::pow(4.0, 0.05), 4);
    EXPECT_NEAR(late, 2 * 0.1 * 200 * std::pow(4.0, 0.95), 6);
}

TEST(Envelope, RisesDecaysHoldsAndReleases) {
    // The fields are attack, decay, sustain level and release. For a 1 s note the level reaches 1
    // at 0.1 s, falls to 0.5 by 0.2 s, holds until 0.8 s and fades to 0 at 1 s. At 0.9 s half the
    // release is over, hence 0.25.
    const Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float t;
        float level;
    };
    const Case cases[] = {{-0.1f, 0}, {0, 0}, {0.05f, 0.5f}, {0.1f, 1}, {0.15f, 0.75f}, {0.5f, 0.5f}, {0.9f, 0.25f}, {1.0f, 0},
                          {1.1f, 0}};
    for (const Case& c : cases) EXPECT_NEAR(env.At(c.t, 1.0f), c.level, 1e-4f) << c.t;
}

TEST(SynthBuffer, NoiseIsSeededAndFiltersShapeTheSpectrum) {
    SynthBuffer a(0.2f), b(0.2f), c(0.2f);
    // The last argument is the seed: equal seeds must give identical samples, different seeds must
    // not.
    a.Noise(0, 0.2f, 0.5f, {0, 0, 1, 0}, 0, 7);
    b.Noise(0, 0.2f, 0.5f, {0, 0, 1, 0}, 0, 7);
    c.Noise(0, 0.2f, 0.5f, {0, 0, 1, 0}, 0, 8);
    EXPECT_EQ(a.Samples(), b.Samples());
    EXPECT_NE(a.Samples(), c.Samples());
    EXPECT_LE(a.Peak(), 0.5f + 1e-6f);

    // Low-passing white noise removes most of its energy; high-passing a low hum too.
    SynthBuffer noise = a;
    // Measured first because LowPass overwrites the samples.
    const float white = Energy(noise.Samples());
    noise.LowPass(500);
    EXPECT_LT(Energy(noise.Samples()), white * 0.2f);
    SynthBuffer hum(0.5f);
    hum.Tone(0, 0.5f, 50, Waveform::Sine, 0.5f, {0, 0, 1, 0});
    const float before = Energy(hum.Samples());
    hum.HighPass(2000);
    EXPECT_LT(Energy(hum.Samples()), before * 0.05f);
}

TEST(SynthBuffer, MixChordNormalizeAndFades) {
    SynthBuffer chord(0.3f);
    chord.Chord(0, 0.3f, {SynthBuffer::Note(60), SynthBuffer::Note(64), SynthBuffer::Note(67)}, Waveform::Sine, 0.6f,
                {0, 0, 1, 0});
    // The volume is the limit for the whole chord, not for each of its three notes.
    EXPECT_LE(chord.Peak(), 0.6f + 1e-4f);
    chord.Normalize(0.9f);
    EXPECT_NEAR(chord.Peak(), 0.9f, 1e-5f);

    SynthBuffer silent(0.1f);
    // An all-zero buffer has no peak to scale up from, and must stay at zero.
    silent.Normalize();
    EXPECT_EQ(silent.Peak(), 0.0f);

    SynthBuffer click(0.01f, 1000);
    click.Tone(0, 0.01f, 100, Waveform::Square, 1.0f, {0, 0, 1, 0});
    SynthBuffer bed(0.1f, 2000);
    // The two buffers have different rates, so the offset counts in time: 0.05 s at the bed's 2000
    // Hz is sample 100.
    bed.Mix(click, 0.05f, 0.5f);
    EXPECT_EQ(bed.Samples()[99], 0.0f);          // before 0.05 s
    EXPECT_NEAR(bed.Samples()[100], 0.5f, 1e-5f);  // the click starts at 0.05 s, at half gain
    EXPECT_NEAR(bed.Peak(), 0.5f, 1e-5f);

    SynthBuffer loop(0.5f);
    // A square wave starts at full level. Bringing both ends to zero lets the loop restart without
    // a jump.
    loop.Tone(0, 0.5f, 300, Waveform::Square, 0.8f, {0, 0, 1, 0}).SmoothLoopEnds(0.01f);
    EXPECT_NEAR(loop.Samples().front(), 0.0f, 1e-6f);
    EXPECT_NEAR(loop.Samples().back(), 0.0f, 1e-6f);

    SynthBuffer echo(1.0f, 1000);
    // At 1000 Hz the 0.3 s delay is 300 samples, so the two repeats start at 300 and 600 with
    // gains 0.5 and 0.25. The tone lasts 50 samples, so the repeats do not overlap.
    echo.Tone(0, 0.05f, 100, Waveform::Square, 1.0f, {0, 0, 1, 0}).Echo(0.3f, 0.5f, 2);
    EXPECT_NEAR(std::fabs(echo.Samples()[300]), 0.5f, 1e-5f);
    EXPECT_NEAR(std::fabs(echo.Samples()[600]), 0.25f, 1e-5f);
}
