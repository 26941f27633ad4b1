/*
 * Turns sprite files into SDL textures at the size they are drawn, and keeps both the sources and
 * the textures for later draws. Request looks for a finished texture first; a bitmap is uploaded
 * at once, while an SVG is queued for a helper thread and reported as pending. AwaitRequests later
 * collects the rasters and uploads them on the calling thread, so helpers touch surfaces but no
 * renderer. Get joins the two steps for callers that cannot wait a frame. A sprite that fails is
 * marked Broken and gives null until Clear.
 */
#include "engine/assets/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/assets/SvgHeader.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The largest side a rasterised sprite gets; a bigger request is drawn stretched.
constexpr int kMaxSide = 4096;
// The whole pixels a sprite is drawn over (its own size when that is no size).
int WholePixels(float v, int own) {
    // The range is tested before rounding, so NaN, infinity and huge values never reach the cast.
    // From 0.5 up lround gives at least 1; 0.4 would give 0 and so takes `own`.
    return std::isfinite(v) && v >= 0.5f && v < 16384 ? static_cast<int>(std::lround(v)) : own;
}

bool IsSvg(std::string_view name) {
    if (name.size() < 4) return false;
    std::string ext(name.substr(name.size() - 4));
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // byte above 127 can be as a plain char.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

// A sprite name must stay inside the sprites folder.
bool SafeName(std::string_view name) {
    // A leading slash would make the name absolute, and `dir / name` would then drop `dir`
    // altogether.
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.find('\0') != std::string_view::npos) return false;
    // Whole components are compared, so "a/../b.png" is refused while "a..b.png" passes.
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

// Whether every pixel of the surface is fully opaque.
bool Opaque(SDL_Surface* surface) {
    // Without alpha bits or a palette there is nothing to look up. A palette may carry alpha in
    // its colours, so such a surface goes through the per-pixel check.
    const uint32_t amask = surface->format->Amask;
    if (!amask && !surface->format->palette) return true;
    // Reading rows directly needs four-byte pixels that are reachable without a lock; other
    // surfaces go through PixelAt, which is slower.
    if (surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) {
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (ImageCodec::PixelAt(surface, x, y).a != 255) return false;
        return true;
    }
    for (int y = 0; y < surface->h; ++y) {
        // The pitch counts bytes and may exceed four times the width, so the step is taken on a
        // byte pointer before the cast.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & amask) != amask) return false;
    }
    return true;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Stretched or scaled by an animation, a sprite stays smooth.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

}  // namespace

SpriteCache::SpriteCache(std::filesystem::path spritesDir, size_t maxTextures, unsigned helpers)
    : dir(std::move(spritesDir)), maxTextures(std::max<size_t>(maxTextures, 1)), jobs(helpers) {}

SpriteCache::~SpriteCache() {
    Clear();
}

// Each job carries its own copy of `kept`, so switching the folder, or turning it off with an
// empty path, affects later requests and leaves jobs already posted as they were.
void SpriteCache::KeepRasterisedIn(const std::filesystem::path& folder, uint64_t maxBytes,
                                   uint64_t reserveBytes) {
    if (folder.empty()) {
        kept.reset();
        return;
    }
    kept.emplace(folder, maxBytes, reserveBytes);
    // Pictures of sizes and drawings no longer used pile up over the versions of the game.
    jobs.Post([trimmed = *kept] { trimmed.Trim(trimmed.MaxBytes()); });
}

SpriteCache::File& SpriteCache::Read(std::string_view sprite) {
    auto it = files.find(sprite);
    if (it == files.end()) it = files.emplace(std::string(sprite), File{}).first;
    File& f = it->second;
    if (f.kind != Kind::Unread) return f;
    // Broken until proven otherwise: each early exit below leaves this mark, so a bad file is read
    // and warned about once, not on each draw.
    f.kind = Kind::Broken;
    FAIL_IF_V(!SafeName(sprite), f, Warning,
              "Sprite \"{}\" is not a path inside the sprites folder", sprite);
    const std::filesystem::path path = dir / std::filesystem::path(sprite);
    std::ifstream in(path, std::ios::binary);
    FAIL_IF_V(!in, f, Warning, "Sprite \"{}\" is missing ({})", sprite, path.string());
    std::ostringstream data;
    data << in.rdbuf();
    std::string bytes = std::move(data).str();
    // An SVG's size comes from its header; the drawing is decoded only when first drawn, at
    // the size it is drawn.
    if (IsSvg(sprite) && SvgHeaderSize(bytes, f.width, f.height)) {
        f.kind = Kind::Svg;
        f.bytes = std::move(bytes);
        return f;
    }
    // The stream reads `bytes` in place, so the string must stay alive and unmoved until the load
    // is over.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The natural-size load tells the picture's own size.
    SurfacePtr surface(IMG_Load_RW(rw, 1));
    FAIL_IF_V(!surface || surface->w <= 0 || surface->h <= 0, f, Warning,
              "Sprite \"{}\" cannot be read: {}", sprite,
              surface ? "it has no size" : IMG_GetError());
    ++rasterisations;
    f.width = surface->w;
    f.height = surface->h;
    // An SVG gets here when its header gave no size. The decoded surface served only to learn it
    // and is dropped; the source is kept for rasterising at drawn sizes.
    if (IsSvg(sprite)) {
        f.kind = Kind::Svg;
        f.bytes = std::move(bytes);
    } else {
        f.kind = Kind::Bitmap;
        f.bitmap = std::move(surface);
    }
    return f;
}

bool SpriteCache::NaturalSize(std::string_view sprite, int& width, int& height) {
    File& f = Read(sprite);
    if (f.kind == Kind::Broken) return false;
    width = f.width;
    height = f.height;
    return true;
}

// Fills `size` (the raster to make) and `wanted` (the pixels drawn over) even when it returns
// null, because Request needs both to start the work.
SDL_Texture* SpriteCache::Find(File& f, SDL_Renderer* renderer, float width, float height,
                               bool* opaque, SDL_Point& size, SDL_Point& wanted) {
    // An SVG is rasterised with its own proportions, large enough to cover the requested
    // size; the texture is then stretched over it. A bitmap has one size only.
    int w = f.width, h = f.height;
    if (f.kind == Kind::Svg) {
        const float sx = std::isfinite(width) ? std::max(width, 1.0f) / f.width : 1;
        const float sy = std::isfinite(height) ? std::max(height, 1.0f) / f.height : 1;
        // The larger factor covers both sides: a 100x50 drawing wanted at 200x150 has factors 2
        // and 3, so it is rasterised at 300x150.
        float scale = std::max(sx, sy);
        // Caps the longer side: 100x50 wanted 8192 wide would scale by 81.92, but is held at 40.96
        // and becomes 4096x2048.
        scale = std::min(scale, static_cast<float>(kMaxSide) / std::max(f.width, f.height));
        // A very thin drawing can round to 0 under the cap (10000x1 scales by 0.4096), hence at
        // least one pixel.
        w = std::max(1, static_cast<int>(std::lround(f.width * scale)));
        h = std::max(1, static_cast<int>(std::lround(f.height * scale)));
    }
    size = {w, h};
    wanted = {WholePixels(width, w), WholePixels(height, h)};
    ++useClock;
    // A framed texture answers only for the exact size it was converted for. An unframed one
    // answers for any wanted size that leads to the same raster, such as 200x150 and 300x150 both
    // served by 300x150.
    for (Sized& s : f.textures)
        if (s.renderer == renderer && s.width == w && s.height == h &&
            (!s.framed || (s.pictureWidth == wanted.x && s.pictureHeight == wanted.y))) {
            s.lastUse = useClock;
            if (opaque) *opaque = s.opaque;
            return s.texture;
        }
    return nullptr;
}

SDL_Texture* SpriteCache::Keep(std::string_view sprite, File& f, SDL_Renderer* renderer,
                               SDL_Point size, SDL_Surface* pixels, bool solid, bool framed,
                               bool* opaque) {
    // Made before anything is evicted, so a failed upload costs no other texture its place.
    SDL_Texture* texture = MakeTexture(renderer, pixels);
    if (!texture) {
        Log::Warning("Sprite \"{}\" cannot become a texture: {}", sprite, SDL_GetError());
        f.kind = Kind::Broken;
        f.bytes.clear();
        return nullptr;
    }
    ++texturesMade;
    // Eviction may erase from this same `f.textures`, so it comes before the new entry is added.
    if (textureCount >= maxTextures) EvictOldest();
    // Stored under the size computed by Find, since later lookups compare that; the surface's own
    // size is kept beside it for framed matches.
    f.textures.push_back(
        {renderer, size.x, size.y, texture, useClock, solid, framed, pixels->w, pixels->h});
    ++textureCount;
    if (opaque) *opaque = solid;
    return texture;
}

// Runs on a helper thread, or on the waiting thread, and works only on its arguments. Tries the
// converted picture on disk, then the plain one, then rasterises the source.
void SpriteCache::Rasterise(const std::string& source, int width, int height, SDL_Point wanted,
                            Uint32 opaqueFormat, const std::optional<SpriteDiskCache>& keptIn,
                            Raster& out) {
    // An opaque picture of its drawn size is kept as converted, so that a later start neither
    // looks at its alpha nor converts it again.
    if (keptIn && opaqueFormat) {
        // Size and pixel format must both match; a picture kept for another format is passed over
        // and the plain one is tried.
        SurfacePtr converted = keptIn->Read(source, width, height, true);
        if (converted && converted->w == wanted.x && converted->h == wanted.y &&
            converted->format->format == opaqueFormat) {
            out.surface = std::move(converted);
            out.kept = out.opaque = out.framed = true;
            return;
        }
    }
    if (keptIn) {
        out.surface = keptIn->Read(source, width, height);
        out.kept = out.surface != nullptr;
    }
    if (!out.surface) {
        SDL_RWops* rw = SDL_RWFromConstMem(source.data(), static_cast<int>(source.size()));
        out.surface.reset(IMG_LoadSizedSVG_RW(rw, width, height));
        // Closed here because the sized SVG loader, unlike IMG_Load_RW with 1, leaves the stream
        // open.
        SDL_RWclose(rw);
        if (!out.surface) {
            out.error = IMG_GetError();  // SDL's errors belong to their thread
            return;
        }
    }
    out.opaque = Opaque(out.surface.get());
    // Converted only when drawn pixel for pixel: a 300x150 raster wanted at 200x150 will be
    // stretched and stays as it is. If the conversion fails, the raster is still used unframed.
    if (out.opaque && opaqueFormat && out.surface->w == wanted.x && out.surface->h == wanted.y &&
        out.surface->format->format != opaqueFormat) {
        // Converted as a copy without blending would convert it into a texture of that format.
        if (SurfacePtr framed{SDL_ConvertSurfaceFormat(out.surface.get(), opaqueFormat, 0)}) {
            out.surface = std::move(framed);
            out.framed = true;
        }
    }
    // Writes what the disk did not supply: a fresh raster, or a plain kept picture that has just
    // been converted.
    if (keptIn && (out.framed || !out.kept))
        out.keptFailed = !keptIn->Write(source, width, height, *out.surface, out.framed);
}

SDL_Texture* SpriteCache::Get(SDL_Renderer* renderer, std::string_view sprite, float width,
                              float height, bool* opaque) {
    bool pending = false;
    SDL_Texture* texture = Request(renderer, sprite, width, height, opaque, pending);
    if (!pending) return texture;
    // Finishes all outstanding requests, not just this one. The second Request then finds the
    // texture, or returns null if the sprite turned out Broken.
    AwaitRequests();
    return Request(renderer, sprite, width, height, opaque, pending);
}

SDL_Texture* SpriteCache::Request(SDL_Renderer* renderer, std::string_view sprite, float width,
                                  float height, bool* opaque, bool& pending) {
    // Null with `pending` false means there is nothing to wait for; null with `pending` true means
    // AwaitRequests must run before asking again.
    pending = false;
    if (!renderer) return nullptr;
    File& f = Read(sprite);
    if (f.kind == Kind::Broken) return nullptr;
    SDL_Point size{}, wanted{};
    if (SDL_Texture* made = Find(f, renderer, width, height, opaque, size, wanted)) return made;
    if (f.kind == Kind::Bitmap) {
        SDL_Surface* pixels = f.bitmap.get();
        return Keep(sprite, f, renderer, size, pixels, Opaque(pixels), false, opaque);
    }
    pending = true;
    // A sprite drawn several times in a frame at one size is queued once.
    for (const Job& job : requests)
        if (job.renderer == renderer && job.width == size.x && job.height == size.y &&
            job.wantedWidth == wanted.x && job.wantedHeight == wanted.y && job.sprite == sprite)
            return nullptr;
    // The helper works on its own copy of the source.
    auto raster = std::make_shared<Raster>();
    auto ticket =
        jobs.Post([raster, source = f.bytes, size, wanted, format = opaqueFormat, keptIn = kept] {
            Rasterise(source, size.x, size.y, wanted, format, keptIn, *raster);
        });
    requests.push_back({std::string(sprite), renderer, size.x, size.y, wanted.x, wanted.y,
                        std::move(raster), std::move(ticket)});
    return nullptr;
}

bool SpriteCache::AwaitRequests() {
    if (requests.empty()) return false;
    // Taken out first: nothing below adds to them.
    std::vector<Job> waiting = std::move(requests);
    requests.clear();
    for (Job& job : waiting) {
        // The raster belongs to the job until this returns; reading it earlier would race with the
        // helper.
        jobs.Wait(job.ticket);
        const auto file = files.find(job.sprite);
        // An earlier job of this batch may have marked the same sprite Broken.
        if (file == files.end() || file->second.kind != Kind::Svg) continue;
        File& f = file->second;
        Raster& r = *job.raster;
        if (!r.surface) {
            Log::Warning("Sprite \"{}\" cannot be rasterised: {}", job.sprite, r.error);
            f.kind = Kind::Broken;
            f.bytes.clear();
            continue;
        }
        ++(r.kept ? keptReads : rasterisations);
        if (r.keptFailed && !keptWriteFailed) {
            keptWriteFailed = true;
            Log::Info("Rasterised sprites cannot be kept in {}: each start rasterises them",
                      kept ? kept->Folder().string() : std::string());
        }
        Keep(job.sprite, f, job.renderer, {job.width, job.height}, r.surface.get(), r.opaque,
             r.framed, nullptr);
    }
    // The pictures are let go on a helper: handing megabytes back to the system holds up the
    // thread that does it.
    if (!jobs.HasHelpers()) return true;
    std::vector<std::shared_ptr<Raster>> done;
    done.reserve(waiting.size());
    for (Job& job : waiting) done.push_back(std::move(job.raster));
    jobs.Post([done = std::move(done)] {});
    return true;
}

void SpriteCache::EvictOldest() {
    File* oldestFile = nullptr;
    size_t oldestIndex = 0;
    uint64_t oldest = UINT64_MAX;
    // Scans all textures of all files; on equal `lastUse` the first one found goes. The file's
    // source stays, so the texture can be made again.
    for (auto& [name, f] : files)
        for (size_t i = 0; i < f.textures.size(); ++i)
            if (f.textures[i].lastUse < oldest) {
                oldest = f.textures[i].lastUse;
                oldestFile = &f;
                oldestIndex = i;
            }
    if (!oldestFile) return;
    SDL_DestroyTexture(oldestFile->textures[oldestIndex].texture);
    oldestFile->textures.erase(oldestFile->textures.begin() +
                               static_cast<std::ptrdiff_t>(oldestIndex));
    --textureCount;
}

// Must be called before the renderer is destroyed, because SDL frees a renderer's textures with it
// and the pointers here would dangle.
void SpriteCache::ForgetRenderer(SDL_Renderer* renderer) {
    for (auto& [name, f] : files)
        std::erase_if(f.textures, [&](const Sized& s) {
            if (s.renderer != renderer) return false;
            SDL_DestroyTexture(s.texture);
            --textureCount;
            return true;
        });
    // A dropped job may still run; it holds its own share of the raster, and the result is never
    // uploaded.
    std::erase_if(requests, [&](const Job& job) { return job.renderer == renderer; });
}

void SpriteCache::Clear() {
    for (auto& [name, f] : files)
        for (const Sized& s : f.textures) SDL_DestroyTexture(s.texture);
    // Broken marks go too, so each sprite is read afresh at its next use.
    files.clear();
    // Work in flight finishes into pictures no one takes.
    requests.clear();
    textureCount = 0;
}

}  // namespace engine
