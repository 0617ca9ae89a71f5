/*
 * Turns a contact with a coin into a pick-up: the coin is sent to the runner, and the effect, the
 * sound and the count follow once it has accepted. The power-up switches change nothing but the
 * radius of the sphere that causes these contacts.
 */
#include "game/world/CoinCollector.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "game/foundation/RunHost.h"
#include "game/services/AudioManager.h"
#include "game/world/Coin.h"
#include "game/world/RunnerBody.h"

namespace game {

void CoinCollector::ActivateMagnetPowerUp(bool isActivate) { SetRadius(isActivate ? kMagnetRadius : kDefaultRadius); }

void CoinCollector::ActivateScooterPowerUp(bool isActivate) { SetRadius(isActivate ? kScooterRadius : kDefaultRadius); }

float CoinCollector::Radius() const {
    const engine::SphereCollider* sphere = _collider.Get();
    return sphere ? sphere->Radius() : 0.0f;
}

void CoinCollector::SetRadius(float radius) {
    if (engine::SphereCollider* sphere = _collider.Get()) sphere->SetRadius(radius);
}

void CoinCollector::OnTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.other || !contact.other->CompareTag("Coin")) return;
    Coin* coin = contact.other->GetComponent<Coin>();
    RunnerBody* runner = _character.Get();
    // MoveToHero returns false for a coin already on its way, so a second contact with the same
    // coin ends here and is not counted again.
    if (!coin || !runner || !coin->MoveToHero(runner->Owner())) return;
    if (engine::ParticleEffect* effect = _coinCollectParticle.Get()) effect->Play();
    AudioManager::Instance().PlayAudio("CollectCoin");
    RunHost::Instance().CoinCollected(coin->IsDoubleCoin() ? 2 : 1);
}

}  // namespace game
