/*
 * Builds a battle pass scene in memory, drives it through its public calls and checks what the
 * player would see: texts, sprites, active flags, sizes and the visibility of the panel. Where a
 * season is needed, it is added to the scene before Build and started with StartNextSeason, and
 * only then are XP, presses or a language change sent in. The tests of the bar, the badge and the
 * panel need no season. The width of the scroll content is computed late, so it is read after a
 * Frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/battlepass/PassScene.h"
#include "game/shell/UIManager.h"

using gametest::MakeSeason;
using gametest::PassScene;

TEST(BattlePassViews, TheXpBarShowsItsOwnValueAndMaximum) {
    PassScene s;
    s.Build();
    // A case acts on the bar and names the fill, level and XP text it must leave. 3 of 10 XP fills
    // 0.3; a completed bar is full and has no XP text.
    const struct {
        const char* what;
        std::function<void(game::BattlePassSlider&)> act;
        float normalized;
        const char* level;
        const char* xp;
    } cases[] = {
        {"running", [](auto& b) { b.Initialize(false, 3, 10, 2); }, 0.3f, "2", "3 / 10"},
        {"completed", [](auto& b) { b.Initialize(true, 3, 10, 7); }, 1.0f, "7", ""},
        {"level up to a free day", [](auto& b) { b.ConfigureAfterLevelUp(0, 4); }, 1.0f, "4", ""},
        {"level up", [](auto& b) { b.ConfigureAfterLevelUp(20, 5); }, 0.0f, "5", "0 / 20"},
        {"below the minimum",
         [](auto& b) {
             // Sets the range to 10 first; the case before left the maximum at 20. A value of -5
             // is then held at 0 in both the fill and the text.
             b.Initialize(false, 3, 10, 2);
             b.UpdateVisual(-5);
         },
         0.0f, "2", "0 / 10"},
        {"beyond the maximum",
         [](auto& b) {
             // Same range of 10, now passed at the top: 15 is shown as "10 / 10" and the fill
             // stops at 1.
             b.Initialize(false, 3, 10, 2);
             b.UpdateVisual(15);
         },
         1.0f, "2", "10 / 10"},
    };
    // One bar serves the whole table, so a case also shows that nothing of the previous one stays
    // behind.
    for (const auto& c : cases) {
        c.act(*s.bar);
        EXPECT_FLOAT_EQ(s.slider->NormalizedValue(), c.normalized) << c.what;
        EXPECT_EQ(s.levelText->text, c.level) << c.what;
        EXPECT_EQ(s.xpText->text, c.xp) << c.what;
    }
}

TEST(BattlePassViews, TheBadgeOfALevelAndTheLastOneBeyond) {
    PassScene s;
    s.Build();
    // There are three badges; level 9 lies beyond them and keeps the third.
    for (const auto& [level, sprite] : {std::pair{1, "badge-1.svg"}, std::pair{2, "badge-2.svg"},
                                        std::pair{3, "badge-3.svg"}, std::pair{9, "badge-3.svg"}}) {
        s.badge->UpdateVisuals(level);
        EXPECT_EQ(s.badgeImage->sprite, sprite) << level;
    }
}

TEST(BattlePassViews, BoxesGoFromLockedToUnlockedToClaimed) {
    PassScene s;
    s.MakeDataManager();
    // Box 1 belongs to the second day, which needs 10 XP, so it starts out locked.
    s.seasons.push_back(MakeSeason({0, 10}));
    s.Build();
    game::BattlePassSystem::StartNextSeason();
    struct Look {
        bool claim, check, lock;
    };
    // Copies the three flags at the moment of the call. It has to be called again after each
    // action, or the checks would read the old state.
    const auto look = [](const game::RewardContainer& b) {
        return Look{b.claimButton->Object().ActiveSelf(), b.checkIcon->ActiveSelf(),
                    b.lockIcon->ActiveSelf()};
    };
    game::RewardContainer& golden = s.GoldenBox(1);
    game::RewardContainer& normal = s.NormalBox(1);
    Look g = look(golden), n = look(normal);
    EXPECT_FALSE(g.claim);
    EXPECT_FALSE(g.check);
    EXPECT_TRUE(g.lock);
    EXPECT_FALSE(n.claim);
    EXPECT_FALSE(n.check);
    EXPECT_TRUE(n.lock) << "a normal box leaves its lock as the template has it";
    // Exactly the 10 XP of the second day: reaching the amount is enough to unlock.
    game::BattlePassSystem::AddXp(10);
    g = look(golden);
    EXPECT_TRUE(g.claim);
    EXPECT_FALSE(g.lock);
    s.Press(golden);
    g = look(golden);
    EXPECT_FALSE(g.claim);
    EXPECT_TRUE(g.check);
    EXPECT_FALSE(g.lock);
    EXPECT_EQ(golden.amountText->text, "x3");
    EXPECT_EQ(golden.icon->sprite, "bomb.svg");
    EXPECT_EQ(normal.amountText->text, "x100");
    EXPECT_EQ(normal.icon->sprite, "gold.svg");
}

TEST(BattlePassViews, TheScrollContentHoldsEveryColumnWithFiftyUnitsBetween) {
    PassScene s;
    std::vector<float> days(30, 10);
    s.seasons.push_back(MakeSeason(days));
    s.Build();
    // The content is measured against its parent, so the width of 1000 is set before the season
    // starts and the columns are laid out.
    s.content->Object().Parent()->Rect()->SetSizeDelta({1000, 700});
    game::BattlePassSystem::StartNextSeason();
    EXPECT_EQ(s.content->SizeDelta().x, 0) << "sized one frame later";
    s.Frame();
    // (200 + 50) * 30 - 50 - 0.95 * 1000
    EXPECT_FLOAT_EQ(s.content->SizeDelta().x, 6500);
    EXPECT_FLOAT_EQ(s.content->AnchoredPosition().x, 0) << "day 1 is the first column";
    // A build on day 6 opens on days 5 and 6.
    for (int i = 0; i < 6; ++i) game::BattlePassSystem::AddXp(10);
    ASSERT_EQ(s.pass->GetLevel(), 6);
    // Closing hands the saved data on; the second scene starts from it like a restarted game.
    auto store = s.Close();
    PassScene again(std::move(store));
    again.seasons.push_back(MakeSeason(days));
    again.Build();
    again.Frame();
    // Day 5 has four columns before it, and 4 × (200 + 50) = 1000 units to the left.
    EXPECT_FLOAT_EQ(again.content->AnchoredPosition().x, -1000);
}

TEST(BattlePassViews, TheTextsFollowTheLanguage) {
    PassScene s;
    s.seasons.push_back(MakeSeason({0, 10}));
    // The leading true makes the reward a gift, so the box shows a word that can be translated
    // instead of "x5".
    s.seasons.back().Days[1].goldenCompoundReward = {true, {{game::RewardType::Gold, 5}}};
    s.Build();
    game::BattlePassSystem::StartNextSeason();
    EXPECT_EQ(s.GoldenBox(1).amountText->text, "Gift");
    EXPECT_EQ(s.timerText->text, "Ends in 30d 0min");
    // No frame and no rebuild follow: the texts must change within this call.
    s.localisation.SetLanguage("Türkçe");
    EXPECT_EQ(s.GoldenBox(1).amountText->text, "Hediye");
    EXPECT_EQ(s.timerText->text, "Bitişe 30g 0dk");
}

TEST(BattlePassViews, EachKindShowsItsAmountAndItsOwnPictureAndAGiftItsBox) {
    using game::RewardType;
    PassScene s;
    s.seasons.push_back(MakeSeason({0, 10, 10}));
    auto& days = s.seasons.back().Days;
    days[0].compoundReward = gametest::Simple(RewardType::Fans, 2);
    days[0].goldenCompoundReward = gametest::Simple(RewardType::Speed, 1);
    days[1].compoundReward = {true, {{RewardType::Fans, 1}, {RewardType::Gold, 5}}};
    // 90 is shown as time, one hour and thirty minutes, not as a count.
    days[1].goldenCompoundReward = gametest::Simple(RewardType::Energy, 90);
    s.Build();
    // Set before the season starts, because the boxes take their pictures when they are filled.
    s.pass->giftSprite = "gift.svg";
    game::BattlePassSystem::StartNextSeason();
    const struct {
        const char* what;
        game::RewardContainer& box;
        const char* text;
        const char* sprite;
    } cases[] = {
        {"Fans", s.NormalBox(0), "x2", "fans.svg"},
        {"Speed", s.GoldenBox(0), "x2 1min", "speed.svg"},
        {"a gift", s.NormalBox(1), "Gift", "gift.svg"},
        {"Energy", s.GoldenBox(1), "1h30min", "energy.svg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.box.amountText->text, c.text) << c.what;
        EXPECT_EQ(c.box.icon->sprite, c.sprite) << c.what;
    }
}

TEST(BattlePassViews, ThePanelIsHiddenAtStartShownByThePassButtonAndHiddenAgain) {
    PassScene s;
    auto& menu = s.scene->CreateObject("Menu").Add<game::UIManager>();
    s.Build();
    EXPECT_FALSE(s.ui->IsShown());
    // A panel that is invisible but still took input would catch the presses meant for the menu
    // behind it.
    EXPECT_FALSE(s.group->interactable);
    EXPECT_FALSE(s.group->blocksRaycasts);
    menu.GetPassPanel();
    EXPECT_TRUE(s.ui->IsShown());
    EXPECT_TRUE(s.group->blocksRaycasts);
    game::BattlePassSystem::Hide();
    EXPECT_FALSE(s.ui->IsShown());
    EXPECT_TRUE(s.ui->Object().ActiveSelf()) << "a hidden pass stays active";
    game::BattlePassSystem::Show();
    EXPECT_EQ(s.group->alpha, 1.0f);
}
