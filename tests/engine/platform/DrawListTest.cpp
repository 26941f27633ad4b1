#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/DrawList.h"

namespace engine {
namespace {

// Writes down which picture each copy drew and the clip it was drawn under.
class RecordingDevice final : public RenderDevice {
  public:
    struct Drawn {
        const void* texture;
        bool clipped;
        PixelRect clip;
    };
    std::vector<Drawn> copies;

    void Clear(Rgba8) override {}
    void SetClip(const PixelRect* c) override {
        clipped = c != nullptr;
        if (c) clip = *c;
    }
    void FillRect(const PixelRect&, Rgba8) override {}
    void FillTriangles(const std::vector<Vec2>&, const std::vector<int>&, Rgba8) override {}
    void Copy(const DeviceTexture& t, const PixelRect*, const Rect&, double, Mirror,
              Rgba8) override {
        copies.push_back({t.handle, clipped, clip});
    }
    DeviceTexture Sprite(std::string_view, float, float) override { return {}; }
    bool SpriteSize(std::string_view, int&, int&) override { return false; }
    DeviceTexture Text(const void*, std::string_view, const TextStyle&) override { return {}; }
    DeviceTexture MakeTexture(int, int, const std::vector<uint32_t>&) override { return {}; }
    void ReleaseTexture(const DeviceTexture&) override {}
    void EndFrame() override {}
    void DropTextures() override {}
    uint64_t TextRasterisations() const override { return 0; }
    bool KeepsFrame() const override { return true; }

  private:
    bool clipped = false;
    PixelRect clip;
};

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A picture opaque but for its edge grows over an opaque background (a bounce): the redraw
// draws the background only around the picture's opaque part, and the picture and what lies
// on it over the whole changed area. Where a stretched call lies under the picture (one that
// may not be cut), or the picture's opaque part is not known, the background is drawn over
// the whole area.
TEST(DrawListTest, WhatLiesUnderAPicturesOpaquePartIsDrawnOnlyAroundIt) {
    struct Case {
        const char* name;
        bool solidKnown;
        bool stretchedUnder;
        bool skipsUnder;
    };
    const Case cases[] = {
        {"opaque part known", true, false, true},
        {"opaque part not known", false, false, false},
        {"a stretched call under it", true, true, false},
    };
    const int ground = 1, under = 2, picture = 3, marker = 4;
    for (const Case& c : cases) {
        DeviceTexture groundTexture{&ground, 400, 400, true, 1};
        DeviceTexture underTexture{&under, 10, 10, false, 2};
        DeviceTexture pictureTexture{&picture, 200, 200, false, 3};
        if (c.solidKnown) pictureTexture.solid = {0, 0, 199, 200};
        DeviceTexture markerTexture{&marker, 20, 20, false, 4};
        const auto frame = [&](DrawList& list, float size) {
            list.Reset(400, 400);
            list.Clear({0, 0, 0, 255});
            list.Copy(groundTexture, nullptr, {0, 0, 400, 400}, 0, {}, {255, 255, 255, 255});
            if (c.stretchedUnder)
                list.Copy(underTexture, nullptr, {150, 150, 30, 30}, 0, {}, {255, 255, 255, 255});
            const float at = 200 - size / 2;
            list.Copy(pictureTexture, nullptr, {at, at, size, size}, 0, {}, {255, 255, 255, 255});
            list.Copy(markerTexture, nullptr, {at + 10, at + 10, 20, 20}, 0, {},
                      {255, 255, 255, 230});
        };
        DrawList before, after;
        frame(before, 200);
        frame(after, 184);
        std::vector<PixelRect> areas;
        ASSERT_TRUE(after.ChangedAreas(before, areas)) << c.name;
        ASSERT_EQ(areas.size(), 1u) << c.name;
        RecordingDevice device;
        after.Replay(device, areas);
        // The picture's opaque part as drawn: 184 pixels from 108, less its last column.
        const PixelRect opaque{108 + 2, 108 + 2, 183 - 4, 184 - 4};
        bool groundUnderPicture = false, groundDrawn = false, pictureWhole = false;
        for (const RecordingDevice::Drawn& d : device.copies) {
            ASSERT_TRUE(d.clipped) << c.name;
            if (d.texture == &ground) {
                groundDrawn = true;
                groundUnderPicture |= Overlap(d.clip, opaque);
            }
            if (d.texture == &picture)
                pictureWhole = d.clip.x <= 108 && d.clip.y <= 108 && d.clip.x + d.clip.w >= 292 &&
                               d.clip.y + d.clip.h >= 292;
        }
        EXPECT_TRUE(groundDrawn) << c.name;
        EXPECT_EQ(groundUnderPicture, !c.skipsUnder) << c.name;
        EXPECT_TRUE(pictureWhole) << c.name;
    }
}

}  // namespace
}  // namespace engine
