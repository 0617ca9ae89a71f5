/*
 * Edits a UTF-8 string from the keyboard while focused and mirrors it into a label. Selection
 * events switch _focused, which OnUpdate checks before reading input; edits go through Append and
 * Backspace, then ShowText, then the change event. Every path that alters the text keeps it within
 * _maxLength characters, and Append relies on that when it works out the room left.
 */
#include "engine/ui/TextField.h"

#include "engine/input/InputState.h"
#include "engine/time/Time.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx, so counting the other bytes
// counts characters: C3 A9 is one.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (char c : text) count += IsContinuation(c) ? 0 : 1;
    return count;
}

// The first `characters` characters of `text`.
std::string_view Cut(std::string_view text, size_t characters) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        // Reached at the first byte of the character beyond the limit, so the cut cannot split a
        // multi-byte character.
        if (seen++ == characters) return text.substr(0, i);
    }
    return text;
}

}  // namespace

void TextField::SetText(std::string_view text, bool notify) {
    text = Cut(text, static_cast<size_t>(_maxLength));
    if (text == _text) return;
    _text.assign(text);
    ShowText();
    if (notify) _onValueChanged.Raise(std::string_view(_text));
}

void TextField::SetMaxLength(int characters) {
    _maxLength = characters < 1 ? 1 : characters;
    // Shortens existing text to the new limit without raising the change event.
    SetText(_text, false);
}

void TextField::SetPlaceholder(std::string_view text) {
    _placeholder.assign(text);
    ShowText();
}

void TextField::SetLabel(TextLabel* label, Color textColor, Color placeholderColor) {
    _label = label;
    _textColor = textColor;
    _placeholderColor = placeholderColor;
    ShowText();
}

void TextField::OnPointerClick(const PointerEvent& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    Select();
}

void TextField::OnSelect(const UiEvent& e) {
    Selectable::OnSelect(e);
    _focused = true;
    // The caret starts visible with a full blink period ahead of it.
    _caretOn = true;
    _blink = 0;
    ShowText();
}

void TextField::OnDeselect(const UiEvent& e) {
    Selectable::OnDeselect(e);
    _focused = false;
    ShowText();
}

void TextField::OnDisable() {
    Selectable::OnDisable();
    _focused = false;
    ShowText();
}

void TextField::OnUpdate() {
    if (!_focused) return;
    const InputState& input = InputState::Current();
    bool changed = false;
    if (IsInteractable()) {
        changed = Append(input.TextEntered());
        // Backspace() stands first so that short-circuiting cannot skip it after typing in the
        // same frame.
        if (input.GetKeyDown(Key::Backspace)) changed = Backspace() || changed;
    }
    // Unscaled time keeps the caret blinking when game time is slowed or stopped.
    _blink += Time::UnscaledDeltaTime();
    if (changed || _blink >= kCaretBlinkSeconds) {
        // An edit turns the caret on and restarts its period.
        _caretOn = changed || !_caretOn;
        _blink = 0;
        ShowText();
    }
    if (changed) _onValueChanged.Raise(std::string_view(_text));
}

bool TextField::Append(std::string_view typed) {
    // Cannot wrap below zero, since the text is already within the limit.
    size_t room = static_cast<size_t>(_maxLength) - CharacterCount(_text);
    bool added = false;
    for (size_t i = 0; i < typed.size();) {
        size_t length = 1;
        while (i + length < typed.size() && IsContinuation(typed[i + length])) ++length;
        const unsigned char lead = static_cast<unsigned char>(typed[i]);
        if (lead >= 0x20 && lead != 0x7f) {
            if (room == 0) break;
            _text.append(typed.substr(i, length));
            --room;
            added = true;
        }
        i += length;
    }
    return added;
}

bool TextField::Backspace() {
    if (_text.empty()) return false;
    // Steps back to the character's first byte: for 61 C3 A9, end goes from 2 to 1 and one byte
    // remains.
    size_t end = _text.size() - 1;
    while (end > 0 && IsContinuation(_text[end])) --end;
    _text.resize(end);
    return true;
}

void TextField::ShowText() {
    TextLabel* label = _label.Get();
    if (!label) return;
    if (_text.empty() && !_focused) {
        label->SetColor(_placeholderColor);
        label->SetText(_placeholder);
        return;
    }
    // The caret goes into a separate copy, so it does not end up in the text given to listeners.
    _shown.assign(_text);
    if (_focused && _caretOn) _shown.push_back('|');
    label->SetColor(_textColor);
    label->SetText(_shown);
}

}  // namespace engine
