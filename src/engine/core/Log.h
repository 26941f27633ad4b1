#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Information, Warning, Error };

// The game's log: three levels over spdlog. Lines are plain text; the battle pass writes
// rich-text colour tags into its lines and they are kept as they are.
namespace Log {

// Writes one line at the given level.
void Write(LogLevel level, std::string_view line);
// The same, with where in the code the line comes from ("in game::UIManager::OnStart,
// src/game/shell/UIManager.cpp:42"): the console shows it after the line, in brackets.
void Write(LogLevel level, std::string_view line, std::string_view where);
// Whether a line at this level reaches anyone: a capture, or the console at its level. A line
// that nobody reads is not formatted at all, so that developer lines cost nothing in play.
bool Wanted(LogLevel level);

inline void Info(std::string_view line) {
    Write(LogLevel::Information, line);
}
inline void Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
inline void Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

template <typename... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
    if (Wanted(LogLevel::Information))
        Write(LogLevel::Information, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) {
    if (Wanted(LogLevel::Warning))
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
    if (Wanted(LogLevel::Error))
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Stops (or restarts) printing to the console; captures still see every line.
void SetConsoleEnabled(bool enabled);
// The console shows warnings and errors; verbose, the information lines too.
void SetVerbose(bool verbose);

}  // namespace Log

struct LogLine {
    LogLevel level;
    std::string text;
    // Where in the code the line was written from, when the writer said (the guards do).
    std::string where;
    // The same line is the same level and text: where it came from is left out, so that code
    // moved within its file changes no expectation of what the log says.
    bool operator==(const LogLine& other) const {
        return level == other.level && text == other.text;
    }
};

// While alive, records every line written to the log. Tests assert exact lines with it.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    // Whether a line with exactly this text and level was written.
    bool Contains(LogLevel level, std::string_view text) const;
    // Every line's text at the given level, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    void Clear() { lines.clear(); }

  private:
    friend void Log::Write(LogLevel, std::string_view, std::string_view);
    std::vector<LogLine> lines;
};

}  // namespace engine
