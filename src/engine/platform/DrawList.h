#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/RenderDevice.h"

namespace engine {

// A frame's drawing calls, written down instead of sent at once, so that a frame can be
// compared with the one before. Each call is kept with the clip it is drawn under and the
// pixels it may touch. Where two frames' lists differ, only the rectangles around the calls
// that differ need drawing again: under a clip to such a rectangle, the calls that touch it
// are replayed in their order over the background, and those pixels come out as a full
// drawing's would. A call that stretches, turns or mirrors its picture is never cut by such a
// rectangle (the rectangle grows to hold it), since a back end may sample a cut stretch
// differently from a whole one. A copy pixel for pixel, a fill and a blend come out the same
// cut or whole.
class DrawList {
  public:
    // Empties the list for a frame of width x height pixels.
    void Reset(int width, int height);
    // Fills the whole frame (the first call of a frame).
    void Clear(Rgba8 colour);
    void SetClip(const PixelRect* clip);
    void FillRect(const PixelRect& rect, Rgba8 colour);
    void FillTriangles(const std::vector<Vec2>& points, const std::vector<int>& indices,
                       Rgba8 colour);
    // A texture's identity is its handle and its serial: calls with the same of both draw the
    // same picture.
    void Copy(const DeviceTexture& texture, const PixelRect* source, const Rect& target,
              double degrees, Mirror mirror, Rgba8 tint);

    // Sends every call, in order, to the device.
    void Replay(RenderDevice& device);
    // Draws only inside the areas: each is filled with the clear colour, then every call that
    // touches it is sent, clipped to it (starting from the last opaque call that covers the
    // area, when there is one; where a later one paints over much of it, what lies under that
    // one is drawn only around it). The areas must be ones ChangedAreas gave.
    void Replay(RenderDevice& device, const std::vector<PixelRect>& areas);

    // The rectangles where this list may draw other pixels than `last` did, in `areas` (none
    // when both draw the same frame). False when the whole frame must be drawn: another clear
    // colour or frame size, or changes over more than `maxShare` of the frame.
    bool ChangedAreas(const DrawList& last, std::vector<PixelRect>& areas,
                      double maxShare = 0.8) const;

    size_t Size() const { return commands.size(); }

  private:
    enum class Kind : uint8_t { Clear, Fill, Triangles, Copy };
    struct Command {
        Kind kind;
        bool hasSource = false;  // a copy of part of its texture
        bool clipped = false;
        // Stretched, turned or mirrored: drawn whole or not at all in a partial redraw.
        bool whole = false;
        bool opaque = false;
        Mirror mirror;
        Rgba8 colour;
        PixelRect rect;  // a fill's rectangle, a copy's source
        PixelRect clip;
        PixelRect bounds;  // the pixels it may touch, inside its clip and the frame
        PixelRect cover;   // the pixels it paints over whatever was there (opaque calls)
        PixelRect solid;   // a copy's opaque part of its texture
        Rect target;
        double degrees = 0;
        const void* texture = nullptr;
        uint64_t serial = 0;
        int textureWidth = 0, textureHeight = 0;
        uint32_t firstPoint = 0, pointCount = 0, firstIndex = 0, indexCount = 0;
        uint64_t hash = 0;
    };

    void Add(Command& c, const PixelRect& reach);
    bool Same(const Command& a, const DrawList& otherList, const Command& b) const;
    void Send(RenderDevice& device, const Command& c);
    // Sends the call clipped to `area` (and its own clip), setting the device's clip when it
    // is not `current` already.
    void SendIn(RenderDevice& device, const Command& c, const PixelRect& area, PixelRect& current);
    // Grows and merges the areas until none overlaps another and every whole call is inside
    // each area it touches.
    void Settle(std::vector<PixelRect>& areas) const;

    int width = 0, height = 0;
    bool clipOn = false;
    PixelRect clip;
    std::vector<Command> commands;
    std::vector<Vec2> points;
    std::vector<int> indices;
    // Reused while replaying: the parts of an area drawn under a call that paints over it.
    std::vector<PixelRect> under;
    // Reused while replaying triangles.
    std::vector<Vec2> scratchPoints;
    std::vector<int> scratchIndices;
};

}  // namespace engine
