#pragma once
// The listener's global volume: every sound is scaled by it (0 silences the game, which is what
// the mute switch does). It is plain state, so it can be set and read with or without an audio
// device; the device applies it to the sound card each frame.

namespace engine {

class AudioListener {
public:
    // Clamped to 0..1.
    static void SetVolume(float volume);
    static float Volume();
};

}  // namespace engine
