#pragma once
// What a clip's event tells its listeners: which event (its interned id and its name), from
// which clip, at which clip time. Listeners compare the id with one they looked up once:
//
//     static const int kDone = AnimationName::Id("StartAnimationComplete");
//     void OnAnimationEvent(const AnimationEvent& e) { if (e.id == kDone) StartAnimationComplete(); }
//
// The views point into the clip and the name table and stay valid while the clip lives.

#include <string_view>

namespace engine {

struct AnimationEvent {
    int id = 0;
    std::string_view name;
    std::string_view clip;
    float time = 0;
};

}  // namespace engine
