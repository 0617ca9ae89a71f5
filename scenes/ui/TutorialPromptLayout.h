#pragma once
// The tutorial's screen: the swipe prompt (an arrow, a sliding fingertip and the step's words in
// a dark rounded band low on the view, below the runner, so the runner and the obstacle ahead stay
// in sight) and the information text at the top that
// stays up for the whole guided run. The prompt starts hidden and opens at each prompt of the
// tutorial; the information text is the tutorial's to show and hide.

namespace engine {
class SceneObject;
}

namespace scenes {

struct TutorialScreen {
    engine::SceneObject* prompt = nullptr;
    engine::SceneObject* infoText = nullptr;
};

TutorialScreen BuildTutorialScreen();

}  // namespace scenes
