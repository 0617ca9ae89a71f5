#pragma once
// The OpenAL Soft backend: one device and context, a pool of sources made up front, and one
// buffer per clip made on the clip's first play. OpenAL stays out of this header.

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace engine {

class OpenAlBackend final : public AudioBackend {
public:
    // Opens the default device with up to `voices` sources; check IsOpen().
    explicit OpenAlBackend(int voices);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    bool IsOpen() const;

    bool IsNull() const override { return false; }
    int VoiceCount() const override;
    void Play(int voice, const AudioClip& clip, float gain, float pitch, bool loop, float offset) override;
    void SetParams(int voice, float gain, float pitch, bool loop) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    void SetListenerGain(float gain) override;
    void CollectReleasedClips() override;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace engine
