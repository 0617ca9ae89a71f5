#pragma once
// The game's sounds, played and stopped by name: a bank of named sounds, each with one or more
// voices so that short effects can overlap, and a global mute switch. A persistent manager.
//
// The bank is `_audioList`; left empty, it is the synthesized sound bank (SoundBank.h), or its
// silent twin where no sound can be heard (no audio device, or a silent one). When the
// manager starts it puts the voices of every entry on a child object, "Audio Container": one
// audio source per voice, keyed by the sound's name and the voice's index ("Jump0", "Jump1").
// A call that comes before that (in the frame the manager was made) builds them first.
//
//   PlayAudio  one voice: restart it. Several: the first voice, in registration order, whose key
//              contains the name and that is not playing, else the first voice again.
//   StopAudio  one voice: stop it. Several: every voice whose key contains the name.
//
// Keys are matched by substring, so with several voices a name contained in another sound's
// name reaches that sound's voices too ("ScooterFall" stops "ScooterFallLand"); the shipped bank
// gives such names one voice. A name the bank does not hold logs "<name> audio clip does not
// exist!" and does nothing.
//
// Mute sets the listener's global volume to 0 (1 when unmuted) and is kept in the preference
// "IsMute" (1 muted, 0 not; absent means not muted), which the manager applies when it starts.

#include "engine/core/Object.h"
#include "game/foundation/GenericManager.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class SceneObject;
}  // namespace engine

namespace game {

class AudioManager : public GenericManager<AudioManager> {
public:
    static constexpr const char* kMutePreference = "IsMute";
    static constexpr const char* kContainerName = "Audio Container";

    // One sound of the bank.
    struct CustomAudioClip {
        std::string Name;
        std::shared_ptr<engine::AudioClip> Clip;
        bool IsLoop = false;
        int ClipCount = 1;  // voices
        float Volume = 1.0f;
        float Pitch = 2.0f;  // the record's default; the shipped bank sets 1 on every entry
        int Priority = 128;  // 0 most important .. 256 least
    };

    // The bank, in registration order; names are unique. Empty: the synthesized sound bank.
    std::vector<CustomAudioClip> _audioList;

    void PlayAudio(std::string_view name);
    void StopAudio(std::string_view name);
    void MuteAudio(bool isMute);
    bool IsMute() const;

    // The voice registered under `key` ("Jump0"), or null.
    engine::AudioSource* Voice(std::string_view key) const;
    int VoiceCount() const { return static_cast<int>(_audioDictionary.size()); }

    void OnStart() override;
    void OnUpdate() override;

private:
    struct VoiceEntry {
        std::string key;
        engine::Ref<engine::AudioSource> source;
    };

    // Builds the voices once (when the manager starts, or at the first call before that).
    void BuildVoices();
    // The shipped bank is still being made off the main thread: sounds asked for meanwhile are
    // kept, in order, and played once it is made (a frame never waits for it).
    bool AwaitingBank() const;
    void Keep(std::string_view name);
    void Forget(std::string_view name);
    const CustomAudioClip* Find(std::string_view name) const;
    // The voices built, the entry of `name`; null, with a warning, for a name the bank lacks.
    const CustomAudioClip* Known(std::string_view name);
    engine::AudioSource* SingleVoice(std::string_view name) const;

    // Voice key -> source, in registration order (the order the voice rules search).
    std::vector<VoiceEntry> _audioDictionary;
    bool _voicesBuilt = false;
    // Sounds asked for while the bank was being made, oldest first; a stopped one is dropped.
    std::vector<std::string> _awaiting;
};

}  // namespace game
