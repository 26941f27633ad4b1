/*
 * Puts a crest and ready-made texts on one row of the league list. A label or beaten marker that
 * is not set is skipped, so a row can do without it.
 */
#include "game/league/TeamButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

void SetLabel(engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void TeamButton::Describe(engine::Fields<TeamButton>& f) {
    f.Ref("clubLogo", &TeamButton::clubLogo);
    f.Ref("clubNameText", &TeamButton::clubNameText);
    f.Ref("clubGenText", &TeamButton::clubGenText);
    f.Ref("clubPriceText", &TeamButton::clubPriceText);
    f.Ref("clubWinningPrizeText", &TeamButton::clubWinningPrizeText);
    f.Ref("playButton", &TeamButton::playButton);
    f.Ref("beatenMarker", &TeamButton::beatenMarker);
}

// The flag is passed on both ways, so false also hides a marker that an earlier call has shown.
void TeamButton::ShowBeaten(bool beaten) {
    if (beatenMarker) beatenMarker->SetActive(beaten);
}

// The strings are written exactly as given: number formatting and translation belong to the
// caller, and a repeated call overwrites the row.
void TeamButton::Config(const std::vector<CrestLayer>& clubL, const std::string& clubName,
                        const std::string& clubGen, const std::string& clubPrice,
                        const std::string& winPrize) {
    ShowCrest(clubLogo, clubL);
    SetLabel(clubNameText, clubName);
    SetLabel(clubGenText, clubGen);
    SetLabel(clubPriceText, clubPrice);
    SetLabel(clubWinningPrizeText, winPrize);
}

}  // namespace game
