/*
 * Keeps a source's playback state and mirrors it to a device voice whenever it holds one. Play
 * puts the source in the shared Playing list, which the device walks to move positions on, and
 * Stop takes it out and gives the voice back. The source can lose its voice in between without
 * ceasing to play, so _voice may be -1 while _playing is true.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<AudioSource*>& AudioSource::Playing() {
    // Room for every voice of a game's sound bank playing at once, made before the first plays.
    static std::vector<AudioSource*> playing = [] {
        std::vector<AudioSource*> list;
        list.reserve(128);
        return list;
    }();
    return playing;
}

// The playing list and the voice hold raw pointers to this source, so both must let go of it
// first.
AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    // Stops before the swap, so the voice is released while the old clip is still held.
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    PushParams();
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::max(0.01f, pitch);
    PushParams();
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    PushParams();
}

void AudioSource::SetPriority(int priority) { _priority = std::clamp(priority, 0, 256); }

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    PushParams();
}

void AudioSource::Play() {
    if (!_clip) return;
    _time = 0;
    _paused = false;
    // A restart must not add the source a second time, or it would advance twice per frame.
    if (!_playing) {
        _playing = true;
        Playing().push_back(this);
    }
    TakeVoice(true);
}

void AudioSource::Stop() {
    if (!_playing) return;
    _playing = false;
    _paused = false;
    _time = 0;
    auto& list = Playing();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    DropVoice();
}

void AudioSource::Pause() {
    if (!_playing || _paused) return;
    _paused = true;
    // The device's shutdown resets _voice in the sources that hold one, so a paused source without
    // a voice only changes its flag.
    if (_voice >= 0) AudioDevice::Current()->Backend().Pause(_voice);
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    if (_voice >= 0) AudioDevice::Current()->Backend().Resume(_voice);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    if (AudioDevice* device = AudioDevice::Current()) device->PlayOneShot(clip, Gain() * volumeScale, _pitch, _priority);
}

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::TakeVoice(bool allowSteal) {
    AudioDevice* device = AudioDevice::Current();
    if (!device || !_clip) return;
    if (_voice < 0) {
        _voice = device->Acquire(_priority, allowSteal);
        if (_voice < 0) return;
        device->_voices[static_cast<size_t>(_voice)].source = this;
    }
    // Starts at the tracked position, so a source that waited for a voice comes in where it would
    // have been. A voice already held is reused.
    device->Backend().Play(_voice, *_clip, Gain(), _pitch, _loop, _time);
    if (_paused) device->Backend().Pause(_voice);
}

void AudioSource::DropVoice() {
    if (_voice < 0) return;
    if (AudioDevice* device = AudioDevice::Current()) device->Release(_voice);
    _voice = -1;
}

void AudioSource::PushParams() {
    if (_voice >= 0) AudioDevice::Current()->Backend().SetParams(_voice, Gain(), _pitch, _loop);
}

bool AudioSource::Advance(float seconds) {
    // True here means "not ended", so a paused source stays in the list with its position
    // unchanged.
    if (!_playing || _paused || !_clip) return true;
    const float length = _clip->Length();
    _time += seconds * _pitch;
    if (_time < length) return true;
    if (_loop && length > 0) {
        // Carries the overshoot into the next round: at 9.5 of 10 seconds, a step of 0.5 at pitch
        // 2 reaches 10.5 and wraps to 0.5.
        _time = std::fmod(_time, length);
        return true;
    }
    return false;
}

}  // namespace engine
