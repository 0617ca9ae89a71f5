/*
 * Passes rumble requests on to a single process-wide backend pointer, and answers false while none
 * is installed.
 */
#include "engine/input/Rumble.h"

#include <limits>

namespace engine {

namespace {
RumbleBackend* g_backend = nullptr;
}  // namespace

void Rumble::SetBackend(RumbleBackend* backend) { g_backend = backend; }
RumbleBackend* Rumble::Backend() { return g_backend; }

bool Rumble::Play(int64_t milliseconds) {
    if (!g_backend || milliseconds <= 0) return false;
    constexpr int64_t kMax = std::numeric_limits<uint32_t>::max();
    // Clamped before narrowing, because a bare cast wraps: 4294967296 would become 0.
    return g_backend->Rumble(static_cast<uint32_t>(milliseconds < kMax ? milliseconds : kMax));
}

}  // namespace engine
