#include "scenes/world/CloudLayer.h"

#include "engine/core/SceneObject.h"
#include "game/run/CharacterVisualController.h"
#include "game/world/Clouds.h"
#include "scenes/RunnerTuning.h"
#include "scenes/world/PropMesh.h"
#include "scenes/world/WorldTuning.h"

#include <cmath>
#include <cstdint>

namespace scenes {

namespace {

constexpr engine::Color kCloud = engine::Color::Hex(0xf7f9fc);
constexpr engine::Color kCloudShade = engine::Color::Hex(0xdfe6f0);

// The banks lie this far below the flight, across this width, from this far ahead of the runner
// (the lower edge of a flight's view) to far ahead: under the whole view of a flight. Near the
// runner the middle stays open, so the track below still shows through.
constexpr float kBelowFlight = 14.0f;
constexpr float kHalfWidth = 45.0f;
constexpr float kFrom = 6.0f;
constexpr float kAhead = 170.0f;
constexpr float kOpenMiddleHalfWidth = 8.0f;
constexpr float kOpenMiddleUntil = 45.0f;

// A cloud bank: a few overlapping puffs on a flat base, shaded at the bottom. The layout comes
// from its own small generator, so building it draws nothing from the game's random sequence.
void Bank(PropMesh& m, engine::Vec3 at, float size, uint32_t& state) {
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    m.Sphere(at + engine::Vec3{0, -0.6f * size, 0}, 1.4f * size, kCloudShade);
    const int puffs = 3 + static_cast<int>(next() * 3);
    for (int i = 0; i < puffs; ++i) {
        const engine::Vec3 offset{(next() - 0.5f) * 3.2f * size, next() * 0.8f * size, (next() - 0.5f) * 2.4f * size};
        m.Sphere(at + offset, (0.8f + next() * 0.7f) * size, kCloud);
    }
}

}  // namespace

engine::SceneObject& BuildCloudLayer(engine::SceneObject* parent, engine::SceneObject& runner) {
    engine::SceneObject& root = engine::SceneObject::Create("Clouds", parent);
    const engine::Vec3 feet = runner.Node().Position();
    root.Node().SetPosition({0, RunnerTuning::kScooterSkyHeight - kBelowFlight, feet.z});

    engine::Mesh& banks = CachedMesh("World/Clouds", [](PropMesh& m) {
        uint32_t state = 0x2c1bu;
        int row = 0;
        for (float z = kFrom; z < kAhead; z += 14.0f, ++row) {
            const float shift = row % 2 == 0 ? 0.0f : 9.0f;
            for (float x = -kHalfWidth + shift; x <= kHalfWidth; x += 18.0f) {
                if (std::abs(x) < kOpenMiddleHalfWidth && z < kOpenMiddleUntil) continue;
                Bank(m, {x, 0, z}, z < kOpenMiddleUntil ? 1.6f : 2.4f, state);
            }
        }
    });
    engine::SceneObject& layer = AddVisual(root, "Layer", banks, WorldMaterial());
    layer.SetActive(false);

    auto& clouds = root.AddComponent<game::Clouds>();
    clouds._character = &runner;
    if (auto* visuals = runner.GetComponent<game::CharacterVisualController>()) visuals->_clouds = &clouds;
    return root;
}

}  // namespace scenes
