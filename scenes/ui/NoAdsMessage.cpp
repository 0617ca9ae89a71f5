/*
 * Builds the message as a child filling the offer's root, with no canvas of its own, so it shares
 * the offer's place in the drawing order. The caller keeps the returned panel, and the call type
 * records which offer it serves.
 */
#include "scenes/ui/NoAdsMessage.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"
#include "game/ui/screens/UINoAdsPanel.h"
#include "scenes/ui/UiKit.h"
#include "scenes/ui/UiPalette.h"

namespace scenes {

using namespace engine;
using namespace UiKit;

game::UINoAdsPanel& BuildNoAdsMessage(SceneObject& parent, game::ECallType callType) {
    SceneObject& root = Ui("NoAdsPanel", parent);
    LayoutRect::Of(root).FillParent();
    root.AddComponent<OpacityGroup>().SetAlpha(0);
    Scrim(root);
    SceneObject& box = Ui("Box", root);
    LayoutRect::Of(box).Place({0.5f, 0.5f}, {0, 0}, {820, 520});
    SceneObject& face = RoundedPanel(box, UiPalette::Panel);
    SceneObject& text = Ui("Text", face);
    // The bottom inset of 200 keeps the text above the button, whose top is at 60 + 128 = 188.
    LayoutRect::Of(text).FillParent({60, 60, 60, 200});
    FillLabel(text, "No advert can be shown right now.\nPlease try again later.", kHeadingSize, UiPalette::Text,
              BoxAlignment::MiddleCenter);
    Button& ok = MakeButton(face, "OKButton", "OK", ButtonStyle::Primary, {320, 128});
    LayoutRect::Of(ok.Owner()).Place({0.5f, 0}, {0, 60}, {320, 128});
    auto& message = root.AddComponent<game::UINoAdsPanel>();
    message._okButton = &ok;
    message._eCallType = callType;
    // Switched off last, once the button and call type are set, so whoever shows it finds it
    // complete.
    root.SetActive(false);
    return message;
}

}  // namespace scenes
