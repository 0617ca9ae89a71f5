#pragma once
// A sound in memory: 16-bit PCM frames at a sample rate, mono or stereo, with a name. Clips come
// from decoding WAV or MP3 data (AudioDecoder) or from synthesis (SynthBuffer::ToClip); they
// are shared between sources through std::shared_ptr and never change once made.
//
// The device uploads a clip to the sound card on its first play and the clip then lets its own
// samples go (`Uploaded`): the sound library keeps a copy of its own, and a bank of synthesized
// music would otherwise be held twice. Length, rate and channels stay; a null or silent device
// uploads nothing, so headless runs and tests keep every sample. When the last owner lets go,
// the clip's id is queued so the device frees its copy (ReleasedClips).
//
// A silent clip (Silent) has a length and no samples: what a process that makes no sound
// (headless) needs of its clips. Everything that times itself by a clip's length (one-shots,
// sources that stop at the end) behaves as with the sounding clip; nothing is ever heard.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // `samples` are interleaved frames (left, right for stereo). Channels other than 1 or 2 are
    // taken as 1.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    static std::shared_ptr<AudioClip> Create(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
    // A clip `frames` long that holds no samples.
    static std::shared_ptr<AudioClip> Silent(std::string name, int sampleRate, int channels, int frames);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    int FrameCount() const { return _frames; }
    // Length in seconds at normal pitch.
    float Length() const { return _sampleRate > 0 ? static_cast<float>(FrameCount()) / static_cast<float>(_sampleRate) : 0; }
    // Empty for a silent clip, and once the device has the clip.
    const std::vector<int16_t>& Samples() const { return _samples; }
    bool IsSilent() const { return _samples.empty() && !_uploaded; }
    // Largest absolute sample, 0..1, of the samples still held.
    float Peak() const;
    // Called by the device once the sound card has the samples: the clip's own copy goes.
    void Uploaded() const;

    uint32_t Id() const { return _id; }

private:
    std::string _name;
    int _sampleRate = 44100;
    int _channels = 1;
    // Let go through a const clip: what the sound card holds is the same sound.
    mutable std::vector<int16_t> _samples;
    mutable bool _uploaded = false;
    int _frames = 0;
    uint32_t _id = 0;
};

// Ids of clips that were destroyed, for the device to free their sound-card copies. Queues only
// while a real device is open.
class ReleasedClips {
public:
    static void SetTracking(bool on);
    static void Release(uint32_t id);
    // Moves the queued ids into `out` (cleared first).
    static void Take(std::vector<uint32_t>& out);
};

}  // namespace engine
