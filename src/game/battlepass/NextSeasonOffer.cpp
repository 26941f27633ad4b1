/*
 * Reads the pass's state each frame and turns it into what the panel shows: a notice, the button
 * for the next season, or neither while a season runs. A press goes to NextSeasonPressed, which
 * starts the season at once or opens the question, whose two answers are ConfirmNextSeason and
 * CancelNextSeason. No copy of the pass's state is kept here, so the display cannot drift from it.
 */
#include "game/battlepass/NextSeasonOffer.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/battlepass/BattlePassSystem.h"

namespace game {

void NextSeasonOffer::Describe(engine::Fields<NextSeasonOffer>& f) {
    f.Ref("system", &NextSeasonOffer::system);
    f.Ref("noSeasonNotice", &NextSeasonOffer::noSeasonNotice);
    f.Ref("endedNotice", &NextSeasonOffer::endedNotice);
    f.Ref("nextSeasonButton", &NextSeasonOffer::nextSeasonButton);
    f.Ref("warningPanel", &NextSeasonOffer::warningPanel);
    f.Ref("warningText", &NextSeasonOffer::warningText);
    f.Method("NextSeasonPressed", &NextSeasonOffer::NextSeasonPressed);
    f.Method("ConfirmNextSeason", &NextSeasonOffer::ConfirmNextSeason);
    f.Method("CancelNextSeason", &NextSeasonOffer::CancelNextSeason);
}

void NextSeasonOffer::OnStart() {
    if (warningPanel) warningPanel->SetActive(false);
    Refresh();
}

void NextSeasonOffer::OnFrame(float) {
    Refresh();
}

void NextSeasonOffer::Refresh() {
    if (!system) return;
    // A pass that is not built counts as having no season, not an ended one, so at most one of the
    // two flags is true.
    const bool noSeason = !system->IsBuilt();
    const bool ended = !noSeason && !system->SeasonRunning();
    if (noSeasonNotice) noSeasonNotice->SetActive(noSeason);
    if (endedNotice) endedNotice->SetActive(ended && system->UnclaimedRewardCount() > 0);
    if (nextSeasonButton) nextSeasonButton->SetActive(noSeason || ended);
    // The question only makes sense while the button is there.
    if (warningPanel && !(noSeason || ended)) warningPanel->SetActive(false);
}

void NextSeasonOffer::NextSeasonPressed() {
    if (!system) return;
    const int unclaimed = system->IsBuilt() ? system->UnclaimedRewardCount() : 0;
    // With no panel to ask in, the press starts the season even if rewards are left.
    if (unclaimed == 0 || !warningPanel) {
        ConfirmNextSeason();
        return;
    }
    if (warningText) {
        std::string line =
            system->Text(unclaimed == 1 ? "pass.warning.body.one" : "pass.warning.body");
        // Only the first {0} is replaced, all 3 characters of it: with 4 rewards left, "{0}
        // rewards" becomes "4 rewards". A text without the mark is shown unchanged.
        if (const size_t at = line.find("{0}"); at != std::string::npos)
            line.replace(at, 3, std::to_string(unclaimed));
        warningText->SetText(line);
    }
    warningPanel->SetActive(true);
}

void NextSeasonOffer::ConfirmNextSeason() {
    if (warningPanel) warningPanel->SetActive(false);
    BattlePassSystem::StartNextSeason();
    Refresh();
}

void NextSeasonOffer::CancelNextSeason() {
    if (warningPanel) warningPanel->SetActive(false);
}

}  // namespace game
