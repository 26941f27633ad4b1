/*
 * Builds a club scene with a working battle pass from code, so a test needs no scene file. The
 * test sets options and seasons on a PassScene and calls Build(), which creates the objects, wires
 * them together and starts the scene; the pointers it fills in are then there to read.
 * GoldenBox(), NormalBox() and Press() act on the boxes the pass has made, so they need a season
 * to have been built. Close() ends the run and returns the store, which a second PassScene can
 * take over to play a relaunch.
 */
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/PreferenceStore.h"
#include "engine/text/IsoTime.h"
#include "engine/text/Localisation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"
#include "game/battlepass/BattlePassBadger.h"
#include "game/battlepass/BattlePassRegistration.h"
#include "game/battlepass/BattlePassSeasonTimer.h"
#include "game/battlepass/BattlePassSlider.h"
#include "game/battlepass/BattlePassSystem.h"
#include "game/battlepass/BattlePassUI.h"
#include "game/battlepass/BattlePassXpSources.h"
#include "game/battlepass/ClaimedRewardContainer.h"
#include "game/battlepass/LevelContainer.h"
#include "game/battlepass/NextSeasonOffer.h"
#include "game/battlepass/RewardClaimedPanel.h"
#include "game/battlepass/RewardContainer.h"
#include "game/battlepass/SeasonData.h"
#include "game/economy/ClubScene.h"

namespace gametest {

// Rewards and seasons written as tables in the tests.
inline game::Reward Gold(float amount) {
    return {game::RewardType::Gold, amount};
}
// One reward that isn't a gift.
inline game::CompoundReward Simple(game::RewardType type, float amount) {
    return {false, {{type, amount}}};
}
// A season of the given hours whose days cost the given XP; every box holds 100 gold on the
// normal track and 3 gems on the golden one unless the test says otherwise.
inline game::Season MakeSeason(const std::vector<float>& requiredXp, int hours = 720) {
    // Day index i is reached at level i + 1. MakeSeason({0, 10}) gives two days: day 0 opens with
    // the season and day 1 at 10 XP. An empty list gives a season without days.
    game::Season s;
    s.Duration = hours;
    for (float r : requiredXp)
        s.Days.push_back(
            {Simple(game::RewardType::Gold, 100), Simple(game::RewardType::Bomb, 3), r});
    return s;
}

// A club with the battle pass built from code: the controller with its timer, bar, badge and
// visibility on one object, the three rows and their templates, the reward-claimed panel with
// three boxes, the next-season offer, and the pass's own localisation sheet. Seasons go into
// `seasons` before Build(). Close() ends the run and hands the store on to the next one.
struct PassScene : ClubScene {
    // The types are registered before Build() adds components of them. The scene is given the
    // address of the localisation member, which therefore has to outlive it.
    explicit PassScene(std::unique_ptr<engine::PreferenceStore> store = nullptr,
                       std::string_view culture = "en-US")
        : ClubScene(culture, std::move(store)) {
        engine::RegisterUiComponents();
        game::RegisterBattlePassTypes();
        localisation.LoadSheet(std::string(PT_CONTENT_DIR) + "/localisation/battlepass.csv");
        scene->services.localisation = &localisation;
    }
    // The scene has to go first. Members of this struct are destroyed before those of ClubScene,
    // so without the reset the localisation, seasons and sprites would be gone while the scene
    // still held pointers to them.
    ~PassScene() { scene.reset(); }

    engine::Localisation localisation;
    // A deque, because Build() gives the pass the address of each element, and push_back() on a
    // deque leaves the existing elements where they are. A season added after Build() isn't handed
    // to the pass.
    std::deque<game::Season> seasons;
    game::SpriteCorrespondance sprites{{{game::RewardType::Gold, "gold.svg"},
                                        {game::RewardType::Energy, "energy.svg"},
                                        {game::RewardType::Bomb, "bomb.svg"},
                                        {game::RewardType::Fans, "fans.svg"},
                                        {game::RewardType::Speed, "speed.svg"}}};
    // Build() copies this option and those down to questClaimXp into the components, so a later
    // change here has no effect on them.
    bool testMode = false;
    // The pass's daily limit of levels (0: none).
    int maxLevelsPerDay = 0;
    // Adds the XP sources of play, with these amounts, when set.
    bool withXpSources = false;
    int dayPlayedXp = 50, matchPlayedXp = 1, matchWonXp = 2, questClaimXp = 5;
    game::BattlePassXpSources* sources = nullptr;

    // Null until Build() fills them in. The objects belong to the scene, so none of these pointers
    // may be used after Close().
    game::BattlePassSystem* pass = nullptr;
    game::BattlePassSeasonTimer* timer = nullptr;
    game::BattlePassSlider* bar = nullptr;
    game::BattlePassBadger* badge = nullptr;
    game::BattlePassUI* ui = nullptr;
    game::RewardClaimedPanel* claimedPanel = nullptr;
    game::NextSeasonOffer* offer = nullptr;
    engine::Text* timerText = nullptr;
    engine::Text* xpText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Slider* slider = nullptr;
    engine::Image* badgeImage = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* content = nullptr;
    engine::SceneObject* goldenRow = nullptr;
    engine::SceneObject* dayRow = nullptr;
    engine::SceneObject* normalRow = nullptr;
    engine::Text* claimedTitle = nullptr;
    std::vector<game::ClaimedRewardContainer*> claimedBoxes;
    engine::SceneObject* noSeasonNotice = nullptr;
    engine::SceneObject* nextSeasonButton = nullptr;
    engine::SceneObject* warning = nullptr;
    engine::SceneObject* dailyNotice = nullptr;
    engine::Text* warningText = nullptr;

    // Fixes the rectangle to one corner of its parent: with both anchors on the same point, the
    // size delta is the size itself.
    engine::SceneObject& Ui(const std::string& name, engine::SceneObject* parent,
                            engine::Vec2 size = {100, 100}) {
        engine::SceneObject& o = scene->CreateObject(name, parent);
        auto& r = o.Add<engine::RectTransform>();
        r.SetAnchors({0, 0}, {0, 0});
        r.SetPivot({0, 0});
        r.SetSizeDelta(size);
        return o;
    }
    // The button and the marks are child objects, so each can be switched on or off without hiding
    // the box.
    game::RewardContainer& Box(const std::string& name, engine::SceneObject& parent, bool golden) {
        engine::SceneObject& o = Ui(name, &parent, {200, 260});
        auto& box = o.Add<game::RewardContainer>();
        box.IsGolden = golden;
        box.icon = &Ui("Icon", &o).Add<engine::Image>();
        box.amountText = &Ui("Amount", &o).Add<engine::Text>();
        engine::SceneObject& button = Ui("ClaimButton", &o);
        box.claimButton = &button.Add<engine::Button>();
        box.checkIcon = &Ui("Check", &o);
        box.lockIcon = &Ui("Lock", &o);
        return box;
    }

    // Call it once, after the options and seasons are set. The scene starts as the last step, so
    // the components find the fields they rely on already filled in.
    void Build() {
        engine::SceneObject& canvas = scene->CreateObject("Canvas");
        canvas.Add<engine::Canvas>();
        engine::SceneObject& o = Ui("Pass", &canvas, {1080, 1920});
        group = &o.Add<engine::CanvasGroup>();
        timerText = &Ui("Timer", &o).Add<engine::Text>();
        engine::SceneObject& barObject = Ui("Bar", &o, {600, 50});
        slider = &barObject.Add<engine::Slider>();
        xpText = &Ui("Xp", &o).Add<engine::Text>();
        levelText = &Ui("Level", &o).Add<engine::Text>();
        badgeImage = &Ui("Badge", &o).Add<engine::Image>();
        engine::SceneObject& viewport = Ui("Viewport", &o, {1000, 700});
        engine::SceneObject& contentObject = Ui("Content", &viewport);
        content = contentObject.Rect();
        // Stretches the content over its viewport: anchors from {0, 0} to {1, 1} with no extra
        // size give it the same 1000 by 700.
        content->SetAnchorMax({1, 1});
        content->SetSizeDelta({0, 0});
        goldenRow = &Ui("GoldenRow", &contentObject);
        dayRow = &Ui("DayRow", &contentObject);
        normalRow = &Ui("NormalRow", &contentObject);
        engine::SceneObject& templates = Ui("Templates", &o);
        // Switched off so that the templates added beneath it aren't active in the scene
        // themselves.
        templates.SetActive(false);

        timer = &o.Add<game::BattlePassSeasonTimer>();
        timer->timerText = timerText;
        bar = &o.Add<game::BattlePassSlider>();
        bar->slider = slider;
        bar->xpText = xpText;
        bar->levelText = levelText;
        badge = &o.Add<game::BattlePassBadger>();
        badge->badges = {"badge-1.svg", "badge-2.svg", "badge-3.svg"};
        badge->badgeImage = badgeImage;
        ui = &o.Add<game::BattlePassUI>();
        ui->canvasGroup = group;
        pass = &o.Add<game::BattlePassSystem>();
        pass->TestMode = testMode;
        pass->maxLevelsPerDay = maxLevelsPerDay;
        if (withXpSources) {
            sources = &o.Add<game::BattlePassXpSources>();
            sources->dayPlayedXp = dayPlayedXp;
            sources->matchPlayedXp = matchPlayedXp;
            sources->matchWonXp = matchWonXp;
            sources->questClaimXp = questClaimXp;
        }
        pass->mainScroll = content;
        for (const auto& s : seasons) pass->seasons.push_back(&s);
        pass->spriteData = &sprites;
        pass->goldenRewardsParent = goldenRow;
        pass->levelsParent = dayRow;
        pass->rewardsParent = normalRow;
        pass->goldenRewardTemplate = &Box("GoldenTemplate", templates, true);
        pass->rewardTemplate = &Box("NormalTemplate", templates, false);
        engine::SceneObject& label = Ui("DayTemplate", &templates, {200, 80});
        auto& level = label.Add<game::LevelContainer>();
        level.text = &Ui("Text", &label).Add<engine::Text>();
        pass->levelTemplate = &level;

        dailyNotice = &Ui("DailyLimit", &o);
        dailyNotice->SetActive(false);
        pass->dailyLimitNotice = dailyNotice;

        offer = &o.Add<game::NextSeasonOffer>();
        offer->system = pass;
        noSeasonNotice = &Ui("NoSeason", &o);
        nextSeasonButton = &Ui("NextSeason", &o);
        warning = &Ui("Warning", &o);
        warningText = &Ui("WarningText", warning).Add<engine::Text>();
        offer->noSeasonNotice = noSeasonNotice;
        offer->nextSeasonButton = nextSeasonButton;
        offer->warningPanel = warning;
        offer->warningText = warningText;

        engine::SceneObject& claimed = Ui("Claimed", &canvas);
        claimed.SetActive(false);
        claimedPanel = &claimed.Add<game::RewardClaimedPanel>();
        auto& animator = claimed.Add<engine::Animator>();
        // Open scales the panel from 0 to 1 and Close from 1 to 0, each in 0.2 seconds, so a test
        // that runs 0.5 seconds sees the finished state.
        animator.states = {
            {"Open", engine::Vec3::All(0), engine::Vec3::One(), 0.2f, "OutBack", true, true},
            {"Close", engine::Vec3::One(), engine::Vec3::All(0), 0.2f, "InBack", true, false}};
        claimedPanel->rewardClaimedAnimator = &animator;
        claimedTitle = &Ui("Title", &claimed).Add<engine::Text>();
        claimedPanel->rewardNameText = claimedTitle;
        engine::SceneObject& boxes = Ui("Boxes", &claimed);
        claimedPanel->claimedRewardContainersParent = &boxes;
        // Enough for a gift of three rewards. claimedBoxes keeps the order of the children, so
        // index i is the box of reward i.
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& b = Ui("Box" + std::to_string(i), &boxes);
            auto& c = b.Add<game::ClaimedRewardContainer>();
            c.halo = &Ui("Halo", &b);
            c.rewardIcon = &Ui("Icon", &b).Add<engine::Image>();
            c.rewardAmountText = &Ui("Amount", &b).Add<engine::Text>();
            c.haloRotationSpeed = 90;
            claimedBoxes.push_back(&c);
        }
        scene->Start();
    }

    // Ends this run: every component is destroyed, and the store goes on to the next run.
    std::unique_ptr<engine::PreferenceStore> Close() {
        // The scene goes while the store is still here, so components can reach the store as they
        // are destroyed. Afterwards prefs is empty and this PassScene is used up; the next run
        // needs a new one.
        scene.reset();
        return std::move(prefs);
    }

    void SaveDate(std::string_view key, const char* iso) { prefs->SetString(key, iso); }
    // iso must be a form ParseIsoUtc accepts, such as 2027-01-22T06:00:00Z, since the parsed value
    // is used directly.
    static engine::UtcTime At(const char* iso) {
        return engine::UtcTime(*engine::ParseIsoUtc(iso));
    }

    size_t GetRoutines() const { return scene->GetScheduler().RoutineCount(timer); }
    // day counts from 0, so box 4 belongs to level 5. Call this again after a season start or a
    // reset rather than keeping the reference, as the pass may have rebuilt its boxes.
    game::RewardContainer& GoldenBox(int day) { return *pass->goldenRewardContainers.at(day); }
    game::RewardContainer& NormalBox(int day) { return *pass->rewardContainers.at(day); }
    // Presses the box's claim button as a player would.
    void Press(game::RewardContainer& box) {
        // Shows the pass first, so a test needn't open it. The click goes through the button
        // rather than straight to ClaimReward(), so the button's wiring is tested too.
        ui->Show();
        box.claimButton->Click();
    }
};

}  // namespace gametest
