/*
 * Turns marked-up text into runs of one look by a single left-to-right pass. Parse finds the tags,
 * Apply changes the current colour and weight, and Emit appends the text between tags with the
 * look in force at that moment. StripMarkup uses the same pass, so what it keeps is exactly what
 * the runs would show.
 */
#include "engine/ui/TextMarkup.h"

#include <cctype>

namespace engine {

namespace {

// The casts to unsigned char are needed because std::tolower is undefined for negative values,
// which a plain char may hold in UTF-8 text.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

class MarkupParser {
  public:
    // Keeps a reference to `out` and does not clear it; ParseMarkup does that first.
    MarkupParser(Color base, bool baseBold, std::vector<TextRun>& out)
        : base(base), baseBold(baseBold), out(out) {}

    void Parse(std::string_view text) {
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                const size_t close = text.find('>', i + 1);
                // A tag ends at the first '>' and holds no other '<'.
                if (close != std::string_view::npos) {
                    const std::string_view inner = text.substr(i + 1, close - i - 1);
                    // In "1 < 2 <b>x</b>" the first '<' pairs with the '>' of <b>, but the text
                    // between holds another '<', so "< 2 " is emitted as text and <b> is still
                    // read.
                    if (inner.find('<') == std::string_view::npos && Apply(inner)) {
                        i = close + 1;
                        continue;
                    }
                }
            }
            // Searching from i + 1 steps past a '<' that was refused as a tag, so each round
            // consumes at least one character and the loop ends.
            const size_t next = text.find('<', i + 1);
            const size_t end = next == std::string_view::npos ? text.size() : next;
            Emit(text.substr(i, end - i));
            i = end;
        }
    }

  private:
    // Applies a tag's effect; false when it is not a tag understood here.
    bool Apply(std::string_view tag) {
        if (EqualsNoCase(tag, "b")) {
            ++boldDepth;
            return true;
        }
        if (EqualsNoCase(tag, "/b")) {
            // Returning false makes Parse show the unmatched closing tag as text.
            if (boldDepth == 0) return false;
            --boldDepth;
            return true;
        }
        if (EqualsNoCase(tag, "/color")) {
            if (colors.empty()) return false;
            colors.pop_back();
            return true;
        }
        if (tag.size() > 6 && EqualsNoCase(tag.substr(0, 6), "color=")) {
            // FromHex takes a C string, and a string_view into the text has no terminator at its
            // end.
            const std::string hex(tag.substr(6));
            Color c;
            if (!Color::FromHex(hex.c_str(), c)) return false;
            colors.push_back(c);
            return true;
        }
        return false;
    }

    void Emit(std::string_view piece) {
        if (piece.empty()) return;
        const Color color = colors.empty() ? base : colors.back();
        const bool bold = baseBold || boldDepth > 0;
        // Merging makes "a<b></b>c" one run "ac", not two.
        if (!out.empty() && out.back().color == color && out.back().bold == bold) {
            out.back().text.append(piece);
            return;
        }
        out.push_back(TextRun{std::string(piece), color, bold});
    }

    Color base;
    bool baseBold;
    std::vector<TextRun>& out;
    // Open colours, innermost last. Weight is counted apart from them, so <b> and <color> may
    // close in either order.
    std::vector<Color> colors;
    int boldDepth = 0;
};

}  // namespace

void ParseMarkup(std::string_view text, Color baseColor, bool baseBold, std::vector<TextRun>& out) {
    out.clear();
    MarkupParser(baseColor, baseBold, out).Parse(text);
}

std::vector<TextRun> ParseMarkup(std::string_view text, Color baseColor, bool baseBold) {
    std::vector<TextRun> out;
    ParseMarkup(text, baseColor, baseBold, out);
    return out;
}

std::string StripMarkup(std::string_view text) {
    std::vector<TextRun> runs;
    // Colour and weight are irrelevant here, since only the text of the runs is joined.
    ParseMarkup(text, Color{}, false, runs);
    std::string plain;
    for (const TextRun& r : runs) plain += r.text;
    return plain;
}

}  // namespace engine
