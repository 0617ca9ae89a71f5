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
            backend_ = std::move(openal);
        } else {
            Log::Warning("No sound device could be opened; the game runs silent");
        }
    }
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>(voices);
    voices_.resize(static_cast<size_t>(backend_->VoiceCount()));
    oneShots_.reserve(voices_.size());
}

AudioDevice::~AudioDevice() {
    OnShutdown();
    if (g_device == this) g_device = nullptr;
}

void AudioDevice::OnShutdown() {
    // Sources outlive the device in the engine's teardown only as silent ones.
    for (Voice& v : voices_) {
        if (v.source) v.source->voice_ = -1;
        v = {};
    }
    oneShots_.clear();
    backend_ = std::make_unique<NullAudioBackend>(static_cast<int>(voices_.size()));
}

AudioDevice* AudioDevice::Current() { return g_device; }

bool AudioDevice::IsSilent() const { return backend_->IsNull(); }

int AudioDevice::VoiceCount() const { return static_cast<int>(voices_.size()); }

int AudioDevice::BusyVoiceCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.Busy(); }));
}

int AudioDevice::OneShotCount() const { return static_cast<int>(oneShots_.size()); }

int AudioDevice::Acquire(int priority, bool allowSteal) {
    int victim = -1;
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
        const Voice& v = voices_[static_cast<size_t>(i)];
        if (!v.Busy()) {
            victim = i;
            break;
        }
        if (!allowSteal) continue;
        if (victim < 0) {
            victim = i;
            continue;
        }
        const Voice& w = voices_[static_cast<size_t>(victim)];
        if (v.priority > w.priority || (v.priority == w.priority && v.serial < w.serial)) victim = i;
    }
    if (victim < 0) return -1;
    Voice& v = voices_[static_cast<size_t>(victim)];
    if (v.Busy()) {
        // Only a sound no more important than the newcomer gives its voice up.
        if (v.priority < priority) return -1;
        Release(victim);
    }
    v.priority = priority;
    v.serial = ++serial_;
    return victim;
}

void AudioDevice::Release(int voice) {
    Voice& v = voices_[static_cast<size_t>(voice)];
    if (v.source) v.source->voice_ = -1;
    if (v.oneShot >= 0) {
        // Swap-remove the one-shot and fix the voice of the one that moved.
        const size_t index = static_cast<size_t>(v.oneShot);
        if (index + 1 != oneShots_.size()) {
            oneShots_[index] = std::move(oneShots_.back());
            voices_[static_cast<size_t>(oneShots_[index].voice)].oneShot = static_cast<int>(index);
        }
        oneShots_.pop_back();
    }
    v.source = nullptr;
    v.oneShot = -1;
    backend_->Stop(voice);
}

void AudioDevice::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, int priority) {
    if (!clip || clip->Length() <= 0) return;
    const int voice = Acquire(std::clamp(priority, 0, 256), true);
    if (voice < 0) return;
    pitch = std::max(0.01f, pitch);
    oneShots_.push_back({clip, voice, clip->Length() / pitch});
    voices_[static_cast<size_t>(voice)].oneShot = static_cast<int>(oneShots_.size() - 1);
    backend_->Play(voice, *clip, std::clamp(volume, 0.0f, 1.0f), pitch, false, 0);
}

void AudioDevice::Advance(float seconds) {
    // Walk backwards: a finished source leaves the list.
    auto& playing = AudioSource::Playing();
    for (size_t i = playing.size(); i-- > 0;) {
        AudioSource* source = playing[i];
        if (!source->Advance(seconds)) {
            source->Stop();
        } else if (source->voice_ < 0 && !source->paused_) {
            // Silent for lack of a voice: take one the moment one is free.
            source->TakeVoice(false);
        }
    }
    for (size_t i = oneShots_.size(); i-- > 0;) {
        oneShots_[i].remaining -= seconds;
        if (oneShots_[i].remaining <= 0) Release(oneShots_[i].voice);
    }
}

void AudioDevice::OnEndFrame() {
    Advance(Time::UnscaledDeltaTime());
    const float volume = AudioListener::Volume();
    if (volume != appliedListenerVolume_) {
        backend_->SetListenerGain(volume);
        appliedListenerVolume_ = volume;
    }
    backend_->CollectReleasedClips();
}

}  // namespace engine
