/*
 * Encodes raw pixels as a PNG in memory, compressing horizontal bands of the picture in parallel.
 * Encode splits the rows into bands, Deflate turns each into filtered rows and a raw deflate piece
 * with its own Adler-32, and Encode then joins the pieces in row order behind one zlib header and
 * one combined checksum. The result is wrapped in IHDR, IDAT and IEND chunks. An empty vector
 * means failure, with the reason in the error string.
 */
#include "engine/assets/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <thread>

namespace engine::PngWriter {

namespace {

// Bands of at least this many rows: fewer bands than threads for small pictures.
constexpr int kRowsPerBandAtLeast = 64;
constexpr int kMostBands = 8;
// Fast deflate: a frame of flat colours and gradients gains little from the slower levels.
constexpr int kLevel = 1;

// Encode sets the row range and last before a thread works on the band; Deflate fills the rest. ok
// starts false, so a band whose compression never began counts as failed.
struct Band {
    int firstRow = 0, rows = 0;
    bool last = false;
    std::vector<unsigned char> deflated;
    uLong adler = 0;
    uLong length = 0;  // bytes before compression
    bool ok = false;
};

bool HasAlpha(PixelLayout layout) {
    return layout == PixelLayout::Rgba32 || layout == PixelLayout::Argb8888;
}

// Bytes per pixel in the source, not in the PNG: Xrgb8888 takes 4 here but 3 in the output, where
// HasAlpha decides.
int BytesPerPixel(PixelLayout layout) {
    return layout == PixelLayout::Rgb24 ? 3 : 4;
}

// One row as the PNG holds it: R, G, B (and A).
void PutRow(const unsigned char* from, int width, PixelLayout layout, unsigned char* to) {
    switch (layout) {
        case PixelLayout::Rgb24:
            std::copy_n(from, static_cast<size_t>(width) * 3, to);
            return;
        case PixelLayout::Rgba32:
            std::copy_n(from, static_cast<size_t>(width) * 4, to);
            return;
        case PixelLayout::Xrgb8888:
        case PixelLayout::Argb8888: {
            const bool alpha = layout == PixelLayout::Argb8888;
            // The word is read in the machine's byte order, so the shifts pick the same channels
            // on either kind: 0x80FF4020 comes out as FF 40 20, then 80 if alpha is kept.
            for (int x = 0; x < width; ++x) {
                uint32_t word;
                std::memcpy(&word, from + static_cast<ptrdiff_t>(x) * 4, 4);
                *to++ = static_cast<unsigned char>(word >> 16);
                *to++ = static_cast<unsigned char>(word >> 8);
                *to++ = static_cast<unsigned char>(word);
                if (alpha) *to++ = static_cast<unsigned char>(word >> 24);
            }
            return;
        }
    }
}

// Compresses one band of rows (each after its filter byte, 0: none) as raw deflate. A band that
// is not the last ends on a byte boundary with a sync flush, so the bands join into one stream.
void Deflate(const PngPixels& pixels, Band& band) {
    const size_t rowBytes = static_cast<size_t>(pixels.width) * (HasAlpha(pixels.layout) ? 4 : 3);
    std::vector<unsigned char> raw((rowBytes + 1) * static_cast<size_t>(band.rows));
    for (int y = 0; y < band.rows; ++y) {
        unsigned char* row = &raw[(rowBytes + 1) * static_cast<size_t>(y)];
        row[0] = 0;
        PutRow(pixels.data + static_cast<ptrdiff_t>(band.firstRow + y) * pixels.pitch, pixels.width,
               pixels.layout, row + 1);
    }
    band.length = static_cast<uLong>(raw.size());
    band.adler = adler32(adler32(0, nullptr, 0), raw.data(), static_cast<uInt>(raw.size()));
    z_stream z{};
    // Negative window bits give raw deflate with no header or trailer of its own; Encode writes
    // those once for the joined stream.
    if (deflateInit2(&z, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    band.deflated.resize(deflateBound(&z, band.length) + 16);
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = band.deflated.data();
    z.avail_out = static_cast<uInt>(band.deflated.size());
    const int result = deflate(&z, band.last ? Z_FINISH : Z_SYNC_FLUSH);
    // Z_STREAM_END comes only with Z_FINISH, so an earlier band is judged by Z_OK and its input
    // being used up.
    band.ok = band.last ? result == Z_STREAM_END : (result == Z_OK && z.avail_in == 0);
    band.deflated.resize(z.total_out);
    deflateEnd(&z);
}

void PutBigEndian(std::vector<unsigned char>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

void PutChunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data,
              size_t size) {
    PutBigEndian(out, static_cast<uint32_t>(size));
    // Starts after the length field, since a chunk's CRC covers its type and data but not its
    // length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    uLong crc = crc32(0, nullptr, 0);
    crc = crc32(crc, &out[start], static_cast<uInt>(out.size() - start));
    PutBigEndian(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<unsigned char> Encode(const PngPixels& pixels, std::string& error) {
    if (!pixels.data || pixels.width <= 0 || pixels.height <= 0 ||
        pixels.pitch < pixels.width * BytesPerPixel(pixels.layout)) {
        error = "there is no picture to encode";
        return {};
    }
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    // A height of 50 gives 50 / 64 = 0, which the clamp raises to one band; 1080 rows on 8
    // hardware threads give min(8, 16) = 8.
    const int bandCount = std::clamp(
        std::min(static_cast<int>(hardware), pixels.height / kRowsPerBandAtLeast), 1, kMostBands);
    std::vector<Band> bands(static_cast<size_t>(bandCount));
    for (int i = 0; i < bandCount; ++i) {
        // Taking differences of rounded-down bounds leaves no gap or overlap: 200 rows in 3 bands
        // start at 0, 66 and 133 and hold 66, 67 and 67 rows.
        bands[static_cast<size_t>(i)].firstRow = pixels.height * i / bandCount;
        bands[static_cast<size_t>(i)].rows =
            pixels.height * (i + 1) / bandCount - bands[static_cast<size_t>(i)].firstRow;
        bands[static_cast<size_t>(i)].last = i == bandCount - 1;
    }
    {
        // The calling thread takes band 0 itself, so a single band starts no thread. bands must
        // not be resized while the helpers hold references into it.
        std::vector<std::jthread> helpers;
        for (size_t i = 1; i < bands.size(); ++i)
            helpers.emplace_back([&pixels, &band = bands[i]] { Deflate(pixels, band); });
        Deflate(pixels, bands[0]);
    }  // the helpers are joined here

    std::vector<unsigned char> idat = {0x78, 0x01};  // deflate, 32 KiB window, fastest
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& band : bands) {
        if (!band.ok) {
            error = "the pixels could not be compressed";
            return {};
        }
        idat.insert(idat.end(), band.deflated.begin(), band.deflated.end());
        // Combining needs the uncompressed length of the part being added, and the order must
        // match that of the joined bytes.
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
    }
    PutBigEndian(idat, static_cast<uint32_t>(adler));

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    PutBigEndian(header, static_cast<uint32_t>(pixels.width));
    PutBigEndian(header, static_cast<uint32_t>(pixels.height));
    // 8 bits a channel, truecolour (with alpha), deflate, adaptive filters, not interlaced.
    header.insert(header.end(),
                  {8, static_cast<unsigned char>(HasAlpha(pixels.layout) ? 6 : 2), 0, 0, 0});
    PutChunk(png, "IHDR", header.data(), header.size());
    PutChunk(png, "IDAT", idat.data(), idat.size());
    PutChunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace engine::PngWriter
