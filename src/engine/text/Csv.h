#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CsvRow {
    int line = 0;  // 1-based line on which the row starts
    std::vector<std::string> fields;
};

struct CsvResult {
    std::vector<CsvRow> rows;
    // Empty on success, otherwise "<source>:<line>: <what went wrong>"; rows is then empty.
    std::string error;
    bool Ok() const { return error.empty(); }
};

// Reads RFC 4180 CSV: fields separated by commas, records by CRLF or LF (the last line break is
// optional), quoted fields with "" for a quote and with commas and line breaks inside (a CRLF
// inside quotes is read as LF). A UTF-8 byte order mark at the start is skipped; nothing is
// trimmed. An empty line is a row with one empty field. Errors: an unterminated quoted field
// (reported at the line where it opens), a quote inside an unquoted field, text after a
// closing quote. Never throws.
CsvResult ReadCsv(std::string_view sourceName, std::string_view text);

// ReadCsv over a file's bytes, the path as the source name; "<path>: cannot open file" when it
// cannot be read.
CsvResult ReadCsvFile(const std::filesystem::path& file);

}  // namespace engine
