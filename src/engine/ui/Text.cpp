/*
 * Pairs each authored name of a Text field with the member that holds it. The names are strings of
 * their own, so renaming a member leaves existing data readable, while changing a string breaks
 * the data that uses it.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::Describe(Fields<Text>& f) {
    f.Value("text", &Text::text);
    f.Value("fontSize", &Text::fontSize);
    f.Value("color", &Text::color);
    // Alignment is written as a word, so the numeric order of TextAlign does not matter here.
    f.Enum("alignment", &Text::alignment,
           {{"TopLeft", TextAlign::TopLeft},
            {"Top", TextAlign::Top},
            {"TopRight", TextAlign::TopRight},
            {"Left", TextAlign::Left},
            {"Center", TextAlign::Center},
            {"Right", TextAlign::Right},
            {"BottomLeft", TextAlign::BottomLeft},
            {"Bottom", TextAlign::Bottom},
            {"BottomRight", TextAlign::BottomRight}});
    f.Value("wrap", &Text::wrap);
    f.Value("richText", &Text::richText);
    f.Value("bold", &Text::bold);
    f.Value("raycastTarget", &Text::raycastTarget);
    f.Value("minFontSize", &Text::minFontSize);
    f.Value("maxWidth", &Text::maxWidth);
}

}  // namespace engine
