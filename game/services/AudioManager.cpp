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

// While the shipped bank is still being built off the main thread the voices are built the first
// frame after it is made, and what was asked for meanwhile plays then: in a window the menu does
// not wait for the bank, and the first sound heard is still the first one asked for. (On a fixed
// clock the splash waits for the bank, so a seed's frames never depend on how long it takes.)
void AudioManager::OnStart() {
    if (!AwaitingBank()) BuildVoices();
}

void AudioManager::OnUpdate() {
    if (_voicesBuilt || AwaitingBank()) return;
    BuildVoices();
    for (const std::string& name : _awaiting) PlayAudio(name);
    _awaiting.clear();
}

bool AudioManager::AwaitingBank() const { return !_voicesBuilt && _audioList.empty() && SoundBank::IsBuilding(); }

void AudioManager::Keep(std::string_view name) {
    // A handful is all the first moment asks for (the music, a click); more would be noise.
    constexpr size_t kMostKept = 8;
    Forget(name);
    if (_awaiting.size() < kMostKept) _awaiting.emplace_back(name);
}

void AudioManager::Forget(std::string_view name) {
    std::erase_if(_awaiting, [name](const std::string& kept) { return kept == name; });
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
    if (AwaitingBank()) return Keep(name);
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
    if (AwaitingBank()) return Forget(name);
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
