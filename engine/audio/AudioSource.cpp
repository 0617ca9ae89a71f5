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

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    PushParams();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::max(0.01f, pitch);
    PushParams();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    PushParams();
}

void AudioSource::SetPriority(int priority) { priority_ = std::clamp(priority, 0, 256); }

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    PushParams();
}

void AudioSource::Play() {
    if (!clip_) return;
    time_ = 0;
    paused_ = false;
    if (!playing_) {
        playing_ = true;
        Playing().push_back(this);
    }
    TakeVoice(true);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    paused_ = false;
    time_ = 0;
    auto& list = Playing();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    DropVoice();
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (voice_ >= 0) AudioDevice::Current()->Backend().Pause(voice_);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (voice_ >= 0) AudioDevice::Current()->Backend().Resume(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    if (AudioDevice* device = AudioDevice::Current()) device->PlayOneShot(clip, Gain() * volumeScale, pitch_, priority_);
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::TakeVoice(bool allowSteal) {
    AudioDevice* device = AudioDevice::Current();
    if (!device || !clip_) return;
    if (voice_ < 0) {
        voice_ = device->Acquire(priority_, allowSteal);
        if (voice_ < 0) return;
        device->voices_[static_cast<size_t>(voice_)].source = this;
    }
    device->Backend().Play(voice_, *clip_, Gain(), pitch_, loop_, time_);
    if (paused_) device->Backend().Pause(voice_);
}

void AudioSource::DropVoice() {
    if (voice_ < 0) return;
    if (AudioDevice* device = AudioDevice::Current()) device->Release(voice_);
    voice_ = -1;
}

void AudioSource::PushParams() {
    if (voice_ >= 0) AudioDevice::Current()->Backend().SetParams(voice_, Gain(), pitch_, loop_);
}

bool AudioSource::Advance(float seconds) {
    if (!playing_ || paused_ || !clip_) return true;
    const float length = clip_->Length();
    time_ += seconds * pitch_;
    if (time_ < length) return true;
    if (loop_ && length > 0) {
        time_ = std::fmod(time_, length);
        return true;
    }
    return false;
}

}  // namespace engine
