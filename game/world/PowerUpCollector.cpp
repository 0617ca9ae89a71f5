/*
 * Collects a power-up on touch: it activates the power-up's type, plays the matching particle
 * effect and sound, vibrates, and switches the pickup object off.
 */
#include "game/world/PowerUpCollector.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEffect.h"
#include "game/progression/PowerUpManager.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticsManager.h"
#include "game/world/PowerUpType.h"

#include <array>
#include <string_view>

namespace game {

namespace {

// The collect sound of each type: its name followed by "Collect".
std::string_view CollectSound(EPowerUpType type) {
    static constexpr std::array<std::string_view, 4> kNames = {"MagnetCollect", "CoinDoubleCollect", "ShieldCollect",
                                                               "ScooterCollect"};
    // A value outside the table, even a negative one, which wraps to a huge index, gets the
    // fallback name.
    const auto index = static_cast<size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view("NoneCollect");
}

}  // namespace

void PowerUpCollector::OnTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.other || !contact.other->CompareTag("PowerUp")) return;
    PowerUpType* pickup = contact.other->GetComponent<PowerUpType>();
    // Collecting switches the pickup off, so this test keeps a second contact with it from
    // activating the power-up again.
    if (!pickup || !pickup->Owner().ActiveSelf()) return;
    const EPowerUpType type = pickup->Type;
    PowerUpManager::Instance().ActivatePowerUp(type);
    for (const PowerUpCollectParticle& entry : _powerUpCollectParticleList) {
        if (entry.PowerUpType != type) continue;
        if (engine::ParticleEffect* effect = entry.Particle.Get()) effect->Play();
        // Only the first entry for the type counts, even if its effect is missing.
        break;
    }
    pickup->Owner().SetActive(false);
    AudioManager::Instance().PlayAudio(CollectSound(type));
    HapticsManager::Instance().Vibrate(kVibrateMilliseconds);
}

}  // namespace game
