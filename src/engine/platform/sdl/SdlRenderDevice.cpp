/*
 * Draws fills, triangles, sprites and labels through an SDL renderer, and hands out textures each
 * stamped with a serial that names the picture they hold. Copy picks the cheapest path: blending
 * straight into the frame surface, stretching and tinting into a texture first, or plain SDL. The
 * serials and the frame counter tie the caches together: a changed picture gets a new serial, so
 * pixels and stretches made from the old one no longer match. Read-back pixels and kept stretches
 * are made no earlier than the second frame that draws them, so EndFrame has to be called once a
 * frame for them to appear and for stale ones to go.
 */
#include "engine/platform/sdl/SdlRenderDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The handle is held as const void*, so the const is cast away here. A null handle stays null,
// which Copy and ReleaseTexture test for.
SDL_Texture* TextureOf(const DeviceTexture& t) {
    return static_cast<SDL_Texture*>(const_cast<void*>(t.handle));
}

// Serials of textures not drawn for this many frames are forgotten (a texture met again
// after that gets a new one, which only means it is drawn again).
constexpr uint64_t kKeepSerialFrames = 600;

// Opaque sprites are copied in the frame's own format, without an alpha to blend.
constexpr Uint32 kOpaqueFormat = SDL_PIXELFORMAT_RGB888;

}  // namespace

// texts is built on fonts, so fonts must stay declared before it in the class: members are
// constructed in the order of declaration, not of this list.
SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, const std::filesystem::path& contentDir,
                                 SDL_Surface* frameSurfaceDrawn)
    : sdl(renderer),
      frameSurface(frameSurfaceDrawn),
      sprites(contentDir / "sprites"),
      fonts(contentDir / "fonts"),
      texts(fonts, MarkupSpans) {
    SDL_RendererInfo info;
    // The flags are looked at only if the call succeeded, since info is not filled in otherwise.
    // The pitch test below is there because BlendHere steps through the rows in 32-bit pixels: a
    // pitch of 5120 bytes is 1280 of them.
    software = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    sprites.SetOpaqueFormat(kOpaqueFormat);
    // Written directly only where its pixels are as the blend loops take them.
    if (!software || (frameSurface && (frameSurface->format->format != SDL_PIXELFORMAT_RGB888 ||
                                       frameSurface->pitch % 4 != 0)))
        frameSurface = nullptr;
}

// The scratch textures are not among what DropTextures drops, so they go here.
SdlRenderDevice::~SdlRenderDevice() {
    DropTextures();
    for (Scratch& r : scratches)
        if (r.texture) SDL_DestroyTexture(r.texture);
}

void SdlRenderDevice::Clear(Rgba8 c) {
    SDL_RenderSetClipRect(sdl, nullptr);
    // clipOn and clipRect mirror the clip SDL has. StretchInto and PixelsOf lift the clip while
    // they draw elsewhere and restore it from these, and BlendHere clips by them, so every change
    // of SDL's clip for the frame has to be noted here too.
    clipOn = false;
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl);
}

void SdlRenderDevice::SetClip(const PixelRect* clip) {
    clipOn = clip != nullptr;
    if (!clip) {
        SDL_RenderSetClipRect(sdl, nullptr);
        return;
    }
    clipRect = {clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(sdl, &clipRect);
}

void SdlRenderDevice::FillRect(const PixelRect& rect, Rgba8 c) {
    // Blended at full alpha, SDL's fill sets each pixel to the colour one at a time; unblended
    // it fills whole rows with the same pixels.
    SDL_SetRenderDrawBlendMode(sdl, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRect(sdl, &r);
}

void SdlRenderDevice::FillTriangles(const std::vector<Vec2>& points,
                                    const std::vector<int>& indices, Rgba8 c) {
    // The vertex list is a member so that its storage is reused from call to call. Without a
    // texture the texture coordinates do not matter and stay zero.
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
    // Tint and blend mode belong to the texture and keep their last values; StretchInto, for one,
    // leaves its own behind. They are therefore set anew for each copy, before any path is tried,
    // so that SDL can still draw correctly when the faster paths decline.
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
    // Turned or mirrored copies go to SDL, as do opaque ones at full alpha, which need no
    // blending. An opaque RGB888 picture at alpha 128 does get past the next test, but both faster
    // paths want a format with alpha and decline it, so SDL blends it.
    if (degrees == 0 && flip == SDL_FLIP_NONE) {
        if (!(texture.opaque && tint.a == 255) &&
            (BlendHere(t, texture.serial, source ? &src : nullptr, d, tint) ||
             StretchInTwo(t, texture.serial, source ? &src : nullptr, d, tint)))
            return;
        SDL_RenderCopyF(sdl, t, source ? &src : nullptr, &d);
    } else
        SDL_RenderCopyExF(sdl, t, source ? &src : nullptr, &d, degrees, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

// Three ways out: a kept stretch blended by BlendHere, the same kept stretch copied by SDL, or a
// stretch made in a scratch texture for this call. For a large stretch redrawn every frame with a
// frame surface, frame 1 uses the scratch, frame 2 makes the kept texture and lets SDL copy it,
// and from frame 3 its pixels are read back and blended here.
bool SdlRenderDevice::StretchInTwo(SDL_Texture* t, uint64_t serial, const SDL_Rect* source,
                                   const SDL_FRect& d, Rgba8 tint) {
    if (!software) return false;
    Uint32 format = 0;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(t, &format, nullptr, &tw, &th) != 0 || !SDL_ISPIXELFORMAT_ALPHA(format))
        return false;
    // Whole pixels, as SDL takes the target.
    const int w = static_cast<int>(d.w), h = static_cast<int>(d.h);
    // The sizes were cut, not rounded: 99.8 gives 99, and 0.6 gives 0, which is left to SDL.
    if (w <= 0 || h <= 0 || w > kMaxStretch || h > kMaxStretch) return false;
    const int sw = source ? source->w : tw, sh = source ? source->h : th;
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    // Tinting while copying is slow for other formats than SDL's own ARGB: pixel for pixel,
    // such a copy is left to SDL.
    if (w == sw && h == sh && (!tinted || format != SDL_PIXELFORMAT_ARGB8888)) return false;
    // The corner keeps its fraction, but the size is the cut one, so that the finished picture is
    // copied pixel for pixel and not stretched a second time.
    const SDL_FRect at{d.x, d.y, static_cast<float>(w), static_cast<float>(h)};
    // The same stretch of the same picture, drawn frame after frame (a panel's frame, a bar),
    // is made once and kept; the picture it makes is blended as any other.
    if (serial != 0) {
        // A null source is spelled out as the whole picture, so that it shares one kept stretch
        // with a source rectangle covering everything.
        const SDL_Rect part = source ? *source : SDL_Rect{0, 0, tw, th};
        if (const KeptStretch* kept = StretchKept(t, serial, part, format, w, h, tint)) {
            // White at full alpha, because the tint is already in the kept pixels and would
            // otherwise be applied twice.
            if (BlendHere(kept->texture, kept->serial, nullptr, at, {255, 255, 255, 255}))
                return true;
            SDL_RenderCopyF(sdl, kept->texture, nullptr, &at);
            return true;
        }
    }
    Scratch* room = ScratchFor(format, w, h);
    if (!room) return false;
    StretchInto(room->texture, t, source, w, h, tint);
    SDL_SetTextureBlendMode(room->texture, SDL_BLENDMODE_BLEND);
    // The scratch may be larger than this stretch and hold leftovers of earlier ones, so just its
    // top left w x h is copied.
    const SDL_Rect stretched{0, 0, w, h};
    SDL_RenderCopyF(sdl, room->texture, &stretched, &at);
    return true;
}

// Blending is off, so the copy replaces what the target held, alpha included, and no clearing is
// needed first. The source is left with blending off and the tint set; a caller that draws it
// again has to set both, as Copy does.
void SdlRenderDevice::StretchInto(SDL_Texture* target, SDL_Texture* t, const SDL_Rect* source,
                                  int w, int h, Rgba8 tint) {
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    const int sw = source ? source->w : tw, sh = source ? source->h : th;
    SDL_Texture* frameTarget = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, target);
    SDL_RenderSetClipRect(sdl, nullptr);
    // The tint goes on here: SDL blends a tinted picture several times slower than a plain one.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    // Stretched by a quarter or less (a bounce, a pulse) each pixel is taken from the nearest
    // one, three times as fast as smoothly and hardly to be told apart; further, smoothly.
    const auto near = [](int to, int from) { return 4 * to >= 3 * from && 3 * to <= 4 * from; };
    // Both directions must be near. From 100 pixels, 75 to 133 count: 4 * 75 = 300 reaches 3 *
    // 100, and 3 * 133 = 399 stays within 4 * 100, while 134 gives 402 and is stretched smoothly.
    const bool nearest = near(w, sw) && near(h, sh);
    if (nearest) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    const SDL_Rect stretched{0, 0, w, h};
    SDL_RenderCopy(sdl, t, source, &stretched);
    if (nearest) {
        // The copy may still be queued, and the scale mode has to be nearest when it runs, so it
        // is flushed before the mode goes back to linear.
        SDL_RenderFlush(sdl);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    // The frame's target comes back before its clip, since SDL sets the clip on the current
    // target.
    SDL_SetRenderTarget(sdl, frameTarget);
    SDL_RenderSetClipRect(sdl, clipOn ? &clipRect : nullptr);
}

const SdlRenderDevice::KeptStretch* SdlRenderDevice::StretchKept(SDL_Texture* t, uint64_t serial,
                                                                 const SDL_Rect& part,
                                                                 Uint32 format, int w, int h,
                                                                 Rgba8 tint) {
    // The serial is part of the key, so a texture that got a new picture does not find the old
    // one's stretch; that entry ages out. The tint is packed as RGBA: red 255, green 128, blue 0,
    // alpha 255 makes 0xFF8000FF.
    const StretchKey key{
        t,
        serial,
        part.x,
        part.y,
        part.w,
        part.h,
        w,
        h,
        (uint32_t{tint.r} << 24) | (uint32_t{tint.g} << 16) | (uint32_t{tint.b} << 8) | tint.a};
    auto it = stretches.find(key);
    if (it == stretches.end()) {
        // A first meeting leaves an entry without a texture that just notes the frame. The caller
        // draws through the scratch meanwhile.
        stretches.emplace(key, KeptStretch{nullptr, 0, frame, frame, 0});
        return nullptr;
    }
    KeptStretch& kept = it->second;
    kept.lastFrame = frame;
    if (kept.texture) return &kept;
    // Drawn several times within its first frame, a stretch still counts as met once.
    if (kept.firstFrame == frame) return nullptr;
    // Counted as four bytes a pixel. A 1000 x 500 stretch takes 2,000,000 bytes, so sixteen fit in
    // the 33,554,432 allowed and a seventeenth starts the clearing below.
    const uint64_t bytes = static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * 4;
    if (stretchBytes + bytes > kMaxStretchBytes) {
        // Over the room kept: only what this frame and the last drew stays.
        std::erase_if(stretches, [&](auto& kv) {
            // The entry being made was stamped with this frame above, so it is not erased, and the
            // reference to it stays valid: erasing from an unordered_map leaves references to
            // other elements alone.
            if (frame - kv.second.lastFrame <= 1) return false;
            ForgetStretch(kv.second);
            return true;
        });
        // Still no room, as for a 4096 x 4096 stretch, which needs 64 MiB by itself. The entry
        // stays without a texture, and the next draw tries again.
        if (stretchBytes + bytes > kMaxStretchBytes) return nullptr;
    }
    SDL_Texture* made = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!made) return nullptr;
    StretchInto(made, t, &part, w, h, tint);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    kept.texture = made;
    // The texture needs a serial of its own, because BlendHere turns down serial 0 and PixelsOf
    // tells pictures apart by it.
    kept.serial = Known(made, w, h, false, true).serial;
    kept.bytes = bytes;
    stretchBytes += bytes;
    return &kept;
}

// Frees the texture and its share of stretchBytes but leaves the map entry, which the caller must
// erase. Entries that were never given a texture took no bytes.
void SdlRenderDevice::ForgetStretch(const KeptStretch& kept) {
    if (!kept.texture) return;
    Forget(kept.texture);
    SDL_DestroyTexture(kept.texture);
    stretchBytes -= kept.bytes;
}

SdlRenderDevice::Scratch* SdlRenderDevice::ScratchFor(Uint32 format, int w, int h) {
    // One scratch texture for each pixel format met: a stretch keeps its picture's format.
    Scratch* room = nullptr;
    for (Scratch& r : scratches)
        if (r.format == format || !r.texture) {
            room = &r;
            break;
        }
    // Both slots hold other formats, so the first is given up for this one.
    if (!room) room = &scratches[0];
    if (!room->texture || room->format != format || room->width < w || room->height < h) {
        if (room->texture) SDL_DestroyTexture(room->texture);
        // Within one format the scratch only grows: after 300 x 100, a request for 200 x 400 makes
        // it 300 x 400, so alternating sizes do not recreate it each time. A new format starts
        // from the size asked for.
        if (room->format != format) room->width = room->height = 0;
        room->format = format;
        room->width = std::max(room->width, w);
        room->height = std::max(room->height, h);
        room->texture =
            SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, room->width, room->height);
        if (!room->texture) {
            room->width = room->height = 0;
            return nullptr;
        }
    }
    return room;
}

// Writes to the surface behind SDL's default target, so it declines while a target texture is set.
// The checks that cost little come first and the pixels last, as getting them may mean a read
// back. On false nothing was drawn and the texture's tint and blend mode are as before, so the
// caller can go on with SDL.
bool SdlRenderDevice::BlendHere(SDL_Texture* t, uint64_t serial, const SDL_Rect* source,
                                const SDL_FRect& d, Rgba8 tint) {
    if (!frameSurface || serial == 0 || SDL_GetRenderTarget(sdl) != nullptr) return false;
    Uint32 format = 0;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(t, &format, nullptr, &tw, &th) != 0 ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888))
        return false;
    // Whole pixels, as SDL takes the target: the corner and the size each cut to an integer.
    if (!(std::fabs(d.x) < 1e7f && std::fabs(d.y) < 1e7f && d.w < 1e7f && d.h < 1e7f)) return false;
    // The casts cut towards zero: 10.7 starts at 10 and -0.5 at 0. A NaN fails the negated
    // comparison above and does not get this far.
    const int x = static_cast<int>(d.x), y = static_cast<int>(d.y);
    const int w = static_cast<int>(d.w), h = static_cast<int>(d.h);
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
    const SDL_Rect whole{0, 0, tw, th};
    const SDL_Rect part = source ? *source : whole;
    // A part reaching past the picture is cut by SDL, which changes the stretch: left to it.
    if (part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 || part.x + part.w > tw ||
        part.y + part.h > th)
        return false;
    const auto near = [](int to, int from) { return 4 * to >= 3 * from && 3 * to <= 4 * from; };
    const bool stretched = w != part.w || h != part.h;
    // The same limits as in StretchInto, where the nearest pixel is taken; larger stretches are
    // smoothed and go another way.
    if (stretched && !(near(w, part.w) && near(h, part.h))) return false;
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    // As the SDL calls below would take it: an ARGB picture always ends in SDL's blend of
    // ARGB pixels (stretched and tinted into a scratch texture first where need be), an ABGR
    // one in its blend of ABGR pixels, except tinted pixel for pixel, which SDL draws in one
    // go with its general formula.
    BlendFormula formula = BlendFormula::Argb;
    if (format == SDL_PIXELFORMAT_ABGR8888)
        formula = tinted && !stretched ? BlendFormula::Tinted : BlendFormula::Abgr;
    const Captured* pixels = PixelsOf(t, serial, tw, th);
    // Also null for a picture met for the first time in this frame, which SDL then draws.
    if (!pixels) return false;
    // What SDL has queued goes first.
    SDL_RenderFlush(sdl);
    FrameView view{static_cast<uint32_t*>(frameSurface->pixels), frameSurface->w, frameSurface->h,
                   frameSurface->pitch / 4};
    // These writes bypass SDL and its clip, so the clip travels in the view; without one it is the
    // whole surface.
    if (clipOn) {
        view.clipX = clipRect.x;
        view.clipY = clipRect.y;
        view.clipW = clipRect.w;
        view.clipH = clipRect.h;
    } else {
        view.clipW = view.width;
        view.clipH = view.height;
    }
    // The rows were read back without padding, so the width serves as the row length too.
    const PixelView picture{pixels->argb.data(),
                            pixels->width,
                            pixels->height,
                            pixels->width,
                            {pixels->solid.x, pixels->solid.y, pixels->solid.w, pixels->solid.h}};
    blit.Blend(picture, part.x, part.y, part.w, part.h, view, x, y, w, h, tint.r, tint.g, tint.b,
               tint.a, formula);
    ++blendedHere;
    return true;
}

// Entries are found by texture but trusted by serial and size, so a texture redrawn with another
// picture is read again. A picture first met in frame 10 gives null for all of that frame and is
// read at its next draw in a later one.
const SdlRenderDevice::Captured* SdlRenderDevice::PixelsOf(SDL_Texture* t, uint64_t serial,
                                                           int width, int height) {
    Captured& c = captured[t];
    c.lastFrame = frame;
    if (c.serial == serial && c.width == width && c.height == height) return &c;
    // Serials begin at 1, so the zero of a new entry differs from any real one and the meeting is
    // noted.
    if (c.metSerial != serial) {
        c.metSerial = serial;
        c.metFrame = frame;
    }
    if (c.metFrame == frame) return nullptr;
    // Copied as it is into a scratch target and read back.
    Scratch* room = ScratchFor(SDL_PIXELFORMAT_ARGB8888, width, height);
    // With the entry gone, the next draw counts as a first meeting, so another try waits for a
    // later frame than that.
    if (!room) {
        captured.erase(t);
        return nullptr;
    }
    // Blend mode and tint are put aside, since the copy must yield the untouched pixels, and put
    // back afterwards: if the reading fails, SDL still draws the texture with what Copy set.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(t, &r, &g, &b);
    SDL_GetTextureAlphaMod(t, &a);
    SDL_GetTextureBlendMode(t, &mode);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_Texture* frameTarget = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, room->texture);
    SDL_RenderSetClipRect(sdl, nullptr);
    const SDL_Rect all{0, 0, width, height};
    SDL_RenderCopy(sdl, t, nullptr, &all);
    c.argb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const bool read =
        SDL_RenderReadPixels(sdl, &all, SDL_PIXELFORMAT_ARGB8888, c.argb.data(), width * 4) == 0;
    SDL_SetRenderTarget(sdl, frameTarget);
    SDL_RenderSetClipRect(sdl, clipOn ? &clipRect : nullptr);
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureColorMod(t, r, g, b);
    SDL_SetTextureAlphaMod(t, a);
    if (!read) {
        captured.erase(t);
        return nullptr;
    }
    // Serial and size are filled in after a successful read, as they are what marks the pixels as
    // usable.
    c.serial = serial;
    c.width = width;
    c.height = height;
    // The opaque part is worked out once per read; Known passes it on with the texture from then
    // on.
    const PicturePart solid = OpaquePart({c.argb.data(), width, height, width});
    c.solid = {solid.x, solid.y, solid.w, solid.h};
    return &c;
}

// Needed whenever a texture is destroyed: SDL may give a later texture the same address, which
// would then be taken for the old one.
void SdlRenderDevice::Forget(SDL_Texture* t) {
    serials.erase(t);
    captured.erase(t);
}

DeviceTexture SdlRenderDevice::Known(SDL_Texture* texture, int width, int height, bool opaque,
                                     bool fresh) {
    Serial& s = serials[texture];
    // An entry just made by the lookup has serial 0 and gets a number here, as does a texture
    // whose picture was redrawn. Counting before use keeps 0 free to mean no serial.
    if (fresh || s.serial == 0) s.serial = ++lastSerial;
    s.lastFrame = frame;
    DeviceTexture t{texture, width, height, opaque};
    t.serial = s.serial;
    // What is known of its opaque part, once its pixels were read.
    if (auto c = captured.find(texture); c != captured.end() && c->second.serial == s.serial &&
                                         c->second.width == width && c->second.height == height)
        t.solid = c->second.solid;
    return t;
}

DeviceTexture SdlRenderDevice::Sprite(std::string_view sprite, float width, float height) {
    bool opaque = false, pending = false;
    // Comparing the count of textures made before and after the request shows whether this picture
    // is new and needs a new serial.
    const uint64_t made = sprites.TexturesMade();
    SDL_Texture* t = sprites.Request(sdl, sprite, width, height, &opaque, pending);
    if (!t) return {};
    int w = 0, h = 0;
    Uint32 format = 0;
    SDL_QueryTexture(t, &format, nullptr, &w, &h);
    const DeviceTexture picture = Known(t, w, h, opaque, sprites.TexturesMade() != made);
    const auto wanted = [](float v, int own) {
        return std::isfinite(v) && v >= 0.5f && v < 16384 ? static_cast<int>(std::lround(v)) : own;
    };
    // Rounded to whole pixels: 99.6 asks for 100. Below 0.5, from 16384 up, or not finite, the
    // picture's own size is used instead, so the result is at least 1 for a picture that has
    // pixels.
    const int tw = wanted(width, w), th = wanted(height, h);
    // The sprites make an opaque picture of its drawn size in the frame's format themselves.
    if (tw == w && th == h && (!opaque || format == kOpaqueFormat)) return picture;
    const DeviceTexture exact = Sized(t, picture.serial, tw, th, opaque);
    // If no stretched texture can be made, the picture comes back in its own size and format.
    return exact ? exact : picture;
}

// One texture for each source and size, redrawn when the source's serial shows it holds another
// picture. A texture that is still current just has its frame stamped.
DeviceTexture SdlRenderDevice::Sized(SDL_Texture* source, uint64_t serial, int width, int height,
                                     bool opaque) {
    SizedTexture& s = sized[SizedKey{source, width, height}];
    bool fresh = false;
    if (!s.texture || s.sourceSerial != serial) {
        if (s.texture) SDL_DestroyTexture(s.texture);
        s.texture =
            SDL_CreateTexture(sdl, opaque ? kOpaqueFormat : Uint32{SDL_PIXELFORMAT_ARGB8888},
                              SDL_TEXTUREACCESS_TARGET, width, height);
        s.sourceSerial = serial;
        if (!s.texture) {
            // The lookup above has already made an entry, and one without a texture must not stay
            // behind.
            sized.erase(SizedKey{source, width, height});
            return {};
        }
        // Drawn into once: the picture's own pixels, alpha and all, smoothly stretched.
        SDL_Texture* frameTarget = SDL_GetRenderTarget(sdl);
        SDL_SetRenderTarget(sdl, s.texture);
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
        SDL_RenderClear(sdl);
        // Blending off and a neutral tint carry the source's pixels over with their alpha,
        // whatever an earlier Copy left set on it. It gets blending back right after.
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        SDL_RenderCopy(sdl, source, nullptr, nullptr);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(sdl, frameTarget);
        SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeLinear);
        // The new texture may have the address of the one just destroyed, so Known must not reuse
        // the serial noted for it.
        fresh = true;
    }
    s.lastFrame = frame;
    return Known(s.texture, width, height, opaque, fresh);
}

// The entries are cleared after the loops, once their textures are destroyed; stretchBytes is back
// to 0 by then.
void SdlRenderDevice::DropSized() {
    for (const auto& [key, s] : sized) {
        Forget(s.texture);
        SDL_DestroyTexture(s.texture);
    }
    sized.clear();
    for (const auto& [key, kept] : stretches) ForgetStretch(kept);
    stretches.clear();
}

bool SdlRenderDevice::SpriteSize(std::string_view sprite, int& width, int& height) {
    return sprites.NaturalSize(sprite, width, height);
}

DeviceTexture SdlRenderDevice::Text(const void* key, std::string_view text,
                                    const TextStyle& style) {
    // As in Sprite, a changed count tells that the label was drawn anew and its texture needs a
    // new serial.
    const uint64_t drawn = texts.RasterisationCount();
    const TextImage img = texts.Get(sdl, key, text, style);
    if (!img.texture) return {};
    return Known(img.texture, img.width, img.height, false, texts.RasterisationCount() != drawn);
}

DeviceTexture SdlRenderDevice::MakeTexture(int width, int height,
                                           const std::vector<uint32_t>& argb) {
    // More pixels than needed are accepted and the rest ignored; rows are taken as width pixels
    // with no padding.
    if (width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * height) return {};
    SDL_Texture* t =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    FAIL_IF_V(!t, {}, Warning, "No texture of {}x{}: {}", width, height, SDL_GetError());
    SDL_UpdateTexture(t, nullptr, argb.data(), width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // The texture is kept in no cache here that would destroy it, so it lives until
    // ReleaseTexture; DropTextures forgets its serial but leaves it alive.
    return Known(t, width, height, false, true);
}

// For textures from MakeTexture. One that Sprite stretched must not come here, as its entry in
// sized would still point to it and destroy it again.
void SdlRenderDevice::ReleaseTexture(const DeviceTexture& texture) {
    if (SDL_Texture* t = TextureOf(texture)) {
        Forget(t);
        SDL_DestroyTexture(t);
    }
}

void SdlRenderDevice::EndFrame() {
    SDL_RenderSetClipRect(sdl, nullptr);
    clipOn = false;
    texts.EndFrame();
    // The sweep runs every 600 frames, so an unused entry lasts 601 to 1200 frames: last drawn in
    // frame 599 it goes at 1200, last drawn in frame 600 it is exactly 600 old at 1200, stays, and
    // goes at 1800.
    if (++frame % kKeepSerialFrames == 0) {
        std::erase_if(sized, [&](const auto& kv) {
            if (frame - kv.second.lastFrame <= kKeepSerialFrames) return false;
            // Its serial needs no erasing here: Sized stamps both in the same frame, so the sweep
            // of serials below drops it in the same pass.
            captured.erase(kv.second.texture);
            SDL_DestroyTexture(kv.second.texture);
            return true;
        });
        std::erase_if(stretches, [&](const auto& kv) {
            if (frame - kv.second.lastFrame <= kKeepSerialFrames) return false;
            ForgetStretch(kv.second);
            return true;
        });
        std::erase_if(serials, [&](const auto& kv) {
            return frame - kv.second.lastFrame > kKeepSerialFrames;
        });
        std::erase_if(captured, [&](const auto& kv) {
            return frame - kv.second.lastFrame > kKeepSerialFrames;
        });
    }
}

// lastSerial keeps counting, so a texture made later cannot share a serial with one handed out
// before. The scratch textures stay, as they hold nothing between calls.
void SdlRenderDevice::DropTextures() {
    DropSized();
    sprites.Clear();
    texts.Clear();
    serials.clear();
    captured.clear();
}

}  // namespace engine
