#pragma once
// The game's sounds, made in code: every name the game asks the audio manager for (music,
// runner actions, pickups, power-up loops, vehicles, menu clicks), with its clip and its voice
// settings, plus the interface clicks of the content catalogue ("OnClick", "OnArrow").
//
// There are no sound files: each clip is synthesized from tones, sweeps and noise with
// envelopes, filters and echo (engine/audio/SynthBuffer.h). The bank is built the first time it
// is asked for (or, after StartBuilding, on a thread of its own while the first frames are
// drawn), logged with the time that took, and kept for the life of the process, so the scene
// reloads of a session reuse it. Looping clips (music, engines, power-up hums, wind) are
// built so that their end runs on into their start without a seam.
//
// A game that makes no sound (headless, or no sound device) takes the silent bank instead: the
// same entries with silent clips of the same lengths (AudioClip::Silent), measured from the
// same recipes in well under a millisecond and holding no samples, so every sound still starts,
// lasts and ends as it would be heard.

#include "game/services/AudioManager.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
}

namespace game {

class SoundBank {
public:
    // The audio manager's bank, in registration order.
    static const std::vector<AudioManager::CustomAudioClip>& Entries();
    // The same entries, in the same order, with silent clips of the same lengths.
    static const std::vector<AudioManager::CustomAudioClip>& SilentEntries();
    // The clip of any name above, or null for a name the bank does not hold.
    static std::shared_ptr<engine::AudioClip> Clip(std::string_view name);

    // Starts building the bank on a thread of its own, unless it is built or being built.
    // Callers of Entries and Clip then wait for that build.
    static void StartBuilding();
    // A build started by StartBuilding is still under way.
    static bool IsBuilding();
    // How much of the bank is made, 0 to 1 (1 once it is built).
    static float BuildProgress();
    // Builds the bank here unless it is built, or waits for the build under way.
    static void WaitUntilBuilt();
};

}  // namespace game
