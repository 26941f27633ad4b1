/*
 * Decodes the sprite pictures in the page and hands their sizes and pixels to C++. The JavaScript
 * half keeps the decoded images in Module.ptSprites, keyed by their path below the sprites folder,
 * and reuses one canvas for drawing. Prepare fills that table asynchronously; NaturalSize and Draw
 * then read it at once. NaturalSize must wait for Prepare's callback, because it remembers a
 * missing sprite for good.
 */
#include "engine/platform/web/BrowserSprites.h"

#include <emscripten.h>

#include <string>
#include <unordered_map>
#include <utility>

// clang-format off
EM_JS(void, pt_sprites_prepare, (const char* folder, intptr_t done, void* arg), {
    const root = UTF8ToString(folder);
    const sprites = Module.ptSprites = Module.ptSprites || {};
    const files = [];
    const walk = (dir, prefix) => {
        for (const name of FS.readdir(dir)) {
            if (name === "." || name === "..") continue;
            // The key leaves out the root and grows with each folder: star.svg in the subfolder ui
            // is stored as "ui/star.svg".
            const path = dir + "/" + name;
            if (FS.isDir(FS.stat(path).mode)) walk(path, prefix + name + "/");
            else files.push([prefix + name, path]);
        }
    };
    try { walk(root, ""); } catch (e) { console.warn("No sprites folder " + root + ": " + e); }
    const decode = ([name, path]) => {
        const type = name.toLowerCase().endsWith(".svg") ? "image/svg+xml" : "image/png";
        const url = URL.createObjectURL(new Blob([FS.readFile(path)], {type: type}));
        const image = new Image();
        image.src = url;
        return image.decode().then(() => { sprites[name] = image; })
            .catch(() => console.warn("Sprite \"" + name + "\" cannot be decoded"))
            .finally(() => URL.revokeObjectURL(url));
    };
    Promise.all(files.map(decode)).then(() => wasmTable.get(done)(arg));
});

// Both pointers are byte addresses, while HEAP32 is indexed in 32-bit words, hence the shift by 2:
// address 4096 is element 1024. On 0 neither is written.
EM_JS(int, pt_sprite_size, (const char* sprite, int* width, int* height), {
    const image = (Module.ptSprites || {})[UTF8ToString(sprite)];
    if (!image || !image.naturalWidth || !image.naturalHeight) return 0;
    HEAP32[width >> 2] = image.naturalWidth;
    HEAP32[height >> 2] = image.naturalHeight;
    return 1;
});

EM_JS(int, pt_sprite_draw, (const char* sprite, int width, int height, uint8_t* out), {
    const image = (Module.ptSprites || {})[UTF8ToString(sprite)];
    if (!image) return 0;
    const canvas = Module.ptSpriteCanvas = Module.ptSpriteCanvas || document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext("2d", {willReadFrequently: true});
    context.clearRect(0, 0, width, height);
    context.drawImage(image, 0, 0, width, height);
    HEAPU8.set(context.getImageData(0, 0, width, height).data, out);
    return 1;
});
// clang-format on

namespace engine::BrowserSprites {

// Returns before the pictures are decoded; done runs later from a promise, even when the folder is
// missing or a picture fails. arg must live until then, but the path need not, as it is copied
// into a JavaScript string first.
void Prepare(const std::filesystem::path& spritesDir, void (*done)(void*), void* arg) {
    pt_sprites_prepare(spritesDir.string().c_str(), reinterpret_cast<intptr_t>(done), arg);
}

bool NaturalSize(std::string_view sprite, int& width, int& height) {
    // Asked for every sprite of every frame, and the pictures were all decoded before the game
    // started: each size is asked of the page once (a size of 0 for a sprite the page lacks).
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // The transparent hash and equality let find take the string_view as it is, so a std::string
    // is built only on a miss.
    static std::unordered_map<std::string, std::pair<int, int>, Hash, std::equal_to<>> known;
    auto at = known.find(sprite);
    if (at == known.end()) {
        const std::string name(sprite);
        int w = 0, h = 0;
        if (!pt_sprite_size(name.c_str(), &w, &h)) w = h = 0;
        at = known.emplace(name, std::make_pair(w, h)).first;
    }
    if (at->second.first <= 0) return false;
    width = at->second.first;
    height = at->second.second;
    return true;
}

std::vector<uint8_t> Draw(std::string_view sprite, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    // Widened before multiplying, so that the byte count is not computed in int.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const std::string name(sprite);
    if (!pt_sprite_draw(name.c_str(), width, height, pixels.data())) return {};
    return pixels;
}

}  // namespace engine::BrowserSprites
