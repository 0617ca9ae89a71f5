#pragma once
// Plays named clips on its object, one at a time: "play clip X", is it playing, stop. For
// objects whose looks change by playing a clip through once (a coin turning double, a banner
// sliding in) rather than by a state machine.
//
// Play starts a clip from its beginning and writes its first pose at once; each frame (late
// hooks) it advances by the frame's game time × Speed(), writes the pose and raises the events
// it passed. A clip that does not loop stops at its end and leaves its last pose; Stop leaves
// the pose where it is. Only the playing clip's properties are written: what it does not
// animate stays as other code left it. A clip's tracks are bound the first time it is played,
// so steady play does not allocate.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/PoseBinding.h"
#include "engine/core/Channel.h"
#include "engine/core/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class ClipPlayer final : public Component {
public:
    // Adds a clip under its name; a clip of the same name is replaced.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    bool HasClip(std::string_view name) const { return Index(name) >= 0; }

    // Plays the clip from its start; false (and a warning) when there is no clip of that name.
    bool Play(std::string_view name);
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing; }
    bool IsPlaying(std::string_view name) const;
    // The clip playing or played last ("" before any).
    std::string_view CurrentClip() const;
    float Time() const { return _time; }
    // Played time / clip length (1 for a clip of no length).
    float NormalizedTime() const;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed > 0 ? speed : 0; }

    // The value of a float track of the clip playing (or played last), 0 when none has it.
    float GetFloat(int parameterId) const;

    Channel<const AnimationEvent&>& OnEvent() { return _onEvent; }

    // Advances by `deltaTime` seconds of game time (times Speed()).
    void Update(float deltaTime);
    void OnLateUpdate() override;

private:
    struct Entry {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<PoseBinding> bindings;  // per track
        std::vector<float> floats;          // per track: the last value of float tracks
        bool bound = false;
    };

    int Index(std::string_view name) const;
    void WritePose();

    std::vector<Entry> _clips;
    int _current = -1;
    float _time = 0;
    float _speed = 1;
    bool _playing = false;
    bool _includeStart = false;
    uint32_t _serial = 0;
    Channel<const AnimationEvent&> _onEvent;
};

}  // namespace engine
