#pragma once

#include "engine/core/SceneObject.h"

namespace game {

// Scene-wide managers keep their live copy in a class-wide `instance`. Makes `self` that copy
// when there is none yet; a second copy destroys its own object instead. Returns whether
// `self` is the live copy.
template <typename T>
bool ClaimInstance(T& self) {
    if (T::instance && T::instance != &self) {
        self.Object().Destroy();
        return false;
    }
    T::instance = &self;
    return true;
}

// Forgets `self` as the live copy, if it is it; nothing outlives its scene.
template <typename T>
void ReleaseInstance(T& self) {
    if (T::instance == &self) T::instance = nullptr;
}

}  // namespace game
