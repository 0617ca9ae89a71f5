/*
 * Turns WAV or MP3 bytes held in memory into interleaved 16-bit samples for an AudioClip, and
 * writes a clip back out as WAV. LoadFile reads the whole file and hands it to Decode, which
 * checks the first twelve bytes and calls one of the two decoders. Both gather samples in a local
 * vector and create the clip only once the format checks pass, so a failed decode leaves just a
 * log line and a null pointer.
 */
#include "engine/audio/AudioDecoder.h"

#include "engine/util/Log.h"

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Assembles the value byte by byte, so the machine's byte order and alignment don't matter: 78 56
// 34 12 gives 0x12345678. The top byte is cast first because shifting it as a signed int could run
// into the sign bit.
uint32_t ReadU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void WriteU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void WriteU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Clamping first keeps loud input from wrapping around in the cast. 0.5 becomes 16383.5 and rounds
// to 16384; -1 becomes -32767, so -32768 never comes out.
int16_t FromFloat(float v) {
    const float clamped = std::clamp(v, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

std::shared_ptr<AudioClip> AudioDecoder::DecodeWav(const uint8_t* data, size_t size, std::string name) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        Log::Error("{} is not a WAV file", name);
        return nullptr;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* pcm = nullptr;
    size_t pcmSize = 0;
    size_t pos = 12;
    // Chunks are taken in whatever order they come, and unknown ones are stepped over. Eight bytes
    // must remain for the id and size.
    while (pos + 8 <= size) {
        const uint8_t* chunk = data + pos;
        const uint32_t chunkSize = ReadU32(chunk + 4);
        const size_t body = pos + 8;
        const size_t available = std::min<size_t>(chunkSize, size - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16) {
            format = ReadU16(data + body);
            channels = ReadU16(data + body + 2);
            rate = ReadU32(data + body + 4);
            bits = ReadU16(data + body + 14);
            // The extensible layout keeps the real format tag in the first two bytes of its
            // sub-format field, at offset 24, hence the 26 bytes needed.
            if (format == kFormatExtensible && available >= 26) format = ReadU16(data + body + 24);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            pcm = data + body;
            pcmSize = available;  // a truncated file keeps what it has
        }
        // Steps by the declared size rather than the available one, so a cut-off chunk puts pos
        // past the end and stops the loop. A size of 5 moves on by 6.
        pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    const bool supported = (format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                           (format == kFormatFloat && bits == 32);
    // Passing this check also means that neither bits nor channels can be zero in the divisions
    // below.
    if (!pcm || !supported || (channels != 1 && channels != 2) || rate == 0) {
        Log::Error("{}: unsupported WAV data (format {}, {} channels, {} bits)", name, format, channels, bits);
        return nullptr;
    }
    const size_t bytesPerSample = bits / 8;
    // Rounds down to whole frames: 11 bytes of 16-bit stereo give 5 samples, then 2 frames, so 4
    // samples are kept.
    const size_t count = pcmSize / bytesPerSample / channels * channels;
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = pcm + i * bytesPerSample;
        switch (bits) {
            // 8-bit WAV is unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            case 8: samples[i] = static_cast<int16_t>((static_cast<int>(s[0]) - 128) << 8); break;
            case 16: samples[i] = static_cast<int16_t>(ReadU16(s)); break;
            // Keeps the upper two of the three bytes: 0x123456 is stored as 56 34 12 and gives
            // 0x1234. The 32-bit integer case below drops its two low bytes the same way.
            case 24: samples[i] = static_cast<int16_t>(ReadU16(s + 1)); break;
            default:
                if (format == kFormatFloat) {
                    float f = 0;
                    const uint32_t raw = ReadU32(s);
                    std::memcpy(&f, &raw, 4);
                    samples[i] = FromFloat(f);
                } else {
                    samples[i] = static_cast<int16_t>(ReadU16(s + 2));
                }
                break;
        }
    }
    return AudioClip::Create(std::move(name), static_cast<int>(rate), channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioDecoder::DecodeMp3(const uint8_t* data, size_t size, std::string name) {
    // Runs once, on the first call; a failure is remembered, so later calls fail here too.
    static const bool initialized = mpg123_init() == MPG123_OK;
    if (!initialized) {
        Log::Error("The MP3 decoder could not start");
        return nullptr;
    }
    int err = MPG123_OK;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (!h) {
        Log::Error("{}: the MP3 decoder could not start: {}", name, mpg123_plain_strerror(err));
        return nullptr;
    }
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // 16-bit output at whatever rate and channel count the stream has.
    mpg123_format_none(h);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    std::vector<int16_t> samples;
    long rate = 0;
    int channels = 0;
    bool failed = mpg123_open_feed(h) != MPG123_OK;
    if (!failed) {
        std::vector<unsigned char> out(32768);
        size_t done = 0;
        int ret = mpg123_decode(h, data, size, out.data(), out.size(), &done);
        // The first decode call handed over the whole input; the calls at the bottom of the loop
        // pass none and only drain what the library still holds, one buffer at a time.
        while (true) {
            // This result announces the stream's rate and channel count, which stay 0 until then
            // and would fail the check after the loop.
            if (ret == MPG123_NEW_FORMAT) {
                int encoding = 0;
                mpg123_getformat(h, &rate, &channels, &encoding);
            }
            const auto* pcm = reinterpret_cast<const int16_t*>(out.data());
            samples.insert(samples.end(), pcm, pcm + done / sizeof(int16_t));
            // With all input already given, a request for more is the normal end of the stream.
            // The test comes after the insert so that the last block is kept.
            if (ret == MPG123_NEED_MORE || ret == MPG123_DONE) break;
            if (ret != MPG123_OK && ret != MPG123_NEW_FORMAT) {
                failed = true;
                break;
            }
            ret = mpg123_decode(h, nullptr, 0, out.data(), out.size(), &done);
        }
    }
    // Every path after the handle's creation comes through here, so it is freed on failure as
    // well.
    mpg123_delete(h);
    if (failed || samples.empty() || rate <= 0 || (channels != 1 && channels != 2)) {
        Log::Error("{}: not a playable MP3 stream", name);
        return nullptr;
    }
    return AudioClip::Create(std::move(name), static_cast<int>(rate), channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioDecoder::Decode(const std::vector<uint8_t>& data, std::string name) {
    if (data.size() >= 12 && std::memcmp(data.data(), "RIFF", 4) == 0 && std::memcmp(data.data() + 8, "WAVE", 4) == 0) {
        return DecodeWav(data.data(), data.size(), std::move(name));
    }
    return DecodeMp3(data.data(), data.size(), std::move(name));
}

std::shared_ptr<AudioClip> AudioDecoder::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Could not read sound file {}", path);
        return nullptr;
    }
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(data, path);
}

std::vector<uint8_t> AudioDecoder::EncodeWav(const AudioClip& clip) {
    const auto& samples = clip.Samples();
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own field and the id before it, so it counts 36 of the 44
    // header bytes. Two samples make 4 data bytes, a size of 40 and a 48-byte file.
    WriteU32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    WriteU32(out, 16);
    WriteU16(out, kFormatPcm);
    WriteU16(out, static_cast<uint16_t>(clip.Channels()));
    WriteU32(out, static_cast<uint32_t>(clip.SampleRate()));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    WriteU32(out, static_cast<uint32_t>(clip.SampleRate() * clip.Channels() * 2));
    WriteU16(out, static_cast<uint16_t>(clip.Channels() * 2));
    WriteU16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    WriteU32(out, dataBytes);
    for (int16_t s : samples) WriteU16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace engine
