/*
 * Checks that a writer killed at a random moment leaves a file holding one whole frame. In each
 * round a forked child commits numbered frames without end, tells the parent through a pipe once
 * the first is saved, and is killed after a random delay. The parent then reopens the file, reads
 * the frame number and works out from it what each other key must hold. Any key from a different
 * frame means that a commit was cut in half.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "StoreTestSupport.h"
#include "engine/store/PreferenceStore.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using store_test::RawDb;
using store_test::TempDir;

namespace {

std::string Club(int frame) {
    return "club-" + std::to_string(frame);
}
// Gives 50 to 5049 characters: frame 135 gives 5045 'f's, and frame 136 wraps round to 82 'g's.
std::string Note(int frame) {
    // Lengths vary so that frames touch different numbers of pages.
    return std::string(static_cast<std::size_t>(50 + frame * 37 % 5000),
                       static_cast<char>('a' + frame % 26));
}

// Runs in the forked child: commits frame after frame until it is killed. Each frame sets
// every key from the same number, so a reader can tell whether a frame was cut in half.
[[noreturn]] void WriteFramesForever(const std::filesystem::path& file, int readyFd) {
    engine::Log::SetConsoleEnabled(false);
    auto store = PreferenceStore::Open(file);
    // A store in memory would leave no file to examine. _exit ends the child without running the
    // test program's own exit steps.
    if (!store->IsPersistent()) ::_exit(2);
    for (int frame = 0;; ++frame) {
        store->SetInt("Frame", frame);
        store->SetInt("Gold", frame * 3);
        store->SetFloat("Ratio", static_cast<float>(frame) * 0.5f);
        store->SetString("Club", Club(frame));
        store->SetString("Note", Note(frame));
        // The key comes and goes with each frame, so deletions are covered as well as writes.
        if (frame % 2 == 1)
            store->SetInt("Odd", frame);
        else
            store->DeleteKey("Odd");
        // Saves at frames 39, 79 and so on, so a kill may also land while the log is being folded
        // in.
        if (frame % 40 == 39)
            store->Save();
        else
            store->CommitFrame();
        // Sent after frame 0 is committed, so the parent can count on at least one frame in the
        // file.
        if (frame == 0 && ::write(readyFd, "r", 1) != 1) ::_exit(3);
    }
}

// Kills and reaps the child if the test leaves early.
struct ChildGuard {
    // Set to 0 once the child has been reaped, since the system may give its number to another
    // process.
    pid_t pid;
    ~ChildGuard() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

unsigned CrashSeed() {
    if (const char* text = std::getenv("PT_STORE_CRASH_SEED"))
        return std::strtoul(text, nullptr, 10);
    return std::random_device{}();
}

TEST(PreferenceStoreCrash, AKilledWriterLeavesTheLastWholeFrame) {
    const unsigned seed = CrashSeed();
    // The seed repeats the delays, but the frame reached still depends on the machine's speed.
    std::printf("crash test seed %u (set PT_STORE_CRASH_SEED to repeat)\n", seed);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMs(20, 200);

    for (int round = 0; round < 5; ++round) {
        const int delay = delayMs(rng);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round) +
                     ", killed after " + std::to_string(delay) + " ms");
        TempDir dir;
        const std::filesystem::path file = dir / "prefs.db";

        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        // Otherwise the child would start with a copy of the parent's unprinted text.
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            WriteFramesForever(file, ready[1]);
        }
        ChildGuard guard{pid};
        ::close(ready[1]);
        char byte = 0;
        // If the child dies early, read returns 0 instead of waiting, because the parent has
        // already closed its own write end.
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        ASSERT_TRUE(started) << "the writer died before its first commit";

        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        // Waits until the child is really gone, so that it no longer holds the file when it is
        // opened below.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        guard.pid = 0;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself, status " << status;

        EXPECT_EQ(RawDb(file).QueryText("PRAGMA integrity_check"), "ok");

        LogCapture log;
        auto store = PreferenceStore::Open(file);
        EXPECT_TRUE(log.Lines().empty());
        ASSERT_TRUE(store->IsPersistent());
        ASSERT_TRUE(store->HasKey("Frame"));
        const int frame = store->GetInt("Frame", -1);
        EXPECT_GE(frame, 0);
        EXPECT_EQ(store->GetInt("Gold", -1), frame * 3);
        EXPECT_EQ(store->GetFloat("Ratio", -1.0f), static_cast<float>(frame) * 0.5f);
        EXPECT_EQ(store->GetString("Club"), Club(frame));
        EXPECT_TRUE(store->GetString("Note") == Note(frame));
        EXPECT_EQ(store->HasKey("Odd"), frame % 2 == 1);
        // Passes when the key is absent, through the default, and when it holds this frame's
        // number; a leftover from an earlier frame fails.
        EXPECT_EQ(store->GetInt("Odd", frame), frame);
        EXPECT_EQ(store->Entries().size(), frame % 2 == 1 ? 6u : 5u);
        std::printf("round %d: killed after %d ms at frame %d\n", round, delay, frame);
    }
}

}  // namespace
