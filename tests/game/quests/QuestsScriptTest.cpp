#include <gtest/gtest.h>

#include <string>

#include "engine/run/RunTestSupport.h"

namespace {

std::string Script(const char* name) {
    return std::string("--script '") + PT_FIXTURES_DIR + "/../scripts/" + name + "'";
}

std::string Common(const run_test::TempDir& dir) {
    return "--headless --content '" PT_CONTENT_DIR "' --save-dir '" + dir.path.string() +
           "' --clock 2026-12-23T06:00:00Z --seed 5 --language English --culture en-US ";
}

std::string Prefs(const run_test::TempDir& dir) {
    const auto r =
        run_test::RunProgram(dir.path, "--save-dir '" + dir.path.string() + "' --print-prefs");
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

double SavedGold(const std::string& prefs) {
    const std::string key = "Carrots\tstring\t";
    const size_t at = prefs.find(key);
    if (at == std::string::npos) return -1;
    return std::stod(prefs.substr(at + key.size(), prefs.find('\n', at) - at - key.size()));
}

bool Has(const std::string& prefs, const std::string& line) {
    return prefs.find(line + "\n") != std::string::npos;
}

}  // namespace

TEST(QuestsScript, TapsFinishAClickQuestWhoseClaimPaysAndLastsAcrossARestart) {
    run_test::TempDir dir;
    const auto run = run_test::RunProgram(dir.path, Common(dir) + Script("quests-click-claim.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    std::string prefs = Prefs(dir);
    EXPECT_TRUE(Has(prefs, "Quest0\tint\t1")) << prefs;
    EXPECT_FALSE(Has(prefs, "Quest2\tint\t1")) << prefs;
    // Twelve taps: ten before the claim, two after; both click quests counted every one.
    EXPECT_TRUE(Has(prefs, "QuestProgress0\tfloat\t1")) << prefs;
    EXPECT_TRUE(Has(prefs, "QuestProgress2\tfloat\t0.24")) << prefs;
    // 5000 to start, 12 taps, the quest's 100; the squad's income adds a little meanwhile.
    const double gold = SavedGold(prefs);
    EXPECT_GE(gold, 5112) << prefs;
    EXPECT_LT(gold, 5112 + 100) << prefs;

    const auto again = run_test::RunProgram(dir.path, Common(dir) + Script("quests-again.txt"));
    ASSERT_EQ(again.status, 0) << again.err;
    prefs = Prefs(dir);
    EXPECT_TRUE(Has(prefs, "Quest0\tint\t1")) << prefs;
    EXPECT_TRUE(Has(prefs, "QuestProgress2\tfloat\t0.26")) << prefs;
    EXPECT_LT(SavedGold(prefs), gold + 100) << "the claimed quest pays nothing again";
}

TEST(QuestsScript, TheReadmePictureShowsAQuestReadyToClaimInBothLanguages) {
    for (const char* language :
         {"--language English --culture en-US", "--language Türkçe --culture tr-TR"}) {
        SCOPED_TRACE(language);
        run_test::TempDir dir;
        const auto run = run_test::RunProgram(
            dir.path, "--headless --content '" PT_CONTENT_DIR "' --save-dir '" + dir.path.string() +
                          "' --clock 2026-12-23T06:00:00Z --seed 1 " + language + " " +
                          Script("readme-quests.txt"));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::filesystem::exists(dir / "quests.png"));
    }
}
