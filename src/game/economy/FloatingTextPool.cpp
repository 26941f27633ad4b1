/*
 * Builds a pool whose callbacks clone the template, show a text on taking, hide it on return and
 * destroy it on discard.
 */
#include "game/economy/FloatingTextPool.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace game {

std::unique_ptr<FloatingTextPool> MakeFloatingTextPool(engine::SceneObject& parent,
                                                       engine::SceneObject* textTemplate) {
    FloatingTextPool::Settings settings;
    // Keeps a reference to the parent and the bare template pointer, so both must outlive the last
    // creation. A missing template yields null, hence the null tests in the other callbacks.
    settings.create = [&parent, textTemplate]() -> engine::SceneObject* {
        if (!textTemplate) return nullptr;
        return &parent.GetScene().Clone(*textTemplate, parent);
    };
    settings.onTake = [](engine::SceneObject*& o) {
        if (o) o->SetActive(true);
    };
    settings.onReturn = [](engine::SceneObject*& o) {
        if (o) o->SetActive(false);
    };
    settings.onDiscard = [](engine::SceneObject*& o) {
        if (o) o->Destroy();
    };
    settings.checkDoubleReturn = true;
    settings.initialCapacity = 10;
    settings.maxKept = 10000;
    return std::make_unique<FloatingTextPool>(settings);
}

}  // namespace game
