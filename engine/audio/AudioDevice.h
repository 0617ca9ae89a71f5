#pragma once
// The sound output and its voices, plugged into the engine as a subsystem.
//
// A voice plays one clip at a time; there are few of them (32 by default), shared by every
// audio source and one-shot. A source that starts playing takes a free voice, or steals the
// voice of the least important sound playing (highest priority number, the oldest among equals)
// if that one is not more important than itself; otherwise it plays silently (its playback
// position still moves) and takes a voice as soon as one is free.
//
// Playback position is tracked here, not read back from the sound card: at the end of each
// frame every playing source moves on by the frame's unscaled time times its pitch, and a clip
// that does not loop stops at its end. So "is it playing" answers the same with a real device,
// the null device of headless runs, or a device that could not open — a seeded run plays out
// identically either way. Game time does not stop sounds (the pause screen mutes nothing).
//
// When no sound device opens, it logs that once and goes on silent. OpenAL stays out of this
// header.

#include "engine/core/Subsystem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioBackend;
class AudioClip;
class AudioSource;

class AudioDevice final : public Subsystem {
public:
    static constexpr int kDefaultVoices = 32;

    // Opens the default sound device, unless `silent` (headless runs and tests).
    explicit AudioDevice(bool silent = false, int voices = kDefaultVoices);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The live device, or null.
    static AudioDevice* Current();

    bool IsSilent() const;
    int VoiceCount() const;
    int BusyVoiceCount() const;

    // Plays `clip` once on a voice of its own, independent of any source, and forgets it.
    // Dropped when no voice can be had at `priority`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f, float pitch = 1.0f, int priority = 128);
    int OneShotCount() const;

    // Moves every playing sound on by `seconds` (OnEndFrame does this with the frame's unscaled
    // time); public so tests can step audio alone.
    void Advance(float seconds);

    void OnEndFrame() override;
    void OnShutdown() override;

private:
    friend class AudioSource;

    struct Voice {
        AudioSource* source = nullptr;  // or
        int oneShot = -1;               // index into _oneShots
        int priority = 0;
        uint64_t serial = 0;
        bool Busy() const { return source || oneShot >= 0; }
    };
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        int voice = -1;
        float remaining = 0;
    };

    // A voice for `source` (or a one-shot) at `priority`, stealing when allowed; -1 when none.
    int Acquire(int priority, bool allowSteal);
    void Release(int voice);
    AudioBackend& Backend() { return *_backend; }

    std::unique_ptr<AudioBackend> _backend;
    std::vector<Voice> _voices;
    std::vector<OneShot> _oneShots;
    uint64_t _serial = 0;
    float _appliedListenerVolume = -1;
};

}  // namespace engine
