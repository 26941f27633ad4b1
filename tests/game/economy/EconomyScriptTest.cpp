#include <gtest/gtest.h>

#include <sstream>

#include "game/ScriptedRun.h"

using gametest::GameOptions;
using gametest::PrintedSave;
using gametest::ScriptOption;

namespace {

// The fixed seed keeps two runs alike, so a difference between their saves comes from the scripts
// alone.
std::string Common(const run_test::TempDir& dir) {
    return GameOptions(dir, {.seed = 3, .culture = ""});
}

}  // namespace

TEST(EconomyScript, TapsOnThePitchPayAndAreSaved) {
    // The gifted players pay passive income meanwhile: compare with the same frames untapped.
    const std::string script =
        run_test::ReadFile(std::string(PT_FIXTURES_DIR) + "/../scripts/economy-taps.txt");
    std::string untapped;
    std::istringstream lines(script);
    // A tap takes two frames (the touch goes down, then lifts): the idle run waits them out.
    for (std::string line; std::getline(lines, line);)
        untapped += line.starts_with("tap") ? std::string("frames 2\n") : line + "\n";
    run_test::TempDir tapped, idle;
    run_test::WriteFile(idle / "untapped.txt", untapped);
    const auto a =
        run_test::RunProgram(tapped.path, Common(tapped) + ScriptOption("economy-taps.txt"));
    ASSERT_EQ(a.status, 0) << a.err;
    const auto b = run_test::RunProgram(idle.path, Common(idle) + " --script untapped.txt");
    ASSERT_EQ(b.status, 0) << b.err;
    const double withTaps = PrintedSave(tapped).Gold(), without = PrintedSave(idle).Gold();
    ASSERT_GE(without, 5000);
    // Three taps at club house level 1: a gold each and a share of the players' income a
    // second (2% at level 1; the gifted squad earns some gold a second, well under 50).
    EXPECT_GT(withTaps - without, 3) << "the share of the players' income is paid too";
    EXPECT_LT(withTaps - without, 3 * (1 + 0.02 * 50));
}

TEST(EconomyScript, ClubHouseUpgradesFollowTheTiersAndRaiseTheTapIncome) {
    run_test::TempDir dir;
    const auto run =
        run_test::RunProgram(dir.path, Common(dir) + ScriptOption("economy-clubhouse.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "clubhouse.png"));
    const PrintedSave save(dir);
    // The tap income starts at 1 and stands at 3 after the two upgrades.
    EXPECT_TRUE(save.Holds("Increment\tint\t3")) << save;
    EXPECT_GE(save.Gold(), 3500) << "5000 less 500 and 1000, plus the squad's income";
}

TEST(EconomyScript, TheCKeyDoublesTheGoldOnlyWithDev) {
    struct Case {
        const char* extra;
        const char* goldShown;
    };
    // The options are joined by plain concatenation, hence the leading space in " --dev". The
    // script's own expect-text line compares the counter, 5000 doubled or left alone, so the exit
    // status is the verdict.
    for (const Case c : {Case{" --dev", "10.00k"}, Case{"", "5.00k"}}) {
        run_test::TempDir dir;
        run_test::WriteFile(dir / "c.txt",
                            std::string("frames 2\nkey C\nframes 1\n"
                                        "expect-text Canvas/TopBar/GoldCounter/GoldText ") +
                                c.goldShown + "\nquit\n");
        const auto run = run_test::RunProgram(dir.path, Common(dir) + c.extra + " --script c.txt");
        EXPECT_EQ(run.status, 0) << "options:" << c.extra << "\n" << run.err;
    }
}

TEST(EconomyScript, TheReadmePicturesOfTheClubHouseAreMadeInBothLanguages) {
    for (const auto& [language, culture] : gametest::kShownLanguages) {
        SCOPED_TRACE(language);
        run_test::TempDir dir;
        const auto run = run_test::RunProgram(
            dir.path, GameOptions(dir, {.language = language, .culture = culture}) +
                          ScriptOption("readme-clubhouse.txt"));
        // A failed assertion leaves the whole test, so the remaining languages are not tried; the
        // trace names the one that failed.
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::filesystem::exists(dir / "clubhouse.png"));
        EXPECT_TRUE(std::filesystem::exists(dir / "doubling.png"));
    }
}

// The buy amount switch prices several levels on the shop and the club house, a MAX press buys
// what the gold pays for, and the choice is there again at the next start.
TEST(EconomyScript, TheBuyAmountIsSharedBuysManyLevelsAndLastsAcrossStarts) {
    for (const auto& [language, culture] : gametest::kShownLanguages) {
        SCOPED_TRACE(language);
        run_test::TempDir dir;
        const auto run = run_test::RunProgram(
            dir.path, GameOptions(dir, {.language = language, .culture = culture}) +
                          ScriptOption("readme-buy-amount.txt"));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::filesystem::exists(dir / "buy-amount-shop.png"));
        EXPECT_TRUE(std::filesystem::exists(dir / "buy-amount-house.png"));
        const PrintedSave save(dir);
        EXPECT_TRUE(save.Holds("Increment\tint\t5")) << save;
        EXPECT_TRUE(save.Holds("BuyAmount\tint\t0")) << save;
    }
    run_test::TempDir dir;
    ASSERT_EQ(
        run_test::RunProgram(dir.path, Common(dir) + ScriptOption("readme-buy-amount.txt")).status,
        0);
    const auto again =
        run_test::RunProgram(dir.path, Common(dir) + ScriptOption("economy-buy-amount-again.txt"));
    EXPECT_EQ(again.status, 0) << again.err;
}

// The income label shows what the players pay a second from the very first frame, before a
// second has been counted, and through the second after it, in which the players' pay has only
// begun (a new game's gifted players pay 2.31 + 3.58 + 5.92).
TEST(EconomyScript, TheIncomeLabelShowsTheIncomeFromTheFirstFrame) {
    for (const char* wait : {"0", "0.5", "1.2", "1.8", "2.5", "3.5"}) {
        run_test::TempDir dir;
        run_test::WriteFile(dir / "first.txt",
                            std::string("wait ") + wait +
                                "\nexpect-text Canvas/TopBar/CpsCounter/CpsText 11.81 cps\nquit\n");
        const auto run = run_test::RunProgram(dir.path, GameOptions(dir) + " --script first.txt");
        EXPECT_EQ(run.status, 0) << "after " << wait << " s: " << run.err;
    }
}
