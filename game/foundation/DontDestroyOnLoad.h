#pragma once
// Keeps its object (its root, for a child) alive across scene loads, from the moment the object
// is created.

#include "engine/core/Component.h"

namespace game {

class DontDestroyOnLoad : public engine::Component {
public:
    void OnCreate() override;

    // Set in scenes, never consulted: the object survives either way.
    bool CanBeDestroyed = false;
};

}  // namespace game
