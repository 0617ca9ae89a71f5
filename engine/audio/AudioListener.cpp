/*
 * Keeps one volume for the whole program, at full until something sets it.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace engine {

namespace {
float g_volume = 1.0f;
}

void AudioListener::SetVolume(float volume) { g_volume = std::clamp(volume, 0.0f, 1.0f); }

float AudioListener::Volume() { return g_volume; }

}  // namespace engine
