/*
 * Gathers coloured, textured triangles into a batch and draws them with one shader into an
 * off-screen frame texture, which Show stretches onto the canvas. A frame runs from BeginFrame
 * through the drawing calls to Show; afterwards the canvas is bound, so BeginFrame must come
 * before more drawing. The batch holds one texture at a time, and a change of texture or clip
 * flushes it first. Sprites are cached by name and pixel size, labels by the caller's key, and
 * both caches own their textures; those from MakeTexture belong to the caller.
 */
#include "engine/platform/web/WebGlDevice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/web/BrowserSprites.h"

namespace engine {

namespace {

// The largest side a rasterised sprite gets; a bigger request is drawn stretched.
constexpr int kMaxSpriteSide = 4096;
// Sprite textures kept at most; past that the least recently used go.
constexpr size_t kMaxSprites = 512;
// Labels not drawn for this many frames are dropped.
constexpr uint64_t kKeepLabelFrames = 120;

// Positions are reference pixels, y down; the shader maps them onto the viewport.
constexpr const char* kVertexShader = R"(
uniform vec2 halfFrame;
attribute vec2 position;
attribute vec2 uv;
attribute vec4 colour;
varying vec2 vUv;
varying vec4 vColour;
void main() {
    vUv = uv;
    vColour = colour;
    gl_Position = vec4(position.x / halfFrame.x - 1.0, 1.0 - position.y / halfFrame.y, 0.0, 1.0);
}
)";
// Multiplies the picture by the vertex colour: a white tint leaves a picture as it is, and a plain
// shape samples a white pixel so that only its own colour remains.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vUv;
varying vec4 vColour;
void main() {
    gl_FragColor = texture2D(picture, vUv) * vColour;
}
)";

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("a shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// 0x80FF4020 becomes the bytes FF, 40, 20, 80. Shifting, rather than copying memory, keeps this
// independent of the machine's byte order.
std::vector<uint8_t> RgbaOf(const std::vector<uint32_t>& argb) {
    std::vector<uint8_t> out(argb.size() * 4);
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint32_t p = argb[i];
        out[i * 4] = static_cast<uint8_t>(p >> 16);
        out[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
        out[i * 4 + 2] = static_cast<uint8_t>(p);
        out[i * 4 + 3] = static_cast<uint8_t>(p >> 24);
    }
    return out;
}

bool AllOpaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

}  // namespace

// Each early return leaves ready false and the reason in failure; GL names not yet created stay 0,
// and the destructor passes over them.
WebGlDevice::WebGlDevice(const std::filesystem::path& contentDir) : fonts(contentDir / "fonts") {
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, failure);
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, kFragmentShader, failure) : 0;
    if (!vs || !fs) return;
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Only marks them: GL keeps an attached shader until its program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        failure = "the shaders do not link";
        return;
    }
    positionAt = glGetAttribLocation(program, "position");
    uvAt = glGetAttribLocation(program, "uv");
    colourAt = glGetAttribLocation(program, "colour");
    halfFrameAt = glGetUniformLocation(program, "halfFrame");
    glGenBuffers(1, &buffer);

    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    // Only the GL name is kept, for the destructor to delete. Destroy would delete the texture
    // along with its wrapper.
    Texture* w = Upload(1, 1, whitePixel);
    white = w->id;
    delete w;

    glGenTextures(1, &frame.id);
    frame.width = Renderer::Width();
    frame.height = Renderer::Height();
    glBindTexture(GL_TEXTURE_2D, frame.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, frame.width, frame.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frame.id, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        failure = "no frame buffer of " + std::to_string(frame.width) + "x" +
                  std::to_string(frame.height);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ready = true;
}

WebGlDevice::~WebGlDevice() {
    // Comes first, because destroying a texture can flush a leftover batch, which still needs the
    // program and the buffer.
    DropTextures();
    if (frameBuffer) glDeleteFramebuffers(1, &frameBuffer);
    if (frame.id) glDeleteTextures(1, &frame.id);
    if (white) glDeleteTextures(1, &white);
    if (buffer) glDeleteBuffers(1, &buffer);
    if (program) glDeleteProgram(program);
}

bool WebGlDevice::Ready(std::string& error) const {
    if (!ready) error = "WebGL cannot draw the game: " + failure;
    return ready;
}

WebGlDevice::Texture* WebGlDevice::Upload(int width, int height, const uint8_t* rgba) {
    auto* t = new Texture{0, width, height, ++serials};
    glGenTextures(1, &t->id);
    glBindTexture(GL_TEXTURE_2D, t->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Sprites and labels come in many sizes, and OpenGL ES 2 samples a texture whose sides are not
    // powers of two only with clamped edges and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    batchTexture = 0;  // the binding changed
    return t;
}

void WebGlDevice::Destroy(Texture* texture) {
    if (!texture) return;
    // Queued triangles may still sample this texture, so they are drawn before it goes.
    Flush();
    glDeleteTextures(1, &texture->id);
    delete texture;
}

// Sets the target and state again, as Show and ReadFrame leave the canvas bound. The old picture
// stays in the frame, but triangles still queued are discarded.
void WebGlDevice::BeginFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glViewport(0, 0, frame.width, frame.height);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque frame stays opaque: alpha 0.5 drawn over 1 gives
    // 0.5 + 0.5 = 1, where GL_SRC_ALPHA for both would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program);
    glUniform2f(halfFrameAt, static_cast<float>(frame.width) / 2,
                static_cast<float>(frame.height) / 2);
    batch.clear();
    batchTexture = 0;
}

void WebGlDevice::Flush() {
    if (batch.empty()) return;
    glBindTexture(GL_TEXTURE_2D, batchTexture);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(Vertex)),
                 batch.data(), GL_STREAM_DRAW);
    // With a buffer bound, the pointer arguments are byte offsets into it. A Vertex is eight
    // floats, 32 bytes: position at 0, uv at 8, colour at 16.
    const auto at = [](size_t floats) {
        return reinterpret_cast<const void*>(floats * sizeof(float));
    };
    glEnableVertexAttribArray(static_cast<GLuint>(positionAt));
    glEnableVertexAttribArray(static_cast<GLuint>(uvAt));
    glEnableVertexAttribArray(static_cast<GLuint>(colourAt));
    glVertexAttribPointer(static_cast<GLuint>(positionAt), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          at(0));
    glVertexAttribPointer(static_cast<GLuint>(uvAt), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(2));
    glVertexAttribPointer(static_cast<GLuint>(colourAt), 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          at(4));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
    batch.clear();
}

void WebGlDevice::Quad(const Texture* texture, const Vec2 corners[4], const float uv[4], Rgba8 c) {
    const GLuint id = texture ? texture->id : white;
    if (id != batchTexture) {
        Flush();
        batchTexture = id;
    }
    const float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f, a = c.a / 255.0f;
    // Corners: top left, top right, bottom right, bottom left; uv: u0, v0, u1, v1.
    const Vertex v[4] = {{corners[0].x, corners[0].y, uv[0], uv[1], r, g, b, a},
                         {corners[1].x, corners[1].y, uv[2], uv[1], r, g, b, a},
                         {corners[2].x, corners[2].y, uv[2], uv[3], r, g, b, a},
                         {corners[3].x, corners[3].y, uv[0], uv[3], r, g, b, a}};
    // Two triangles sharing the diagonal from top left to bottom right; there is no index buffer,
    // so a quad takes six vertices.
    for (int i : {0, 1, 2, 0, 2, 3}) batch.push_back(v[i]);
}

void WebGlDevice::Clear(Rgba8 c) {
    Flush();
    // glClear obeys the scissor, so it is switched off to reach the whole frame. It stays off
    // until the next SetClip.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void WebGlDevice::SetClip(const PixelRect* clip) {
    // The scissor acts when triangles are drawn, so those queued under the old clip must go first.
    Flush();
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // In a frame 720 high, a clip with y 100 and h 50 starts at row 720 - 150 = 570. Negative
    // sizes become 0, which hides everything; GL would reject them and keep the old rectangle.
    glEnable(GL_SCISSOR_TEST);
    // The frame buffer's rows count from the bottom.
    glScissor(clip->x, frame.height - (clip->y + clip->h), std::max(clip->w, 0),
              std::max(clip->h, 0));
}

void WebGlDevice::FillRect(const PixelRect& rect, Rgba8 colour) {
    const float x0 = static_cast<float>(rect.x), y0 = static_cast<float>(rect.y);
    const float x1 = x0 + static_cast<float>(rect.w), y1 = y0 + static_cast<float>(rect.h);
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const float uv[4] = {0, 0, 1, 1};
    Quad(nullptr, corners, uv, colour);
}

void WebGlDevice::FillTriangles(const std::vector<Vec2>& points, const std::vector<int>& indices,
                                Rgba8 c) {
    if (white != batchTexture) {
        Flush();
        batchTexture = white;
    }
    const float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f, a = c.a / 255.0f;
    for (int i : indices) {
        if (i < 0 || static_cast<size_t>(i) >= points.size()) continue;
        batch.push_back({points[i].x, points[i].y, 0.5f, 0.5f, r, g, b, a});
    }
    // A stray index leaves a broken triangle: drop the incomplete tail.
    batch.resize(batch.size() - batch.size() % 3);
}

// source is in the texture's own pixels, null for the whole of it; target is in reference pixels
// and turns about its centre. The handle must come from this device, as it is cast without a
// check; null draws nothing.
void WebGlDevice::Copy(const DeviceTexture& texture, const PixelRect* source, const Rect& target,
                       double degrees, Mirror mirror, Rgba8 tint) {
    const auto* t = static_cast<const Texture*>(texture.handle);
    if (!t || t->width <= 0 || t->height <= 0) return;
    const float tw = static_cast<float>(t->width), th = static_cast<float>(t->height);
    float uv[4] = {0, 0, 1, 1};
    if (source) {
        uv[0] = static_cast<float>(source->x) / tw;
        uv[1] = static_cast<float>(source->y) / th;
        uv[2] = static_cast<float>(source->x + source->w) / tw;
        uv[3] = static_cast<float>(source->y + source->h) / th;
    }
    // Swapping the edges flips the picture without moving the corners: in a texture 64 wide, a
    // source with x 32 and w 16 spans u 0.5 to 0.75, or 0.75 to 0.5 when mirrored.
    if (mirror.horizontal) std::swap(uv[0], uv[2]);
    if (mirror.vertical) std::swap(uv[1], uv[3]);
    const Vec2 c = target.Center();
    const float hw = target.width / 2, hh = target.height / 2;
    Vec2 corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    const double rad = degrees * std::numbers::pi / 180.0;
    const float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    // y points down, so positive degrees turn clockwise: at 90 the top left corner (-hw, -hh)
    // moves to (hh, -hw), on the right.
    for (Vec2& p : corners) p = {c.x + cs * p.x - sn * p.y, c.y + sn * p.x + cs * p.y};
    Quad(t, corners, uv, tint);
}

DeviceTexture WebGlDevice::Sprite(std::string_view sprite, float width, float height) {
    int nw = 0, nh = 0;
    if (!SpriteSize(sprite, nw, nh)) return {};
    // Drawn with the sprite's own proportions, large enough to cover the requested size; the
    // texture is then stretched over it.
    const float sx = std::isfinite(width) ? std::max(width, 1.0f) / static_cast<float>(nw) : 1;
    const float sy = std::isfinite(height) ? std::max(height, 1.0f) / static_cast<float>(nh) : 1;
    // The larger factor covers both sides: a 100x50 sprite asked for at 150x100 gives 1.5 and 2,
    // so it is drawn at 200x100. A side that is not finite counts as factor 1, the natural size.
    float scale = std::max(sx, sy);
    scale =
        std::min(scale, static_cast<float>(kMaxSpriteSide) / static_cast<float>(std::max(nw, nh)));
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(nw) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(nh) * scale)));
    std::string key(sprite);
    key += '|' + std::to_string(w) + '|' + std::to_string(h);
    ++useClock;
    if (auto it = sprites.find(key); it != sprites.end()) {
        it->second.lastUse = useClock;
        return Handed(it->second.texture, w, h, it->second.opaque);
    }
    const std::vector<uint8_t> rgba = BrowserSprites::Draw(sprite, w, h);
    if (rgba.empty()) return {};
    // Making room before the insertion keeps the cache within its limit. The evicted texture may
    // have been handed out earlier, so a sprite's handle must not be kept across later Sprite
    // calls.
    if (sprites.size() >= kMaxSprites) EvictOldestSprite();
    SizedSprite s{Upload(w, h, rgba.data()), AllOpaque(rgba), useClock};
    sprites.emplace(std::move(key), s);
    return Handed(s.texture, w, h, s.opaque);
}

void WebGlDevice::EvictOldestSprite() {
    auto oldest = sprites.end();
    for (auto it = sprites.begin(); it != sprites.end(); ++it)
        if (oldest == sprites.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
    if (oldest == sprites.end()) return;
    Destroy(oldest->second.texture);
    sprites.erase(oldest);
}

bool WebGlDevice::SpriteSize(std::string_view sprite, int& width, int& height) {
    if (BrowserSprites::NaturalSize(sprite, width, height) && width > 0 && height > 0) return true;
    // emplace succeeds only the first time a name is seen, which limits this to one warning for
    // each sprite.
    if (broken.emplace(std::string(sprite), true).second)
        Log::Warning("Sprite \"{}\" is missing or cannot be decoded", sprite);
    return false;
}

// The cache goes by the key's address, so a key should stand for one label: two texts taking turns
// under one key would be rasterised again at every switch.
DeviceTexture WebGlDevice::Text(const void* key, std::string_view text, const TextStyle& style) {
    Label& label = labels[key];
    label.lastFrame = frameCount;
    if (label.texture && label.text == text && label.style == style)
        return Handed(label.texture, label.texture->width, label.texture->height, false);
    if (!label.texture && label.text == text && label.style == style && !text.empty())
        return {};  // drew nothing last time either
    Destroy(label.texture);
    // Cleared at once, as the return for empty pixels below would otherwise leave a pointer to the
    // deleted texture.
    label.texture = nullptr;
    label.text = std::string(text);
    label.style = style;
    const LabelPixels pixels = fonts.Rasterise(SpansOf(text, style, MarkupSpans), style);
    if (pixels.argb.empty()) return {};
    ++rasterisations;
    const std::vector<uint8_t> rgba = RgbaOf(pixels.argb);
    label.texture = Upload(pixels.width, pixels.height, rgba.data());
    return Handed(label.texture, pixels.width, pixels.height, false);
}

// A longer argb is accepted, but a shorter one is refused, since the upload would read past its
// end. The result is in neither cache and lives until ReleaseTexture.
DeviceTexture WebGlDevice::MakeTexture(int width, int height, const std::vector<uint32_t>& argb) {
    if (width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * height) return {};
    const std::vector<uint8_t> rgba = RgbaOf(argb);
    Texture* t = Upload(width, height, rgba.data());
    return Handed(t, width, height, false);
}

// Meant for textures from MakeTexture: releasing a sprite's or a label's would leave its cache
// pointing at a deleted one.
void WebGlDevice::ReleaseTexture(const DeviceTexture& texture) {
    Destroy(static_cast<Texture*>(const_cast<void*>(texture.handle)));
}

void WebGlDevice::EndFrame() {
    Flush();
    glDisable(GL_SCISSOR_TEST);
    ++frameCount;
    // A label last drawn when frameCount was 10 stays while the count is at most 130 and goes when
    // it reaches 131, after 120 frames without it.
    std::erase_if(labels, [&](auto& entry) {
        if (frameCount - entry.second.lastFrame <= kKeepLabelFrames) return false;
        Destroy(entry.second.texture);
        return true;
    });
}

// The white pixel, the frame and textures from MakeTexture stay; sprites and labels are made again
// when next asked for.
void WebGlDevice::DropTextures() {
    for (auto& [key, s] : sprites) Destroy(s.texture);
    sprites.clear();
    for (auto& [key, l] : labels) Destroy(l.texture);
    labels.clear();
}

size_t WebGlDevice::TextureCount() const {
    size_t n = sprites.size();
    for (const auto& [key, l] : labels) n += l.texture != nullptr;
    return n;
}

void WebGlDevice::Show(int width, int height, const PixelRect& viewport, Rgba8 bars) {
    // Comes before the canvas is bound, so that queued triangles land in the frame.
    Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(bars.r / 255.0f, bars.g / 255.0f, bars.b / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(viewport.x, height - (viewport.y + viewport.h), viewport.w, viewport.h);
    glDisable(GL_BLEND);
    // The frame buffer's first row is the frame's bottom: its texture is shown upside down.
    const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    const Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const float uv[4] = {0, 1, 1, 0};
    batchTexture = 0;
    Quad(&frame, corners, uv, {255, 255, 255, 255});
    Flush();
    glEnable(GL_BLEND);
}

std::vector<uint32_t> WebGlDevice::ReadFrame() {
    Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    std::vector<uint8_t> rgba(static_cast<size_t>(frame.width) * frame.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::vector<uint32_t> argb(static_cast<size_t>(frame.width) * frame.height);
    // glReadPixels gives the bottom row first: in a frame 720 high, y 0 reads row 719. Alpha is
    // written as opaque, whatever the buffer holds.
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p =
                &rgba[(static_cast<size_t>(frame.height - 1 - y) * frame.width + x) * 4];
            argb[static_cast<size_t>(y) * frame.width + x] =
                0xFF000000u | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 |
                p[2];
        }
    return argb;
}

}  // namespace engine
