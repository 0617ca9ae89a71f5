#pragma once
// The preference store's place in the frame: a subsystem that writes the store at the end of
// every frame in which it became dirty, and once more at shutdown. Whoever opens a store and
// runs frames adds it (the game session, the test fixtures, the benchmarks), last among the
// subsystems, so that it writes after the others have had their end of frame. How the store
// writes is Prefs' business; without an open store there is nothing to write.

#include "engine/core/Subsystem.h"

namespace engine {

class PrefsSaver final : public Subsystem {
public:
    void OnEndFrame() override;
    void OnShutdown() override;
};

}  // namespace engine
