#pragma once
// What the back key does on a screen that cannot go back any further, bound to that screen's
// back event: ask before quitting, or pause.
//
// PressBackToExit(): with CanExit clear, every press shows WarningMessage for 2 s. Otherwise the
// first press shows "Press back 1 more time to exit!" for 1 s and forgets it RefreshTime seconds
// later; the BackCountToExit-th press within that time asks "Do you want to quit the game?" (yes
// quits the application). The question schedules no reset of its own, so until the first
// press's reset runs every further press asks again.
// PressBackToPause(): with CanPause set, raises OnPause.

#include "engine/core/Channel.h"
#include "engine/core/Component.h"

#include <string>

namespace game {

class PressBackActions : public engine::Component {
public:
    static constexpr const char* kExitHint = "Press back 1 more time to exit!";
    static constexpr const char* kQuitQuestion = "Do you want to quit the game?";

    bool CanExit = false;                                        // editor
    bool CanPause = false;                                       // editor
    std::string WarningMessage = "You cannot go back at this stage!";  // editor
    float RefreshTime = 2.0f;                                    // editor
    int BackCountToExit = 2;                                     // editor
    engine::Channel<> OnPause;                                   // editor

    int BackPressCount() const { return _backPressCount; }

    void PressBackToExit();
    void PressBackToPause();
    void ShowConfirmation();

private:
    int _backPressCount = 0;
};

}  // namespace game
