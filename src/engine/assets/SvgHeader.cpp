#include "engine/assets/SvgHeader.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The root element's opening tag: "<svg" followed by a space, up to its '>'.
std::string_view RootTag(std::string_view source) {
    for (size_t at = source.find("<svg"); at != std::string_view::npos;
         at = source.find("<svg", at + 1)) {
        if (at + 4 >= source.size() || !Space(source[at + 4])) continue;
        const size_t end = source.find('>', at);
        if (end == std::string_view::npos) return {};
        return source.substr(at, end - at);
    }
    return {};
}

// The quoted value of an attribute of the tag; a name preceded by a space, so that
// "stroke-width" is never taken for "width".
bool Attribute(std::string_view tag, std::string_view name, std::string_view& value) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !Space(tag[at - 1])) continue;
        size_t p = at + name.size();
        while (p < tag.size() && Space(tag[p])) ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && Space(tag[p])) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return false;
        const size_t close = tag.find(tag[p], p + 1);
        if (close == std::string_view::npos) return false;
        value = tag.substr(p + 1, close - p - 1);
        return true;
    }
    return false;
}

// A positive length in pixels: a number, optionally followed by "px".
bool Pixels(std::string_view text, int& pixels) {
    while (!text.empty() && Space(text.front())) text.remove_prefix(1);
    while (!text.empty() && Space(text.back())) text.remove_suffix(1);
    if (text.ends_with("px")) text.remove_suffix(2);
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
    if (!std::isfinite(value) || value <= 0 || value > 1e6f) return false;
    pixels = static_cast<int>(std::ceil(value));
    return true;
}

// The width and height of a viewBox ("min-x min-y width height", spaces or commas between),
// rounded up to whole pixels; both positive.
bool ViewBoxSize(std::string_view text, int& width, int& height) {
    float numbers[4] = {};
    size_t p = 0;
    for (float& number : numbers) {
        while (p < text.size() && (Space(text[p]) || text[p] == ',')) ++p;
        const auto [end, ec] = std::from_chars(text.data() + p, text.data() + text.size(), number);
        if (ec != std::errc{} || !std::isfinite(number)) return false;
        p = static_cast<size_t>(end - text.data());
    }
    while (p < text.size() && (Space(text[p]) || text[p] == ',')) ++p;
    if (p != text.size()) return false;
    if (!(numbers[2] > 0) || !(numbers[3] > 0) || numbers[2] > 1e6f || numbers[3] > 1e6f)
        return false;
    width = static_cast<int>(std::ceil(numbers[2]));
    height = static_cast<int>(std::ceil(numbers[3]));
    return true;
}

}  // namespace

bool SvgHeaderSize(std::string_view source, int& width, int& height) {
    const std::string_view tag = RootTag(source);
    if (tag.empty()) return false;
    std::string_view w, h, box;
    const bool hasWidth = Attribute(tag, "width", w), hasHeight = Attribute(tag, "height", h);
    int pw = 0, ph = 0;
    // A side the root does not give is the viewBox's, as the rasteriser takes it.
    if (!hasWidth || !hasHeight) {
        if (!Attribute(tag, "viewBox", box) || !ViewBoxSize(box, pw, ph)) return false;
    }
    if ((hasWidth && !Pixels(w, pw)) || (hasHeight && !Pixels(h, ph))) return false;
    width = pw;
    height = ph;
    return true;
}

}  // namespace engine
