#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context (functions through
// libepoxy), and the source of OS events for the engine.
//
// Each frame (OnReadEvents) it turns SDL's events into the input state: the mouse (also the
// first touch, see InputState), touch screens, keys, wheel and gamepads (d-pad and left stick as
// the "Horizontal"/"Vertical" axes, A submit, B cancel). F11 toggles fullscreen. Closing the
// window asks the engine to quit. Losing focus lets every key and touch go and tells the engine
// the app lost focus and paused, the way a phone app sent to the background does; regaining
// focus resumes it.
//
// A window asked for more than the display's usable area opens smaller, with the same shape.
// The input state's screen size follows the drawable size every frame, so the picture follows
// any change of size or fullscreen, including one the window manager refused or made its own.
//
// It does not draw: the renderer draws into its context and calls SwapBuffers. SDL stays out of
// this header. A window that cannot open (no display) logs why and reports !IsOpen(); the app
// then runs headless.

#include "engine/core/Subsystem.h"
#include "engine/util/Math.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct WindowOptions {
    int width = 540;   // portrait phone proportions by default
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
    int msaaSamples = 0;  // 0: no multisampling
    bool hidden = false;  // for off-screen tests and benchmarks
    std::string title = "Zarvo Run";

    // Parses "WIDTHxHEIGHT" (such as "540x960"); false, leaving the values alone, when malformed.
    static bool ParseSize(std::string_view text, int& width, int& height);
    // The size within an area of `areaWidth` x `areaHeight` (a display's usable area) for a
    // window asked to be `width` x `height` with `frameHeight` pixels of title bar above it:
    // the asked size when it fits, else that shape scaled down until it does.
    static void FitToArea(int& width, int& height, int areaWidth, int areaHeight, int frameHeight);
};

class Window final : public Subsystem {
public:
    explicit Window(const WindowOptions& options = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool IsOpen() const;
    // Pixels of the drawable area (differs from the window size on high-density displays).
    Vec2 DrawableSize() const;

    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    void SetVsync(bool on);
    void SetTitle(std::string_view title);
    bool HasFocus() const;

    void MakeCurrent();
    void SwapBuffers();

    void OnReadEvents() override;
    void OnShutdown() override;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace engine
