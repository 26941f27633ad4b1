#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextAlign {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

// A text label. Rich text understands <color=#rrggbb>...</color> and <b>...</b>. On a UI
// object it fills its rectangle; on a world object it is centred on the object, fontSize in
// reference pixels at scale 1.
class Text : public Component {
  public:
    std::string text;
    float fontSize = 48;
    Color color{0.1f, 0.1f, 0.1f, 1};
    TextAlign alignment = TextAlign::Center;
    bool wrap = true;
    bool richText = true;
    bool bold = true;
    bool raycastTarget = false;

    static void Describe(Fields<Text>& f);
    void SetText(std::string t) { text = std::move(t); }
};

}  // namespace engine
