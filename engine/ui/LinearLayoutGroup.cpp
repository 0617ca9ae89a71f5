/*
 * Measures and places children in one line, with the same code serving rows and columns: Along and
 * Across pick the axis, so the arithmetic is written once. PreferredSize adds up the children and
 * the padding. ArrangeChildren goes over the children twice, first to total the sizes and flexible
 * weights, then to turn them into final sizes and hand each child to PlaceChild. Both passes must
 * work out a child's size and weight by the same rules, or the shares no longer add up to the
 * space left over.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

namespace engine {

namespace {
// Returns a reference so that callers can assign through it as well as read, which is why they
// pass a named, non-const Vec2.
float& Along(Vec2& v, bool horizontal) { return horizontal ? v.x : v.y; }
float& Across(Vec2& v, bool horizontal) { return horizontal ? v.y : v.x; }
}  // namespace

Vec2 LinearLayoutGroup::PreferredSize() {
    const bool horizontal = _axis == RectAxis::Horizontal;
    const auto& children = CollectChildren();
    float along = 0;
    float across = 0;
    for (LayoutRect* child : children) {
        Vec2 p = PreferredSizeOf(*child);
        along += Along(p, horizontal);
        across = std::max(across, Across(p, horizontal));
    }
    // n children have n - 1 gaps. The check matters because size() is unsigned, and 0 - 1 would
    // wrap to a huge count.
    if (!children.empty()) along += _spacing * static_cast<float>(children.size() - 1);
    const RectPadding& pad = Padding();
    Vec2 size;
    Along(size, horizontal) = along + (horizontal ? pad.left + pad.right : pad.top + pad.bottom);
    Across(size, horizontal) = across + (horizontal ? pad.top + pad.bottom : pad.left + pad.right);
    return size;
}

void LinearLayoutGroup::ArrangeChildren(const UiRect& inner) {
    const bool horizontal = _axis == RectAxis::Horizontal;
    const bool controlAlong = horizontal ? _controlWidth : _controlHeight;
    const bool controlAcross = horizontal ? _controlHeight : _controlWidth;
    const bool expandAlong = horizontal ? _expandWidth : _expandHeight;
    const bool expandAcross = horizontal ? _expandHeight : _expandWidth;
    const auto& children = CollectChildren();
    // Also keeps size() - 1 below from wrapping.
    if (children.empty()) return;

    Vec2 innerSize = inner.size;
    const float available = Along(innerSize, horizontal);
    const float availableAcross = Across(innerSize, horizontal);

    // First the sizes along the row, and the flexible weights that share what is left.
    float used = _spacing * static_cast<float>(children.size() - 1);
    float totalFlex = 0;
    for (LayoutRect* child : children) {
        Vec2 own = child->Size();
        Vec2 preferred = PreferredSizeOf(*child);
        Vec2 flex = FlexibleOf(*child);
        used += controlAlong ? Along(preferred, horizontal) : Along(own, horizontal);
        if (controlAlong) totalFlex += expandAlong ? std::max(1.0f, Along(flex, horizontal)) : Along(flex, horizontal);
    }
    // Clamped at zero, so children that need more than the available length are not shrunk; they
    // run on past the end.
    const float spare = std::max(0.0f, available - used);
    const bool fills = totalFlex > 0 && spare > 0;
    // A row that does not fill its space sits where the alignment says.
    const float alignAlong = horizontal ? HorizontalFraction(ChildAlignment()) : 1.0f - VerticalFraction(ChildAlignment());
    // When the children fill the row there is nothing left to align, so they start at 0. Otherwise
    // the whole leftover is split by the alignment: 60 left over at a fraction of 0.5 starts the
    // first child at 30.
    float cursor = fills ? 0.0f : std::max(0.0f, available - used) * alignAlong;
    const float alignAcross = horizontal ? 1.0f - VerticalFraction(ChildAlignment()) : HorizontalFraction(ChildAlignment());
    // y grows upwards here, so a column starts at the top edge and the cursor is subtracted from
    // y.
    const Vec2 topLeft{inner.min.x, inner.Max().y};

    for (LayoutRect* child : children) {
        Vec2 own = child->Size();
        Vec2 preferred = PreferredSizeOf(*child);
        Vec2 flex = FlexibleOf(*child);
        float sizeAlong = controlAlong ? Along(preferred, horizontal) : Along(own, horizontal);
        if (controlAlong && fills) {
            const float weight = expandAlong ? std::max(1.0f, Along(flex, horizontal)) : Along(flex, horizontal);
            // With 60 spare and weights 1 and 2, the children gain 20 and 40. `fills` guarantees
            // that totalFlex is above zero.
            sizeAlong += spare * weight / totalFlex;
        }
        float sizeAcross = Across(own, horizontal);
        if (controlAcross) {
            const bool stretch = expandAcross || Across(flex, horizontal) > 0;
            // A child that does not stretch is still cut to the space across, unlike a child whose
            // size the group does not control.
            sizeAcross = stretch ? availableAcross : std::min(Across(preferred, horizontal), availableAcross);
        }
        const float offsetAcross = std::max(0.0f, availableAcross - sizeAcross) * alignAcross;
        Vec2 size;
        Along(size, horizontal) = sizeAlong;
        Across(size, horizontal) = sizeAcross;
        const Vec2 corner = horizontal ? Vec2{topLeft.x + cursor, topLeft.y - offsetAcross}
                                       : Vec2{topLeft.x + offsetAcross, topLeft.y - cursor};
        PlaceChild(*child, corner, size);
        cursor += sizeAlong + _spacing;
    }
}

}  // namespace engine
