#pragma once

#include <filesystem>
#include <map>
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
    void Clear();

  private:
    std::filesystem::path dir;
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    bool warned[2] = {false, false};
};

}  // namespace engine
