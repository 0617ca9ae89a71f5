#pragma once
// Delivery of interface events to the components that handle them (see UiEvents.h): to one
// object, or to the first object up the hierarchy that has a handler.
//
// Only live components count: active, enabled and not destroyed. A handler may change the
// scene (add components, destroy objects) while it runs; delivery reads the component list by
// index and skips what was destroyed meanwhile.

#include "engine/core/SceneObject.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class EventDispatch {
public:
    template <typename H>
    static bool HasHandler(const SceneObject& object) {
        if (object.IsDestroyed() || !object.ActiveInHierarchy()) return false;
        for (int i = 0; i < object.ComponentCount(); ++i) {
            Component& c = object.ComponentAt(i);
            if (!c.IsDestroyed() && c.IsActiveAndEnabled() && dynamic_cast<H*>(&c)) return true;
        }
        return false;
    }

    // `start` or its nearest ancestor with a handler of type H, or null.
    template <typename H>
    static SceneObject* FindHandler(SceneObject* start) {
        for (SceneObject* o = start; o; o = o->Parent()) {
            if (HasHandler<H>(*o)) return o;
        }
        return nullptr;
    }

    // Calls `method` on every handler of `target`; false when it has none.
    template <typename H, typename E>
    static bool Send(SceneObject* target, const E& event, void (H::*method)(const E&)) {
        if (!target || target->IsDestroyed() || !target->ActiveInHierarchy()) return false;
        bool handled = false;
        for (int i = 0; i < target->ComponentCount(); ++i) {
            Component& c = target->ComponentAt(i);
            if (c.IsDestroyed() || !c.IsActiveAndEnabled()) continue;
            if (H* handler = dynamic_cast<H*>(&c)) {
                (handler->*method)(event);
                handled = true;
            }
        }
        return handled;
    }

    // Sends to the first object from `start` upwards that has a handler; returns that object.
    template <typename H, typename E>
    static SceneObject* SendUp(SceneObject* start, const E& event, void (H::*method)(const E&)) {
        SceneObject* target = FindHandler<H>(start);
        if (target) Send<H, E>(target, event, method);
        return target;
    }
};

}  // namespace engine
