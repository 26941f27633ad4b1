#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"
#include "game/economy/ClubScene.h"
#include "game/league/EventMatch.h"
#include "game/league/LeagueManager.h"
#include "game/league/LeagueRegistration.h"
#include "game/league/MatchEngine.h"
#include "game/league/MatchManager.h"
#include "game/league/MatchRegistration.h"
#include "game/league/SaveKeys.h"
#include "game/league/TeamButton.h"
#include "game/league/TeamSO.h"
#include "game/shell/UIManager.h"

namespace gametest {

// A club that plays league and event matches: the gold and the team power (a DataManager),
// the pop-up (a UIManager), the league list over the ladders the test fills before Build(),
// the league match panel and the event match panel with its six trophy league sliders.
struct LeagueScene : ClubScene {
    // The store goes straight on to ClubScene, so a test can supply its own preferences.
    explicit LeagueScene(std::unique_ptr<engine::PreferenceStore> store = nullptr)
        : ClubScene("en-US", std::move(store)) {
        // These tests read the labels' keys: the scene goes without the game's sheets.
        scene->services.localisation = nullptr;
        engine::RegisterUiComponents();
        game::RegisterLeagueTypes();
        game::RegisterMatchTypes();
    }

    // Deques: the components keep pointers into them.
    std::deque<game::TeamSO> bronze, silver, gold, platinum;
    // Null until Build() sets them; PlayLeague, for one, uses them unchecked.
    game::LeagueManager* league = nullptr;
    game::MatchManager* match = nullptr;
    game::EventMatch* events = nullptr;
    // The engine both kinds of match play on, with no screen of its own.
    game::MatchEngine* engine = nullptr;
    game::UIManager* ui = nullptr;
    engine::Text* popUpText = nullptr;
    engine::SceneObject* popUp = nullptr;
    engine::SceneObject* noPowerError = nullptr;
    std::vector<engine::SceneObject*> slots;
    engine::Text* title = nullptr;

    struct MatchPanelLabels {
        engine::SceneObject* panel;
        engine::SceneObject* start;
        engine::SceneObject* menuBar;
        engine::SceneObject* screen;
        engine::Text* myGen;
        engine::Text* opponentGen;
        engine::Text* myName;
        engine::Text* opponentName;
        engine::Text* time;
        engine::Text* myGoal;
        engine::Text* opponentGoal;
        engine::Text* result;
        engine::Text* paid;
    };
    MatchPanelLabels leagueMatch{};
    MatchPanelLabels eventMatch{};
    engine::Text* trophyText = nullptr;
    engine::Slider* trophySlider = nullptr;
    std::vector<engine::Slider*> trophyLeagueSliders;
    std::vector<engine::SceneObject*> trophyMarkers;

    // A team with the line powers, price and prize, named after its ladder and index.
    static game::TeamSO Team(const std::string& name, int def, int mid, int fwd, double price,
                             double prize) {
        game::TeamSO t;
        t.teamName = name;
        t.teamDefGen = def;
        t.teamMidGen = mid;
        t.teamForGen = fwd;
        t.teamPrice = price;
        t.victoryTrophy = prize;
        t.teamLogo = {{name + "/shield.svg", {1, 0, 0, 1}}, {name + "/emblem.svg", {1, 1, 1, 1}}};
        return t;
    }
    // Eleven teams a ladder: team i has powers 10 + i in every line, price 100 × (i + 1) and
    // prize 1000 × (i + 1) in the Bronze ladder; the Silver ladder five times that. With four
    // leagues, a Gold ladder and a Platinum ladder follow, whose prices and prizes outgrow a
    // 32-bit count.
    void FillLadders(int leagues = 2) {
        for (int i = 0; i < 11; ++i) {
            bronze.push_back(Team("Bronze" + std::to_string(i), 10 + i, 10 + i, 10 + i,
                                  100 * (i + 1), 1000 * (i + 1)));
            silver.push_back(Team("Silver" + std::to_string(i), 50 + i, 50 + i, 50 + i,
                                  500 * (i + 1), 5000 * (i + 1)));
            if (leagues < 4) continue;
            gold.push_back(Team("Gold" + std::to_string(i), 100 + i, 100 + i, 100 + i,
                                1e10 * (i + 1), 1e11 * (i + 1)));
            platinum.push_back(Team("Platinum" + std::to_string(i), 200 + i, 200 + i, 200 + i,
                                    1e12 * (i + 1), 1e13 * (i + 1)));
        }
    }
    // Fields one player in the defence, the midfield and the forward line with these powers.
    void SetLines(int def, int mid, int fwd) {
        const int slots[] = {0, 5, 8};
        const int gens[] = {def, mid, fwd};
        for (int i = 0; i < 3; ++i) {
            const int index = AddPlayer(gens[i], 0);
            prefs->SetInt("Eleven" + std::to_string(slots[i]), index);
        }
    }

    MatchPanelLabels MakePanel(const std::string& prefix) {
        MatchPanelLabels p;
        p.panel = &scene->CreateObject(prefix + "Panel");
        p.panel->SetActive(false);
        p.start = &scene->CreateObject(prefix + "Start", p.panel);
        p.start->Add<engine::Button>();
        p.menuBar = &scene->CreateObject(prefix + "MenuBar");
        p.screen = &scene->CreateObject(prefix + "Screen");
        p.screen->SetActive(false);
        p.myGen = &Label(prefix + "MyGen");
        p.opponentGen = &Label(prefix + "OpponentGen");
        p.myName = &Label(prefix + "MyName");
        p.opponentName = &Label(prefix + "OpponentName");
        p.time = &Label(prefix + "Time");
        p.myGoal = &Label(prefix + "MyGoal");
        p.opponentGoal = &Label(prefix + "OpponentGoal");
        p.result = &Label(prefix + "Result");
        p.paid = &Label(prefix + "Paid");
        return p;
    }

    void Build() {
        MakeDataManager();
        MakeSupporters();
        auto& u = scene->CreateObject("Menu").Add<game::UIManager>();
        popUp = &scene->CreateObject("PopUp");
        popUp->SetActive(false);
        popUpText = &Label("PopUpText");
        noPowerError = &scene->CreateObject("NoPowerError");
        noPowerError->SetActive(false);
        u._popUpPanel = popUp;
        u._popUpPanelText = popUpText;
        ui = &u;

        // The league list: a row template with its crest frame and labels, and 11 slots.
        auto& l = scene->CreateObject("League").Add<game::LeagueManager>();
        engine::SceneObject& row = scene->CreateObject("TeamRow");
        row.SetActive(false);
        row.Add<engine::Image>().sprite = "ui/locked.svg";
        auto& press = row.Add<engine::Button>();
        auto& rowButton = row.Add<game::TeamButton>();
        engine::SceneObject& crest = scene->CreateObject("Crest", &row);
        rowButton.clubLogo = &crest.Add<engine::Image>();
        scene->CreateObject("Layer1", &crest).Add<engine::Image>();
        scene->CreateObject("Layer2", &crest).Add<engine::Image>();
        const char* labels[] = {"Name", "Gen", "Price", "Prize"};
        engine::Text* texts[4];
        for (int i = 0; i < 4; ++i)
            texts[i] = &scene->CreateObject(labels[i], &row).Add<engine::Text>();
        rowButton.clubNameText = texts[0];
        rowButton.clubGenText = texts[1];
        rowButton.clubPriceText = texts[2];
        rowButton.clubWinningPrizeText = texts[3];
        rowButton.playButton = &press;
        rowButton.beatenMarker = &scene->CreateObject("Beaten", &row);
        rowButton.beatenMarker->SetActive(false);
        l.playButton = &rowButton;
        for (int i = 0; i < 11; ++i) {
            slots.push_back(&scene->CreateObject("Slot" + std::to_string(i)));
            l.levelButtonParents.push_back(slots.back());
        }
        for (const auto& t : bronze) l.league1teams.push_back(&t);
        for (const auto& t : silver) l.league2teams.push_back(&t);
        for (const auto& t : gold) l.league3teams.push_back(&t);
        for (const auto& t : platinum) l.league4teams.push_back(&t);
        l.leagueTeamImage = "ui/playable.svg";
        title = &Label("LeagueTitle");
        l.leagueTitleText = title;
        league = &l;

        engine::SceneObject& matchObject = scene->CreateObject("Match");
        auto& m = matchObject.Add<game::MatchManager>();
        engine = &matchObject.Add<game::MatchEngine>();
        leagueMatch = MakePanel("League");
        m.matchPanel = leagueMatch.panel;
        m.startButton = leagueMatch.start;
        m.menuBar = leagueMatch.menuBar;
        m.matchScene = leagueMatch.screen;
        m.myGenText = leagueMatch.myGen;
        m.oppenentGenText = leagueMatch.opponentGen;
        m.myTeamNameText = leagueMatch.myName;
        m.oppenentTeamNameText = leagueMatch.opponentName;
        m.timeText = leagueMatch.time;
        m.myGoalText = leagueMatch.myGoal;
        m.opponentGoalText = leagueMatch.opponentGoal;
        m.resultText = leagueMatch.result;
        m.paidText = leagueMatch.paid;
        match = &m;

        auto& e = scene->CreateObject("Events").Add<game::EventMatch>();
        eventMatch = MakePanel("Event");
        e.matchPanel = eventMatch.panel;
        e.eventPlayMatchError = noPowerError;
        e.startButton = eventMatch.start;
        e.menuBar = eventMatch.menuBar;
        e.matchScene = eventMatch.screen;
        e.myGenText = eventMatch.myGen;
        e.oppenentGenText = eventMatch.opponentGen;
        e.myTeamNameText = eventMatch.myName;
        e.oppenentTeamNameText = eventMatch.opponentName;
        e.timeText = eventMatch.time;
        e.myGoalText = eventMatch.myGoal;
        e.opponentGoalText = eventMatch.opponentGoal;
        e.resultText = eventMatch.result;
        e.paidText = eventMatch.paid;
        trophyText = &Label("Trophies");
        e.trophyText = trophyText;
        trophySlider = &scene->CreateObject("TrophySlider").Add<engine::Slider>();
        e.eventMatchSlider = trophySlider;
        for (int k = 0; k < 6; ++k) {
            trophyLeagueSliders.push_back(
                &scene->CreateObject("TrophyLeague" + std::to_string(k)).Add<engine::Slider>());
            trophyMarkers.push_back(&scene->CreateObject("Completed" + std::to_string(k)));
            trophyMarkers.back()->SetActive(false);
        }
        e.leaguesSlider = trophyLeagueSliders;
        e.leaguesCompletedImage = trophyMarkers;
        e.opponentTeamNames = {"Harbour Rovers", "Mill Lane", "Quarry Town"};
        e.matchEngine = engine;
        engine->eventMatch = &e;
        events = &e;
    }
    void Started() {
        Build();
        scene->Start();
    }

    // The row of the team in slot i.
    game::TeamButton* Row(int i) const {
        // Null for a slot without a row, so callers must check the result.
        return slots[i]->ChildCount() ? slots[i]->Child(0)->Get<game::TeamButton>() : nullptr;
    }
    // A slot without a row counts as not playable, so a false result does not prove that the row
    // exists.
    bool Playable(int i) const {
        const game::TeamButton* row = Row(i);
        return row && row->GetPlayButton()->interactable;
    }
    // Plays a league match against team i of the current ladder to the final score.
    void PlayLeague(int i, int my, int opponent) {
        // The steps are those of a player: open the match, press start, finish, close the panel.
        // The score is handed to MatchEnd directly, so the result does not depend on any move.
        match->PlayMatch(i);
        leagueMatch.start->Get<engine::Button>()->Click();
        match->MatchEnd(my, opponent);
        match->CloseMatchPanel();
    }
    double Gold() const { return dm->totalGoldText; }
};

}  // namespace gametest
