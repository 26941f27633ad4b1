/*
 * Checks what PreferenceStore::Open makes of files and paths it cannot use as they stand. A file
 * that does not read as a store is moved aside and a new empty one started, a single bad row falls
 * back to its default while the other rows stay readable, and a path that cannot be written leaves
 * the store running in memory. Most tests build the damage in a TempDir, clear the log, open with
 * the fixed time kNow, then compare the log, the store's state and what is left on disk. The
 * clearing has to come just before the open, because many checks compare the complete list of
 * messages.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <random>

#include "StoreTestSupport.h"
#include "engine/store/PreferenceStore.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using store_test::RawDb;
using store_test::ReadBytes;
using store_test::Sidecar;
using store_test::TempDir;
using store_test::WriteBytes;

namespace {

// 2026-12-23 06:05:09 UTC: names the moved file in these tests.
const auto kNow = std::chrono::system_clock::time_point(std::chrono::seconds(1798005909));
// The same instant as kNow in the form the moved file's suffix takes, so 06:05:09 becomes
// T060509Z. The two must change together, or the checks on moved files look for the wrong name.
constexpr const char* kStamp = "20261223T060509Z";

// The standard fixes the sequence of std::mt19937, so one seed gives the same bytes on every run
// and a failure can be repeated.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(rng());
    return out;
}

// A real store file holding many keys, fully checkpointed and closed.
void MakeStore(const std::filesystem::path& file, int keys) {
    // The store is local and closes on return, so callers can cut, edit or compare the file
    // without this connection still being open on it.
    auto store = PreferenceStore::Open(file);
    // 400 keys of 200 characters make at least 80,000 bytes, enough to spread over many database
    // pages. Later checks rely on the length of 200.
    for (int i = 0; i < keys; ++i)
        store->SetString("key." + std::to_string(i),
                         std::string(200, static_cast<char>('a' + i % 26)));
    // Save, unlike CommitFrame, folds the write-ahead log into the main file, so a test that cuts
    // or reads the main file alone acts on all the data.
    store->Save();
}

// One way to spoil a file: make writes it at the given path, and reason is the text expected
// inside the parentheses of the error message.
struct BadFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    std::string reason;
};

// Gives each test its own folder and log. Members are built in the order declared, so dir must
// stay above file, which is derived from it; file is only a path until a test creates something
// there.
class PreferenceStoreBadFile : public ::testing::Test {
  protected:
    TempDir dir;
    std::filesystem::path file = dir / "prefs.db";
    store_test::QuietLog quiet;
    LogCapture log;
};

TEST_F(PreferenceStoreBadFile, AnUnreadableFileIsMovedAsideAndANewStoreStarts) {
    const BadFile cases[] = {
        {"random bytes", [](const auto& f) { WriteBytes(f, RandomBytes(8192, 7)); },
         "file is not a database"},
        {"one byte", [](const auto& f) { WriteBytes(f, "x"); }, "file is not a database"},
        {"truncated store",
         [](const auto& f) {
             // The first half of a store of many pages still begins with a valid SQLite header,
             // which is why the reason is a malformed image and not "file is not a database".
             MakeStore(f, 400);
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
         },
         "database disk image is malformed"},
        {"another program's database",
         [](const auto& f) {
             // A sound SQLite file, ruled out only by its lack of a prefs table. The connection
             // closes at the end of the lambda, before the bytes are read for the later
             // comparison.
             RawDb db(f);
             db.Exec("CREATE TABLE players(id INTEGER PRIMARY KEY, name TEXT)");
             db.Exec("INSERT INTO players(name) VALUES('Hagi')");
         },
         "table 'prefs' is missing"},
        {"a prefs table of another shape",
         [](const auto& f) { RawDb(f).Exec("CREATE TABLE prefs(name TEXT, amount INTEGER)"); },
         "table 'prefs' cannot be read: no such column: key"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        // One folder per case, since a second move at the same kNow in a shared folder would find
        // its name taken and get the suffix .2.
        TempDir caseDir;
        const std::filesystem::path f = caseDir / "prefs.db";
        c.make(f);
        const std::string original = ReadBytes(f);
        // An empty file counts as a new store, not a bad one, so a case that wrote nothing would
        // test another rule.
        ASSERT_FALSE(original.empty());
        log.Clear();

        auto store = PreferenceStore::Open(f, kNow);

        const std::filesystem::path moved = caseDir / (std::string("prefs.db.corrupt-") + kStamp);
        EXPECT_TRUE(ReadBytes(moved) == original) << "the moved file must keep its bytes";
        // Comparing the whole list also fails the test if a second error is logged for the same
        // file.
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  std::vector<std::string>{
                      "Preferences file '" + f.string() + "' is not a readable store (" + c.reason +
                      "); moved it to '" + moved.string() + "' and started a new empty store"});
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->Entries().empty());
        EXPECT_EQ(store->MovedAsidePath(), moved);
        EXPECT_TRUE(store->StartedEmpty());
        store->SetInt("Gold", 12);
        store->Save();
        // Closing first means that the 12 read below comes from the file, and the empty log shows
        // that the replacement opens without complaint.
        store.reset();
        log.Clear();
        EXPECT_EQ(PreferenceStore::Open(f)->GetInt("Gold"), 12);
        EXPECT_TRUE(log.Lines().empty());
    }
}

// One edit to one row, the key it spoils and the exact warning expected. The rows hold text, so an
// edit that changes only the type makes type and value disagree.
struct BadRow {
    const char* name;
    const char* tamper;  // SQL run on a store holding key.0, key.1 and key.2
    const char* key;
    std::string warning;
};

TEST_F(PreferenceStoreBadFile, ABadRowReadsAsItsDefaultForItsKeyAloneYetStillExists) {
    // 4294967296 is 2^32, which a 32-bit int would cut to 0. The 64-bit 0.1 has no exact 32-bit
    // float: the nearest is about 0.1000000015, so reading it as a float would change the saved
    // number.
    const BadRow cases[] = {
        {"unknown value type", "UPDATE prefs SET type = 9 WHERE key = 'key.1'", "key.1",
         "Preference 'key.1' unreadable: unknown type '9'; it reads as its default"},
        {"type stored as text", "UPDATE prefs SET type = 'int' WHERE key = 'key.1'", "key.1",
         "Preference 'key.1' unreadable: unknown type 'int'; it reads as its default"},
        {"int key holding text", "UPDATE prefs SET type = 0 WHERE key = 'key.2'", "key.2",
         "Preference 'key.2' unreadable: it holds text where integer is expected; it reads as "
         "its default"},
        {"string key holding a blob", "UPDATE prefs SET value = x'00ff' WHERE key = 'key.2'",
         "key.2",
         "Preference 'key.2' unreadable: it holds blob where text is expected; it reads as its "
         "default"},
        {"float that is no 32-bit float",
         "UPDATE prefs SET type = 1, value = 0.1 WHERE key = 'key.0'", "key.0",
         "Preference 'key.0' unreadable: it holds 0.1, not a 32-bit float; it reads as its "
         "default"},
        {"int out of range", "UPDATE prefs SET type = 0, value = 4294967296 WHERE key = 'key.0'",
         "key.0",
         "Preference 'key.0' unreadable: it holds 4294967296, too big for an int; it reads as "
         "its default"},
    };
    for (const BadRow& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const std::filesystem::path f = caseDir / "prefs.db";
        MakeStore(f, 3);
        ASSERT_EQ(RawDb(f).Exec(c.tamper), "");
        const std::string original = ReadBytes(f);
        log.Clear();

        auto store = PreferenceStore::Open(f, kNow);

        // The warning is already there before any getter runs, so rows are checked while the store
        // opens. One bad row gives one warning and none for its neighbours.
        EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{c.warning});
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
        ASSERT_TRUE(store->IsPersistent());
        // The key is there, damaged: nothing may take it for a key never written.
        EXPECT_TRUE(store->HasKey(c.key));
        EXPECT_TRUE(store->IsUnreadable(c.key));
        EXPECT_FALSE(store->StartedEmpty());
        // Both getters give the caller's default, whichever type the damaged row claims to have.
        EXPECT_EQ(store->GetInt(c.key, 42), 42);
        EXPECT_EQ(store->GetString(c.key, "def"), "def");
        EXPECT_EQ(store->Entries().size(), 2u) << "only readable keys are listed";
        for (const char* other : {"key.0", "key.1", "key.2"}) {
            // The string_view makes this a comparison of text; two const char pointers would
            // compare addresses.
            if (std::string_view(other) != c.key) {
                EXPECT_EQ(store->GetString(other).size(), 200u) << other;
            }
        }
        EXPECT_FALSE(
            std::filesystem::exists(caseDir / (std::string("prefs.db.corrupt-") + kStamp)));
        // Writing the key again replaces the bad row.
        store->SetInt(c.key, 7);
        // The 7 and the empty log after reopening show that the row in the file was replaced, not
        // just the value in memory.
        store->Save();
        store.reset();
        log.Clear();
        EXPECT_EQ(PreferenceStore::Open(f)->GetInt(c.key), 7);
        EXPECT_TRUE(log.Lines().empty());
    }
}

// The key has no readable value, yet deleting it must still count as a change; otherwise the row
// would stay in the file and the key would be back at the next open.
TEST_F(PreferenceStoreBadFile, DeletingAnUnreadableKeyTakesItsRowFromTheFile) {
    MakeStore(file, 3);
    ASSERT_EQ(RawDb(file).Exec("UPDATE prefs SET type = 9 WHERE key = 'key.1'"), "");
    {
        auto store = PreferenceStore::Open(file, kNow);
        ASSERT_TRUE(store->HasKey("key.1"));
        store->DeleteKey("key.1");
        EXPECT_FALSE(store->HasKey("key.1"));
        store->Save();
    }
    EXPECT_EQ(RawDb(file).QueryText("SELECT count(*) FROM prefs WHERE key = 'key.1'"), "0");
    EXPECT_FALSE(PreferenceStore::Open(file, kNow)->HasKey("key.1"));
}

// Files SQLite reads without fault are saves, whatever else they hold: their prefs table
// counts, and nothing is moved aside.
TEST_F(PreferenceStoreBadFile, AReadableSaveWithMoreInItIsReadAndKept) {
    const struct {
        const char* name;
        const char* extra;
    } cases[] = {
        {"an index", "CREATE INDEX prefs_type ON prefs(type)"},
        {"a table", "CREATE TABLE cheats(x); INSERT INTO cheats VALUES(1)"},
        {"a view", "CREATE VIEW gold AS SELECT value FROM prefs WHERE key = 'key.0'"},
        {"a trigger",
         "CREATE TABLE audit(k); CREATE TRIGGER log_writes AFTER UPDATE ON prefs BEGIN INSERT "
         "INTO audit VALUES(new.key); END"},
        {"user_version 0", "PRAGMA user_version=0"},
        {"a newer user_version", "PRAGMA user_version=7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const std::filesystem::path f = caseDir / "prefs.db";
        MakeStore(f, 3);
        ASSERT_EQ(RawDb(f).Exec(c.extra), "");
        log.Clear();
        {
            auto store = PreferenceStore::Open(f, kNow);
            ASSERT_TRUE(store->IsPersistent());
            EXPECT_FALSE(store->CannotSave());
            EXPECT_TRUE(store->MovedAsidePath().empty());
            EXPECT_FALSE(store->StartedEmpty());
            EXPECT_EQ(store->Entries().size(), 3u);
            EXPECT_EQ(store->GetString("key.2").size(), 200u);
            // A write is tried as well as a read, because an index or a trigger on prefs comes
            // into play only when a row changes.
            store->SetString("key.0", "changed");
            store->Save();
        }
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
        // Looks through the whole folder, so a file moved aside under any stamp or number is
        // caught.
        for (const auto& entry : std::filesystem::directory_iterator(caseDir.Path()))
            EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
        EXPECT_EQ(PreferenceStore::Open(f, kNow)->GetString("key.0"), "changed");
    }
}

// Something other than a file at the save's path is never read (a FIFO would wait for a writer
// for ever), moved nor written.
TEST_F(PreferenceStoreBadFile, APathThatIsNoRegularFileIsRefusedAtOnce) {
    const std::filesystem::path fifo = dir / "fifo.db";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path folder = dir / "folder.db";
    std::filesystem::create_directory(folder);
    const struct {
        std::filesystem::path path;
        const char* what;
    } cases[] = {{fifo, "a FIFO"}, {folder, "a folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty result means the path can be used, which holds both for a regular file and for
        // a path with nothing there yet, as the last checks show.
        EXPECT_EQ(PreferenceStore::UnusablePathReason(c.path),
                  c.path.string() + " is " + c.what + ", not a save file");
        log.Clear();
        auto store = PreferenceStore::Open(c.path, kNow);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_TRUE(store->CannotSave());
        EXPECT_TRUE(store->MovedAsidePath().empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot open preferences file '" +
                                                      c.path.string() + "' (it is " + c.what +
                                                      "); keeping preferences in memory only "
                                                      "for this session"));
    }
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(PreferenceStore::UnusablePathReason(dir / "missing.db"), "");
    MakeStore(file, 1);
    EXPECT_EQ(PreferenceStore::UnusablePathReason(file), "");
}

// SQLite takes a file of zero bytes for an empty database, so this is a fresh save: no message and
// no moved file. A single byte is already a bad file.
TEST_F(PreferenceStoreBadFile, AZeroLengthFileIsANewEmptyStore) {
    WriteBytes(file, "");
    {
        auto store = PreferenceStore::Open(file, kNow);
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("Gold", 1);
        store->Save();
    }
    // Checked after the scope ends, so that anything logged while the store closes counts too.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / (std::string("prefs.db.corrupt-") + kStamp)));
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("Gold"), 1);
}

TEST_F(PreferenceStoreBadFile, MovedFilesNeverReplaceEarlierOnesAndTakeTheirLogsAlong) {
    const std::string taken = std::string("prefs.db.corrupt-") + kStamp;
    // Occupies the name the move would pick first, which forces the search on to .2 and later to
    // .3.
    WriteBytes(dir / taken, "an earlier bad file");
    const std::string bytes = RandomBytes(4096, 1);
    const std::string walBytes = RandomBytes(1000, 2);
    WriteBytes(file, bytes);
    // SQLite keeps commits not yet folded into the main file in the -wal file, so it belongs to
    // the bad save and has to travel with it rather than stay beside the new store.
    WriteBytes(Sidecar(file, "-wal"), walBytes);

    auto store = PreferenceStore::Open(file, kNow);

    const std::filesystem::path moved = dir / (taken + ".2");
    EXPECT_EQ(ReadBytes(dir / taken), "an earlier bad file");
    EXPECT_TRUE(ReadBytes(moved) == bytes);
    EXPECT_TRUE(ReadBytes(Sidecar(moved, "-wal")) == walBytes);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Preferences file '" + file.string() +
                                 "' is not a readable store (file is not a database); moved it "
                                 "to '" +
                                 moved.string() + "' and started a new empty store"));
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->Entries().empty());

    // A third bad file in the same second takes the next free name.
    store.reset();
    WriteBytes(file, bytes);
    // Clears what the closed store may have left beside the file; std::filesystem::remove returns
    // false when there is nothing to remove, so neither call needs a check.
    std::filesystem::remove(Sidecar(file, "-wal"));
    std::filesystem::remove(Sidecar(file, "-shm"));
    PreferenceStore::Open(file, kNow);
    EXPECT_TRUE(ReadBytes(dir / (taken + ".3")) == bytes);
}

TEST_F(PreferenceStoreBadFile, WhenNoFileCanBeWrittenTheStoreRunsInMemory) {
    // A plain file where a folder is needed stops every user, root included, which a permission
    // change would not.
    WriteBytes(dir / "not-a-folder", "x");
    const std::filesystem::path cases[] = {
        dir / "not-a-folder" / "prefs.db",  // the folder cannot be made
        dir.Path(),                         // the path is a folder, not a file
    };
    for (const std::filesystem::path& f : cases) {
        SCOPED_TRACE(f.string());
        log.Clear();
        auto store = PreferenceStore::Open(f, kNow);
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->IsPersistent());
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        // An ASSERT, because errors[0] is read next and the list must not be empty.
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can match only at the start, so this tests the prefix. The reason
        // in the parentheses is left open.
        EXPECT_EQ(errors[0].rfind("Cannot open preferences file '" + f.string() + "' (", 0), 0u)
            << errors[0];
        EXPECT_TRUE(errors[0].ends_with("); keeping preferences in memory only for this session"))
            << errors[0];

        // With no file behind it, a commit still brings the pending count back to 0, so changes do
        // not pile up over the session, and the value stays readable.
        store->SetInt("Gold", 3);
        store->CommitFrame();
        store->Save();
        EXPECT_EQ(store->GetInt("Gold"), 3);
        EXPECT_EQ(store->PendingChangeCount(), 0u);
    }
    EXPECT_EQ(ReadBytes(dir / "not-a-folder"), "x");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path()));
}

}  // namespace

namespace {

// Makes the folder refuse the journal files a writable store needs: as a normal user by taking
// away the folder's write permission, and for any user (root ignores permissions) by putting
// folders where the journal files would go.
struct UnwritableFolder {
    const char* name;
    std::function<void(const std::filesystem::path& dir, const std::filesystem::path& file)> lock;
};

TEST_F(PreferenceStoreBadFile, AClubInAFolderThatCannotBeWrittenIsLoadedAndLeftUntouched) {
    std::vector<UnwritableFolder> cases = {
        {"journal paths taken by folders",
         [](const auto&, const auto& f) {
             // SQLite cannot open a folder as its log or shared-memory file, so these two block a
             // writable open whoever runs the test.
             std::filesystem::create_directory(Sidecar(f, "-wal"));
             std::filesystem::create_directory(Sidecar(f, "-shm"));
         }},
    };
    // For root the folder would still be writable and the store would open as usual, so the
    // expectations below would fail.
    if (::geteuid() != 0)
        cases.push_back({"folder without write permission", [](const auto& d, const auto&) {
                             // Only the owner's write bit goes. Reading and searching the folder
                             // stay allowed, so the file can still be found and loaded.
                             std::filesystem::permissions(d, std::filesystem::perms::owner_write,
                                                          std::filesystem::perm_options::remove);
                         }});
    for (const UnwritableFolder& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const std::filesystem::path f = caseDir / "prefs.db";
        {
            auto store = PreferenceStore::Open(f);
            store->SetString("Carrots", "123456");
            store->SetInt("Gem", 77);
            // Leaves both values in the main file, where the read-only open must find them; they
            // are the 2 saved values named in the error below.
            store->Save();
        }
        const std::string original = ReadBytes(f);
        c.lock(caseDir.Path(), f);
        log.Clear();

        auto store = PreferenceStore::Open(f, kNow);

        EXPECT_FALSE(store->IsPersistent());
        EXPECT_TRUE(store->CannotSave());
        EXPECT_EQ(store->FilePath(), f);
        EXPECT_EQ(store->GetString("Carrots"), "123456");
        EXPECT_EQ(store->GetInt("Gem"), 77);
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].ends_with(
            "read 2 saved values from it and keeping changes in memory only for this session"))
            << errors[0];
        store->SetInt("Gem", 78);
        store->CommitFrame();
        store->Save();
        EXPECT_EQ(store->GetInt("Gem"), 78);
        // Closed while the folder is still locked, and before the bytes are compared, so a write
        // on closing would show up as well.
        store.reset();
        // Entries of a folder cannot be removed without write permission on it, so the permission
        // is given back before the folder goes.
        std::filesystem::permissions(caseDir.Path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        EXPECT_TRUE(ReadBytes(f) == original) << "the saved file must not be touched";
        EXPECT_FALSE(
            std::filesystem::exists(caseDir / (std::string("prefs.db.corrupt-") + kStamp)));
    }
}

// CannotSave tells of a failure, not of the lack of a file: a store asked for as in-memory says
// false, one that fell back to memory says true.
TEST_F(PreferenceStoreBadFile, AStoreThatCanSaveSaysSo) {
    EXPECT_FALSE(PreferenceStore::InMemory()->CannotSave());
    auto store = PreferenceStore::Open(file, kNow);
    EXPECT_FALSE(store->CannotSave());
    WriteBytes(dir / "not-a-folder", "x");
    EXPECT_TRUE(PreferenceStore::Open(dir / "not-a-folder" / "prefs.db", kNow)->CannotSave());
}

}  // namespace
