/*
 * Gives economy tests a club built from parts, on top of the common test scene. Saved values and
 * players come first, then the Make functions for the managers a test needs, then Start on the
 * scene, which lets the managers read what was saved. The pointers kept here give the test access
 * to those managers and their labels.
 */
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "game/GameTestScene.h"
#include "game/economy/DataManager.h"
#include "game/economy/SupporterManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/UpgradeSO.h"

namespace gametest {

// A club with its gold (a DataManager with a player catalogue), the passive income and the
// supporters, each made on demand before Start().
struct ClubScene : GameTestScene {
    using GameTestScene::GameTestScene;

    // A deque: the managers keep pointers into it.
    std::deque<game::UpgradeSO> catalogue;
    // Null until the matching Make function has run; they point to components of the scene and own
    // nothing.
    game::DataManager* dm = nullptr;
    game::UpgradeManager* um = nullptr;
    game::SupporterManager* sm = nullptr;
    engine::Text* gold = nullptr;
    engine::Text* cps = nullptr;
    engine::Text* power = nullptr;

    // Adds a player to the catalogue at the given saved level (no key for level 0).
    int AddPlayer(int gen, double cpsPerLevel, int level = 0) {
        game::UpgradeSO p;
        p.gen = gen;
        p.cpsPerLevel = cpsPerLevel;
        catalogue.push_back(p);
        // The index is also the save key: the third player added has index 2 and its level under
        // "Upgrade2".
        const int index = static_cast<int>(catalogue.size()) - 1;
        if (level > 0) prefs->SetInt("Upgrade" + std::to_string(index), level);
        // A player added after the DataManager is passed on here; earlier ones are passed on by
        // MakeDataManager. Either way a player is listed once.
        if (dm) dm->upgrades.push_back(&catalogue.back());
        return index;
    }
    // Writes the save, not a running purse, so call it before Start. The text has six decimals:
    // 150 becomes "150.000000".
    void SetGold(double amount) { prefs->SetString("Carrots", std::to_string(amount)); }

    game::DataManager& MakeDataManager() {
        auto& d = scene->CreateObject("DataManager").Add<game::DataManager>();
        gold = &Label("Gold");
        cps = &Label("Cps");
        power = &Label("Power");
        d.goldText = gold;
        d.cpsText = cps;
        d.totalTeamGenText = power;
        // Taken by reference, since the address of a loop copy would be invalid after the loop.
        for (const auto& p : catalogue) d.upgrades.push_back(&p);
        dm = &d;
        return d;
    }
    game::UpgradeManager& MakeUpgradeManager(int frequency) {
        auto& u = scene->CreateObject("UpgradeManager").Add<game::UpgradeManager>();
        u.addCarrotsFrequency = frequency;
        um = &u;
        return u;
    }
    struct FansLabels {
        engine::Text* fans;
        engine::Text* menuFans;
        engine::Text* power;
        engine::Text* wins;
        engine::Text* ads;
        engine::SceneObject* panel;
    } fansLabels{};
    game::SupporterManager& MakeSupporters() {
        auto& s = scene->CreateObject("SupporterManager").Add<game::SupporterManager>();
        // The values go to the fields by position, so this order must match FansLabels.
        fansLabels = {&Label("Fans"), &Label("MenuFans"), &Label("FansPower"),
                      &Label("Wins"), &Label("Ads"),      &scene->CreateObject("FansPanel")};
        s.fansNumberText = fansLabels.fans;
        s.fansNumberMenuText = fansLabels.menuFans;
        s.genNumberText = fansLabels.power;
        s.winNumberText = fansLabels.wins;
        s.fanAdsText = fansLabels.ads;
        s.fansPanel = fansLabels.panel;
        sm = &s;
        return s;
    }
};

}  // namespace gametest
