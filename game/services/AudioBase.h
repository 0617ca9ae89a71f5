#pragma once
// An interface sound on a scene object: a clip played through the audio source on the same
// object, at the audio controller's shared listener volume. Each subclass (AudioEventListeners.h)
// plays it when one kind of interface event reaches its object; the audio controller adds them.
//
// The source is the one the controller gave it, else the first on its object, looked up once
// and kept. A source the controller added for this listener goes away with it, so setting the
// controller up again leaves no stray sources behind.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvents.h"

#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class AudioBase : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> audioClip;

    // The event that plays the clip.
    virtual engine::UiEventKind EventKind() const = 0;

    // Sets the clip and the controller's volume on the source and plays.
    void PlayAudio();
    // Starts silent (unless already playing) and rises to the controller's volume over
    // AudioController::AudioFadeInDelay seconds.
    void FadeInAudio();
    // The controller's volume for every listener from now on, and this source's volume.
    void SetAudioVolume(float Volume0to1);
    void StopAudio();
    // Falls to silence over AudioController::AudioFadeOutDelay seconds; the source keeps playing.
    void FadeOutAudio();
    void PauseAudio();
    void ResumeAudio();
    void SetAudioClip(std::shared_ptr<engine::AudioClip> clip) { audioClip = std::move(clip); }
    const std::shared_ptr<engine::AudioClip>& GetAudioClip() const { return audioClip; }

    // The source to play through; `owned`: this listener removes it when it goes.
    void SetSource(engine::AudioSource* source, bool owned);
    engine::AudioSource* Source();

    void OnDestroy() override;

private:
    void FadeTo(float volume, float seconds);

    engine::Ref<engine::AudioSource> _audioSource;
    bool _sourceLookedUp = false;
    bool _ownsSource = false;
};

}  // namespace game
