/*
 * Gives back ends a default answer about glyphs and turns marked-up label text into styled spans.
 */
#include "engine/platform/RenderDevice.h"

#include "engine/ui/TextMarkup.h"

namespace engine {

RenderDevice::~RenderDevice() = default;

bool RenderDevice::HasGlyph(char32_t) {
    return true;
}

std::vector<TextSpan> MarkupSpans(std::string_view text, Color color, bool bold) {
    std::vector<TextSpan> spans;
    // One span for each run, in the parser's order.
    for (TextRun& r : ParseMarkup(text, color, bold))
        spans.push_back({std::move(r.text), r.color, r.bold});
    return spans;
}

}  // namespace engine
