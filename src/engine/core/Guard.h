#pragma once

#include <fmt/format.h>

#include <string_view>
#include <utility>

#include "engine/core/Log.h"

// One-line guards for what a function cannot do without: a required reference left unset in
// the scene, a manager with no live copy, an index out of range. When `condition` holds, the
// guard writes one log line at `level` (Info, Warning or Error) and returns from the calling
// function, so the game carries on without the missing piece instead of crashing:
//
//     FAIL_IF(!DataManager::instance, Warning, "UIManager: no DataManager, no gold to give");
//     FAIL_IF_V(index < 0, nullptr, Error, "no player {}", index);
//
// The message is a format string with its arguments, as for engine::Log. The line ends with
// where the guard stands, so that a report from a player's log leads to the code:
//
//     no player -1 (in game::ShopManager::Player, src/game/squad/ShopManager.cpp:42)

namespace engine::guard {

// The log levels by the names the guards take.
inline constexpr LogLevel Info = LogLevel::Information;
inline constexpr LogLevel Warning = LogLevel::Warning;
inline constexpr LogLevel Error = LogLevel::Error;

// The qualified name of a function from the compiler's full signature of it:
// "game::UIManager::OnStart" from "void game::UIManager::OnStart()". The anonymous namespace is
// left out, and a lambda is named by the function it is written in.
std::string_view FunctionName(std::string_view signature);
// The path of a source file from the project's top folder ("src/game/shell/UIManager.cpp"), which
// is where the build happened to keep it otherwise.
std::string_view SourcePath(std::string_view file);

// Writes the guard's line: the message, with the function, file and line it stands at as where
// it comes from.
void Write(LogLevel level, std::string_view message, const char* signature, const char* file,
           int line);

inline void Fail(LogLevel level, const char* signature, const char* file, int line,
                 std::string_view message) {
    if (Log::Wanted(level)) Write(level, message, signature, file, line);
}
template <typename... Args>
void Fail(LogLevel level, const char* signature, const char* file, int line,
          fmt::format_string<Args...> f, Args&&... args) {
    if (Log::Wanted(level))
        Write(level, fmt::format(f, std::forward<Args>(args)...), signature, file, line);
}

}  // namespace engine::guard

// Returns from a function without a result.
#define FAIL_IF(condition, level, ...)                                                             \
    do {                                                                                           \
        if (condition) {                                                                           \
            ::engine::guard::Fail(::engine::guard::level, __PRETTY_FUNCTION__, __FILE__, __LINE__, \
                                  __VA_ARGS__);                                                    \
            return;                                                                                \
        }                                                                                          \
    } while (false)

// Returns `value` from a function with a result.
#define FAIL_IF_V(condition, value, level, ...)                                                    \
    do {                                                                                           \
        if (condition) {                                                                           \
            ::engine::guard::Fail(::engine::guard::level, __PRETTY_FUNCTION__, __FILE__, __LINE__, \
                                  __VA_ARGS__);                                                    \
            return value;                                                                          \
        }                                                                                          \
    } while (false)
