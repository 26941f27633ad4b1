/*
 * Stores a rasterised picture as one file, a fixed header followed by the pixel rows as they lie
 * in memory. Write and Read build the same name through EntryFile, from the source's hash, the
 * asked size and the converted flag, so a change to one side has to be made on the other. Write
 * completes a part file before renaming it, and Read hands out a picture once header, length and
 * pixel hash all agree. Write also adds to a shared byte count and calls Trim when that passes an
 * eighth of the limit.
 */
#include "engine/assets/SpriteDiskCache.h"

#include <SDL_image.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// Made one higher whenever the way sprites are rasterised or kept changes, so that older
// entries are no longer taken.
constexpr uint32_t kFormatVersion = 1;
constexpr char kMagic[8] = {'P', 'T', 'S', 'P', 'R', 'I', 'T', 'E'};
// Written as a native integer: a machine of the other byte order reads it as 0x04030201 and
// refuses the entry, whose numbers and pixels are stored in native order too.
constexpr uint32_t kByteOrder = 0x01020304;
constexpr const char* kEntryExtension = ".px";
// Stands after the extension in a part file's name, so such a name never ends in kEntryExtension
// and Trim can tell the two apart.
constexpr const char* kPartMarker = ".part-";
// The largest side an entry may claim (the sprite cache rasterises no larger).
constexpr uint32_t kMaxSide = 16384;

// Eight characters, ten 32-bit numbers and three 64-bit ones make 8 + 40 + 24 = 72 bytes with no
// padding. A field added here changes the layout on disk, so kFormatVersion has to go up with it.
struct Header {
    char magic[8];
    uint32_t byteOrder;
    uint32_t formatVersion;
    uint32_t rasteriserVersion;
    uint32_t askedWidth, askedHeight;  // the size asked of the rasteriser
    uint32_t width, height;            // the picture's (it may give a pixel more)
    uint32_t pixelFormat;
    uint32_t converted;  // 1 for a picture converted after rasterising
    uint32_t reserved;
    uint64_t sourceHash;
    uint64_t sourceSize;
    uint64_t pixelsHash;
};
static_assert(sizeof(Header) == 72, "the header is written as it lies in memory");

// The version of the library that rasterises: a new one may draw other pixels.
uint32_t RasteriserVersion() {
    // Three decimal digits are enough for minor and patch, which SDL keeps in one byte each: 2.6.3
    // becomes 2006003.
    const SDL_version* v = IMG_Linked_Version();
    return static_cast<uint32_t>(v->major) * 1000000u + static_cast<uint32_t>(v->minor) * 1000u +
           v->patch;
}

// `by` has to lie between 1 and 63, since a shift by the full 64 bits is undefined.
uint64_t Rotl(uint64_t v, int by) {
    return (v << by) | (v >> (64 - by));
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Tells whether the pixels are one unbroken block of w * h * 4 bytes, which lets Read and Write
// move and hash them in a single call. The side limit keeps that block at 1 GiB or less.
bool PlainRows(const SDL_Surface& s) {
    return s.format && s.format->BytesPerPixel == 4 && s.pitch == s.w * 4 && s.w > 0 && s.h > 0 &&
           static_cast<uint32_t>(s.w) <= kMaxSide && static_cast<uint32_t>(s.h) <= kMaxSide;
}

}  // namespace

// Works in three stages: whole 32-byte blocks, then 8-byte words, then single bytes. For 45 bytes
// that is one block, one word and five bytes. The result stands in file names and headers, so a
// change to the arithmetic leaves existing entries unfound.
uint64_t SpriteDiskCache::Hash(const void* data, size_t size) {
    constexpr uint64_t k1 = 0x9E3779B185EBCA87ull, k2 = 0xC2B2AE3D27D4EB4Full,
                       k3 = 0x165667B19E3779F9ull;
    const auto* p = static_cast<const unsigned char*>(data);
    // Four lanes side by side, so that the work keeps the processor busy.
    uint64_t lanes[4] = {k1 + k2, k2, 0, 0 - k1};
    size_t at = 0;
    for (; at + 32 <= size; at += 32)
        for (int l = 0; l < 4; ++l) {
            uint64_t word = 0;
            std::memcpy(&word, p + at + 8 * l, 8);
            lanes[l] = Rotl(lanes[l] + word * k2, 31) * k1;
        }
    uint64_t h = Rotl(lanes[0], 1) + Rotl(lanes[1], 7) + Rotl(lanes[2], 12) + Rotl(lanes[3], 18);
    for (uint64_t lane : lanes) h = (h ^ (Rotl(lane * k2, 31) * k1)) * k1 + k3;
    h += size;
    for (; at + 8 <= size; at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, p + at, 8);
        h = Rotl(h ^ (Rotl(word * k2, 31) * k1), 27) * k1 + k3;
    }
    for (; at < size; ++at) h = Rotl(h ^ (p[at] * k3), 11) * k1;
    h ^= h >> 33;
    h *= k2;
    h ^= h >> 29;
    h *= k3;
    h ^= h >> 32;
    return h;
}

SpriteDiskCache::SpriteDiskCache(std::filesystem::path cacheFolder, uint64_t maxBytes,
                                 uint64_t reserveBytes)
    : folder(std::move(cacheFolder)), budget(std::make_shared<Budget>()) {
    budget->maxBytes = maxBytes;
    budget->reserveBytes = reserveBytes;
}

std::filesystem::path SpriteDiskCache::EntryFile(std::string_view source, int width, int height,
                                                 bool converted) const {
    return folder / fmt::format("{:016x}-{}x{}{}{}", Hash(source.data(), source.size()), width,
                                height, converted ? "-converted" : "", kEntryExtension);
}

SurfacePtr SpriteDiskCache::Read(std::string_view source, int width, int height,
                                 bool converted) const {
    if (folder.empty() || width <= 0 || height <= 0) return nullptr;
    const std::filesystem::path file = EntryFile(source, width, height, converted);
    FilePtr in(std::fopen(file.c_str(), "rb"));
    if (!in) return nullptr;
    Header h{};
    if (std::fread(&h, sizeof h, 1, in.get()) != 1) return nullptr;
    // The header is checked before memory is taken for the picture, so a damaged size cannot ask
    // for more than kMaxSide on a side. The picture's own size is not compared with the asked one,
    // as they may differ.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.byteOrder != kByteOrder ||
        h.formatVersion != kFormatVersion || h.rasteriserVersion != RasteriserVersion() ||
        h.converted != (converted ? 1u : 0u) || h.askedWidth != static_cast<uint32_t>(width) ||
        h.askedHeight != static_cast<uint32_t>(height) || h.width == 0 || h.height == 0 ||
        h.width > kMaxSide || h.height > kMaxSide || h.sourceSize != source.size() ||
        h.sourceHash != Hash(source.data(), source.size()))
        return nullptr;
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(h.width), static_cast<int>(h.height), 32, h.pixelFormat));
    if (!picture || !PlainRows(*picture)) return nullptr;
    const size_t bytes = static_cast<size_t>(picture->pitch) * static_cast<size_t>(picture->h);
    if (std::fread(picture->pixels, 1, bytes, in.get()) != bytes) return nullptr;
    // Nothing may follow the pixels: a longer file is not what was written.
    if (std::fgetc(in.get()) != EOF) return nullptr;
    if (Hash(picture->pixels, bytes) != h.pixelsHash) return nullptr;
    return picture;
}

bool SpriteDiskCache::Write(std::string_view source, int width, int height,
                            const SDL_Surface& picture, bool converted) const {
    if (folder.empty() || width <= 0 || height <= 0 || !PlainRows(picture)) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return false;
    const size_t pixelBytes = static_cast<size_t>(picture.pitch) * static_cast<size_t>(picture.h);
    const uint64_t entryBytes = sizeof(Header) + pixelBytes;
    // A picture is never worth the room the save needs to be written.
    const std::filesystem::space_info room = std::filesystem::space(folder, ec);
    if (ec || room.available < entryBytes + budget->reserveBytes) return false;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.byteOrder = kByteOrder;
    h.formatVersion = kFormatVersion;
    h.rasteriserVersion = RasteriserVersion();
    h.converted = converted ? 1 : 0;
    h.askedWidth = static_cast<uint32_t>(width);
    h.askedHeight = static_cast<uint32_t>(height);
    h.width = static_cast<uint32_t>(picture.w);
    h.height = static_cast<uint32_t>(picture.h);
    h.pixelFormat = picture.format->format;
    h.sourceHash = Hash(source.data(), source.size());
    h.sourceSize = source.size();
    const size_t bytes = static_cast<size_t>(picture.pitch) * static_cast<size_t>(picture.h);
    h.pixelsHash = Hash(picture.pixels, bytes);

    // A name of its own for each writer, of this process or another.
    static std::atomic<uint64_t> written{0};
    const std::filesystem::path file = EntryFile(source, width, height, converted);
    std::filesystem::path part = file;
    // The process id separates programs and the counter separates threads, so two writers of one
    // picture fill separate files and the later rename wins.
    part += fmt::format("{}{}-{}", kPartMarker, ::getpid(), ++written);
    bool ok = false;
    if (FilePtr out{std::fopen(part.c_str(), "wb")}) {
        ok = std::fwrite(&h, sizeof h, 1, out.get()) == 1 &&
             std::fwrite(picture.pixels, 1, bytes, out.get()) == bytes;
        // Buffered bytes may reach the disk only at the close, so a full disk can show up here.
        // release() keeps FileCloser from closing a second time, and the close stands before `ok`
        // so that it runs after a failed write too.
        ok = std::fclose(out.release()) == 0 && ok;
    }
    if (ok) {
        std::filesystem::rename(part, file, ec);
        ok = !ec;
    }
    if (!ok) std::filesystem::remove(part, ec);
    // Trimmed as it grows, not only at start: one long session stays within its bound too.
    // Trimmed to seven eighths, so that the next eighth written keeps it within its bound.
    const uint64_t slack = budget->maxBytes / 8;
    // With the default 32 MiB the slack is 4 MiB: once more than that has been written, the folder
    // is cut to 28 MiB. Copies of this object share the count, so their writes add up.
    if (ok && (budget->writtenSinceTrim += entryBytes) > slack) {
        budget->writtenSinceTrim = 0;
        Trim(budget->maxBytes - slack);
    }
    return ok;
}

void SpriteDiskCache::Trim(uint64_t maxBytes) const {
    struct Entry {
        std::filesystem::file_time_type written;
        uint64_t size;
        std::filesystem::path path;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code ec;
    const auto now = std::filesystem::file_time_type::clock::now();
    // An error on the folder itself ends the walk, while one on a single file, perhaps removed by
    // another process meanwhile, skips that file.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        const std::string name = it->path().filename().string();
        const auto written = it->last_write_time(entryError);
        if (entryError) continue;
        if (name.find(kPartMarker) != std::string::npos) {
            // Left by a writer that stopped half way (another one may be writing now).
            if (now - written > std::chrono::hours(1))
                std::filesystem::remove(it->path(), entryError);
            continue;
        }
        if (!name.ends_with(kEntryExtension)) continue;
        const uint64_t size = it->file_size(entryError);
        if (entryError) continue;
        entries.push_back({written, size, it->path()});
        total += size;
    }
    if (total <= maxBytes) return;
    // Age is the time of writing; Read does not renew it, so a much used entry goes as early as
    // its neighbours.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.written < b.written; });
    for (const Entry& e : entries) {
        if (total <= maxBytes) break;
        // An entry that could not be removed still counts, and the loop goes on to the next
        // oldest.
        if (std::filesystem::remove(e.path, ec)) total -= e.size;
    }
}

}  // namespace engine
