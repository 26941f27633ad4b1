#pragma once

#include <string>
#include <string_view>

namespace engine {

class Scene;
class SceneObject;

// What a scene path names: "Canvas/TopBar/Gold" from the root, "**/Gold" for the one object of
// that name at any depth, or a path relative to the object `from` that holds the reference: "."
// is that object, ".." its parent, "./Label" and "../Title/Text" go down from them.
struct PathLookup {
    SceneObject* object = nullptr;  // set only when exactly one object matches
    int matches = 0;                // objects the path names (0 or 1 for a plain path)
};

PathLookup LookUpPath(const Scene& scene, std::string_view path, const SceneObject* from = nullptr);

// Whether the path is relative to the object that holds it ("." or "..", alone or before a "/").
bool IsRelativePath(std::string_view path);

// Why a lookup found no single object: `no object at "X"` or `"**/X" names 3 objects`.
std::string DescribeFailedLookup(std::string_view path, const PathLookup& lookup);

}  // namespace engine
