#pragma once
// Keeps every renderer of a character on the material its main renderer shows. The runner's
// presentation swaps the body's material (shielded, head start) on one renderer; a figure made
// of many segments follows that renderer here, so the whole body changes at once. It only copies
// the shared material when the main renderer's changes, so a steady frame does nothing but one
// comparison.

#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace scenes {

class BodyMaterialFollow : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> Leader;
    std::vector<engine::Ref<engine::MeshRenderer>> Followers;

    void OnLateUpdate() override;

private:
    const engine::Material* _shown = nullptr;
};

}  // namespace scenes
