#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace run_test {

// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        static std::atomic<int> counter{0};
        std::random_device random;
        path = std::filesystem::temp_directory_path() /
               ("pt-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                std::to_string(random()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path operator/(std::string_view name) const { return path / name; }
    std::filesystem::path path;
};

inline std::string ReadFile(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The fixture content folder the program's tests run against.
inline std::filesystem::path FixtureContent() {
    return std::filesystem::path(PT_FIXTURES_DIR) / "content";
}

struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the game program with the arguments (already quoted for the shell) in `workDir`.
// `environment`: variables set for the program alone (names and values without quotes).
inline ProgramResult RunProgram(
    const std::filesystem::path& workDir, const std::string& args,
    const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    const std::filesystem::path out = workDir / ".stdout", err = workDir / ".stderr";
    std::string variables;
    for (const auto& [name, value] : environment) variables += name + "='" + value + "' ";
    const std::string command = "cd '" + workDir.string() + "' && " + variables +
                                "'" PT_GAME_BINARY "' " + args + " </dev/null >'" + out.string() +
                                "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    ProgramResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
}

}  // namespace run_test
