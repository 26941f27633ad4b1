#pragma once

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistration.h"

namespace engine::testing {

// A scene with one canvas and helpers to place UI boxes in it.
struct UiTestScene {
    ManualClock clock;
    Scene scene{clock};
    SceneObject& canvas = MakeCanvas("Canvas", 0);

    SceneObject& MakeCanvas(std::string name, int sortOrder) {
        RegisterUiComponents();
        SceneObject& c = scene.CreateObject(std::move(name));
        c.Add<Canvas>().sortOrder = sortOrder;
        c.Add<RectTransform>();
        return c;
    }

    // A UI object whose top-left corner sits at (r.x, r.y) from its parent's top left.
    RectTransform& Box(std::string name, SceneObject& parent, Rect r) {
        SceneObject& o = scene.CreateObject(std::move(name), &parent);
        RectTransform& rt = o.Add<RectTransform>();
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({r.x, r.y});
        rt.SetSizeDelta({r.width, r.height});
        return rt;
    }
};

// Finds objects in the scene by path and files under the fixture content; no data assets.
class SceneLoadContext : public LoadContext {
  public:
    explicit SceneLoadContext(Scene& scene) : scene(scene) {}
    SceneObject* FindObject(std::string_view path) override { return scene.Find(path); }
    const void* FindAsset(std::type_index, std::string_view) override { return nullptr; }
    std::string ContentPath(std::string_view relative) override {
        return std::string(PT_FIXTURES_DIR) + "/content/" + std::string(relative);
    }

  private:
    Scene& scene;
};

}  // namespace engine::testing
