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
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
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
    if (content_) return;
    SceneObject& content = CreateUiObject("Content", &Owner());
    content_ = &content;
    PlaceContent();
}

void ScrollList::Reset(Templates::Builder elementTemplate, std::unique_ptr<Source> source) {
    EnsureContent();
    for (Element& e : pool_) {
        if (SceneObject* o = e.object.Get()) Destroy(o);
    }
    pool_.clear();
    template_ = std::move(elementTemplate);
    source_ = std::move(source);
    offset_ = 0;
    previousOffset_ = 0;
    velocity_ = 0;
    templateSize_ = {100, 100};
    firstShown_ = lastShown_ = 0;
    UpdateShown();
}

void ScrollList::Clear() {
    for (Element& e : pool_) {
        if (SceneObject* o = e.object.Get()) Destroy(o);
    }
    pool_.clear();
    source_.reset();
    template_ = nullptr;
    offset_ = velocity_ = 0;
    firstShown_ = lastShown_ = 0;
    PlaceContent();
}

void ScrollList::Refresh() {
    if (!source_) return;
    for (Element& e : pool_) {
        SceneObject* o = e.object.Get();
        if (o && e.index >= 0 && e.index < source_->Count()) source_->Fill(e.index, *o);
    }
}

void ScrollList::ForgetShownIndices() {
    for (Element& e : pool_) e.index = -1;
}

void ScrollList::SetVertical(bool vertical) {
    vertical_ = vertical;
    UpdateShown();
}

void ScrollList::SetCellsAcross(int cells) {
    cellsAcross_ = std::max(1, cells);
    ForgetShownIndices();
    UpdateShown();
}

void ScrollList::SetCellSize(Vec2 size) {
    cellSize_ = size;
    UpdateShown();
}

Vec2 ScrollList::CellSize() const {
    Vec2 cell{cellSize_.x > 0 ? cellSize_.x : templateSize_.x, cellSize_.y > 0 ? cellSize_.y : templateSize_.y};
    if (vertical_ && cellsAcross_ == 1 && cellSize_.x <= 0) {
        const LayoutRect* own = LayoutRect::Find(Owner());
        if (own) cell.x = std::max(0.0f, own->Size().x - padding_.left - padding_.right);
    }
    return cell;
}

void ScrollList::SetSpacing(Vec2 spacing) {
    spacing_ = spacing;
    UpdateShown();
}

void ScrollList::SetPadding(const RectPadding& padding) {
    padding_ = padding;
    UpdateShown();
}

float ScrollList::ViewLength() const {
    const LayoutRect* own = LayoutRect::Find(Owner());
    if (!own) return 0;
    return vertical_ ? own->Size().y : own->Size().x;
}

float ScrollList::Stride() const {
    const Vec2 cell = CellSize();
    return vertical_ ? cell.y + spacing_.y : cell.x + spacing_.x;
}

float ScrollList::ContentLength() const {
    const int count = Count();
    const int lines = (count + cellsAcross_ - 1) / cellsAcross_;
    const float gap = vertical_ ? spacing_.y : spacing_.x;
    const float pads = vertical_ ? padding_.top + padding_.bottom : padding_.left + padding_.right;
    return pads + (lines > 0 ? lines * Stride() - gap : 0.0f);
}

float ScrollList::MaxScrollOffset() const { return std::max(0.0f, ContentLength() - ViewLength()); }

float ScrollList::NormalizedPosition() const {
    const float max = MaxScrollOffset();
    return max > 0 ? Clamp01(offset_ / max) : 0.0f;
}

void ScrollList::SetNormalizedPosition(float position) { SetScrollOffset(Clamp01(position) * MaxScrollOffset()); }

void ScrollList::SetScrollOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, MaxScrollOffset());
    previousOffset_ = offset_;
    velocity_ = 0;
    UpdateShown();
}

void ScrollList::ScrollToIndex(int index) {
    const int line = std::max(0, index) / cellsAcross_;
    SetScrollOffset((vertical_ ? padding_.top : padding_.left) + line * Stride());
}

int ScrollList::ShownCount() const {
    int shown = 0;
    for (const Element& e : pool_) shown += e.index >= 0 ? 1 : 0;
    return shown;
}

SceneObject* ScrollList::ElementFor(int index) const {
    for (const Element& e : pool_) {
        if (e.index == index) return e.object.Get();
    }
    return nullptr;
}

void ScrollList::PlaceContent() {
    SceneObject* content = content_.Get();
    if (!content) return;
    LayoutRect& r = LayoutRect::Of(*content);
    r.SetPivot({0, 1});
    if (vertical_) {
        r.SetAnchors({0, 1}, {1, 1});
        r.SetSizeDelta({0, ContentLength()});
        r.SetAnchoredPosition({0, offset_});
    } else {
        r.SetAnchors({0, 0}, {0, 1});
        r.SetSizeDelta({ContentLength(), 0});
        r.SetAnchoredPosition({-offset_, 0});
    }
}

void ScrollList::PlaceElement(LayoutRect& element, int index) const {
    const Vec2 cell = CellSize();
    const int line = index / cellsAcross_;
    const int across = index % cellsAcross_;
    // Offsets from the content's top-left corner, x right and y down.
    Vec2 topLeft;
    if (vertical_) {
        topLeft = {padding_.left + across * (cell.x + spacing_.x), padding_.top + line * (cell.y + spacing_.y)};
    } else {
        topLeft = {padding_.left + line * (cell.x + spacing_.x), padding_.top + across * (cell.y + spacing_.y)};
    }
    const Vec2 pivot = element.Pivot();
    element.SetAnchors({0, 1}, {0, 1});
    element.SetSizeDelta(cell);
    element.SetAnchoredPosition({topLeft.x + cell.x * pivot.x, -topLeft.y - cell.y * (1 - pivot.y)});
}

void ScrollList::UpdateShown() {
    PlaceContent();
    if (!source_ || !template_) return;
    SceneObject* content = content_.Get();
    if (!content) return;
    const int count = source_->Count();
    if (pool_.empty() && count > 0) {
        // The first element tells the cell size, which the range in view depends on.
        SceneObject& made = Templates::Instantiate(template_, content);
        templateSize_ = LayoutRect::Of(made).Size();
        pool_.push_back({&made, -1});
    }
    const float stride = Stride();
    const float start = vertical_ ? padding_.top : padding_.left;
    int first = 0;
    int last = 0;
    if (count > 0) {
        const int lines = (count + cellsAcross_ - 1) / cellsAcross_;
        int firstLine = 0;
        int lastLine = lines - 1;
        if (stride > 0) {
            // The lines that reach into the view, even by a pixel.
            firstLine = std::clamp(static_cast<int>(std::floor((offset_ - start) / stride)), 0, lines - 1);
            lastLine = std::clamp(static_cast<int>(std::ceil((offset_ + ViewLength() - start) / stride)) - 1, 0, lines - 1);
        }
        first = firstLine * cellsAcross_;
        last = std::min(count, (lastLine + 1) * cellsAcross_);
    }
    firstShown_ = first;
    lastShown_ = last;

    for (Element& e : pool_) {
        if (e.index >= 0 && (e.index < first || e.index >= last)) {
            e.index = -1;
            if (SceneObject* o = e.object.Get()) o->SetActive(false);
        }
    }
    for (int index = first; index < last; ++index) {
        Element* element = nullptr;
        bool fresh = false;
        for (Element& e : pool_) {
            if (e.index == index) element = &e;
        }
        if (!element) {
            for (Element& e : pool_) {
                if (e.index < 0 && e.object) {
                    element = &e;
                    break;
                }
            }
            if (!element) {
                SceneObject& made = Templates::Instantiate(template_, content);
                pool_.push_back({&made, -1});
                element = &pool_.back();
            }
            element->index = index;
            fresh = true;
        }
        SceneObject* o = element->object.Get();
        if (!o) continue;
        PlaceElement(LayoutRect::Of(*o), index);
        if (fresh) {
            o->SetActive(true);
            source_->Fill(index, *o);
        }
    }
}

float ScrollList::Elastic(float offset) const {
    const float max = MaxScrollOffset();
    const float clamped = std::clamp(offset, 0.0f, max);
    if (elasticity_ <= 0) return clamped;
    const float over = offset - clamped;
    if (over == 0) return offset;
    // Pulling further gives less and less: at most one view length past the end.
    const float view = std::max(1.0f, ViewLength());
    const float damped = (1.0f - 1.0f / (std::fabs(over) * 0.55f / view + 1.0f)) * view;
    return clamped + (over > 0 ? damped : -damped);
}

void ScrollList::Step(float dt) {
    if (dt <= 0) return;
    const float max = MaxScrollOffset();
    if (dragging_) {
        // The speed of the finger, smoothed, for the glide after release.
        const float speed = (offset_ - previousOffset_) / dt;
        velocity_ = Lerp(velocity_, speed, std::min(1.0f, dt * 10.0f));
    } else if (offset_ < 0 || offset_ > max) {
        // A glide aimed at an end arrives within rounding of it.
        if (offset_ > -kSnap && offset_ < max + kSnap) {
            offset_ = std::clamp(offset_, 0.0f, max);
            velocity_ = 0;
            previousOffset_ = offset_;
            return;
        }
        const float target = offset_ < 0 ? 0.0f : max;
        if (elasticity_ > 0) {
            offset_ = SmoothDamp(offset_, target, velocity_, elasticity_, dt);
        } else {
            offset_ = target;
            velocity_ = 0;
        }
    } else if (inertia_ && velocity_ != 0 && deceleration_ > 0) {
        // The exact glide of a speed decaying by `deceleration_` per second over `dt`, so that a
        // glide covers velocity / k whatever the frame rate.
        const float decay = std::pow(deceleration_, dt);
        const float k = -std::log(deceleration_);
        offset_ += k > 0 ? velocity_ * (1.0f - decay) / k : velocity_ * dt;
        velocity_ *= decay;
        if (std::fabs(velocity_) < kRestSpeed) velocity_ = 0;
        if (elasticity_ <= 0) offset_ = std::clamp(offset_, 0.0f, max);
    } else {
        velocity_ = 0;
    }
    previousOffset_ = offset_;
}

void ScrollList::OnLateUpdate() {
    Step(Time::UnscaledDeltaTime());
    UpdateShown();
}

void ScrollList::OnInitializePotentialDrag(const PointerEvent&) { velocity_ = 0; }

void ScrollList::OnBeginDrag(const PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    dragging_ = true;
    dragStartOffset_ = offset_;
    dragStartLocal_ = LayoutRect::Of(Owner()).ScreenToLocal(e.position);
    previousOffset_ = offset_;
}

void ScrollList::OnDrag(const PointerEvent& e) {
    if (!dragging_ || e.button != PointerButton::Left) return;
    const Vec2 local = LayoutRect::Of(Owner()).ScreenToLocal(e.position);
    const Vec2 moved = local - dragStartLocal_;
    // Moving the finger up (or left) moves the content along with it, further into the list.
    offset_ = Elastic(dragStartOffset_ + (vertical_ ? moved.y : -moved.x));
    UpdateShown();
}

void ScrollList::OnEndDrag(const PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollList::OnScroll(const PointerEvent& e) {
    // Wheel up shows earlier entries; a horizontal list also takes the vertical wheel.
    float notches = vertical_ ? e.scrollDelta.y : (e.scrollDelta.x != 0 ? -e.scrollDelta.x : e.scrollDelta.y);
    if (notches == 0) return;
    const float distance = -notches * wheelStep_;
    const float max = MaxScrollOffset();
    if (!inertia_ || deceleration_ <= 0 || deceleration_ >= 1) {
        SetScrollOffset(offset_ + distance);
        return;
    }
    // A glide of speed v covers v / k at a decay of e^-k per second: aim the glide at the
    // target, and never past an end.
    const float k = -std::log(deceleration_);
    const float glideLeft = velocity_ / k;
    const float target = std::clamp(offset_ + glideLeft + distance, 0.0f, max);
    velocity_ = (target - offset_) * k;
}

}  // namespace engine
