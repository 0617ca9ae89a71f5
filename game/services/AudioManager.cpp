#include "game/services/AudioManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/util/Log.h"
#include "game/services/SoundBank.h"

#include <string>

namespace game {

// While the bank is still being built off the main thread the voices wait for the first sound
// asked for (by then the splash has waited for the bank), so the first frames are not held up.
void AudioManager::OnStart() {
    if (!SoundBank::IsBuilding()) BuildVoices();
}

void AudioManager::BuildVoices() {
    if (_voicesBuilt) return;
    _voicesBuilt = true;
    if (_audioList.empty()) {
        // Where nothing can be heard, the clips need only their lengths.
        const engine::AudioDevice* device = engine::AudioDevice::Current();
        _audioList = device && !device->IsSilent() ? SoundBank::Entries() : SoundBank::SilentEntries();
    }

    engine::SceneObject& container = engine::SceneObject::Create(kContainerName, &Owner());
    for (const CustomAudioClip& entry : _audioList) {
        for (int i = 0; i < entry.ClipCount; ++i) {
            engine::AudioSource& voice = container.AddComponent<engine::AudioSource>(entry.Clip);
            voice.SetVolume(entry.Volume);
            voice.SetPitch(entry.Pitch);
            voice.SetLoop(entry.IsLoop);
            voice.SetPriority(entry.Priority);
            _audioDictionary.push_back({entry.Name + std::to_string(i), &voice});
        }
    }
    MuteAudio(IsMute());
}

const AudioManager::CustomAudioClip* AudioManager::Find(std::string_view name) const {
    for (const CustomAudioClip& entry : _audioList) {
        if (entry.Name == name) return &entry;
    }
    return nullptr;
}

engine::AudioSource* AudioManager::Voice(std::string_view key) const {
    for (const VoiceEntry& v : _audioDictionary) {
        if (v.key == key) return v.source.Get();
    }
    return nullptr;
}

// The voice keyed `name` + "0", found without building the key.
engine::AudioSource* AudioManager::SingleVoice(std::string_view name) const {
    for (const VoiceEntry& v : _audioDictionary) {
        if (v.key.size() == name.size() + 1 && v.key.back() == '0' && std::string_view(v.key).starts_with(name)) {
            return v.source.Get();
        }
    }
    return nullptr;
}

const AudioManager::CustomAudioClip* AudioManager::Known(std::string_view name) {
    BuildVoices();
    const CustomAudioClip* entry = Find(name);
    if (!entry) engine::Log::Warning("{} audio clip does not exist!", name);
    return entry;
}

void AudioManager::PlayAudio(std::string_view name) {
    const CustomAudioClip* entry = Known(name);
    if (!entry) return;
    if (entry->ClipCount > 1) {
        for (const VoiceEntry& v : _audioDictionary) {
            if (v.key.find(name) == std::string::npos) continue;
            engine::AudioSource* source = v.source.Get();
            if (source && !source->IsPlaying()) {
                source->Play();
                return;
            }
        }
    }
    if (engine::AudioSource* first = SingleVoice(name)) first->Play();
}

void AudioManager::StopAudio(std::string_view name) {
    const CustomAudioClip* entry = Known(name);
    if (!entry) return;
    if (entry->ClipCount > 1) {
        for (const VoiceEntry& v : _audioDictionary) {
            if (v.key.find(name) == std::string::npos) continue;
            if (engine::AudioSource* source = v.source.Get()) source->Stop();
        }
        return;
    }
    if (engine::AudioSource* first = SingleVoice(name)) first->Stop();
}

void AudioManager::MuteAudio(bool isMute) {
    engine::AudioListener::SetVolume(isMute ? 0.0f : 1.0f);
    engine::Prefs::SetInt(kMutePreference, isMute ? 1 : 0);
}

bool AudioManager::IsMute() const { return engine::Prefs::GetInt(kMutePreference, 0) == 1; }

}  // namespace game
