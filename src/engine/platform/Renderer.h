#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/AppInfo.h"
#include "engine/core/Math.h"
#include "engine/platform/DrawList.h"
#include "engine/platform/RenderDevice.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Scene;
class SceneObject;
class Canvas;
class Image;
class Text;
class SpriteRenderer;

// Draws a scene through a render device into the reference frame (the program's AppInfo):
// first the world (objects without a rectangle, outside every canvas, with a SpriteRenderer
// or a Text) through the scene's main camera in sortingOrder and then tree order; then each
// canvas in sortOrder, its subtree in tree order. Sprites are rasterised at their unscaled
// size and stretched by the objects' scale, so a scale animation costs no rasterisation; a
// label is rasterised again only when its text or look changes. The drawing calls are written
// into a list first: a frame whose list is the same as the last one's is not drawn again, on a
// device that keeps its frame.
class Renderer {
  public:
    // The frame's size in pixels: the reference frame, one pixel per reference pixel.
    static int Width() { return GetAppInfo().referenceWidth; }
    static int Height() { return GetAppInfo().referenceHeight; }

    explicit Renderer(std::unique_ptr<RenderDevice> device);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    void Draw(const Scene& scene);
    // The next frame is drawn in full, whatever the last one was (after the device's frame
    // was lost or replaced).
    void Invalidate() { redrawNext = true; }
    // Frames drawn so far and frames skipped as the same as the one before.
    uint64_t FramesDrawn() const { return framesDrawn; }
    uint64_t FramesKept() const { return framesKept; }
    // Forgets every texture (when the device lost them); they are made again as needed.
    void DropTextures();

    RenderDevice& Device() { return *device; }
    // Labels rasterised so far.
    uint64_t RasterisationCount() const { return device->TextRasterisations(); }

    // What shows where nothing is drawn.
    Color background{0.07f, 0.09f, 0.11f, 1};

    // How a point of the unrotated layout reaches the screen: a rotation (clockwise on screen,
    // y down) and a shift.
    struct Placement {
        float angle = 0;  // degrees
        float cos = 1, sin = 0;
        Vec2 shift;
        Vec2 Apply(Vec2 p) const {
            return {cos * p.x - sin * p.y + shift.x, sin * p.x + cos * p.y + shift.y};
        }
        // This placement after a turn of `degrees` about `pivot`.
        Placement Turned(Vec2 pivot, float degrees) const;
        bool Moves() const { return angle != 0 || shift.x != 0 || shift.y != 0; }
    };

  private:
    struct WorldItem {
        const SceneObject* object;
        const SpriteRenderer* sprite;
        const Text* text;
        int order;
    };
    struct Clip {
        bool on = false;
        PixelRect rect;
    };

    void Collect(const SceneObject& o, bool underCanvas);
    void DrawWorld(const Scene& scene, const WorldItem& item);
    void DrawUi(const SceneObject& o, const RectSpace& parentSpace, const Placement& parentPlace,
                float alpha, const Clip& clip);
    void DrawImage(const Image& image, const RectSpace& space, const Placement& place, float alpha);
    void DrawText(const Text& text, const RectSpace& space, const Placement& place, float alpha);
    void DrawTexture(const DeviceTexture& texture, const PixelRect* src, Rect dst,
                     const Placement& place, Mirror mirror, Rgba8 tint);
    void FillRect(Rect r, float radius, const Placement& place, Rgba8 color);
    // A white disc of the radius (its quarters are rounded corners), made once per radius.
    DeviceTexture Corner(int radius);
    void ReleaseCorners();
    void SetClip(const Clip& clip);

    std::unique_ptr<RenderDevice> device;
    // This frame's drawing calls and the last frame's, with the device's texture count then.
    DrawList drawList, lastList;
    uint64_t lastTexturesMade = 0;
    bool redrawNext = true;
    uint64_t framesDrawn = 0, framesKept = 0;

    // Gathered at the start of each frame.
    std::vector<WorldItem> world;
    std::vector<std::pair<const Canvas*, const SceneObject*>> canvases;
    std::unordered_map<const Image*, Color> tints;
    std::unordered_map<int, DeviceTexture> corners;
    std::vector<Vec2> points;
    std::vector<int> indices;
};

}  // namespace engine
