/*
 * Exercises the guards that log one message and leave the function when their condition holds:
 * FAIL_IF where nothing is returned, FAIL_IF_V where a value is. Small guarded helpers are called
 * with good and bad input, and a LogCapture collects what they log for comparison. The tests that
 * log switch the console off first and on again at the end, since that setting outlives a single
 * test. The last test feeds strings straight to the functions that shorten signatures and paths.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::LogLine;

namespace {

// Counts how far it got: 0 when the guard returned, 1 when it ran on.
void GuardedStep(const int* required, int& steps) {
    // Must stand before the dereference: a null pointer leaves here with steps untouched. Moving
    // this guard within the file also changes the place that
    // SaysWhichFunctionFileAndLineItStandsAt expects for it; the same goes for the guards in
    // GuardedLookup and Counter.
    FAIL_IF(!required, Warning, "no value to read");
    steps += *required;
}

std::optional<int> GuardedLookup(const std::vector<int>& values, int index) {
    // The size is cast to int so that both bounds are compared as signed numbers. With two values,
    // index 2 meets 2 >= 2 and returns nullopt, and the index and the size fill the two braces in
    // that order.
    FAIL_IF_V(index < 0 || index >= static_cast<int>(values.size()), std::nullopt, Error,
              "no entry {} in a list of {}", index, values.size());
    // The cast cannot wrap, because negative indexes have already left through the guard.
    return values[static_cast<size_t>(index)];
}

int GuardedInfo(bool missing) {
    FAIL_IF_V(missing, -1, Info, "nothing to count");
    return 1;
}

struct Counter {
    int count = 0;
    void Step(const int* by) {
        // The guard's return leaves just this lambda, not Step. It sits in a lambda inside a
        // member function so that the reported name can be checked for that nesting.
        auto add = [this](const int* value) {
            FAIL_IF(!value, Warning, "no step");
            count += *value;
        };
        add(by);
    }
};

}  // namespace

TEST(Guard, ReturnsWithOneWarningWhenTheReferenceIsMissingAndRunsOnOtherwise) {
    engine::Log::SetConsoleEnabled(false);
    LogCapture capture;
    int steps = 0;
    GuardedStep(nullptr, steps);
    EXPECT_EQ(steps, 0);
    // Comparing the whole list also fails on a second, unwanted line. The place each line came
    // from is checked in a test of its own.
    EXPECT_EQ(capture.Lines(), (std::vector<LogLine>{{LogLevel::Warning, "no value to read"}}));

    // Without this the warning from the null call would still be there, and the check for no lines
    // would fail.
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
        std::vector<LogLine> lines;
    };
    const Case cases[] = {
        {0, 7, {}},
        {1, 8, {}},
        {2, std::nullopt, {{LogLevel::Error, "no entry 2 in a list of 2"}}},
        {-1, std::nullopt, {{LogLevel::Error, "no entry -1 in a list of 2"}}},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the error of index 2 is not counted again for index -1.
        LogCapture capture;
        EXPECT_EQ(GuardedLookup(values, c.index), c.result) << "index " << c.index;
        EXPECT_EQ(capture.Lines(), c.lines) << "index " << c.index;
    }
    LogCapture capture;
    EXPECT_EQ(GuardedInfo(true), -1);
    EXPECT_EQ(GuardedInfo(false), 1);
    // The guard's short level name Info arrives as LogLevel::Information. The second call passes
    // its guard and adds no line.
    EXPECT_EQ(capture.Lines(), (std::vector<LogLine>{{LogLevel::Information, "nothing to count"}}));
    engine::Log::SetConsoleEnabled(true);
}

TEST(Guard, IsOneStatementInsideAnIfWithoutBraces) {
    engine::Log::SetConsoleEnabled(false);
    LogCapture capture;
    // The guard expands to a single statement, so the else binds to the outer if.
    auto pick = [](bool outer, bool missing) {
        // The missing braces are what is tested: with braces added, the else would bind correctly
        // whatever the guard expanded to.
        if (outer)
            FAIL_IF_V(missing, std::string("guarded"), Warning, "missing");
        else
            return std::string("else");
        return std::string("ran on");
    };
    EXPECT_EQ(pick(true, true), "guarded");
    EXPECT_EQ(pick(true, false), "ran on");
    // Here missing is true as well, but the guard is in the branch not taken, so it logs nothing
    // and the capture ends with a single warning.
    EXPECT_EQ(pick(false, true), "else");
    EXPECT_EQ(capture.Texts(LogLevel::Warning), std::vector<std::string>{"missing"});
    engine::Log::SetConsoleEnabled(true);
}

TEST(Guard, SaysWhichFunctionFileAndLineItStandsAt) {
    engine::Log::SetConsoleEnabled(false);
    LogCapture capture;
    int steps = 0;
    GuardedStep(nullptr, steps);
    GuardedLookup({}, 3);
    Counter counter;
    counter.Step(nullptr);
    // An ASSERT rather than an EXPECT, because the checks after it index the first three lines.
    ASSERT_EQ(capture.Lines().size(), 3u);
    // The line numbers are those of the guards above; the anonymous namespace is left out and a
    // lambda is named by the function it is written in.
    EXPECT_EQ(capture.Lines()[0].where, "in GuardedStep, tests/engine/core/GuardTest.cpp:19");
    EXPECT_EQ(capture.Lines()[1].where, "in GuardedLookup, tests/engine/core/GuardTest.cpp:24");
    EXPECT_EQ(capture.Lines()[2].where, "in Counter::Step, tests/engine/core/GuardTest.cpp:38");
    EXPECT_EQ(capture.Lines()[2].text, "no step");
    engine::Log::SetConsoleEnabled(true);
}

TEST(Guard, FunctionNamesAndSourcePathsAreCutFromWhatTheCompilerGives) {
    using engine::guard::FunctionName;
    using engine::guard::SourcePath;
    const std::pair<std::string_view, std::string_view> functions[] = {
        {"void game::UIManager::OnStart()", "game::UIManager::OnStart"},
        {"std::optional<int> Lookup(const std::vector<int>&, int)", "Lookup"},
        {"std::map<int, int> game::Table::Rows(int) const", "game::Table::Rows"},
        {"auto game::X::F()::(anonymous class)::operator()() const", "game::X::F"},
        {"game::X::F()::<lambda(int)>", "game::X::F"},
        {"void f(T) [with T = int]", "f"},
        {"Name", "Name"},
    };
    // Return type, parameters and whatever follows them are dropped, and a lambda's own part goes
    // too. Spaces inside template arguments, as in std::map<int, int>, must not be taken for the
    // start of the name.
    for (const auto& [signature, name] : functions)
        EXPECT_EQ(FunctionName(signature), name) << signature;
    const std::pair<std::string_view, std::string_view> files[] = {
        {"/work/wt/floors/src/game/shell/UIManager.cpp", "src/game/shell/UIManager.cpp"},
        {"/home/me/src/pitch/tests/engine/core/GuardTest.cpp", "tests/engine/core/GuardTest.cpp"},
        {"/build/app/main.cpp", "app/main.cpp"},
        {"Guard.cpp", "Guard.cpp"},
    };
    // The path starts at the src or tests folder; where both occur, as in the second row, the
    // later one counts. With neither, the last folder and the file name remain, and a bare file
    // name stays as it is.
    for (const auto& [file, path] : files) EXPECT_EQ(SourcePath(file), path) << file;
}
