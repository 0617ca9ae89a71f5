#pragma once
// What the audio device asks of a sound backend: a fixed set of voices (hardware or mixer
// sources) that play one clip each, and the listener's gain. OpenAL Soft is the real one; the
// null backend accepts everything and plays nothing. All playback here is 2D (no positions):
// the game's sounds are interface, music and the runner's own actions.

#include <cstdint>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool IsNull() const = 0;
    // How many voices exist (indices 0 .. count-1).
    virtual int VoiceCount() const = 0;
    // Starts `clip` on a voice from `offset` seconds.
    virtual void Play(int voice, const AudioClip& clip, float gain, float pitch, bool loop, float offset) = 0;
    virtual void SetParams(int voice, float gain, float pitch, bool loop) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetListenerGain(float gain) = 0;
    // Frees whatever the backend made for clips that no longer exist.
    virtual void CollectReleasedClips() = 0;
};

class NullAudioBackend final : public AudioBackend {
public:
    explicit NullAudioBackend(int voices) : _voices(voices) {}
    bool IsNull() const override { return true; }
    int VoiceCount() const override { return _voices; }
    void Play(int, const AudioClip&, float, float, bool, float) override {}
    void SetParams(int, float, float, bool) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void Stop(int) override {}
    void SetListenerGain(float) override {}
    void CollectReleasedClips() override {}

private:
    int _voices;
};

}  // namespace engine
