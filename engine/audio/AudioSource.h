#pragma once
// Plays clips from a scene object: one clip at a time with volume, pitch, loop and priority,
// plus fire-and-forget one-shots. Priority is 0 (most important) to 256 (least), 128 by default;
// it decides who keeps a voice when more sounds play than there are voices (see AudioDevice).
//
// State is kept here and is exact whatever the sound card does: IsPlaying() is true from Play()
// until Stop(), the end of a clip that does not loop, or the component being disabled. A paused
// source is not playing but keeps its position. Volume changes apply at once, so a tween can
// fade a source frame by frame.

#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {

class AudioClip;

class AudioSource final : public Component {
public:
    static constexpr int kDefaultPriority = 128;

    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<AudioClip> clip) : _clip(std::move(clip)) {}
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // Changing the clip stops the current one.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float Volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to 0..1
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);    // playback speed factor, at least 0.01
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    int Priority() const { return _priority; }
    void SetPriority(int priority);  // clamped to 0..256
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    // Play as soon as the component is enabled.
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool on) { _playOnAwake = on; }

    // Starts the clip from the beginning (restarting it if it was playing). Nothing without a clip.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _playing && _paused; }
    // Seconds into the clip.
    float Time() const { return _time; }
    // Plays `clip` once over whatever this source plays, at this source's pitch and priority.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    // Whether the sound is audible on a voice right now (false when silent for lack of voices).
    bool HasVoice() const { return _voice >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioDevice;

    // Sources between Play and Stop, for the device to move them on.
    static std::vector<AudioSource*>& Playing();
    void TakeVoice(bool allowSteal);
    void DropVoice();
    void PushParams();
    float Gain() const { return _mute ? 0.0f : _volume; }
    // Moves the position on by `seconds` of real time; false when the clip ended.
    bool Advance(float seconds);

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    int _priority = kDefaultPriority;
    bool _mute = false;
    bool _playOnAwake = false;

    bool _playing = false;
    bool _paused = false;
    float _time = 0;
    int _voice = -1;
};

}  // namespace engine
