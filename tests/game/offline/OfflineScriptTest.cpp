#include <gtest/gtest.h>

#include <string>

#include "engine/text/IsoTime.h"
#include "game/ScriptedRun.h"

using gametest::GameOptions;
using gametest::PrintedSave;
using gametest::ScriptOption;

namespace {

// The real program on the real content, headless, on one save folder, started at `clock`.
run_test::ProgramResult Play(const run_test::TempDir& dir, const char* clock, const char* script) {
    return run_test::RunProgram(
        dir.path, GameOptions(dir, {.clock = clock, .seed = 5}) + ScriptOption(script));
}

}  // namespace

// Closing the game and starting it again later, as a player would: the time away pays the
// passive income once, up to the cap, and a clock set back pays nothing.
TEST(OfflineScript, RestartsLaterOfferTheTimeAwayOnce) {
    run_test::TempDir dir;
    auto run = Play(dir, "2026-12-23T06:00:00Z", "offline-leave.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    auto saved = PrintedSave(dir);
    EXPECT_EQ(saved.Value("LastDateTime"), "2026-12-23T06:00:00Z") << "saved as the game closed";
    EXPECT_EQ(saved.Value("Carrots"), "5000");

    run = Play(dir, "2026-12-23T07:00:00Z", "offline-hour.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "offline.png"));
    saved = PrintedSave(dir);
    EXPECT_NEAR(saved.Gold(), 5000 + 3600 * 11.81, 1e-6);
    EXPECT_EQ(saved.Value("LastDateTime"), "2026-12-23T07:00:00Z");

    run = Play(dir, "2026-12-24T07:00:00Z", "offline-day.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    saved = PrintedSave(dir);
    EXPECT_NEAR(saved.Gold(), 5000 + 3600 * 11.81 + 9000 * 11.81, 1e-6);

    // The device's clock set back a whole day: no pop-up, no gold, and the saved moment stays
    // the latest the game has seen.
    run = Play(dir, "2026-12-23T07:00:00Z", "offline-leave.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    saved = PrintedSave(dir);
    EXPECT_NEAR(saved.Gold(), 5000 + 3600 * 11.81 + 9000 * 11.81, 1e-6);
    EXPECT_EQ(saved.Value("LastDateTime"), "2026-12-24T07:00:00Z");

    // Set forward again to an hour after that moment: the hour truly away is paid, once.
    run = Play(dir, "2026-12-24T08:00:00Z", "offline-hour-again.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    saved = PrintedSave(dir);
    EXPECT_NEAR(saved.Gold(), 5000 + 2 * 3600 * 11.81 + 9000 * 11.81, 1e-6);
}

// A device clock in a year the game does not take (9999 here, where the next second is in a
// year of five digits): the first screen says so in the player's language, nothing is paid, and
// every time saved still reads back; set right again, the time truly away is paid.
TEST(OfflineScript, AClockInAWrongYearIsSaidAndPaysNothing) {
    const struct {
        const char* language;
        const char* culture;
        const char* notice;
    } languages[] = {
        {"English", "en-US",
         "The device's clock reads 9999-12-31T23:59:58Z, outside the years 2000 to 9000: time "
         "away is not paid until the clock is set right. Tap to close."},
        {"Türkçe", "tr-TR",
         "Cihazın saati 9999-12-31T23:59:58Z gösteriyor, 2000 ile 9000 yılları dışında: saat "
         "düzeltilene kadar uzaktayken kazanç ödenmez. Kapatmak için dokunun."},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        run_test::TempDir dir;
        ASSERT_EQ(Play(dir, "2026-12-23T06:00:00Z", "offline-leave.txt").status, 0);
        run_test::WriteFile(dir / "wrong.txt",
                            std::string("frames 2\nexpect-active Canvas/SaveNotice/Notice true\n"
                                        "expect-text Canvas/SaveNotice/Notice/NoticeText ") +
                                l.notice +
                                "\nexpect-active Canvas/Panels/OfflineEarnings/"
                                "OfflineEarningsPopup false\n"
                                "click Canvas/BottomBar/ShopButton\nwait 3\n"
                                "tap-on Canvas/SaveNotice/Notice\nframes 2\n"
                                "expect-active Canvas/SaveNotice/Notice false\nquit\n");
        const auto run =
            run_test::RunProgram(dir.path, GameOptions(dir, {.clock = "9999-12-31T23:59:58Z",
                                                             .seed = 5,
                                                             .language = l.language,
                                                             .culture = l.culture}) +
                                               " --script '" + (dir / "wrong.txt").string() + "'");
        ASSERT_EQ(run.status, 0) << run.err;
        PrintedSave saved(dir);
        EXPECT_LT(saved.Gold(), 5000 + 4 * 11.81) << "only the seconds played are paid";
        EXPECT_EQ(saved.Value("LastDateTime"), "2026-12-23T06:00:00Z");
        for (const char* key : {"LastDateTime", "SeasonStartTime", "SeasonEndTime",
                                "LastPlayedTime", "GoldRewardsTime", "DoubleStartTime"}) {
            if (saved.HasKey(key)) {
                EXPECT_TRUE(engine::ParseIsoUtc(saved.Value(key))) << key << " " << saved;
            }
        }
        // The clock set right an hour after the last good moment pays that hour.
        run_test::WriteFile(dir / "right.txt",
                            "frames 2\nexpect-text **/OfflineEarningsText 42.52k\nquit\n");
        const auto right = run_test::RunProgram(
            dir.path, GameOptions(dir, {.clock = "2026-12-23T07:00:00Z", .seed = 5}) +
                          " --script '" + (dir / "right.txt").string() + "'");
        EXPECT_EQ(right.status, 0) << right.err;
    }
}

// The README's picture: a day and two hours away, in both languages.
TEST(OfflineScript, TheReadmePicturesOfTheOfflinePopUpAreMadeInBothLanguages) {
    for (const auto& [language, culture] : gametest::kShownLanguages) {
        SCOPED_TRACE(language);
        run_test::TempDir dir;
        for (const auto& [clock, script] :
             {std::pair{"2026-12-23T06:00:00Z", "offline-leave.txt"},
              std::pair{"2026-12-24T08:00:00Z", "readme-offline.txt"}}) {
            const auto run = run_test::RunProgram(
                dir.path,
                GameOptions(dir, {.clock = clock, .language = language, .culture = culture}) +
                    ScriptOption(script));
            ASSERT_EQ(run.status, 0) << script << "\n" << run.err;
        }
        EXPECT_TRUE(std::filesystem::exists(dir / "offline.png"));
    }
}
