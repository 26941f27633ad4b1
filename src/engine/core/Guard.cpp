#include "engine/core/Guard.h"

#include <array>
#include <string>

namespace engine::guard {

namespace {

// Removes every "(anonymous namespace)::" (clang) and "{anonymous}::" (gcc) from a name.
std::string_view SkipAnonymous(std::string_view name, std::string& kept) {
    static constexpr std::array<std::string_view, 2> kAnonymous = {"(anonymous namespace)::",
                                                                   "{anonymous}::"};
    kept.assign(name);
    for (std::string_view anonymous : kAnonymous)
        for (size_t at = kept.find(anonymous); at != std::string::npos; at = kept.find(anonymous))
            kept.erase(at, anonymous.size());
    return kept;
}

}  // namespace

std::string_view FunctionName(std::string_view signature) {
    // The parameter list is the first bracket outside a template's angle brackets; the name runs
    // back from there to the space after the return type, again outside angle brackets.
    int depth = 0;
    size_t open = signature.size();
    for (size_t i = 0; i < signature.size(); ++i) {
        const char c = signature[i];
        if (c == '<') ++depth;
        if (c == '>' && depth > 0) --depth;
        if (c == '(' && depth == 0) {
            open = i;
            break;
        }
    }
    size_t start = 0;
    depth = 0;
    for (size_t i = open; i-- > 0;) {
        const char c = signature[i];
        if (c == '>') ++depth;
        if (c == '<' && depth > 0) --depth;
        if (c == ' ' && depth == 0) {
            start = i + 1;
            break;
        }
    }
    return signature.substr(start, open - start);
}

std::string_view SourcePath(std::string_view file) {
    // The last of the project's top folders in the path: a build elsewhere keeps its own folders
    // before it.
    static constexpr std::array<std::string_view, 4> kTopFolders = {"/src/", "/tests/", "/app/",
                                                                    "/bench/"};
    size_t from = std::string_view::npos;
    for (std::string_view top : kTopFolders) {
        const size_t at = file.rfind(top);
        if (at != std::string_view::npos && (from == std::string_view::npos || at > from))
            from = at;
    }
    return from == std::string_view::npos ? file : file.substr(from + 1);
}

void Write(LogLevel level, std::string_view message, const char* signature, const char* file,
           int line) {
    std::string name;
    const std::string_view function = FunctionName(SkipAnonymous(signature, name));
    Log::Write(level, message, fmt::format("in {}, {}:{}", function, SourcePath(file), line));
}

}  // namespace engine::guard
