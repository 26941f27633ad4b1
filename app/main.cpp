// The Pitch Tycoon program: reads the command line, loads the content, opens the save and runs
// the game in a window or headless, optionally driven by a script.

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"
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

// Prints key, type and value separated by tabs. Key and value pass through OneLine, so a tab in
// the output is always a separator and a line break always ends an entry.
int PrintPrefs(const fs::path& saveFile) {
    std::error_code ec;
    // An absent save has nothing to print; looking must not make one.
    if (!fs::exists(saveFile, ec)) return 0;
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
    bool headless = false, dev = false, verbose = false, printPrefs = false, version = false;
    bool softwareRenderer = false;
    std::string saveDir, culture, language, clockText, contentDir, scriptFile;
    uint64_t seed = 0;
    app.add_flag("--headless", headless, "Run without a window, drawing offscreen");
    app.add_flag("--software-renderer", softwareRenderer,
                 "Draw the window with SDL's software renderer, not the graphics card");
    app.add_option("--save-dir", saveDir, "Folder of the save (save.db)");
    // The pointers are kept for the options where "not given" differs from any value: count()
    // tells them apart later. So --seed 0 sets a seed of 0, while no --seed leaves the one
    // RunOptions starts with.
    auto* cultureOption =
        app.add_option("--culture", culture, "Culture of numbers and dates (en-US, tr-TR)");
    auto* languageOption =
        app.add_option("--language", language, "Starting language (English, Türkçe)");
    auto* seedOption = app.add_option("--seed", seed, "Seed of the game's random numbers");
    auto* clockOption = app.add_option(
        "--clock", clockText, "Start a manual clock at this UTC time (2026-12-23T06:00:00Z)");
    app.add_option("--content", contentDir, "Content folder");
    app.add_option("--script", scriptFile, "Run the commands of this script file");
    app.add_flag("--dev", dev, "Turn on the developer shortcuts (the C key doubles the gold)");
    app.add_flag("--verbose", verbose, "Show the game's information lines on the console");
    app.add_flag("--print-prefs", printPrefs, "Print the saved keys and exit");
    app.add_flag("--version", version, "Print the version and exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help; exit then prints the help and returns 0. Its various codes
        // for real mistakes are all turned into kUsageError.
        const int status = app.exit(e);
        return status == 0 ? 0 : kUsageError;
    }

    if (version) {
        fmt::print("pitch-tycoon {}\n", PT_VERSION);
        return 0;
    }

    const fs::path saveFolder = saveDir.empty() ? engine::DefaultSaveFolder() : fs::path(saveDir);
    const fs::path saveFile = saveFolder / "save.db";
    // Leaves before the content folder is searched for or a runner is made, so the saved keys can
    // be printed without any content.
    if (printPrefs) return PrintPrefs(saveFile);

    engine::Log::SetVerbose(verbose);
    engine::RunOptions options;
    options.headless = headless;
    options.softwareRenderer = softwareRenderer;
    options.dev = dev;
    options.contentDir = contentDir.empty() ? FindContentFolder(argv[0]) : fs::path(contentDir);
    options.saveFile = saveFile;
    const std::vector<std::string> locales = engine::PreferredLocales();
    // With no locale reported this is empty, and the empty name is passed on as the culture and to
    // the choice of language.
    const std::string firstLocale = locales.empty() ? std::string() : locales.front();
    options.culture = cultureOption->count() ? culture : firstLocale;
    options.language =
        languageOption->count() ? language : engine::Localisation::SystemLanguageFor(firstLocale);
    if (seedOption->count()) options.seed = seed;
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
        // A folder or a missing path is refused here with the usage status; a file that is there
        // but cannot be turned into a script fails below with FromFile's own message.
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

    // Comes before the runner loads anything, so that the game's component types are known by the
    // time the scenes are read.
    game::RegisterGameComponents();

    engine::GameRunner runner(options);
    // Nothing of the save is touched before the content has loaded.
    if (const std::string error = runner.Load(); !error.empty()) {
        fmt::print(stderr, "{}\n", error);
        return kUsageError;
    }
    if (const std::string error = runner.Begin(); !error.empty()) {
        fmt::print(stderr, "pitch-tycoon: {}\n", error);
        return 1;
    }
    engine::GameRunner::InstallStopSignals();
    // The runner gets a plain pointer into the optional above, which lives until main returns;
    // null means that there is no script to follow.
    const int status = runner.Run(script ? &*script : nullptr);
    if (status != 0) fmt::print(stderr, "{}\n", runner.Failure());
    return status;
}
