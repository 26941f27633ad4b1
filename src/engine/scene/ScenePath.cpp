#include "engine/scene/ScenePath.h"

#include <vector>

#include "engine/core/Scene.h"

namespace engine {

PathLookup LookUpPath(const Scene& scene, std::string_view path) {
    PathLookup out;
    if (path.starts_with("**/")) {
        const std::string_view name = path.substr(3);
        if (name.empty() || name.find('/') != std::string_view::npos) return out;
        std::vector<const SceneObject*> stack{&scene.Root()};
        SceneObject* found = nullptr;
        while (!stack.empty()) {
            const SceneObject* o = stack.back();
            stack.pop_back();
            // Only children are compared, so the root never matches.
            for (const auto& c : o->Children()) {
                if (c->Name() == name) {
                    found = c.get();
                    ++out.matches;
                }
                // Pushed even after a match, since a namesake nested below it must count too.
                stack.push_back(c.get());
            }
        }
        if (out.matches == 1) out.object = found;
        return out;
    }
    if (path.empty()) return out;  // the root itself is not a named object
    out.object = scene.Root().Find(path);
    out.matches = out.object ? 1 : 0;
    return out;
}

std::string DescribeFailedLookup(std::string_view path, const PathLookup& lookup) {
    // A malformed wildcard has zero matches, so it gets the "no object" text.
    if (lookup.matches > 1)
        return "\"" + std::string(path) + "\" names " + std::to_string(lookup.matches) +
               " objects, not one";
    return "no object at \"" + std::string(path) + "\"";
}

}  // namespace engine
