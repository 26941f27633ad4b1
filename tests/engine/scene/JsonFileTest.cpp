/*
 * Checks the reading of JSON files below a content folder, first one file at a time and then ahead
 * of need. ReadJsonFile is held against the JSON library's own parser for texts that read, and
 * against exact messages for those that do not. JsonReadAhead is then held against ReadJsonFile,
 * with a callback that names the files each root leads to. The small cases write their files into
 * a temporary Folder, while one test walks the game's real content.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/JsonFile.h"
#include "engine/scene/JsonReadAhead.h"

namespace {

namespace fs = std::filesystem;
using engine::content::JsonFile;
using engine::content::JsonReadAhead;
using engine::content::ReadJsonFile;
using Json = nlohmann::ordered_json;

// A content folder of its own under the system's temporary folder, removed afterwards.
struct Folder {
    // The process id keeps test programs running side by side apart. Two Folders in one process
    // would share this path and the second would wipe the first, so only one may live at a time.
    fs::path root = fs::temp_directory_path() / ("pt-json-" + std::to_string(::getpid()));
    Folder() {
        fs::remove_all(root);
        // Content sits one level below the root so that a test can also write a file outside it,
        // such as ../outside.json.
        fs::create_directories(root / "content");
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path Content() const { return root / "content"; }
    void Write(const fs::path& relative, const std::string& text) const {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << text;
    }
};

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct TextCase {
    const char* text;
    const char* error;  // "" when the text reads
};

TEST(JsonFileTest, ReadsCommentedJsonAndNamesTheFirstFaultWithItsPlace) {
    // A repeated member is placed by a JSON Pointer: array positions count from 0, so /b/c/1/d is
    // member d of the second element of c. Within a name, ~ is written ~0 and / is written ~1,
    // which turns a~/b into a~0~1b. Whichever fault comes first in the text is the one reported.
    const TextCase cases[] = {
        {"{ // a comment\n  \"a\": /* another */ 1, \"b\": [true, null, \"x\", -2, 3.5]}", ""},
        {"{\"k\": 1, \"k\": 2}", "t.json: /k: the member is given twice"},
        {"{\"a\": 1, \"b\": {\"c\": [1, {\"d\": 2, \"d\": 3}]}}",
         "t.json: /b/c/1/d: the member is given twice"},
        {"[{\"x\": 1}, {\"x\": 1, \"x\": 2}]", "t.json: /1/x: the member is given twice"},
        {"{\"a\": [[], [0, 1, {\"k\": 0, \"k\": 1}]]}",
         "t.json: /a/1/2/k: the member is given twice"},
        // Containers already closed lead nowhere.
        {"{\"a\": {\"b\": 1}, \"c\": [1, 2], \"c\": 3}", "t.json: /c: the member is given twice"},
        {"{\"a~/b\": 1, \"a~/b\": 2}", "t.json: /a~0~1b: the member is given twice"},
        // The same name in two objects is no fault.
        {"{\"a\": {\"x\": 1}, \"b\": {\"x\": 1}}", ""},
        // A member given twice after a syntax error: the syntax error comes first.
        {"{\"a\": 1,, \"a\": 2}",
         "t.json: line 1, column 9: syntax error while parsing object key - unexpected ','; "
         "expected string literal"},
        {"{\"a\": 1, \"a\": }", "t.json: /a: the member is given twice"},
        {"{\"n\": 1e400}", "t.json: number overflow parsing '1e400'"},
        {"{\"a\": 1} x",
         "t.json: line 1, column 10: syntax error while parsing value - invalid literal; last "
         "read: '1} x'; expected end of input"},
        {"",
         "t.json: line 1, column 1: syntax error while parsing value - unexpected end of "
         "input; expected '[', '{', or a literal"},
        {"[\"\xff\"]",
         "t.json: line 1, column 3: syntax error while parsing value - invalid string: ill-formed "
         "UTF-8 byte; last read: '\"\\xFF'"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        Folder folder;
        folder.Write("content/t.json", c.text);
        const JsonFile file = ReadJsonFile(folder.Content(), "t.json");
        EXPECT_EQ(file.error, c.error);
        if (*c.error == '\0') {
            // The last two arguments let the parser throw on a fault and skip comments, which
            // plain JSON does not allow.
            EXPECT_EQ(file.root, Json::parse(c.text, nullptr, true, true));
        }
    }
}

// Every scene and data file of the game reads as the parser itself reads it, members in file
// order.
TEST(JsonFileTest, TheGamesFilesReadAsTheParserReadsThem) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(PT_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        const std::string relative = fs::relative(entry.path(), PT_CONTENT_DIR).string();
        SCOPED_TRACE(relative);
        const JsonFile file = ReadJsonFile(PT_CONTENT_DIR, relative);
        EXPECT_EQ(file.error, "");
        const Json parsed = Json::parse(ReadText(entry.path()), nullptr, true, true);
        EXPECT_EQ(file.root, parsed);
        // Equality treats 1 and 1.0 as the same number, but their dumps differ, so this also holds
        // the number types to the parser's.
        EXPECT_EQ(file.root.dump(), parsed.dump());
        ++files;
    }
    // Without this, a content folder with no JSON files would pass with nothing compared.
    EXPECT_GT(files, 0);
}

TEST(JsonReadAheadTest, GivesWhatReadingGivesForEveryFileAndReadsEachOnce) {
    Folder folder;
    // a leads to b and c, b to d; c is broken, d is missing; one leads outside the folder.
    folder.Write("content/a.json", R"({"next": ["b.json", "c.json", "../outside.json"]})");
    folder.Write("content/b.json", R"({"next": ["sub/d.json", "a.json"], "b": [1, 2]})");
    folder.Write("content/c.json", R"({"next": [})");
    folder.Write("outside.json", R"({"next": []})");
    std::mutex mutex;
    // A multiset keeps repeats, so a root followed twice shows up as a count of 2. It and the
    // mutex are declared outside the block because the callback uses them for as long as the
    // reader lives.
    std::multiset<std::string> followed;
    {
        JsonReadAhead files(folder.Content(), [&](const Json& root) {
            std::vector<std::string> next;
            // The root is const, and looking up an absent member of a const JSON object is not
            // allowed, so every readable file here must have "next".
            for (const Json& n : root["next"]) next.push_back(n.get<std::string>());
            // The callback may run on several threads at once, and they all insert into the one
            // set.
            std::lock_guard lock(mutex);
            followed.insert(root.dump());
            return next;
        });
        // The names cover a file that leads back to an earlier one (b to a), a broken one, a
        // missing one, one outside the folder, and nowhere.json, which no other file names.
        for (const char* name :
             {"a.json", "b.json", "c.json", "sub/d.json", "../outside.json", "nowhere.json"}) {
            SCOPED_TRACE(name);
            const JsonFile& got = files.Get(name);
            const JsonFile want = ReadJsonFile(folder.Content(), name);
            EXPECT_EQ(got.error, want.error);
            EXPECT_EQ(got.root, want.root);
            // Asked again, the same reading.
            EXPECT_EQ(&files.Get(name), &got);
        }
        EXPECT_NE(files.Get("c.json").error, "");
        EXPECT_NE(files.Get("sub/d.json").error, "");
    }
    // Each file that reads was followed once, however many files lead to it.
    EXPECT_EQ(followed.count(R"({"next":["b.json","c.json","../outside.json"]})"), 1u);
    EXPECT_EQ(followed.count(R"({"next":["sub/d.json","a.json"],"b":[1,2]})"), 1u);
    EXPECT_EQ(followed.count(R"({"next":[]})"), 1u);
    // The three are a, b and outside. The broken and missing files have no root to follow, so the
    // callback never sees them.
    EXPECT_EQ(followed.size(), 3u);
}

}  // namespace
