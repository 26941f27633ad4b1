/*
 * Checks the sprite cache with real SDL textures on a software renderer: which requests share a
 * texture, how texture sizes are chosen, what unusable files give, and what goes when the limit is
 * reached. Later tests read whole pictures back through Texels and compare a plain cache with ones
 * that rasterise in the background, convert opaque pictures to another pixel format or keep
 * pictures in a folder. The pixels should be equal whichever way a picture was made, so
 * RasterisationCount, KeptReadCount and TextureCount tell which way was taken.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/assets/SpriteCache.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using test::NearColor;
using test::SoftwareTarget;
using test::TempDir;

const std::filesystem::path kSprites = std::filesystem::path(PT_FIXTURES_DIR) / "sprites";

SDL_Point TextureSize(SDL_Texture* t) {
    // Stays 0 x 0 when the query fails, so a null texture fails a size check instead of giving
    // random numbers.
    SDL_Point p{0, 0};
    SDL_QueryTexture(t, nullptr, nullptr, &p.x, &p.y);
    return p;
}

TEST(SpriteCache, SvgIsRasterisedOncePerWholePixelSize) {
    SoftwareTarget target(256, 256);
    ASSERT_TRUE(target.Ok());
    SpriteCache cache(kSprites);

    SDL_Texture* a = cache.Get(target.renderer, "red-square.svg", 100, 100);
    ASSERT_NE(a, nullptr);
    // Taken as a baseline, so the checks below measure how much the count grows and not its
    // absolute value.
    const uint64_t afterFirst = cache.RasterisationCount();
    EXPECT_EQ(TextureSize(a).x, 100);
    EXPECT_EQ(TextureSize(a).y, 100);

    // Sizes that round to the same whole pixels share the texture.
    EXPECT_EQ(cache.Get(target.renderer, "red-square.svg", 100, 100), a);
    EXPECT_EQ(cache.Get(target.renderer, "red-square.svg", 99.7f, 100.3f), a);
    EXPECT_EQ(cache.RasterisationCount(), afterFirst);

    SDL_Texture* b = cache.Get(target.renderer, "red-square.svg", 40, 40);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(TextureSize(b).x, 40);
    EXPECT_EQ(cache.RasterisationCount(), afterFirst + 1);
    // Adding the 40 pixel texture has not displaced the first one: both sizes live side by side.
    EXPECT_EQ(cache.Get(target.renderer, "red-square.svg", 100, 100), a);
    EXPECT_EQ(cache.TextureCount(), 2u);

    int w = 0, h = 0;
    ASSERT_TRUE(cache.NaturalSize("wide-banner.svg", w, h));
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
}

TEST(SpriteCache, SvgKeepsItsProportionsAndCoversTheRequestedSize) {
    SoftwareTarget target(300, 300);
    ASSERT_TRUE(target.Ok());
    SpriteCache cache(kSprites);
    // A 2:1 picture asked for at 100 x 100 is rasterised at 200 x 100 and stretched.
    SDL_Texture* t = cache.Get(target.renderer, "wide-banner.svg", 100, 100);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(TextureSize(t).x, 200);
    EXPECT_EQ(TextureSize(t).y, 100);

    // A known background shows where the copy below did not draw.
    target.Clear({0, 0, 0, 255});
    SDL_Rect dst{0, 0, 100, 100};
    SDL_RenderCopy(target.renderer, t, nullptr, &dst);
    // Squeezed from 200 to 100 pixels wide, the picture has its blue half at x 0 to 49 and its
    // green half at 50 to 99. The sample at x 150 lies beyond the destination and keeps the
    // background.
    EXPECT_TRUE(NearColor(target.Pixel(20, 50), {0, 0, 255, 255}));
    EXPECT_TRUE(NearColor(target.Pixel(80, 50), {0, 255, 0, 255}));
    EXPECT_TRUE(NearColor(target.Pixel(150, 50), {0, 0, 0, 255}));
}

TEST(SpriteCache, TellsWhetherATextureIsFullyOpaque) {
    SoftwareTarget target(64, 64);
    ASSERT_TRUE(target.Ok());
    SpriteCache cache(kSprites);
    for (const auto& [name, expected] :
         {std::pair{"red-square.svg", true}, std::pair{"wide-banner.svg", true},
          std::pair{"dot.svg", false}}) {
        // Starts at the opposite of the expected value, so a call that leaves the flag unwritten
        // fails the check.
        bool opaque = !expected;
        ASSERT_NE(cache.Get(target.renderer, name, 40, 40, &opaque), nullptr) << name;
        EXPECT_EQ(opaque, expected) << name;
        opaque = !expected;  // and again from the cache
        cache.Get(target.renderer, name, 40, 40, &opaque);
        EXPECT_EQ(opaque, expected) << name;
    }
}

TEST(SpriteCache, BitmapIsReadOnceWhateverTheSize) {
    SoftwareTarget target(64, 64);
    ASSERT_TRUE(target.Ok());
    TempDir dir("pt-sprites");
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 255, 255, 0, 255));
    std::filesystem::create_directories(dir.path / "ui");
    ASSERT_TRUE(ImageCodec::SavePng(s.get(), dir.path / "ui" / "bar.png"));

    SpriteCache cache(dir.path);
    SDL_Texture* a = cache.Get(target.renderer, "ui/bar.png", 80, 40);
    ASSERT_NE(a, nullptr);
    // Unlike a drawing, a bitmap has one set of pixels: both requests get the same 8 x 4 texture,
    // and scaling is left to the copy.
    EXPECT_EQ(cache.Get(target.renderer, "ui/bar.png", 16, 8), a);
    EXPECT_EQ(cache.RasterisationCount(), 1u);
    EXPECT_EQ(TextureSize(a).x, 8);
    EXPECT_EQ(TextureSize(a).y, 4);
}

TEST(SpriteCache, MissingBrokenOrOutsideFilesWarnOnceAndGiveNothing) {
    SoftwareTarget target(64, 64);
    ASSERT_TRUE(target.Ok());
    SpriteCache cache(kSprites);
    Log::SetConsoleEnabled(false);
    LogCapture log;
    // The path through ../sprites leads to a drawing that does exist, so what makes it fail is
    // that it leaves the folder and comes back, not that the file is missing.
    const char* names[] = {"no-such-sprite.svg",        "broken.svg",    "not-a-picture.png",
                           "../sprites/red-square.svg", "/etc/hostname", ""};
    for (const char* name : names) {
        // Cleared for each name, so the six calls that follow, three to Get and three to
        // NaturalSize, have to share a single warning.
        log.Clear();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cache.Get(target.renderer, name, 50, 50), nullptr) << name;
            int w = 0, h = 0;
            EXPECT_FALSE(cache.NaturalSize(name, w, h)) << name;
        }
        const auto warnings = log.Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << name;
        EXPECT_NE(warnings[0].find(std::string("\"") + name + "\""), std::string::npos)
            << warnings[0];
    }
    // Failures take up no room in the cache, so they cannot push good textures out.
    EXPECT_EQ(cache.TextureCount(), 0u);
    // A good sprite next to them still loads.
    EXPECT_NE(cache.Get(target.renderer, "red-square.svg", 10, 10), nullptr);
    Log::SetConsoleEnabled(true);
}

TEST(SpriteCache, LeastRecentlyUsedTextureGoesPastTheLimit) {
    SoftwareTarget target(64, 64);
    ASSERT_TRUE(target.Ok());
    // With room for two textures, the third size has to push one out.
    SpriteCache cache(kSprites, 2);
    ASSERT_NE(cache.Get(target.renderer, "red-square.svg", 10, 10), nullptr);
    ASSERT_NE(cache.Get(target.renderer, "red-square.svg", 20, 20), nullptr);
    ASSERT_NE(cache.Get(target.renderer, "red-square.svg", 10, 10), nullptr);  // 20 is oldest
    const uint64_t before = cache.RasterisationCount();
    ASSERT_NE(cache.Get(target.renderer, "red-square.svg", 30, 30), nullptr);
    EXPECT_EQ(cache.TextureCount(), 2u);
    // Size 10 has to be asked for before size 20. Bringing 20 back pushes out the least recently
    // used texture, and without this request that would be 10, so in the other order the check on
    // 10 would fail.
    ASSERT_NE(cache.Get(target.renderer, "red-square.svg", 10, 10), nullptr);
    EXPECT_EQ(cache.RasterisationCount(), before + 1);  // 10 stayed
    ASSERT_NE(cache.Get(target.renderer, "red-square.svg", 20, 20), nullptr);
    EXPECT_EQ(cache.RasterisationCount(), before + 2);  // 20 had gone

    // Textures belong to the renderer that made them, so all of this renderer's go at once.
    cache.ForgetRenderer(target.renderer);
    EXPECT_EQ(cache.TextureCount(), 0u);
}

// The content's own sprites: the real drawings, big and small.
const std::filesystem::path kContentSprites = std::filesystem::path(PT_CONTENT_DIR) / "sprites";

// The texture's own pixels (alpha and all), copied unblended onto a cleared target.
std::vector<uint32_t> Texels(SoftwareTarget& target, SDL_Texture* t) {
    const SDL_Point size = TextureSize(t);
    target.Clear({10, 20, 30, 255});
    // Without blending the copy carries the alpha over unchanged; with it, the clear colour would
    // mix into translucent pixels and different textures could look alike.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_Rect dst{0, 0, size.x, size.y};
    SDL_RenderCopy(target.renderer, t, nullptr, &dst);
    SDL_RenderFlush(target.renderer);
    // The texture still belongs to the cache and may be drawn again, so the usual blend mode is
    // put back.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    std::vector<uint32_t> pixels;
    SDL_Surface* s = target.surface.get();
    // Reading stops at the edge of the target, so a texture larger than the target is compared by
    // its top left part only. Tests that need the whole picture make the target big enough.
    for (int y = 0; y < std::min(size.y, s->h); ++y) {
        // The pitch counts bytes, so the row is found with byte arithmetic before the cast to
        // four-byte pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            y * s->pitch);
        pixels.insert(pixels.end(), row, row + std::min(size.x, s->w));
    }
    return pixels;
}

// One request: a path under the sprites folder and the size to draw it at, which need not be whole
// pixels.
struct SpriteAt {
    const char* sprite;
    float width, height;
};
// Big and small, square and not, opaque and not, one asked twice at sizes that round alike.
const SpriteAt kDrawn[] = {{"pitch/surround.svg", 1080, 1600},  {"pitch/pitch.svg", 720, 960},
                           {"ui/topbar.svg", 1080, 220},        {"players/body-1.svg", 96, 96},
                           {"players/face-2.svg", 256, 256},    {"players/body-1.svg", 40, 40},
                           {"players/body-1.svg", 40.2f, 39.8f}};

TEST(SpriteCache, BackgroundRasterisationGivesTheSamePicturesAsAtOnce) {
    SoftwareTarget target(1080, 1600);
    ASSERT_TRUE(target.Ok());
    // The limit of 512 is far above the seven requests, so nothing is pushed out. The caches
    // differ only in the last argument: 0 for the one used as reference, 4 for the one that works
    // in the background.
    SpriteCache atOnce(kContentSprites, 512, 0);
    SpriteCache background(kContentSprites, 512, 4);
    // Every request first, as a frame's walk makes them: none has its picture yet.
    for (const SpriteAt& c : kDrawn) {
        // False to begin with, so the check below shows that Request itself set the flag.
        bool pending = false, opaque = false;
        EXPECT_EQ(
            background.Request(target.renderer, c.sprite, c.width, c.height, &opaque, pending),
            nullptr)
            << c.sprite;
        EXPECT_TRUE(pending) << c.sprite;
    }
    EXPECT_TRUE(background.AwaitRequests());
    EXPECT_FALSE(background.AwaitRequests());  // nothing left to wait for
    // One rasterisation per whole-pixel size: the request made twice shared its job.
    EXPECT_EQ(background.RasterisationCount(), std::size(kDrawn) - 1);
    for (const SpriteAt& c : kDrawn) {
        // The two opacity flags start out different, so they can agree only if at least one of the
        // calls wrote its flag.
        bool pending = true, opaque = false, expectedOpaque = true;
        SDL_Texture* ready =
            background.Request(target.renderer, c.sprite, c.width, c.height, &opaque, pending);
        ASSERT_NE(ready, nullptr) << c.sprite;
        EXPECT_FALSE(pending);
        SDL_Texture* reference =
            atOnce.Get(target.renderer, c.sprite, c.width, c.height, &expectedOpaque);
        ASSERT_NE(reference, nullptr) << c.sprite;
        EXPECT_EQ(opaque, expectedOpaque) << c.sprite;
        EXPECT_TRUE(Texels(target, ready) == Texels(target, reference))
            << c.sprite << " at " << c.width << "x" << c.height;
    }
    // Collecting the finished pictures started no new work.
    EXPECT_EQ(background.RasterisationCount(), std::size(kDrawn) - 1);
}

Uint32 FormatOf(SDL_Texture* t) {
    // Zero is SDL's unknown format, so a failed query matches none of the formats asked for in
    // these tests.
    Uint32 format = 0;
    SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr);
    return format;
}

TEST(SpriteCache, OpaquePicturesOfTheirDrawnSizeComeInTheFormatAskedWithTheSamePixels) {
    SoftwareTarget target(1080, 1600);
    ASSERT_TRUE(target.Ok());
    // This format has no alpha channel, so only a fully opaque picture can be turned into it
    // without loss.
    constexpr Uint32 kFrame = SDL_PIXELFORMAT_RGB888;
    SpriteCache plain(kContentSprites, 512, 0);
    SpriteCache framed(kContentSprites, 512, 3);
    framed.SetOpaqueFormat(kFrame);
    const struct {
        SpriteAt at;
        bool converted;
    } cases[] = {
        {{"pitch/surround.svg", 1080, 1600}, true},
        {{"ui/topbar.svg", 1080, 220}, true},
        {{"ui/topbar.svg", 540, 220}, false},       // drawn at other proportions: stretched later
        {{"players/face-2.svg", 128, 128}, false},  // not opaque
    };
    bool pending = false;
    // The requests go in together first, so conversion is tested on the background path; the Get
    // calls below then collect the results.
    for (const auto& c : cases)
        framed.Request(target.renderer, c.at.sprite, c.at.width, c.at.height, nullptr, pending);
    framed.AwaitRequests();
    for (const auto& c : cases) {
        bool opaque = false;
        SDL_Texture* got =
            framed.Get(target.renderer, c.at.sprite, c.at.width, c.at.height, &opaque);
        SDL_Texture* raw = plain.Get(target.renderer, c.at.sprite, c.at.width, c.at.height);
        ASSERT_NE(got, nullptr) << c.at.sprite;
        ASSERT_NE(raw, nullptr) << c.at.sprite;
        // Compares two truth values, so a picture converted when it should not be fails just like
        // one left unconverted.
        EXPECT_EQ(FormatOf(got) == kFrame, c.converted) << c.at.sprite << " " << c.at.width;
        // A picture that was not converted has to match the plain cache's directly, so the
        // reference copy below is not needed.
        if (!c.converted) {
            EXPECT_TRUE(Texels(target, got) == Texels(target, raw)) << c.at.sprite;
            continue;
        }
        EXPECT_TRUE(opaque);
        // The way it was made before: the rasterised picture copied, unblended, into a
        // texture of the frame's format through the renderer.
        const SDL_Point size = TextureSize(raw);
        TexturePtr copied(
            SDL_CreateTexture(target.renderer, kFrame, SDL_TEXTUREACCESS_TARGET, size.x, size.y));
        ASSERT_TRUE(copied);
        SDL_SetRenderTarget(target.renderer, copied.get());
        SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 0);
        SDL_RenderClear(target.renderer);
        // Blending is off so the source pixels replace the cleared ones. It is switched back on
        // afterwards because the texture belongs to the plain cache.
        SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(target.renderer, raw, nullptr, nullptr);
        SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
        // Drawing has to go back to the surface before Texels runs, since Texels reads its pixels
        // from there.
        SDL_SetRenderTarget(target.renderer, nullptr);
        EXPECT_TRUE(Texels(target, got) == Texels(target, copied.get())) << c.at.sprite;
    }
    // Asked again at the other size, the opaque picture of its own size is not taken for it.
    EXPECT_EQ(FormatOf(framed.Get(target.renderer, "ui/topbar.svg", 540, 220)),
              FormatOf(plain.Get(target.renderer, "ui/topbar.svg", 540, 220)));
}

TEST(SpriteCache, ConvertedPicturesAreKeptAsConverted) {
    SoftwareTarget target(1080, 1600);
    ASSERT_TRUE(target.Ok());
    TempDir dir("pt-kept-converted");
    constexpr Uint32 kFrame = SDL_PIXELFORMAT_RGB888;
    const SpriteAt drawn[] = {{"pitch/surround.svg", 1080, 1600},  // converted
                              {"ui/topbar.svg", 540, 220},         // stretched later
                              {"players/face-2.svg", 128, 128}};   // not opaque
    // Asks for the three pictures in a fixed order, so the results of two caches can be compared
    // as a whole.
    const auto draw = [&](SpriteCache& cache) {
        std::vector<std::vector<uint32_t>> texels;
        for (const SpriteAt& c : drawn)
            texels.push_back(
                Texels(target, cache.Get(target.renderer, c.sprite, c.width, c.height)));
        return texels;
    };
    SpriteCache plain(kContentSprites, 512, 0);
    SpriteCache first(kContentSprites, 512, 2);
    // Format and folder are both set before the first picture is asked for, so all three pictures
    // are made and kept under these settings.
    first.SetOpaqueFormat(kFrame);
    first.KeepRasterisedIn(dir.path);
    const auto texels = draw(first);
    EXPECT_EQ(first.RasterisationCount(), 3u);
    // Each kept once: the converted surround only as converted.
    std::set<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path))
        files.insert(e.path().filename().string());
    // Three files for three pictures: keeping both a raw and a converted surround would make four.
    EXPECT_EQ(files.size(), 3u);
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [](const std::string& f) { return f.find("-converted") != f.npos; }),
              1);

    // A new cache with the same settings plays the part of the next run. It has no textures of its
    // own, so with no rasterisations the pictures can only come from the folder.
    SpriteCache second(kContentSprites, 512, 2);
    second.SetOpaqueFormat(kFrame);
    second.KeepRasterisedIn(dir.path);
    // Equal pixels alone would not show that the files were used; the two counts below do.
    EXPECT_EQ(draw(second), texels);
    EXPECT_EQ(second.RasterisationCount(), 0u);
    EXPECT_EQ(second.KeptReadCount(), 3u);
    // The kept file gives the picture back in the frame's format, so reading it does not undo the
    // conversion.
    EXPECT_EQ(FormatOf(second.Get(target.renderer, "pitch/surround.svg", 1080, 1600)), kFrame);

    // A cache that converts nothing does not take the converted picture for the raw one.
    SpriteCache raw(kContentSprites, 512, 2);
    raw.KeepRasterisedIn(dir.path);
    SDL_Texture* surround = raw.Get(target.renderer, "pitch/surround.svg", 1080, 1600);
    ASSERT_NE(surround, nullptr);
    EXPECT_NE(FormatOf(surround), kFrame);
    // The folder holds the surround only as converted, so a cache without an opaque format has to
    // rasterise it once for itself.
    EXPECT_EQ(raw.RasterisationCount(), 1u);
    EXPECT_TRUE(Texels(target, surround) ==
                Texels(target, plain.Get(target.renderer, "pitch/surround.svg", 1080, 1600)));
}

TEST(SpriteCache, RequestsInFlightSurviveForgettingClearingAndBrokenDrawings) {
    SoftwareTarget target(64, 64);
    ASSERT_TRUE(target.Ok());
    Log::SetConsoleEnabled(false);
    LogCapture log;
    // Room for two textures and two helpers, so requests can be in flight while the cache is being
    // emptied.
    SpriteCache cache(kSprites, 2, 2);
    bool pending = false;
    cache.Request(target.renderer, "red-square.svg", 10, 10, nullptr, pending);
    cache.Request(target.renderer, "wide-banner.svg", 50, 50, nullptr, pending);
    cache.ForgetRenderer(target.renderer);
    // False means there was nothing to wait for: work for a renderer that is gone must not turn
    // into textures later.
    EXPECT_FALSE(cache.AwaitRequests());  // forgotten with their renderer
    cache.Request(target.renderer, "dot.svg", 40, 40, nullptr, pending);
    cache.Clear();
    // Clear drops outstanding requests in the same way, and the count below shows that no texture
    // slipped in.
    EXPECT_FALSE(cache.AwaitRequests());
    EXPECT_EQ(cache.TextureCount(), 0u);

    // More new sprites in one go than the cache keeps: the oldest go as the newest come in.
    for (int side : {10, 20, 30}) {
        EXPECT_EQ(cache.Request(target.renderer, "red-square.svg", side, side, nullptr, pending),
                  nullptr);
        EXPECT_TRUE(pending);
    }
    // Three pictures arrive where two fit, so size 10, the oldest, goes and size 30 is certain to
    // remain.
    EXPECT_TRUE(cache.AwaitRequests());
    EXPECT_EQ(cache.TextureCount(), 2u);
    bool opaque = false;
    EXPECT_NE(cache.Request(target.renderer, "red-square.svg", 30, 30, &opaque, pending), nullptr);
    EXPECT_TRUE(opaque);

    // A drawing that cannot be rasterised is found out when it is waited for: one warning,
    // then nothing, at any size.
    log.Clear();
    EXPECT_EQ(cache.Request(target.renderer, "broken.svg", 20, 20, nullptr, pending), nullptr);
    cache.AwaitRequests();
    EXPECT_EQ(cache.Request(target.renderer, "broken.svg", 20, 20, nullptr, pending), nullptr);
    // No picture and not pending means that none will come, so a caller can tell a failed drawing
    // from one still being made.
    EXPECT_FALSE(pending);
    // A different size gives nothing and adds no warning, so the failure is remembered for the
    // drawing and not for one size of it.
    EXPECT_EQ(cache.Get(target.renderer, "broken.svg", 30, 30), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    Log::SetConsoleEnabled(true);
}

// A cache of the content's sprites that keeps its pictures in `folder`.
struct KeptRun {
    SpriteCache cache;
    explicit KeptRun(const std::filesystem::path& folder) : cache(kContentSprites, 512, 3) {
        // Set before any request can be made, so all pictures of the run pass through the folder.
        cache.KeepRasterisedIn(folder);
    }
    // The texels of every sprite of kDrawn, asked as a frame asks them.
    std::vector<std::vector<uint32_t>> Draw(SoftwareTarget& target) {
        bool pending = false;
        // Everything is requested before anything is waited for, so the helpers can work on
        // several pictures at once.
        for (const SpriteAt& c : kDrawn)
            cache.Request(target.renderer, c.sprite, c.width, c.height, nullptr, pending);
        cache.AwaitRequests();
        std::vector<std::vector<uint32_t>> texels;
        for (const SpriteAt& c : kDrawn) {
            SDL_Texture* t = cache.Get(target.renderer, c.sprite, c.width, c.height);
            // A missing picture becomes an empty list, which fails the comparison in the test
            // without a null texture being drawn.
            texels.push_back(t ? Texels(target, t) : std::vector<uint32_t>{});
        }
        return texels;
    }
};

TEST(SpriteCache, KeptPicturesAreReadBackInsteadOfRasterised) {
    SoftwareTarget target(1080, 1600);
    ASSERT_TRUE(target.Ok());
    TempDir dir("pt-kept-sprites");
    const std::filesystem::path folder = dir.path / "cache" / "sprites";  // made when missing
    // Six distinct sizes from seven entries, since two of them round to the same pixels.
    const size_t sizes = std::size(kDrawn) - 1;

    std::vector<std::vector<uint32_t>> direct;
    {
        // The reference pictures come from a cache without a folder, so a mistake in keeping or
        // reading files cannot affect both sides of the comparison.
        SpriteCache plain(kContentSprites, 512, 0);
        for (const SpriteAt& c : kDrawn)
            direct.push_back(
                Texels(target, plain.Get(target.renderer, c.sprite, c.width, c.height)));
    }
    KeptRun first(folder);
    EXPECT_EQ(first.Draw(target), direct);
    EXPECT_EQ(first.cache.RasterisationCount(), sizes);
    // The folder was empty, so the first run has nothing to read.
    EXPECT_EQ(first.cache.KeptReadCount(), 0u);
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        entries += e.is_regular_file();
    // Exactly one file for each size: a leftover temporary file or a second copy would raise the
    // count.
    EXPECT_EQ(entries, sizes);

    KeptRun second(folder);
    // The second cache starts without textures, so it shows what a restart of the program would
    // find in the folder.
    EXPECT_EQ(second.Draw(target), direct);
    EXPECT_EQ(second.cache.RasterisationCount(), 0u);
    EXPECT_EQ(second.cache.KeptReadCount(), sizes);
}

// What may happen to a kept picture's file between two runs.
void Truncate(const std::filesystem::path& f) {
    // Keeps the first half, so the start of the file is intact while the end is missing.
    std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
}
void FlipByteAt(const std::filesystem::path& f, std::streamoff at) {
    std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
    // A negative offset counts back from the end: -7 in a file of 100 bytes is byte 93.
    io.seekg(at < 0 ? static_cast<std::streamoff>(std::filesystem::file_size(f)) + at : at);
    char c = 0;
    io.get(c);
    // Reading moved the position one byte on, and a file stream needs a seek between reading and
    // writing, so the place is set again.
    io.seekp(at < 0 ? static_cast<std::streamoff>(std::filesystem::file_size(f)) + at : at);
    // The mask is not zero, so the byte written always differs from the one read.
    io.put(static_cast<char>(c ^ 0x5a));
}
void Overwrite(const std::filesystem::path& f, const std::string& bytes) {
    std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(SpriteCache, UnreadableOrMismatchedKeptPicturesAreRasterisedAgain) {
    SoftwareTarget target(256, 256);
    ASSERT_TRUE(target.Ok());
    Log::SetConsoleEnabled(false);
    using Spoil = void (*)(const std::filesystem::path&);
    // Each case damages the one kept file in its own way. The offsets 12, 20, 28 and 49 depend on
    // how the file's header is laid out, so a change to that layout has to move them, or the cases
    // would no longer test what their names say.
    const struct {
        const char* what;
        Spoil spoil;
    } cases[] = {
        {"truncated", Truncate},
        {"empty", [](const std::filesystem::path& f) { Overwrite(f, ""); }},
        {"not a picture", [](const std::filesystem::path& f) { Overwrite(f, "<svg>hello</svg>"); }},
        {"a pixel changed", [](const std::filesystem::path& f) { FlipByteAt(f, -7); }},
        {"another format version", [](const std::filesystem::path& f) { FlipByteAt(f, 12); }},
        {"another size in its header", [](const std::filesystem::path& f) { FlipByteAt(f, 20); }},
        {"another source in its header", [](const std::filesystem::path& f) { FlipByteAt(f, 49); }},
        {"another picture size in its header",
         [](const std::filesystem::path& f) { FlipByteAt(f, 28); }},
        {"longer than written",
         [](const std::filesystem::path& f) { std::ofstream(f, std::ios::app) << "x"; }},
        {"gone", [](const std::filesystem::path& f) { std::filesystem::remove(f); }},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, so damage from one cannot reach the next.
        TempDir dir("pt-kept-spoilt");
        const auto draw = [&](SpriteCache& cache) {
            return Texels(target, cache.Get(target.renderer, "players/face-2.svg", 128, 128));
        };
        SpriteCache first(kContentSprites, 512, 1);
        first.KeepRasterisedIn(dir.path);
        // The undamaged picture is the reference for both later caches.
        const std::vector<uint32_t> drawn = draw(first);
        ASSERT_EQ(first.RasterisationCount(), 1u);
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(dir.path)) files.push_back(e);
        // With a single file in the folder, files[0] is certain to be the picture just drawn.
        ASSERT_EQ(files.size(), 1u) << c.what;
        c.spoil(files[0]);

        SpriteCache second(kContentSprites, 512, 1);
        second.KeepRasterisedIn(dir.path);
        // The damaged file must not show in the result: the pixels are right, the picture was
        // rasterised again, and the file was not counted as read.
        EXPECT_EQ(draw(second), drawn) << c.what;
        EXPECT_EQ(second.RasterisationCount(), 1u) << c.what;
        EXPECT_EQ(second.KeptReadCount(), 0u) << c.what;

        // Written anew, the next run reads it.
        SpriteCache third(kContentSprites, 512, 1);
        // A third cache shows that the second one replaced the bad file; otherwise each later run
        // would pay for rasterising again.
        third.KeepRasterisedIn(dir.path);
        EXPECT_EQ(draw(third), drawn) << c.what;
        EXPECT_EQ(third.RasterisationCount(), 0u) << c.what;
        EXPECT_EQ(third.KeptReadCount(), 1u) << c.what;
    }
    Log::SetConsoleEnabled(true);
}

TEST(SpriteCache, AFolderThatCannotKeepPicturesOnlyCostsRasterising) {
    SoftwareTarget target(256, 256);
    ASSERT_TRUE(target.Ok());
    TempDir dir("pt-kept-unwritable");
    // A file where the folder should be: nothing can be kept under it.
    const std::filesystem::path blocked = dir.path / "cache";
    // A plain file cannot have a subfolder, so creating the folder fails whatever rights the user
    // running the test has.
    std::ofstream(blocked) << "in the way";
    Log::SetConsoleEnabled(false);
    LogCapture log;
    // Two runs, because a cache that finds nothing kept has to work as well the second time as the
    // first.
    for (int run = 0; run < 2; ++run) {
        SpriteCache cache(kContentSprites, 512, 2);
        cache.KeepRasterisedIn(blocked / "sprites");
        EXPECT_NE(cache.Get(target.renderer, "players/face-2.svg", 64, 64), nullptr);
        EXPECT_NE(cache.Get(target.renderer, "players/body-1.svg", 64, 64), nullptr);
        // Both pictures are rasterised in each run, since neither could be kept.
        EXPECT_EQ(cache.RasterisationCount(), 2u);
        EXPECT_EQ(cache.KeptReadCount(), 0u);
    }
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    // Two pictures fail to be kept in each run but the total is two lines, so the message comes
    // once for a cache and not once for a picture. It is information and not a warning because the
    // sprites still appear.
    EXPECT_EQ(log.Texts(LogLevel::Information).size(), 2u);  // one line a run
    // Reads the blocking file back to show that the cache neither deleted nor overwrote it to make
    // room for its folder.
    std::ifstream left(blocked);
    std::string text;
    std::getline(left, text);
    EXPECT_EQ(text, "in the way");
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
