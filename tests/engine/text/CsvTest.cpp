/*
 * Runs the CSV reader over literal texts and fixture files and checks three things: the fields,
 * the line number tagged on each row, and the error text. Fields() drops the line numbers so that
 * whole tables compare with one ==, and the numbers get a test of their own. A failed read must
 * leave an error and no rows at all.
 */
#include <gtest/gtest.h>

#include "engine/text/Csv.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows Fields(const engine::CsvResult& result) {
    Rows rows;
    for (const engine::CsvRow& row : result.rows) rows.push_back(row.fields);
    return rows;
}

TEST(Csv, ReadsRecordsAndQuotedFields) {
    struct Case {
        const char* name;
        std::string_view text;
        Rows expected;
    };
    // A break after the last row starts no new row, yet an empty line between rows is a row with
    // one empty field. Inside quotes a doubled quote reads as one, and CRLF becomes a plain \n,
    // while a lone CR is kept.
    const Case cases[] = {
        {"LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"CRLF without a last break", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"byte order mark", "\xEF\xBB\xBFKey,English\n", {{"Key", "English"}}},
        {"quotes", "\"x,y\",\"say \"\"hi\"\"\"\n", {{"x,y", "say \"hi\""}}},
        {"line breaks in quotes", "\"one\r\ntwo\nthree\",z\n", {{"one\ntwo\nthree", "z"}}},
        {"empty quoted field", "\"\",a", {{"", "a"}}},
        {"empty fields", "a,,\n,\n", {{"a", "", ""}, {"", ""}}},
        {"trailing comma at the end", "a,", {{"a", ""}}},
        {"empty line", "a\n\nb", {{"a"}, {""}, {"b"}}},
        {"lone CR is data", "a\rb,c", {{"a\rb", "c"}}},
        {"nothing trimmed", " a , b ", {{" a ", " b "}}},
        {"UTF-8", "Türkçe,Mağaza\n", {{"Türkçe", "Mağaza"}}},
        {"empty text", "", {}},
        {"only a byte order mark", "\xEF\xBB\xBF", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::CsvResult result = engine::ReadCsv("t.csv", c.text);
        EXPECT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(Fields(result), c.expected);
    }
}

TEST(Csv, NumbersRowsByTheLineTheyStartOn) {
    const engine::CsvResult result =
        engine::ReadCsv("t.csv", "Key,English\r\nk,\"a\r\nb\"\r\n\r\nnext,1\r\n");
    ASSERT_TRUE(result.Ok()) << result.error;
    std::vector<int> lines;
    for (const engine::CsvRow& row : result.rows) lines.push_back(row.line);
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 4, 5}));
}

TEST(Csv, ReportsErrorsWithSourceAndLine) {
    struct Case {
        std::string_view text;
        const char* error;
    };
    const Case cases[] = {
        {"a,\"open\nmore\n", "content/localisation/menu.csv:1: unterminated quoted field"},
        {"ok\n\"a\"\"\n", "content/localisation/menu.csv:2: unterminated quoted field"},
        {"x\ny\nab\"c,d\n", "content/localisation/menu.csv:3: quote in unquoted field"},
        {" \"a\"", "content/localisation/menu.csv:1: quote in unquoted field"},
        {"\"ab\"c\n", "content/localisation/menu.csv:1: unexpected text after closing quote"},
        {"a,b\n\"x\ny\"z\n",
         "content/localisation/menu.csv:3: unexpected text after closing quote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const engine::CsvResult result = engine::ReadCsv("content/localisation/menu.csv", c.text);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.error, c.error);
        // Good rows read before the fault, such as x and y in the third case, are dropped too.
        EXPECT_TRUE(result.rows.empty());
    }
}

TEST(Csv, ReadsFilesAndReportsOnesThatCannotBeRead) {
    const std::string menu = PT_FIXTURES_DIR "/localisation/menu.csv";
    const engine::CsvResult read = engine::ReadCsvFile(menu);
    ASSERT_TRUE(read.Ok()) << read.error;
    // Stops the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(read.rows.empty());
    EXPECT_EQ(read.rows.front().fields, (std::vector<std::string>{"Key", "English", "Türkçe"}));

    // On Linux a folder can be opened for reading and fail only at the first read, so it is tried
    // beside the absent file.
    for (const std::string& path : {std::string(PT_FIXTURES_DIR "/localisation/absent.csv"),
                                    std::string(PT_FIXTURES_DIR "/localisation")}) {
        const engine::CsvResult missing = engine::ReadCsvFile(path);
        EXPECT_EQ(missing.error, path + ": cannot open file");
        EXPECT_TRUE(missing.rows.empty());
    }
}

}  // namespace
