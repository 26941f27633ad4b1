#include "engine/scene/JsonFile.h"

#include <fstream>
#include <sstream>

namespace engine::content {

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
    try {
        out.root = nlohmann::ordered_json::parse(text.str(), nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error ..."
        std::string what = e.what();
        const std::string marker = "parse error at ";
        if (const size_t at = what.find(marker); at != std::string::npos)
            what = what.substr(at + marker.size());
        out.error = std::string(relative) + ": " + what;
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
