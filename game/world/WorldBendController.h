#pragma once
// The world-bending controller of a scene: a pivot and the horizontal and vertical bend sizes
// that the renderer's bend is set from (see engine/render/WorldBend.h). The run manager hands it
// the runner as its pivot; a CurveHandler drives its sizes.
//
// It holds values only and hands them to the renderer once per frame in its late hook, after
// the runner and the camera have moved and before drawing, so what is drawn bends about where
// the runner is this frame. Without a pivot its own object is the pivot. It does not bend
// anything itself, and physics and game logic never see the bend. A scene has one active
// controller; with several, the last one in creation order wins.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace game {

class WorldBendController : public engine::Component {
public:
    float HorizontalBendSize = 0;
    float VerticalBendSize = 0;

    // The object the bend is centred on (the runner); null: this controller's own object.
    void SetPivot(engine::SceneObject* pivot) { _pivot = pivot; }
    engine::SceneObject* Pivot() const { return _pivot.Get(); }

    void OnLateUpdate() override;

private:
    engine::Ref<engine::SceneObject> _pivot;
};

}  // namespace game
