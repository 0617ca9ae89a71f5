/*
 * Passes a vibration's length in milliseconds on to the engine's rumble.
 */
#include "game/services/HapticsManager.h"

#include "engine/input/Rumble.h"

namespace game {

void HapticsManager::Vibrate(int64_t milliseconds) { engine::Rumble::Play(milliseconds); }

}  // namespace game
