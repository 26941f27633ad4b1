#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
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
// canvas in sortOrder, its subtree in tree order. A sprite is rasterised at the pixel size it
// is drawn at, so that it is copied without stretching; while its size keeps changing (a
// bounce, a panel growing) the picture of a size it held before is stretched instead, so an
// animation costs no rasterisation. A label is rasterised again only when its text or look
// change. The drawing calls are written into a list first and compared with the last frame's:
// on a device that keeps its frame, only the rectangles where the two differ are drawn again
// (nothing, when nothing changed), with the same pixels as a full drawing.
class Renderer {
  public:
    // The frame's size in pixels: the frame screens are laid out in now (CurrentFrame()), one
    // pixel per reference pixel.
    static int Width() { return CurrentFrame().width; }
    static int Height() { return CurrentFrame().height; }

    explicit Renderer(std::unique_ptr<RenderDevice> device);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // Draws the frame; false when it is the same as the last one, so nothing was drawn.
    bool Draw(const Scene& scene);
    // The next frame is drawn in full, whatever the last one was (after the device's frame
    // was lost or replaced).
    void Invalidate() { redrawNext = true; }
    // Draws the last frame again in full, from its list of calls.
    void Redraw();
    // Frames drawn in full, drawn in part and skipped as the same as the one before, so far.
    uint64_t FramesDrawn() const { return framesDrawn; }
    uint64_t FramesPartlyDrawn() const { return framesPartlyDrawn; }
    uint64_t FramesKept() const { return framesKept; }
    // The rectangles the last frame drawn in part was drawn in.
    const std::vector<PixelRect>& RedrawnAreas() const { return areas; }
    // Forgets every texture (when the device lost them); they are made again as needed.
    void DropTextures();
    // Forgets what it knew of the scene's objects, before that scene goes and another takes its
    // place: the next frame is drawn in full.
    void ForgetScene();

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

    // Writes the scene's drawing calls into drawList.
    void Walk(const Scene& scene);
    void Collect(const SceneObject& o, bool underCanvas);
    void DrawWorld(const Scene& scene, const WorldItem& item);
    void DrawUi(const SceneObject& o, const RectSpace& parentSpace, const Placement& parentPlace,
                float alpha, const Clip& clip);
    void DrawImage(const Image& image, const RectSpace& space, const Placement& place, float alpha);
    void DrawText(const Text& text, const RectSpace& space, const Placement& place, float alpha);
    void DrawTexture(const DeviceTexture& texture, const PixelRect* src, Rect dst,
                     const Placement& place, Mirror mirror, Rgba8 tint);
    void FillRect(Rect r, float radius, const Placement& place, Rgba8 color);
    // The sprite of `item` drawn over width x height pixels (unscaled: plainWidth x
    // plainHeight), rasterised at the size the rule above gives.
    DeviceTexture SizedSprite(const void* item, std::string_view sprite, float width, float height,
                              float plainWidth, float plainHeight);
    // A white disc of the radius (its quarters are rounded corners), made once per radius.
    DeviceTexture Corner(int radius);
    void ReleaseCorners();
    void SetClip(const Clip& clip);
    // The clip of an object's landscape region (see LandscapeRegion); false when it has none.
    static bool RegionClip(const SceneObject& o, Clip& clip);

    std::unique_ptr<RenderDevice> device;
    // This frame's drawing calls and the last frame's, with the device's texture count then.
    DrawList drawList, lastList;
    std::vector<PixelRect> areas;
    bool redrawNext = true;
    uint64_t framesDrawn = 0, framesPartlyDrawn = 0, framesKept = 0;

    // The sizes each sprite was drawn at and rasterised at, the frame it was last drawn.
    struct SpriteSize {
        int width = 0, height = 0;
        int rasterWidth = 0, rasterHeight = 0;
        uint64_t frame = 0;
    };
    std::unordered_map<const void*, SpriteSize> spriteSizes;
    uint64_t frameNumber = 0;

    // Gathered at the start of each frame.
    std::vector<WorldItem> world;
    std::vector<std::pair<const Canvas*, const SceneObject*>> canvases;
    std::unordered_map<const Image*, Color> tints;
    std::unordered_map<int, DeviceTexture> corners;
    std::vector<Vec2> points;
    std::vector<int> indices;
    // The scene's text scale, read as each walk begins.
    float textScale = 1;
    // A label's size in whole pixels, at the scene's text scale.
    int FontSize(const Text& text) const;
};

}  // namespace engine
