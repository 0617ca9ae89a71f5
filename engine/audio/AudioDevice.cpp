/*
 * Shares a fixed set of backend voices between audio sources and one-shots. Acquire picks a voice
 * and Release frees it, while the links between a voice and its user run both ways and must change
 * together. Each frame, OnEndFrame advances the sounds, passes on a changed listener volume and
 * then lets the backend drop released clips. After shutdown a null backend stands in, so calls
 * still have something to reach.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

#include <algorithm>

namespace engine {

namespace {
AudioDevice* g_device = nullptr;
}

AudioDevice::AudioDevice(bool silent, int voices) {
    if (g_device) Log::Warning("A second audio device replaces the running one");
    g_device = this;
    voices = std::max(1, voices);
    if (!silent) {
        auto openal = std::make_unique<OpenAlBackend>(voices);
        if (openal->IsOpen()) {
            _backend = std::move(openal);
        } else {
            Log::Warning("No sound device could be opened; the game runs silent");
        }
    }
    if (!_backend) _backend = std::make_unique<NullAudioBackend>(voices);
    // Sized from the backend, which may have opened fewer voices than asked for.
    _voices.resize(static_cast<size_t>(_backend->VoiceCount()));
    _oneShots.reserve(_voices.size());
}

AudioDevice::~AudioDevice() {
    OnShutdown();
    // A later device may have taken the slot, and then it must stay.
    if (g_device == this) g_device = nullptr;
}

void AudioDevice::OnShutdown() {
    // Sources outlive the device in the engine's teardown only as silent ones.
    for (Voice& v : _voices) {
        if (v.source) v.source->_voice = -1;
        v = {};
    }
    _oneShots.clear();
    _backend = std::make_unique<NullAudioBackend>(static_cast<int>(_voices.size()));
}

AudioDevice* AudioDevice::Current() { return g_device; }

bool AudioDevice::IsSilent() const { return _backend->IsNull(); }

int AudioDevice::VoiceCount() const { return static_cast<int>(_voices.size()); }

int AudioDevice::BusyVoiceCount() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.Busy(); }));
}

int AudioDevice::OneShotCount() const { return static_cast<int>(_oneShots.size()); }

// Returns the first free voice at once; otherwise the highest priority number wins, then the
// lowest serial. With priorities 128, 200 and 200, the older 200 is the victim: a newcomer at 200
// takes it, one at 201 gets -1. The caller must set source or oneShot afterwards, or the voice
// still counts as free.
int AudioDevice::Acquire(int priority, bool allowSteal) {
    int victim = -1;
    for (int i = 0; i < static_cast<int>(_voices.size()); ++i) {
        const Voice& v = _voices[static_cast<size_t>(i)];
        if (!v.Busy()) {
            victim = i;
            break;
        }
        if (!allowSteal) continue;
        if (victim < 0) {
            victim = i;
            continue;
        }
        const Voice& w = _voices[static_cast<size_t>(victim)];
        if (v.priority > w.priority || (v.priority == w.priority && v.serial < w.serial)) victim = i;
    }
    if (victim < 0) return -1;
    Voice& v = _voices[static_cast<size_t>(victim)];
    if (v.Busy()) {
        // Only a sound no more important than the newcomer gives its voice up.
        if (v.priority < priority) return -1;
        Release(victim);
    }
    v.priority = priority;
    v.serial = ++_serial;
    return victim;
}

void AudioDevice::Release(int voice) {
    Voice& v = _voices[static_cast<size_t>(voice)];
    // A source that loses its voice stays in the playing list, so Advance can give it another one
    // later.
    if (v.source) v.source->_voice = -1;
    if (v.oneShot >= 0) {
        // Swap-remove the one-shot and fix the voice of the one that moved.
        const size_t index = static_cast<size_t>(v.oneShot);
        if (index + 1 != _oneShots.size()) {
            _oneShots[index] = std::move(_oneShots.back());
            _voices[static_cast<size_t>(_oneShots[index].voice)].oneShot = static_cast<int>(index);
        }
        _oneShots.pop_back();
    }
    v.source = nullptr;
    v.oneShot = -1;
    _backend->Stop(voice);
}

void AudioDevice::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, int priority) {
    if (!clip || clip->Length() <= 0) return;
    const int voice = Acquire(std::clamp(priority, 0, 256), true);
    if (voice < 0) return;
    pitch = std::max(0.01f, pitch);
    // The remaining time is real time: a 3-second clip at pitch 1.5 lasts 2 seconds.
    _oneShots.push_back({clip, voice, clip->Length() / pitch});
    _voices[static_cast<size_t>(voice)].oneShot = static_cast<int>(_oneShots.size() - 1);
    _backend->Play(voice, *clip, std::clamp(volume, 0.0f, 1.0f), pitch, false, 0);
}

void AudioDevice::Advance(float seconds) {
    // Walk backwards: a finished source leaves the list.
    auto& playing = AudioSource::Playing();
    // Stop erases entry i from this same list; only entries already visited shift down.
    for (size_t i = playing.size(); i-- > 0;) {
        AudioSource* source = playing[i];
        if (!source->Advance(seconds)) {
            source->Stop();
        } else if (source->_voice < 0 && !source->_paused) {
            // Silent for lack of a voice: take one the moment one is free.
            source->TakeVoice(false);
        }
    }
    // Release may move the last one-shot into slot i, but that one has already been stepped.
    // Voices freed here are offered to waiting sources on the next call.
    for (size_t i = _oneShots.size(); i-- > 0;) {
        _oneShots[i].remaining -= seconds;
        if (_oneShots[i].remaining <= 0) Release(_oneShots[i].voice);
    }
}

void AudioDevice::OnEndFrame() {
    Advance(Time::UnscaledDeltaTime());
    const float volume = AudioListener::Volume();
    // The applied value starts at -1, outside the 0 to 1 range, so the first frame always sends
    // the volume.
    if (volume != _appliedListenerVolume) {
        _backend->SetListenerGain(volume);
        _appliedListenerVolume = volume;
    }
    _backend->CollectReleasedClips();
}

}  // namespace engine
