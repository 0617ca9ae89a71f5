/*
 * Keeps a process-wide map from names to builders and runs a builder inside a construction batch
 * of the current world. Batches nest, so a builder that instantiates another template adds to the
 * same batch, and the hooks wait for the outermost one to end. An unknown name is logged before
 * the counter or the world is touched.
 */
#include "engine/core/Templates.h"

#include "engine/core/World.h"
#include "engine/util/Log.h"

#include <map>

namespace engine {

namespace {
// Built on first use, so it is ready even for a Register call made during static initialisation.
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
    static std::map<std::string, Templates::Builder, std::less<>> registry;
    return registry;
}

uint64_t instantiations = 0;
}  // namespace

uint64_t Templates::InstantiationCount() { return instantiations; }

void Templates::Register(std::string name, Builder builder) { Registry()[std::move(name)] = std::move(builder); }

bool Templates::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }

void Templates::Clear() { Registry().clear(); }

SceneObject& Templates::Instantiate(const Builder& builder, SceneObject* parent) {
    ++instantiations;
    World& world = World::Current();
    world.BeginConstruction();
    SceneObject& root = builder(parent);
    world.EndConstruction();
    return root;
}

SceneObject* Templates::Instantiate(std::string_view name, SceneObject* parent) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("No template named '{}'", name);
        return nullptr;
    }
    return &Instantiate(it->second, parent);
}

SceneObject* Templates::Instantiate(std::string_view name, Vec3 position, Quat rotation, SceneObject* parent) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("No template named '{}'", name);
        return nullptr;
    }
    ++instantiations;
    World& world = World::Current();
    world.BeginConstruction();
    SceneObject& root = it->second(parent);
    // Placed before the batch ends, so OnCreate already sees the final position and rotation.
    root.Node().SetPosition(position);
    root.Node().SetRotation(rotation);
    world.EndConstruction();
    return &root;
}

}  // namespace engine
