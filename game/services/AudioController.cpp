/*
 * Builds the sounds described by AudioFiles and plays the tagged ones on request.
 * InitializeAudioEffects clears what an earlier setup made, then registers each entry whose layer
 * is on, either under its tag in AudioEvents or as listeners on its target objects. It runs on
 * creation and again when localised clips are announced. TriggerAudio and StopAudio look only in
 * AudioEvents, so a tag whose layer was off at setup is silently ignored until the next one.
 */
#include "game/services/AudioController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/util/Log.h"
#include "game/foundation/BaseConstants.h"
#include "game/foundation/LocalDataManager.h"
#include "game/services/AudioEventListeners.h"

#include <algorithm>

namespace game {

void AudioController::OnCreate() {
    // Tagged entries without a source of their own play through this one, so it has to exist
    // before the setup.
    _audioSource = Owner().GetComponent<engine::AudioSource>();
    if (!_audioSource) _audioSource = &Owner().AddComponent<engine::AudioSource>();
    InitializeAudioEffects();
}

void AudioController::OnEnable() {
    OnLocalizedAudioCached.Subscribe(this, &AudioController::InitializeAudioEffects);
}

void AudioController::OnDisable() {
    OnLocalizedAudioCached.Unsubscribe(this, &AudioController::InitializeAudioEffects);
}

bool AudioController::IsLayerOn(EAudioLayer layer) const {
    const auto& toggles = LocalDataManager::Instance().SaveData.AudioLayerToggle;
    const auto it = toggles.find(layer);
    // A layer with no saved toggle counts as on.
    return it == toggles.end() || it->second;
}

void AudioController::InitializeAudioEffects() {
    _IsInitialized = false;
    AudioEvents.clear();
    // Runs backwards so that removing a child does not shift those still to come. Every child
    // goes, so nothing else should be kept under this object.
    for (int i = Node().ChildCount() - 1; i >= 0; --i) engine::DestroyImmediate(&Node().Child(i)->Owner());

    // A full pass before any registration: two entries may share a target and an event, and
    // clearing during registration would remove the first one's new listener. Entries whose layer
    // is now off are cleared as well.
    for (const AudioComponent& entry : AudioFiles) {
        for (const engine::Ref<engine::SceneObject>& ref : entry.TargetObjects) {
            engine::SceneObject* target = ref.Get();
            if (!target) continue;
            std::vector<AudioBase*> listeners;
            target->GetComponents(listeners);
            for (AudioBase* listener : listeners) {
                if (listener->EventKind() == entry.Event) engine::DestroyImmediate(listener);
            }
        }
    }

    for (const AudioComponent& entry : AudioFiles) {
        if (!IsLayerOn(entry.AudioLayer)) continue;
        if (entry.CustomTriggerTag.empty()) {
            RegisterListeners(entry);
        } else {
            RegisterTagged(entry);
        }
    }

    // Set before the announcement, so that subscribers find the setup complete.
    _IsInitialized = true;
    SafeInvoke(OnControllerInit);
}

void AudioController::RegisterTagged(const AudioComponent& entry) {
    const std::string& tag = entry.CustomTriggerTag;
    engine::AudioSource* source = _audioSource.Get();
    if (entry.NeedSource) source = &engine::SceneObject::Create(tag, &Owner()).AddComponent<engine::AudioSource>();
    if (!source) return;

    // The entry's own clip stays in use when the language is the default one or no localised clip
    // is held under the tag.
    std::shared_ptr<engine::AudioClip> clip = entry.ClipToPlay;
    if (LocalDataManager::Instance().SaveData.CurrentLanguage != BaseConstants::DEFAULT_LANGUAGE) {
        const auto localised = AudioClips.find(tag);
        if (localised != AudioClips.end() && localised->second) clip = localised->second;
    }
    source->SetClip(std::move(clip));
    source->SetLoop(entry.NeedSource && entry.DoLoop);
    source->SetPlayOnAwake(entry.PlayOnAwake);
    source->SetVolume(entry.Volume);
    // With a repeated tag the last entry wins. The tag has to be stored before TriggerAudio below,
    // which looks it up.
    AudioEvents.insert_or_assign(tag, engine::Ref<engine::AudioSource>(source));
    if (entry.PlayOnAwake) TriggerAudio(tag);
}

void AudioController::RegisterListeners(const AudioComponent& entry) {
    if (entry.Event == engine::UiEventKind::InitializePotentialDrag) return;  // no listener for it
    for (const engine::Ref<engine::SceneObject>& ref : entry.TargetObjects) {
        engine::SceneObject* target = ref.Get();
        if (!target) continue;
        engine::AudioSource* source = entry.NeedSource ? &target->AddComponent<engine::AudioSource>()
                                                       : target->GetComponent<engine::AudioSource>();
        if (!source) {
            engine::Log::Warning("{} has no audio source for its interface sound", target->Name());
            continue;
        }
        AudioBase* listener = AddAudioListener(entry.Event, *target);
        if (!listener) continue;
        // Only a source added just above is handed over as owned; one that was already on the
        // object survives its listener.
        listener->SetSource(source, entry.NeedSource);
        listener->audioClip = entry.ClipToPlay;
        source->SetClip(entry.ClipToPlay);
        source->SetLoop(entry.NeedSource && entry.DoLoop);
        source->SetPlayOnAwake(entry.PlayOnAwake);
        if (entry.PlayOnAwake) listener->PlayAudio();
    }
}

void AudioController::TriggerAudio(std::string_view tag) { TriggerAudio(tag, {}); }

// The callback runs only if the sound was started: an unknown tag, a lost source or a missing clip
// returns without calling it.
void AudioController::TriggerAudio(std::string_view tag, DelayedAction onComplete) {
    const auto it = AudioEvents.find(tag);
    if (it == AudioEvents.end()) return;
    engine::AudioSource* source = it->second.Get();
    if (!source) return;
    if (!source->Clip()) {
        engine::Log::Warning("Audio clip for [{}] not Linked in Audio Manager", tag);
        return;
    }
    source->Play();
    CallAfterClip(*source, std::move(onComplete));
}

void AudioController::StopAudio(std::string_view tag) { StopAudio(tag, {}); }

void AudioController::StopAudio(std::string_view tag, DelayedAction onComplete) {
    const auto it = AudioEvents.find(tag);
    if (it == AudioEvents.end()) return;
    engine::AudioSource* source = it->second.Get();
    if (!source) return;
    source->Stop();
    CallAfterClip(*source, std::move(onComplete));
}

void AudioController::CallAfterClip(engine::AudioSource& source, DelayedAction onComplete) {
    if (!onComplete) return;
    // The wait is the clip's whole length counted from this call, whatever the playback position:
    // 2.5 s for a 2.5 s clip, 0 without a clip.
    const float length = source.Clip() ? source.Clip()->Length() : 0.0f;
    InvokeAfter(*this, std::move(onComplete), length);
}

void AudioController::DiscardNullObjects() {
    for (AudioComponent& entry : AudioFiles) {
        // Removes only the empty references, not the entry; the setup skips them anyway.
        std::erase_if(entry.TargetObjects, [](const engine::Ref<engine::SceneObject>& ref) { return !ref; });
    }
}

}  // namespace game
