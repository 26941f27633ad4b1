#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The game's two faces, regular and bold, opened once for each pixel size they are used at.
class FontCache {
  public:
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 512;

    explicit FontCache(std::filesystem::path fontsDir);
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    // The face at a pixel size (clamped to kMinSize..kMaxSize). A missing bold face falls back
    // to the regular one; null (after one warning) when neither opens.
    TTF_Font* Get(bool bold, int pixelSize);
    // Whether both faces have a picture of the character (a Unicode code point); false when
    // a face cannot be opened.
    bool HasGlyph(char32_t c);
    // The width in pixels of one line of text in the face at that size; 0 for no face or no
    // text. Widths once measured are kept (a label is laid out at each size its fit tries, and
    // its words come again in other labels), up to kKeptWidths of them.
    int TextWidth(bool bold, int pixelSize, const std::string& text);
    void Clear();

    static constexpr size_t kKeptWidths = 8192;

  private:
    std::filesystem::path dir;
    // Each face's file, read once: every size opens from memory, not from the file again.
    std::vector<char> files[2];
    bool read[2] = {false, false};
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    std::map<std::tuple<bool, int, std::string>, int, std::less<>> widths;
    bool warned[2] = {false, false};
};

}  // namespace engine
