#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/RenderDevice.h"

namespace engine {

// A frame's drawing calls, written down instead of sent at once, so that a frame can be
// compared with the one before: when both are the same call for call (and no texture was made
// in between, so every texture still holds the same picture) the frame already on screen is
// the frame to show, and nothing needs drawing again.
class DrawList {
  public:
    void Clear(Rgba8 colour);
    void SetClip(const PixelRect* clip);
    void FillRect(const PixelRect& rect, Rgba8 colour);
    void FillTriangles(const std::vector<Vec2>& points, const std::vector<int>& indices,
                       Rgba8 colour);
    void Copy(const DeviceTexture& texture, const PixelRect* source, const Rect& target,
              double degrees, Mirror mirror, Rgba8 tint);

    // Sends every call, in order, to the device.
    void Replay(RenderDevice& device);
    void Reset();
    size_t Size() const { return commands.size(); }
    bool operator==(const DrawList& other) const;

  private:
    enum class Kind : uint8_t { Clear, Clip, Fill, Triangles, Copy };
    struct Command {
        Kind kind;
        bool hasRect = false;  // a clip that is on, a copy of part of its texture
        Mirror mirror;
        Rgba8 colour;
        PixelRect rect;
        Rect target;
        double degrees = 0;
        const void* texture = nullptr;
        int textureWidth = 0, textureHeight = 0;
        bool opaque = false;
        uint32_t firstPoint = 0, pointCount = 0, firstIndex = 0, indexCount = 0;
        bool operator==(const Command& other) const;
    };

    std::vector<Command> commands;
    std::vector<Vec2> points;
    std::vector<int> indices;
    // Reused while replaying triangles.
    std::vector<Vec2> scratchPoints;
    std::vector<int> scratchIndices;
};

}  // namespace engine
