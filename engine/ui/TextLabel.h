#pragma once
// A text label: text drawn in its rectangle at a size, with an alignment (nine places), a style
// (normal, bold, italic, bold italic), a colour and optional wrapping at the rectangle's width.
// Lines break at spaces and line feeds; text that does not fit runs over the rectangle.
//
// The laid-out glyphs are kept until the text, the size, the style, the rectangle or the
// screen scale changes (or the shared glyph atlas was rebuilt), so an unchanged label costs
// nothing to lay out per frame. Labels usually sit on buttons and are not pointer targets;
// turn that off with SetPointerTarget(false) so presses reach the button beneath.

#include "engine/render/TextLayout.h"
#include "engine/ui/BoxAlignment.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Font;

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

class TextLabel final : public Graphic {
public:
    const std::string& Text() const { return _text; }
    // Keeps room for texts of up to `length` bytes, so setting one does not allocate (a label
    // whose text changes in the middle of a run).
    void ReserveText(size_t length) { _text.reserve(length); }
    void SetText(std::string_view text);

    // Height of the font from descender to ascender, in canvas units.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    BoxAlignment Alignment() const { return _alignment; }
    void SetAlignment(BoxAlignment alignment);
    FontStyle Style() const { return _style; }
    void SetStyle(FontStyle style);
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);

    // The font a style draws with: the system sans face in that style, or the regular face when
    // the style is not installed.
    static const Font* FontFor(FontStyle style);

    void Draw(const UiDrawContext& context) override;
    // The text's unwrapped size in canvas units.
    Vec2 PreferredSize() override;

    // The layout as last drawn (screen pixels), and how often it has been rebuilt.
    const TextLayout& Layout() const { return _layout; }

private:
    TextStyle MakeStyle(float scale) const;

    std::string _text;
    float _fontSize = 36;
    BoxAlignment _alignment = BoxAlignment::UpperLeft;
    FontStyle _style = FontStyle::Normal;
    bool _wrap = true;
    float _lineSpacing = 1;

    TextLayout _layout;
    bool _layoutDirty = true;
    Vec2 _laidOutBox{};
    float _laidOutScale = 0;
    uint32_t _laidOutAtlas = 0;
    Vec2 _preferred{};
    bool _preferredDirty = true;
};

}  // namespace engine
