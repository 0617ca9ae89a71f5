#pragma once
// One brand advert in a scene, found by its UID: it forwards Play, Stop and Restart to its
// animation data (the one on its own object when none is set), and does nothing before it is
// initialized or without animation data.

#include "engine/core/Component.h"
#include "game/world/BaseBAnimData.h"

#include <string>

namespace game {

class BrandAdElement : public engine::Component {
public:
    std::string UID;
    engine::Ref<BaseBAnimData> BAnimData;

    bool IsInitialized() const { return _isInitialized; }

    virtual void Initialize();
    virtual void Play();
    virtual void Stop();
    virtual void Restart();

private:
    bool _isInitialized = false;
};

}  // namespace game
