#pragma once

#include <string>

namespace engine {

// A file the player chose to read (a save code to import): its name and its text, or why it
// could not be had.
struct PickedFile {
    enum class Problem { None, NotFound, TooLarge, Unreadable };
    std::string name;
    std::string text;
    Problem problem = Problem::None;
};

}  // namespace engine
