#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>

#include "SdlTestSupport.h"
#include "engine/assets/SpriteDiskCache.h"

namespace engine {
namespace {

using test::TempDir;

// A picture of width x height whose every pixel is `fill`.
SurfacePtr Filled(int width, int height, uint32_t fill) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (s) SDL_FillRect(s.get(), nullptr, fill);
    return s;
}

bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    return a.w == b.w && a.h == b.h && a.format->format == b.format->format && a.pitch == b.pitch &&
           std::memcmp(a.pixels, b.pixels, static_cast<size_t>(a.pitch) * a.h) == 0;
}

TEST(SpriteDiskCache, APictureIsReadBackOnlyForItsSourceAndSize) {
    TempDir dir("pt-disk-cache");
    const SpriteDiskCache kept(dir.path / "made" / "here");
    const std::string source = "<svg width=\"4\" height=\"3\"></svg>";
    SurfacePtr picture = Filled(4, 3, 0x80402010);
    ASSERT_TRUE(picture);
    static_cast<uint32_t*>(picture->pixels)[5] = 0x01020304;  // not all alike
    ASSERT_TRUE(kept.Write(source, 4, 3, *picture));

    SurfacePtr back = kept.Read(source, 4, 3);
    ASSERT_TRUE(back);
    EXPECT_TRUE(SamePixels(*back, *picture));
    // Another drawing, one byte longer or changed, or another size: not this entry.
    EXPECT_FALSE(kept.Read(source + " ", 4, 3));
    std::string changed = source;
    changed[10] = '5';
    EXPECT_FALSE(kept.Read(changed, 4, 3));
    EXPECT_FALSE(kept.Read(source, 3, 4));
    EXPECT_FALSE(kept.Read(source, 0, 3));
    EXPECT_NE(kept.EntryFile(source, 4, 3), kept.EntryFile(changed, 4, 3));
    EXPECT_NE(kept.EntryFile(source, 4, 3), kept.EntryFile(source, 4, 4));
    // Only the entry is left: no half-written file.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(kept.Folder())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
    // The rasteriser may give a pixel more than asked: the picture comes back as it was.
    SurfacePtr larger = Filled(5, 4, 0x11223344);
    ASSERT_TRUE(kept.Write(changed, 4, 3, *larger));
    back = kept.Read(changed, 4, 3);
    ASSERT_TRUE(back);
    EXPECT_TRUE(SamePixels(*back, *larger));
    // A folder of no name keeps nothing.
    const SpriteDiskCache none{std::filesystem::path()};
    EXPECT_FALSE(none.Write(source, 4, 3, *picture));
    EXPECT_FALSE(none.Read(source, 4, 3));
}

TEST(SpriteDiskCache, HashTellsApartNearlyEqualBytes) {
    std::string bytes(1000, 'a');
    const uint64_t base = SpriteDiskCache::Hash(bytes.data(), bytes.size());
    EXPECT_EQ(SpriteDiskCache::Hash(bytes.data(), bytes.size()), base);
    // One bit anywhere (in the runs of 32, of 8 and the last bytes), or one byte less.
    for (size_t at : {0ul, 31ul, 500ul, 992ul, 995ul, 999ul}) {
        bytes[at] ^= 1;
        EXPECT_NE(SpriteDiskCache::Hash(bytes.data(), bytes.size()), base) << at;
        bytes[at] ^= 1;
    }
    EXPECT_NE(SpriteDiskCache::Hash(bytes.data(), bytes.size() - 1), base);
    EXPECT_NE(SpriteDiskCache::Hash(bytes.data(), 0), SpriteDiskCache::Hash(bytes.data(), 1));
}

TEST(SpriteDiskCache, TrimRemovesTheOldestEntriesPastTheAllowance) {
    TempDir dir("pt-disk-trim");
    const SpriteDiskCache kept(dir.path);
    SurfacePtr picture = Filled(16, 16, 0xff00ff00);
    ASSERT_TRUE(picture);
    const auto now = std::filesystem::file_time_type::clock::now();
    const char* sources[] = {"<svg a/>", "<svg b/>", "<svg c/>"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(kept.Write(sources[i], 16, 16, *picture));
        // Written a day, two days, three days ago.
        std::filesystem::last_write_time(kept.EntryFile(sources[i], 16, 16),
                                         now - std::chrono::hours(24 * (i + 1)));
    }
    // A writer's leftover from long ago, one being written now and someone else's file.
    std::filesystem::path oldPart = kept.EntryFile("<svg d/>", 16, 16);
    oldPart += ".part-1-1";
    std::filesystem::path newPart = kept.EntryFile("<svg e/>", 16, 16);
    newPart += ".part-2-1";
    std::ofstream(oldPart) << "half";
    std::ofstream(newPart) << "half";
    std::ofstream(dir.path / "notes.txt") << "mine";
    std::filesystem::last_write_time(oldPart, now - std::chrono::hours(5));
    const uint64_t entry = std::filesystem::file_size(kept.EntryFile(sources[0], 16, 16));

    kept.Trim(3 * entry);  // room for all three
    EXPECT_TRUE(kept.Read(sources[2], 16, 16));
    EXPECT_FALSE(std::filesystem::exists(oldPart));
    EXPECT_TRUE(std::filesystem::exists(newPart));

    kept.Trim(2 * entry);
    EXPECT_TRUE(kept.Read(sources[0], 16, 16));
    EXPECT_TRUE(kept.Read(sources[1], 16, 16));
    EXPECT_FALSE(kept.Read(sources[2], 16, 16));  // the oldest went
    kept.Trim(0);
    EXPECT_FALSE(kept.Read(sources[0], 16, 16));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "notes.txt"));
    // A folder that does not exist is left as it is.
    SpriteDiskCache(dir.path / "nowhere").Trim(0);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "nowhere"));
}

uint64_t FolderBytes(const std::filesystem::path& folder) {
    uint64_t total = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) total += e.file_size();
    return total;
}

// However many pictures one long session writes, the folder never holds more than its bound.
TEST(SpriteDiskCache, TheFolderStaysWithinItsBoundAsPicturesAreWritten) {
    TempDir dir("pt-disk-bound");
    SurfacePtr picture = Filled(32, 32, 0xff0000ff);
    ASSERT_TRUE(picture);
    const uint64_t entry = [&] {
        TempDir probe("pt-disk-probe");
        const SpriteDiskCache one(probe.path);
        EXPECT_TRUE(one.Write("<svg/>", 32, 32, *picture));
        return std::filesystem::file_size(one.EntryFile("<svg/>", 32, 32));
    }();
    const uint64_t bound = 10 * entry;
    const SpriteDiskCache kept(dir.path, bound);
    for (int i = 0; i < 60; ++i) {
        const std::string source = "<svg id='" + std::to_string(i) + "'/>";
        ASSERT_TRUE(kept.Write(source, 32, 32, *picture)) << i;
        ASSERT_LE(FolderBytes(dir.path), bound) << "after picture " << i;
        EXPECT_TRUE(kept.Read(source, 32, 32)) << "the newest picture stays, " << i;
    }
    EXPECT_FALSE(kept.Read("<svg id='0'/>", 32, 32)) << "the oldest went";
}

// A picture is never written into the room the save needs: with less free room on the disk
// than the reserve, nothing is written (and the caller rasterises again next time).
TEST(SpriteDiskCache, NothingIsWrittenIntoTheRoomTheSaveNeeds) {
    TempDir dir("pt-disk-room");
    SurfacePtr picture = Filled(8, 8, 0xffffffff);
    ASSERT_TRUE(picture);
    std::filesystem::create_directories(dir.path);
    // A reserve well past the free room: other programs freeing space meanwhile cannot make room.
    const uint64_t reserve = std::filesystem::space(dir.path).available + (uint64_t{1} << 40);
    const SpriteDiskCache full(dir.path / "full", SpriteDiskCache::kDefaultMaxBytes, reserve);
    EXPECT_FALSE(full.Write("<svg/>", 8, 8, *picture));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path / "full"));
    const SpriteDiskCache roomy(dir.path / "roomy", SpriteDiskCache::kDefaultMaxBytes, 1 << 20);
    EXPECT_TRUE(roomy.Write("<svg/>", 8, 8, *picture));
}

}  // namespace
}  // namespace engine
