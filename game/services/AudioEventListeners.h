/*
 * Each class joins AudioBase to one engine handler interface: the interface's callback is the way
 * in, and PlayAudio from AudioBase is the way out. The classes hold no state of their own and
 * ignore the event they receive, so what is heard depends on AudioBase alone. EventKind tells code
 * that holds only an AudioBase pointer which kind a listener answers. Three things must name the
 * same event for each class: its interface, its EventKind and its case in AddAudioListener.
 */
#pragma once
// The interface-sound listeners: one AudioBase per kind of interface event, each playing its
// clip when that event reaches its object (see engine/ui/UiEvents.h for when each is sent).
// They differ only in the event they take, so they live together here. The event that comes
// before a possible drag has no listener.
//
// `AddAudioListener` adds the listener of a kind to an object; the audio controller uses it.

#include "engine/ui/UiEvents.h"
#include "game/services/AudioBase.h"

namespace engine {
// A forward declaration is enough because AddAudioListener only takes a reference.
class SceneObject;
}

namespace game {

// A new kind of listener follows this pattern: derive from AudioBase and the handler interface,
// return the matching kind, play in the callback, then add a case to AddAudioListener.
class AudioOnPointerEnter final : public AudioBase, public engine::IPointerEnterHandler {
public:
    // Must stay equal to the case that creates this class: AddAudioListener with PointerEnter
    // yields a component whose EventKind is PointerEnter.
    engine::UiEventKind EventKind() const override { return engine::UiEventKind::PointerEnter; }
    void OnPointerEnter(const engine::PointerEvent&) override { PlayAudio(); }
};

class AudioOnPointerExit final : public AudioBase, public engine::IPointerExitHandler {
public:
    engine::UiEventKind EventKind() const override { return engine::UiEventKind::PointerExit; }
    void OnPointerExit(const engine::PointerEvent&) override { PlayAudio(); }
};

// Down, up and click are separate listeners, so an object given more than one of them calls
// PlayAudio once for each of those events it receives.
class AudioOnPointerDown final : public AudioBase, public engine::IPointerDownHandler {
public:
    engine::UiEventKind EventKind() const override { return engine::UiEventKind::PointerDown; }
    void OnPointerDown(const engine::PointerEvent&) override { PlayAudio(); }
};

class AudioOnPointerUp final : public AudioBase, public engine::IPointerUpHandler {
public:
    engine::UiEventKind EventKind() const override { return engine::UiEventKind::PointerUp; }
    void OnPointerUp(const engine::PointerEvent&) override { PlayAudio(); }
};

class AudioOnPointerClick final : public AudioBase, public engine::IPointerClickHandler {
public:
    engine::UiEventKind EventKind() const override { return engine::UiEventKind::PointerClick; }
    void OnPointerClick(const engine::PointerEvent&) override { PlayAudio(); }
};

class AudioOnDrag final : public AudioBase, public engine::IDragHandler {
public:
    engine::UiEventKind EventKind() const override { return engine::UiEventKind::Drag; }
    // There is no once-per-drag guard here: PlayAudio runs for every drag event delivered, so
    // three events make three calls.
    void OnDrag(const engine::PointerEvent&) override { PlayAudio(); }
};

class AudioOnDrop final : public AudioBase, public engine::IDropHandler {
public:
    engine::UiEventKind EventKind() const override { return engine::UiEventKind::Drop; }
    void OnDrop(const engine::PointerEvent&) override { PlayAudio(); }
};

class AudioOnScroll final : public AudioBase, public engine::IScrollHandler {
public:
    engine::UiEventKind EventKind() const override { return engine::UiEventKind::Scroll; }
    void OnScroll(const engine::PointerEvent&) override { PlayAudio(); }
};

class AudioOnUpdateSelected final : public AudioBase, public engine::IUpdateSelectedHandler {
public:
    engine::UiEventKind EventKind() const override { return engine::UiEventKind::UpdateSelected; }
    // Takes the plain UiEvent, as select, deselect, submit and cancel do, because the override
    // must match the interface's signature.
    void OnUpdateSelected(const engine::UiEvent&) override { PlayAudio(); }
};

class AudioOnSelect final : public AudioBase, public engine::ISelectHandler {
public:
    engine::UiEventKind EventKind() const override { return engine::UiEventKind::Select; }
    void OnSelect(const engine::UiEvent&) override { PlayAudio(); }
};

class AudioOnDeselect final : public AudioBase, public engine::IDeselectHandler {
public:
    engine::UiEventKind EventKind() const override { return engine::UiEventKind::Deselect; }
    void OnDeselect(const engine::UiEvent&) override { PlayAudio(); }
};

class AudioOnMove final : public AudioBase, public engine::IMoveHandler {
public:
    engine::UiEventKind EventKind() const override { return engine::UiEventKind::Move; }
    // Nothing in the MoveEvent is read, so all moves lead to the same call.
    void OnMove(const engine::MoveEvent&) override { PlayAudio(); }
};

class AudioOnBeginDrag final : public AudioBase, public engine::IBeginDragHandler {
public:
    engine::UiEventKind EventKind() const override { return engine::UiEventKind::BeginDrag; }
    void OnBeginDrag(const engine::PointerEvent&) override { PlayAudio(); }
};

// Independent of AudioOnBeginDrag: neither looks for the other on the object, so a sound at both
// ends of a drag takes two listeners.
class AudioOnEndDrag final : public AudioBase, public engine::IEndDragHandler {
public:
    engine::UiEventKind EventKind() const override { return engine::UiEventKind::EndDrag; }
    void OnEndDrag(const engine::PointerEvent&) override { PlayAudio(); }
};

class AudioOnSubmit final : public AudioBase, public engine::ISubmitHandler {
public:
    engine::UiEventKind EventKind() const override { return engine::UiEventKind::Submit; }
    void OnSubmit(const engine::UiEvent&) override { PlayAudio(); }
};

class AudioOnCancel final : public AudioBase, public engine::ICancelHandler {
public:
    engine::UiEventKind EventKind() const override { return engine::UiEventKind::Cancel; }
    void OnCancel(const engine::UiEvent&) override { PlayAudio(); }
};

// Adds the listener of `kind` to `object`; null for a kind without one.
AudioBase* AddAudioListener(engine::UiEventKind kind, engine::SceneObject& object);

}  // namespace game
