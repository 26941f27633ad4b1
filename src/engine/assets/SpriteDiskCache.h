#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/assets/ImageCodec.h"

namespace engine {

// Rasterised sprites kept on disk between runs, so that a later start reads its pictures
// instead of rasterising them again. One file per picture, named after a hash of the SVG's
// bytes and the size asked; its header repeats what made it (the source's hash and length,
// the sizes asked and given, the pixel format, this file format's and the rasteriser's versions)
// and a hash of its pixels. An entry that is missing, truncated, corrupt or made by another version
// is simply not found: the caller rasterises again and writes it anew. Every call may run on any
// thread (it touches nothing but the folder, its arguments and its byte count).
//
// The folder is bounded: past maxBytes of entries the oldest go, as the entries are written;
// and no entry is written while its disk has less free room than the entry and reserveBytes
// (the room the save needs) together.
class SpriteDiskCache {
  public:
    static constexpr uint64_t kDefaultMaxBytes = uint64_t{32} << 20;

    explicit SpriteDiskCache(std::filesystem::path folder, uint64_t maxBytes = kDefaultMaxBytes,
                             uint64_t reserveBytes = 0);

    // The kept picture of the SVG source rasterised at width x height, exactly as it was
    // written; null when there is no readable entry that matches. A picture converted after
    // rasterising (to another pixel format) is an entry of its own, asked for with `converted`.
    SurfacePtr Read(std::string_view source, int width, int height, bool converted = false) const;
    // Keeps the picture of the SVG source rasterised at width x height (32 bits a pixel, rows
    // without padding; it may be a pixel larger than asked), making the folder when missing. It is
    // written to a file of its own and renamed into place, so that a reader never meets half an
    // entry. False when it could not be written (nothing is left behind), or when the disk's free
    // room is short of the entry and the reserve.
    bool Write(std::string_view source, int width, int height, const SDL_Surface& picture,
               bool converted = false) const;
    // Removes the oldest entries (and any leftover half-written file) until the folder holds
    // at most maxBytes of them.
    void Trim(uint64_t maxBytes) const;

    // The entry's file for the SVG source at width x height.
    std::filesystem::path EntryFile(std::string_view source, int width, int height,
                                    bool converted = false) const;
    const std::filesystem::path& Folder() const { return folder; }
    uint64_t MaxBytes() const { return budget->maxBytes; }

    // A 64-bit hash of the bytes, quick over megabytes of pixels.
    static uint64_t Hash(const void* data, size_t size);

  private:
    // Shared by the copies made for helper threads.
    struct Budget {
        uint64_t maxBytes;
        uint64_t reserveBytes;
        // Bytes written since the folder was last trimmed.
        std::atomic<uint64_t> writtenSinceTrim{0};
    };
    std::filesystem::path folder;
    std::shared_ptr<Budget> budget;
};

}  // namespace engine
