/*
 * Maps a kind of interface event to the listener class that answers it and adds that component to
 * the given object. The result comes back as an AudioBase pointer, so the caller handles every
 * kind alike.
 */
#include "game/services/AudioEventListeners.h"

#include "engine/core/SceneObject.h"

namespace game {

// Each call adds a new component without looking for one of the same kind already on the object.
AudioBase* AddAudioListener(engine::UiEventKind kind, engine::SceneObject& object) {
    using K = engine::UiEventKind;
    switch (kind) {
        case K::PointerEnter: return &object.AddComponent<AudioOnPointerEnter>();
        case K::PointerExit: return &object.AddComponent<AudioOnPointerExit>();
        case K::PointerDown: return &object.AddComponent<AudioOnPointerDown>();
        case K::PointerUp: return &object.AddComponent<AudioOnPointerUp>();
        case K::PointerClick: return &object.AddComponent<AudioOnPointerClick>();
        case K::Drag: return &object.AddComponent<AudioOnDrag>();
        case K::Drop: return &object.AddComponent<AudioOnDrop>();
        case K::Scroll: return &object.AddComponent<AudioOnScroll>();
        case K::UpdateSelected: return &object.AddComponent<AudioOnUpdateSelected>();
        case K::Select: return &object.AddComponent<AudioOnSelect>();
        case K::Deselect: return &object.AddComponent<AudioOnDeselect>();
        case K::Move: return &object.AddComponent<AudioOnMove>();
        case K::BeginDrag: return &object.AddComponent<AudioOnBeginDrag>();
        case K::EndDrag: return &object.AddComponent<AudioOnEndDrag>();
        case K::Submit: return &object.AddComponent<AudioOnSubmit>();
        case K::Cancel: return &object.AddComponent<AudioOnCancel>();
        // The object is left unchanged here, so test the result before using it.
        case K::InitializePotentialDrag: return nullptr;
    }
    // Reached only with a value that no case names.
    return nullptr;
}

}  // namespace game
