/*
 * Sends each log line to the living captures and to a console logger on stderr. Log::Write copies
 * the line into every LogCapture registered in a shared list, then prints it if the console is
 * enabled. Log::Wanted answers from the same list and two console flags, so that callers can skip
 * formatting. The list, flags and logger are function-local statics, made on first use.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/AppInfo.h"

namespace engine {
namespace {

std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

bool& ConsoleEnabled() {
    static bool enabled = true;
    return enabled;
}

// The console's own level, kept beside it so that asking costs no call into spdlog.
bool& ConsoleVerbose() {
    static bool verbose = false;
    return verbose;
}

// Built once, at the first call, which also reads the log name; a name changed later does not
// reach the logger. SetVerbose builds it too.
spdlog::logger& Console() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto l = std::make_shared<spdlog::logger>(GetAppInfo().logName, sink);
        l->set_pattern("[%l] %v");
        // Warnings and errors by default; the information lines only when asked for.
        l->set_level(spdlog::level::warn);
        return l;
    }();
    return *logger;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    Write(level, line, {});
}

void Log::Write(LogLevel level, std::string_view line, std::string_view where) {
    for (LogCapture* capture : Captures())
        capture->lines.push_back({level, std::string(line), std::string(where)});
    if (!ConsoleEnabled()) return;
    const std::string_view open = where.empty() ? "" : " (";
    const std::string_view close = where.empty() ? "" : ")";
    switch (level) {
        case LogLevel::Information:
            // The game's information lines are for developers: shown at debug level.
            Console().debug("{}{}{}{}", line, open, where, close);
            break;
        case LogLevel::Warning:
            Console().warn("{}{}{}{}", line, open, where, close);
            break;
        case LogLevel::Error:
            Console().error("{}{}{}{}", line, open, where, close);
            break;
    }
}

// A capture takes lines of every level, even with the console off, so one is enough to answer yes.
// Otherwise Information needs the verbose flag; Warning and Error need just an enabled console.
bool Log::Wanted(LogLevel level) {
    if (!Captures().empty()) return true;
    if (!ConsoleEnabled()) return false;
    return level != LogLevel::Information || ConsoleVerbose();
}

void Log::SetConsoleEnabled(bool enabled) {
    ConsoleEnabled() = enabled;
}

void Log::SetVerbose(bool verbose) {
    ConsoleVerbose() = verbose;
    // Changed together with the flag: Write prints information lines through debug, so the logger
    // must let debug pass whenever Wanted says yes.
    Console().set_level(verbose ? spdlog::level::debug : spdlog::level::warn);
}

LogCapture::LogCapture() {
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    auto& all = Captures();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const LogLine& l : lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

}  // namespace engine
