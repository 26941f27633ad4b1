#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Tweens.h"

namespace engine {

class SceneObject;

// Named states played as tween clips: each scales the object from one size to another and
// shows or hides it.
struct AnimatorState {
    std::string name;
    Vec3 fromScale = Vec3::One();
    Vec3 toScale = Vec3::One();
    float duration = 0.25f;
    std::string ease = "OutBack";
    bool activeAtStart = true;
    bool activeAtEnd = true;
    static void Describe(Fields<AnimatorState>& f);
};

// The engine ease of a name ("Linear", "InBack", "OutBack", "InOutSine"); false when unknown.
bool ParseEase(std::string_view name, Ease& out);

class Animator : public Component {
  public:
    SceneObject* target = nullptr;  // the object animated (this object when null)
    std::vector<AnimatorState> states;

    static void Describe(Fields<Animator>& f);
    // Plays the named state; false (with a warning) for an unknown name.
    bool Play(std::string_view state);
    const std::string& CurrentState() const { return current; }

  private:
    std::string current;
};

}  // namespace engine
