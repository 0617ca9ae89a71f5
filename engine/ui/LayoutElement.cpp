/*
 * Registers the element with its object's layout rectangle, adding one if missing, and withdraws
 * it on destruction.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRect.h"

namespace engine {

void LayoutElement::OnCreate() { LayoutRect::Of(Owner())._layoutElement = this; }

void LayoutElement::OnDestroy() {
    if (LayoutRect* rect = LayoutRect::Find(Owner()); rect && rect->_layoutElement == this) rect->_layoutElement = nullptr;
}

}  // namespace engine
