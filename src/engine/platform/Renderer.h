#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/assets/FontCache.h"
#include "engine/assets/SpriteCache.h"
#include "engine/assets/TextRasteriser.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Scene;
class SceneObject;
class Canvas;
class Image;
class Text;
class SpriteRenderer;

// Draws a scene into an SDL renderer's current target, which is 1080 x 1920 reference pixels:
// first the world (objects without a rectangle, outside every canvas, with a SpriteRenderer
// or a Text) through the scene's main camera in sortingOrder and then tree order; then each
// canvas in sortOrder, its subtree in tree order. Sprites are rasterised at their unscaled
// size and stretched by the objects' scale, so a scale animation costs no rasterisation; a
// label is rasterised again only when its text or look changes.
class Renderer {
  public:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    // The renderer must outlive this object; sprites and fonts come from contentDir's
    // "sprites" and "fonts" folders.
    Renderer(SDL_Renderer* renderer, const std::filesystem::path& contentDir);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    void Draw(const Scene& scene);
    // Forgets every texture (when the device lost them); they are made again as needed.
    void DropTextures();

    SDL_Renderer* Sdl() const { return sdl; }
    SpriteCache& Sprites() { return sprites; }
    FontCache& Fonts() { return fonts; }
    TextRasteriser& Texts() { return texts; }
    // Labels rasterised so far.
    uint64_t RasterisationCount() const { return texts.RasterisationCount(); }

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
        SDL_Rect rect{0, 0, 0, 0};
    };

    void Collect(const SceneObject& o, bool underCanvas);
    void DrawWorld(const Scene& scene, const WorldItem& item);
    void DrawUi(const SceneObject& o, const RectSpace& parentSpace, const Placement& parentPlace,
                float alpha, const Clip& clip);
    void DrawImage(const Image& image, const RectSpace& space, const Placement& place, float alpha);
    void DrawText(const Text& text, const RectSpace& space, const Placement& place, float alpha);
    void DrawTexture(SDL_Texture* texture, const SDL_Rect* src, Rect dst, const Placement& place,
                     SDL_RendererFlip flip);
    void FillRect(Rect r, float radius, const Placement& place, SDL_Color color);
    // A white disc of the radius (its quarters are rounded corners), made once per radius.
    SDL_Texture* Corner(int radius);
    // Colour and alpha for the next copy; an opaque texture at full alpha is copied without
    // blending.
    void Tint(SDL_Texture* texture, SDL_Color color, bool opaque);
    void SetClip(const Clip& clip);

    SDL_Renderer* sdl;
    SpriteCache sprites;
    FontCache fonts;
    TextRasteriser texts;

    // Gathered at the start of each frame.
    std::vector<WorldItem> world;
    std::vector<std::pair<const Canvas*, const SceneObject*>> canvases;
    std::unordered_map<const Image*, Color> tints;
    std::unordered_map<int, TexturePtr> corners;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace engine
