#pragma once
// A scrollable list: given an element template, a list of entries and a fill operation, it
// shows the entries as element objects in rows (or a grid), scrolled by dragging and by the
// mouse wheel, gliding on after a fling and springing back when pulled past an end.
//
// Only the elements in view (and the row entering it) exist: they are made from the template as
// needed and reused as the list scrolls, and the fill operation is called as
// (entries, index, element object) whenever an element is given an entry, so each shown element
// is filled once until it scrolls out of view or Refresh() fills the shown ones again. A fill
// that subscribes listeners should replace them (element objects are reused).
//
// The list's own rectangle is the viewport and clips the elements; give it a graphic (a
// background) so that drags and the wheel are caught between elements too. Elements are laid
// out in a content object under it: a vertical list fills rows from the top, `cellsAcross`
// cells per row; a horizontal one fills columns from the left. The cell size is the template's
// size unless set; a vertical list with one cell per row stretches its cells across.
// Scrolling runs on the real clock.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiEvents.h"
#include "engine/util/InplaceFunction.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ScrollList final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    template <typename T>
    using FillFunction = InplaceFunction<void(const std::vector<T>&, int, SceneObject&)>;

    // Shows `entries` with elements built by `elementTemplate`, filled by `fill`; starts at
    // the top. Elements of an earlier content are destroyed.
    template <typename T>
    void SetContent(Templates::Builder elementTemplate, std::vector<T> entries, FillFunction<T> fill) {
        auto source = std::make_unique<TypedSource<T>>();
        source->entries = std::move(entries);
        source->fill = std::move(fill);
        Reset(std::move(elementTemplate), std::move(source));
    }
    // The same with a template registered by name.
    template <typename T>
    void SetContent(std::string_view templateName, std::vector<T> entries, FillFunction<T> fill) {
        SetContent<T>(NamedTemplate(templateName), std::move(entries), std::move(fill));
    }
    // New entries for the same template and fill: the shown elements are filled again.
    template <typename T>
    bool SetEntries(std::vector<T> entries) {
        auto* typed = dynamic_cast<TypedSource<T>*>(_source.get());
        if (!typed) return false;
        typed->entries = std::move(entries);
        ForgetShownIndices();
        UpdateShown();
        return true;
    }
    // The entries shown, or null when the content holds another type (or none).
    template <typename T>
    const std::vector<T>* Entries() const {
        const auto* typed = dynamic_cast<const TypedSource<T>*>(_source.get());
        return typed ? &typed->entries : nullptr;
    }
    int Count() const { return _source ? _source->Count() : 0; }

    // Fills every shown element again.
    void Refresh();
    // Removes the content and its elements.
    void Clear();

    // --- Layout -------------------------------------------------------------------------
    bool IsVertical() const { return _vertical; }
    void SetVertical(bool vertical);
    int CellsAcross() const { return _cellsAcross; }
    void SetCellsAcross(int cells);
    // Zero: the template's size.
    void SetCellSize(Vec2 size);
    Vec2 CellSize() const;
    void SetSpacing(Vec2 spacing);
    void SetPadding(const RectPadding& padding);
    SceneObject* Content() const { return _content.Get(); }

    // --- Scrolling ----------------------------------------------------------------------
    // How far the content is scrolled from its start, in canvas units.
    float ScrollOffset() const { return _offset; }
    void SetScrollOffset(float offset);
    float MaxScrollOffset() const;
    // 0 at the start, 1 at the end.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float position);
    // Scrolls so that the entry's row starts the view (as far as the end allows).
    void ScrollToIndex(int index);
    float Velocity() const { return _velocity; }
    bool IsDragging() const { return _dragging; }

    void SetInertia(bool on) { _inertia = on; }
    // Share of the glide speed left after one second.
    void SetDecelerationRate(float rate) { _deceleration = Clamp01(rate); }
    // Seconds to spring back from past an end (0: never past an end).
    void SetElasticity(float seconds) { _elasticity = seconds < 0 ? 0 : seconds; }
    // Canvas units one wheel notch scrolls.
    void SetWheelStep(float units) { _wheelStep = units; }

    // --- The elements shown -------------------------------------------------------------
    int ShownCount() const;
    // The element showing entry `index`, or null when that entry is out of view.
    SceneObject* ElementFor(int index) const;
    // Entries [first, last) are shown.
    int FirstShown() const { return _firstShown; }
    int LastShown() const { return _lastShown; }
    // Element objects made so far (shown or waiting for reuse).
    int ElementCount() const { return static_cast<int>(_pool.size()); }

    void OnCreate() override;
    void OnLateUpdate() override;

    void OnInitializePotentialDrag(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;

private:
    struct Source {
        virtual ~Source() = default;
        virtual int Count() const = 0;
        virtual void Fill(int index, SceneObject& element) = 0;
    };
    template <typename T>
    struct TypedSource final : Source {
        std::vector<T> entries;
        FillFunction<T> fill;
        int Count() const override { return static_cast<int>(entries.size()); }
        void Fill(int index, SceneObject& element) override {
            if (fill) fill(entries, index, element);
        }
    };
    struct Element {
        Ref<SceneObject> object;
        int index = -1;  // -1: waiting for reuse
    };

    static Templates::Builder NamedTemplate(std::string_view name);
    void Reset(Templates::Builder elementTemplate, std::unique_ptr<Source> source);
    void EnsureContent();
    void ForgetShownIndices();
    // Brings the shown elements in line with the scroll offset.
    void UpdateShown();
    void PlaceContent();
    void PlaceElement(LayoutRect& element, int index) const;
    float ViewLength() const;
    float ContentLength() const;
    float Stride() const;
    // The offset after pulling `offset` past an end, damped like a rubber band.
    float Elastic(float offset) const;
    void Step(float dt);

    Templates::Builder _template;
    std::unique_ptr<Source> _source;
    std::vector<Element> _pool;
    Ref<SceneObject> _content;
    Vec2 _templateSize{100, 100};
    Vec2 _cellSize{};
    Vec2 _spacing{};
    RectPadding _padding;
    bool _vertical = true;
    int _cellsAcross = 1;

    float _offset = 0;
    float _velocity = 0;
    float _previousOffset = 0;
    bool _dragging = false;
    float _dragStartOffset = 0;
    Vec2 _dragStartLocal{};
    bool _inertia = true;
    float _deceleration = 0.135f;
    float _elasticity = 0.1f;
    float _wheelStep = 120;
    int _firstShown = 0;
    int _lastShown = 0;
};

}  // namespace engine
