#pragma once

#include <string>
#include <string_view>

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
    // Text too large for its rectangle shrinks down to this size (0: it keeps fontSize), then
    // ends with an ellipsis, so that it never leaves its box.
    float minFontSize = 0;
    // On a world object, the widest the text may be in reference pixels at scale 1 (0: no
    // limit); it fits as in a rectangle that wide.
    float maxWidth = 0;

    static void Describe(Fields<Text>& f);
    // Changes the text only when it differs, in the room the text already has.
    void SetText(std::string_view t) {
        if (text != t) text.assign(t);
    }
};

}  // namespace engine
