/*
 * Builds WAV and MP3 data in memory, hands it to the decoder and checks the clips that come back.
 * WAV input comes either from the encoder, for a round trip, or from a hand-written builder that
 * can also produce broken headers. Accepted data must give 16-bit samples with the right rate and
 * channel count, while refused data must give a null clip. The fixture swaps the log sinks for a
 * capturing one, so the tests can also check that a refusal was logged.
 */
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace engine;

namespace {

// A WAV file with the given header fields and raw sample bytes.
std::vector<uint8_t> MakeWav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<uint8_t>& pcm,
                             bool extensible = false) {
    std::vector<uint8_t> out;
    // WAV numbers are little-endian, so the lowest byte goes first: 0x1234 passed to u16 below
    // becomes 0x34, 0x12.
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&out](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    const uint32_t fmtSize = extensible ? 40 : 16;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows this field: "WAVE" (4), the fmt header (8) and body, the
    // LIST chunk (8 + 4), the data header (8) and the samples. With a 16-byte fmt body and 8
    // sample bytes that is 56, in a file of 64 bytes. A chunk added below must be added here too.
    u32(4 + 8 + fmtSize + 8 + 4 + 8 + static_cast<uint32_t>(pcm.size()));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(fmtSize);
    u16(extensible ? 0xFFFE : format);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(bits);
    if (extensible) {
        // The extension is 22 bytes long: 2 for the valid bits, 4 for the channel mask, 2 for the
        // format code and 14 for the rest of the GUID. With the 16 basic bytes and this 2-byte
        // length it makes up the 40 of fmtSize.
        u16(22);
        u16(bits);
        u32(0);
        u16(format);  // the sub-format GUID starts with the format code
        for (int i = 0; i < 14; ++i) out.push_back(0);
    }
    // An unknown chunk before the data must be skipped.
    out.insert(out.end(), {'L', 'I', 'S', 'T'});
    u32(4);
    out.insert(out.end(), {'I', 'N', 'F', 'O'});
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(static_cast<uint32_t>(pcm.size()));
    out.insert(out.end(), pcm.begin(), pcm.end());
    return out;
}

class DecoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Existing sinks go first, so the captured lines are the ones counted. Log owns the new
        // sink; _logs just borrows it and must not be used after TearDown removes it.
        Log::RemoveAllSinks();
        _logs = static_cast<CaptureLogSink*>(Log::AddSink(std::make_unique<CaptureLogSink>()));
    }
    void TearDown() override { Log::RemoveAllSinks(); }
    CaptureLogSink* _logs = nullptr;
};

}  // namespace

TEST_F(DecoderTest, WavRoundTripsASynthesizedClip) {
    SynthBuffer tone(0.25f, 22050);
    tone.Tone(0, 0.25f, 440, Waveform::Sine, 0.5f);
    const auto clip = tone.ToClip("Tone");
    const std::vector<uint8_t> wav = AudioDecoder::EncodeWav(*clip);
    const auto decoded = AudioDecoder::Decode(wav, "Tone.wav");
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->SampleRate(), 22050);
    EXPECT_EQ(decoded->Channels(), 1);
    // The comparison is exact: encoding and decoding may not rescale or round a sample.
    EXPECT_EQ(decoded->Samples(), clip->Samples());
    // 0.25 s at 22050 Hz is 5512.5 samples, so a whole number of samples misses the length by
    // about 0.00002 s, which the tolerance allows.
    EXPECT_NEAR(decoded->Length(), 0.25f, 1e-4f);
}

TEST_F(DecoderTest, WavSampleFormatsBecome16BitPcm) {
    struct Case {
        const char* what;
        uint16_t format, channels, bits;
        std::vector<uint8_t> pcm;
        bool extensible;
        std::vector<int16_t> expected;
    };
    float half = 0.5f;
    uint8_t halfBytes[4];
    std::memcpy(halfBytes, &half, 4);
    // Expected values follow from scaling to 16 bits. An 8-bit sample is centred on 128, so 255
    // gives (255 - 128) * 256 = 32512. The 24-bit bytes FF 34 12 are 0x1234FF, whose top 16 bits
    // are 0x1234. The float 0.5 gives 0.5 * 32768 = 16384.
    const Case cases[] = {
        {"8-bit unsigned", 1, 1, 8, {0, 128, 255}, false, {-32768, 0, 32512}},
        {"16-bit stereo", 1, 2, 16, {0x00, 0x40, 0x00, 0xC0}, false, {16384, -16384}},
        {"24-bit keeps the top bits", 1, 1, 24, {0xFF, 0x34, 0x12}, false, {0x1234}},
        {"32-bit float", 3, 1, 32, {halfBytes[0], halfBytes[1], halfBytes[2], halfBytes[3]}, false, {16384}},
        {"extensible PCM", 1, 1, 16, {0x10, 0x00}, true, {16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto wav = MakeWav(c.format, c.channels, 8000, c.bits, c.pcm, c.extensible);
        const auto clip = AudioDecoder::DecodeWav(wav.data(), wav.size(), c.what);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->SampleRate(), 8000);
        ASSERT_EQ(clip->Samples().size(), c.expected.size());
        // A difference of 1 is accepted, so scaling floats by 32767 instead of 32768 would pass as
        // well.
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(clip->Samples()[i], c.expected[i], 1);
    }
}

TEST_F(DecoderTest, BadWavDataIsRefusedWithAReason) {
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
    };
    const std::vector<uint8_t> pcm(8, 0);
    std::vector<uint8_t> noData = MakeWav(1, 1, 8000, 16, pcm);
    // Removes the 8 sample bytes and the 8-byte chunk header, so the file ends after the LIST
    // chunk.
    noData.resize(noData.size() - pcm.size() - 8);  // cut off the data chunk
    const Case cases[] = {
        {"not RIFF", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"too short", {'R', 'I', 'F', 'F'}},
        {"no data chunk", noData},
        {"compressed", MakeWav(2, 1, 8000, 4, pcm)},
        {"six channels", MakeWav(1, 6, 8000, 16, std::vector<uint8_t>(24, 0))},
        {"no sample rate", MakeWav(1, 1, 0, 16, pcm)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing before each case makes the count below mean one log line per refusal, not a
        // running total.
        _logs->Clear();
        EXPECT_EQ(AudioDecoder::DecodeWav(c.data.data(), c.data.size(), "bad.wav"), nullptr);
        EXPECT_EQ(_logs->Lines().size(), 1u);
    }
    // A data chunk cut short keeps the samples that arrived.
    std::vector<uint8_t> truncated = MakeWav(1, 1, 8000, 16, std::vector<uint8_t>(100, 0));
    // The header still promises 100 bytes but 50 remain, which is 25 mono frames of 2 bytes.
    truncated.resize(truncated.size() - 50);
    const auto clip = AudioDecoder::DecodeWav(truncated.data(), truncated.size(), "cut.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->FrameCount(), 25);
}

TEST_F(DecoderTest, Mp3FramesDecodeWithTheirRateAndChannels) {
    // MPEG-1 Layer III frames at 128 kbit/s, 44.1 kHz, with empty side information and main data:
    // valid frames that decode to silence, 1152 samples per channel each.
    auto frames = [](bool stereo, int count) {
        std::vector<uint8_t> data;
        for (int f = 0; f < count; ++f) {
            // Frame length is 144 * 128000 / 44100 = 417.96, rounded down to 417 because the
            // padding bit is clear. A wrong length would put the next header where the decoder
            // does not expect it.
            std::vector<uint8_t> frame(417, 0);
            frame[0] = 0xFF;
            frame[1] = 0xFB;
            frame[2] = 0x90;
            // The top two bits of the fourth header byte are the channel mode: 00 is stereo, 11 is
            // mono.
            frame[3] = stereo ? 0x00 : 0xC0;
            data.insert(data.end(), frame.begin(), frame.end());
        }
        return data;
    };
    for (bool stereo : {false, true}) {
        SCOPED_TRACE(stereo ? "stereo" : "mono");
        const auto data = frames(stereo, 20);
        const auto clip = AudioDecoder::Decode(data, "silence.mp3");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->SampleRate(), 44100);
        EXPECT_EQ(clip->Channels(), stereo ? 2 : 1);
        // The range lets the decoder deliver up to two frames fewer than the 20 it was given.
        EXPECT_GE(clip->FrameCount(), 18 * 1152);
        EXPECT_LE(clip->FrameCount(), 20 * 1152);
        EXPECT_EQ(clip->Peak(), 0.0f);
    }
    _logs->Clear();
    // An MP3 frame starts with a 0xFF byte, and a run of 0x11 has none, so no frame can be found.
    const std::vector<uint8_t> garbage(4000, 0x11);
    EXPECT_EQ(AudioDecoder::Decode(garbage, "noise.mp3"), nullptr);
    EXPECT_TRUE(_logs->Contains("not a playable MP3 stream"));
    EXPECT_EQ(AudioDecoder::LoadFile("/nonexistent/sound.mp3"), nullptr);
}
