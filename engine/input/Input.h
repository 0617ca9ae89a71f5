#pragma once
// Static reading of the current input state (InputState::Current()), for game code that reads
// input the way the game's components are written: Input::GetKeyDown(Key::Escape),
// Input::GetTouch(0), Input::GetAxisRaw("Horizontal"). Reading only; see InputState for the
// meaning of each value.

#include "engine/input/InputState.h"

namespace engine {

struct Input {
    static int TouchCount() { return InputState::Current().TouchCount(); }
    static const Touch& GetTouch(int index) { return InputState::Current().GetTouch(index); }

    static Vec2 MousePosition() { return InputState::Current().MousePosition(); }
    static bool GetMouseButton(MouseButton b) { return InputState::Current().GetMouseButton(b); }
    static bool GetMouseButtonDown(MouseButton b) { return InputState::Current().GetMouseButtonDown(b); }
    static bool GetMouseButtonUp(MouseButton b) { return InputState::Current().GetMouseButtonUp(b); }
    static Vec2 MouseWheel() { return InputState::Current().MouseWheel(); }

    static bool GetKey(Key key) { return InputState::Current().GetKey(key); }
    static bool GetKeyDown(Key key) { return InputState::Current().GetKeyDown(key); }
    static bool GetKeyUp(Key key) { return InputState::Current().GetKeyUp(key); }
    static bool IsBackKeyDown() { return InputState::Current().IsBackKeyDown(); }

    static float GetAxis(std::string_view name) { return InputState::Current().GetAxis(name); }
    static float GetAxisRaw(std::string_view name) { return InputState::Current().GetAxisRaw(name); }
    static bool GetButton(std::string_view name) { return InputState::Current().GetButton(name); }
    static bool GetButtonDown(std::string_view name) { return InputState::Current().GetButtonDown(name); }
    static bool GetButtonUp(std::string_view name) { return InputState::Current().GetButtonUp(name); }

    static int ScreenWidth() { return InputState::Current().ScreenWidth(); }
    static int ScreenHeight() { return InputState::Current().ScreenHeight(); }
};

}  // namespace engine
