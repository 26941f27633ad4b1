#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/text/Localisation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"
#include "game/GameTestScene.h"
#include "game/league/AnnouncerLine.h"
#include "game/league/MatchEngine.h"
#include "game/league/MatchRegistration.h"

namespace gametest {

// The match engine with every label, slider, panel and the commentary feed it drives, and the
// commentary of tests/fixtures/localisation/commentary.csv: two lines an array, each reading
// "<stem> <n> en" (or tr, de), and a third language, Deutsch, that the engine has no lines for.
struct MatchScene : GameTestScene {
    MatchScene() {
        engine::RegisterUiComponents();
        game::RegisterMatchTypes();
        localisation.LoadSheet(std::string(PT_FIXTURES_DIR) + "/localisation/commentary.csv");
        scene->services.localisation = &localisation;
        auto& o = scene->CreateObject("Match");
        engine = &o.Add<game::MatchEngine>();
        engine->passRateText = &Label("PassRate");
        engine->dribbleRateText = &Label("DribbleRate");
        engine->shootRateText = &Label("ShootRate");
        engine->pressRateText = &Label("PressRate");
        engine->grabRateText = &Label("GrabRate");
        engine->attackMoveText = &Label("AttackMoves");
        engine->defenceMoveText = &Label("DefenceMoves");
        engine->stateText = &Label("State");
        engine->myScoreText = &Label("MyScore");
        engine->opponentScoreText = &Label("OpponentScore");
        engine->moveAttackSlider = &scene->CreateObject("AttackSlider").Add<engine::Slider>();
        engine->moveDefenceSlider = &scene->CreateObject("DefenceSlider").Add<engine::Slider>();
        engine->attackPanel = &scene->CreateObject("AttackPanel");
        engine->defencePanel = &scene->CreateObject("DefencePanel");
        engine->attackButtonPanel = &scene->CreateObject("AttackButtons");
        engine->defenceButtonPanel = &scene->CreateObject("DefenceButtons");
        engine->AttackTimePanel = &scene->CreateObject("AttackBanner");
        engine->DefenceTimePanel = &scene->CreateObject("DefenceBanner");
        engine->moveRefusedPanel = &scene->CreateObject("Refused");
        engine->clockText = &Label("Clock");
        engine->infoPanels = {&scene->CreateObject("Info0"), &scene->CreateObject("Info1")};
        engine->infoPanels[0]->SetActive(false);
        engine->infoPanels[1]->SetActive(false);
        feed = &scene->CreateObject("Feed");
        engine->announcerParents = feed;
        auto& line = scene->CreateObject("LineTemplate");
        line.SetActive(false);
        auto& lineText = line.Add<engine::Text>();
        line.Add<game::AnnouncerLine>().announcerText = &lineText;
        engine->announcerTemplate = &line;
    }

    // The scene goes first: its components still talk to the localisation as they go.
    ~MatchScene() { scene.reset(); }

    // Starts the scene on a match between the given line powers.
    void StartMatch(float myDef, float myMid, float myFor, float oppDef, float oppMid,
                    float oppFor) {
        scene->Start();
        engine->OpponentTeamConfig(oppDef, oppMid, oppFor);
        engine->MyTeamConfig(myDef, myMid, myFor);
        engine->CalculateRate();
    }
    void StartEvenMatch() { StartMatch(10, 10, 10, 10, 10, 10); }

    // Plays one move with the draw and waits for its outcome.
    void Move(game::MatchMove move, int draw) {
        engine->StartMove(move, draw);
        Run(1.05);
    }

    // The feed's lines, oldest first.
    std::vector<std::string> Feed() const {
        std::vector<std::string> out;
        for (const auto& c : feed->Children()) out.push_back(c->Get<engine::Text>()->text);
        return out;
    }
    std::string Text(const char* name) const {
        return scene->Find(name)->Get<engine::Text>()->text;
    }

    engine::Localisation localisation;
    game::MatchEngine* engine = nullptr;
    engine::SceneObject* feed = nullptr;
};

}  // namespace gametest
