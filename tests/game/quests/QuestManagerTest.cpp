/*
 * Runs the quest manager inside a started fixture scene and checks which quests get a row, what
 * the rows show, how progress is stored and when a claim pays. A test writes earlier progress and
 * claims to the preferences where it needs them, starts the scene, acts through a button, an event
 * or a direct manager call, and then reads the rows, the save and the gold held. The save has to
 * be written before Start(), because the rows are built from it there. Progress is a fraction of
 * the target, so 1 or more means claimable, and a claim is a separate flag that counts only when
 * it is 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/economy/Pitch.h"
#include "game/quests/QuestBook.h"

namespace {

using game::QuestType;
using gametest::MakeQuest;
using gametest::QuestClub;

// Targets run 10, 20, 30, 40, 50, each with a reward of 100. Five quests are enough to fill the
// three rows and leave two waiting, so a test can watch the next quest move in after a claim.
std::vector<game::Quest> FiveClickQuests() {
    std::vector<game::Quest> quests;
    for (int i = 0; i < 5; ++i) quests.push_back(MakeQuest(QuestType::Click, 10 * (i + 1), 100));
    return quests;
}

}  // namespace

// Claimed quests are skipped, not left as gaps: with quest 1 claimed the rows are 0, 2, 3. Fewer
// than three rows appear once the list runs short, and the AllDone object is active only when no
// row is left.
TEST(QuestBook, ShowsTheFirstThreeQuestsNotYetClaimed) {
    struct Case {
        const char* name;
        std::vector<int> claimed;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"none claimed", {}, {0, 1, 2}},
        {"quest 1 claimed", {1}, {0, 2, 3}},
        {"the first three claimed", {0, 1, 2}, {3, 4}},
        {"all but the last claimed", {0, 1, 2, 3}, {4}},
        {"all claimed", {0, 1, 2, 3, 4}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new club for each case, so that claim flags from one case cannot hide quests in the
        // next.
        QuestClub game(FiveClickQuests());
        for (int i : c.claimed) game.Prefs().SetInt(game::QuestKey(i), 1);
        // A claim key holding anything but 1 leaves the quest open.
        game.Prefs().SetInt(game::QuestKey(4), c.claimed.size() == 5 ? 1 : 7);
        game.Start();
        EXPECT_EQ(game.book.RowKeys(), c.shown);
        std::vector<int> mapped;
        // The manager's own collection of current quests must hold the same indices in the same
        // order as the rows on screen, since claims and progress updates go by it.
        for (const auto& [index, quest] : game.book.manager->GetCurrentQuest())
            mapped.push_back(index);
        EXPECT_EQ(mapped, c.shown);
        EXPECT_EQ(game.book.allDone->ActiveSelf(), c.shown.empty());
    }
}

// A list with no quests ends in the same state as a list with all of them claimed: no rows, and
// AllDone active.
TEST(QuestBook, AnEmptyListShowsNoRow) {
    QuestClub game({});
    game.Start();
    EXPECT_TRUE(game.book.RowKeys().empty());
    EXPECT_TRUE(game.book.allDone->ActiveSelf());
}

// The switch from bar to claim button happens at exactly 1: 0.999 still shows the bar, 1.0 shows
// the button. A saved 1.2 stays 1.2 in the manager and is not cut back to 1.
TEST(QuestBook, ARowShowsItsTitleRewardAndSavedProgress) {
    struct Case {
        float saved;
        bool claimable;
    };
    for (const Case c :
         {Case{0.25f, false}, Case{0.999f, false}, Case{1.0f, true}, Case{1.2f, true}}) {
        SCOPED_TRACE(c.saved);
        QuestClub game({MakeQuest(QuestType::Click, 100, 500)});
        game.Prefs().SetFloat(game::QuestProgressKey(0), c.saved);
        game.Start();
        const game::QuestContainer* row = game.book.Row(0);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Object().Name(), "Quest0");
        EXPECT_EQ(row->titleText->text, "Click 100 Times");
        EXPECT_EQ(row->coinText->text, "500");
        EXPECT_EQ(game.book.ClaimShown(0), c.claimable);
        EXPECT_EQ(game.book.BarShown(0), !c.claimable);
        // The bar's value is compared only while the bar is on show; from 1 upwards the claim
        // button has taken its place.
        if (!c.claimable) {
            EXPECT_FLOAT_EQ(row->progressBar->Value(), c.saved);
        }
        EXPECT_FLOAT_EQ(game.book.manager->GetCurrentQuest().at(0).progress, c.saved);
    }
}

// The number stands first or in the middle depending on the language, so each title has to come
// from a whole translated pattern. The last two cases cast 7 and -1 to a quest type, and both must
// give the Blank title.
TEST(QuestBook, TitlesInBothLanguages) {
    struct Case {
        QuestType type;
        int target;
        const char* english;
        const char* turkish;
    };
    const Case cases[] = {
        {QuestType::Click, 100, "Click 100 Times", "100 Kez Tıkla"},
        {QuestType::BuyPlayers, 3, "Buy 3 Players", "3 Oyuncu Satın Al"},
        {QuestType::PlayMatch, 5, "Play 5 Matches", "5 Maç Oyna"},
        {QuestType::AdsWatch, 2, "Watch 2 ads", "2 Reklam İzle"},
        {QuestType::ClubHoseUpgrade, 2, "Upgrade 2 Club House", "Kulüp Binasını 2 Kez Yükselt"},
        {QuestType::PlayerUpgrade, 10, "Upgrade 10 Players", "10 Oyuncu Geliştir"},
        {QuestType::Gold, 5000, "Collect 5000 Gold", "5000 Altın Topla"},
        {static_cast<QuestType>(7), 4, "Blank", "Boş"},
        {static_cast<QuestType>(-1), 4, "Blank", "Boş"},
    };
    std::vector<game::Quest> quests;
    for (const Case& c : cases) quests.push_back(MakeQuest(c.type, c.target));
    QuestClub game(quests);
    game.Start();
    // Titles are asked from the manager directly because only three of these nine quests get a
    // row. The language is switched between two calls for the same quest, so a title must not be
    // remembered from the earlier language.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].english);
        game.book.loc.SetLanguage("English");
        EXPECT_EQ(game.book.manager->GetQuestTitle(quests[i]), cases[i].english);
        game.book.loc.SetLanguage("Türkçe");
        EXPECT_EQ(game.book.manager->GetQuestTitle(quests[i]), cases[i].turkish);
    }
}

// Rows already on screen take the new language without a restart. Row() is called afresh after
// each switch, so no row pointer is carried across it.
TEST(QuestBook, TheRowsFollowAChangeOfLanguage) {
    QuestClub game({MakeQuest(QuestType::Click, 100), MakeQuest(QuestType::Gold, 5000)});
    game.Start();
    game.book.loc.SetLanguage("Türkçe");
    EXPECT_EQ(game.book.Row(0)->titleText->text, "100 Kez Tıkla");
    EXPECT_EQ(game.book.Row(1)->titleText->text, "5000 Altın Topla");
    game.book.loc.SetLanguage("English");
    EXPECT_EQ(game.book.Row(1)->titleText->text, "Collect 5000 Gold");
}

TEST(QuestBook, AClaimPaysExactlyTheRewardSavesAndBringsInTheNextQuest) {
    std::vector<game::Quest> quests = FiveClickQuests();
    // A reward unlike the other quests' 100 makes it visible if the wrong quest's reward were
    // paid.
    quests[1].reward = 500;
    QuestClub game(quests);
    game.club.SetGold(1234.5);
    game.Prefs().SetFloat(game::QuestProgressKey(1), 1.0f);
    game.Prefs().SetFloat(game::QuestProgressKey(3), 0.5f);
    // The event is a static of QuestManager, so the listener can be in place before the scene
    // starts. It records index and reward together, which catches a second payment as well as a
    // wrong one.
    std::vector<std::pair<int, int>> paid;
    engine::Connection listener = game::QuestManager::onQuestRewardPaid.Add(
        [&](int index, int reward) { paid.emplace_back(index, reward); });
    game.Start();
    ASSERT_TRUE(game.book.ClaimShown(1));

    // 1234.5 + 500 = 1734.5 has to appear in the gold held, in the saved text and, shortened to
    // 1.73k, on the label. The rows are checked with no frame run in between, so quest 3 must take
    // the free place within the click itself.
    game.Press(1);
    EXPECT_DOUBLE_EQ(game.club.dm->totalGoldText, 1734.5);
    EXPECT_EQ(game.Prefs().GetString("Carrots"), "1734.5");
    EXPECT_EQ(game.club.gold->text, "1.73k");
    EXPECT_TRUE(game.book.Claimed(1));
    EXPECT_EQ(game.book.RowKeys(), (std::vector<int>{0, 2, 3}));
    // The quest coming in shows its own saved progress.
    EXPECT_FLOAT_EQ(game.book.Row(3)->progressBar->Value(), 0.5f);
    EXPECT_EQ(paid, (std::vector<std::pair<int, int>>{{1, 500}}));
}

// The same claim arrives five ways: two clicks, a call on the row, a raise of the event and a
// direct call of the callback. Only the first may pay, so the gold goes from 0 to 100 and one
// payment is reported.
TEST(QuestBook, AClaimPaysOnce) {
    QuestClub game(FiveClickQuests());
    game.club.SetGold(0);
    game.Prefs().SetFloat(game::QuestProgressKey(0), 1.0f);
    int paidEvents = 0;
    engine::Connection listener =
        game::QuestManager::onQuestRewardPaid.Add([&](int, int) { ++paidEvents; });
    game.Start();
    // Row and button are fetched before the first click, because Row(0) returns null once quest 0
    // has been claimed and has left the list.
    game::QuestContainer* row = game.book.Row(0);
    engine::Button* claim = row->claimButton;
    engine::Log::SetConsoleEnabled(false);
    // Two presses in one frame: the second lands on the row being rebuilt.
    claim->Click();
    claim->Click();
    row->Claim();
    // A second raise of the row's event, as from a copy of the old row.
    game::QuestContainer::onRewardClaimed.Raise(0);
    game.book.manager->QuestRewardClaimedCallback(0);
    engine::Log::SetConsoleEnabled(true);
    // The scene runs on before the checks, so that a payment put off to a later frame would be
    // counted too.
    game.club.Run(0.1);
    EXPECT_DOUBLE_EQ(game.club.dm->totalGoldText, 100);
    EXPECT_EQ(paidEvents, 1);
    EXPECT_EQ(game.book.RowKeys(), (std::vector<int>{1, 2, 3}));
}

// Each case breaks one condition of a payment. The callback is called directly because indices 9
// and -1 have no row to press. In those two cases quest 0 is complete, and it must not be paid in
// their place.
TEST(QuestBook, AClaimThatCannotBePaidPaysNothing) {
    struct Case {
        const char* name;
        int questIndex;
        float saved;
        bool dataManager;
    };
    const Case cases[] = {
        {"not complete", 0, 0.99f, true},
        {"no such quest", 9, 1.0f, true},
        {"a negative index", -1, 1.0f, true},
        {"nobody to pay", 0, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuestClub game(FiveClickQuests());
        game.club.SetGold(50);
        game.Prefs().SetFloat(game::QuestProgressKey(0), c.saved);
        game.Start(c.dataManager);
        engine::Log::SetConsoleEnabled(false);
        game.book.manager->QuestRewardClaimedCallback(c.questIndex);
        engine::Log::SetConsoleEnabled(true);
        EXPECT_FALSE(game.book.Claimed(0));
        // A payment saves its sum without padding zeros, as the 1734.5 of the claim test shows, so
        // the six decimals here mean that no payment was saved.
        EXPECT_EQ(game.Prefs().GetString("Carrots"), "50.000000");
        EXPECT_EQ(game.book.RowKeys(), (std::vector<int>{0, 1, 2}));
    }
}

// An update replaces the progress and must reach three places alike: the save, the current quests
// and the manager's list. Values above 1 are kept as they are, while infinity becomes the largest
// finite float, which still makes the quest claimable.
TEST(QuestBook, ProgressIsSavedAndShownAndAlwaysReadsBackAsANumber) {
    constexpr float kLargest = std::numeric_limits<float>::max();
    struct Case {
        float given;
        float saved;
    };
    const Case cases[] = {
        {0.5f, 0.5f},
        {1.5f, 1.5f},
        {std::numeric_limits<float>::infinity(), kLargest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        QuestClub game(FiveClickQuests());
        game.Start();
        game.book.manager->UpdateQuestProgress(1, c.given);
        EXPECT_FLOAT_EQ(game.book.Saved(1), c.saved);
        EXPECT_FLOAT_EQ(game.book.manager->GetCurrentQuest().at(1).progress, c.saved);
        EXPECT_FLOAT_EQ(game.book.manager->quests[1].progress, c.saved);
        EXPECT_EQ(game.book.ClaimShown(1), c.saved >= 1);
    }
    // 0.25 is stored first, so that the NaN after it has a good value it could spoil. Index 5 is
    // the first one past a list of five, and the refused update must not leave a key in the save.
    QuestClub game(FiveClickQuests());
    game.Start();
    engine::Log::SetConsoleEnabled(false);
    game.book.manager->UpdateQuestProgress(1, 0.25f);
    game.book.manager->UpdateQuestProgress(1, std::nanf(""));
    game.book.manager->UpdateQuestProgress(5, 0.5f);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_FLOAT_EQ(game.book.Saved(1), 0.25f) << "not a number: the progress stays";
    EXPECT_FALSE(game.Prefs().HasKey(game::QuestProgressKey(5))) << "no such quest";
}

// This differs from an infinity passed to UpdateQuestProgress, which is capped at the largest
// float. One found in the save is read as 0 whatever its sign, so it cannot make a quest
// claimable.
TEST(QuestBook, AnEndlessSavedProgressCountsAsZero) {
    // The store keeps no NaN, but an endless value may be there from an older game.
    for (float bad :
         {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        QuestClub game({MakeQuest(QuestType::Click, 3)});
        game.Prefs().SetFloat(game::QuestProgressKey(0), bad);
        engine::Log::SetConsoleEnabled(false);
        game.Start();
        engine::Log::SetConsoleEnabled(true);
        EXPECT_FALSE(game.book.ClaimShown(0));
        EXPECT_FLOAT_EQ(game.book.manager->GetCurrentQuest().at(0).progress, 0);
    }
}

// The update to 0.1 would lower the saved 1.0 if it went through. A claimed quest is not among the
// current quests, and its save stays untouched.
TEST(QuestBook, AClaimedQuestsProgressNoLongerMoves) {
    QuestClub game(FiveClickQuests());
    game.Prefs().SetInt(game::QuestKey(0), 1);
    game.Prefs().SetFloat(game::QuestProgressKey(0), 1.0f);
    game.Start();
    game.book.manager->UpdateQuestProgress(0, 0.1f);
    EXPECT_FLOAT_EQ(game.book.Saved(0), 1.0f);
    EXPECT_EQ(game.book.manager->GetCurrentQuest().count(0), 0u);
}

// The count is worked out from the saved fraction: 0.8 of 5000 gold gives 4.00k. Turkish swaps the
// signs, with a dot between thousands and a comma before decimals. The gold cases use no taps,
// since a tap moves click quests only.
TEST(QuestBook, TheBarShowsItsCountInTheCulturesNumberStyle) {
    const struct {
        const char* culture;
        QuestType type;
        int target;
        float saved;  // as a previous run left it; < 0 for none
        const char* atStart;
        int taps;  // then counted on the pitch
        const char* after;
    } cases[] = {
        {"en-US", QuestType::Click, 50, 37.0f / 50, "37 / 50", 1, "38 / 50"},
        {"en-US", QuestType::Click, 5000, -1, "0 / 5,000", 1234, "1,234 / 5,000"},
        {"tr-TR", QuestType::Click, 5000, 1234.0f / 5000, "1.234 / 5.000", 1, "1.235 / 5.000"},
        {"en-US", QuestType::Gold, 5000, 0.8f, "4.00k / 5.00k", 0, "4.00k / 5.00k"},
        {"tr-TR", QuestType::Gold, 5000, 0.5f, "2,50k / 5,00k", 0, "2,50k / 5,00k"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " " + c.atStart);
        QuestClub game({MakeQuest(c.type, c.target)}, c.culture);
        if (c.saved >= 0) game.Prefs().SetFloat(game::QuestProgressKey(0), c.saved);
        // Without a data manager no gold is held, so the gold rows show what the saved fraction
        // gives.
        game.Start(/*withDataManager=*/false);
        // The label is fetched once and read again after the taps, so the new count has to be
        // written into this same label.
        const engine::Text* count = game.book.Row(0)->progressText;
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->text, c.atStart);
        for (int i = 0; i < c.taps; ++i) game::Pitch::onPitchClickedQuest.Raise();
        EXPECT_EQ(count->text, c.after);
    }
    // The gold held moves the gold quest's count at once.
    QuestClub game({MakeQuest(QuestType::Gold, 5000)});
    // 1000 + 500 gives 1500 of 5000. The label is read straight after the payment, with no frame
    // run.
    game.club.SetGold(1000);
    game.Start();
    game.club.dm->AddGoldDouble(500, game::GoldSource::Gifts);
    EXPECT_EQ(game.book.Row(0)->progressText->text, "1.50k / 5.00k");
}
