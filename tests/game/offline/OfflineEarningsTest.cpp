/*
 * Tests the gold offered for the time the game was closed. The manager compares the saved
 * "LastDateTime" with the clock when the scene starts, limits the seconds to a cap and multiplies
 * them by the passive income; the UI shows the amount in a pop-up and pays it when the button is
 * pressed. Seconds not yet claimed are saved too, so an offer survives a restart. The tests move a
 * fake clock and hand the preference store from one scene to the next to act out leaving,
 * quitting, crashing and returning.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/IsoTime.h"
#include "engine/ui/Button.h"
#include "game/economy/ClubScene.h"
#include "game/offline/OfflineEarningsManager.h"
#include "game/offline/OfflineEarningsPopup.h"
#include "game/offline/OfflineEarningsUI.h"

using engine::LogCapture;
using engine::LogLevel;
using game::OfflineEarningsManager;
using game::OfflineEarningsUI;
using namespace std::chrono_literals;

namespace {

// What a store holds at a given moment: the state a crash leaves behind, with no notice and no
// destruction of the scene.
std::unique_ptr<engine::PreferenceStore> Snapshot(const engine::PreferenceStore& store) {
    // The copy lives in memory and shares nothing with the original, so whatever the old scene
    // writes while it is being destroyed does not reach it. That is what makes it stand for a
    // crash.
    auto copy = engine::PreferenceStore::InMemory();
    for (const engine::PreferenceStore::Entry& e : store.Entries()) {
        // Entries hold their values as text, so each is turned back into its own type; the game
        // would not find an int that was stored as a string.
        switch (e.type) {
            case engine::ValueType::Int:
                copy->SetInt(e.key, std::stoi(e.value));
                break;
            case engine::ValueType::Float:
                copy->SetFloat(e.key, std::stof(e.value));
                break;
            case engine::ValueType::String:
                copy->SetString(e.key, e.value);
                break;
        }
    }
    return copy;
}

// The fixture's clock at start: 2026-12-23T06:00:00Z.
std::string IsoBefore(std::chrono::seconds before) {
    // Has to agree with the fixture's clock, or every time away in these tests shifts. 90 s before
    // it is 05:58:30Z; a negative span gives a time after the start, as when the clock was set
    // back.
    const auto start = std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + 6h;
    return engine::FormatIsoUtc(start - before);
}

// A club earning `perSecond` gold a second, with the offline earnings (manager and UI on one
// object, the pop-up on its own) capped at `maxSeconds`.
struct Away : gametest::ClubScene {
    explicit Away(double perSecond = 10, int maxSeconds = 7200, std::string_view culture = "en-US",
                  std::unique_ptr<engine::PreferenceStore> store = nullptr)
        : ClubScene(culture, std::move(store)) {
        // Only a new store starts at 0 gold. One carried over from an earlier scene already has
        // its "Carrots", and resetting them would hide what that scene paid.
        if (!prefs->HasKey("Carrots")) SetGold(0);
        // Together the two players earn `perSecond`: at 10 that is 5 times 2, plus 3 times 0. The
        // second player shows that one with a count of 0 adds nothing.
        AddPlayer(1, perSecond / 2, 2);
        AddPlayer(1, 3, 0);
        MakeDataManager();
        MakeUpgradeManager(4);
        engine::SceneObject& offline = scene->CreateObject("OfflineEarnings");
        manager = &offline.Add<OfflineEarningsManager>();
        manager->maxOfflineSeconds = maxSeconds;
        ui = &offline.Add<OfflineEarningsUI>();
        // The pop-up is left active on purpose, so a test that finds it hidden knows that the game
        // hid it.
        popupObject = &scene->CreateObject("OfflinePopup");
        popup = &popupObject->Add<game::OfflineEarningsPopup>();
        popup->earningsText = &Label("Earnings");
        // The button is a child of the pop-up and disappears from the screen along with it.
        claimObject = &scene->CreateObject("Claim", popupObject);
        claim = &claimObject->Add<engine::Button>();
        popup->claimButton = claim;
        ui->popup = popup;
    }
    // Starts as if the game was left `away` ago (no key when nullopt).
    void StartAfter(std::optional<std::chrono::seconds> away) {
        if (away) prefs->SetString("LastDateTime", IsoBefore(*away));
        scene->Start();
    }
    // Asks about the whole chain of parents, so it tells whether the player would see the pop-up
    // and not just whether its own flag is set.
    bool PopupShown() const { return popupObject->ActiveInHierarchy(); }
    // Reads the running total in memory; tests that care about saving check the "Carrots" key as
    // well.
    double Gold() const { return dm->totalGoldText; }

    OfflineEarningsManager* manager = nullptr;
    OfflineEarningsUI* ui = nullptr;
    engine::SceneObject* popupObject = nullptr;
    game::OfflineEarningsPopup* popup = nullptr;
    engine::SceneObject* claimObject = nullptr;
    engine::Button* claim = nullptr;
};

}  // namespace

TEST(OfflineEarnings, FirstRunOffersNothingAndTheFirstLeavingSavesTheTime) {
    Away club;
    // Only the printed output is silenced. The capture still receives every message, so the check
    // for errors below keeps its meaning.
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    club.StartAfter(std::nullopt);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << "a new game has no last date: no fault";
    EXPECT_FALSE(club.PopupShown()) << "the pop-up is hidden though the content left it shown";
    EXPECT_FALSE(club.ui->Armed());
    EXPECT_FALSE(club.prefs->HasKey("LastDateTime"));
    // Two seconds of play, then the loss of focus: the saved time is the start plus 2 s.
    club.Run(2);
    club.scene->NotifyFocus(false);
    EXPECT_EQ(club.prefs->GetString("LastDateTime"), "2026-12-23T06:00:02Z");
}

// Each case runs from the start of the game to the claim: the offer is shown, nothing is paid yet,
// then the click pays, saves and hides the pop-up.
TEST(OfflineEarnings, TimeAwayIsPaidAtThePassiveIncomeUpToTheCap) {
    // `shown` is the shortened form for the screen, while the log carries the plain number: 72000
    // is displayed as "72.00k" and logged as "72000".
    struct Case {
        const char* what;
        double perSecond;
        std::chrono::seconds away;
        double earnings;  // 0: no offer
        const char* shown;
    };
    const Case cases[] = {
        {"90 seconds", 10, 90s, 900, "900"},
        {"a day, capped at two hours", 10, 24h, 72000, "72.00k"},
        {"exactly the cap", 10, 7200s, 72000, "72.00k"},
        {"a second past the cap", 10, 7201s, 72000, "72.00k"},
        {"one second", 10, 1s, 10, "10"},
        {"a fraction of income", 0.5, 3s, 1.5, "1.50"},
        {"no passive income", 0, 24h, 0, ""},
        {"no time away", 10, 0s, 0, ""},
        {"clock set back an hour", 10, -1h, 0, ""},
    };
    for (const Case& c : cases) {
        Away club(c.perSecond);
        LogCapture log;
        club.StartAfter(c.away);
        // Without an offer there must be no trace of one: no pop-up, no armed claim and no line in
        // the log. The cases with no income, no time away and a clock set back all end here.
        if (c.earnings == 0) {
            EXPECT_FALSE(club.PopupShown()) << c.what;
            EXPECT_FALSE(club.ui->Armed()) << c.what;
            for (const std::string& line : log.Texts(LogLevel::Information))
                EXPECT_FALSE(line.starts_with("You've earned")) << c.what << ": " << line;
            continue;
        }
        EXPECT_TRUE(club.PopupShown()) << c.what;
        EXPECT_EQ(club.popup->earningsText->text, c.shown) << c.what;
        EXPECT_TRUE(
            log.Contains(LogLevel::Information, fmt::format("You've earned {}", c.earnings)))
            << c.what;
        EXPECT_EQ(club.Gold(), 0) << "nothing is paid before the claim: " << c.what;
        club.claim->Click();
        EXPECT_DOUBLE_EQ(club.Gold(), c.earnings) << c.what;
        // Gold is saved as text, so it is parsed before it is compared. This shows that the claim
        // reached the store and not only the total in memory.
        EXPECT_DOUBLE_EQ(std::stod(club.prefs->GetString("Carrots")), c.earnings) << c.what;
        EXPECT_EQ(club.gold->text, c.shown) << c.what;
        EXPECT_FALSE(club.PopupShown()) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Information,
                                 fmt::format("Give the player {} carrots", c.earnings)))
            << c.what;
    }
}

TEST(OfflineEarnings, WholeSecondsAreCountedTowardZero) {
    Away club;
    club.prefs->SetString("LastDateTime", IsoBefore(90s));
    // The clock is moved after the time is saved, which makes the absence 90.999 s. Rounding up
    // would offer 910; the expected 900 means the fraction is cut off.
    club.clock.AdvanceSeconds(0.999);  // 90.999 s away
    club.scene->Start();
    EXPECT_EQ(club.popup->earningsText->text, "900");
}

TEST(OfflineEarnings, AClaimPaysOnce) {
    Away club;
    club.StartAfter(90s);
    club.claim->Click();
    EXPECT_DOUBLE_EQ(club.Gold(), 900);
    // What stops a second payment is this state, not the hidden pop-up, which is why the clicks
    // below go to a button that is visible again.
    EXPECT_FALSE(club.ui->Armed());
    // Even with the pop-up brought back on screen, the button pays nothing more.
    club.popupObject->SetActive(true);
    club.claim->Click();
    club.claim->Click();
    EXPECT_DOUBLE_EQ(club.Gold(), 900);
}

// Runs the doubled offer on both sides of its price: 10 gems are just enough and leave 0, 25 leave
// 15, and 9 or 0 are refused. A refusal must change nothing and leave the ordinary claim open.
TEST(OfflineEarnings, TheDoubleButtonPaysTwiceForItsGemsOnce) {
    struct Case {
        int gems;
        bool doubled;
    };
    for (const Case c : {Case{10, true}, Case{25, true}, Case{9, false}, Case{0, false}}) {
        Away club;
        // Set before the scene starts, so the club begins with this many gems.
        club.prefs->SetInt("Gem", c.gems);
        engine::SceneObject& twiceObject = club.scene->CreateObject("Double", club.popupObject);
        engine::Button& twice = twiceObject.Add<engine::Button>();
        // The shared fixture has no double button; this test adds one and connects it to the
        // pop-up before the start.
        club.popup->doubleButton = &twice;
        int doubled = 0;
        engine::Connection counted = OfflineEarningsUI::onDoubled.Add([&] { ++doubled; });
        club.StartAfter(90s);
        // The gem counts in the table are chosen around a price of 10, so a changed price stops
        // the test instead of giving misleading failures.
        ASSERT_EQ(club.ui->doublePriceGems, 10);
        twice.Click();
        if (c.doubled) {
            EXPECT_DOUBLE_EQ(club.Gold(), 1800) << c.gems;
            EXPECT_EQ(club.dm->gem, c.gems - 10);
            EXPECT_EQ(club.prefs->GetInt("Gem"), c.gems - 10) << "the gems spent are saved";
            // The whole 1800 is booked as offline earnings, the doubled half included.
            EXPECT_DOUBLE_EQ(club.dm->Ledger().Earned(game::GoldSource::Offline), 1800);
            EXPECT_EQ(doubled, 1);
            EXPECT_FALSE(club.PopupShown());
            EXPECT_FALSE(club.ui->Armed());
        } else {
            // Refused: nothing paid or taken, and the plain claim is still there.
            EXPECT_DOUBLE_EQ(club.Gold(), 0) << c.gems;
            EXPECT_EQ(club.dm->gem, c.gems);
            EXPECT_EQ(doubled, 0);
            EXPECT_TRUE(club.PopupShown());
            club.claim->Click();
            EXPECT_DOUBLE_EQ(club.Gold(), 900);
        }
        // One offer pays once, whichever button took it.
        club.popupObject->SetActive(true);
        // Both buttons draw on the same offer. Whether it was paid doubled or plain, pressing
        // either one again adds nothing.
        twice.Click();
        club.claim->Click();
        EXPECT_DOUBLE_EQ(club.Gold(), c.doubled ? 1800 : 900) << c.gems;
        // The signal is static and outlasts this round of the loop, while its handler refers to
        // the local counter, so it is disconnected before the counter goes.
        counted.Disconnect();
    }
}

TEST(OfflineEarnings, OfferingAgainReplacesTheAmount) {
    Away club;
    club.StartAfter(90s);
    // A second offer takes the place of the first 900 and is not added to it, so the claim pays 50
    // and not 950.
    club.ui->DisplayPopup(50);
    EXPECT_EQ(club.popup->earningsText->text, "50");
    club.claim->Click();
    EXPECT_DOUBLE_EQ(club.Gold(), 50);
}

// A claim has to leave a saved time that no longer covers the seconds it paid for, even if the
// game dies straight afterwards.
TEST(OfflineEarnings, ARestartAfterAClaimDoesNotPayTheSameTimeAgain) {
    std::unique_ptr<engine::PreferenceStore> store;
    {
        Away first;
        first.StartAfter(90s);
        first.Run(5);
        first.claim->Click();
        // The saved time is now 5 s after the start. Had it stayed at 05:58:30, the next run would
        // count 115 s and offer 1150.
        EXPECT_EQ(first.prefs->GetString("LastDateTime"), "2026-12-23T06:00:05Z");
        // The game ends with no notice (a crash) right after the claim...
        store = Snapshot(*first.prefs);
    }
    // ...and comes back 20 seconds later.
    Away second(10, 7200, "en-US", std::move(store));
    // The new scene's clock begins at the fixture's start again, so 25 s puts it 20 s after the
    // saved moment: 20 times 10 is 200.
    second.clock.AdvanceSeconds(25);
    second.scene->Start();
    EXPECT_EQ(second.popup->earningsText->text, "200");
    // The save already holds the 900 from the first claim, so the payment is taken as a
    // difference.
    const double before = second.Gold();
    second.claim->Click();
    EXPECT_DOUBLE_EQ(second.Gold() - before, 200);
}

TEST(OfflineEarnings, LeavingByFocusOrPauseSavesTheUtcTime) {
    Away club;
    club.StartAfter(std::nullopt);
    // Times are saved in whole seconds, so 2.5 s of play leave 06:00:02. The half second is not
    // lost: another 0.5 s brings the clock to 3 s and the next save to 06:00:03.
    club.Run(2.5);
    club.scene->NotifyFocus(true);
    club.scene->NotifyPause(false);
    EXPECT_EQ(club.prefs->GetString("LastDateTime"), "2026-12-23T06:00:02Z")
        << "the whole seconds played are saved as they pass; coming back adds nothing";
    club.Run(0.5);
    club.scene->NotifyPause(true);
    EXPECT_EQ(club.prefs->GetString("LastDateTime"), "2026-12-23T06:00:03Z");
    club.Run(4);
    club.scene->NotifyFocus(false);
    EXPECT_EQ(club.prefs->GetString("LastDateTime"), "2026-12-23T06:00:07Z");
}

TEST(OfflineEarnings, QuittingSavesTheTimeOfTheLastFrame) {
    Away club;
    club.StartAfter(std::nullopt);
    // The time is saved while playing, with no leaving at all. After 12.5 s the store holds second
    // 12, and closing the scene at 13.1 s brings it to 13.
    club.Run(12.5);
    EXPECT_EQ(club.prefs->GetString("LastDateTime"), "2026-12-23T06:00:12Z")
        << "the last second seen is saved as the game plays, for a kill to count from";
    club.Run(0.6);
    // Closing the window: the scene goes (before the store's last save) with no other notice.
    club.scene.reset();
    EXPECT_EQ(club.prefs->GetString("LastDateTime"), "2026-12-23T06:00:13Z");
}

// Time away is worked out when the scene starts. A game that merely slept in the background was
// never restarted, so its hour is not offered.
TEST(OfflineEarnings, BackgroundWithoutARestartPaysNothing) {
    Away club;
    club.StartAfter(std::nullopt);
    club.scene->NotifyPause(true);
    club.clock.AdvanceSeconds(3600);
    club.scene->NotifyPause(false);
    club.scene->NotifyFocus(true);
    const double before = club.Gold();
    // One frame after the return gives the components a chance to act on the jump in the clock
    // before the result is checked.
    club.Frame();
    EXPECT_FALSE(club.PopupShown());
    EXPECT_EQ(club.Gold(), before) << "the hour in the background pays nothing";
}

// Saved times are in UTC and in a fixed format, so neither the offset nor the culture may change
// the seconds counted. The same store passes through three scenes, each in another time zone.
TEST(OfflineEarnings, ChangesOfCultureAndTimeZoneNeitherLoseNorInventTime) {
    auto store = engine::PreferenceStore::InMemory();
    {
        // Left in Istanbul (UTC+3) in the Turkish culture...
        Away first(10, 7200, "tr-TR", std::move(store));
        first.clock.SetLocalOffset(3h);
        first.StartAfter(std::nullopt);
        first.scene->NotifyPause(true);
        EXPECT_EQ(first.prefs->GetString("LastDateTime"), "2026-12-23T06:00:00Z");
        // The scene has to go before the store is moved out, because its destruction still writes
        // the time to the store.
        first.scene.reset();
        store = std::move(first.prefs);
    }
    {
        // ...and started an hour later in New York (UTC-5) in the American one.
        Away second(10, 7200, "en-US", std::move(store));
        second.clock.SetLocalOffset(-5h);
        second.clock.AdvanceSeconds(3600);
        second.scene->Start();
        // One real hour passed, so 3600 s times 10 are offered. Counting by local clocks would
        // take 8 h off between Istanbul and New York and leave nothing to offer.
        EXPECT_EQ(second.popup->earningsText->text, "36.00k");
        second.claim->Click();
        second.scene->NotifyFocus(false);
        second.scene.reset();
        store = std::move(second.prefs);
    }
    // A daylight saving change (the offset moving by an hour) while away moves nothing either.
    Away third(10, 7200, "en-US", std::move(store));
    third.clock.SetLocalOffset(-4h);
    // The second scene left at 07:00:00Z, one hour after the fixture's start, so just the extra 60
    // s are new and 600 is offered.
    third.clock.AdvanceSeconds(3600 + 60);
    third.scene->Start();
    EXPECT_EQ(third.popup->earningsText->text, "600");
}

TEST(OfflineEarnings, UnreadableSavedTimesPayNothing) {
    // Local date formats, a time without its zone mark, plain words and impossible dates are all
    // refused. Guessing at them could pay for time that never passed.
    for (const char* bad : {"", "23.12.2026 05:58:30", "12/23/2026 5:58:30 AM",
                            "2026-12-23T05:58:30", "yesterday", "2026-13-40T99:00:00Z"}) {
        Away club;
        club.prefs->SetString("LastDateTime", bad);
        engine::Log::SetConsoleEnabled(false);
        LogCapture log;
        club.scene->Start();
        engine::Log::SetConsoleEnabled(true);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to parse the last date time")) << bad;
        EXPECT_FALSE(club.PopupShown()) << bad;
        // The unreadable value is not kept: leaving writes the current time over it, so the fault
        // lasts for one start only.
        club.scene->NotifyFocus(false);
        EXPECT_EQ(club.prefs->GetString("LastDateTime"), "2026-12-23T06:00:00Z")
            << "the next leaving writes a readable time";
    }
}

// Calls the calculation by itself, with no scene or clock, to reach its edges: time over the cap
// counts as the cap, and a cap of 0 or less pays nothing. With -2 gold over -90 s a plain product
// would be +180, but the result must be 0.
TEST(OfflineEarnings, EarningsTable) {
    struct Case {
        double perSecond;
        long long seconds;
        int cap;
        double earnings;
    };
    const Case cases[] = {
        {10, 90, 7200, 900}, {10, 86400, 7200, 72000}, {10, -90, 7200, 0}, {0, 90, 7200, 0},
        {-2, -90, 7200, 0},  {10, 90, 0, 0},           {10, 90, -5, 0},    {2.5, 7200, 7200, 18000},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(OfflineEarningsManager::Earnings(c.perSecond, c.seconds, c.cap),
                         c.earnings)
            << c.perSecond << " " << c.seconds << " " << c.cap;
}

TEST(OfflineEarnings, MissingPopupIsReportedNotFatal) {
    Away club;
    // Taken away before the start, so the offer of 900 is worked out and then has nowhere to be
    // shown. The amount is named in the error and no gold is paid.
    club.ui->popup = nullptr;
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    club.StartAfter(90s);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "OfflineEarningsUI has no pop-up; 900 gold cannot be offered"));
    EXPECT_EQ(club.Gold(), 0);
}

namespace {

// One run of the game on a save carried over from the run before: started `clockShift` after
// the fixture's start instant, played `frames` frames, then closed (claimed first or not) or
// killed (no notice, no destruction).
enum class Ending { Quit, Kill };
// `clockShift` is counted from the fixture's start and not from the run before, so a later session
// may well begin at an earlier time, as after a clock was set back.
struct Session {
    std::chrono::seconds clockShift;
    bool claim;
    Ending ending;
    const char* offered;  // the pop-up's amount, "" for no offer
};

// Plays the sessions one after another on a single save and notes in `paid` what each one added.
// Every session lasts 60 s after its offer, which is where the repeated 60s in the table of shifts
// comes from.
std::unique_ptr<engine::PreferenceStore> PlayRuns(const std::vector<Session>& runs,
                                                  std::vector<double>& paid) {
    std::unique_ptr<engine::PreferenceStore> store;
    for (size_t i = 0; i < runs.size(); ++i) {
        const Session& r = runs[i];
        SCOPED_TRACE(fmt::format("run {}", i));
        Away club(10, 7200, "en-US", std::move(store));
        club.clock.AdvanceSeconds(static_cast<double>(r.clockShift.count()));
        club.scene->Start();
        EXPECT_EQ(club.PopupShown() ? club.popup->earningsText->text : "", r.offered);
        // The gold carries over from run to run, so only the difference belongs to this one.
        const double before = club.Gold();
        // With no pop-up on screen there is nothing to press, and the run counts as having paid 0.
        if (r.claim && club.PopupShown()) club.claim->Click();
        paid.push_back(club.Gold() - before);
        club.Run(60);
        if (r.ending == Ending::Kill) {
            // Copied while the scene is still alive: what its destruction writes afterwards goes
            // to the old store and is lost, as in a real kill.
            store = Snapshot(*club.prefs);
        } else {
            // A proper exit: the scene writes its last time first, and only then does the store
            // move on to the next run.
            club.scene.reset();
            store = std::move(club.prefs);
        }
    }
    return store;
}

}  // namespace

// The saved moment may only move forward. In the first case it stands at 60 s after the first run;
// the run three hours earlier leaves it there, and the one at 660 s is paid for the 600 s between,
// 6000 gold. That run ends at 720 s, exactly where the last one starts, so nothing is left to
// offer.
TEST(OfflineEarnings, TimeAwayCountsFromTheLatestMomentSeenWhateverTheClockDoes) {
    struct Case {
        const char* what;
        // `paid` needs one entry for each run, 0 included.
        std::vector<Session> runs;
        std::vector<double> paid;
    };
    // The first run's time is the fixture's start; later runs shift the clock from there.
    const Case cases[] = {
        {"clock set back then forward pays the time truly away once",
         {{0s, false, Ending::Quit, ""},
          {-3h, false, Ending::Quit, ""},
          {60s + 600s, true, Ending::Quit, "6.00k"},
          {60s + 600s + 60s, true, Ending::Quit, ""}},
         {0, 0, 6000, 0}},
        {"a clock set back does not lower the saved moment",
         {{0s, false, Ending::Quit, ""},
          {-24h, false, Ending::Quit, ""},
          {-24h + 30min, false, Ending::Quit, ""},
          {60s + 100s, true, Ending::Quit, "1000"}},
         {0, 0, 0, 1000}},
        {"an offer not claimed is offered again, with the new time, up to the cap",
         {{0s, false, Ending::Quit, ""},
          {60s + 100s, false, Ending::Quit, "1000"},
          {60s + 100s + 60s + 50s, false, Ending::Kill, "1.50k"},
          {60s + 100s + 60s + 50s + 60s + 3h, true, Ending::Quit, "72.00k"},
          {60s + 100s + 60s + 50s + 60s + 3h + 60s, true, Ending::Quit, ""}},
         {0, 0, 0, 72000, 0}},
        {"after a kill the time away counts from the last second played, not the last leaving",
         {{0s, false, Ending::Quit, ""},
          {60s + 100s, true, Ending::Kill, "1000"},
          {60s + 100s + 60s + 100s, true, Ending::Quit, "1000"}},
         {0, 1000, 1000}},
        {"a kill right after the offer offers the same again, never twice paid",
         {{0s, false, Ending::Quit, ""},
          {60s + 100s, false, Ending::Kill, "1000"},
          {60s + 100s, true, Ending::Kill, "1000"},
          {60s + 100s, true, Ending::Quit, ""}},
         {0, 0, 1000, 0}},
    };
    // Unclaimed seconds add up across runs. In the third case, 100 s are offered at 160 s and
    // left; the run lasts until 220 s, and at 270 s the offer is 100 + 50 s, or 1500 gold. In the
    // last case the clock restarts at 160 s, behind the saved 220 s, so no new time counts but the
    // old 100 s are still offered, until they are claimed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::SetConsoleEnabled(false);
        std::vector<double> paid;
        auto store = PlayRuns(c.runs, paid);
        engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(paid, c.paid);
    }
}

// A clock outside the years 2000 to 9000 is wrong: it pays no time away, keeps the offer and the
// last good moment for a clock set right, and never saves a time that would not read back.
TEST(OfflineEarnings, AClockOutsideTheSaneYearsPaysNothingAndSavesNoTime) {
    using std::chrono::sys_days;
    // One moment above the accepted years and two below; the last is the zero of the system clock,
    // which a device with no time set may show.
    const struct {
        const char* what;
        engine::UtcTime clock;
    } cases[] = {
        {"year 9999", engine::UtcTime(sys_days{std::chrono::year{9999} / 12 / 31} + 23h + 59min)},
        {"year 1999", engine::UtcTime(sys_days{std::chrono::year{1999} / 12 / 31})},
        {"year 1970", engine::UtcTime{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Away club;
        club.prefs->SetString("LastDateTime", "2026-12-23T05:00:00Z");
        // With a good clock this save would bring an offer, both for the waiting 100 s and for the
        // time since 05:00. That no pop-up appears is therefore due to the clock alone.
        club.prefs->SetInt("OfflineUnclaimedSeconds", 100);
        club.clock.Set(c.clock);
        engine::Log::SetConsoleEnabled(false);
        LogCapture log;
        club.scene->Start();
        // More than a minute of frames, then both ways of leaving: none of them may save a time,
        // and the warning must come once and not with every frame.
        club.Run(70);
        club.scene->NotifyFocus(false);
        club.scene->NotifyPause(true);
        engine::Log::SetConsoleEnabled(true);
        EXPECT_FALSE(club.PopupShown());
        EXPECT_EQ(club.prefs->GetString("LastDateTime"), "2026-12-23T05:00:00Z");
        EXPECT_EQ(club.prefs->GetInt("OfflineUnclaimedSeconds"), 100) << "the offer waits";
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    }
    // Played across the last sane second, the game saves that second and no later one.
    Away club;
    club.prefs->SetString("LastDateTime", "9000-12-31T23:59:00Z");
    // Starts 3 s before the year 9001 and plays for 5, so the limit is crossed during play and not
    // at the start. The save stops at 23:59:59.
    club.clock.Set(
        engine::UtcTime(sys_days{std::chrono::year{9000} / 12 / 31} + 23h + 59min + 57s));
    engine::Log::SetConsoleEnabled(false);
    club.scene->Start();
    club.Run(5);
    club.scene->NotifyFocus(false);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(club.prefs->GetString("LastDateTime"), "9000-12-31T23:59:59Z");
    // The last second saved must also be readable, or the next start would treat it as a damaged
    // time.
    EXPECT_TRUE(engine::ParseIsoUtc(club.prefs->GetString("LastDateTime")));
}

TEST(OfflineEarnings, AClockSetBackIsLoggedAndKeepsTheSavedMoment) {
    Away club;
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    // The saved time is 07:00 while the clock says 06:00, which gives the 3600 s in the message.
    club.StartAfter(-1h);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "The clock is 3600 s behind the last moment the game has seen; no "
                             "time away is paid"));
    club.Run(10);
    club.scene->NotifyFocus(false);
    // After 10 s of play the clock is still nearly an hour behind. Saving it would move the moment
    // back and let the same hour be paid again once the clock is set right.
    EXPECT_EQ(club.prefs->GetString("LastDateTime"), IsoBefore(-1h));
}

TEST(OfflineEarnings, ADamagedUnclaimedOfferIsBroughtIntoTheCap) {
    // A count below zero is treated as 0, leaving the 10 s just passed, or 100 gold. The huge one
    // is cut to the cap of 7200 s, or 72000 gold.
    for (int saved : {-50, 1'000'000}) {
        SCOPED_TRACE(saved);
        Away club;
        club.prefs->SetInt("OfflineUnclaimedSeconds", saved);
        engine::Log::SetConsoleEnabled(false);
        club.StartAfter(10s);
        engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(club.popup->earningsText->text, saved < 0 ? "100" : "72.00k");
    }
}
