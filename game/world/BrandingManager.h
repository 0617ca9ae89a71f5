#pragma once
// The brand adverts of the scene loaded, played, stopped and restarted by UID or all at once.
// After each scene load it takes every BrandAdElement of the scene, active or not, and with
// AutoInitialize initializes them; it counts as initialized once it has elements. Before that
// every operation does nothing and the "All" ones reach 0 elements. Which caller plays them is
// the scene's business.

#include "game/foundation/GenericManager.h"
#include "game/world/BrandAdElement.h"

#include <string_view>
#include <vector>

namespace game {

class BrandingManager : public GenericManager<BrandingManager> {
public:
    bool AutoInitialize = true;
    std::vector<engine::Ref<BrandAdElement>> BrandAdElements;

    bool IsInitialized() const { return _isInitialized; }
    void Initialize();

    void Play(std::string_view brandElementUid);
    void Play(BrandAdElement& element);
    int PlayAll();
    void Stop(std::string_view brandElementUid);
    void Stop(BrandAdElement& element);
    int StopAll();
    void Restart(std::string_view brandElementUid);
    void Restart(BrandAdElement& element);
    int RestartAll();
    BrandAdElement* GetBrandElementById(std::string_view id) const;

    void OnLevelLoaded(engine::Scene& scene, engine::SceneLoadMode mode) override;

private:
    template <typename Action>
    int ForEach(Action action);

    bool _isInitialized = false;
};

}  // namespace game
