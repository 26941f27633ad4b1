#include "engine/platform/sdl/SoftwareBlit.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// One pixel over another as SDL blends per-pixel alpha into a frame without alpha: each
// colour channel (s * a >> 8) + (d * (255 - a) >> 8), the top byte as if the picture's were
// 255; a fully opaque pixel is copied, a fully clear one leaves the frame alone. Two channels
// at a time: each product fits in its 16 bits.
inline uint32_t Over(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t ia = 255 - a;
    const uint32_t redBlue =
        ((((s & 0xff00ffu) * a) >> 8) & 0xff00ffu) + ((((d & 0xff00ffu) * ia) >> 8) & 0xff00ffu);
    const uint32_t topGreen = ((((s >> 8) & 0xffu) | 0xff0000u) * a & 0xff00ff00u) +
                              ((((d >> 8) & 0xff00ffu) * ia) & 0xff00ff00u);
    return redBlue | topGreen;
}

// The same for a picture in ABGR order (its pixels read into ARGB order): each colour channel
// d + ((s - d) * a >> 8), the shift rounding down; the top byte a + (d * (255 - a) >> 8).
inline uint32_t OverAbgr(uint32_t s, uint32_t d) {
    const int a = static_cast<int>(s >> 24);
    if (a == 0) return d;
    if (a == 255) return s;
    const auto mix = [a](int sc, int dc) {
        return static_cast<uint32_t>(dc + (((sc - dc) * a) >> 8));
    };
    const auto ch = [](uint32_t v, int shift) { return static_cast<int>((v >> shift) & 0xffu); };
    const auto top = static_cast<uint32_t>(a + ((ch(d, 24) * (255 - a)) >> 8));
    return (top << 24) | (mix(ch(s, 16), ch(d, 16)) << 16) | (mix(ch(s, 8), ch(d, 8)) << 8) |
           mix(ch(s, 0), ch(d, 0));
}

// SDL's general blend of a tinted pixel (already tinted): the colour premultiplied by the
// alpha, s + d * (255 - a) / 255; the top byte cleared.
inline uint32_t OverTinted(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24, ia = 255 - a;
    const auto mix = [&](int shift) {
        uint32_t sc = (s >> shift) & 0xffu;
        if (a < 255) sc = sc * a / 255;
        return (sc + ((d >> shift) & 0xffu) * ia / 255) << shift;
    };
    return mix(16) | mix(8) | mix(0);
}

// A pixel's channels times the tint's, each divided by 255 and rounded down, as SDL modulates.
inline uint32_t Modulate(uint32_t s, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return (((s >> 24) * a / 255) << 24) | ((((s >> 16) & 0xffu) * r / 255) << 16) |
           ((((s >> 8) & 0xffu) * g / 255) << 8) | ((s & 0xffu) * b / 255);
}

// Where SDL's nearest-pixel stretch of `from` pixels over `to` takes target pixel `i` from:
// 16.16 fixed point steps, starting half a step in.
inline int Nearest(int i, int from, int to) {
    const uint64_t step = (static_cast<uint64_t>(from) << 16) / static_cast<uint64_t>(to);
    return static_cast<int>((step / 2 + step * static_cast<uint64_t>(i)) >> 16);
}

#if defined(__SSE2__)
// The same arithmetic four pixels at a time, each channel in 16 bits (every product of two
// bytes fits). Only the order of the work differs from the one-pixel functions above: each
// lane comes out to the bit as they make it.

// x / 255 rounded down, for x up to 255 * 255.
inline __m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)),
                          8);
}

// Each pixel's alpha in all four of its lanes (lanes b, g, r, a from the lowest).
inline __m128i SpreadAlpha(__m128i v) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xff), 0xff);
}

// Modulate, for two pixels in 16-bit lanes, by the tint in the same lanes.
inline __m128i Modulate2(__m128i s, __m128i tint) {
    return Div255(_mm_mullo_epi16(s, tint));
}

// Over, for two pixels of each in 16-bit lanes: the picture's top byte taken as 255.
inline __m128i Over2(__m128i s, __m128i d) {
    const __m128i a = SpreadAlpha(s);
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i top = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_or_si128(s, top), a), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, ia), 8));
}

// OverAbgr: d + ((s - d) * a >> 8) is (s * a + d * (256 - a)) >> 8, which stays in 16 bits;
// the top lane a + (d * (255 - a) >> 8).
inline __m128i OverAbgr2(__m128i s, __m128i d) {
    const __m128i a = SpreadAlpha(s);
    const __m128i colour =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a),
                                     _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(256), a))),
                       8);
    const __m128i top = _mm_add_epi16(
        a, _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a)), 8));
    const __m128i topLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    return _mm_or_si128(_mm_and_si128(topLanes, top), _mm_andnot_si128(topLanes, colour));
}

// OverTinted: s * a / 255 + d * (255 - a) / 255; the top lane cleared.
inline __m128i OverTinted2(__m128i s, __m128i d) {
    const __m128i a = SpreadAlpha(s);
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i sum =
        _mm_add_epi16(Div255(_mm_mullo_epi16(s, a)), Div255(_mm_mullo_epi16(d, ia)));
    return _mm_and_si128(sum, _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1));
}

template <bool kTinted, BlendFormula kFormula>
inline __m128i Blend4(__m128i s, __m128i d, __m128i tint) {
    const __m128i zero = _mm_setzero_si128();
    __m128i sl = _mm_unpacklo_epi8(s, zero), sh = _mm_unpackhi_epi8(s, zero);
    if constexpr (kTinted) {
        sl = Modulate2(sl, tint);
        sh = Modulate2(sh, tint);
        s = _mm_packus_epi16(sl, sh);
    }
    const __m128i dl = _mm_unpacklo_epi8(d, zero), dh = _mm_unpackhi_epi8(d, zero);
    if constexpr (kFormula == BlendFormula::Tinted) {
        return _mm_packus_epi16(OverTinted2(sl, dl), OverTinted2(sh, dh));
    } else {
        const __m128i mixed = kFormula == BlendFormula::Argb
                                  ? _mm_packus_epi16(Over2(sl, dl), Over2(sh, dh))
                                  : _mm_packus_epi16(OverAbgr2(sl, dl), OverAbgr2(sh, dh));
        // An opaque pixel is the picture's, a clear one the frame's.
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        const __m128i picked =
            _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, mixed));
        return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, picked));
    }
}
#endif

// One row of the frame: `n` pixels from `columns` (or straight from `row` when not
// stretched), tinted or not.
template <bool kStretched, bool kTinted, BlendFormula kFormula>
void BlendRow(const uint32_t* row, const int* columns, uint32_t* to, int n, const uint8_t* tint) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i tint16 =
        _mm_set_epi16(tint[3], tint[0], tint[1], tint[2], tint[3], tint[0], tint[1], tint[2]);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = kStretched ? _mm_set_epi32(static_cast<int>(row[columns[i + 3]]),
                                                     static_cast<int>(row[columns[i + 2]]),
                                                     static_cast<int>(row[columns[i + 1]]),
                                                     static_cast<int>(row[columns[i]]))
                                     : _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        auto* at = reinterpret_cast<__m128i*>(to + i);
        if constexpr (kFormula != BlendFormula::Tinted) {
            // Four clear pixels leave the frame alone (tinted too: a clear pixel stays clear);
            // four opaque ones untinted are copied.
            const __m128i alpha = _mm_srli_epi32(s, 24);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xffff) continue;
            if (!kTinted &&
                _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xffff) {
                _mm_storeu_si128(at, s);
                continue;
            }
        }
        _mm_storeu_si128(at, Blend4<kTinted, kFormula>(s, _mm_loadu_si128(at), tint16));
    }
#endif
    for (; i < n; ++i) {
        uint32_t s = kStretched ? row[columns[i]] : row[i];
        if constexpr (kTinted) s = Modulate(s, tint[0], tint[1], tint[2], tint[3]);
        if constexpr (kFormula == BlendFormula::Tinted) {
            to[i] = OverTinted(s, to[i]);
        } else {
            // An opaque pixel is written without reading what it covers.
            const uint32_t a = s >> 24;
            if (a == 255)
                to[i] = s;
            else if (a != 0)
                to[i] = kFormula == BlendFormula::Argb ? Over(s, to[i]) : OverAbgr(s, to[i]);
        }
    }
}

template <BlendFormula kFormula>
void BlendRowAs(bool stretched, bool tinted, const uint32_t* row, const int* columns, uint32_t* to,
                int n, const uint8_t* tint) {
    if (stretched && tinted)
        BlendRow<true, true, kFormula>(row, columns, to, n, tint);
    else if (stretched)
        BlendRow<true, false, kFormula>(row, columns, to, n, tint);
    else if (tinted)
        BlendRow<false, true, kFormula>(row, columns, to, n, tint);
    else
        BlendRow<false, false, kFormula>(row, columns, to, n, tint);
}

}  // namespace

PicturePart OpaquePart(const PixelView& picture) {
    const int w = picture.width, h = picture.height;
    if (!picture.pixels || w <= 0 || h <= 0) return {};
    // Pixels that are not opaque, summed over every rectangle from the top left corner.
    const auto stride = static_cast<size_t>(w) + 1;
    std::vector<uint32_t> sums(stride * (static_cast<size_t>(h) + 1), 0);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.pitch;
        uint32_t line = 0;
        for (int x = 0; x < w; ++x) {
            line += (row[x] >> 24) != 255;
            sums[(static_cast<size_t>(y) + 1) * stride + static_cast<size_t>(x) + 1] =
                sums[static_cast<size_t>(y) * stride + static_cast<size_t>(x) + 1] + line;
        }
    }
    const auto clear = [&](int x0, int y0, int x1, int y1) {
        const auto at = [&](int x, int y) {
            return sums[static_cast<size_t>(y) * stride + static_cast<size_t>(x)];
        };
        return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
    };
    int x0 = 0, y0 = 0, x1 = w, y1 = h;
    while (x0 < x1 && y0 < y1 && clear(x0, y0, x1, y1) > 0) {
        const uint32_t top = clear(x0, y0, x1, y0 + 1), bottom = clear(x0, y1 - 1, x1, y1);
        const uint32_t left = clear(x0, y0, x0 + 1, y1), right = clear(x1 - 1, y0, x1, y1);
        const uint32_t most = std::max({top, bottom, left, right});
        if (most == top)
            ++y0;
        else if (most == bottom)
            --y1;
        else if (most == left)
            ++x0;
        else
            --x1;
    }
    if (x0 >= x1 || y0 >= y1) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void SoftwareBlit::Blend(const PixelView& picture, int srcX, int srcY, int srcW, int srcH,
                         const FrameView& frame, int dstX, int dstY, int dstW, int dstH,
                         uint8_t tintR, uint8_t tintG, uint8_t tintB, uint8_t tintA,
                         BlendFormula formula) {
    if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0 || !picture.pixels || !frame.pixels)
        return;
    const int x0 = std::max({dstX, frame.clipX, 0});
    const int y0 = std::max({dstY, frame.clipY, 0});
    const int x1 = std::min({dstX + dstW, frame.clipX + frame.clipW, frame.width});
    const int y1 = std::min({dstY + dstH, frame.clipY + frame.clipH, frame.height});
    if (x1 <= x0 || y1 <= y0) return;
    const int n = x1 - x0;
    const bool stretched = dstW != srcW || dstH != srcH;
    const bool tinted = tintR != 255 || tintG != 255 || tintB != 255 || tintA != 255;
    const uint8_t tint[4] = {tintR, tintG, tintB, tintA};
    if (stretched) {
        columns.resize(static_cast<size_t>(n));
        for (int x = x0; x < x1; ++x)
            columns[static_cast<size_t>(x - x0)] = srcX + Nearest(x - dstX, srcW, dstW);
    }
    const auto sourceColumn = [&](int i) {
        return stretched ? columns[static_cast<size_t>(i)] : srcX + (x0 - dstX) + i;
    };
    // The target columns [copyFrom, copyTo) take their pixels from the picture's opaque part:
    // in its rows they are copied as they are, which is what the blend makes of them.
    const PicturePart& opaque = picture.opaque;
    int copyFrom = 0, copyTo = 0;
    if (!tinted && formula != BlendFormula::Tinted && opaque.w > 0 && opaque.h > 0) {
        while (copyFrom < n && sourceColumn(copyFrom) < opaque.x) ++copyFrom;
        copyTo = copyFrom;
        while (copyTo < n && sourceColumn(copyTo) < opaque.x + opaque.w) ++copyTo;
    }
    const auto blend = [&](const uint32_t* row, const int* cols, uint32_t* to, int count) {
        switch (formula) {
            case BlendFormula::Argb:
                BlendRowAs<BlendFormula::Argb>(stretched, tinted, row, cols, to, count, tint);
                break;
            case BlendFormula::Abgr:
                BlendRowAs<BlendFormula::Abgr>(stretched, tinted, row, cols, to, count, tint);
                break;
            case BlendFormula::Tinted:
                BlendRowAs<BlendFormula::Tinted>(stretched, tinted, row, cols, to, count, tint);
                break;
        }
    };
    for (int y = y0; y < y1; ++y) {
        const int sy = srcY + (stretched ? Nearest(y - dstY, srcH, dstH) : y - dstY);
        const uint32_t* from = picture.pixels + static_cast<std::ptrdiff_t>(sy) * picture.pitch;
        uint32_t* to = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.pitch + x0;
        const uint32_t* row = stretched ? from : from + srcX + (x0 - dstX);
        const int* cols = stretched ? columns.data() : nullptr;
        if (copyTo <= copyFrom || sy < opaque.y || sy >= opaque.y + opaque.h) {
            blend(row, cols, to, n);
            continue;
        }
        blend(row, cols, to, copyFrom);
        if (stretched)
            for (int i = copyFrom; i < copyTo; ++i) to[i] = from[columns[static_cast<size_t>(i)]];
        else
            std::memcpy(to + copyFrom, row + copyFrom,
                        static_cast<size_t>(copyTo - copyFrom) * sizeof(uint32_t));
        blend(stretched ? row : row + copyTo, stretched ? cols + copyTo : nullptr, to + copyTo,
              n - copyTo);
    }
}

}  // namespace engine
