/*
 * Finds or makes the object that holds the scene-wide view controller, adding whichever component
 * is absent, so callers get references and need no null check.
 */
#include "game/ui/framework/SceneUIViewController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/ui/framework/UIViewController.h"

namespace game {

SceneUIViewController& SceneUIViewController::Find() {
    if (auto* found = engine::World::Current().FindObjectOfType<SceneUIViewController>(true)) return *found;
    return engine::SceneObject::Create(kObjectName).AddComponent<SceneUIViewController>();
}

UIViewController& SceneUIViewController::ViewController() {
    if (auto* controller = Owner().GetComponent<UIViewController>()) return *controller;
    return Owner().AddComponent<UIViewController>();
}

// Called for its side effect: the controller exists from creation on.
void SceneUIViewController::OnCreate() { ViewController(); }

}  // namespace game
