#pragma once
// Turns sound files into clips: RIFF WAVE (PCM 8, 16, 24 or 32 bit, or 32-bit float; mono or
// stereo) and MPEG audio (MP3, through libmpg123). Downloaded voice-overs and music arrive as
// MP3; WAV is the simple format for tests and tools.
//
// Bad data never throws: the decoder logs what is wrong and returns null, and the caller goes
// on without that sound.

#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioDecoder {
public:
    static std::shared_ptr<AudioClip> DecodeWav(const uint8_t* data, size_t size, std::string name);
    static std::shared_ptr<AudioClip> DecodeMp3(const uint8_t* data, size_t size, std::string name);
    // Picks the format from the data itself ("RIFF....WAVE" is WAV, anything else is tried as
    // MPEG audio).
    static std::shared_ptr<AudioClip> Decode(const std::vector<uint8_t>& data, std::string name);
    // Reads and decodes a file; the clip is named after the file.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path);

    // A clip as a 16-bit PCM WAV file, for tools and tests.
    static std::vector<uint8_t> EncodeWav(const AudioClip& clip);
};

}  // namespace engine
