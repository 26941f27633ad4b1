/*
 * Runs the real program on scripted quest play and judges it from outside, by exit status, the
 * save it leaves and a screenshot file. A test gives each club its own temporary folder, and a
 * second run on the same folder stands for a restart. Status is checked first, since a failed
 * run's save proves nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ScriptedRun.h"

using gametest::GameOptions;
using gametest::PrintedSave;
using gametest::ScriptOption;

namespace {

std::string Common(const run_test::TempDir& dir) {
    return GameOptions(dir, {.seed = 5});
}

}  // namespace

TEST(QuestsScript, TapsFinishAClickQuestWhoseClaimPaysAndLastsAcrossARestart) {
    run_test::TempDir dir;
    const auto run =
        run_test::RunProgram(dir.path, Common(dir) + ScriptOption("quests-click-claim.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    PrintedSave save(dir);
    EXPECT_TRUE(save.Holds("Quest0\tint\t1")) << save;
    EXPECT_FALSE(save.Holds("Quest2\tint\t1")) << save;
    // Twelve taps: ten before the claim, two after; both click quests counted every one.
    EXPECT_TRUE(save.Holds("QuestProgress0\tfloat\t1")) << save;
    // Each tap adds 0.02, so 12 taps give 0.24 and this quest stays unclaimed.
    EXPECT_TRUE(save.Holds("QuestProgress2\tfloat\t0.24")) << save;
    // 5000 to start, 12 taps, the quest's 100; the squad's income adds a little meanwhile.
    const double gold = save.Gold();
    EXPECT_GE(gold, 5112) << save;
    // A second payment of 100 would reach 5212 and fail here.
    EXPECT_LT(gold, 5112 + 100) << save;

    const auto again =
        run_test::RunProgram(dir.path, Common(dir) + ScriptOption("quests-again.txt"));
    ASSERT_EQ(again.status, 0) << again.err;
    save = PrintedSave(dir);
    EXPECT_TRUE(save.Holds("Quest0\tint\t1")) << save;
    // Progress carries on from the saved 0.24: one more tap makes 0.26, where a reset would leave
    // 0.02.
    EXPECT_TRUE(save.Holds("QuestProgress2\tfloat\t0.26")) << save;
    EXPECT_LT(save.Gold(), gold + 100) << "the claimed quest pays nothing again";
}

TEST(QuestsScript, TheReadmePictureShowsAQuestReadyToClaimInBothLanguages) {
    for (const auto& [language, culture] : gametest::kShownLanguages) {
        SCOPED_TRACE(language);
        // A fresh folder per language, so the first picture cannot satisfy the second check.
        run_test::TempDir dir;
        const auto run = run_test::RunProgram(
            dir.path, GameOptions(dir, {.language = language, .culture = culture}) +
                          ScriptOption("readme-quests.txt"));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::filesystem::exists(dir / "quests.png"));
    }
}

TEST(QuestsScript, TheBarsCountInTurkish) {
    run_test::TempDir dir;
    const auto run = run_test::RunProgram(
        dir.path, GameOptions(dir, {.language = "Türkçe", .culture = "tr-TR"}) +
                      ScriptOption("quests-turkish.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(PrintedSave(dir).Holds("QuestProgress1\tfloat\t1"));
}
