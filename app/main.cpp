// The Pitch Tycoon program: reads the command line, loads the content, opens the save and runs
// the game in a window or headless, optionally driven by a script.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/run/GameRunner.h"
#include "engine/run/ScriptRunner.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/IsoTime.h"
#include "engine/text/Localisation.h"
#include "game/GameInfo.h"
#include "game/GameRegistration.h"

namespace fs = std::filesystem;

namespace {

// The exit status when the command line or the content cannot be used: a bad option, an unreadable
// --clock time, a script path that is not a regular file, or a failed Load. A script that FromFile
// rejects and a failed Begin give 1 instead, and after that the status is the one Run returns.
constexpr int kUsageError = 2;

// The content folder: "content" in the working folder, else the first "content" folder with
// scenes in it beside the executable or up to three folders above it (so that a build under
// build/<preset>/app/ finds the repository's content).
fs::path FindContentFolder(const char* argv0) {
    std::error_code ec;
    // The calls that take ec report trouble through it instead of throwing, so a folder that
    // cannot be looked at counts as absent. The working folder's "content" is taken without
    // checking for scenes in it, unlike the folders tried below.
    if (fs::is_directory("content", ec)) return fs::absolute("content", ec);
    // This link exists on Linux and leads to the running program itself. Where it cannot be read,
    // the path comes from argv[0], made absolute against the working folder.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) exe = fs::absolute(argv0, ec);
    fs::path dir = exe.parent_path();
    // Four tries, the program's own folder and three above it. For
    // /repo/build/debug/app/pitch-tycoon they are /repo/build/debug/app, /repo/build/debug,
    // /repo/build and /repo.
    for (int up = 0; up < 4 && !dir.empty(); ++up) {
        if (fs::is_directory(dir / "content" / "scenes", ec)) return dir / "content";
        // The root folder is its own parent, so climbing further would only test it again.
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    // Nothing was found: the relative name is still returned, and the failure is left to the
    // loading of the content.
    return "content";
}

const char* TypeName(engine::ValueType type) {
    // Without a default case, a compiler that checks enum switches can point out a value type
    // added later; until it is named here it prints as "?".
    switch (type) {
        case engine::ValueType::Int:
            return "int";
        case engine::ValueType::Float:
            return "float";
        case engine::ValueType::String:
            return "string";
    }
    return "?";
}

// Keeps one entry on one line: tabs, line breaks and backslashes are written as escapes.
std::string OneLine(const std::string& value) {
    std::string out;
    // The backslash has to be escaped too, or a real tab and a backslash followed by a "t" in the
    // value would print alike. As it is, the first gives one backslash and the second gives two.
    for (char c : value) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A seed is a whole number from 0 to 2^64 - 1, digits only.
std::optional<uint64_t> ParseSeed(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value);
    if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return value;
}

// A window's size, "1920x1080": two whole numbers of pixels from 1 to kMaxWindowSide, digits
// only, joined by an "x".
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    int sides[2] = {0, 0};
    const std::string parts[2] = {text.substr(0, x), text.substr(x + 1)};
    for (int i = 0; i < 2; ++i) {
        const std::string& part = parts[i];
        const char* end = part.data() + part.size();
        const auto r = std::from_chars(part.data(), end, sides[i]);
        if (part.empty() || r.ec != std::errc() || r.ptr != end || sides[i] < 1 ||
            sides[i] > engine::kMaxWindowSide)
            return std::nullopt;
    }
    return std::pair{sides[0], sides[1]};
}

// Refuses the save folder and file when they cannot hold a save: the folder names a file, or
// the save's place holds a folder, a FIFO or a device. Looked at without waiting on a FIFO.
std::string SavePathProblem(const fs::path& saveFolder, const fs::path& saveFile) {
    std::error_code ec;
    const fs::file_status folder = fs::status(saveFolder, ec);
    if (fs::exists(folder) && !fs::is_directory(folder))
        return fmt::format("--save-dir: {} is not a folder", saveFolder.string());
    const std::string reason = engine::PreferenceStore::UnusablePathReason(saveFile);
    if (!reason.empty()) return "--save-dir: " + reason;
    return {};
}

int PrintPrefs(const fs::path& saveFile) {
    std::error_code ec;
    // An absent save has nothing to print; looking must not make one.
    if (!fs::exists(fs::symlink_status(saveFile, ec))) return 0;
    const auto store = engine::PreferenceStore::Open(saveFile);
    for (const engine::PreferenceStore::Entry& e : store->Entries())
        fmt::print("{}\t{}\t{}\n", OneLine(e.key), TypeName(e.type), OneLine(e.value));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything that names the program, draws or logs.
    engine::SetAppInfo(game::GameAppInfo());
    CLI::App app{"Pitch Tycoon: an idle football-club tapping game.", "pitch-tycoon"};
    bool headless = false, dev = false, verbose = false, printPrefs = false, version = false,
         describeTypes = false;
    bool softwareRenderer = false;
    std::string saveDir, culture, language, clockText, contentDir, scriptFile, seedText, windowText;
    app.add_flag("--headless", headless, "Run without a window, drawing offscreen");
    app.add_flag("--software-renderer", softwareRenderer,
                 "Draw the window with SDL's software renderer, not the graphics card");
    auto* saveDirOption = app.add_option("--save-dir", saveDir, "Folder of the save (save.db)");
    auto* cultureOption =
        app.add_option("--culture", culture, "Culture of numbers and dates (en-US, tr-TR)");
    auto* languageOption =
        app.add_option("--language", language, "Starting language (English, Türkçe)");
    auto* seedOption =
        app.add_option("--seed", seedText, "Seed of the game's random numbers (0 to 2^64 - 1)");
    auto* clockOption = app.add_option(
        "--clock", clockText, "Start a manual clock at this UTC time (2026-12-23T06:00:00Z)");
    auto* contentOption = app.add_option("--content", contentDir, "Content folder");
    auto* scriptOption =
        app.add_option("--script", scriptFile, "Run the commands of this script file");
    auto* windowOption = app.add_option(
        "--window", windowText,
        "The window's size in pixels, WIDTHxHEIGHT (headless: the shape the frame follows)");
    app.add_flag("--dev", dev, "Turn on the developer shortcuts (the C key doubles the gold)");
    app.add_flag("--verbose", verbose, "Show the game's information lines on the console");
    app.add_flag("--print-prefs", printPrefs, "Print the saved keys and exit");
    app.add_flag("--describe-types", describeTypes,
                 "Print every type a scene file may name, with its fields and calls, and exit");
    app.add_flag("--version", version, "Print the version and exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : kUsageError;
    }

    if (version) {
        fmt::print("pitch-tycoon {}\n", PT_VERSION);
        return 0;
    }

    // A value given empty is a mistake, never the default: "--save-dir ''" must not play the
    // real save.
    for (const CLI::Option* option : {saveDirOption, cultureOption, languageOption, seedOption,
                                      clockOption, contentOption, scriptOption, windowOption}) {
        if (option->count() && option->as<std::string>().empty()) {
            fmt::print(stderr, "{}: needs a value\n", option->get_name());
            return kUsageError;
        }
    }
    std::optional<uint64_t> seed;
    if (seedOption->count()) {
        seed = ParseSeed(seedText);
        if (!seed) {
            fmt::print(stderr, "--seed: \"{}\" is not a whole number from 0 to {}\n", seedText,
                       UINT64_MAX);
            return kUsageError;
        }
    }

    std::optional<std::pair<int, int>> windowSize;
    if (windowOption->count()) {
        windowSize = ParseWindowSize(windowText);
        if (!windowSize) {
            fmt::print(stderr,
                       "--window: \"{}\" is not a size such as 1920x1080 (whole numbers of "
                       "pixels from 1 to {})\n",
                       windowText, engine::kMaxWindowSide);
            return kUsageError;
        }
    }

    if (describeTypes) {
        game::RegisterGameComponents();
        fmt::print("{}", engine::TypeRegistry::Get().Describe());
        return 0;
    }

    const fs::path saveFolder = saveDir.empty() ? engine::DefaultSaveFolder() : fs::path(saveDir);
    const fs::path saveFile = saveFolder / "save.db";
    if (const std::string problem = SavePathProblem(saveFolder, saveFile); !problem.empty()) {
        fmt::print(stderr, "{}\n", problem);
        return kUsageError;
    }
    if (printPrefs) return PrintPrefs(saveFile);

    engine::Log::SetVerbose(verbose);
    engine::RunOptions options;
    options.headless = headless;
    options.softwareRenderer = softwareRenderer;
    if (windowSize) std::tie(options.windowWidth, options.windowHeight) = *windowSize;
    options.dev = dev;
    options.contentDir = contentDir.empty() ? FindContentFolder(argv[0]) : fs::path(contentDir);
    options.saveFile = saveFile;
    const std::vector<std::string> locales = engine::PreferredLocales();
    const std::string firstLocale = locales.empty() ? std::string() : locales.front();
    options.culture = cultureOption->count() ? culture : firstLocale;
    // A language given on the command line is checked once the sheets have loaded (below).
    options.language = languageOption->count()
                           ? std::string()
                           : engine::Localisation::SystemLanguageFor(firstLocale);
    options.seed = seed;
    if (clockOption->count()) {
        const auto start = engine::ParseIsoUtc(clockText);
        if (!start) {
            fmt::print(stderr,
                       "--clock: \"{}\" is not an ISO 8601 UTC time such as "
                       "2026-12-23T06:00:00Z\n",
                       clockText);
            return kUsageError;
        }
        options.clockStart = engine::UtcTime(*start);
    }

    std::optional<engine::ScriptRunner> script;
    if (!scriptFile.empty()) {
        std::error_code ec;
        if (!fs::is_regular_file(scriptFile, ec)) {
            fmt::print(stderr, "{}: cannot read the script\n", scriptFile);
            return kUsageError;
        }
        std::string error;
        script = engine::ScriptRunner::FromFile(scriptFile, error);
        if (!script) {
            fmt::print(stderr, "{}\n", error);
            return 1;
        }
    }

    game::RegisterGameComponents();

    engine::GameRunner runner(options);
    // Nothing of the save is touched before the content has loaded.
    if (const std::string error = runner.Load(); !error.empty()) {
        fmt::print(stderr, "{}\n", error);
        return kUsageError;
    }
    // A language the game has no text for cannot be started in.
    if (languageOption->count()) {
        const std::vector<std::string>& known = runner.GetLocalisation().Languages();
        if (std::find(known.begin(), known.end(), language) == known.end()) {
            fmt::print(stderr, "--language: \"{}\" is not one of the game's languages ({})\n",
                       language, fmt::join(known, ", "));
            return kUsageError;
        }
        runner.GetLocalisation().SetLanguage(language);
    }
    if (const std::string error = runner.Begin(); !error.empty()) {
        fmt::print(stderr, "pitch-tycoon: {}\n", error);
        return 1;
    }
    engine::GameRunner::InstallStopSignals();
    const int status = runner.Run(script ? &*script : nullptr);
    if (status != 0) fmt::print(stderr, "{}\n", runner.Failure());
    return status;
}
