/*
 * Exposes a commentary line's label to the scene data and writes text into it, if one is set.
 */
#include "game/league/AnnouncerLine.h"

#include "engine/ui/Text.h"

namespace game {

void AnnouncerLine::Describe(engine::Fields<AnnouncerLine>& f) {
    f.Ref("announcerText", &AnnouncerLine::announcerText);
}

void AnnouncerLine::Config(const std::string& Text) {
    if (announcerText) announcerText->SetText(Text);
}

}  // namespace game
