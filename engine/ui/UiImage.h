#pragma once
// An interface image: a sprite (or, without one, a plain rectangle) tinted by its colour.
//
// Drawn one of three ways:
//   Simple  the sprite stretched over the rectangle (or fitted inside it when it keeps its
//           aspect ratio);
//   Sliced  nine parts, corners unstretched (see Sprite), for frames and buttons of any size;
//   Filled  only the part given by the fill amount (0..1): a bar growing from one side
//           (horizontal, vertical) or a pie growing around the centre (radial), as timers and
//           progress bars use.
//
// (Named UiImage because engine::Image is the plain picture in memory.)

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };
// Where the fill starts: horizontal fills take Left or Right, vertical ones Bottom or Top,
// radial ones any of the four (the direction from the centre where the pie starts).
enum class FillOrigin { Left, Right, Bottom, Top };

class UiImage final : public Graphic {
public:
    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }
    // Sets the rectangle's size to the sprite's.
    void SetNativeSize();

    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    // Radial fills turn clockwise unless told otherwise.
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }

    // Canvas units per sprite pixel of a sliced image's border.
    float SliceScale() const { return _sliceScale; }
    void SetSliceScale(float scale) { _sliceScale = scale; }
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool on) { _fillCenter = on; }

    void Draw(const UiDrawContext& context) override;
    Vec2 PreferredSize() override;

    // The area a simple or filled image covers inside `rect` (local units): the rectangle, or
    // the sprite's aspect ratio fitted and centred in it.
    UiRect DrawnArea(const UiRect& rect) const;

private:
    void DrawSliced(const UiDrawContext& context, const UiRect& rect, Color color) const;
    void DrawFilled(const UiDrawContext& context, const UiRect& rect, Color color) const;
    void DrawRadial(const UiDrawContext& context, const UiRect& rect, Color color) const;

    Sprite _sprite;
    ImageType _type = ImageType::Simple;
    float _fillAmount = 1;
    FillMethod _fillMethod = FillMethod::Radial;
    FillOrigin _fillOrigin = FillOrigin::Bottom;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    float _sliceScale = 1;
    bool _fillCenter = true;
};

}  // namespace engine
