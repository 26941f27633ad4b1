#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// A control character's visible picture (U+2400 block): a pasted tab shows as a symbol
// instead of moving the text or breaking the line.
char32_t Visible(char32_t c) {
    if (c < 0x20) return 0x2400 + c;
    if (c == 0x7F) return 0x2421;
    if (c >= 0x80 && c <= 0x9F) return 0xFFFD;
    if (c == 0x2028 || c == 0x2029) return 0x2424;
    return c;
}

}  // namespace

void InputField::Describe(Fields<InputField>& f) {
    f.Ref("textComponent", &InputField::textComponent);
    f.Ref("placeholder", &InputField::placeholder);
    f.Value("characterLimit", &InputField::characterLimit);
    f.Value("shownCharacters", &InputField::shownCharacters);
    f.Value("onSubmitCalls", &InputField::onSubmitCalls);
    f.Method("Focus", &InputField::Focus);
    f.Method("Submit", &InputField::Submit);
}

void InputField::OnCreate() {
    if (Button* button = Object().Get<Button>()) pressed = button->onClick.Add([this] { Focus(); });
}

void InputField::OnStart() {
    Refresh();
}

void InputField::OnDestroy() {
    pressed.Disconnect();
    focused = false;
}

int InputField::Limit() const {
    return characterLimit > 0 ? std::min(characterLimit, kMaxLimit) : kMaxCharacters;
}

void InputField::SetValue(std::string_view text) {
    value.clear();
    Append(text);
    Refresh();
}

void InputField::Focus() {
    Scene& scene = GetScene();
    scene.uiSelection = &Object();
    // The caret shows at once, on every press.
    focusedAt = scene.Time();
    focused = true;
    Refresh();
}

void InputField::Unfocus() {
    focused = false;
    Refresh();
}

void InputField::Submit() {
    // By index: a call may add calls; the list itself lives as long as this component.
    for (size_t i = 0; i < onSubmitCalls.size(); ++i) onSubmitCalls[i].Invoke();
    onSubmit.Raise();
}

bool InputField::Append(std::string_view text) {
    const std::u32string have = DecodeUtf8(value).value_or(std::u32string());
    const std::u32string add = DecodeUtf8(RepairUtf8(text)).value_or(std::u32string());
    const size_t room =
        static_cast<size_t>(Limit()) - std::min(have.size(), static_cast<size_t>(Limit()));
    const size_t taken = std::min(room, add.size());
    value += EncodeUtf8(std::u32string_view(add).substr(0, taken));
    return taken < add.size();
}

void InputField::OnFrame(float) {
    if (!focused) return;
    Scene& scene = GetScene();
    // Another control was pressed: the keyboard goes with the selection.
    if (scene.uiSelection != &Object()) {
        Unfocus();
        return;
    }
    InputState& input = scene.Input();
    bool changed = false;
    for (int i = 0; i < input.backspaces; ++i) changed = DropLastCodePoint(value) || changed;
    if (!input.textTyped.empty()) {
        const std::string before = value;
        if (Append(input.textTyped)) onCharacterLimitReached.Raise();
        changed = changed || value != before;
    }
    if (changed) onValueChanged.Raise(value);
    if (const RectTransform* rect = Object().Rect()) {
        const Rect r = rect->ScreenRect();
        scene.RequestTextInput({r.x, r.y}, {r.width, r.height});
    } else {
        scene.RequestTextInput({}, {});
    }
    Refresh();
    if (input.KeyWentDown("Return") || input.KeyWentDown("Keypad Enter")) Submit();
}

std::string InputField::ShownText() const {
    std::u32string shown;
    const std::u32string whole = DecodeUtf8(value).value_or(std::u32string());
    std::u32string_view all = whole;
    if (shownCharacters > 0 && all.size() > static_cast<size_t>(shownCharacters)) {
        shown += U"...";
        all = all.substr(all.size() - static_cast<size_t>(shownCharacters));
    }
    for (char32_t c : all) shown += Visible(c);
    if (!focused) return EncodeUtf8(shown);
    std::string out = EncodeUtf8(shown) + GetScene().Input().textComposing;
    // The caret shows for the first half of every blink, starting as the field takes the keys.
    const double since = std::max(0.0, GetScene().Time() - focusedAt);
    if (std::fmod(since, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds) out += "|";
    return out;
}

void InputField::Refresh() {
    // The hint stays until there is something to show, keyboard or not.
    const bool empty = value.empty() && (!focused || GetScene().Input().textComposing.empty());
    if (textComponent) {
        // A typed "<b>" is part of the text, not a tag.
        textComponent->richText = false;
        textComponent->SetText(ShownText());
    }
    if (placeholder) placeholder->Object().SetActive(empty);
}

}  // namespace engine
