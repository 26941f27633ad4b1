/*
 * Checks the guard macros, which log a message and leave the calling function when a condition
 * holds: FAIL_IF returns nothing, FAIL_IF_V a given value. Small functions with one guard each are
 * called with good and bad input, and a LogCapture shows which lines were written. The console is
 * off meanwhile and has to be switched on again at the end of each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Guard.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::LogLine;

namespace {

// Counts how far it got: 0 when the guard returned, 1 when it ran on.
void GuardedStep(const int* required, int& steps) {
    // Returns before the pointer is read below.
    FAIL_IF(!required, Warning, "no value to read");
    steps += *required;
}

std::optional<int> GuardedLookup(const std::vector<int>& values, int index) {
    // The size is cast to int so that -1 compares as a negative number; as an unsigned value it
    // would turn huge.
    FAIL_IF_V(index < 0 || index >= static_cast<int>(values.size()), std::nullopt, Error,
              "no entry {} in a list of {}", index, values.size());
    // The cast cannot wrap, because the guard has already turned negative indices away.
    return values[static_cast<size_t>(index)];
}

int GuardedInfo(bool missing) {
    FAIL_IF_V(missing, -1, Info, "nothing to count");
    return 1;
}

}  // namespace

TEST(Guard, ReturnsWithOneWarningWhenTheReferenceIsMissingAndRunsOnOtherwise) {
    engine::Log::SetConsoleEnabled(false);
    LogCapture capture;
    int steps = 0;
    GuardedStep(nullptr, steps);
    EXPECT_EQ(steps, 0);
    // Compares the complete list, so a second line would fail the test too.
    EXPECT_EQ(capture.Lines(), (std::vector<LogLine>{{LogLevel::Warning, "no value to read"}}));

    capture.Clear();
    const int one = 1;
    GuardedStep(&one, steps);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(capture.Lines().empty());
    engine::Log::SetConsoleEnabled(true);
}

TEST(Guard, ReturnsTheGivenValueAndFormatsTheMessageAtTheGivenLevel) {
    engine::Log::SetConsoleEnabled(false);
    const std::vector<int> values{7, 8};
    struct Case {
        int index;
        std::optional<int> result;
        // Empty where the guard lets the index pass, since a guard that does not fire must stay
        // silent.
        std::vector<LogLine> lines;
    };
    const Case cases[] = {
        {0, 7, {}},
        {1, 8, {}},
        {2, std::nullopt, {{LogLevel::Error, "no entry 2 in a list of 2"}}},
        {-1, std::nullopt, {{LogLevel::Error, "no entry -1 in a list of 2"}}},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the lines of earlier ones out.
        LogCapture capture;
        EXPECT_EQ(GuardedLookup(values, c.index), c.result) << "index " << c.index;
        EXPECT_EQ(capture.Lines(), c.lines) << "index " << c.index;
    }
    LogCapture capture;
    EXPECT_EQ(GuardedInfo(true), -1);
    EXPECT_EQ(GuardedInfo(false), 1);
    // The level written as Info in the guard arrives as LogLevel::Information; the call that
    // passed added no line.
    EXPECT_EQ(capture.Lines(), (std::vector<LogLine>{{LogLevel::Information, "nothing to count"}}));
    engine::Log::SetConsoleEnabled(true);
}

TEST(Guard, IsOneStatementInsideAnIfWithoutBraces) {
    engine::Log::SetConsoleEnabled(false);
    LogCapture capture;
    // The guard expands to a single statement, so the else binds to the outer if.
    auto pick = [](bool outer, bool missing) {
        if (outer)
            FAIL_IF_V(missing, std::string("guarded"), Warning, "missing");
        else
            return std::string("else");
        return std::string("ran on");
    };
    EXPECT_EQ(pick(true, true), "guarded");
    EXPECT_EQ(pick(true, false), "ran on");
    EXPECT_EQ(pick(false, true), "else");
    // One warning from three calls: the last has missing set as well, but its else branch never
    // reaches the guard.
    EXPECT_EQ(capture.Texts(LogLevel::Warning), std::vector<std::string>{"missing"});
    engine::Log::SetConsoleEnabled(true);
}
