#include "engine/scene/JsonFile.h"

#include <fmt/format.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <type_traits>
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

// Builds the value as the parser reads it, with each object's members in file order, and
// refuses a member name given twice in one object (the parser would keep one of the two
// without a word). The JSON pointer of a member given twice is made only then, from the
// containers being filled: each one's last member or element leads to the next.
class ValueBuilder {
  public:
    using Json = nlohmann::ordered_json;

    explicit ValueBuilder(Json& root) : root(root) {}

    bool null() { return Add(Json()); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) {
        return Add(Json(value));
    }
    bool string(Json::string_t& value) { return Add(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& name) {
        Json::object_t& members = *open.back()->get_ptr<Json::object_t*>();
        auto [member, added] = members.emplace(name, Json());
        if (!added) {
            duplicate = PointerTo(name);
            return false;
        }
        next = &member->second;
        return true;
    }

    template <typename Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        syntaxError = std::is_base_of_v<nlohmann::json::parse_error, Exception>;
        message = e.what();
        return false;
    }

    // Set when the parse stopped at a member given twice: its JSON pointer.
    std::optional<std::string> duplicate;
    // Set when the parse stopped at text that is not JSON: the parser's message, and whether
    // it is a syntax error (rather than, say, a number too big for any type).
    std::string message;
    bool syntaxError = false;

  private:
    // Places a value where the parse stands: the root, an array's next element or the
    // member named last.
    Json* Place(Json&& value) {
        if (open.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& container = *open.back();
        if (container.is_array()) {
            Json::array_t& elements = *container.get_ptr<Json::array_t*>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        *next = std::move(value);
        return next;
    }
    bool Add(Json&& value) {
        Place(std::move(value));
        return true;
    }
    bool Open(Json&& container) {
        open.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        open.pop_back();
        return true;
    }
    std::string PointerTo(const std::string& name) const {
        std::string out;
        for (size_t i = 0; i + 1 < open.size(); ++i) {
            const Json& container = *open[i];
            if (container.is_array())
                out += "/" + std::to_string(container.size() - 1);
            else
                out += PointerStep(container.get_ptr<const Json::object_t*>()->back().first);
        }
        return out + PointerStep(name);
    }

    Json& root;
    std::vector<Json*> open;  // the containers being filled, outermost first
    Json* next = nullptr;     // the value of the member named last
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
    ValueBuilder builder(out.root);
    if (nlohmann::ordered_json::sax_parse(bytes, &builder, nlohmann::json::input_format_t::json,
                                          true, true))
        return out;
    out.root = nullptr;
    if (builder.duplicate) {
        out.error = ErrorLine(relative, *builder.duplicate, "the member is given twice");
    } else if (builder.syntaxError) {
        // "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error ..."
        std::string what = builder.message;
        const std::string marker = "parse error at ";
        if (const size_t at = what.find(marker); at != std::string::npos)
            what = what.substr(at + marker.size());
        out.error = std::string(relative) + ": " + Printable(what);
    } else {
        // A number too big for any type ("1e400") and the like.
        std::string what = builder.message;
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
