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
    EXPECT_FALSE(capture.Contains(LogLevel::Information, "Hatalı eleven indeksi: -1"));
    EXPECT_EQ(capture.Texts(LogLevel::Information), std::vector<std::string>{"first"});
    engine::Log::SetConsoleEnabled(true);
}
