/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns SDL's events into calls on the
 * engine's input state. The constructor also registers this window's clipboard, rumble and browser
 * hooks, and `OnShutdown` takes them back before releasing what SDL gave out. A failed start
 * leaves the window pointer null, which `IsOpen` reports and the other methods check. On each call
 * `OnReadEvents` drains the event queue, converting positions to drawable pixels before the input
 * state maps them, and passes focus changes on to the engine.
 */
#include "engine/render/Window.h"

#include "engine/core/Engine.h"
#include "engine/input/InputState.h"
#include "engine/input/Rumble.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/util/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <charconv>
#include <optional>
#include <string>

namespace engine {

namespace {

// Works on scancodes, which name a key's place on the keyboard and not the letter printed on it.
// The range arithmetic relies on `Key` listing A to Z, Num1 to Num9 and F1 to F12 without gaps and
// in SDL's order. Keys without a mapping give nullopt, and the caller drops them.
std::optional<Key> MapKey(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    }
    // SDL orders the digit row 1..9, 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    }
    switch (code) {
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_AC_BACK: return Key::Escape;  // the device back key, where there is one
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        default: return std::nullopt;
    }
}

std::optional<MouseButton> MapMouseButton(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

// The raw range is lopsided: -32768 / 32767 falls just below -1 and is clamped, while 32767 gives
// exactly 1.
float StickValue(int16_t raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

}  // namespace

// The desktop's clipboard, through SDL.
class SdlClipboard final : public ClipboardBackend {
public:
    // The text is copied into a string because a view need not end in the zero byte SDL looks for.
    bool SetText(std::string_view text) override { return SDL_SetClipboardText(std::string(text).c_str()) == 0; }
};

// Rumbles every open gamepad that can (SDL says which cannot by failing).
class PadRumble final : public RumbleBackend {
public:
    // Holds a reference to the window's pad array, not a copy, so pads plugged in later rumble
    // too. The array has to outlive this object.
    explicit PadRumble(std::array<SDL_GameController*, 4>& pads) : _pads(pads) {}
    bool Rumble(uint32_t milliseconds) override {
        bool any = false;
        for (SDL_GameController* pad : _pads) {
            // The loop goes on after a success so that each pad gets the request; one that accepts
            // it is enough for true. 0xC000 is three quarters of the full strength, for both
            // motors.
            if (pad && SDL_GameControllerRumble(pad, 0xC000, 0xC000, milliseconds) == 0) any = true;
        }
        return any;
    }

private:
    std::array<SDL_GameController*, 4>& _pads;
};

// Holds the SDL handles and the backends registered with `Rumble` and `Clipboard`. Those keep
// pointers into this object, so it must stay at one address until `OnShutdown` has unregistered
// them.
struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
    bool fullscreen = false;
    // Starts true, so a focus-gained event right after opening does not send the engine a resume
    // without a pause before it.
    bool focused = true;
    // Real touches: SDL finger ids mapped onto small engine ids (slot index).
    std::array<SDL_FingerID, InputState::kMaxTouches> fingers{};
    // An entry in `fingers` only counts while its flag here is set; the id alone cannot show that
    // a slot is free.
    std::array<bool, InputState::kMaxTouches> fingerUsed{};
    // Declared before `rumble`, which binds to it.
    std::array<SDL_GameController*, 4> pads{};
    PadRumble rumble{pads};
    SdlClipboard clipboard;
    bool dpad[4] = {};  // up, down, left, right held

    Vec2 Drawable() const {
        int w = 0, h = 0;
        if (window) SDL_GL_GetDrawableSize(window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    // Window points to drawable pixels.
    Vec2 PointScale() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const Vec2 d = Drawable();
        // On a high-density display a window 1280 points wide may have 2560 pixels, which gives 2.
        // A zero size falls back to 1 to avoid dividing by it.
        return {w > 0 ? d.x / static_cast<float>(w) : 1.0f, h > 0 ? d.y / static_cast<float>(h) : 1.0f};
    }
    // Looks through all the slots for a known finger before taking a free one. Stopping at the
    // first free slot could give a finger a second slot when an earlier one has been released.
    // Returns -1 for an unknown finger when `create` is false, or when all slots are taken.
    int FingerSlot(SDL_FingerID id, bool create) {
        for (size_t i = 0; i < fingers.size(); ++i) {
            if (fingerUsed[i] && fingers[i] == id) return static_cast<int>(i);
        }
        if (!create) return -1;
        for (size_t i = 0; i < fingers.size(); ++i) {
            if (!fingerUsed[i]) {
                fingerUsed[i] = true;
                fingers[i] = id;
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

// Accepts text such as "1280x720" and writes the outputs only on success, so a caller's defaults
// survive bad input.
bool WindowOptions::ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    const auto a = std::from_chars(text.data(), text.data() + x, w);
    const auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    // Both numbers must use up their whole part, which rejects "1280x", "1280x720p" and "1x2x3".
    // Spaces fail too, as `from_chars` does not skip them, and a number too large for an int comes
    // back as an error.
    if (a.ec != std::errc{} || a.ptr != text.data() + x || b.ec != std::errc{} || b.ptr != text.data() + text.size() ||
        w < 64 || h < 64 || w > 16384 || h > 16384) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

// Shrinks a size to fit while keeping its proportions; one that already fits is left alone, and
// nothing is enlarged. For 1920 x 1080 in an area of 1366 x 728 with a frame of 40, the usable
// height is 688, the smaller scale is about 0.637, and the result is 1223 x 688.
void WindowOptions::FitToArea(int& width, int& height, int areaWidth, int areaHeight, int frameHeight) {
    const int usableHeight = areaHeight - frameHeight;
    if (width <= 0 || height <= 0 || areaWidth <= 0 || usableHeight <= 0) return;
    if (width <= areaWidth && height <= usableHeight) return;
    const double scale = std::min(static_cast<double>(areaWidth) / width, static_cast<double>(usableHeight) / height);
    width = std::max(1, static_cast<int>(std::lround(width * scale)));
    // Rounding may bring a very thin window to 0, hence the floor of one.
    height = std::max(1, static_cast<int>(std::lround(height * scale)));
}

namespace {

// A named function so that `OnShutdown` can compare its address with the current opener.
bool OpenUrlWithSdl(const char* url) { return SDL_OpenURL(url) == 0; }

}  // namespace

// Each failure is logged and returns early instead of throwing, so callers have to ask `IsOpen`.
// What was started before the failure stays recorded in the state for `OnShutdown` to undo.
Window::Window(const WindowOptions& options) : _state(std::make_unique<State>()) {
    State& s = *_state;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        Log::Error("Could not start the video system: {}", SDL_GetError());
        return;
    }
    s.sdlStarted = true;
    Rumble::SetBackend(&s.rumble);
    SystemBrowser::SetOpener(&OpenUrlWithSdl);
    Clipboard::SetBackend(&s.clipboard);
    // The context attributes have to be set before the window is created, because SDL picks the
    // window's pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, options.msaaSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.msaaSamples > 0 ? options.msaaSamples : 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    int width = options.width, height = options.height;
    SDL_Rect usable{};
    // Fullscreen takes the desktop's size, so only a normal window is fitted. If SDL cannot tell
    // the usable area, the requested size is kept.
    if (!options.fullscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // The title bar's height is only known once the window exists; this allows for a usual one.
        constexpr int kTitleBarAllowance = 40;
        WindowOptions::FitToArea(width, height, usable.w, usable.h, kTitleBarAllowance);
        if (width != options.width) {
            Log::Info("The window is {}x{} to fit the display's {}x{}", width, height, usable.w, usable.h);
        }
    }
    s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!s.window) {
        Log::Error("Could not open a window: {}", SDL_GetError());
        return;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        Log::Error("Could not create an OpenGL 3.3 context: {}", SDL_GetError());
        // Without a context the window is of no use; clearing the pointer makes `IsOpen` return
        // false.
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        return;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    s.fullscreen = options.fullscreen;
    // Comes after the context is made current, since the swap interval applies to the current
    // context.
    SetVsync(options.vsync);
    Log::Info("OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // Gives the input state a size before the first event. Without an engine yet, the size
    // comparison in `OnReadEvents` does this later.
    if (Engine::HasCurrent()) {
        const Vec2 d = s.Drawable();
        Engine::Current().Input().SetScreenSize(static_cast<int>(d.x), static_cast<int>(d.y));
    }
}

Window::~Window() { OnShutdown(); }

// Can run more than once, as the destructor calls it as well: each handle is cleared after its
// release and the subsystems are quit only if they were started.
void Window::OnShutdown() {
    State& s = *_state;
    // Hooks are removed only if they are still this window's own, so a backend registered later by
    // someone else stays in place.
    if (Rumble::Backend() == &s.rumble) Rumble::SetBackend(nullptr);
    if (SystemBrowser::CurrentOpener() == &OpenUrlWithSdl) SystemBrowser::SetOpener(nullptr);
    if (Clipboard::Backend() == &s.clipboard) Clipboard::SetBackend(nullptr);
    // Pads are closed, then the context and the window go, while the SDL subsystems they depend on
    // are still running.
    for (SDL_GameController*& pad : s.pads) {
        if (pad) SDL_GameControllerClose(pad);
        pad = nullptr;
    }
    if (s.context) SDL_GL_DeleteContext(s.context);
    s.context = nullptr;
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    if (s.sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    s.sdlStarted = false;
}

bool Window::IsOpen() const { return _state->window != nullptr; }

Vec2 Window::DrawableSize() const { return _state->Drawable(); }

bool Window::IsFullscreen() const { return _state->fullscreen; }

void Window::SetFullscreen(bool fullscreen) {
    State& s = *_state;
    if (!s.window || s.fullscreen == fullscreen) return;
    if (SDL_SetWindowFullscreen(s.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Could not switch fullscreen: {}", SDL_GetError());
        return;
    }
    // Reads the result back from SDL instead of assuming it. The desktop fullscreen flag includes
    // the bit of `SDL_WINDOW_FULLSCREEN`, so this test covers it.
    s.fullscreen = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetVsync(bool on) {
    if (!_state->context) return;
    // Adaptive vsync first where the driver has it, else plain.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::SetTitle(std::string_view title) {
    if (_state->window) SDL_SetWindowTitle(_state->window, std::string(title).c_str());
}

bool Window::HasFocus() const { return _state->focused; }

void Window::MakeCurrent() {
    // Checking the window is enough: the constructor clears it when the context could not be made.
    if (_state->window) SDL_GL_MakeCurrent(_state->window, _state->context);
}

void Window::SwapBuffers() {
    if (_state->window) SDL_GL_SwapWindow(_state->window);
}

void Window::OnReadEvents() {
    State& s = *_state;
    if (!s.window || !Engine::HasCurrent()) return;
    Engine& engine = Engine::Current();
    InputState& input = engine.Input();
    const Vec2 scale = s.PointScale();
    // SDL gives mouse positions in window points, so they are scaled to drawable pixels first.
    auto toInput = [&](float x, float y) { return input.FromWindowCoordinates(x * scale.x, y * scale.y); };
    // Turns four held flags into two axes from -1 to 1, with up and right positive. Opposite
    // directions held together cancel out to 0.
    auto feedDpad = [&]() {
        input.FeedAxis(GamepadAxis::DpadX, (s.dpad[3] ? 1.0f : 0.0f) - (s.dpad[2] ? 1.0f : 0.0f));
        input.FeedAxis(GamepadAxis::DpadY, (s.dpad[0] ? 1.0f : 0.0f) - (s.dpad[1] ? 1.0f : 0.0f));
    };

    // Sizes change without a size event too (a refused or delayed fullscreen switch).
    const Vec2 drawable = s.Drawable();
    if (static_cast<int>(drawable.x) != input.ScreenWidth() || static_cast<int>(drawable.y) != input.ScreenHeight()) {
        input.SetScreenSize(static_cast<int>(drawable.x), static_cast<int>(drawable.y));
    }

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        const Vec2 d = s.Drawable();
                        input.SetScreenSize(static_cast<int>(d.x), static_cast<int>(d.y));
                        break;
                    }
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Repeated focus events are ignored, so the engine gets its pauses and
                        // resumes in pairs.
                        if (!s.focused) break;
                        s.focused = false;
                        // Releases that happen while another window has the focus may not arrive
                        // here, which would leave keys stuck down. The d-pad flags are cleared as
                        // well, or the next d-pad event would bring back an old direction.
                        input.ReleaseAll();
                        for (bool& held : s.dpad) held = false;
                        // A finger still down from before loses its slot, so its later moves are
                        // ignored until it touches again.
                        s.fingerUsed.fill(false);
                        engine.NotifyFocus(false);
                        engine.NotifyPause(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (s.focused) break;
                        s.focused = true;
                        // The reverse of the order used on losing focus: resume first, then the
                        // focus notice.
                        engine.NotifyPause(false);
                        engine.NotifyFocus(true);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // The system's auto-repeat is dropped, so a held key counts as one press.
                if (e.key.repeat) break;
                const bool down = e.type == SDL_KEYDOWN;
                // F11 switches fullscreen and is still fed to the input state below like other
                // keys.
                if (down && e.key.keysym.scancode == SDL_SCANCODE_F11) ToggleFullscreen();
                if (auto key = MapKey(e.key.keysym.scancode)) input.FeedKey(*key, down);
                break;
            }
            case SDL_TEXTINPUT:
                // Typed characters come in their own event as UTF-8, with layout and modifiers
                // already applied, which the scancodes above cannot give.
                input.FeedText(e.text.text);
                break;
            // Touches arrive as touch events; the mouse events SDL copies from them are skipped,
            // so a finger is never counted twice.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (auto button = MapMouseButton(e.button.button)) {
                    input.FeedMouseButton(*button, e.type == SDL_MOUSEBUTTONDOWN,
                                          toInput(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.FeedMouseMove(toInput(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEWHEEL: {
                // A flipped wheel reports its amounts with the opposite sign; multiplying by -1
                // restores the usual direction.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                input.FeedWheel({static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only a touch-down may claim a slot. Moves and lifts of a finger without one,
                // such as a finger beyond `kMaxTouches`, are skipped.
                const int slot = s.FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (slot < 0) break;
                const Vec2 d = s.Drawable();
                // SDL gives finger positions as fractions of the window, so they are multiplied by
                // the drawable size and not by `scale`.
                const Vec2 p = input.FromWindowCoordinates(e.tfinger.x * d.x, e.tfinger.y * d.y);
                const TouchPhase phase = e.type == SDL_FINGERDOWN  ? TouchPhase::Began
                                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
                input.FeedTouch(slot, phase, p);
                // Freed only after the Ended phase has gone out under this slot; the next finger
                // down may take the same number.
                if (e.type == SDL_FINGERUP) s.fingerUsed[static_cast<size_t>(slot)] = false;
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // Takes the first free slot, and the inner `break` leaves only this loop. A pad
                // that fails to open leaves the slot null, and a fifth pad is ignored.
                for (SDL_GameController*& pad : s.pads) {
                    if (!pad) {
                        pad = SDL_GameControllerOpen(e.cdevice.which);
                        break;
                    }
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                for (SDL_GameController*& pad : s.pads) {
                    // For a removal `which` is the pad's instance id, while for an added pad it is
                    // a device index. That is why the id is looked up from each open pad here.
                    if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which) {
                        SDL_GameControllerClose(pad);
                        pad = nullptr;
                    }
                }
                break;
            case SDL_CONTROLLERAXISMOTION:
                // Only the left stick is read. Events from all open pads feed the same axes, so
                // the latest one counts.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                    input.FeedAxis(GamepadAxis::LeftStickX, StickValue(e.caxis.value));
                } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                    // SDL's stick y grows downwards; the input state's grows upwards.
                    input.FeedAxis(GamepadAxis::LeftStickY, -StickValue(e.caxis.value));
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                switch (e.cbutton.button) {
                    case SDL_CONTROLLER_BUTTON_A: input.FeedGamepadButton(GamepadButton::A, down); break;
                    case SDL_CONTROLLER_BUTTON_B: input.FeedGamepadButton(GamepadButton::B, down); break;
                    case SDL_CONTROLLER_BUTTON_BACK: input.FeedGamepadButton(GamepadButton::Back, down); break;
                    case SDL_CONTROLLER_BUTTON_START: input.FeedGamepadButton(GamepadButton::Start, down); break;
                    // The flags are shared by all pads, and each change sends both axes again.
                    case SDL_CONTROLLER_BUTTON_DPAD_UP: s.dpad[0] = down; feedDpad(); break;
                    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: s.dpad[1] = down; feedDpad(); break;
                    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: s.dpad[2] = down; feedDpad(); break;
                    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: s.dpad[3] = down; feedDpad(); break;
                    default: break;
                }
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace engine
