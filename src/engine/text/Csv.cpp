/*
 * Turns CSV text into rows of string fields, each row stamped with the line it starts on.
 * ReadCsvFile loads the bytes and passes them to ReadCsv, which runs the single-pass scanner Read
 * and turns its error, or a standard exception, into a message in the result. When parsing fails,
 * the rows already gathered are dropped, so a caller gets a whole table or none of it.
 */
#include "engine/text/Csv.h"

#include <fmt/format.h>

#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace engine {
namespace {

// The message is a string literal, so the pointer needs no owner.
struct CsvError {
    int line;
    const char* message;
};

// A '\r' without '\n' after it is ordinary field text. An index at or past the end is allowed and
// gives false.
bool LineBreakAt(std::string_view text, size_t i) {
    return i < text.size() &&
           (text[i] == '\n' || (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'));
}

// Fills `rows`, or returns the first error.
std::optional<CsvError> Read(std::string_view text, std::vector<CsvRow>& rows) {
    // A UTF-8 byte order mark left in place would join the first field, and make a quoted one
    // fail.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const size_t n = text.size();
    size_t i = 0;
    int line = 1;
    // A final line break adds no row, but a blank line gives a row with one empty field.
    while (i < n) {
        CsvRow row{line, {}};
        for (;;) {
            std::string field;
            if (i < n && text[i] == '"') {
                // The field may span lines, so an unterminated one is reported where it opened.
                const int openLine = line;
                ++i;
                for (;;) {
                    if (i >= n) return CsvError{openLine, "unterminated quoted field"};
                    const char c = text[i];
                    if (c == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // Both kinds of break are stored as '\n', so a value doesn't depend on the
                    // file's line endings.
                    if (LineBreakAt(text, i)) {
                        field += '\n';
                        i += c == '\r' ? 2 : 1;
                        ++line;
                        continue;
                    }
                    field += c;
                    ++i;
                }
                if (i < n && text[i] != ',' && !LineBreakAt(text, i))
                    return CsvError{line, "unexpected text after closing quote"};
            } else {
                while (i < n && text[i] != ',' && !LineBreakAt(text, i)) {
                    if (text[i] == '"') return CsvError{line, "quote in unquoted field"};
                    field += text[i++];
                }
            }
            row.fields.push_back(std::move(field));
            // After a comma another field is always read, even at the end: "a," gives "a" and "".
            if (i < n && text[i] == ',') {
                ++i;
                continue;
            }
            if (i < n) {  // a line break
                i += text[i] == '\r' ? 2 : 1;
                ++line;
            }
            break;
        }
        rows.push_back(std::move(row));
    }
    return std::nullopt;
}

}  // namespace

CsvResult ReadCsv(std::string_view sourceName, std::string_view text) {
    CsvResult result;
    try {
        if (auto error = Read(text, result.rows)) {
            result.rows.clear();
            result.error = fmt::format("{}:{}: {}", sourceName, error->line, error->message);
        }
    } catch (const std::exception& e) {
        result.rows.clear();
        result.error = fmt::format("{}: {}", sourceName, e.what());
    }
    return result;
}

CsvResult ReadCsvFile(const std::filesystem::path& file) {
    const std::string name = file.generic_string();
    std::error_code ec;
    std::ifstream in;
    // Binary mode leaves line breaks for Read to handle.
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        CsvResult result;
        result.error = fmt::format("{}: cannot open file", name);
        return result;
    }
    std::string bytes;
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception& e) {
        CsvResult result;
        result.error = fmt::format("{}: {}", name, e.what());
        return result;
    }
    return ReadCsv(name, bytes);
}

}  // namespace engine
