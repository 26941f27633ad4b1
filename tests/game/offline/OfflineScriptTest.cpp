#include <gtest/gtest.h>

#include <string>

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
    EXPECT_NEAR(saved.Gold(), 5000 + 3600 * 11.81 + 7200 * 11.81, 1e-6);

    // The device's clock set back a whole day: no pop-up, no gold, and the saved moment stays
    // the latest the game has seen.
    run = Play(dir, "2026-12-23T07:00:00Z", "offline-leave.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    saved = PrintedSave(dir);
    EXPECT_NEAR(saved.Gold(), 5000 + 3600 * 11.81 + 7200 * 11.81, 1e-6);
    EXPECT_EQ(saved.Value("LastDateTime"), "2026-12-24T07:00:00Z");

    // Set forward again to an hour after that moment: the hour truly away is paid, once.
    run = Play(dir, "2026-12-24T08:00:00Z", "offline-hour-again.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    saved = PrintedSave(dir);
    EXPECT_NEAR(saved.Gold(), 5000 + 2 * 3600 * 11.81 + 7200 * 11.81, 1e-6);
}
