#pragma once
// A button: a selectable that raises its click channel when clicked (a press and a release on
// it without a drag in between) or submitted while selected, if it is interactable then.
//
// Listeners subscribe to OnClick(); "replacing the listeners" is OnClick().Clear() followed by
// a subscription.

#include "engine/core/Channel.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Channel<>& OnClick() { return _onClick; }

    // Raises the click as a player's click would (nothing when not interactable).
    void Press();

    void OnPointerClick(const PointerEvent& e) override;
    void OnSubmit(const UiEvent& e) override;

private:
    Channel<> _onClick;
};

}  // namespace engine
