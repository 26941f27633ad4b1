#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using engine::testing::UiTestScene;

namespace {

// A name box: the field with its button and image, a label and a placeholder inside; and an
// OK button beside it.
class InputFieldTest : public ::testing::Test {
  protected:
    InputFieldTest() {
        RectTransform& box = ui.Box("NameField", ui.canvas, {100, 200, 800, 120});
        box.Object().Add<Image>();
        button = &box.Object().Add<Button>();
        field = &box.Object().Add<InputField>();
        label = &ui.Box("Text", box.Object(), {0, 0, 800, 120}).Object().Add<Text>();
        hint = &ui.Box("Placeholder", box.Object(), {0, 0, 800, 120}).Object().Add<Text>();
        hint->text = "Club name";
        field->textComponent = label;
        field->placeholder = hint;
        RectTransform& ok = ui.Box("Ok", ui.canvas, {100, 400, 200, 100});
        ok.Object().Add<Image>();
        okButton = &ok.Object().Add<Button>();
        submits = field->onSubmit.Add([this] { ++submitted; });
        full = field->onCharacterLimitReached.Add([this] { ++limitReached; });
        ui.scene.Start();
    }

    // One frame with this input, as the platform would have filled it.
    void Frame(const std::string& typed = "", int backspaces = 0,
               std::vector<std::string> keys = {}) {
        InputState& in = ui.scene.Input();
        in.textTyped = typed;
        in.backspaces = backspaces;
        for (std::string& k : keys) in.PressKey(std::move(k));
        ui.scene.Step(1.0 / 60);
        in.EndFrame();
    }

    UiTestScene ui;
    Button* button = nullptr;
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    Button* okButton = nullptr;
    int submitted = 0, limitReached = 0;
    Connection submits, full;
};

TEST_F(InputFieldTest, APressGivesTheKeyboardAndTypedTextGoesToTheEnd) {
    Frame("ignored");
    EXPECT_EQ(field->Value(), "");
    EXPECT_FALSE(ui.scene.TextInput().active);

    button->Click();
    EXPECT_TRUE(field->Focused());
    Frame("Kadı");
    Frame("köy");
    EXPECT_EQ(field->Value(), "Kadıköy");
    EXPECT_TRUE(ui.scene.TextInput().active);
    EXPECT_EQ(ui.scene.TextInput().position, (Vec2{100, 200}));
    EXPECT_EQ(ui.scene.TextInput().size, (Vec2{800, 120}));
}

TEST_F(InputFieldTest, BackspaceDeletesWholeCharacters) {
    field->Focus();
    Frame("Beşiktaş");
    Frame("", 1);
    EXPECT_EQ(field->Value(), "Beşikta");
    // A held key repeats: three in one frame.
    Frame("", 3);
    EXPECT_EQ(field->Value(), "Beşi");
    Frame("", 10);
    EXPECT_EQ(field->Value(), "");
    // The key itself counts once, as a press.
    Frame("ab", 0);
    Frame("", 0, {"Backspace"});
    EXPECT_EQ(field->Value(), "a");
}

TEST_F(InputFieldTest, TheLimitCountsCharactersAndSaysWhenItLeftSomeOut) {
    field->characterLimit = 5;
    field->Focus();
    Frame("ĞÜŞ");
    EXPECT_EQ(limitReached, 0);
    Frame("İÖÇ");
    EXPECT_EQ(field->Value(), "ĞÜŞİÖ");
    EXPECT_EQ(limitReached, 1);
    Frame("x");
    EXPECT_EQ(field->Value(), "ĞÜŞİÖ");
    EXPECT_EQ(limitReached, 2);
    Frame("", 1);
    Frame("x");
    EXPECT_EQ(field->Value(), "ĞÜŞİx");
    EXPECT_EQ(limitReached, 2);
    // Without a limit of its own the field still keeps no more than its most.
    field->characterLimit = 0;
    field->SetValue(std::string(InputField::kMaxCharacters + 50, 'a'));
    EXPECT_EQ(field->Value().size(), static_cast<size_t>(InputField::kMaxCharacters));
}

// A field for pasted codes keeps a whole long paste, yet its label shows only its end.
TEST_F(InputFieldTest, ALongFieldKeepsAWholePasteAndShowsItsEnd) {
    field->characterLimit = 100000;
    field->shownCharacters = 6;
    field->Focus();
    std::string code(50000, 'a');
    code += "Ğ12345";
    Frame(code);
    EXPECT_EQ(field->Value(), code);
    field->Unfocus();
    EXPECT_EQ(field->ShownText(), "...Ğ12345");
    // A value no longer than what is shown shows whole.
    field->SetValue("Ğ1234");
    EXPECT_EQ(field->ShownText(), "Ğ1234");
    // No limit past the largest a field may set.
    field->characterLimit = InputField::kMaxLimit + 10;
    EXPECT_EQ(field->Limit(), InputField::kMaxLimit);
}

TEST_F(InputFieldTest, ThePressOfAnotherControlOrHidingTheFieldTakesTheKeyboardAway) {
    button->Click();
    Frame("FC");
    okButton->Click();
    Frame("x");
    EXPECT_FALSE(field->Focused());
    EXPECT_FALSE(ui.scene.TextInput().active);
    EXPECT_EQ(field->Value(), "FC");

    button->Click();
    Frame("x");
    EXPECT_TRUE(ui.scene.TextInput().active);
    field->Object().SetActive(false);
    Frame("y");
    EXPECT_FALSE(ui.scene.TextInput().active);
    EXPECT_EQ(field->Value(), "FCx");
}

TEST_F(InputFieldTest, TheLabelShowsTheValueAsTypedWithABlinkingCaret) {
    Frame();
    EXPECT_TRUE(hint->Object().ActiveSelf());
    EXPECT_EQ(label->text, "");

    label->richText = true;
    field->Focus();
    Frame();
    EXPECT_TRUE(hint->Object().ActiveSelf()) << "the hint stays until something is typed";
    EXPECT_EQ(label->text, "|");
    Frame("<b>FC");
    EXPECT_FALSE(label->richText) << "a typed tag is text";
    EXPECT_FALSE(hint->Object().ActiveSelf());
    EXPECT_EQ(label->text, "<b>FC|");
    // Half a second on, half a second off.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(label->text, "<b>FC");
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(label->text, "<b>FC|");

    // A pasted tab and line break show as their pictures, on one line.
    Frame("\t\n");
    EXPECT_EQ(field->Value(), "<b>FC\t\n");
    EXPECT_EQ(label->text.substr(0, label->text.find('|')), "<b>FC\u2409\u240A");

    // The input method's unfinished word follows the value until it is typed.
    ui.scene.Input().textComposing = "ş";
    field->SetValue("Ka");
    Frame();
    EXPECT_EQ(label->text.substr(0, 4), "Kaş");

    field->Unfocus();
    ui.scene.Input().textComposing.clear();
    field->SetValue("");
    Frame();
    EXPECT_TRUE(hint->Object().ActiveSelf());
}

TEST_F(InputFieldTest, ReturnSubmitsAndLetterKeysAreNoShortcutsWhileTyping) {
    Frame();
    EXPECT_FALSE(ui.scene.Input().typing);
    field->Focus();
    Frame();
    // The keys of a frame that begins with the field holding the keyboard are typing.
    Frame("C", 0, {"C"});
    EXPECT_TRUE(ui.scene.Input().typing);
    ui.scene.Input().PressKey("C");
    ui.scene.Input().PressKey("Escape");
    EXPECT_FALSE(ui.scene.Input().KeyWentDown("C"));
    EXPECT_TRUE(ui.scene.Input().KeyWentDown("Escape"));
    ui.scene.Input().EndFrame();
    EXPECT_EQ(submitted, 0);
    Frame("", 0, {"Return"});
    EXPECT_EQ(submitted, 1);
    Frame("", 0, {"Keypad Enter"});
    EXPECT_EQ(submitted, 2);
    field->Unfocus();
    Frame("", 0, {"Return"});
    EXPECT_EQ(submitted, 2);
}

TEST_F(InputFieldTest, BrokenTextIsMendedNotKept) {
    field->SetValue("FC\xff");
    EXPECT_EQ(field->Value(), "FC\uFFFD");
    field->Focus();
    Frame("\xc5");
    EXPECT_EQ(field->Value(), "FC\uFFFD\uFFFD");
}

}  // namespace
