#pragma once
// The layout rectangle of an interface object: where its rectangle sits inside its parent's.
//
// Anchors (two points in 0..1 of the parent's rectangle) say which part of the parent the
// rectangle follows; the size delta is what is added to the span between the anchors; the
// anchored position moves the pivot away from the anchors' reference point; the pivot (0..1 of
// the own rectangle) is the point the position node sits on and the rectangle turns and scales
// about. With both anchors on one point the rectangle keeps its size when the parent resizes;
// with anchors apart it stretches with the parent.
//
// Canvas units, y up, like touch positions. The rectangle drives its object's position node:
// the node's local x and y are the pivot's place relative to the parent's pivot (z is left
// alone, rotation and scale stay the node's own), so world positions of interface objects are
// screen pixels with the origin at the bottom-left. A parent without a layout rectangle counts
// as a rectangle of zero size at its origin.
//
// Setters apply at once (the node moves, and a size or anchor change re-lays the subtree); the
// canvas pass lays every visible rectangle out again each frame, so reparenting or a change of
// the screen size is picked up without notice. The rectangle also records what that pass found
// for it: screen corners, the opacity, interactable and pointer-blocking flags inherited from
// opacity groups, and the clip area of any clipping ancestor.

#include "engine/core/Component.h"
#include "engine/util/Math.h"

#include <string>

namespace engine {

class Canvas;
class Graphic;
class LayoutGroup;
class LayoutElement;
class OpacityGroup;
class PositionNode;
class SceneObject;
class Selectable;

// A rectangle in canvas units, y up: `min` is the bottom-left corner.
struct UiRect {
    Vec2 min;
    Vec2 size;

    constexpr Vec2 Max() const { return min + size; }
    constexpr Vec2 Center() const { return min + size * 0.5f; }
    constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    constexpr bool operator==(const UiRect&) const = default;
};

// Space kept free inside a rectangle, in canvas units.
struct RectPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const RectPadding&) const = default;
};

enum class RectAxis { Horizontal, Vertical };

class LayoutRect final : public Component {
public:
    // The rectangle of an object, or null when it has none (cheap: the rectangle is normally
    // the object's first component).
    static LayoutRect* Find(const SceneObject& object);
    // The rectangle of an object, added when missing.
    static LayoutRect& Of(SceneObject& object);

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    Vec2 SizeDelta() const { return _sizeDelta; }

    LayoutRect& SetAnchorMin(Vec2 anchor);
    LayoutRect& SetAnchorMax(Vec2 anchor);
    LayoutRect& SetAnchors(Vec2 min, Vec2 max);
    // Both anchors on one point: the rectangle keeps its size when the parent resizes.
    LayoutRect& SetAnchor(Vec2 anchor) { return SetAnchors(anchor, anchor); }
    LayoutRect& SetPivot(Vec2 pivot);
    LayoutRect& SetAnchoredPosition(Vec2 position);
    LayoutRect& SetSizeDelta(Vec2 delta);

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    LayoutRect& SetOffsetMin(Vec2 offset);
    LayoutRect& SetOffsetMax(Vec2 offset);

    // Anchors spread over the whole parent, inset by `padding`.
    LayoutRect& FillParent(const RectPadding& padding = {});
    // Anchor and pivot on one point, at `position` from it, `size` big: the usual fixed widget.
    LayoutRect& Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size);

    // The rectangle relative to the pivot, in this object's local canvas units.
    const UiRect& Rect() const { return _rect; }
    Vec2 Size() const { return _rect.size; }
    // Sets the size along one axis (or both) without touching the anchors.
    LayoutRect& SetSizeWithCurrentAnchors(RectAxis axis, float size);
    LayoutRect& SetSize(Vec2 size);

    // World corners (screen pixels, y up) in the order bottom-left, top-left, top-right,
    // bottom-right, from the node's current transform.
    void GetWorldCorners(Vec3 (&corners)[4]) const;
    // A screen point (pixels, y up) in this rectangle's local units (relative to the pivot).
    Vec2 ScreenToLocal(Vec2 screen) const;
    bool ContainsScreenPoint(Vec2 screen) const { return _rect.Contains(ScreenToLocal(screen)); }

    // The parent's rectangle, or null when the parent has none.
    LayoutRect* ParentRect() const;
    // The canvas this rectangle is drawn by (the nearest one above or on it), or null.
    Canvas* GetCanvas() const;

    // Children of this rectangle are clipped to its screen box (a scroll list's viewport).
    bool ClipsChildren() const { return _clipsChildren; }
    void SetClipsChildren(bool clip) { _clipsChildren = clip; }

    // What the last canvas pass found (see the file comment). Corners are screen pixels, y up,
    // in the order of GetWorldCorners.
    const Vec2 (&ScreenCorners() const)[4] { return _screenCorners; }
    // The middle of those corners: where a finger presses the rectangle.
    Vec2 ScreenCenter() const {
        return (_screenCorners[0] + _screenCorners[1] + _screenCorners[2] + _screenCorners[3]) * 0.25f;
    }
    bool IsAxisAligned() const { return _axisAligned; }
    float InheritedAlpha() const { return _inheritedAlpha; }
    bool InheritedInteractable() const { return _inheritedInteractable; }
    bool InheritedBlocksPointer() const { return _inheritedBlocks; }

    // Components of the same object that the canvas pass needs, registered by themselves.
    Graphic* GetGraphic() const { return _graphic; }
    OpacityGroup* GetOpacityGroup() const { return _group; }
    Canvas* GetOwnCanvas() const { return _canvas; }
    Selectable* GetSelectable() const { return _selectable; }
    LayoutGroup* GetLayoutGroup() const { return _layoutGroup; }
    LayoutElement* GetLayoutElement() const { return _layoutElement; }

    void OnDestroy() override;

private:
    friend class Canvas;
    friend class CanvasSystem;
    friend class CanvasPass;
    friend class Graphic;
    friend class OpacityGroup;
    friend class Selectable;
    friend class LayoutGroup;
    friend class LayoutElement;

    // Recomputes the rectangle and the node's local position from the parent's rectangle.
    void UpdateFromParent();
    void UpdateFromParent(const LayoutRect* parent);
    // Lays out this rectangle and every rectangle below it again (after a size change).
    void UpdateSubtree();
    void UpdateChildren();

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{};
    Vec2 _sizeDelta{100, 100};
    UiRect _rect{{-50, -50}, {100, 100}};
    bool _drivenByCanvas = false;  // a root canvas sets its own rectangle from the screen
    bool _clipsChildren = false;

    Vec2 _screenCorners[4] = {};
    bool _axisAligned = true;
    float _inheritedAlpha = 1;
    bool _inheritedInteractable = true;
    bool _inheritedBlocks = true;

    Graphic* _graphic = nullptr;
    OpacityGroup* _group = nullptr;
    Canvas* _canvas = nullptr;
    Selectable* _selectable = nullptr;
    LayoutGroup* _layoutGroup = nullptr;
    LayoutElement* _layoutElement = nullptr;
};

// Creates an interface object (a scene object with a layout rectangle) under `parent`.
SceneObject& CreateUiObject(std::string name, SceneObject* parent);

}  // namespace engine
