/*
 * Checks PreferenceStore as a map of typed values, first in memory and then with a SQLite file
 * behind it. A setter changes the value in memory at once and marks its key as pending;
 * CommitFrame, CommitWhenDue, Save or closing the store then carries the pending keys to the file.
 * The file tests watch this from outside by opening a second store on the same path, which sees
 * only what has been committed. Counters for pending keys, revisions, statements and rows show
 * whether a call was a real change and what it cost.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "StoreTestSupport.h"
#include "engine/store/PreferenceStore.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using engine::ValueType;
using store_test::RawDb;
using store_test::Sidecar;
using store_test::TempDir;
using Entry = PreferenceStore::Entry;

namespace {

TEST(PreferenceStoreValues, EachTypeReadsBackAndOtherReadersGetTheirDefault) {
    auto store = PreferenceStore::InMemory();
    store->SetInt("Gold", -42);
    store->SetFloat("Speed", 1.25f);
    store->SetString("Club", "Galatasaray");

    EXPECT_EQ(store->GetInt("Gold"), -42);
    EXPECT_EQ(store->GetFloat("Speed"), 1.25f);
    EXPECT_EQ(store->GetString("Club"), "Galatasaray");

    // No conversion between types: the reader's default comes back.
    EXPECT_EQ(store->GetFloat("Gold", 7.5f), 7.5f);
    EXPECT_EQ(store->GetString("Gold", "none"), "none");
    EXPECT_EQ(store->GetInt("Speed", 9), 9);
    // Without a default argument the getters fall back to an empty string, 0 and 0.0f.
    EXPECT_EQ(store->GetString("Speed"), "");
    EXPECT_EQ(store->GetInt("Club", -1), -1);
    EXPECT_EQ(store->GetFloat("Club"), 0.0f);

    EXPECT_EQ(store->GetInt("Missing", 3), 3);
    EXPECT_EQ(store->GetInt("Missing"), 0);
    EXPECT_EQ(store->GetString("Missing", "yok"), "yok");
    EXPECT_FALSE(store->HasKey("Missing"));

    // Setting another type replaces the value and its type.
    store->SetString("Gold", "lots");
    EXPECT_EQ(store->GetInt("Gold", 5), 5);
    EXPECT_EQ(store->GetString("Gold"), "lots");
}

TEST(PreferenceStoreValues, DeleteKeyAndDeleteAllRemoveValuesAndCountAsChanges) {
    auto store = PreferenceStore::InMemory();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetString("c", "x");
    // Commits the three sets, so that the counts below come from the deletes alone.
    store->CommitFrame();
    ASSERT_EQ(store->PendingChangeCount(), 0u);

    store->DeleteKey("a");
    store->DeleteKey("nothing here");  // not a change
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", -1), -1);
    EXPECT_TRUE(store->HasKey("b"));
    EXPECT_EQ(store->PendingChangeCount(), 1u);

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_TRUE(store->Entries().empty());
    // The count is of keys, not calls: "a" is still pending from its own delete, and DeleteAll
    // adds "b" and "c", which makes 3.
    EXPECT_EQ(store->PendingChangeCount(), 3u);

    store->CommitFrame();
    store->DeleteAll();  // nothing left to delete
    EXPECT_EQ(store->PendingChangeCount(), 0u);
}

// A family of indexed keys ("Upgrade0", "Upgrade12") counts the changes of its keys and of
// all keys at once; other keys, the bare word and a value set again leave it where it was.
TEST(PreferenceStoreValues, AnIndexedFamilyCountsItsOwnChanges) {
    auto store = PreferenceStore::InMemory();
    store->SetInt("Upgrade3", 1);
    store->SetString("Carrots", "10");
    // The cases share one store and depend on their order: "an index deleted" removes the
    // Upgrade12 added just before it, "the same level again" repeats the 2 of the first case, and
    // "every key" needs Upgrade3 to be there still.
    const struct {
        const char* what;
        std::function<void(PreferenceStore&)> change;
        bool moves;
    } cases[] = {
        {"a level set", [](PreferenceStore& s) { s.SetInt("Upgrade3", 2); }, true},
        {"a new index", [](PreferenceStore& s) { s.SetInt("Upgrade12", 1); }, true},
        {"an index deleted", [](PreferenceStore& s) { s.DeleteKey("Upgrade12"); }, true},
        {"the same level again", [](PreferenceStore& s) { s.SetInt("Upgrade3", 2); }, false},
        {"another key", [](PreferenceStore& s) { s.SetString("Carrots", "11"); }, false},
        {"the word alone", [](PreferenceStore& s) { s.SetInt("Upgrade", 5); }, false},
        {"every key", [](PreferenceStore& s) { s.DeleteAll(); }, true},
    };
    for (const auto& c : cases) {
        // Read afresh for each case. Only whether the revision differs is part of the rule, not by
        // how much it grows.
        const std::uint64_t before = store->IndexedRevision("Upgrade");
        c.change(*store);
        EXPECT_EQ(store->IndexedRevision("Upgrade") != before, c.moves) << c.what;
    }
}

TEST(PreferenceStoreValues, OnlyRealChangesArePending) {
    auto store = PreferenceStore::InMemory();
    store->SetInt("Gold", 10);
    store->SetInt("Gold", 11);
    store->SetFloat("Zero", 0.0f);
    store->SetString("Name", "Ali");
    EXPECT_EQ(store->PendingChangeCount(), 3u);  // one per key, however often it was set
    store->CommitFrame();

    store->SetInt("Gold", 11);
    store->SetFloat("Zero", 0.0f);
    store->SetString("Name", "Ali");
    EXPECT_EQ(store->PendingChangeCount(), 0u);

    store->SetFloat("Zero", -0.0f);  // a different float, though it compares equal
    store->SetFloat("Gold", 11.0f);  // same number, other type
    // Zero changed its sign and Gold its type, so both count although the numbers compare equal.
    EXPECT_EQ(store->PendingChangeCount(), 2u);
    // EXPECT_EQ could not tell -0 from 0, so the sign bit is read instead. The default of 1.0f is
    // positive, so a lost key would fail here too.
    EXPECT_TRUE(std::signbit(store->GetFloat("Zero", 1.0f)));
}

// SQLite turns a NaN into NULL, so it could not be read back from a file. The setter refuses it
// even in memory, keeps the earlier 0.5 and leaves nothing pending.
TEST(PreferenceStoreValues, NanIsRefusedWithAWarning) {
    store_test::QuietLog quiet;
    LogCapture log;
    auto store = PreferenceStore::InMemory();
    store->SetFloat("Ratio", 0.5f);
    store->CommitFrame();
    store->SetFloat("Ratio", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store->GetFloat("Ratio"), 0.5f);
    EXPECT_EQ(store->PendingChangeCount(), 0u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Preference 'Ratio' not set: NaN cannot be stored"));
}

// The four-argument getters take key, default, lowest and highest value. A saved value outside the
// range comes back as the nearer bound with a warning, while the default for a missing key is
// returned as given, even when it lies outside: 20 for the range 0..10.
TEST(PreferenceStoreValues, RangedReadsBringASavedValueIntoItsRangeWithAWarning) {
    store_test::QuietLog quiet;
    LogCapture log;
    auto store = PreferenceStore::InMemory();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    store->SetInt("Level", -3);
    store->SetInt("Gem", INT_MAX);
    store->SetInt("Fans", 12);
    store->SetFloat("Xp", -0.0f);
    store->SetFloat("Ratio", inf);
    struct IntCase {
        const char* key;
        int def, lo, hi, expected;
        const char* warning;  // nullptr: none
    };
    const IntCase ints[] = {
        {"Level", 0, 0, INT_MAX, 0,
         "Preference 'Level' holds -3, outside 0..2147483647; it reads as 0"},
        {"Gem", 0, 0, 1000, 1000,
         "Preference 'Gem' holds 2147483647, outside 0..1000; it reads as 1000"},
        {"Fans", 0, 0, INT_MAX, 12, nullptr},
        {"Missing", 5, 1, INT_MAX, 5, nullptr},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.key);
        log.Clear();
        EXPECT_EQ(store->GetInt(c.key, c.def, c.lo, c.hi), c.expected);
        // A null warning expects an empty list, so a value within its range and a missing key must
        // both stay silent.
        EXPECT_EQ(log.Texts(LogLevel::Warning),
                  c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
        // Only Missing may be absent; a value out of range must still be there after the read.
        EXPECT_TRUE(c.key == std::string_view("Missing") || store->HasKey(c.key));
    }
    EXPECT_EQ(store->GetInt("Level"), -3) << "the read leaves the saved value alone";

    log.Clear();
    // By comparison -0 is not below 0, so it counts as within the range. It loses its sign without
    // a warning, and the list checked below holds only the message for Ratio.
    const float xp = store->GetFloat("Xp", 1, 0, FLT_MAX);
    EXPECT_EQ(xp, 0.0f);
    EXPECT_FALSE(std::signbit(xp)) << "-0 reads as 0";
    EXPECT_EQ(store->GetFloat("Ratio", 1, 0, 10), 10.0f);
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        std::vector<std::string>{"Preference 'Ratio' holds inf, outside 0..10; it reads as 10"});
    log.Clear();
    EXPECT_EQ(store->GetFloat("Missing", 20, 0, 10), 20.0f) << "a missing key reads as the default";
    // NaN is unequal to everything, itself included, so isnan is the only way to see that the
    // default came through.
    EXPECT_TRUE(std::isnan(store->GetFloat("Missing", nan, 0, 10)));
    EXPECT_TRUE(log.Lines().empty());
}

// The keys are set out of order to show the sorting. Floats appear in a short form that still
// names the same float: 0.1 and not 0.100000001, and 1e-45 for the smallest denormal, which is
// about 1.4e-45.
TEST(PreferenceStoreValues, EntriesAreSortedAndWrittenAsText) {
    auto store = PreferenceStore::InMemory();
    store->SetString("b.name", "Türkçe");
    store->SetInt("a.gold", INT_MIN);
    store->SetFloat("c.speed", 0.1f);
    store->SetFloat("d.tiny", std::numeric_limits<float>::denorm_min());
    store->SetFloat("e.inf", -std::numeric_limits<float>::infinity());
    store->SetString("f.empty", "");
    const std::vector<Entry> expected = {
        {"a.gold", ValueType::Int, "-2147483648"}, {"b.name", ValueType::String, "Türkçe"},
        {"c.speed", ValueType::Float, "0.1"},      {"d.tiny", ValueType::Float, "1e-45"},
        {"e.inf", ValueType::Float, "-inf"},       {"f.empty", ValueType::String, ""},
    };
    EXPECT_EQ(store->Entries(), expected);
}

TEST(PreferenceStoreValues, InMemoryStoreTracksChangesButTouchesNoFile) {
    auto store = PreferenceStore::InMemory();
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("Gold", 1);
    store->DeleteKey("Gold");
    EXPECT_EQ(store->PendingChangeCount(), 1u);  // a set then a delete is still one change
    store->CommitFrame();
    EXPECT_EQ(store->PendingChangeCount(), 0u);
    store->SetInt("Gold", 2);
    store->Save();
    EXPECT_EQ(store->PendingChangeCount(), 0u);
    EXPECT_EQ(store->GetInt("Gold"), 2);
    // Commits and a Save have run by now, yet with no database behind the store both counters stay
    // at 0.
    EXPECT_EQ(store->ExecutedStatementCount(), 0);
    EXPECT_EQ(store->WrittenRowCount(), 0);
}

// Each test gets its own folder and a log that listens from the start. Tests that expect no
// trouble end by requiring the log to be empty, so a stray warning fails them.
class PreferenceStoreFile : public ::testing::Test {
  protected:
    TempDir dir;
    std::filesystem::path file = dir / "prefs.db";
    LogCapture log;
};

TEST_F(PreferenceStoreFile, ChangesReachTheFileOnlyAtTheFrameCommit) {
    auto store = PreferenceStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("Gold", 500);
    store->SetString("Club", "Fenerbahçe");
    store->SetFloat("Speed", 2.5f);

    // The second store reads only the file, so it cannot see the three changes that are still
    // pending in the first.
    EXPECT_FALSE(PreferenceStore::Open(file)->HasKey("Gold"));

    store->CommitFrame();
    EXPECT_EQ(store->PendingChangeCount(), 0u);
    {
        auto other = PreferenceStore::Open(file);
        EXPECT_EQ(other->GetInt("Gold"), 500);
        EXPECT_EQ(other->GetString("Club"), "Fenerbahçe");
        EXPECT_EQ(other->GetFloat("Speed"), 2.5f);
    }

    store->DeleteKey("Gold");
    store->SetInt("Gold2", 1);
    // Both the delete and Gold2 are still pending, so the file goes on showing the old Gold.
    EXPECT_TRUE(PreferenceStore::Open(file)->HasKey("Gold"));
    store->CommitFrame();
    auto other = PreferenceStore::Open(file);
    EXPECT_FALSE(other->HasKey("Gold"));
    EXPECT_EQ(other->GetInt("Gold2"), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreFile, AFrameWritesItsChangesInOneTransactionAndAQuietFrameRunsNoSql) {
    auto store = PreferenceStore::Open(file);
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    store->CommitFrame();

    // Taken after the first commit, so that the work of opening the file and creating the table is
    // left out of the differences below.
    const std::int64_t statements = store->ExecutedStatementCount();
    const std::int64_t rows = store->WrittenRowCount();
    for (int frame = 0; frame < 3; ++frame) store->CommitFrame();
    store->SetInt("a", 1);  // unchanged value
    store->CommitFrame();
    EXPECT_EQ(store->ExecutedStatementCount(), statements);
    EXPECT_EQ(store->WrittenRowCount(), rows);

    store->SetInt("a", 10);
    store->SetString("b", "two");
    store->DeleteKey("c");
    store->SetInt("d", 4);
    store->CommitFrame();
    // Two rows updated, one deleted and one inserted make 4, so a delete counts as a written row.
    EXPECT_EQ(store->WrittenRowCount() - rows, 4);
    // BEGIN, one statement per changed key, COMMIT.
    EXPECT_EQ(store->ExecutedStatementCount() - statements, 4 + 2);
}

// Changes made while a MayWait lives wait at most a second for the file; any other change
// takes them along in its own frame's commit, and Save takes them at once.
TEST_F(PreferenceStoreFile, WaitingChangesReachTheFileWithinASecondOrWithTheNextOtherChange) {
    const double frame = 1.0 / 60;
    struct Case {
        const char* what;
        // What happens in the frame at 0.5 s, after a waiting change at 0 s.
        std::function<void(PreferenceStore&)> then;
        bool writtenAtHalfASecond;
    };
    const Case cases[] = {
        {"nothing more", [](PreferenceStore&) {}, false},
        {"another waiting change",
         [](PreferenceStore& s) {
             const PreferenceStore::MayWait wait(&s);
             s.SetInt("Taps", 2);
         },
         false},
        {"a purchase of the same key", [](PreferenceStore& s) { s.SetInt("Gold", 40); }, true},
        {"a claim of another key", [](PreferenceStore& s) { s.SetInt("Claimed", 1); }, true},
        {"a save", [](PreferenceStore& s) { s.Save(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a file. The store of the case before was destroyed at the end
        // of its pass, so nothing has it open.
        std::filesystem::remove(file);
        auto store = PreferenceStore::Open(file);
        int commits = 0;
        store->onCommitted = [&] { ++commits; };
        {
            // What counts is that the changes were made while the wait was alive. It is gone
            // before the first CommitWhenDue, and they still wait.
            const PreferenceStore::MayWait wait(store.get());
            store->SetInt("Gold", 50);
            store->SetInt("Taps", 1);
        }
        // The caller passes the time in seconds, so the test steps through a whole second without
        // sleeping.
        store->CommitWhenDue(0);
        EXPECT_EQ(commits, 0) << "a tap's changes wait";
        EXPECT_FALSE(PreferenceStore::Open(file)->HasKey("Gold"));
        double t = frame;
        // Leaves t at about half a second, and the case then acts before that frame's own
        // CommitWhenDue.
        for (; t < 0.5; t += frame) store->CommitWhenDue(t);
        c.then(*store);
        store->CommitWhenDue(t);
        // One commit in all for the early cases: the waiting changes go along with the other
        // change, and after a Save the frame finds nothing left to write.
        EXPECT_EQ(commits, c.writtenAtHalfASecond ? 1 : 0);
        // Stops half a frame short of 1.0, because adding 1/60 again and again gathers rounding
        // errors and could otherwise touch the limit one step early.
        for (t += frame; t < 1.0 - frame / 2; t += frame) store->CommitWhenDue(t);
        if (!c.writtenAtHalfASecond) {
            EXPECT_EQ(commits, 0) << "still within the second";
        }
        // The second runs from the first waiting change at 0 s: the one made at half a second does
        // not put it off to 1.5 s. Where the changes were written early, no second commit follows.
        store->CommitWhenDue(1.0);
        EXPECT_EQ(commits, 1) << "never more than a second late";
        EXPECT_EQ(store->PendingChangeCount(), 0u);
        auto other = PreferenceStore::Open(file);
        // Compared with the live store and not with fixed numbers, since some cases change Gold or
        // Taps on the way.
        EXPECT_EQ(other->GetInt("Gold"), store->GetInt("Gold"));
        EXPECT_EQ(other->GetInt("Taps"), store->GetInt("Taps"));
    }
}

// Outside a MayWait every frame's change commits in that frame, as CommitFrame does.
TEST_F(PreferenceStoreFile, ChangesOutsideAWaitCommitInTheirFrame) {
    auto store = PreferenceStore::Open(file);
    int commits = 0;
    store->onCommitted = [&] { ++commits; };
    for (int f = 0; f < 3; ++f) {
        store->SetInt("Gold", f + 1);
        // Dividing by 60.0 keeps the fraction; with an integer 60 each of the three frames would
        // be at time 0.
        store->CommitWhenDue(f / 60.0);
        EXPECT_EQ(commits, f + 1);
    }
    store->CommitWhenDue(1);
    EXPECT_EQ(commits, 3) << "nothing pending, nothing written";
}

TEST_F(PreferenceStoreFile, SaveFoldsTheLogIntoTheMainFile) {
    auto store = PreferenceStore::Open(file);
    for (int frame = 0; frame < 20; ++frame) {
        store->SetInt("Frame", frame);
        store->SetString("Note", std::string(500, static_cast<char>('a' + frame)));
        store->CommitFrame();
    }
    const std::filesystem::path wal = Sidecar(file, "-wal");
    // Shows that there is something to fold; without it the check after Save could pass with
    // nothing done.
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    store->SetInt("Frame", 99);  // pending: Save commits it too

    store->Save();
    EXPECT_EQ(store->PendingChangeCount(), 0u);
    // The log may be deleted or cut to zero length; either way no data is left in it.
    EXPECT_TRUE(!std::filesystem::exists(wal) || std::filesystem::file_size(wal) == 0);

    // The main file alone, without any log beside it, holds everything.
    const std::filesystem::path copy = dir / "copy.db";
    // The first store is still open here, so the copy shows what Save alone achieved, without help
    // from closing.
    std::filesystem::copy_file(file, copy);
    auto reopened = PreferenceStore::Open(copy);
    EXPECT_EQ(reopened->GetInt("Frame"), 99);
    // The last frame was number 19, and 'a' + 19 is 't'.
    EXPECT_EQ(reopened->GetString("Note"), std::string(500, 'a' + 19));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreFile, ReopenKeepsEveryValueExactly) {
    // Values that a careless conversion would alter: signed zero, the smallest denormal, both
    // infinities and the extremes. The last literal is 2^24 + 1, one more than a float's 24
    // significant bits can hold, so the array really contains 16777216.
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            -1.5f,
                            3.14159265f,
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            16777217.0f};
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN, 1000000007};
    const std::string longText(1 << 20, 'z');
    // The text with a nul inside needs its length of 10 spelled out, or the string would end after
    // "nul". The one with the quote would break SQL put together by pasting values in.
    const std::string strings[] = {"Türkçe",
                                   "",
                                   "Işık, ğüşöç İĞÜŞÖÇ",
                                   "'); DROP TABLE prefs; --",
                                   std::string("nul\0inside", 10),
                                   longText};
    {
        auto store = PreferenceStore::Open(file);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            store->SetFloat("float." + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(ints); ++i)
            store->SetInt("int." + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < std::size(strings); ++i)
            store->SetString("string." + std::to_string(i), strings[i]);
        store->SetInt("", 5);  // keys are any UTF-8 text, the empty one included
        store->SetInt("Şampiyon \"Kupa\" 'key'", 6);
        store->CommitFrame();
    }
    auto store = PreferenceStore::Open(file);
    // The bits are compared because == takes -0 for 0. The defaults 7 and "?" occur in none of the
    // arrays, so a lost key cannot pass for a saved one.
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("float." + std::to_string(i), 7.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << i;
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store->GetInt("int." + std::to_string(i), 7), ints[i]) << "int " << i;
    for (std::size_t i = 0; i < std::size(strings); ++i)
        EXPECT_TRUE(store->GetString("string." + std::to_string(i), "?") == strings[i])
            << "string " << i;
    EXPECT_EQ(store->GetInt(""), 5);
    EXPECT_EQ(store->GetInt("Şampiyon \"Kupa\" 'key'"), 6);
    // The 2 stands for the empty key and the quoted one: 12 floats, 6 ints, 6 strings and these
    // make 26 entries, so nothing was lost or added.
    EXPECT_EQ(store->Entries().size(),
              std::size(floats) + std::size(ints) + std::size(strings) + 2);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreFile, ClosingWritesWhatIsStillPending) {
    {
        auto store = PreferenceStore::Open(file);
        store->SetInt("Gold", 77);
        store->CommitFrame();
        // One change to a value already in the file and one new key, with no commit after them:
        // only the closing of the store can write these.
        store->SetInt("Gold", 78);
        store->SetInt("Gems", 3);
    }
    auto store = PreferenceStore::Open(file);
    EXPECT_EQ(store->GetInt("Gold"), 78);
    EXPECT_EQ(store->GetInt("Gems"), 3);
}

TEST_F(PreferenceStoreFile, MissingFoldersAreCreated) {
    const std::filesystem::path nested = dir / "a" / "b" / "prefs.db";
    {
        auto store = PreferenceStore::Open(nested);
        // A store that had fallen back to memory would return the value just as well, so this
        // makes sure that the folders really were made.
        ASSERT_TRUE(store->IsPersistent());
        store->SetString("Lang", "tr");
        store->Save();
    }
    EXPECT_EQ(PreferenceStore::Open(nested)->GetString("Lang"), "tr");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreFile, AFailedCommitKeepsItsChangesAndRetries) {
    store_test::QuietLog quiet;
    auto store = PreferenceStore::Open(file);
    store->SetInt("Gold", 1);
    store->CommitFrame();

    RawDb other(file);
    // BEGIN IMMEDIATE takes SQLite's write lock at once without changing anything, so the store's
    // commits fail until the ROLLBACK.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), "");  // another writer holds the file
    store->SetInt("Gold", 2);
    store->SetString("Club", "Beşiktaş");
    store->CommitFrame();
    store->SetInt("Gems", 5);
    store->CommitFrame();

    const std::string name = file.string();
    // Only the first failure is logged. It names 2 changes, Gold and Club; the second failed
    // commit has 3 pending and adds no line, so a lock held for many frames does not flood the
    // log.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Cannot write preferences to '" + name +
                                       "' (database is locked); keeping 2 changes to retry"});
    EXPECT_EQ(store->PendingChangeCount(), 3u);
    EXPECT_EQ(store->GetInt("Gold"), 2);
    // Follows the state of the file: true while writes are refused, false again after a commit
    // gets through.
    EXPECT_TRUE(store->CannotSave());

    ASSERT_EQ(other.Exec("ROLLBACK"), "");
    // No new change is needed, since the kept ones are enough to make this commit try again.
    store->CommitFrame();
    EXPECT_EQ(store->PendingChangeCount(), 0u);
    EXPECT_FALSE(store->CannotSave());
    EXPECT_TRUE(log.Contains(LogLevel::Information, "Preferences written to '" + name + "' again"));
    auto reopened = PreferenceStore::Open(file);
    EXPECT_EQ(reopened->GetInt("Gold"), 2);
    EXPECT_EQ(reopened->GetString("Club"), "Beşiktaş");
    EXPECT_EQ(reopened->GetInt("Gems"), 5);
}

}  // namespace

TEST(PreferenceStore, ReservingRoomForAStringChangesNothingSaved) {
    auto store = engine::PreferenceStore::InMemory();
    store->SetString("Amount", "12.5");
    store->SetInt("Count", 3);
    // Taken after the sets, so any difference later on would come from the three ReserveString
    // calls. Making room must not look like a change, or it would cause needless work for whoever
    // watches the revision.
    const std::uint64_t revision = store->Revision();
    store->ReserveString("Amount", 64);
    store->ReserveString("Count", 64);    // another type: left alone
    store->ReserveString("Missing", 64);  // no key: none is made
    EXPECT_EQ(store->Revision(), revision);
    EXPECT_EQ(store->GetString("Amount"), "12.5");
    EXPECT_EQ(store->GetInt("Count"), 3);
    EXPECT_FALSE(store->HasKey("Missing"));
    // 40 characters fit in the 64 reserved, and the new text must still replace the old one
    // completely.
    store->SetString("Amount", std::string(40, '9'));
    EXPECT_EQ(store->GetString("Amount"), std::string(40, '9'));
}
