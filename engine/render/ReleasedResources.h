#pragma once
// The GPU side of a mesh or texture outlives nothing: when the CPU object is destroyed its id is
// queued here, and the backend that uploaded it frees its GPU copy at the start of the next
// frame. Queuing only happens while a GPU backend is alive, so headless runs keep no list.
// Main thread only.

#include <cstdint>
#include <vector>

namespace engine {

class ReleasedResources {
public:
    static void SetTracking(bool on);
    static void ReleaseMesh(uint32_t id);
    static void ReleaseTexture(uint32_t id);
    // Moves the queued ids into `meshes` / `textures` (cleared first) and empties the queues.
    static void Take(std::vector<uint32_t>& meshes, std::vector<uint32_t>& textures);
};

}  // namespace engine
