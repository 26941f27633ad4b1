#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A stretch of rich text drawn in one colour and weight.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

// Splits rich text into runs. Understood tags: <color=#rrggbb> or <color=#rrggbbaa> up to
// </color> (they nest: a closing tag returns to the colour around it) and <b> up to </b>.
// Tag names are read without regard to case. Anything else that looks like a tag (an unknown
// name, a bad colour, a closing tag with nothing open, a '<' without '>') is shown as it is
// written. An opening tag never closed lasts to the end of the text. Outside any tag the
// text has `baseColor`, and is bold when `baseBold` is. Neighbouring runs of the same look
// are merged and empty runs are left out.
std::vector<TextRun> ParseMarkup(std::string_view text, Color baseColor, bool baseBold);
// The same into `out` (cleared first), reusing its storage.
void ParseMarkup(std::string_view text, Color baseColor, bool baseBold, std::vector<TextRun>& out);

// The text as it reads on screen: understood tags removed, everything else kept.
std::string StripMarkup(std::string_view text);

}  // namespace engine
