#pragma once
// Something that feeds events into the input state once per frame: the desktop window, a test
// script, the autopilot. The engine calls Pump right after InputState::BeginFrame, in the order
// the sources were added.

namespace engine {

class InputState;

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Pump(InputState& state) = 0;
};

}  // namespace engine
