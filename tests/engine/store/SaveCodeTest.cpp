/*
 * Checks the one-line text that carries a whole preference store from one place to another.
 * Entries go through Encode to a name, a format version, a base64 payload and a checksum joined by
 * colons; Decode turns that back into entries or a refusal with a detail text; ReplaceAll then
 * writes the entries over a target store. The tests follow that path forwards with awkward values,
 * then break the text and the content separately to see which refusal comes out. The last ones
 * cover stores kept in a file and the naming and finding of code files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveCode.h"
#include "engine/store/StoreTestSupport.h"

using engine::PreferenceStore;
using engine::ValueType;
using Entry = PreferenceStore::Entry;
namespace save_code = engine::save_code;
using save_code::Refusal;

namespace {

// Holds values that a careless text round trip would change: the largest int, a float with no
// exact binary form, negative zero, quotes, a newline, letters outside ASCII and an empty string.
// Each call builds a separate store, so tests that compare two calls rely on Entries() giving
// equal lists for equal content.
std::unique_ptr<PreferenceStore> Club() {
    auto store = PreferenceStore::InMemory();
    store->SetInt("Carrots", 2147483647);
    store->SetInt("Gems", -5);
    store->SetFloat("Speed", 1.1f);
    store->SetFloat("Zero", -0.0f);
    store->SetString("ClubName", "Kadıköy: \"Lions\"\n");
    store->SetString("Empty", "");
    return store;
}

TEST(SaveCode, AStoreComesBackExactlyAndReplacesEverythingTheOtherStoreHeld) {
    const auto club = Club();
    const std::string code = save_code::Encode(club->Entries());
    // rfind with start position 0 can match only at the very beginning, so this is a starts-with
    // check.
    EXPECT_EQ(code.rfind("EngineTests:1:", 0), 0u) << code;

    // Pasted with the line break a text field or a file adds.
    const save_code::Decoded decoded = save_code::Decode("  " + code + "\r\n");
    ASSERT_TRUE(decoded) << decoded.detail;

    auto other = PreferenceStore::InMemory();
    other->SetInt("Carrots", 5);
    other->SetString("Speed", "fast");  // the same key under another type
    // Absent from the code, so it survives only if ReplaceAll merges instead of replacing.
    other->SetInt("OnlyHere", 1);
    save_code::ReplaceAll(*other, decoded.entries);
    EXPECT_EQ(other->Entries(), club->Entries());
    EXPECT_FALSE(other->HasKey("OnlyHere"));
    // -0.0 equals 0.0 under ==, so only the sign bit shows that it survived. The fallback 1 is
    // positive, which makes a missing key fail here as well.
    EXPECT_TRUE(std::signbit(other->GetFloat("Zero", 1)));
    ASSERT_NE(save_code::Find(decoded.entries, "ClubName"), nullptr);
    EXPECT_EQ(save_code::Find(decoded.entries, "ClubName")->value, "Kadıköy: \"Lions\"\n");
    EXPECT_EQ(save_code::Find(decoded.entries, "Missing"), nullptr);
}

TEST(SaveCode, AnEmptyStoreIsACodeToo) {
    const save_code::Decoded decoded = save_code::Decode(save_code::Encode({}));
    // A refused code also yields no entries, so success has to be established before the empty
    // list means anything.
    ASSERT_TRUE(decoded) << decoded.detail;
    EXPECT_TRUE(decoded.entries.empty());
}

// A code made by the first format, kept as a file: later versions must go on reading it.
TEST(SaveCode, ACodeOfTheFirstFormatStillReads) {
    // If the fixture cannot be opened, the string stays empty and the decode below fails its
    // assertion, with the refusal's detail in the output.
    std::ifstream in(PT_FIXTURES_DIR "/save-codes/format-1.txt");
    const std::string code((std::istreambuf_iterator<char>(in)), {});
    const save_code::Decoded decoded = save_code::Decode(code);
    ASSERT_TRUE(decoded) << decoded.detail;
    // Values are kept as text whatever their type, so the float is compared as "0.5" and not as a
    // number. The order of the rows matters too, since whole vectors are compared.
    const std::vector<Entry> expected = {{"Carrots", ValueType::Int, "12345"},
                                         {"ClubName", ValueType::String, "Kadıköy Lions"},
                                         {"Speed", ValueType::Float, "0.5"}};
    EXPECT_EQ(decoded.entries, expected);
}

TEST(SaveCode, DamagedForeignAndOversizedCodesAreRefusedForWhatTheyAre) {
    const std::string good = save_code::Encode(Club()->Entries());
    // The prefix is 14 characters long, so this is index 24, well inside the base64 payload.
    const std::size_t payload = std::string("EngineTests:1:").size() + 10;
    std::string flipped = good;
    // Both replacements are base64 letters and one of them always differs from the original, so
    // the text stays well formed and only its content is wrong.
    flipped[payload] = flipped[payload] == 'A' ? 'B' : 'A';
    std::string badSum = good;
    badSum.back() = badSum.back() == '0' ? '1' : '0';
    std::string newer = good;
    // Overwrites the single version digit at index 12 and leaves the payload and checksum as they
    // were. The expected refusal is NewerFormat, so the version must be judged before anything
    // that depends on the format.
    newer.replace(std::string("EngineTests:").size(), 1, "2");

    // The oversized row has kMaxCodeBytes payload letters plus 14 characters of prefix and 9 of
    // checksum, 23 over the limit, and must be refused for its size whatever its checksum says.
    struct Case {
        const char* what;
        std::string code;
        Refusal refusal;
    } cases[] = {
        {"nothing", "", Refusal::Empty},
        {"blanks", " \n\t ", Refusal::Empty},
        {"plain words", "hello", Refusal::Foreign},
        {"another program's", "OtherGame" + good.substr(std::string("EngineTests").size()),
         Refusal::Foreign},
        {"a name that only starts the same", "EngineTestsX:1:e30=:00000000", Refusal::Foreign},
        {"a later format", newer, Refusal::NewerFormat},
        {"one character changed", flipped, Refusal::Damaged},
        {"a wrong checksum", badSum, Refusal::Damaged},
        {"cut short", good.substr(0, good.size() / 2), Refusal::Damaged},
        {"no checksum", good.substr(0, good.rfind(':')), Refusal::Damaged},
        {"not base64", "EngineTests:1:!!!!:00000000", Refusal::Damaged},
        {"no version", "EngineTests:", Refusal::Damaged},
        {"too large", "EngineTests:1:" + std::string(save_code::kMaxCodeBytes, 'A') + ":00000000",
         Refusal::TooLarge},
    };
    for (const Case& c : cases) {
        const save_code::Decoded decoded = save_code::Decode(c.code);
        EXPECT_EQ(decoded.refusal, c.refusal) << c.what << ": " << decoded.detail;
        // A refusal hands over nothing, so a caller cannot import part of a bad code by mistake.
        EXPECT_TRUE(decoded.entries.empty()) << c.what;
    }
}

// The checksum holds, the content does not: every key, type and value is checked.
TEST(SaveCode, ContentThatNoStoreHoldsIsRefusedWholeNamingTheFault) {
    // Stands before the bad entry in each code, so an empty result shows that valid entries read
    // earlier are dropped too. It also serves as its own duplicate in the last row.
    const Entry fine{"Gems", ValueType::Int, "10"};
    // The field named is text that the refusal's detail must contain. The expected 257 bytes for
    // kMaxKeyBytes + 1 pins the key limit at 256, and 2147483648 is one more than an int holds.
    struct Case {
        const char* what;
        Entry bad;
        const char* named;
    } cases[] = {
        {"an empty key", {"", ValueType::Int, "1"}, "key of 0 bytes"},
        {"a key too long",
         {std::string(save_code::kMaxKeyBytes + 1, 'k'), ValueType::Int, "1"},
         "key of 257 bytes"},
        {"an unknown type", {"Odd", static_cast<ValueType>(3), "1"}, "'Odd' has type 3"},
        {"an int too big", {"Carrots", ValueType::Int, "2147483648"}, "'Carrots'"},
        {"an int with words after it", {"Carrots", ValueType::Int, "12abc"}, "'Carrots'"},
        {"an int of nothing", {"Carrots", ValueType::Int, ""}, "'Carrots'"},
        {"a float that is no number", {"Speed", ValueType::Float, "nan"}, "'Speed'"},
        {"a float of words", {"Speed", ValueType::Float, "fast"}, "'Speed'"},
        {"a string too long",
         {"Name", ValueType::String, std::string(save_code::kMaxStringBytes + 1, 'x')},
         "'Name'"},
        {"a key given twice", fine, "'Gems' is given twice"},
    };
    for (const Case& c : cases) {
        // Encode does not reject these entries; it gives them a matching checksum. That is what
        // lets the decode get past the damage checks and end in Invalid rather than Damaged.
        const save_code::Decoded decoded = save_code::Decode(save_code::Encode({fine, c.bad}));
        EXPECT_EQ(decoded.refusal, Refusal::Invalid) << c.what;
        EXPECT_NE(decoded.detail.find(c.named), std::string::npos)
            << c.what << ": " << decoded.detail;
        EXPECT_TRUE(decoded.entries.empty()) << c.what;
    }
}

TEST(SaveCode, ChecksumIsZlibsCrc32) {
    EXPECT_EQ(save_code::Crc32(""), 0u);
    // The standard check value of CRC-32: the checksum of the nine ASCII digits 1 to 9.
    EXPECT_EQ(save_code::Crc32("123456789"), 0xCBF43926u);
}

}  // namespace

// An import replaces the save whole: a row of the old save that could not be read goes too, and
// a store that started empty (a new club) no longer counts as new once a club is in it.
TEST(SaveCode, ReplacingDropsUnreadableRowsAndTheStoreIsNoLongerANewOne) {
    // Declared before the stores, so it is destroyed after them and the folder is removed once
    // they are closed.
    store_test::TempDir dir;
    const std::filesystem::path file = dir / "prefs.db";
    {
        auto made = PreferenceStore::Open(file);
        made->SetInt("Broken", 1);
        made->SetInt("Kept", 2);
    }
    // RawDb is a temporary, so its connection closes at the end of this statement, before the
    // store opens the file again. An UPDATE that matches no row also returns "", so it is the
    // IsUnreadable check below that proves the row was changed.
    ASSERT_EQ(store_test::RawDb(file).Exec("UPDATE prefs SET type = 9 WHERE key = 'Broken'"), "");
    auto store = PreferenceStore::Open(file);
    ASSERT_TRUE(store->IsUnreadable("Broken"));
    save_code::ReplaceAll(*store, Club()->Entries());
    EXPECT_FALSE(store->HasKey("Broken"));
    EXPECT_FALSE(store->HasKey("Kept"));
    EXPECT_EQ(store->Entries(), Club()->Entries());
    store->Save();
    // Closes the store, so the comparison below reads what reached the file and not what was in
    // memory.
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(file)->Entries(), Club()->Entries()) << "kept in the file";

    auto fresh = PreferenceStore::InMemory();
    ASSERT_TRUE(fresh->StartedEmpty());
    save_code::ReplaceAll(*fresh, Club()->Entries());
    EXPECT_FALSE(fresh->StartedEmpty());
    save_code::ReplaceAll(*fresh, {});
    EXPECT_TRUE(fresh->StartedEmpty()) << "an empty save is a new club again";
}

TEST(SaveCode, FilesAreNamedByTheirTimeAndTheNewestCodeFileIsFound) {
    using namespace std::chrono;
    // 3 January 2027, 03:15:09. Each field below ten shows that the name pads with zeros, which
    // keeps names in time order when sorted as text.
    const sys_seconds when = sys_days{year{2027} / 1 / 3} + hours{3} + minutes{15} + seconds{9};
    EXPECT_EQ(save_code::FileName(when), "EngineTests-20270103-031509.txt");
    // Between the prefix and the .txt ending any text will do, as "mine" shows, but it may not be
    // empty, and nothing may follow the ending.
    struct Name {
        const char* name;
        bool code;
    };
    for (const Name& c : std::initializer_list<Name>{{"EngineTests-20270103-031509.txt", true},
                                                     {"EngineTests-mine.txt", true},
                                                     {"EngineTests-.txt", false},
                                                     {"EngineTests-20270103.txt.part", false},
                                                     {"OtherGame-20270103-031509.txt", false},
                                                     {"save.db", false}})
        EXPECT_EQ(save_code::IsCodeFileName(c.name), c.code) << c.name;

    store_test::TempDir dir;
    EXPECT_TRUE(save_code::NewestCodeFile(dir.Path()).empty());
    EXPECT_TRUE(save_code::NewestCodeFile(dir / "missing").empty());
    // Sets the modification time explicitly, so the order of the files does not depend on how fast
    // they are written or how finely the file system keeps time.
    const auto write = [&](const char* name, int minutesAgo) {
        store_test::WriteBytes(dir / name, "x");
        std::filesystem::last_write_time(
            dir / name, std::filesystem::file_time_type::clock::now() - minutes{minutesAgo});
    };
    write("EngineTests-old.txt", 30);
    write("EngineTests-new.txt", 10);
    write("OtherGame-newest.txt", 1);
    // Its name fits the pattern and it is the most recently made, so it would win if folders were
    // not skipped. The OtherGame file, one minute old, would likewise win on time alone.
    std::filesystem::create_directory(dir / "EngineTests-folder.txt");
    EXPECT_EQ(save_code::NewestCodeFile(dir.Path()).filename(), "EngineTests-new.txt");
}
