/*
 * Scrolls a long list using a small pool of element objects. Input handlers and setters change
 * _offset and _velocity, Step advances them once per late update, and UpdateShown then moves the
 * content object and assigns pool elements to the entries in view. Lengths, strides and limits are
 * recomputed from the current layout settings on each use, so nothing derived from them has to be
 * invalidated. An element's index ties it to an entry; -1 marks it as free to be given another.
 */
#include "engine/ui/ScrollList.h"

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Moves `current` to `target` like a critically damped spring taking about `smoothTime`
// seconds; `velocity` is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A cheap approximation of e^-x: at x = 1 it gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step has reached or crossed the target from either side; landing on it exactly
    // prevents oscillation.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

// Glide speeds below this (canvas units per second) stop.
constexpr float kRestSpeed = 1.0f;
// Offsets this close past an end count as at the end.
constexpr float kSnap = 0.01f;

}  // namespace

Templates::Builder ScrollList::NamedTemplate(std::string_view name) {
    std::string key(name);
    // The builder captures its own copy of the name, since the string_view may not outlive this
    // call.
    return [key](SceneObject* parent) -> SceneObject& {
        if (SceneObject* made = Templates::Instantiate(key, parent)) return *made;
        // A missing template was already logged; an empty element keeps the list working.
        return CreateUiObject(key, parent);
    };
}

void ScrollList::OnCreate() {
    EnsureContent();
    LayoutRect::Of(Owner()).SetClipsChildren(true);
}

void ScrollList::EnsureContent() {
    if (_content) return;
    SceneObject& content = CreateUiObject("Content", &Owner());
    _content = &content;
    PlaceContent();
}

// Emptying the pool also makes UpdateShown build a first element from the new template and measure
// it; until then _templateSize holds a placeholder of 100 by 100.
void ScrollList::Reset(Templates::Builder elementTemplate, std::unique_ptr<Source> source) {
    EnsureContent();
    for (Element& e : _pool) {
        if (SceneObject* o = e.object.Get()) Destroy(o);
    }
    _pool.clear();
    _template = std::move(elementTemplate);
    _source = std::move(source);
    _offset = 0;
    _previousOffset = 0;
    _velocity = 0;
    _templateSize = {100, 100};
    _firstShown = _lastShown = 0;
    UpdateShown();
}

void ScrollList::Clear() {
    for (Element& e : _pool) {
        if (SceneObject* o = e.object.Get()) Destroy(o);
    }
    _pool.clear();
    _source.reset();
    _template = nullptr;
    _offset = _velocity = 0;
    _firstShown = _lastShown = 0;
    PlaceContent();
}

void ScrollList::Refresh() {
    if (!_source) return;
    for (Element& e : _pool) {
        SceneObject* o = e.object.Get();
        // The index is checked against the current count as well, so an element never asks for an
        // entry past the end.
        if (o && e.index >= 0 && e.index < _source->Count()) _source->Fill(e.index, *o);
    }
}

void ScrollList::ForgetShownIndices() {
    for (Element& e : _pool) e.index = -1;
}

void ScrollList::SetVertical(bool vertical) {
    _vertical = vertical;
    UpdateShown();
}

void ScrollList::SetCellsAcross(int cells) {
    // At least 1, because line counts and element positions divide by it.
    _cellsAcross = std::max(1, cells);
    ForgetShownIndices();
    UpdateShown();
}

void ScrollList::SetCellSize(Vec2 size) {
    _cellSize = size;
    UpdateShown();
}

// Each axis falls back to the template's size on its own when it is not set above zero. The
// exception is a vertical list with one cell per row and no width set: its cells take the list's
// width less the padding, so they follow a resize.
Vec2 ScrollList::CellSize() const {
    Vec2 cell{_cellSize.x > 0 ? _cellSize.x : _templateSize.x, _cellSize.y > 0 ? _cellSize.y : _templateSize.y};
    if (_vertical && _cellsAcross == 1 && _cellSize.x <= 0) {
        const LayoutRect* own = LayoutRect::Find(Owner());
        if (own) cell.x = std::max(0.0f, own->Size().x - _padding.left - _padding.right);
    }
    return cell;
}

void ScrollList::SetSpacing(Vec2 spacing) {
    _spacing = spacing;
    UpdateShown();
}

void ScrollList::SetPadding(const RectPadding& padding) {
    _padding = padding;
    UpdateShown();
}

float ScrollList::ViewLength() const {
    const LayoutRect* own = LayoutRect::Find(Owner());
    if (!own) return 0;
    return _vertical ? own->Size().y : own->Size().x;
}

float ScrollList::Stride() const {
    const Vec2 cell = CellSize();
    return _vertical ? cell.y + _spacing.y : cell.x + _spacing.x;
}

float ScrollList::ContentLength() const {
    const int count = Count();
    // Rounds up so that a partly filled line counts: 10 entries at 3 across make 4 lines. With a
    // stride of 60 and a gap of 10 they take 4 * 60 - 10 = 230, as no gap follows the last line.
    const int lines = (count + _cellsAcross - 1) / _cellsAcross;
    const float gap = _vertical ? _spacing.y : _spacing.x;
    const float pads = _vertical ? _padding.top + _padding.bottom : _padding.left + _padding.right;
    return pads + (lines > 0 ? lines * Stride() - gap : 0.0f);
}

float ScrollList::MaxScrollOffset() const { return std::max(0.0f, ContentLength() - ViewLength()); }

float ScrollList::NormalizedPosition() const {
    const float max = MaxScrollOffset();
    // Content that fits the view has no range to divide by and reports the start.
    return max > 0 ? Clamp01(_offset / max) : 0.0f;
}

void ScrollList::SetNormalizedPosition(float position) { SetScrollOffset(Clamp01(position) * MaxScrollOffset()); }

void ScrollList::SetScrollOffset(float offset) {
    _offset = std::clamp(offset, 0.0f, MaxScrollOffset());
    // Moved along with the offset so that a jump made during a drag is not read by Step as finger
    // speed.
    _previousOffset = _offset;
    _velocity = 0;
    UpdateShown();
}

void ScrollList::ScrollToIndex(int index) {
    const int line = std::max(0, index) / _cellsAcross;
    SetScrollOffset((_vertical ? _padding.top : _padding.left) + line * Stride());
}

int ScrollList::ShownCount() const {
    int shown = 0;
    for (const Element& e : _pool) shown += e.index >= 0 ? 1 : 0;
    return shown;
}

SceneObject* ScrollList::ElementFor(int index) const {
    for (const Element& e : _pool) {
        if (e.index == index) return e.object.Get();
    }
    return nullptr;
}

// The content hangs from its top-left corner and is as long as all the entries together, not just
// those shown. With y upwards, scrolling on raises a vertical list's content (+_offset) and moves
// a horizontal one's left (-_offset).
void ScrollList::PlaceContent() {
    SceneObject* content = _content.Get();
    if (!content) return;
    LayoutRect& r = LayoutRect::Of(*content);
    r.SetPivot({0, 1});
    if (_vertical) {
        r.SetAnchors({0, 1}, {1, 1});
        r.SetSizeDelta({0, ContentLength()});
        r.SetAnchoredPosition({0, _offset});
    } else {
        r.SetAnchors({0, 0}, {0, 1});
        r.SetSizeDelta({ContentLength(), 0});
        r.SetAnchoredPosition({-_offset, 0});
    }
}

void ScrollList::PlaceElement(LayoutRect& element, int index) const {
    const Vec2 cell = CellSize();
    const int line = index / _cellsAcross;
    const int across = index % _cellsAcross;
    // Offsets from the content's top-left corner, x right and y down.
    Vec2 topLeft;
    if (_vertical) {
        topLeft = {_padding.left + across * (cell.x + _spacing.x), _padding.top + line * (cell.y + _spacing.y)};
    } else {
        topLeft = {_padding.left + line * (cell.x + _spacing.x), _padding.top + across * (cell.y + _spacing.y)};
    }
    const Vec2 pivot = element.Pivot();
    element.SetAnchors({0, 1}, {0, 1});
    element.SetSizeDelta(cell);
    // The anchored position places the pivot, so the distance from the corner to the pivot is
    // added, with y turned upwards. A 100 by 40 cell at (0, 80) with a centred pivot goes to (50,
    // -100).
    element.SetAnchoredPosition({topLeft.x + cell.x * pivot.x, -topLeft.y - cell.y * (1 - pivot.y)});
}

// Works in a fixed order: find the range in view, free the elements outside it, then give each
// entry in range an element. Entries that already have one keep it and are only placed again, so
// calling this every frame does not refill them.
void ScrollList::UpdateShown() {
    PlaceContent();
    if (!_source || !_template) return;
    SceneObject* content = _content.Get();
    if (!content) return;
    const int count = _source->Count();
    if (_pool.empty() && count > 0) {
        // The first element tells the cell size, which the range in view depends on.
        SceneObject& made = Templates::Instantiate(_template, content);
        _templateSize = LayoutRect::Of(made).Size();
        // Added as free, so the loop below can use this element for an entry instead of making
        // another.
        _pool.push_back({&made, -1});
    }
    const float stride = Stride();
    const float start = _vertical ? _padding.top : _padding.left;
    int first = 0;
    int last = 0;
    if (count > 0) {
        const int lines = (count + _cellsAcross - 1) / _cellsAcross;
        int firstLine = 0;
        int lastLine = lines - 1;
        // A stride of zero or less cannot tell lines apart, so all of them stay in range.
        // Otherwise, with stride 60, view 200, offset 90 and no padding, the lines run from
        // floor(1.5) = 1 to ceil(4.83) - 1 = 4.
        if (stride > 0) {
            // The lines that reach into the view, even by a pixel.
            firstLine = std::clamp(static_cast<int>(std::floor((_offset - start) / stride)), 0, lines - 1);
            lastLine = std::clamp(static_cast<int>(std::ceil((_offset + ViewLength() - start) / stride)) - 1, 0, lines - 1);
        }
        first = firstLine * _cellsAcross;
        // One past the last entry, cut to the count because the last line may be partly filled.
        last = std::min(count, (lastLine + 1) * _cellsAcross);
    }
    _firstShown = first;
    _lastShown = last;

    // Must run before the assignment loop, which can then reuse what is freed here rather than
    // enlarge the pool.
    for (Element& e : _pool) {
        if (e.index >= 0 && (e.index < first || e.index >= last)) {
            e.index = -1;
            if (SceneObject* o = e.object.Get()) o->SetActive(false);
        }
    }
    for (int index = first; index < last; ++index) {
        Element* element = nullptr;
        bool fresh = false;
        for (Element& e : _pool) {
            if (e.index == index) element = &e;
        }
        if (!element) {
            for (Element& e : _pool) {
                // Free elements whose object has been destroyed elsewhere are passed over.
                if (e.index < 0 && e.object) {
                    element = &e;
                    break;
                }
            }
            if (!element) {
                SceneObject& made = Templates::Instantiate(_template, content);
                _pool.push_back({&made, -1});
                // Points into the vector, so it holds only until the next push_back; it is looked
                // up anew for each index.
                element = &_pool.back();
            }
            element->index = index;
            fresh = true;
        }
        SceneObject* o = element->object.Get();
        if (!o) continue;
        // Done for elements already shown too, so that changes of cell size, spacing or padding
        // reach them.
        PlaceElement(LayoutRect::Of(*o), index);
        if (fresh) {
            o->SetActive(true);
            _source->Fill(index, *o);
        }
    }
}

float ScrollList::Elastic(float offset) const {
    const float max = MaxScrollOffset();
    const float clamped = std::clamp(offset, 0.0f, max);
    // Without elasticity a drag stops dead at the ends.
    if (_elasticity <= 0) return clamped;
    const float over = offset - clamped;
    if (over == 0) return offset;
    // Pulling further gives less and less: at most one view length past the end.
    const float view = std::max(1.0f, ViewLength());
    // With a view of 200, pulling 100 past the end moves the content about 43: (1 - 1 / 1.275) *
    // 200.
    const float damped = (1.0f - 1.0f / (std::fabs(over) * 0.55f / view + 1.0f)) * view;
    return clamped + (over > 0 ? damped : -damped);
}

// Exactly one state applies per step: dragged, past an end, gliding or at rest. While dragging,
// OnDrag sets the offset and this only measures its speed; in the other states this moves the
// offset itself.
void ScrollList::Step(float dt) {
    if (dt <= 0) return;
    const float max = MaxScrollOffset();
    if (_dragging) {
        // The speed of the finger, smoothed, for the glide after release.
        const float speed = (_offset - _previousOffset) / dt;
        // Moves a share of dt * 10 towards the latest speed, a fifth at 0.02 s, capped at 1 so
        // that a long frame cannot overshoot.
        _velocity = Lerp(_velocity, speed, std::min(1.0f, dt * 10.0f));
    } else if (_offset < 0 || _offset > max) {
        // A glide aimed at an end arrives within rounding of it.
        if (_offset > -kSnap && _offset < max + kSnap) {
            _offset = std::clamp(_offset, 0.0f, max);
            _velocity = 0;
            _previousOffset = _offset;
            return;
        }
        const float target = _offset < 0 ? 0.0f : max;
        if (_elasticity > 0) {
            // The glide's velocity carries into the spring, so a fling runs on past the end before
            // it is pulled back.
            _offset = SmoothDamp(_offset, target, _velocity, _elasticity, dt);
        } else {
            _offset = target;
            _velocity = 0;
        }
    } else if (_inertia && _velocity != 0 && _deceleration > 0) {
        // The exact glide of a speed decaying by `_deceleration` per second over `dt`, so that a
        // glide covers velocity / k whatever the frame rate.
        const float decay = std::pow(_deceleration, dt);
        const float k = -std::log(_deceleration);
        // k is 0 when the rate is 1, meaning no decay, and the distance is then plain speed times
        // time. At the default rate k is about 2, so a glide starting at 1000 covers about 500.
        _offset += k > 0 ? _velocity * (1.0f - decay) / k : _velocity * dt;
        _velocity *= decay;
        if (std::fabs(_velocity) < kRestSpeed) _velocity = 0;
        // With elasticity the offset may pass the end here, and the spring branch takes over on
        // the next step.
        if (_elasticity <= 0) _offset = std::clamp(_offset, 0.0f, max);
    } else {
        _velocity = 0;
    }
    // Kept up to date in every state, so the drag speed covers just the movement since the last
    // step.
    _previousOffset = _offset;
}

void ScrollList::OnLateUpdate() {
    // The offset must advance before the elements are matched to it, or they would trail by a
    // frame.
    Step(Time::UnscaledDeltaTime());
    UpdateShown();
}

// Pressing on a gliding list stops it, even if no drag follows.
void ScrollList::OnInitializePotentialDrag(const PointerEvent&) { _velocity = 0; }

void ScrollList::OnBeginDrag(const PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    _dragging = true;
    _dragStartOffset = _offset;
    _dragStartLocal = LayoutRect::Of(Owner()).ScreenToLocal(e.position);
    _previousOffset = _offset;
}

void ScrollList::OnDrag(const PointerEvent& e) {
    if (!_dragging || e.button != PointerButton::Left) return;
    const Vec2 local = LayoutRect::Of(Owner()).ScreenToLocal(e.position);
    const Vec2 moved = local - _dragStartLocal;
    // Moving the finger up (or left) moves the content along with it, further into the list.
    _offset = Elastic(_dragStartOffset + (_vertical ? moved.y : -moved.x));
    UpdateShown();
}

void ScrollList::OnEndDrag(const PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    // _velocity is left as Step last smoothed it, and becomes the glide after release.
    _dragging = false;
}

void ScrollList::OnScroll(const PointerEvent& e) {
    // Wheel up shows earlier entries; a horizontal list also takes the vertical wheel.
    float notches = _vertical ? e.scrollDelta.y : (e.scrollDelta.x != 0 ? -e.scrollDelta.x : e.scrollDelta.y);
    if (notches == 0) return;
    const float distance = -notches * _wheelStep;
    const float max = MaxScrollOffset();
    // A glide needs a rate strictly between 0 and 1: at 1, k would be 0 and divide by zero, and at
    // 0 the logarithm is infinite. Such lists jump by the distance instead.
    if (!_inertia || _deceleration <= 0 || _deceleration >= 1) {
        SetScrollOffset(_offset + distance);
        return;
    }
    // A glide of speed v covers v / k at a decay of e^-k per second: aim the glide at the
    // target, and never past an end.
    const float k = -std::log(_deceleration);
    // The distance the current glide has yet to cover is added, so quick notches accumulate. With
    // k = 2 and a step of 120, one notch sets a speed of 240; a second right after it aims 240
    // ahead and sets 480.
    const float glideLeft = _velocity / k;
    const float target = std::clamp(_offset + glideLeft + distance, 0.0f, max);
    _velocity = (target - _offset) * k;
}

}  // namespace engine
