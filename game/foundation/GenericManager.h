#pragma once
// A manager singleton that survives scene loads: one instance for the whole run, kept under
// "PersistentSingletons". See GenericSingleton.h.

#include "game/foundation/GenericSingleton.h"

namespace game {

template <typename T>
class GenericManager : public GenericSingleton<T> {
public:
    bool IsPersistent() const override { return true; }

protected:
    GenericManager() = default;
};

}  // namespace game
