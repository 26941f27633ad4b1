#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/ui/PersistentCall.h"

namespace engine {

class Button;
class Text;

// A one-line text box the player types into. A press on it (the Button on its object) gives
// it the keyboard. While it has the keyboard and is active it asks the platform for text input
// in every frame (the on-screen keyboard comes up where there is one), takes what is typed,
// pasted or finished by an input method at the end of its value, deletes a character per
// Backspace, and runs its submit calls on Return. Its label shows the value as typed (no rich
// text; a control character as its visible picture, so a pasted tab or line break shows), then
// the input method's unfinished word and a blinking caret. A press on another control takes
// the keyboard away; so does hiding the field.
class InputField : public Component {
  public:
    // Without a characterLimit of its own a field keeps no more characters than this; a field
    // for long pasted texts (a save code) may set a limit up to kMaxLimit, and shows only the
    // end of its value (shownCharacters).
    static constexpr int kMaxCharacters = 256;
    static constexpr int kMaxLimit = 4 << 20;
    static constexpr double kCaretBlinkSeconds = 0.5;

    Text* textComponent = nullptr;  // shows the value
    Text* placeholder = nullptr;    // shown while there is no text to show
    int characterLimit = 0;         // characters (code points) kept; 0 for kMaxCharacters
    // The label shows no more than the value's last this many characters, after "..."; 0 shows
    // it all.
    int shownCharacters = 0;
    std::vector<PersistentCall> onSubmitCalls;
    Event<> onSubmit;
    // Raised with the new value after typing, pasting or a Backspace changed it.
    Event<const std::string&> onValueChanged;
    // Raised when typed or pasted characters were left out because the value is full, so that
    // the screen can say why.
    Event<> onCharacterLimitReached;

    static void Describe(Fields<InputField>& f);
    void OnCreate() override;
    void OnStart() override;
    void OnFrame(float dt) override;
    void OnDestroy() override;

    const std::string& Value() const { return value; }
    // Replaces the value, mended into UTF-8 and cut to the limit; raises nothing.
    void SetValue(std::string_view text);
    // Gives the field the keyboard now, as a press on it does.
    void Focus();
    // Takes the keyboard away.
    void Unfocus();
    bool Focused() const { return focused; }
    // Runs the submit calls and onSubmit, as Return does.
    void Submit();
    // The characters the value may hold.
    int Limit() const;
    // What the label shows now.
    std::string ShownText() const;

  private:
    // Adds text at the end as far as the limit allows; true when some was left out.
    bool Append(std::string_view text);
    void Refresh();

    std::string value;
    bool focused = false;
    double focusedAt = 0;
    Connection pressed;
};

}  // namespace engine
