/*
 * Keeps one frame's input: PressKey records presses, the queries read them, and EndFrame clears
 * the edges while held state such as mouseHeld and textComposing stays.
 */
#include "engine/core/Input.h"

namespace engine {

Touch* InputState::FindTouch(int id) {
    for (Touch& t : touches)
        if (t.id == id) return &t;
    return nullptr;
}

void InputState::EndFrame() {
    // Ended touches go first, because the next line overwrites the phase that marks them.
    std::erase_if(touches, [](const Touch& t) { return t.Ended(); });
    for (Touch& t : touches) t.phase = TouchPhase::Stationary;
    mouseWentDown = false;
    mouseWentUp = false;
    scrollDelta = 0;
    keysDown.clear();
    textTyped.clear();
    backspaces = 0;
}

bool InputState::KeyWentDown(std::string_view name) const {
    if (typing && KeyTypesCharacter(name)) return false;
    for (const std::string& k : keysDown)
        if (k == name) return true;
    return false;
}

void InputState::PressKey(std::string name) {
    if (name == "Backspace") ++backspaces;
    keysDown.push_back(std::move(name));
}

bool KeyTypesCharacter(std::string_view name) {
    if (name == "Space") return true;
    // One character, in any script ("C", "Ş"): one byte that is not a UTF-8 continuation.
    int characters = 0;
    // "Ş" is the bytes C5 9E; 9E is a continuation, so the count is 1.
    for (char c : name)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    return characters == 1;
}

}  // namespace engine
