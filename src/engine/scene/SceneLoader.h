#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/scene/AssetLibrary.h"

namespace engine {

// What a scene file brings besides its objects.
struct LoadedContent {
    // Localisation sheets the scene lists, relative to the content folder, in order.
    std::vector<std::string> localisationSheets;
    // The camera the scene sets (also applied to the scene's main camera).
    Camera camera;
    bool hasCamera = false;
    // Every scene and data file read, relative to the content folder, in reading order.
    std::vector<std::string> files;
};

struct LoadResult {
    // "" on success, otherwise one line "<file>: <JSON pointer>: <what is wrong>".
    std::string error;
    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }
};

// Builds the objects of a scene file (`sceneFile` relative to `contentDir`, e.g.
// "scenes/main.json") into the scene, loading the data asset files it lists into `assets`
// first. Every object and component is made before any field loads, so references may name
// objects anywhere in the scene. The first error stops the load; the scene then holds a part
// of the file and should be thrown away. Nothing outside the content folder is touched.
// Load into a scene that has not started: a started scene would run each component's OnCreate
// as it is attached, before its fields are loaded.
LoadResult LoadScene(Scene& scene, const std::filesystem::path& contentDir,
                     const std::string& sceneFile, AssetLibrary& assets, LoadedContent& loaded);

}  // namespace engine
