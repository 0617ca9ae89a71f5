#pragma once
// What remote content wants shown to the player: a toast for some seconds, and an OK pop-up
// whose button calls back. The panels that show them belong to the interface layer, which sits
// above content; it serves this interface (`Serve`) once its view controller exists, and
// content raises its prompts through `Current()` without knowing who shows them.
//
// Until something is served (and in headless runs), prompts are written to the log: a toast as
// "Toast: <text>", a pop-up as "Popup: <text>". Nobody presses a logged pop-up's OK.

#include <functional>
#include <string_view>

namespace game {

class ContentPrompts {
public:
    virtual ~ContentPrompts() = default;

    // A toast with `text`, shown for `seconds`.
    virtual void ShowToast(std::string_view text, float seconds) = 0;
    // An OK pop-up with `text` (medium portrait, no reset, a normal view); OK calls `onOk`.
    virtual void ShowOkPopup(std::string_view text, std::function<void()> onOk) = 0;

    // Installs the interface that shows prompts; null goes back to logging them. The served
    // object must outlive its serving.
    static void Serve(ContentPrompts* prompts);
    static ContentPrompts& Current();
};

}  // namespace game
