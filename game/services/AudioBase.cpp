/*
 * Plays, fades and stops one interface sound through a single audio source. The playback methods
 * get it from Source() and do nothing when there is none. Volume and fade times are the audio
 * controller's shared values, read at the moment of each call.
 */
#include "game/services/AudioBase.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/services/AudioController.h"

namespace game {

void AudioBase::SetSource(engine::AudioSource* source, bool owned) {
    _audioSource = source;
    // Marks the lookup as done, so a null source given here stays null and is not replaced by one
    // found on the object.
    _sourceLookedUp = true;
    _ownsSource = owned;
}

engine::AudioSource* AudioBase::Source() {
    if (!_sourceLookedUp) {
        _audioSource = Owner().GetComponent<engine::AudioSource>();
        // A failed lookup is remembered too: a source added to the object later is used only
        // through SetSource.
        _sourceLookedUp = true;
    }
    return _audioSource.Get();
}

void AudioBase::PlayAudio() {
    engine::AudioSource* source = Source();
    if (!source) return;
    source->SetClip(audioClip);
    source->SetVolume(AudioController::Volume);
    source->Play();
}

void AudioBase::FadeInAudio() {
    engine::AudioSource* source = Source();
    if (!source) return;
    // A source already playing fades on from its present volume instead of dropping to silence
    // first.
    if (!source->IsPlaying()) {
        source->SetVolume(0);
        source->Play();
    }
    FadeTo(AudioController::Volume, AudioController::AudioFadeInDelay);
}

void AudioBase::SetAudioVolume(float Volume0to1) {
    AudioController::Volume = Volume0to1;
    if (engine::AudioSource* source = Source()) source->SetVolume(Volume0to1);
}

void AudioBase::StopAudio() {
    engine::AudioSource* source = Source();
    if (!source) return;
    source->SetVolume(0);
    source->Stop();
}

void AudioBase::FadeOutAudio() { FadeTo(0, AudioController::AudioFadeOutDelay); }

void AudioBase::PauseAudio() {
    if (engine::AudioSource* source = Source()) source->Pause();
}

void AudioBase::ResumeAudio() {
    if (engine::AudioSource* source = Source()) source->UnPause();
}

// In real time: interface sounds fade on menus and the pause screen, where the game's time
// stands still.
void AudioBase::FadeTo(float volume, float seconds) {
    engine::AudioSource* source = Source();
    if (!source) return;
    // The tween runs on after this call, so it checks the reference at each step in case the
    // source has gone.
    engine::Ref<engine::AudioSource> ref = source;
    engine::Tweens::To([ref] { return ref.Get() ? ref.Get()->Volume() : 0.0f; },
                       [ref](float v) {
                           if (engine::AudioSource* s = ref.Get()) s->SetVolume(v);
                       },
                       volume, seconds)
        .SetEase(engine::Ease::Linear)
        .SetRealTime()
        .SetTarget(source);
}

void AudioBase::OnDestroy() {
    // A source that was merely found belongs to the object and stays.
    if (!_ownsSource) return;
    if (engine::AudioSource* source = _audioSource.Get()) engine::DestroyImmediate(source);
}

}  // namespace game
