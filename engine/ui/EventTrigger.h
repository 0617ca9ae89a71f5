#pragma once
// A component that turns interface events on its object into callbacks: each entry names an
// event kind and a callback, called with the event whenever that kind reaches the object.
//
// It takes every kind of event, so it also takes presses and drags that would otherwise bubble
// up to a parent (a scroll list under it will not scroll from it).

#include "engine/core/Component.h"
#include "engine/ui/UiEvents.h"
#include "engine/util/InplaceFunction.h"

#include <vector>

namespace engine {

class EventTrigger final : public Component,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IDropHandler,
                           public IScrollHandler,
                           public IUpdateSelectedHandler,
                           public ISelectHandler,
                           public IDeselectHandler,
                           public IMoveHandler,
                           public ISubmitHandler,
                           public ICancelHandler {
public:
    using Callback = InplaceFunction<void(const UiEvent&)>;

    void Add(UiEventKind kind, Callback callback);
    // Removes every entry (of one kind, or all).
    void Clear();
    void Clear(UiEventKind kind);
    int EntryCount() const { return static_cast<int>(_entries.size() + _pending.size()); }

    void OnPointerEnter(const PointerEvent& e) override { Raise(e); }
    void OnPointerExit(const PointerEvent& e) override { Raise(e); }
    void OnPointerDown(const PointerEvent& e) override { Raise(e); }
    void OnPointerUp(const PointerEvent& e) override { Raise(e); }
    void OnPointerClick(const PointerEvent& e) override { Raise(e); }
    void OnInitializePotentialDrag(const PointerEvent& e) override { Raise(e); }
    void OnBeginDrag(const PointerEvent& e) override { Raise(e); }
    void OnDrag(const PointerEvent& e) override { Raise(e); }
    void OnEndDrag(const PointerEvent& e) override { Raise(e); }
    void OnDrop(const PointerEvent& e) override { Raise(e); }
    void OnScroll(const PointerEvent& e) override { Raise(e); }
    void OnUpdateSelected(const UiEvent& e) override { Raise(e); }
    void OnSelect(const UiEvent& e) override { Raise(e); }
    void OnDeselect(const UiEvent& e) override { Raise(e); }
    void OnMove(const MoveEvent& e) override { Raise(e); }
    void OnSubmit(const UiEvent& e) override { Raise(e); }
    void OnCancel(const UiEvent& e) override { Raise(e); }

private:
    struct Entry {
        UiEventKind kind;
        Callback callback;
    };
    void Raise(const UiEvent& e);

    std::vector<Entry> _entries;
    std::vector<Entry> _pending;
    int _raising = 0;
};

}  // namespace engine
