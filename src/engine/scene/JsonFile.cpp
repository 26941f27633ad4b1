#include "engine/scene/JsonFile.h"

#include <fmt/format.h>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace engine::content {

namespace {

// Deeper than any scene or data file needs, and far from what a stack can hold.
constexpr int kMaxNesting = 64;

// The message with every byte that is not printable ASCII written as \xNN, so that an error
// line about broken text is itself one readable line.
std::string Printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f)
            out += static_cast<char>(c);
        else
            out += fmt::format("\\x{:02X}", c);
    }
    return out;
}

// "line L, column C: nesting deeper than N" for the first bracket past the limit, else "".
// Strings and comments are skipped as the parser reads them.
std::string CheckNesting(std::string_view text) {
    int depth = 0, line = 1, column = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        } else if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
                if (i < text.size() && text[i] == '\n') ++line;
            }
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            --i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i)
                if (text[i] == '\n') ++line;
            ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting)
                return fmt::format("line {}, column {}: nesting deeper than {}", line, column,
                                   kMaxNesting);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

// Thrown from the parser's callback at the second sight of a member name in one object.
struct DuplicateKey {
    std::string pointer;
};

// Follows the parse to know the JSON pointer of each member, and refuses a member name given
// twice in one object (the parser would keep one of the two without a word).
class DuplicateKeys {
  public:
    bool See(int /*depth*/, nlohmann::ordered_json::parse_event_t event,
             nlohmann::ordered_json& parsed) {
        using Event = nlohmann::ordered_json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                StepIntoArray();
                frames.push_back({event == Event::object_start, -1, {}, {}});
                break;
            case Event::key: {
                Frame& top = frames.back();
                const std::string key = parsed.get<std::string>();
                top.step = PointerStep(key);
                if (!top.keys.insert(key).second) throw DuplicateKey{Pointer()};
                break;
            }
            case Event::value:
                StepIntoArray();
                break;
            case Event::object_end:
            case Event::array_end:
                if (!frames.empty()) frames.pop_back();
                break;
        }
        return true;
    }

  private:
    struct Frame {
        bool isObject;
        long index;
        std::string step;
        std::set<std::string> keys;
    };
    // A new value inside an array is its next element.
    void StepIntoArray() {
        if (frames.empty() || frames.back().isObject) return;
        Frame& top = frames.back();
        top.step = "/" + std::to_string(++top.index);
    }
    std::string Pointer() const {
        std::string out;
        for (const Frame& f : frames) out += f.step;
        return out;
    }
    std::vector<Frame> frames;
};

}  // namespace

JsonFile ReadJsonFile(const std::filesystem::path& contentDir, const std::string& relative) {
    JsonFile out;
    const std::filesystem::path path = contentDir / relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        out.error = ErrorLine(relative, "", "missing file \"" + relative + "\"");
        return out;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        out.error = ErrorLine(relative, "", "cannot read the file");
        return out;
    }
    const std::string bytes = text.str();
    // Checked before parsing: a nesting too deep would exhaust the stack of whatever walks the
    // value later.
    if (const std::string deep = CheckNesting(bytes); !deep.empty()) {
        out.error = std::string(relative) + ": " + deep;
        return out;
    }
    DuplicateKeys duplicates;
    try {
        out.root = nlohmann::ordered_json::parse(
            bytes,
            [&duplicates](int depth, nlohmann::ordered_json::parse_event_t event,
                          nlohmann::ordered_json& parsed) {
                return duplicates.See(depth, event, parsed);
            },
            true, true);
    } catch (const DuplicateKey& e) {
        out.error = ErrorLine(relative, e.pointer, "the member is given twice");
    } catch (const nlohmann::json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error ..."
        std::string what = e.what();
        const std::string marker = "parse error at ";
        if (const size_t at = what.find(marker); at != std::string::npos)
            what = what.substr(at + marker.size());
        out.error = std::string(relative) + ": " + Printable(what);
    } catch (const nlohmann::json::exception& e) {
        // A number too big for any type ("1e400") and the like.
        std::string what = e.what();
        if (const size_t at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        out.error = std::string(relative) + ": " + Printable(what);
    }
    return out;
}

std::string PointerStep(std::string_view key) {
    std::string out = "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string ErrorLine(std::string_view file, std::string_view pointer, std::string_view what) {
    std::string out(file);
    out += ": ";
    out += pointer.empty() ? std::string_view("/") : pointer;
    out += ": ";
    out += what;
    return out;
}

nlohmann::json ToPlain(const nlohmann::ordered_json& value) {
    return nlohmann::json(value);
}

}  // namespace engine::content
