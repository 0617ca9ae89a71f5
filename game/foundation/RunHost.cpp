#include "game/foundation/RunHost.h"

#include "engine/util/Log.h"

#include <cstdlib>

namespace game {

namespace {
// Function pointers only, so the lookup is set before any dynamic initialiser runs.
RunHost::Lookup g_lookup;
}  // namespace

void RunHost::Install(Lookup lookup) { g_lookup = lookup; }

bool RunHost::HasInstance() { return g_lookup.hasInstance && g_lookup.hasInstance(); }

RunHost& RunHost::Instance() {
    if (!g_lookup.instance) {
        engine::Log::Error("RunHost: no run manager is linked into this program");
        std::abort();
    }
    return g_lookup.instance();
}

}  // namespace game
