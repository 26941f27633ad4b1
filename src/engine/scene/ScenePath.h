#pragma once

#include <string>
#include <string_view>

namespace engine {

class Scene;
class SceneObject;

// What a scene path names: "Canvas/TopBar/Gold" from the root, or "**/Gold" for the one
// object of that name at any depth.
struct PathLookup {
    SceneObject* object = nullptr;  // set only when exactly one object matches
    int matches = 0;                // objects the path names (0 or 1 for a plain path)
};

PathLookup LookUpPath(const Scene& scene, std::string_view path);

// Why a lookup found no single object: `no object at "X"` or `"**/X" names 3 objects`.
std::string DescribeFailedLookup(std::string_view path, const PathLookup& lookup);

}  // namespace engine
