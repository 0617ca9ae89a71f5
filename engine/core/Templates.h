#pragma once
// Templates: builder functions registered under a name (or a resource path) that build a
// subtree of scene objects. Instantiating runs the builder under a parent inside a construction
// batch, so the whole subtree comes to life at once when the builder returns. The active state of
// the result is whatever the builder left it in (pools build their templates inactive).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;
struct Vec3;
struct Quat;

class Templates {
public:
    using Builder = std::function<SceneObject&(SceneObject* parent)>;

    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
    static void Clear();

    // Null (with a log line) when no template has that name.
    static SceneObject* Instantiate(std::string_view name, SceneObject* parent = nullptr);
    static SceneObject* Instantiate(std::string_view name, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
    static SceneObject& Instantiate(const Builder& builder, SceneObject* parent = nullptr);

    // How many instances have been made since the process started, for the checks that a pool
    // made everything up front (the count between two moments of play must not move).
    static uint64_t InstantiationCount();
};

}  // namespace engine
