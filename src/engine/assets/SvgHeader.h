#pragma once

#include <string_view>

namespace engine {

// An SVG's document size read from the width and height attributes of its root element,
// without decoding the drawing: start-up needs every sprite's size but draws few of them.
// Only plain numbers (with or without "px") are read, rounded up to whole pixels as the
// rasteriser sizes its picture; a side the root does not give is its viewBox's, as the
// rasteriser takes it. For anything else (other units, percentages, a non-positive size, no
// viewBox for a missing side, no root element) it returns false and the caller decodes the
// file.
bool SvgHeaderSize(std::string_view source, int& width, int& height);

}  // namespace engine
