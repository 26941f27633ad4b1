/*
 * Raises the refusal event before looking for a screen, so listeners hear it even without one.
 */
#include "game/common/Screen.h"

#include <utility>

namespace game {

bool Screen::Refuse(const std::string& text, std::vector<std::string> args) {
    onRefusal.Raise();
    if (!instance) return false;
    instance->OpenPopUp(text, std::move(args));
    return true;
}

void Screen::NoteRefusal() {
    onRefusal.Raise();
}

}  // namespace game
