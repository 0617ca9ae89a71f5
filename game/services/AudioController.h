#pragma once
// Interface sounds bound to tags and to interface events (the content catalogue's clicks and
// arrows). Each entry (AudioComponent) is either
//   tagged:   a clip registered under a tag and played on request (TriggerAudio), through the
//             controller's own audio source or a child object with a source of its own; or
//   an event: a listener added to each of its target objects that plays the clip when that
//             interface event reaches the object (AudioEventListeners.h).
//
// Set-up (InitializeAudioEffects) runs when the controller is created, and again whenever the
// voice-overs arrive while it is active (OnLocalizedAudioCached); it rebuilds everything
// from scratch: child objects and earlier listeners go, then the entries are registered again in
// order. An entry whose layer is switched off in the save record (LocalSaveData::
// AudioLayerToggle; a layer missing there is on) is skipped. Tagged clips are replaced by the
// localised voice-over of the tag (AudioClips, filled when the voice-overs of the current
// language have been downloaded) unless the language is English; a tag without a voice-over
// keeps its English clip, which is all there is until the downloads exist.
//
// Entries are given to the constructor, so that they are there when the creation step runs.

#include "engine/core/Channel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/services/AudioComponent.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class AudioController : public engine::Component {
public:
    AudioController() = default;
    explicit AudioController(std::vector<AudioComponent> audioFiles) : AudioFiles(std::move(audioFiles)) {}

    std::vector<AudioComponent> AudioFiles;
    // Tag -> the source its clip plays on.
    std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>> AudioEvents;
    // Called at the end of every set-up.
    DelayedAction OnControllerInit;

    // The listeners' playback volume.
    static inline float Volume = 1.0f;
    static inline float AudioFadeInDelay = 0.0f;
    static inline float AudioFadeOutDelay = 0.0f;
    // Tag -> localised clip of the current language.
    static inline std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> AudioClips;
    static inline bool LocalizedAudioCached = false;
    // Raised by the remote configuration when the voice-overs of the current language have
    // arrived (together with its OnAudioCacheSuccess, which this layer cannot see): every
    // active controller sets itself up again, so its tagged clips speak the language.
    static inline engine::Channel<> OnLocalizedAudioCached;

    bool IsInitialized() const { return _IsInitialized; }

    // Plays the tag's clip; `onComplete` runs once the clip's length has passed (a timer, not
    // the clip's actual end). Nothing for a tag without a source; a source without a clip logs
    // "Audio clip for [<tag>] not Linked in Audio Manager".
    void TriggerAudio(std::string_view tag);
    void TriggerAudio(std::string_view tag, DelayedAction onComplete);
    // Stops the tag's source; `onComplete` runs once the clip's length has passed.
    void StopAudio(std::string_view tag);
    void StopAudio(std::string_view tag, DelayedAction onComplete);

    void InitializeAudioEffects();
    // Drops destroyed objects from every entry's targets.
    void DiscardNullObjects();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsLayerOn(EAudioLayer layer) const;
    void RegisterTagged(const AudioComponent& entry);
    void RegisterListeners(const AudioComponent& entry);
    void CallAfterClip(engine::AudioSource& source, DelayedAction onComplete);

    bool _IsInitialized = false;
    engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace game
