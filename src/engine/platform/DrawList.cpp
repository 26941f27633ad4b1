#include "engine/platform/DrawList.h"

namespace engine {

namespace {

bool Same(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool Same(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
bool Same(Rgba8 a, Rgba8 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

bool DrawList::Command::operator==(const Command& o) const {
    return kind == o.kind && hasRect == o.hasRect && mirror.horizontal == o.mirror.horizontal &&
           mirror.vertical == o.mirror.vertical && Same(colour, o.colour) && Same(rect, o.rect) &&
           Same(target, o.target) && degrees == o.degrees && texture == o.texture &&
           textureWidth == o.textureWidth && textureHeight == o.textureHeight &&
           opaque == o.opaque && firstPoint == o.firstPoint && pointCount == o.pointCount &&
           firstIndex == o.firstIndex && indexCount == o.indexCount;
}

bool DrawList::operator==(const DrawList& other) const {
    if (commands != other.commands || indices != other.indices) return false;
    if (points.size() != other.points.size()) return false;
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i].x != other.points[i].x || points[i].y != other.points[i].y) return false;
    return true;
}

void DrawList::Reset() {
    commands.clear();
    points.clear();
    indices.clear();
}

void DrawList::Clear(Rgba8 colour) {
    Command c{Kind::Clear};
    c.colour = colour;
    commands.push_back(c);
}

void DrawList::SetClip(const PixelRect* clip) {
    Command c{Kind::Clip};
    if (clip) {
        c.hasRect = true;
        c.rect = *clip;
    }
    commands.push_back(c);
}

void DrawList::FillRect(const PixelRect& rect, Rgba8 colour) {
    Command c{Kind::Fill};
    c.rect = rect;
    c.colour = colour;
    commands.push_back(c);
}

void DrawList::FillTriangles(const std::vector<Vec2>& pts, const std::vector<int>& idx,
                             Rgba8 colour) {
    Command c{Kind::Triangles};
    c.colour = colour;
    c.firstPoint = static_cast<uint32_t>(points.size());
    c.pointCount = static_cast<uint32_t>(pts.size());
    c.firstIndex = static_cast<uint32_t>(indices.size());
    c.indexCount = static_cast<uint32_t>(idx.size());
    points.insert(points.end(), pts.begin(), pts.end());
    indices.insert(indices.end(), idx.begin(), idx.end());
    commands.push_back(c);
}

void DrawList::Copy(const DeviceTexture& texture, const PixelRect* source, const Rect& target,
                    double degrees, Mirror mirror, Rgba8 tint) {
    Command c{Kind::Copy};
    if (source) {
        c.hasRect = true;
        c.rect = *source;
    }
    c.target = target;
    c.degrees = degrees;
    c.mirror = mirror;
    c.colour = tint;
    c.texture = texture.handle;
    c.textureWidth = texture.width;
    c.textureHeight = texture.height;
    c.opaque = texture.opaque;
    commands.push_back(c);
}

void DrawList::Replay(RenderDevice& device) {
    for (const Command& c : commands) {
        switch (c.kind) {
            case Kind::Clear:
                device.Clear(c.colour);
                break;
            case Kind::Clip:
                device.SetClip(c.hasRect ? &c.rect : nullptr);
                break;
            case Kind::Fill:
                device.FillRect(c.rect, c.colour);
                break;
            case Kind::Triangles:
                scratchPoints.assign(points.begin() + c.firstPoint,
                                     points.begin() + c.firstPoint + c.pointCount);
                scratchIndices.assign(indices.begin() + c.firstIndex,
                                      indices.begin() + c.firstIndex + c.indexCount);
                device.FillTriangles(scratchPoints, scratchIndices, c.colour);
                break;
            case Kind::Copy: {
                const DeviceTexture t{c.texture, c.textureWidth, c.textureHeight, c.opaque};
                device.Copy(t, c.hasRect ? &c.rect : nullptr, c.target, c.degrees, c.mirror,
                            c.colour);
                break;
            }
        }
    }
}

}  // namespace engine
