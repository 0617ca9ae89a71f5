/*
 * Keeps the list of a scene's adverts, rebuilt at each scene load, and passes play, stop and
 * restart on to them. A call by UID looks the element up and goes on to the overload that takes
 * the element, where _isInitialized is checked; the All calls make the same check in ForEach.
 * References are resolved at each use, and one that yields null is skipped.
 */
#include "game/world/BrandingManager.h"

#include "engine/core/World.h"

namespace game {

void BrandingManager::OnLevelLoaded(engine::Scene& /*scene*/, engine::SceneLoadMode /*mode*/) {
    std::vector<BrandAdElement*> found;
    engine::World::Current().FindObjectsOfType(found, true);
    BrandAdElements.assign(found.begin(), found.end());
    // Cleared so that, with AutoInitialize off, the new list waits for its own Initialize call
    // even if the last scene's list had one.
    _isInitialized = false;
    if (AutoInitialize) Initialize();
}

void BrandingManager::Initialize() {
    for (const engine::Ref<BrandAdElement>& ref : BrandAdElements) {
        if (BrandAdElement* element = ref.Get()) element->Initialize();
    }
    _isInitialized = !BrandAdElements.empty();
}

// Works before initialization too. If two elements share a UID, the first in list order is
// returned.
BrandAdElement* BrandingManager::GetBrandElementById(std::string_view id) const {
    for (const engine::Ref<BrandAdElement>& ref : BrandAdElements) {
        if (BrandAdElement* element = ref.Get(); element && element->UID == id) return element;
    }
    return nullptr;
}

// Returns how many elements the action was run on: three references of which one is null give 2.
template <typename Action>
int BrandingManager::ForEach(Action action) {
    if (!_isInitialized) return 0;
    int reached = 0;
    for (const engine::Ref<BrandAdElement>& ref : BrandAdElements) {
        if (BrandAdElement* element = ref.Get()) {
            action(*element);
            ++reached;
        }
    }
    return reached;
}

void BrandingManager::Play(std::string_view uid) {
    if (BrandAdElement* element = GetBrandElementById(uid)) Play(*element);
}
void BrandingManager::Play(BrandAdElement& element) {
    if (_isInitialized) element.Play();
}
int BrandingManager::PlayAll() {
    return ForEach([](BrandAdElement& e) { e.Play(); });
}

void BrandingManager::Stop(std::string_view uid) {
    if (BrandAdElement* element = GetBrandElementById(uid)) Stop(*element);
}
void BrandingManager::Stop(BrandAdElement& element) {
    if (_isInitialized) element.Stop();
}
int BrandingManager::StopAll() {
    return ForEach([](BrandAdElement& e) { e.Stop(); });
}

void BrandingManager::Restart(std::string_view uid) {
    if (BrandAdElement* element = GetBrandElementById(uid)) Restart(*element);
}
void BrandingManager::Restart(BrandAdElement& element) {
    if (_isInitialized) element.Restart();
}
int BrandingManager::RestartAll() {
    return ForEach([](BrandAdElement& e) { e.Restart(); });
}

}  // namespace game
