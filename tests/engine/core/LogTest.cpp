/*
 * Checks what LogCapture records and when a log line is formatted at all. A line is wanted if a
 * capture is listening or the console shows its level; otherwise its arguments are left alone.
 * Console and verbose settings are global, so the tests put them back.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

using engine::LogCapture;
using engine::LogLevel;

TEST(Log, CaptureRecordsLinesWithTheirLevelsInOrder) {
    engine::Log::SetConsoleEnabled(false);
    LogCapture capture;
    engine::Log::Info("first");
    engine::Log::Error("Hatalı eleven indeksi: {}", -1);
    engine::Log::Warning("third");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Hatalı eleven indeksi: -1"));
    // Level and text must both match.
    EXPECT_FALSE(capture.Contains(LogLevel::Information, "Hatalı eleven indeksi: -1"));
    EXPECT_EQ(capture.Texts(LogLevel::Information), std::vector<std::string>{"first"});
    engine::Log::SetConsoleEnabled(true);
}

namespace {

// A value that counts how often it is formatted.
struct CountedArgument {
    // A pointer, so the count reaches the test even if the argument is copied on its way.
    int* formatted;
};

}  // namespace

template <>
struct fmt::formatter<CountedArgument> : fmt::formatter<int> {
    auto format(const CountedArgument& a, format_context& ctx) const {
        // Counts first and then prints the new count, so the first formatting gives "n 1".
        ++*a.formatted;
        return fmt::formatter<int>::format(*a.formatted, ctx);
    }
};

TEST(Log, LinesThatReachNobodyAreNotFormatted) {
    int formatted = 0;
    engine::Log::SetConsoleEnabled(false);
    engine::Log::Info("n {}", CountedArgument{&formatted});
    engine::Log::Error("n {}", CountedArgument{&formatted});
    EXPECT_EQ(formatted, 0);
    // Neither console nor capture is there to receive it.
    EXPECT_FALSE(engine::Log::Wanted(LogLevel::Warning));
    {
        LogCapture capture;
        engine::Log::Info("n {}", CountedArgument{&formatted});
        EXPECT_EQ(capture.Texts(LogLevel::Information), std::vector<std::string>{"n 1"});
    }
    // The console shows warnings and errors, and information lines only when verbose.
    engine::Log::SetConsoleEnabled(true);
    EXPECT_FALSE(engine::Log::Wanted(LogLevel::Information));
    EXPECT_TRUE(engine::Log::Wanted(LogLevel::Warning));
    EXPECT_TRUE(engine::Log::Wanted(LogLevel::Error));
    engine::Log::SetVerbose(true);
    EXPECT_TRUE(engine::Log::Wanted(LogLevel::Information));
    engine::Log::SetVerbose(false);
    EXPECT_FALSE(engine::Log::Wanted(LogLevel::Information));
    // Only the captured line was formatted; asking Wanted formats nothing.
    EXPECT_EQ(formatted, 1);
}
