#pragma once

#include "engine/core/Math.h"
#include "engine/core/Tweens.h"

namespace engine {

class Scene;
class RectTransform;

// Slides a UI rectangle's anchoredPosition to `to` over `duration` seconds. The tween belongs
// to the rectangle's object: killing that object's tweens, or destroying it, stops it.
Tween& TweenAnchorPos(Scene& scene, RectTransform& rect, Vec2 to, float duration);

}  // namespace engine
