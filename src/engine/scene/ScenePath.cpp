/*
 * Resolves a path string to a single scene object by one of three routes, picked from its prefix:
 * a walk from the holding object, a search of the whole tree, or a lookup from the root. Each
 * route fills in a match count beside the pointer, which stays null unless that count is one. The
 * failure text is then built from the count.
 */
#include "engine/scene/ScenePath.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

bool IsRelativePath(std::string_view path) {
    return path == "." || path == ".." || path.starts_with("./") || path.starts_with("../");
}

namespace {

// Walks the path from the object: "." stays, ".." goes up (never to the scene's root, which is
// no named object), a name goes down to that child.
SceneObject* FindRelative(const Scene& scene, const SceneObject& from, std::string_view path) {
    const SceneObject* at = &from;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skipping empty parts makes "./A//B/" walk the same steps as "./A/B".
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            at = at->Parent();
            // Checked at every step, so "../B" held by a top-level object fails before B is looked
            // for.
            if (!at || at == &scene.Root()) return nullptr;
            continue;
        }
        at = at->Find(part);
        if (!at) return nullptr;
    }
    return const_cast<SceneObject*>(at);
}

}  // namespace

PathLookup LookUpPath(const Scene& scene, std::string_view path, const SceneObject* from) {
    PathLookup out;
    if (IsRelativePath(path)) {
        out.object = from ? FindRelative(scene, *from, path) : nullptr;
        out.matches = out.object ? 1 : 0;
        return out;
    }
    if (path.starts_with("**/")) {
        const std::string_view name = path.substr(3);
        if (name.empty() || name.find('/') != std::string_view::npos) return out;
        std::vector<const SceneObject*> stack{&scene.Root()};
        SceneObject* found = nullptr;
        while (!stack.empty()) {
            const SceneObject* o = stack.back();
            stack.pop_back();
            for (const auto& c : o->Children()) {
                if (c->Name() == name) {
                    found = c.get();
                    // The walk goes on after a hit, so the count is the full total that the error
                    // message quotes.
                    ++out.matches;
                }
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
    if (lookup.matches > 1)
        return "\"" + std::string(path) + "\" names " + std::to_string(lookup.matches) +
               " objects, not one";
    return "no object at \"" + std::string(path) + "\"";
}

}  // namespace engine
