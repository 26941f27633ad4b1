#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "engine/run/RunTestSupport.h"

namespace {

std::string Script(const char* name) {
    return std::string("'") + PT_FIXTURES_DIR + "/../scripts/" + name + "'";
}

// The real program on the real content, headless, on one save folder, started at `clock`.
run_test::ProgramResult Play(const run_test::TempDir& dir, const char* clock, const char* script) {
    return run_test::RunProgram(dir.path, "--headless --content '" PT_CONTENT_DIR "' --save-dir '" +
                                              dir.path.string() + "' --clock " + clock +
                                              " --seed 5 --language English --culture en-US" +
                                              " --script " + Script(script));
}

// The saved keys and their values, as the program prints them.
std::map<std::string, std::string> Saved(const run_test::TempDir& dir) {
    const auto printed =
        run_test::RunProgram(dir.path, "--save-dir '" + dir.path.string() + "' --print-prefs");
    EXPECT_EQ(printed.status, 0) << printed.err;
    std::map<std::string, std::string> keys;
    std::istringstream lines(printed.out);
    for (std::string line; std::getline(lines, line);) {
        const size_t key = line.find('\t'), type = line.find('\t', key + 1);
        if (key != std::string::npos && type != std::string::npos)
            keys[line.substr(0, key)] = line.substr(type + 1);
    }
    return keys;
}

}  // namespace

// Closing the game and starting it again later, as a player would: the time away pays the
// passive income once, up to the cap, and a clock set back pays nothing.
TEST(OfflineScript, RestartsLaterOfferTheTimeAwayOnce) {
    run_test::TempDir dir;
    auto run = Play(dir, "2026-12-23T06:00:00Z", "offline-leave.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    auto saved = Saved(dir);
    EXPECT_EQ(saved["LastDateTime"], "2026-12-23T06:00:00Z") << "saved as the game closed";
    EXPECT_EQ(saved["Carrots"], "5000");

    run = Play(dir, "2026-12-23T07:00:00Z", "offline-hour.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "offline.png"));
    saved = Saved(dir);
    EXPECT_NEAR(std::stod(saved["Carrots"]), 5000 + 3600 * 11.81, 1e-6);
    EXPECT_EQ(saved["LastDateTime"], "2026-12-23T07:00:00Z");

    run = Play(dir, "2026-12-24T07:00:00Z", "offline-day.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    saved = Saved(dir);
    EXPECT_NEAR(std::stod(saved["Carrots"]), 5000 + 3600 * 11.81 + 7200 * 11.81, 1e-6);

    // The device's clock set back a whole day: no pop-up, no gold, and the saved moment stays
    // the latest the game has seen.
    run = Play(dir, "2026-12-23T07:00:00Z", "offline-leave.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    saved = Saved(dir);
    EXPECT_NEAR(std::stod(saved["Carrots"]), 5000 + 3600 * 11.81 + 7200 * 11.81, 1e-6);
    EXPECT_EQ(saved["LastDateTime"], "2026-12-24T07:00:00Z");

    // Set forward again to an hour after that moment: the hour truly away is paid, once.
    run = Play(dir, "2026-12-24T08:00:00Z", "offline-hour-again.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    saved = Saved(dir);
    EXPECT_NEAR(std::stod(saved["Carrots"]), 5000 + 2 * 3600 * 11.81 + 7200 * 11.81, 1e-6);
}
