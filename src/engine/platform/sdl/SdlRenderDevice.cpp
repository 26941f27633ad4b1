#include "engine/platform/sdl/SdlRenderDevice.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

SDL_Texture* TextureOf(const DeviceTexture& t) {
    return static_cast<SDL_Texture*>(const_cast<void*>(t.handle));
}

// Serials of textures not drawn for this many frames are forgotten (a texture met again
// after that gets a new one, which only means it is drawn again).
constexpr uint64_t kKeepSerialFrames = 600;

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, const std::filesystem::path& contentDir)
    : sdl(renderer),
      sprites(contentDir / "sprites"),
      fonts(contentDir / "fonts"),
      texts(fonts, MarkupSpans) {}

SdlRenderDevice::~SdlRenderDevice() {
    DropTextures();
}

void SdlRenderDevice::Clear(Rgba8 c) {
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl);
}

void SdlRenderDevice::SetClip(const PixelRect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(sdl, nullptr);
        return;
    }
    const SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(sdl, &r);
}

void SdlRenderDevice::FillRect(const PixelRect& rect, Rgba8 c) {
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRect(sdl, &r);
}

void SdlRenderDevice::FillTriangles(const std::vector<Vec2>& points,
                                    const std::vector<int>& indices, Rgba8 c) {
    vertices.clear();
    const SDL_Color colour{c.r, c.g, c.b, c.a};
    for (const Vec2& p : points) vertices.push_back({{p.x, p.y}, colour, {0, 0}});
    SDL_RenderGeometry(sdl, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderDevice::Copy(const DeviceTexture& texture, const PixelRect* source,
                           const Rect& target, double degrees, Mirror mirror, Rgba8 tint) {
    SDL_Texture* t = TextureOf(texture);
    if (!t) return;
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_SetTextureBlendMode(
        t, texture.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Rect src;
    if (source) src = {source->x, source->y, source->w, source->h};
    const SDL_FRect d{target.x, target.y, target.width, target.height};
    int flip = SDL_FLIP_NONE;
    if (mirror.horizontal) flip |= SDL_FLIP_HORIZONTAL;
    if (mirror.vertical) flip |= SDL_FLIP_VERTICAL;
    if (degrees == 0 && flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(sdl, t, source ? &src : nullptr, &d);
    else
        SDL_RenderCopyExF(sdl, t, source ? &src : nullptr, &d, degrees, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

DeviceTexture SdlRenderDevice::Known(SDL_Texture* texture, int width, int height, bool opaque,
                                     bool fresh) {
    Serial& s = serials[texture];
    if (fresh || s.serial == 0) s.serial = ++lastSerial;
    s.lastFrame = frame;
    DeviceTexture t{texture, width, height, opaque};
    t.serial = s.serial;
    return t;
}

DeviceTexture SdlRenderDevice::Sprite(std::string_view sprite, float width, float height) {
    bool opaque = false;
    const uint64_t made = sprites.TexturesMade();
    SDL_Texture* t = sprites.Get(sdl, sprite, width, height, &opaque);
    if (!t) return {};
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return Known(t, w, h, opaque, sprites.TexturesMade() != made);
}

bool SdlRenderDevice::SpriteSize(std::string_view sprite, int& width, int& height) {
    return sprites.NaturalSize(sprite, width, height);
}

DeviceTexture SdlRenderDevice::Text(const void* key, std::string_view text,
                                    const TextStyle& style) {
    const uint64_t drawn = texts.RasterisationCount();
    const TextImage img = texts.Get(sdl, key, text, style);
    if (!img.texture) return {};
    return Known(img.texture, img.width, img.height, false, texts.RasterisationCount() != drawn);
}

DeviceTexture SdlRenderDevice::MakeTexture(int width, int height,
                                           const std::vector<uint32_t>& argb) {
    if (width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * height) return {};
    SDL_Texture* t =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    FAIL_IF_V(!t, {}, Warning, "No texture of {}x{}: {}", width, height, SDL_GetError());
    SDL_UpdateTexture(t, nullptr, argb.data(), width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return Known(t, width, height, false, true);
}

void SdlRenderDevice::ReleaseTexture(const DeviceTexture& texture) {
    if (SDL_Texture* t = TextureOf(texture)) {
        serials.erase(t);
        SDL_DestroyTexture(t);
    }
}

void SdlRenderDevice::EndFrame() {
    SDL_RenderSetClipRect(sdl, nullptr);
    texts.EndFrame();
    if (++frame % kKeepSerialFrames == 0)
        std::erase_if(serials, [&](const auto& kv) {
            return frame - kv.second.lastFrame > kKeepSerialFrames;
        });
}

void SdlRenderDevice::DropTextures() {
    sprites.Clear();
    texts.Clear();
    serials.clear();
}

}  // namespace engine
