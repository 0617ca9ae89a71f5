#pragma once
// The scene-wide view controller, for panels that share one stack across UI roots
// (UIPanel::UseSceneViewController). It always comes with a UIViewController on its object.

#include "engine/core/Component.h"

namespace game {

class UIViewController;

class SceneUIViewController : public engine::Component {
public:
    static constexpr const char* kObjectName = "SceneUIViewController";

    // The scene's one, or a new object named "SceneUIViewController" carrying one.
    static SceneUIViewController& Find();

    UIViewController& ViewController();

    void OnCreate() override;
};

}  // namespace game
