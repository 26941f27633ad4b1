#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/ScriptedRun.h"

using gametest::ExpectLines;
using gametest::GameOptions;
using gametest::PrintedSave;
using gametest::ScriptOption;

namespace {

std::string Common(const run_test::TempDir& dir) {
    return GameOptions(dir, {.seed = 11, .culture = ""});
}

}  // namespace

TEST(SquadScript, BuyFieldAndChooseTheBestElevenInTheMainScene) {
    run_test::TempDir dir;
    const auto run = run_test::RunProgram(
        dir.path, Common(dir) + " --dev" + ScriptOption("squad-buy-and-field.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "squad-eleven.png"));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "squad-pitch.png"));
    const PrintedSave save(dir);
    ExpectLines(save,
                {"FreePlayer\tint\t1", "Upgrade3\tint\t1", "Upgrade12\tint\t1", "Eleven0\tint\t12",
                 "Eleven1\tint\t3", "Eleven7\tint\t1", "Eleven10\tint\t2"});
    EXPECT_FALSE(save.HasKey("Upgrade4")) << "nothing else was bought";

    // The next start restores the eleven from the save and gives nothing again.
    const auto again =
        run_test::RunProgram(dir.path, Common(dir) + ScriptOption("squad-again.txt"));
    ASSERT_EQ(again.status, 0) << again.err;
    // Player 0 is still owned at level 1 while player 12 holds slot 0; a second gift would have
    // fielded players 0 to 2 again.
    ExpectLines(PrintedSave(dir), {"Upgrade0\tint\t1", "Eleven0\tint\t12"});
}

// The eleven's card of a slot offers the owned players of its position with their power, and a
// press fields the one chosen, weaker or not; in both languages.
TEST(SquadScript, TheElevensCardsChooseWhoPlaysInTheirSlot) {
    for (const auto& [language, culture] : gametest::kShownLanguages) {
        SCOPED_TRACE(language);
        run_test::TempDir dir;
        const auto run = run_test::RunProgram(
            dir.path, GameOptions(dir, {.language = language, .culture = culture}) + " --dev" +
                          ScriptOption("readme-eleven-pick.txt"));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::filesystem::exists(dir / "eleven-pick.png"));
        const PrintedSave save(dir);
        EXPECT_TRUE(save.Holds("Upgrade11\tint\t1")) << save;
        EXPECT_TRUE(save.Holds("Eleven10\tint\t2")) << "the striker chosen by hand plays";
    }
}
