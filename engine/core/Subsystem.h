#pragma once
// A backend plugged into the frame: the window, the HTTP client, the collision world, the
// renderer. The engine calls each subsystem at its points of the frame, in the order the
// subsystems were added. The core knows nothing of what a subsystem does; this is what lets a
// headless build leave the window and the renderer out and keep the rest.

namespace engine {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void OnReadEvents() {}                   // step 1: OS events into the input state
    virtual void OnPoll() {}                         // step 3: network transfers
    virtual void OnPhysicsWorldStep(float /*dt*/) {} // step 4: after the components' physics hooks
    virtual void OnDraw() {}                         // step 7: after the late hooks
    virtual void OnEndFrame() {}                     // step 8: after destruction and scene loads
    virtual void OnShutdown() {}                     // once, before the engine goes away
};

}  // namespace engine
