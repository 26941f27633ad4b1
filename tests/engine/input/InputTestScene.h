#pragma once

#include <vector>

#include "engine/input/Collider2D.h"
#include "engine/input/UiPointer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestScene.h"

namespace engine::testing {

// A UI test scene with a pitch in the world under the canvas, and frame-by-frame input.
struct InputTestScene : UiTestScene {
    SceneObject& pitch = MakePitch();
    Collider2D& pitchCollider = *pitch.Get<Collider2D>();

    SceneObject& MakePitch() {
        RegisterInputComponents();
        SceneObject& p = scene.CreateObject("Pitch");
        p.SetTag("Stadium");
        p.Add<Collider2D>().size = {4, 2};  // 768 x 384 reference pixels at the screen centre
        return p;
    }

    // A UI box that takes pointer input.
    RectTransform& Panel(std::string name, SceneObject& parent, Rect r) {
        RectTransform& rt = Box(std::move(name), parent, r);
        rt.Object().Add<Image>();
        return rt;
    }

    // Runs one frame with these touches, then forgets the frame's edges as the platform does.
    void Frame(std::vector<Touch> touches) {
        scene.Input().touches = std::move(touches);
        Frame();
    }
    void Frame() {
        scene.Step(1.0 / 60);
        scene.Input().EndFrame();
    }
};

}  // namespace engine::testing
