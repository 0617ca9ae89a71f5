#pragma once
// The guided first run: in the first-time player's first run it takes the place of the swipe
// input, drives the runner itself and prompts for each of the four swipes. The run manager
// switches it on instead of the swipe input while the tutorial has not been completed, and off
// when it is.
//
// The guided run itself is not built yet. So that a first-time player is not left with a runner
// that ignores every swipe, the switch hands over to the swipe input in its first frame, as a
// completed tutorial would, and says so in the log. For the same reason the run manager lays a
// first run on ordinary track rather than on the tutorial segment, whose taught obstacles only
// make sense with the prompts: kGuidesFirstRun says whether a guided run exists.

#include "engine/core/Component.h"

namespace game {

class TutorialManager : public engine::Component {
public:
    // Whether the tutorial guides the first run; the tutorial segment is laid only then.
    static constexpr bool kGuidesFirstRun = false;

    void OnStart() override;
};

}  // namespace game
