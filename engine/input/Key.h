#pragma once
// The codes the input state is fed with and read by: keyboard keys, mouse buttons, gamepad
// buttons and gamepad axes. The window maps its platform's codes onto these; the game reads them.

#include <cstdint>

namespace engine {

enum class Key : uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Left, Right, Up, Down,
    Escape, Enter, Space, Backspace, Tab,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Count
};
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

enum class MouseButton : uint8_t { Left, Right, Middle, Count };
inline constexpr int kMouseButtonCount = static_cast<int>(MouseButton::Count);

// Face buttons by position on the common layout: A is the bottom one, B the right one.
enum class GamepadButton : uint8_t { A, B, Back, Start, Count };
inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

// Gamepad axes in -1..1, up and right positive (the window flips a stick whose y grows downwards).
// The d-pad is fed as axis values too (-1, 0 or +1) so it drives the named axes like the stick.
enum class GamepadAxis : uint8_t { LeftStickX, LeftStickY, DpadX, DpadY, Count };
inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

}  // namespace engine
