#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::content {

// A content file read as JSON with its member order kept and comments allowed.
struct JsonFile {
    nlohmann::ordered_json root;
    std::string error;  // "" when the file was read and parsed
};

// Reads `contentDir / relative`. Errors are one line naming `relative`: a missing file, or
// where the text stops being JSON ("line 3, column 7: ...").
JsonFile ReadJsonFile(const std::filesystem::path& contentDir, const std::string& relative);

// One member name as a JSON pointer step: "~" and "/" escaped.
std::string PointerStep(std::string_view key);

// "<file>: <pointer>: <what>"; the root is written "/".
std::string ErrorLine(std::string_view file, std::string_view pointer, std::string_view what);

// The same value as a plain (sorted) JSON value, as field loaders take it.
nlohmann::json ToPlain(const nlohmann::ordered_json& value);

}  // namespace engine::content
