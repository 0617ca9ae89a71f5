#include "scenes/world/TrainTemplate.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/world/Train.h"
#include "scenes/world/Palette.h"
#include "scenes/world/PropMesh.h"
#include "scenes/world/SoundTrigger.h"
#include "scenes/world/WorldTuning.h"

namespace scenes {

using engine::Vec3;
namespace P = Palette;

namespace {

constexpr float kCarLength = kTrainLength * 0.5f - 0.3f;
constexpr float kWidth = 2.8f;
constexpr float kHeight = 3.4f;

void TrainLook(PropMesh& m) {
    for (int car = 0; car < 2; ++car) {
        const float z0 = static_cast<float>(car) * (kCarLength + 0.6f);
        const float zc = z0 + kCarLength * 0.5f;
        m.BevelBox({0, 0.5f + kHeight * 0.5f, zc}, {kWidth, kHeight, kCarLength}, P::TrainBody, 0.35f);
        m.Box({0, 1.2f, zc}, {kWidth + 0.02f, 0.35f, kCarLength - 0.6f}, P::TrainStripe);
        for (float side : {-1.0f, 1.0f}) {
            m.Quad({side * (kWidth * 0.5f + 0.01f), 2.6f, zc}, {kCarLength - 1.6f, 1.0f}, P::TrainWindow,
                   {0, side < 0 ? 90.0f : -90.0f, 0});
        }
        for (float z : {z0 + 2.0f, z0 + kCarLength - 2.0f}) {
            m.Box({0, 0.3f, z}, {2.2f, 0.6f, 2.4f}, P::Dark);
            for (float x : {-0.72f, 0.72f}) {
                for (float dz : {-0.7f, 0.7f}) m.Cylinder({x, 0.36f, z + dz}, 0.36f, 0.14f, P::SteelDark, {0, 0, 90});
            }
        }
        m.Box({0, kHeight + 0.6f, zc}, {1.2f, 0.3f, 3.0f}, P::SteelDark);
    }
    // The driver's end faces the runner.
    m.Quad({0, 2.7f, -0.02f}, {2.2f, 1.2f}, P::TrainWindow);
    m.Box({0, 1.5f, -0.03f}, {2.4f, 0.5f, 0.05f}, P::Taxi);
}

void TrainLights(PropMesh& m) {
    for (float x : {-0.9f, 0.9f}) m.Box({x, 0.95f, -0.05f}, {0.35f, 0.25f, 0.05f}, P::Lamp);
}

}  // namespace

engine::SceneObject& BuildTrain(engine::SceneObject* parent) {
    engine::SceneObject& root = engine::SceneObject::Create("Train", parent);
    root.SetLayer(kObstacleLayer);
    root.AddComponent<engine::BoxCollider>(Vec3{kWidth, kHeight + 0.5f, kTrainLength},
                                           Vec3{0, (kHeight + 0.5f) * 0.5f, kTrainLength * 0.5f});
    auto& train = root.AddComponent<game::Train>();
    AddVisual(root, "Look", CachedMesh("World/Train", TrainLook), WorldMaterial());
    AddVisual(root, "Lights", CachedMesh("World/Train/Lights", TrainLights), GlowMaterial());
    engine::SceneObject& end = engine::SceneObject::Create("EndPoint", &root);
    end.Node().SetLocalPosition({0, 0, kTrainLength});
    train._endPoint = &end;
    // From the train across the lanes, so the runner passes through it as the train goes by; it
    // starts above the tiles' free test (1.5 over the ground, the train standing 0.5 below it), so
    // a running train never keeps a pattern off the segment laid beside it.
    train._audioTrigger = &AddSoundTrigger(root, "TrainSound", kTrainSound, {-4.5f, 3.0f, kTrainLength * 0.5f},
                                           {7.0f, 1.9f, kTrainLength});
    root.SetActive(false);
    return root;
}

}  // namespace scenes
