#include "engine/platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LandscapeRegion.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Coordinates past this are nonsense from a broken layout; such a thing is not drawn.
constexpr float kFar = 1e6f;

bool Sane(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height) && std::fabs(r.x) < kFar && std::fabs(r.y) < kFar &&
           r.width < kFar && r.height < kFar;
}

// Whether a screen rectangle, grown by the margins on each side, lies wholly outside the frame:
// nothing drawn inside it can show, so it is neither rasterised nor drawn.
bool OffFrame(const Rect& r, float marginX, float marginY) {
    const float x0 = std::min(r.x, r.x + r.width), x1 = std::max(r.x, r.x + r.width);
    const float y0 = std::min(r.y, r.y + r.height), y1 = std::max(r.y, r.y + r.height);
    return x0 - marginX >= static_cast<float>(Renderer::Width()) ||
           y0 - marginY >= static_cast<float>(Renderer::Height()) || x1 + marginX <= 0 ||
           y1 + marginY <= 0;
}

// Whether a label fitted to its box's width lies wholly outside the frame (on a panel parked
// beside it), so that it need not be rasterised. Fitted, its text is no wider than the box, or
// than an ellipsis (under an em) where even that does not fit; it is no taller than its lines
// (two ems each and one more, lines broken only where the text breaks them), or than the box
// and three ems where it wraps to fit the height. A label that wraps with no height to fit may
// run down any length: only across counts then.
bool OffFrame(const Text& text, const RectSpace& space, const TextStyle& style) {
    const Rect& box = space.rect;
    const Rect onScreen = space.ToScreen(box);
    if (!Sane(onScreen)) return false;
    const auto em = static_cast<float>(style.fontSize);
    const float wide = std::max(box.width, 2 * em);
    const auto lines = static_cast<float>(1 + std::count(text.text.begin(), text.text.end(), '\n'));
    float tall = std::numeric_limits<float>::infinity();
    if (!text.wrap)
        tall = std::max(box.height, (2 * lines + 1) * em);
    else if (style.fitHeight > 0)
        tall = std::max(box.height, 3 * em);
    return OffFrame(onScreen, (wide - box.width) * std::fabs(space.scale.x) + 1,
                    (tall - box.height) * std::fabs(space.scale.y) + 1);
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Rgba8 ToBytes(Color c) {
    return {c.R8(), c.G8(), c.B8(), c.A8()};
}

// Where a block of w x h goes inside a box, for one of the nine alignments.
Vec2 Align(TextAlign a, const Rect& box, float w, float h) {
    const int i = static_cast<int>(a);
    const int column = i % 3, row = i / 3;
    return {box.x + (box.width - w) * 0.5f * static_cast<float>(column),
            box.y + (box.height - h) * 0.5f * static_cast<float>(row)};
}

// The authored smallest size a label may shrink to, in whole pixels (0: it does not shrink).
int MinSize(const Text& text) {
    if (!(text.minFontSize > 0)) return 0;
    return std::max(1, static_cast<int>(std::lround(std::clamp(text.minFontSize, 1.0f, 512.0f))));
}

LineAlign LinesOf(TextAlign a) {
    switch (static_cast<int>(a) % 3) {
        case 0:
            return LineAlign::Left;
        case 1:
            return LineAlign::Center;
        default:
            return LineAlign::Right;
    }
}

Mirror MirrorOf(Vec2 scale) {
    return {scale.x < 0, scale.y < 0};
}

bool Intersect(const PixelRect& a, const PixelRect& b, PixelRect& out) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    out = {x0, y0, x1 - x0, y1 - y0};
    return out.w > 0 && out.h > 0;
}

// Keeps rectangles drawn at scale 1 on whole pixels, so that text stays sharp.
Rect Snap(Rect r) {
    r.x = std::round(r.x);
    r.y = std::round(r.y);
    return r;
}

}  // namespace

Renderer::Placement Renderer::Placement::Turned(Vec2 pivot, float degrees) const {
    if (degrees == 0) return *this;
    const double rad = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(rad)), s = static_cast<float>(std::sin(rad));
    // p -> R p + (pivot - R pivot), then this placement.
    const Vec2 local{pivot.x - (c * pivot.x - s * pivot.y), pivot.y - (s * pivot.x + c * pivot.y)};
    Placement out;
    out.angle = angle + degrees;
    out.cos = cos * c - sin * s;
    out.sin = sin * c + cos * s;
    out.shift = {cos * local.x - sin * local.y + shift.x, sin * local.x + cos * local.y + shift.y};
    return out;
}

Renderer::Renderer(std::unique_ptr<RenderDevice> renderDevice) : device(std::move(renderDevice)) {}

Renderer::~Renderer() {
    ReleaseCorners();
}

void Renderer::ReleaseCorners() {
    for (const auto& [radius, texture] : corners) device->ReleaseTexture(texture);
    corners.clear();
}

void Renderer::DropTextures() {
    device->DropTextures();
    redrawNext = true;
    // The device lost these too: they are forgotten, not released.
    corners.clear();
}

void Renderer::ForgetScene() {
    spriteSizes.clear();
    tints.clear();
    world.clear();
    canvases.clear();
    redrawNext = true;
}

int Renderer::FontSize(const Text& text) const {
    return std::max(
        1, static_cast<int>(std::lround(std::clamp(text.fontSize * textScale, 1.0f, 512.0f))));
}

void Renderer::Walk(const Scene& scene) {
    textScale = std::isfinite(scene.textScale) ? std::clamp(scene.textScale, 0.5f, 2.0f) : 1.0f;
    Rgba8 bg = ToBytes(background);
    bg.a = 255;
    drawList.Reset(Width(), Height());
    drawList.Clear(bg);

    world.clear();
    canvases.clear();
    tints.clear();
    Collect(scene.Root(), false);

    std::stable_sort(world.begin(), world.end(),
                     [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
    for (const WorldItem& item : world) DrawWorld(scene, item);

    std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
        return a.first->sortOrder < b.first->sortOrder;
    });
    for (const auto& [canvas, object] : canvases) {
        if (Clip box; object->RegionOf() && RegionClip(*object, box)) {
            SetClip(box);
            DrawUi(*object, RectSpace::Screen(), Placement{}, 1, box);
            SetClip(Clip{});
            continue;
        }
        DrawUi(*object, RectSpace::Screen(), Placement{}, 1, Clip{});
    }
}

bool Renderer::Draw(const Scene& scene) {
    ++frameNumber;
    Walk(scene);
    // Sprites new to this frame are rasterised side by side in the background while the walk
    // goes on; once they are in, the walk is made again to draw them.
    if (device->AwaitSprites()) Walk(scene);

    bool changed = true;
    if (redrawNext || !device->KeepsFrame() || !drawList.ChangedAreas(lastList, areas)) {
        areas.clear();
        drawList.Replay(*device);
        ++framesDrawn;
    } else if (areas.empty()) {
        ++framesKept;
        changed = false;
    } else {
        drawList.Replay(*device, areas);
        ++framesPartlyDrawn;
    }
    redrawNext = false;
    std::swap(drawList, lastList);
    device->EndFrame();
    // Sprites not drawn lately are forgotten now and then.
    if (frameNumber % 256 == 0)
        std::erase_if(spriteSizes,
                      [&](const auto& kv) { return frameNumber - kv.second.frame > 2; });
    return changed;
}

void Renderer::Redraw() {
    lastList.Replay(*device);
    ++framesDrawn;
}

DeviceTexture Renderer::SizedSprite(const void* item, std::string_view sprite, float width,
                                    float height, float plainWidth, float plainHeight) {
    const int w = static_cast<int>(std::lround(width));
    const int h = static_cast<int>(std::lround(height));
    const auto [at, added] = spriteSizes.try_emplace(item);
    SpriteSize& s = at->second;
    // Met again in the same frame (the walk made again once new sprites came in): the same
    // picture as the first time.
    if (!added && s.frame == frameNumber && s.width == w && s.height == h)
        return device->Sprite(sprite, static_cast<float>(s.rasterWidth),
                              static_cast<float>(s.rasterHeight));
    const bool steady = added || s.frame + 1 < frameNumber || (s.width == w && s.height == h);
    if (steady) {
        // New, or the size held since the last frame: a picture of this very size.
        s.rasterWidth = w;
        s.rasterHeight = h;
    } else if (s.rasterWidth < w || s.rasterHeight < h) {
        // Changing, and grown past the picture it had: the picture of its unscaled size.
        s.rasterWidth = static_cast<int>(std::lround(plainWidth));
        s.rasterHeight = static_cast<int>(std::lround(plainHeight));
    }
    s.width = w;
    s.height = h;
    s.frame = frameNumber;
    return device->Sprite(sprite, static_cast<float>(s.rasterWidth),
                          static_cast<float>(s.rasterHeight));
}

void Renderer::Collect(const SceneObject& o, bool underCanvas) {
    if (!o.ActiveSelf()) return;
    if (!underCanvas) {
        if (const Canvas* canvas = o.Get<Canvas>()) {
            underCanvas = true;
            if (canvas->Enabled()) canvases.emplace_back(canvas, &o);
        } else if (!o.Rect()) {
            const SpriteRenderer* s = o.Get<SpriteRenderer>();
            const Text* t = o.Get<Text>();
            if (s && !s->Enabled()) s = nullptr;
            if (t && !t->Enabled()) t = nullptr;
            if (s || t) world.push_back({&o, s, t, s ? s->sortingOrder : 0});
        }
    }
    if (const Button* b = o.Get<Button>(); b && b->Enabled() && b->targetGraphic)
        tints[b->targetGraphic] = b->CurrentTint();
    for (const auto& child : o.Children()) Collect(*child, underCanvas);
}

void Renderer::DrawWorld(const Scene& scene, const WorldItem& item) {
    const Camera& camera = scene.MainCamera();
    if (!(camera.halfHeight > 0) || !std::isfinite(camera.halfHeight)) return;
    const float ppu = camera.PixelsPerUnit();
    Vec2 scale{1, 1};
    float degrees = 0;
    for (const SceneObject* o = item.object; o; o = o->Parent()) {
        const Vec3 s = o->Scale();
        scale = {scale.x * s.x, scale.y * s.y};
        if (std::isfinite(o->Rotation())) degrees += o->Rotation();
    }
    const Vec3 wp = item.object->WorldPosition();
    const Vec2 centre = camera.WorldToScreen({wp.x, wp.y});
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
    Placement place;
    place = place.Turned(centre, -std::fmod(degrees, 360.0f));
    const Mirror flip = MirrorOf(scale);
    const Vec2 size{std::fabs(scale.x), std::fabs(scale.y)};

    if (const SpriteRenderer* s = item.sprite; s && !s->sprite.empty() && s->color.a > 0) {
        const float w = s->size.x * ppu, h = s->size.y * ppu;
        const Rect dst{centre.x - w * size.x / 2, centre.y - h * size.y / 2, w * size.x,
                       h * size.y};
        if (Sane(dst) && w > 0 && h > 0)
            if (const DeviceTexture t = SizedSprite(s, s->sprite, dst.width, dst.height, w, h))
                DrawTexture(t, nullptr, dst, place, flip, ToBytes(s->color));
    }
    if (const Text* text = item.text; text && !text->text.empty() && text->color.a > 0) {
        TextStyle style;
        style.fontSize = FontSize(*text);
        style.color = {text->color.r, text->color.g, text->color.b, 1};
        style.bold = text->bold;
        style.richText = text->richText;
        style.align = LinesOf(text->alignment);
        // A world label stays within its authored width.
        if (text->maxWidth > 0 && std::isfinite(text->maxWidth)) {
            style.fitWidth = static_cast<int>(std::lround(std::min(text->maxWidth, kFar)));
            style.minFontSize = MinSize(*text);
        }
        const DeviceTexture img = device->Text(text, text->text, style);
        if (!img) return;
        const float w = static_cast<float>(img.width) * size.x;
        const float h = static_cast<float>(img.height) * size.y;
        Rect dst{centre.x - w / 2, centre.y - h / 2, w, h};
        if (size.x == 1 && size.y == 1) dst = Snap(dst);
        if (!Sane(dst)) return;
        DrawTexture(img, nullptr, dst, place, flip, {255, 255, 255, text->color.A8()});
    }
}

void Renderer::DrawUi(const SceneObject& o, const RectSpace& parentSpace,
                      const Placement& parentPlace, float alpha, const Clip& clip) {
    if (!o.ActiveSelf()) return;
    const RectTransform* rt = o.Rect();
    // An object with a landscape region is laid out in the region's box, not its parent's.
    const RectSpace* in = &parentSpace;
    RectSpace regionSpace;
    if (o.RegionOf() && !o.CanvasOf()) {
        regionSpace = LaidOutIn(o, parentSpace);
        in = &regionSpace;
    }
    RectSpace space = *in;
    Placement place = parentPlace;
    if (rt) {
        space = rt->SpaceIn(*in);
        if (const float turn = o.Rotation(); turn != 0 && std::isfinite(turn)) {
            const Rect& r = space.rect;
            const Vec2 p = rt->Pivot();
            const Vec2 pivot = space.ToScreen(Vec2{r.x + p.x * r.width, r.y + p.y * r.height});
            place = parentPlace.Turned(pivot, -std::fmod(turn, 360.0f));
        }
    } else if (o.CanvasOf()) {
        space = CanvasChildrenSpace(o);
    }
    if (const CanvasGroup* g = o.Get<CanvasGroup>(); g && g->Enabled()) {
        alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        if (!(alpha > 0)) return;  // nothing below can show
    }
    if (rt) {
        if (const Image* image = o.Get<Image>(); image && image->Enabled())
            DrawImage(*image, space, place, alpha);
        if (const Text* text = o.Get<Text>(); text && text->Enabled())
            DrawText(*text, space, place, alpha);
    }

    Clip inner = clip;
    bool clipped = false;
    if (rt) {
        const RectMask* mask = o.Get<RectMask>();
        const ScrollView* view = o.Get<ScrollView>();
        if ((mask && mask->Enabled()) || (view && view->Enabled())) {
            const Rect r = space.ToScreen(space.rect);
            if (!Sane(r)) return;
            // A turned mask clips to the box around it.
            float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
            if (place.Moves()) {
                const Vec2 corners[4] = {place.Apply({x0, y0}), place.Apply({x1, y0}),
                                         place.Apply({x0, y1}), place.Apply({x1, y1})};
                x0 = x1 = corners[0].x;
                y0 = y1 = corners[0].y;
                for (const Vec2& c : corners) {
                    x0 = std::min(x0, c.x);
                    x1 = std::max(x1, c.x);
                    y0 = std::min(y0, c.y);
                    y1 = std::max(y1, c.y);
                }
            }
            PixelRect box{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
            box.w = static_cast<int>(std::ceil(x1)) - box.x;
            box.h = static_cast<int>(std::ceil(y1)) - box.y;
            PixelRect cut = box;
            if (clip.on && !Intersect(clip.rect, box, cut)) return;
            if (cut.w <= 0 || cut.h <= 0) return;
            inner.on = true;
            inner.rect = cut;
            clipped = true;
            SetClip(inner);
        }
    }
    for (const auto& child : o.Children()) {
        if (Clip box; child->RegionOf() && RegionClip(*child, box)) {
            SetClip(box);
            DrawUi(*child, space, place, alpha, box);
            SetClip(inner);
            continue;
        }
        DrawUi(*child, space, place, alpha, inner);
    }
    if (clipped) SetClip(clip);
}

bool Renderer::RegionClip(const SceneObject& o, Clip& clip) {
    // A landscape region shows only inside its box, whatever holds it: what waits beyond the
    // box's edge (a panel slid aside) stays unseen.
    Rect bounds;
    if (!RegionBounds(o, bounds)) return false;
    clip.on = true;
    clip.rect.x = static_cast<int>(std::floor(bounds.x));
    clip.rect.y = static_cast<int>(std::floor(bounds.y));
    clip.rect.w = static_cast<int>(std::ceil(bounds.x + bounds.width)) - clip.rect.x;
    clip.rect.h = static_cast<int>(std::ceil(bounds.y + bounds.height)) - clip.rect.y;
    return true;
}

void Renderer::SetClip(const Clip& clip) {
    drawList.SetClip(clip.on ? &clip.rect : nullptr);
}

void Renderer::DrawImage(const Image& image, const RectSpace& space, const Placement& place,
                         float alpha) {
    Color color = image.color;
    if (auto it = tints.find(&image); it != tints.end()) color = Multiply(color, it->second);
    color.a *= alpha;
    if (!(color.a > 0)) return;
    const Rgba8 c = ToBytes(color);
    Rect local = space.rect;
    if (!(local.width > 0) || !(local.height > 0)) return;
    const Vec2 scale = space.scale;
    const Vec2 size{std::fabs(scale.x), std::fabs(scale.y)};

    if (image.sprite.empty()) {
        const float radius =
            image.cornerRadius > 0 ? image.cornerRadius * std::min(size.x, size.y) : 0;
        const Rect dst = space.ToScreen(local);
        if (Sane(dst)) FillRect(dst, radius, place, c);
        return;
    }

    int nw = 0, nh = 0;
    if ((image.preserveAspect || image.slice > 0) && !device->SpriteSize(image.sprite, nw, nh))
        return;
    if (image.preserveAspect && nw > 0 && nh > 0) {
        const float fit =
            std::min(local.width / static_cast<float>(nw), local.height / static_cast<float>(nh));
        const float w = static_cast<float>(nw) * fit, h = static_cast<float>(nh) * fit;
        local = {local.x + (local.width - w) / 2, local.y + (local.height - h) / 2, w, h};
    }
    const Rect dst = space.ToScreen(local);
    if (!Sane(dst)) return;
    // A picture wholly outside the frame (a panel parked beside it) is not rasterised; a turn
    // might bring it in, so a turned one is drawn.
    if (!place.Moves() && OffFrame(dst, 1, 1)) return;
    const Mirror flip = MirrorOf(scale);

    if (image.slice > 0 && nw > 0 && nh > 0) {
        // Nine pieces: corners keep their size, edges stretch one way, the middle both.
        const DeviceTexture t =
            device->Sprite(image.sprite, static_cast<float>(nw), static_cast<float>(nh));
        if (!t) return;
        const int sb = std::min({static_cast<int>(std::lround(image.slice)), nw / 2, nh / 2});
        const float bx = std::min(image.slice * size.x, dst.width / 2);
        const float by = std::min(image.slice * size.y, dst.height / 2);
        const int sx[4] = {0, sb, nw - sb, nw};
        const int sy[4] = {0, sb, nh - sb, nh};
        float dx[4] = {dst.x, dst.x + bx, dst.x + dst.width - bx, dst.x + dst.width};
        float dy[4] = {dst.y, dst.y + by, dst.y + dst.height - by, dst.y + dst.height};
        if (!place.Moves()) {
            // Scaled, the pieces' edges fall between pixels, where a back end that takes a
            // target's corner and size to whole pixels each on its own leaves a line of what
            // lies under between two pieces, or blends a line twice. Edges on whole pixels,
            // shared by the pieces on both sides, meet exactly.
            for (float& x : dx) x = std::round(x);
            for (float& y : dy) y = std::round(y);
        }
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                // A mirrored image takes its pieces from the other side.
                const int scol = flip.horizontal ? 2 - col : col;
                const int srow = flip.vertical ? 2 - row : row;
                const PixelRect src{sx[scol], sy[srow], sx[scol + 1] - sx[scol],
                                    sy[srow + 1] - sy[srow]};
                const Rect piece{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
                if (src.w <= 0 || src.h <= 0 || piece.width <= 0 || piece.height <= 0) continue;
                DrawTexture(t, &src, piece, place, flip, c);
            }
        return;
    }

    const DeviceTexture t =
        SizedSprite(&image, image.sprite, dst.width, dst.height, local.width, local.height);
    if (!t) return;
    DrawTexture(t, nullptr, dst, place, flip, c);
}

void Renderer::DrawText(const Text& text, const RectSpace& space, const Placement& place,
                        float alpha) {
    const float a = text.color.a * alpha;
    if (text.text.empty() || !(a > 0)) return;
    const Rect& box = space.rect;
    TextStyle style;
    style.fontSize = FontSize(text);
    // The label's own alpha fades the texture; it needs no new rasterisation.
    style.color = {text.color.r, text.color.g, text.color.b, 1};
    style.bold = text.bold;
    style.richText = text.richText;
    style.align = LinesOf(text.alignment);
    style.wrapWidth = text.wrap && std::isfinite(box.width)
                          ? std::max(1, static_cast<int>(std::lround(std::min(box.width, kFar))))
                          : 0;
    // The label stays inside its rectangle: across for one line, and down too when it wraps.
    if (std::isfinite(box.width) && box.width > 0)
        style.fitWidth = std::max(1, static_cast<int>(std::lround(std::min(box.width, kFar))));
    if (text.wrap && std::isfinite(box.height) && box.height > 0)
        style.fitHeight = std::max(1, static_cast<int>(std::lround(std::min(box.height, kFar))));
    style.minFontSize = MinSize(text);
    if (!place.Moves() && style.fitWidth > 0 && OffFrame(text, space, style)) return;
    const DeviceTexture img = device->Text(&text, text.text, style);
    if (!img) return;
    const float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    const Vec2 at = Align(text.alignment, box, w, h);
    Rect dst = space.ToScreen(Rect{at.x, at.y, w, h});
    if (space.scale.x == 1 && space.scale.y == 1) dst = Snap(dst);
    if (!Sane(dst)) return;
    const auto alpha8 = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255 + 0.5f);
    DrawTexture(img, nullptr, dst, place, MirrorOf(space.scale), {255, 255, 255, alpha8});
}

void Renderer::DrawTexture(const DeviceTexture& texture, const PixelRect* src, Rect dst,
                           const Placement& place, Mirror mirror, Rgba8 tint) {
    // A picture made at the size it is drawn at is copied pixel for pixel, on whole pixels:
    // a size a hair off its own would make the copy a stretch.
    const auto w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    if (!src && std::fabs(dst.width - w) < 0.5f && std::fabs(dst.height - h) < 0.5f) {
        dst.x = std::round(dst.x + (dst.width - w) / 2);
        dst.y = std::round(dst.y + (dst.height - h) / 2);
        dst.width = w;
        dst.height = h;
    }
    if (!place.Moves()) {
        drawList.Copy(texture, src, dst, 0, mirror, tint);
        return;
    }
    // Turned about its own centre, the rectangle lands where the placement takes that centre.
    const Vec2 c = dst.Center();
    const Vec2 moved = place.Apply(c);
    const Rect d{dst.x + moved.x - c.x, dst.y + moved.y - c.y, dst.width, dst.height};
    drawList.Copy(texture, src, d, static_cast<double>(place.angle), mirror, tint);
}

DeviceTexture Renderer::Corner(int radius) {
    radius = std::clamp(radius, 1, 512);
    if (auto it = corners.find(radius); it != corners.end()) return it->second;
    const int side = 2 * radius;
    std::vector<uint32_t> disc(static_cast<size_t>(side) * static_cast<size_t>(side));
    // Coverage of each pixel by the disc, from 4 x 4 samples: smooth edges.
    const float r2 = static_cast<float>(radius) * static_cast<float>(radius);
    for (int y = 0; y < side; ++y) {
        uint32_t* row = disc.data() + static_cast<size_t>(y) * static_cast<size_t>(side);
        for (int x = 0; x < side; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const float dx = static_cast<float>(x) + (sx + 0.5f) / 4 - radius;
                    const float dy = static_cast<float>(y) + (sy + 0.5f) / 4 - radius;
                    inside += dx * dx + dy * dy <= r2;
                }
            const uint32_t alpha = static_cast<uint32_t>(inside * 255 / 16);
            row[x] = (alpha << 24) | 0xFFFFFF;
        }
    }
    const DeviceTexture t = device->MakeTexture(side, side, disc);
    if (!t) return {};
    return corners[radius] = t;
}

void Renderer::FillRect(Rect r, float radius, const Placement& place, Rgba8 color) {
    radius = std::min({radius, r.width / 2, r.height / 2});
    if (place.angle == 0) {
        // On whole pixels, so that the pieces of a rounded rectangle neither gap nor overlap.
        const int x0 = static_cast<int>(std::lround(r.x + place.shift.x));
        const int y0 = static_cast<int>(std::lround(r.y + place.shift.y));
        const int x1 = static_cast<int>(std::lround(r.x + r.width + place.shift.x));
        const int y1 = static_cast<int>(std::lround(r.y + r.height + place.shift.y));
        if (x1 <= x0 || y1 <= y0) return;
        const int ri =
            std::min({static_cast<int>(std::lround(radius)), (x1 - x0) / 2, (y1 - y0) / 2});
        if (ri < 1) {
            drawList.FillRect({x0, y0, x1 - x0, y1 - y0}, color);
            return;
        }
        if (const DeviceTexture disc = Corner(ri)) {
            // A cross of three rectangles and a quarter disc in each corner.
            const PixelRect bands[3] = {{x0 + ri, y0, x1 - x0 - 2 * ri, y1 - y0},
                                        {x0, y0 + ri, ri, y1 - y0 - 2 * ri},
                                        {x1 - ri, y0 + ri, ri, y1 - y0 - 2 * ri}};
            for (const PixelRect& b : bands)
                if (b.w > 0 && b.h > 0) drawList.FillRect(b, color);
            const float fr = static_cast<float>(ri);
            const float fx0 = static_cast<float>(x0), fy0 = static_cast<float>(y0);
            const float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
            const std::pair<PixelRect, Rect> quarters[4] = {
                {{0, 0, ri, ri}, {fx0, fy0, fr, fr}},
                {{ri, 0, ri, ri}, {fx1 - fr, fy0, fr, fr}},
                {{0, ri, ri, ri}, {fx0, fy1 - fr, fr, fr}},
                {{ri, ri, ri, ri}, {fx1 - fr, fy1 - fr, fr, fr}}};
            for (const auto& [src, dst] : quarters) drawList.Copy(disc, &src, dst, 0, {}, color);
            return;
        }
    }
    // A fan around the centre through the outline (rounded corners as arcs).
    std::vector<Vec2> outline;
    if (radius < 0.5f) {
        outline = {{r.x, r.y},
                   {r.x + r.width, r.y},
                   {r.x + r.width, r.y + r.height},
                   {r.x, r.y + r.height}};
    } else {
        const int steps = std::clamp(static_cast<int>(radius / 3), 3, 16);
        const Vec2 centres[4] = {{r.x + r.width - radius, r.y + radius},
                                 {r.x + r.width - radius, r.y + r.height - radius},
                                 {r.x + radius, r.y + r.height - radius},
                                 {r.x + radius, r.y + radius}};
        for (int corner = 0; corner < 4; ++corner) {
            // From the top right corner clockwise on screen: -90, 0, 90, 180 degrees.
            const double start = (corner - 1) * std::numbers::pi / 2;
            for (int i = 0; i <= steps; ++i) {
                const double t = start + (std::numbers::pi / 2) * i / steps;
                outline.push_back({centres[corner].x + radius * static_cast<float>(std::cos(t)),
                                   centres[corner].y + radius * static_cast<float>(std::sin(t))});
            }
        }
    }
    points.clear();
    indices.clear();
    points.push_back(place.Apply(r.Center()));
    for (const Vec2& p : outline) points.push_back(place.Apply(p));
    const int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) {
        indices.push_back(0);
        indices.push_back(1 + i);
        indices.push_back(1 + (i + 1) % n);
    }
    drawList.FillTriangles(points, indices, color);
}

}  // namespace engine
