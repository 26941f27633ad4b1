/*
 * Starts a match directly from a button, using the club's current line powers and three authored
 * opponent values. OnStart shows the button only in developer mode, and StartDevMatch checks the
 * mode again because it can also be called by its registered name. The engine is fully set up
 * before the match screen replaces the menu bar.
 */
#include "game/league/MatchDevLauncher.h"

#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/economy/DataManager.h"
#include "game/league/MatchEngine.h"
#include "game/league/MatchNames.h"
#include "game/onboarding/TutorialManager.h"
#include "game/profile/TeamName.h"

namespace game {

void MatchDevLauncher::Describe(engine::Fields<MatchDevLauncher>& f) {
    f.Ref("matchEngine", &MatchDevLauncher::matchEngine);
    f.Ref("matchScene", &MatchDevLauncher::matchScene);
    f.Ref("menuBar", &MatchDevLauncher::menuBar);
    f.Ref("devButton", &MatchDevLauncher::devButton);
    f.Value("opponentDefGen", &MatchDevLauncher::opponentDefGen);
    f.Value("opponentMidGen", &MatchDevLauncher::opponentMidGen);
    f.Value("opponentForGen", &MatchDevLauncher::opponentForGen);
    f.Method("StartDevMatch", &MatchDevLauncher::StartDevMatch);
}

void MatchDevLauncher::OnStart() {
    // Players never see the shortcut.
    if (devButton) devButton->SetActive(GetScene().DevMode());
}

void MatchDevLauncher::StartDevMatch() {
    FAIL_IF(!GetScene().DevMode(), Warning, "The developer match needs --dev");
    FAIL_IF(!matchEngine, Error, "MatchDevLauncher: no MatchEngine to play on");
    // Like every match start, the first one explains the match.
    if (!TutorialManager::MatchTutorialSeen(GetScene().Prefs()) && TutorialManager::instance)
        TutorialManager::instance->TutorailPanel5();
    // Without a DataManager the club plays with line powers of 0.
    const DataManager* dm = DataManager::instance;
    // Both teams must be configured before CalculateRate, which reads their powers and kicks the
    // match off.
    matchEngine->OpponentTeamConfig(opponentDefGen, opponentMidGen, opponentForGen);
    matchEngine->MyTeamConfig(dm ? static_cast<float>(dm->defGen) : 0,
                              dm ? static_cast<float>(dm->midGen) : 0,
                              dm ? static_cast<float>(dm->forGen) : 0);
    matchEngine->CalculateRate();
    // The seed comes from a fixed text, as there is no league or event opponent to take it from.
    matchEngine->PlayerNames(FieldedNames(GetScene()), NameSeed("test match"));
    // The opponent's label is handed its own text back, so the authored name stays and only the
    // club's side changes.
    if (matchEngine->myTeamNameText)
        matchEngine->TeamNames(ShownTeamName(GetScene()),
                               matchEngine->opponentTeamNameText
                                   ? matchEngine->opponentTeamNameText->text
                                   : std::string());
    if (matchScene) matchScene->SetActive(true);
    if (menuBar) menuBar->SetActive(false);
}

}  // namespace game
