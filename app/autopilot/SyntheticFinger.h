#pragma once
// One synthetic finger on the game view: the autopilot's hand. It taps and swipes through the
// input state exactly as a player's finger would, one touch event per frame: down; for a swipe, a
// fast move (a tenth of the screen width within one frame, five times what the swipe input asks
// for); then up.
//
// Two rules of the swipe input shape the gestures. A swipe is applied at the next physics step
// and lost if the finger lifts before it, and some frames hold no physics step; so a swiped finger
// stays down until a physics step has run after the frame that read the move. And only the first
// touch is read; so a gesture starts only once the previous finger has gone (the frame after it
// lifted), and the game reads each finger from its first frame.
//
// It knows nothing of the game: what to swipe is the caller's business. Nothing allocates.

#include "engine/util/Math.h"

#include <cstdint>

namespace engine {
class InputState;
class SceneObject;
}  // namespace engine

namespace app {

enum class SwipeDirection : uint8_t { Left, Right, Up, Down };

class SyntheticFinger {
public:
    // The move of a swipe, in screen widths within one frame.
    static constexpr float kSwipeLength = 0.1f;

    // A gesture is under way (it may start the next one only when this is false).
    bool IsBusy() const { return _stage != Stage::Idle; }

    // Start a gesture at the next Pump; false (and nothing happens) while busy. A tap without a
    // point presses the middle of the screen; with one, that point (screen pixels, y up: a
    // button's centre).
    bool Tap();
    // A tap at a point of the screen (pixels, y up): a button's centre.
    bool TapAt(engine::Vec2 screenPosition);
    // A tap at the centre of an interface element, where it stands now as the event system
    // will hit it.
    bool TapOn(engine::SceneObject& element);
    bool Swipe(SwipeDirection direction);

    // Once per frame, from the input source's Pump: feeds this frame's event of the gesture.
    // `physicsSteps` is the engine's count of physics steps run so far.
    void Pump(engine::InputState& state, uint64_t physicsSteps);

    // Gestures started so far.
    uint64_t GestureCount() const { return _gestures; }

private:
    enum class Stage : uint8_t { Idle, TapDown, TapUp, SwipeDown, SwipeMove, SwipeRead, SwipeHeld };

    bool Start(Stage first);
    void Lift(engine::InputState& state);

    Stage _stage = Stage::Idle;
    SwipeDirection _direction = SwipeDirection::Up;
    int _fingerId = 0;
    engine::Vec2 _position{};
    bool _tapAtPoint = false;
    engine::Vec2 _tapPoint{};
    uint64_t _stepsWhenRead = 0;  // physics steps run by the end of the frame that read the move
    uint64_t _gestures = 0;
};

}  // namespace app
