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
    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    // Sets the rectangle's size to the sprite's.
    void SetNativeSize();

    ImageType Type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    // Radial fills turn clockwise unless told otherwise.
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    // Canvas units per sprite pixel of a sliced image's border.
    float SliceScale() const { return sliceScale_; }
    void SetSliceScale(float scale) { sliceScale_ = scale; }
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on) { fillCenter_ = on; }

    void Draw(const UiDrawContext& context) override;
    Vec2 PreferredSize() override;

    // The area a simple or filled image covers inside `rect` (local units): the rectangle, or
    // the sprite's aspect ratio fitted and centred in it.
    UiRect DrawnArea(const UiRect& rect) const;

private:
    void DrawSliced(const UiDrawContext& context, const UiRect& rect, Color color) const;
    void DrawFilled(const UiDrawContext& context, const UiRect& rect, Color color) const;
    void DrawRadial(const UiDrawContext& context, const UiRect& rect, Color color) const;

    Sprite sprite_;
    ImageType type_ = ImageType::Simple;
    float fillAmount_ = 1;
    FillMethod fillMethod_ = FillMethod::Radial;
    FillOrigin fillOrigin_ = FillOrigin::Bottom;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float sliceScale_ = 1;
    bool fillCenter_ = true;
};

}  // namespace engine
