/*
 * Records drawing calls as commands, then sends them to a device whole or only inside given areas.
 * Each recording method fills a Command and hands it to Add with a rough reach; Add works out its
 * bounds, cover and hash and appends it. ChangedAreas walks two lists side by side, marks the
 * bounds of calls that differ and has Settle merge the rectangles, which the partial Replay
 * redraws one by one. Reset must come first, since bounds are cut to its frame size, and Clear
 * must be the first call, since both ChangedAreas and the partial Replay turn down a list that
 * starts otherwise.
 */
#include "engine/platform/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// How far apart a change may move the calls of two lists and still be matched call for call.
constexpr size_t kWindow = 24;
// More areas than this are merged: each costs a walk over the list.
constexpr size_t kMaxAreas = 12;

bool SameRect(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
bool SameColour(Rgba8 a, Rgba8 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool Empty(const PixelRect& r) {
    return r.w <= 0 || r.h <= 0;
}

// `out` may be the same object as `a` or `b`, since all four edges are worked out before it is
// written; Add relies on this. With no common pixel it becomes all zero, not a negative size.
bool Intersect(const PixelRect& a, const PixelRect& b, PixelRect& out) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    out = {x0, y0, x1 - x0, y1 - y0};
    if (Empty(out)) {
        out = {};
        return false;
    }
    return true;
}

// The comparisons are strict, so rectangles that only touch do not overlap: x 0 to 10 and x 10 to
// 20 share no pixel. The all-zero rectangle overlaps nothing inside the frame, which is how calls
// without visible pixels drop out of a partial replay.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// An empty rectangle still pulls the box to its corner: an all-zero one joined with {50, 50, 10,
// 10} gives {0, 0, 60, 60}. Empty ones must be dropped before.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Widened before the product, so a large rectangle cannot overflow int.
int64_t Area(const PixelRect& r) {
    return static_cast<int64_t>(r.w) * r.h;
}

// The whole pixels around a box of float corners, `margin` more on each side; far values are
// held back so that the sums stay in range.
PixelRect Around(float x0, float y0, float x1, float y1, int margin) {
    constexpr float kLimit = 1e7f;
    // Low edges round down and high edges up, so partly touched pixels count. With margin 1, x
    // from 1.2 to 3.5 gives left 0 and right 5. The corners must not be NaN, which the clamp would
    // let through to the cast.
    const auto lo = [&](float v) {
        return static_cast<int>(std::floor(std::clamp(v, -kLimit, kLimit))) - margin;
    };
    const auto hi = [&](float v) {
        return static_cast<int>(std::ceil(std::clamp(v, -kLimit, kLimit))) + margin;
    };
    const int left = lo(x0), top = lo(y0);
    return {left, top, hi(x1) - left, hi(y1) - top};
}

// The running hash is shifted into the sum, so the order in which values are mixed matters and
// must be the same for every command.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
// Takes the bit pattern, not the value. 0.0f and -0.0f compare equal but hash apart, so Same calls
// them different, which costs no more than a needless redraw.
uint64_t Bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
uint64_t Bits(double d) {
    uint64_t u = 0;
    std::memcpy(&u, &d, sizeof u);
    return u;
}
uint64_t Bits(const PixelRect& r) {
    return Mix(Mix(Mix(static_cast<uint32_t>(r.x), static_cast<uint32_t>(r.y)),
                   static_cast<uint32_t>(r.w)),
               static_cast<uint32_t>(r.h));
}
uint64_t Bits(Rgba8 c) {
    return (uint64_t{c.r} << 24) | (uint64_t{c.g} << 16) | (uint64_t{c.b} << 8) | c.a;
}

}  // namespace

// Clearing the vectors keeps their memory, so a list reused frame after frame soon stops
// allocating.
void DrawList::Reset(int frameWidth, int frameHeight) {
    width = frameWidth;
    height = frameHeight;
    clipOn = false;
    clip = {};
    commands.clear();
    points.clear();
    indices.clear();
}

// Completes a command and stores a copy of it. The caller must have set its other fields and
// already appended its points and indices, because the hash reads them from the shared arrays.
// `reach` may be larger than what is drawn but not smaller, or changed pixels would be missed.
void DrawList::Add(Command& c, const PixelRect& reach) {
    c.clipped = clipOn;
    if (clipOn) c.clip = clip;
    PixelRect b;
    // Bounds are the reach cut to the frame and then to the clip. Everything later counts on them
    // lying inside both.
    if (Intersect(reach, PixelRect{0, 0, width, height}, b) && clipOn) Intersect(b, clip, b);
    c.bounds = b;
    // The pixels it sets whatever was under them: an opaque fill, an opaque copy pixel for
    // pixel on whole pixels.
    c.cover = {};
    const bool opaqueFill = c.kind == Kind::Fill && c.colour.a == 255;
    // Only at whole coordinates is it certain which pixels the copy sets. The limit of 1e7 keeps
    // the casts to int below in range.
    const bool opaqueCopy = c.kind == Kind::Copy && c.opaque && c.colour.a == 255 && !c.whole &&
                            std::floor(c.target.x) == c.target.x &&
                            std::floor(c.target.y) == c.target.y && std::fabs(c.target.x) < 1e7f &&
                            std::fabs(c.target.y) < 1e7f;
    if (opaqueFill) c.cover = c.rect;
    if (opaqueCopy)
        c.cover = {static_cast<int>(c.target.x), static_cast<int>(c.target.y),
                   static_cast<int>(c.target.width), static_cast<int>(c.target.height)};
    // A copy with an opaque part, untinted, unturned and unmirrored, paints over the pixels
    // whose every sample lies in that part: its place in the target, pulled in by a margin
    // for the target's own rounding and for a smooth stretch's neighbouring samples.
    const bool solidCopy = c.kind == Kind::Copy && !opaqueCopy && !Empty(c.solid) &&
                           c.colour.a == 255 && c.degrees == 0 && !c.mirror.horizontal &&
                           !c.mirror.vertical;
    if (solidCopy) {
        const PixelRect from =
            c.hasSource ? c.rect : PixelRect{0, 0, c.textureWidth, c.textureHeight};
        // Only the source part is drawn, so the opaque part is cut to it before it is carried over
        // to the target.
        PixelRect part;
        if (from.w > 0 && from.h > 0 && Intersect(c.solid, from, part) &&
            std::isfinite(c.target.x) && std::isfinite(c.target.y) &&
            std::fabs(c.target.x) < 1e7f && std::fabs(c.target.y) < 1e7f && c.target.width < 1e7f &&
            c.target.height < 1e7f) {
            // For a 100 x 100 source stretched to {0, 0, 200, 200} with solid part {10, 10, 80,
            // 80}, the scale is 2, the part lands on 20 to 180, and the margins leave a cover of
            // {22, 22, 156, 156}. A part too small for the margins gives a negative size and is
            // zeroed.
            const float sx = c.target.width / static_cast<float>(from.w);
            const float sy = c.target.height / static_cast<float>(from.h);
            const float x0 = c.target.x + static_cast<float>(part.x - from.x) * sx;
            const float y0 = c.target.y + static_cast<float>(part.y - from.y) * sy;
            const float x1 = x0 + static_cast<float>(part.w) * sx;
            const float y1 = y0 + static_cast<float>(part.h) * sy;
            const int margin = 2;
            const int left = static_cast<int>(std::ceil(x0)) + margin;
            const int top = static_cast<int>(std::ceil(y0)) + margin;
            c.cover = {left, top, static_cast<int>(std::floor(x1)) - margin - left,
                       static_cast<int>(std::floor(y1)) - margin - top};
            if (Empty(c.cover)) c.cover = {};
        }
    }
    // Outside the clip nothing is painted, so a cover reaching past it would let a replay skip
    // calls that still show there.
    if ((opaqueFill || opaqueCopy || solidCopy) && clipOn && !Empty(c.cover))
        Intersect(c.cover, clip, c.cover);
    // The hash lets Same turn down a differing pair with one comparison. A field added to the
    // command that changes the picture belongs in Same as well; here it only makes the rejection
    // quicker.
    uint64_t h = static_cast<uint64_t>(c.kind);
    h = Mix(h, (uint64_t{c.hasSource} << 5) | (uint64_t{c.clipped} << 4) |
                   (uint64_t{c.opaque} << 3) | (uint64_t{c.mirror.horizontal} << 2) |
                   (uint64_t{c.mirror.vertical} << 1));
    h = Mix(h, Bits(c.colour));
    h = Mix(h, Bits(c.rect));
    if (c.clipped) h = Mix(h, Bits(c.clip));
    h = Mix(Mix(h, Bits(c.target.x)), Bits(c.target.y));
    h = Mix(Mix(h, Bits(c.target.width)), Bits(c.target.height));
    h = Mix(h, Bits(c.degrees));
    h = Mix(h, reinterpret_cast<uintptr_t>(c.texture));
    h = Mix(h, c.serial);
    // The values are hashed, not their offsets, since the same shape can sit at another place in
    // the other list's arrays.
    for (uint32_t i = 0; i < c.pointCount; ++i) {
        const Vec2& p = points[c.firstPoint + i];
        h = Mix(Mix(h, Bits(p.x)), Bits(p.y));
    }
    for (uint32_t i = 0; i < c.indexCount; ++i)
        h = Mix(h, static_cast<uint32_t>(indices[c.firstIndex + i]));
    c.hash = h;
    commands.push_back(c);
}

void DrawList::Clear(Rgba8 colour) {
    Command c{Kind::Clear};
    c.colour = colour;
    // The caller's clip is put back afterwards, so calls that follow the clear are still clipped.
    const bool wasOn = clipOn;
    clipOn = false;  // a clear fills the frame, clip or no clip
    Add(c, {0, 0, width, height});
    clipOn = wasOn;
}

// The rectangle is copied, so the pointer need not outlive the call. Null turns clipping off,
// while an empty rectangle keeps it on and leaves later calls without visible pixels.
void DrawList::SetClip(const PixelRect* r) {
    clipOn = r != nullptr;
    clip = r ? *r : PixelRect{};
}

void DrawList::FillRect(const PixelRect& rect, Rgba8 colour) {
    Command c{Kind::Fill};
    c.rect = rect;
    c.colour = colour;
    Add(c, rect);
}

void DrawList::FillTriangles(const std::vector<Vec2>& pts, const std::vector<int>& idx,
                             Rgba8 colour) {
    Command c{Kind::Triangles};
    c.colour = colour;
    // Keeps a partial redraw from cutting the triangles: Settle grows an area it touches until
    // they fit inside.
    c.whole = true;
    // Offsets are kept rather than pointers, since the arrays may move as they grow. The indices
    // are stored unchanged and count from this call's own first point.
    c.firstPoint = static_cast<uint32_t>(points.size());
    c.pointCount = static_cast<uint32_t>(pts.size());
    c.firstIndex = static_cast<uint32_t>(indices.size());
    c.indexCount = static_cast<uint32_t>(idx.size());
    points.insert(points.end(), pts.begin(), pts.end());
    indices.insert(indices.end(), idx.begin(), idx.end());
    PixelRect reach{};
    if (!pts.empty()) {
        float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
        for (const Vec2& p : pts) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        if (std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))
            reach = Around(x0, y0, x1, y1, 2);
    }
    Add(c, reach);
}

void DrawList::Copy(const DeviceTexture& texture, const PixelRect* source, const Rect& target,
                    double degrees, Mirror mirror, Rgba8 tint) {
    Command c{Kind::Copy};
    if (source) {
        c.hasSource = true;
        c.rect = *source;
    }
    c.target = target;
    c.degrees = degrees;
    c.mirror = mirror;
    c.colour = tint;
    c.texture = texture.handle;
    c.serial = texture.serial;
    c.textureWidth = texture.width;
    c.textureHeight = texture.height;
    c.opaque = texture.opaque;
    c.solid = texture.solid;
    const float sw = static_cast<float>(source ? source->w : texture.width);
    const float sh = static_cast<float>(source ? source->h : texture.height);
    // A 64 x 64 source drawn at 64 x 64 is pixel for pixel and may be cut; at 64.5 x 64 it is a
    // stretch and may not.
    c.whole = degrees != 0 || mirror.horizontal || mirror.vertical || target.width != sw ||
              target.height != sh;
    PixelRect reach{};
    if (std::isfinite(target.x) && std::isfinite(target.y) && std::isfinite(target.width) &&
        std::isfinite(target.height)) {
        if (degrees == 0) {
            reach =
                Around(target.x, target.y, target.x + target.width, target.y + target.height, 1);
        } else {
            // Turned about its centre: the box around the turned rectangle.
            const double rad = degrees * 3.14159265358979323846 / 180.0;
            // Absolute values make one formula serve every quarter turn. A 100 x 20 picture turned
            // by 90 degrees has a cosine near 0 and a sine of 1, so its half width becomes 10 and
            // its half height 50.
            const float c0 = static_cast<float>(std::fabs(std::cos(rad)));
            const float s0 = static_cast<float>(std::fabs(std::sin(rad)));
            const float hw = (target.width * c0 + target.height * s0) / 2;
            const float hh = (target.width * s0 + target.height * c0) / 2;
            const float cx = target.x + target.width / 2, cy = target.y + target.height / 2;
            reach = Around(cx - hw, cy - hh, cx + hw, cy + hh, 2);
        }
    }
    Add(c, reach);
}

// `a` must belong to this list and `b` to `otherList`, because their offsets point into their own
// list's arrays. Equal hashes are not taken as proof: every field that shapes the drawing is
// compared too.
bool DrawList::Same(const Command& a, const DrawList& otherList, const Command& b) const {
    if (a.hash != b.hash || a.kind != b.kind || a.hasSource != b.hasSource ||
        a.clipped != b.clipped || a.opaque != b.opaque ||
        a.mirror.horizontal != b.mirror.horizontal || a.mirror.vertical != b.mirror.vertical ||
        !SameColour(a.colour, b.colour) || !SameRect(a.rect, b.rect) || !SameRect(a.clip, b.clip) ||
        !SameRect(a.target, b.target) || a.degrees != b.degrees || a.texture != b.texture ||
        a.serial != b.serial || a.textureWidth != b.textureWidth ||
        a.textureHeight != b.textureHeight || a.pointCount != b.pointCount ||
        a.indexCount != b.indexCount)
        return false;
    for (uint32_t i = 0; i < a.pointCount; ++i) {
        const Vec2& p = points[a.firstPoint + i];
        const Vec2& q = otherList.points[b.firstPoint + i];
        if (p.x != q.x || p.y != q.y) return false;
    }
    for (uint32_t i = 0; i < a.indexCount; ++i)
        if (indices[a.firstIndex + i] != otherList.indices[b.firstIndex + i]) return false;
    return true;
}

// Leaves the device's clip alone, so the caller must have set it.
void DrawList::Send(RenderDevice& device, const Command& c) {
    switch (c.kind) {
        case Kind::Clear:
            device.Clear(c.colour);
            break;
        case Kind::Fill:
            device.FillRect(c.rect, c.colour);
            break;
        case Kind::Triangles:
            // The device takes whole vectors, so the call's slice is copied out, and its indices
            // then count from the slice's start. The scratch vectors keep their memory between
            // calls.
            scratchPoints.assign(points.begin() + c.firstPoint,
                                 points.begin() + c.firstPoint + c.pointCount);
            scratchIndices.assign(indices.begin() + c.firstIndex,
                                  indices.begin() + c.firstIndex + c.indexCount);
            device.FillTriangles(scratchPoints, scratchIndices, c.colour);
            break;
        case Kind::Copy: {
            // The list holds only the bare handle and does not own the texture, so the texture
            // must still exist when the list is replayed.
            DeviceTexture t{c.texture, c.textureWidth, c.textureHeight, c.opaque};
            t.serial = c.serial;
            device.Copy(t, c.hasSource ? &c.rect : nullptr, c.target, c.degrees, c.mirror,
                        c.colour);
            break;
        }
    }
}

// Expects the device to have no clip set at the start, since `on` begins as false, and leaves it
// that way.
void DrawList::Replay(RenderDevice& device) {
    bool on = false;
    PixelRect current;
    for (const Command& c : commands) {
        // The clip is sent only when it changes, so ten fills under one clip cost a single
        // SetClip.
        if (c.kind != Kind::Clear && (c.clipped != on || (on && !SameRect(c.clip, current)))) {
            on = c.clipped;
            current = c.clip;
            device.SetClip(on ? &current : nullptr);
        }
        Send(device, c);
    }
    if (on) device.SetClip(nullptr);
}

void DrawList::SendIn(RenderDevice& device, const Command& c, const PixelRect& area,
                      PixelRect& current) {
    PixelRect cut = area;
    // Cannot come out empty: the callers check that the call's bounds overlap the area, and the
    // bounds lie inside the call's clip.
    if (c.clipped) Intersect(c.clip, area, cut);
    if (!SameRect(cut, current)) {
        current = cut;
        device.SetClip(&current);
    }
    Send(device, c);
}

void DrawList::Replay(RenderDevice& device, const std::vector<PixelRect>& areas) {
    // Without a leading clear there is no known background to fill the areas with, so nothing is
    // drawn.
    if (commands.empty() || commands[0].kind != Kind::Clear) return;
    const Rgba8 background = commands[0].colour;
    for (const PixelRect& area : areas) {
        PixelRect current = area;
        device.SetClip(&current);
        // Whatever lies under the last call that paints the whole area over is not drawn.
        size_t first = 1;
        // Runs from the last call down to index 1, leaving out the clear at index 0. The topmost
        // call that covers the area wins, as it hides the most.
        for (size_t i = commands.size(); i-- > 1;)
            if (!Empty(commands[i].cover) && Contains(commands[i].cover, area)) {
                first = i;
                break;
            }
        // A later call that paints over a good part of the area (a picture bouncing over the
        // background): what lies under it is drawn only around that part. Not when a call
        // drawn whole would be cut there.
        size_t over = 0;
        PixelRect inner;
        // Looks only above `first` and takes the topmost cover that fills at least a quarter of
        // the area. In an area of 200 x 100 pixels, a part of 100 x 50 just qualifies.
        for (size_t i = commands.size(); i-- > first + 1;) {
            PixelRect in;
            if (!Empty(commands[i].cover) && Intersect(commands[i].cover, area, in) &&
                4 * Area(in) >= Area(area)) {
                over = i;
                inner = in;
                break;
            }
        }
        // Setting `over` to 0 also ends the loop, and the area is then drawn in one piece.
        for (size_t i = first; over && i < over; ++i)
            if (commands[i].whole && Overlap(commands[i].bounds, area)) over = 0;
        under.clear();
        if (over) {
            const int right = inner.x + inner.w, bottom = inner.y + inner.h;
            // The four strips surround `inner` without overlapping. For area {0, 0, 100, 100} and
            // inner {20, 30, 60, 50} they are {0, 0, 100, 30}, {0, 80, 100, 20}, {0, 30, 20, 50}
            // and {80, 30, 20, 50}: 7000 pixels, the whole 10000 less the 3000 painted over. Where
            // inner touches an edge, that strip is empty and dropped.
            const PixelRect strips[4] = {{area.x, area.y, area.w, inner.y - area.y},
                                         {area.x, bottom, area.w, area.y + area.h - bottom},
                                         {area.x, inner.y, inner.x - area.x, inner.h},
                                         {right, inner.y, area.x + area.w - right, inner.h}};
            for (const PixelRect& s : strips)
                if (!Empty(s)) under.push_back(s);
        } else {
            under.push_back(area);
        }
        // When `first` is higher, an opaque call hides the background and the fill would be
        // wasted.
        if (first == 1)
            for (const PixelRect& r : under) {
                if (!SameRect(r, current)) {
                    current = r;
                    device.SetClip(&current);
                }
                device.FillRect(r, background);
            }
        const size_t end = over ? over : commands.size();
        // Calls form the outer loop, so their order holds within each strip. A call crossing two
        // strips is sent twice, but as the strips share no pixel, a blend is never laid twice on
        // one.
        for (size_t i = first; i < end; ++i)
            for (const PixelRect& r : under)
                if (Overlap(commands[i].bounds, r)) SendIn(device, commands[i], r, current);
        // From the covering call on, drawing goes to the whole area again. Without such a call
        // `end` is the size of the list and this does nothing.
        for (size_t i = end; i < commands.size(); ++i)
            if (Overlap(commands[i].bounds, area)) SendIn(device, commands[i], area, current);
    }
    device.SetClip(nullptr);
}

// Matched calls appear in the same order in both lists, and every other call of either list is
// marked. A pixel outside the marked bounds is therefore drawn by the same calls in the same order
// in both frames.
bool DrawList::ChangedAreas(const DrawList& last, std::vector<PixelRect>& areas,
                            double maxShare) const {
    areas.clear();
    if (width != last.width || height != last.height || commands.empty() || last.commands.empty() ||
        commands[0].kind != Kind::Clear || last.commands[0].kind != Kind::Clear ||
        !SameColour(commands[0].colour, last.commands[0].colour))
        return false;
    const auto mark = [&](const Command& c) {
        if (Empty(c.bounds)) return;
        // Calls next to each other in a list are usually near each other on screen.
        if (!areas.empty() && Overlap(areas.back(), c.bounds))
            areas.back() = Union(areas.back(), c.bounds);
        else
            areas.push_back(c.bounds);
    };
    const std::vector<Command>& before = last.commands;
    const size_t n = before.size(), m = commands.size();
    // Both start at 1, since the clears at index 0 have just been found alike.
    size_t i = 1, j = 1;
    while (i < n && j < m) {
        if (Same(commands[j], last, before[i])) {
            ++i;
            ++j;
            continue;
        }
        // The nearest pair of calls alike past the difference: calls taken out of the last
        // list, put into this one or changed in between.
        bool found = false;
        // `d` is the number of calls skipped in all, `a` of them in the last list and `b` in this
        // one. If the last list goes on with A, B, D and this one with B, D, then a = 1 and b = 0
        // pairs the two Bs and marks only A. One search tries at most 324 pairs.
        for (size_t d = 1; d <= kWindow && !found; ++d)
            for (size_t a = 0; a <= d; ++a) {
                const size_t b = d - a;
                if (i + a >= n || j + b >= m || !Same(commands[j + b], last, before[i + a]))
                    continue;
                for (size_t k = i; k < i + a; ++k) mark(before[k]);
                for (size_t k = j; k < j + b; ++k) mark(commands[k]);
                i += a;
                j += b;
                found = true;
                break;
            }
        // With no match in reach, the two calls count as one replaced by the other, and the search
        // starts again one step on.
        if (!found) {
            mark(before[i++]);
            mark(commands[j++]);
        }
    }
    for (; i < n; ++i) mark(before[i]);
    for (; j < m; ++j) mark(commands[j]);
    // Also reached when the calls that differ have no visible pixels, as mark passes over empty
    // bounds.
    if (areas.empty()) return true;
    Settle(areas);
    int64_t total = 0;
    // Settle has left no overlaps, so no pixel is counted twice.
    for (const PixelRect& a : areas) total += Area(a);
    return static_cast<double>(total) <= maxShare * static_cast<double>(width) * height;
}

// Repeats until a pass changes nothing, because each growth may cause a new overlap or touch
// another whole call. It comes to an end since areas only grow, never past the frame, and each
// merge leaves one fewer.
void DrawList::Settle(std::vector<PixelRect>& areas) const {
    const PixelRect frame{0, 0, width, height};
    for (PixelRect& a : areas) Intersect(a, frame, a);
    std::erase_if(areas, Empty);
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t a = 0; a < areas.size(); ++a)
            for (size_t b = a + 1; b < areas.size();) {
                if (Overlap(areas[a], areas[b])) {
                    areas[a] = Union(areas[a], areas[b]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(b));
                    // The grown area may now overlap ones already passed over, so the comparison
                    // starts again after `a`.
                    b = a + 1;
                    changed = true;
                } else {
                    ++b;
                }
            }
        // This list's calls are enough here, since they are the ones that will be replayed.
        for (const Command& c : commands) {
            if (!c.whole || Empty(c.bounds)) continue;
            for (PixelRect& a : areas)
                if (Overlap(a, c.bounds) && !Contains(a, c.bounds)) {
                    a = Union(a, c.bounds);
                    changed = true;
                }
        }
        if (areas.size() > kMaxAreas) {
            // The two whose union adds the least.
            size_t bestA = 0, bestB = 1;
            int64_t best = -1;
            for (size_t a = 0; a < areas.size(); ++a)
                for (size_t b = a + 1; b < areas.size(); ++b) {
                    // Two 10 x 10 squares in a row with a gap of 10 have a union of 30 x 10, so
                    // merging them adds 300 - 200 = 100 pixels to redraw.
                    const int64_t grow =
                        Area(Union(areas[a], areas[b])) - Area(areas[a]) - Area(areas[b]);
                    if (best < 0 || grow < best) {
                        best = grow;
                        bestA = a;
                        bestB = b;
                    }
                }
            areas[bestA] = Union(areas[bestA], areas[bestB]);
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestB));
            // The union may have swallowed or met other areas, so another pass is needed. Each
            // pass merges one pair here until the limit is kept.
            changed = true;
        }
    }
}

}  // namespace engine
