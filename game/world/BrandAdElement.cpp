/*
 * Forwards calls to an advert's animation data. Initialize searches its own object only when no
 * data was set, so a reference set beforehand wins; later calls resolve it afresh and skip null.
 */
#include "game/world/BrandAdElement.h"

#include "engine/core/SceneObject.h"

namespace game {

void BrandAdElement::Initialize() {
    if (!BAnimData) BAnimData = Owner().GetComponent<BaseBAnimData>();
    _isInitialized = true;
}

void BrandAdElement::Play() {
    if (BaseBAnimData* data = _isInitialized ? BAnimData.Get() : nullptr) data->Play();
}

void BrandAdElement::Stop() {
    if (BaseBAnimData* data = _isInitialized ? BAnimData.Get() : nullptr) data->Stop();
}

void BrandAdElement::Restart() {
    if (BaseBAnimData* data = _isInitialized ? BAnimData.Get() : nullptr) data->Restart();
}

}  // namespace game
