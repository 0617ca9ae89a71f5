/*
 * Lays out the enabled canvases, draws them and finds what lies under the pointer. A layout places
 * each root canvas over its area, then walks its objects depth first, resolving rectangles,
 * passing fading, clipping and interactability down, and collecting graphics into the canvas that
 * draws them. Drawing reads those lists forwards and hit tests read them backwards, so what is
 * drawn last is hit first. Drawing lays out afresh, while hit tests reuse the last pass if it has
 * the current frame and screen size. One registry holds the state they share.
 */
#include "engine/ui/CanvasSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Registry {
    std::vector<Canvas*> canvases;   // enabled canvases, in enable order
    std::vector<Canvas*> drawOrder;  // drawing units of the last pass
    // The largest value stands for no valid pass: it matches no frame count reached in practice,
    // so the next hit test lays out first.
    uint64_t laidOutFrame = ~uint64_t(0);
    Vec2 laidOutScreen{};
};

Registry& Reg() {
    static Registry registry;
    return registry;
}


UiRect Intersect(const UiRect& a, const UiRect& b) {
    const Vec2 lo{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)};
    const Vec2 hi{std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y)};
    // Boxes that do not overlap give a size of 0 instead of a negative one: x ranges 0 to 10 and
    // 20 to 30 give lo 20, hi 10 and width 0.
    return {lo, {std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)}};
}

}  // namespace

// The layout pass and the hit-test helpers: a friend of the rectangles and canvases it fills.
class CanvasPass {
public:
    // What the groups and clipping ancestors above an object make of it.
    struct Inherited {
        float alpha = 1;
        bool interactable = true;
        bool blocks = true;
        bool clipped = false;
        UiRect clip;
    };

    // `state` is passed by value, so what an object changes reaches its own subtree but not its
    // siblings. `unit` is the canvas whose list receives the graphics found here.
    void Visit(SceneObject& object, LayoutRect* parentRect, Inherited state, Canvas* unit) {
        if (!object.ActiveInHierarchy()) return;
        LayoutRect* r = LayoutRect::Find(object);
        if (r) {
            // PlaceRoot has already resolved a root's rectangle from its screen area.
            if (!r->_drivenByCanvas) r->UpdateFromParent(parentRect);
            if (OpacityGroup* group = r->_group; group && group->IsActiveAndEnabled()) {
                // Fading and pointer rules start afresh here, but the clip stays: a group cannot
                // lift its subtree out of a clipping ancestor.
                if (group->IgnoreParentGroups()) state = {1, true, true, state.clipped, state.clip};
                // Fades multiply, so a group at 0.5 inside another at 0.5 leaves 0.25.
                state.alpha *= group->Alpha();
                state.interactable = state.interactable && group->Interactable();
                state.blocks = state.blocks && group->BlocksPointer();
                // A subtree faded out that lets the pointer through (a hidden panel) neither
                // draws nor is hit: it is laid out again once it shows or blocks, before it is
                // drawn or hit, and its rectangles keep what the last pass gave them meanwhile.
                if (state.alpha <= 0 && !state.blocks && !OpacityGroup::AnyIgnoresParentGroups()) return;
            }
            // From here down, graphics go to the nested canvas's own list. It takes over the
            // root's camera flags, because DrawsBefore compares those before the sorting order and
            // would otherwise place it apart from its root's camera layer.
            if (Canvas* nested = r->_canvas; nested && nested != unit && nested->IsActiveAndEnabled() && nested->OverrideSorting()) {
                unit = nested;
                unit->_drawsAsUnit = true;
                unit->_followsCamera = _rootFollowsCamera;
                unit->_cameraDepth = _rootCameraDepth;
            }
            r->_inheritedAlpha = state.alpha;
            r->_inheritedInteractable = state.interactable;
            r->_inheritedBlocks = state.blocks;
            // Runs once this rectangle is resolved and before the children are visited, so the
            // walk meets them as arranged.
            if (LayoutGroup* group = r->_layoutGroup; group && group->IsActiveAndEnabled()) group->Arrange();
            StoreCorners(*r);
            if (Selectable* selectable = r->_selectable; selectable && selectable->IsActiveAndEnabled()) {
                selectable->RefreshState(state.interactable);
            }
            if (Graphic* graphic = r->_graphic; graphic && graphic->IsActiveAndEnabled()) {
                // Added before the children are visited, which puts parents behind their children
                // in the list.
                unit->_items.push_back({graphic, r, state.alpha, state.blocks, state.clipped, state.clip});
            }
            // Comes after the object's own graphic was collected, so a clipping object limits its
            // descendants and not itself. Nested clips intersect and can only shrink.
            if (r->_clipsChildren) {
                const UiRect box = CornerBox(*r);
                state.clip = state.clipped ? Intersect(state.clip, box) : box;
                state.clipped = true;
            }
        }
        const PositionNode& node = object.Node();
        // An object without a layout rectangle passes null on as the parent rectangle, while the
        // inherited state still goes through it unchanged.
        for (int i = 0; i < node.ChildCount(); ++i) Visit(node.Child(i)->Owner(), r, state, unit);
    }

    // Places a root canvas over its area of the screen.
    void PlaceRoot(Canvas& canvas, Vec2 screen) {
        // Works in two steps: the rectangle gets the area's size in canvas units, then the node
        // gets the scale and position that map those units onto screen pixels. Visit must come
        // afterwards, since it reads both.
        LayoutRect& r = canvas.GetLayoutRect();
        Vec2 areaMin{0, 0};
        Vec2 areaSize = screen;
        _rootFollowsCamera = false;
        _rootCameraDepth = 0;
        if (const Camera* camera = canvas.GetCamera(); camera && camera->IsActiveAndEnabled()) {
            // The viewport is given from the top-left; canvas space counts from the bottom-left.
            const auto vp = camera->Viewport();
            areaSize = {vp.width * screen.x, vp.height * screen.y};
            // A viewport with y 0 and height 0.25 on a screen 1000 pixels high is the top quarter,
            // so its lower edge is at (1 - 0 - 0.25) * 1000 = 750.
            areaMin = {vp.x * screen.x, (1.0f - vp.y - vp.height) * screen.y};
            _rootFollowsCamera = true;
            _rootCameraDepth = camera->Depth();
        }
        float scale = canvas._constantScale;
        if (canvas.ScaleMode() == CanvasScaleMode::ScaleWithScreenSize) {
            scale = Canvas::ScaleFor(areaSize, canvas.ReferenceResolution(), canvas.MatchWidthOrHeight());
        } else if (canvas.ScaleMode() == CanvasScaleMode::ExpandToFit) {
            scale = Canvas::ExpandScaleFor(areaSize, canvas.ReferenceResolution());
        }
        // The area is divided by the scale below, so it must be above zero.
        if (scale <= 0) scale = 1;
        canvas._scale = scale;
        canvas._followsCamera = _rootFollowsCamera;
        canvas._cameraDepth = _rootCameraDepth;

        r._drivenByCanvas = true;
        r._anchorMin = r._anchorMax = {0, 0};
        r._pivot = {0.5f, 0.5f};
        r._anchoredPosition = {};
        // An area 1080 pixels wide at scale 0.5 is 2160 units wide.
        r._sizeDelta = {areaSize.x / scale, areaSize.y / scale};
        r.UpdateFromParent(nullptr);

        PositionNode& node = canvas.Node();
        const Vec3 centre{areaMin.x + areaSize.x * 0.5f, areaMin.y + areaSize.y * 0.5f, 0};
        // This and the two checks below write to the node only when a value differs, so a canvas
        // that stays put leaves its transform alone.
        if (node.Rotation() != Quat::Identity()) node.SetRotation(Quat::Identity());
        const PositionNode* parent = node.Parent();
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
        // The parent's scale is divided out so that one unit still covers `scale` pixels: under a
        // parent scaled by 2, a scale of 1 needs a local 0.5. A parent scale of 0 cannot be
        // divided out and is ignored.
        const Vec3 localScale{parentScale.x != 0 ? scale / parentScale.x : scale,
                              parentScale.y != 0 ? scale / parentScale.y : scale, 1};
        if (node.LocalScale() != localScale) node.SetLocalScale(localScale);
        if (node.Position() != centre) node.SetPosition(centre);
    }

    static void StoreCorners(LayoutRect& r) {
        const Mat4& m = r.Node().LocalToWorld();
        const UiRect& rect = r.Rect();
        const Vec2 lo = rect.min;
        const Vec2 hi = rect.Max();
        // The corners go round the edge, starting at the lower left. QuadContains relies on this,
        // as it takes each pair of neighbours for a side.
        const Vec2 local[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
        for (int i = 0; i < 4; ++i) {
            // The matrix is stored by columns: elements 0 and 1 are the x axis, 4 and 5 the y
            // axis, 12 and 13 the translation. The local z is 0, so its column drops out.
            r._screenCorners[i] = {m.m[0] * local[i].x + m.m[4] * local[i].y + m.m[12],
                                   m.m[1] * local[i].x + m.m[5] * local[i].y + m.m[13]};
        }
        // A half turn passes this test too, with the corners changing places, so the first corner
        // need not be the lowest.
        r._axisAligned = std::fabs(m.m[1]) < 1e-5f && std::fabs(m.m[4]) < 1e-5f;
    }

    // The upright box around the corners. For a turned rectangle it is larger than the shape: a
    // unit square at 45 degrees gets a box about 1.41 wide, and its children are clipped to that.
    static UiRect CornerBox(const LayoutRect& r) {
        const auto& c = r.ScreenCorners();
        Vec2 lo = c[0], hi = c[0];
        for (const Vec2& p : c) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return {lo, hi - lo};
    }

    // Inside the quad of corners in order around it (either winding), edges included.
    static bool QuadContains(const Vec2 (&c)[4], Vec2 p) {
        bool anyPositive = false, anyNegative = false;
        for (int i = 0; i < 4; ++i) {
            const Vec2 a = c[i];
            const Vec2 b = c[(i + 1) % 4];
            // The sign tells on which side of the edge the point lies, and 0 means on its line.
            // For the square from (0,0) to (2,2), point (1,1) gives -2 on all four sides and is
            // inside; (3,1) gives -6 on the left side but 2 on the right one and is outside.
            const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            anyPositive = anyPositive || cross > 0;
            anyNegative = anyNegative || cross < 0;
        }
        return !(anyPositive && anyNegative);
    }

    static bool DrawsBefore(const Canvas* a, const Canvas* b) {
        // Camera canvases first (by camera depth), then by sorting order, then creation order.
        if (a->_followsCamera != b->_followsCamera) return a->_followsCamera;
        if (a->_followsCamera && a->_cameraDepth != b->_cameraDepth) return a->_cameraDepth < b->_cameraDepth;
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->CreationOrder() < b->CreationOrder();
    }

    static bool ItemHit(const Canvas* canvas, int index, Vec2 p) {
        const auto& item = canvas->_items[static_cast<size_t>(index)];
        const Graphic* g = item.graphic;
        // The graphic's own state is asked again because it may have been switched off since the
        // pass collected it; blocksPointer is as the pass left it.
        if (!item.blocksPointer || !g->PointerTarget() || g->IsDestroyed() || !g->IsActiveAndEnabled()) return false;
        // An empty rectangle covers nothing (its corners would pass the edge test everywhere).
        const Vec2 size = item.rect->Rect().size;
        if (size.x <= 0 || size.y <= 0) return false;
        if (item.clipped && !item.clip.Contains(p)) return false;
        return QuadContains(item.rect->ScreenCorners(), p);
    }

    static UiHit MakeHit(Canvas* canvas, int index, Vec2 p) {
        const auto& item = canvas->_items[static_cast<size_t>(index)];
        UiHit hit;
        hit.object = &item.graphic->Owner();
        hit.graphic = item.graphic;
        hit.canvas = canvas;
        hit.sortingOrder = canvas->SortingOrder();
        // The index in the draw list, so within one canvas a larger depth is nearer the front.
        hit.depth = index;
        hit.screenPosition = p;
        return hit;
    }

private:
    bool _rootFollowsCamera = false;
    int _rootCameraDepth = 0;
};

void CanvasSystem::Register(Canvas* canvas) {
    auto& list = Reg().canvases;
    if (std::find(list.begin(), list.end(), canvas) == list.end()) list.push_back(canvas);
    // Drops the last pass, so a canvas enabled in mid-frame is laid out before the next hit test.
    Reg().laidOutFrame = ~uint64_t(0);
}

void CanvasSystem::Unregister(Canvas* canvas) {
    Registry& reg = Reg();
    reg.canvases.erase(std::remove(reg.canvases.begin(), reg.canvases.end(), canvas), reg.canvases.end());
    // DrawOrder hands this list out without laying out first, so the canvas must leave it at once.
    reg.drawOrder.erase(std::remove(reg.drawOrder.begin(), reg.drawOrder.end(), canvas), reg.drawOrder.end());
    reg.laidOutFrame = ~uint64_t(0);
}

const std::vector<Canvas*>& CanvasSystem::DrawOrder() { return Reg().drawOrder; }

void CanvasSystem::Layout() {
    const InputState& input = InputState::Current();
    Layout({static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())});
}

void CanvasSystem::Layout(Vec2 screenSize) {
    Registry& reg = Reg();
    reg.drawOrder.clear();
    // A loop of its own, because visiting one root also fills the lists of canvases nested in it;
    // clearing each canvas just before its visit could wipe items already collected.
    for (Canvas* c : reg.canvases) {
        c->_items.clear();
        c->_drawsAsUnit = false;
    }
    CanvasPass pass;
    for (Canvas* c : reg.canvases) {
        // Nested canvases are reached through the walk of their root.
        if (!c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
        pass.PlaceRoot(*c, screenSize);
        c->_drawsAsUnit = true;
        pass.Visit(c->Owner(), nullptr, CanvasPass::Inherited{}, c);
    }
    for (Canvas* c : reg.canvases) {
        // A nested canvas that does not override the sorting has no flag, as its graphics went
        // into the list of the canvas above it.
        if (c->_drawsAsUnit) reg.drawOrder.push_back(c);
    }
    // Insertion sort: few canvases, nearly always already in order, and no allocation.
    auto& order = reg.drawOrder;
    for (size_t i = 1; i < order.size(); ++i) {
        Canvas* c = order[i];
        size_t j = i;
        // With sorting orders 5, 10, 7, the 7 moves ahead of the 10 and stops behind the 5.
        while (j > 0 && CanvasPass::DrawsBefore(c, order[j - 1])) {
            order[j] = order[j - 1];
            --j;
        }
        order[j] = c;
    }
    reg.laidOutFrame = Time::FrameCount();
    reg.laidOutScreen = screenSize;
}

void CanvasSystem::EnsureLaidOut() {
    const Registry& reg = Reg();
    const InputState& input = InputState::Current();
    const Vec2 screen{static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
    // Later hit tests in a frame reuse these rectangles, so an object moved in between is hit
    // where the pass found it.
    if (reg.laidOutFrame != Time::FrameCount() || reg.laidOutScreen != screen) Layout(screen);
}

void CanvasSystem::Draw(Batch2D& batch) {
    const Vec2 screen = batch.ScreenSize();
    // Runs even if a hit test has laid out this frame, so that changes made since then are drawn.
    Layout(screen);
    for (Canvas* canvas : Reg().drawOrder) {
        bool clipPushed = false;
        UiRect currentClip{};
        for (const Canvas::DrawItem& item : canvas->_items) {
            // A graphic faded out by its groups (a hidden panel) is still hit-tested, never drawn:
            // a screen waiting at opacity 0 costs no fill.
            if (item.alpha <= 0) continue;
            // Neighbouring items with the same clip share one push. The old clip is popped before
            // a new one goes on, so at most one from this loop is on the stack.
            if (item.clipped != clipPushed || (item.clipped && !(item.clip == currentClip))) {
                if (clipPushed) batch.PopClip();
                clipPushed = item.clipped;
                currentClip = item.clip;
                if (clipPushed) {
                    // The batch counts y from the top: on a screen 1000 pixels high, a clip from y
                    // 100 to 300 starts at 700.
                    batch.PushClip({item.clip.min.x, screen.y - item.clip.Max().y, item.clip.size.x, item.clip.size.y});
                }
            }
            const LayoutRect& r = *item.rect;
            const UiDrawContext context(batch, r.Node().LocalToWorld(), screen.y, item.alpha, r.IsAxisAligned());
            item.graphic->Draw(context);
        }
        // The next canvas starts with clipPushed false and so expects no clip left over.
        if (clipPushed) batch.PopClip();
    }
}

int CanvasSystem::AttachToRenderer(Renderer& renderer, int order) {
    return renderer.AddOverlay(order, [](Batch2D& batch) { Draw(batch); });
}

UiHit CanvasSystem::Raycast(Vec2 screenPoint) {
    EnsureLaidOut();
    const auto& order = Reg().drawOrder;
    // Testing before decrementing lets the unsigned index run down to 0 and skips an empty list.
    for (size_t u = order.size(); u-- > 0;) {
        Canvas* canvas = order[u];
        for (int i = static_cast<int>(canvas->_items.size()); i-- > 0;) {
            if (CanvasPass::ItemHit(canvas, i, screenPoint)) return CanvasPass::MakeHit(canvas, i, screenPoint);
        }
    }
    return {};
}

// Searches in the same order as Raycast without stopping, so the first entry is the hit Raycast
// would return. Earlier contents of `out` are dropped.
void CanvasSystem::RaycastAll(Vec2 screenPoint, std::vector<UiHit>& out) {
    out.clear();
    EnsureLaidOut();
    const auto& order = Reg().drawOrder;
    for (size_t u = order.size(); u-- > 0;) {
        Canvas* canvas = order[u];
        for (int i = static_cast<int>(canvas->_items.size()); i-- > 0;) {
            if (CanvasPass::ItemHit(canvas, i, screenPoint)) out.push_back(CanvasPass::MakeHit(canvas, i, screenPoint));
        }
    }
}

}  // namespace engine
