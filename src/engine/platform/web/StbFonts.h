#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextLayout.h"

namespace engine {

// A label drawn into pixels: 0xAARRGGBB from the top row down, straight alpha.
struct LabelPixels {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
};

// The game's two faces (regular and bold DejaVu, from the content's fonts folder) read with
// stb_truetype: measured for layout and rasterised for labels, at any pixel size. Sizes are as
// the desktop's: a face at N pixels has an em of N pixels.
class StbFonts final : public FontMetrics {
  public:
    explicit StbFonts(const std::filesystem::path& fontsDir);
    ~StbFonts() override;
    StbFonts(const StbFonts&) = delete;
    StbFonts& operator=(const StbFonts&) = delete;

    int Width(bool bold, int pixelSize, const std::string& text) override;
    int LineSkip(bool bold, int pixelSize) override;

    // Whether both faces have a picture of the character.
    bool HasGlyph(char32_t c) const;

    // Lays out and draws the spans at the size (and with the cut) that keeps them inside the
    // style's box, as the desktop's rasteriser does (FitText); empty pixels when there is
    // nothing to draw.
    LabelPixels Rasterise(std::vector<TextSpan> spans, const TextStyle& style);

  private:
    struct Face;
    // The face to use: bold falls back to regular when its file is missing; null when neither
    // could be read (warned once).
    Face* FaceFor(bool bold);

    std::vector<std::unique_ptr<Face>> faces;  // regular, bold; null where unreadable
};

}  // namespace engine
