#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRect.h"

namespace engine {

void LayoutElement::OnCreate() { LayoutRect::Of(Owner()).layoutElement_ = this; }

void LayoutElement::OnDestroy() {
    if (LayoutRect* rect = LayoutRect::Find(Owner()); rect && rect->layoutElement_ == this) rect->layoutElement_ = nullptr;
}

}  // namespace engine
