#include "engine/render/ReleasedResources.h"

namespace engine {

namespace {
struct Queues {
    bool tracking = false;
    std::vector<uint32_t> meshes;
    std::vector<uint32_t> textures;
};
// Never destroyed: meshes and textures held in other statics release themselves during exit,
// after this file's statics could already be gone.
Queues& State() {
    static Queues* queues = new Queues;
    return *queues;
}
}  // namespace

void ReleasedResources::SetTracking(bool on) {
    Queues& q = State();
    q.tracking = on;
    if (!on) {
        q.meshes.clear();
        q.textures.clear();
    }
}

void ReleasedResources::ReleaseMesh(uint32_t id) {
    if (State().tracking) State().meshes.push_back(id);
}

void ReleasedResources::ReleaseTexture(uint32_t id) {
    if (State().tracking) State().textures.push_back(id);
}

void ReleasedResources::Take(std::vector<uint32_t>& meshes, std::vector<uint32_t>& textures) {
    Queues& q = State();
    meshes.clear();
    textures.clear();
    meshes.swap(q.meshes);
    textures.swap(q.textures);
}

}  // namespace engine
