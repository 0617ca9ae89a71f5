#pragma once
// Animation names interned to small integer ids: parameters ("Run", "IsJump"), state names and
// event names. Game code looks an id up once (usually in a static constant) and then sets
// triggers and reads events by id, so nothing per frame touches a string.
//
//     static const int kRun = AnimationName::Id("Run");
//     animator.SetTrigger(kRun);
//
// Ids are never reused and never change during the process; an id means the same name for every
// controller. Main thread only.

#include <string>
#include <string_view>

namespace engine {

class AnimationName {
public:
    // The id of `name`, interning it if new.
    static int Id(std::string_view name);
    // The name of an id ("" for an id never issued).
    static const std::string& Name(int id);
};

}  // namespace engine
