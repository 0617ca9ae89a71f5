// The text field: typing reaches it only while it has the selection, Backspace takes off whole
// characters, the length is capped, and its label shows the placeholder or the text with a caret.

#include "engine/ui/TextField.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Fixture with a box that holds the field and a child label that shows its content. _changes
// records every value the field reports, in order, so tests can check notifications as well as the
// final text.
class TextFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas& canvas = MakeCanvas("Canvas");
        SceneObject& box = MakeBox("Field", canvas.Owner(), {0, 0}, {600, 100});
        SceneObject& text = CreateUiObject("Text", &box);
        _label = &text.AddComponent<TextLabel>();
        _field = &box.AddComponent<TextField>();
        _field->SetLabel(_label, Color::White(), Color(1, 1, 1, 0.5f));
        _field->SetPlaceholder("Search");
        // The string is an owned copy, since the view handed to the handler need not outlive the
        // call.
        _field->OnValueChanged().Subscribe([this](std::string_view text) { _changes.emplace_back(text); });
        // One frame lets the new components start before a test types anything.
        StepFrames(1);
    }

    TextField* _field = nullptr;
    TextLabel* _label = nullptr;
    std::vector<std::string> _changes;
};

TEST_F(TextFieldTest, TypingReachesTheFieldOnlyWhileItIsSelected) {
    Script().Type(When::Now(), "ab");
    StepFrames(3);
    EXPECT_EQ(_field->Text(), "");
    EXPECT_EQ(_label->Text(), "Search");

    Tap({0, 0});
    EXPECT_TRUE(_field->IsFocused());
    Script().Type(When::Now(), "arc");
    StepFrames(4);
    EXPECT_EQ(_field->Text(), "arc");
    // One report per keystroke, and none for the "ab" typed before the field was selected.
    EXPECT_EQ(_changes, (std::vector<std::string>{"a", "ar", "arc"}));
    EXPECT_EQ(_label->Text(), "arc|") << "the caret right after a keystroke";
    // Just past one blink interval, which lands inside the phase with the caret off.
    StepSeconds(TextField::kCaretBlinkSeconds + 0.05);
    EXPECT_EQ(_label->Text(), "arc") << "and blinking off";

    _events->SetSelected(nullptr);
    StepFrames(1);
    Script().Type(When::Now(), "x");
    StepFrames(2);
    EXPECT_EQ(_field->Text(), "arc");
    EXPECT_EQ(_label->Text(), "arc");
}

TEST_F(TextFieldTest, BackspaceTakesOffWholeCharactersAndTheLengthIsCapped) {
    // The limit counts characters, not bytes: the four that fit below take six bytes in UTF-8, and
    // the last two typed are dropped.
    _field->SetMaxLength(4);
    _field->Select();
    Script().Type(When::Now(), "d\xc3\xa9j\xc3\xa0vu");  // déjàvu
    StepFrames(7);
    EXPECT_EQ(_field->Text(), "d\xc3\xa9j\xc3\xa0");
    Script().Press(When::Now(), Key::Backspace);
    StepFrames(2);
    // Both bytes of the last letter go. Removing a single byte would leave a lone \xc3, which is
    // not valid UTF-8.
    EXPECT_EQ(_field->Text(), "d\xc3\xa9j");
    EXPECT_EQ(_changes.back(), "d\xc3\xa9j");

    _field->SetText("", false);
    Script().Type(When::Now(), "\t\x7f");
    Script().Press(When::Now(), Key::Backspace);
    StepFrames(3);
    EXPECT_EQ(_field->Text(), "") << "control characters are not text, and an empty field stays empty";
}

}  // namespace
