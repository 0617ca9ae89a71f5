#pragma once
// A one-line text entry: pressing it gives it the event system's selection, and while it is
// selected (and interactable) the text typed on the keyboard is added to it and Backspace takes
// the last character off. Each change raises OnValueChanged with the whole text.
//
// Its label shows the text followed by a blinking caret while it has the selection, or the
// placeholder (in the placeholder colour) when it is empty and has not. Control characters are
// not taken; the text is cut at MaxLength characters (UTF-8 aware). Enter, Escape and the arrows
// stay with the rest of the interface (the back key still closes the screen around it).
//
// No allocation while typing once the text has reached its longest: the text and the shown
// text keep their capacity.

#include "engine/core/Channel.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Math.h"

#include <string>
#include <string_view>

namespace engine {

class TextLabel;

class TextField : public Selectable, public IPointerClickHandler {
public:
    static constexpr float kCaretBlinkSeconds = 0.5f;

    const std::string& Text() const { return _text; }
    // Sets the text (cut to MaxLength); raises OnValueChanged when it changed and `notify`.
    void SetText(std::string_view text, bool notify = true);
    Channel<std::string_view>& OnValueChanged() { return _onValueChanged; }

    int MaxLength() const { return _maxLength; }
    void SetMaxLength(int characters);
    const std::string& Placeholder() const { return _placeholder; }
    void SetPlaceholder(std::string_view text);
    // The label that shows the text; its colour is the text colour.
    void SetLabel(TextLabel* label, Color textColor, Color placeholderColor);
    TextLabel* Label() const { return _label.Get(); }
    bool IsFocused() const { return _focused; }

    void OnPointerClick(const PointerEvent& e) override;
    void OnSelect(const UiEvent& e) override;
    void OnDeselect(const UiEvent& e) override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    // Appends typed text, dropping control characters; false when nothing was added.
    bool Append(std::string_view typed);
    bool Backspace();
    void ShowText();

    std::string _text;
    std::string _shown;
    std::string _placeholder;
    int _maxLength = 40;
    Ref<TextLabel> _label;
    Color _textColor = Color::White();
    Color _placeholderColor = Color(1, 1, 1, 0.5f);
    bool _focused = false;
    bool _caretOn = false;
    float _blink = 0;
    Channel<std::string_view> _onValueChanged;
};

}  // namespace engine
