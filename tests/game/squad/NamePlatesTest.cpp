// The name plates under the eleven markers on the pitch, as the real main scene draws them: no
// plate runs under another plate or another marker's ring, none leaves the pitch, and each
// plate holds its label, whatever the language, the text size and the name shown.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/SavedGame.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/UpgradeSO.h"
#include "game/squad/ShopManager.h"

namespace {

constexpr const char* kMarkers = "Pitch/PitchRenderer/ElevenMarkers/";
constexpr const char* kSlotNames[game::kSlotCount] = {"GK", "LCB", "RCB", "LB", "RB", "LM",
                                                      "RM", "CM",  "LW",  "RW", "ST"};

struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const {
        return std::min(x1, o.x1) > std::max(x0, o.x0) && std::min(y1, o.y1) > std::max(y0, o.y0);
    }
    bool Inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.x0 << ", " << b.y0 << " .. " << b.x1 << ", " << b.y1 << "]";
}

// Where the camera shows a box of `size` pixels (before the object's scale) centred on the
// object, in reference pixels.
Box OnScreen(const engine::Scene& scene, const engine::SceneObject& o, engine::Vec2 size) {
    float sx = 1, sy = 1;
    for (const engine::SceneObject* p = &o; p; p = p->Parent()) {
        sx *= std::fabs(p->Scale().x);
        sy *= std::fabs(p->Scale().y);
    }
    const engine::Vec3 w = o.WorldPosition();
    const engine::Vec2 c = scene.MainCamera().WorldToScreen({w.x, w.y});
    return {c.x - size.x * sx / 2, c.y - size.y * sy / 2, c.x + size.x * sx / 2,
            c.y + size.y * sy / 2};
}

Box SpriteBox(const engine::Scene& scene, const std::string& path) {
    const engine::SceneObject* o = scene.Find(path);
    EXPECT_NE(o, nullptr) << path;
    const auto* sprite = o ? o->Get<engine::SpriteRenderer>() : nullptr;
    EXPECT_NE(sprite, nullptr) << path;
    if (!sprite) return {};
    const float ppu = scene.MainCamera().PixelsPerUnit();
    return OnScreen(scene, *o, {sprite->size.x * ppu, sprite->size.y * ppu});
}

// The label's picture as the device rasterises it for the world (its authored width the limit
// it shrinks to), placed where the renderer centres it.
Box LabelBox(gametest::SavedGame& g, const std::string& path) {
    engine::Scene& scene = g.Scene();
    const engine::SceneObject* o = scene.Find(path);
    const auto* text = o ? o->Get<engine::Text>() : nullptr;
    EXPECT_NE(text, nullptr) << path;
    if (!text) return {};
    engine::TextStyle style;
    style.fontSize = static_cast<int>(std::lround(text->fontSize * scene.textScale));
    style.bold = text->bold;
    style.richText = text->richText;
    style.fitWidth = static_cast<int>(std::lround(text->maxWidth));
    style.minFontSize = static_cast<int>(std::lround(text->minFontSize));
    const engine::DeviceTexture picture =
        g.runner->GetPlatform().GetRenderer().Device().Text(text, text->text, style);
    EXPECT_TRUE(picture) << path << " \"" << text->text << "\"";
    return OnScreen(scene, *o,
                    {static_cast<float>(picture.width), static_cast<float>(picture.height)});
}

// A save whose eleven holds, in each slot, the player of that position with the longest name.
std::vector<std::pair<std::string, std::string>> LongestNamesFielded() {
    gametest::SavedGame probe({});
    const auto& catalogue = game::ShopManager::instance->GetUpgrades();
    std::vector<int> longest(game::kSlotCount, -1);
    for (int i = 0; i < static_cast<int>(catalogue.size()); ++i) {
        const auto slot = static_cast<size_t>(catalogue[static_cast<size_t>(i)]->pos);
        if (longest[slot] < 0 || catalogue[static_cast<size_t>(i)]->title.size() >
                                     catalogue[static_cast<size_t>(longest[slot])]->title.size())
            longest[slot] = i;
    }
    std::vector<std::pair<std::string, std::string>> saved = {{"FreePlayer", "1"}};
    for (int slot = 0; slot < game::kSlotCount; ++slot) {
        if (longest[static_cast<size_t>(slot)] < 0) continue;
        const int index = longest[static_cast<size_t>(slot)];
        saved.push_back({game::UpgradeKey(index), "1"});
        saved.push_back({game::ElevenKey(slot), std::to_string(index)});
    }
    return saved;
}

}  // namespace

TEST(NamePlates, NeverOverlapNeverLeaveThePitchAndHoldTheirLabels) {
    const auto fielded = LongestNamesFielded();
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> saved;
        const char* language;
    };
    std::vector<Case> cases;
    for (const char* language : {"English", "Türkçe"}) {
        cases.push_back({"empty slots", {}, language});
        cases.push_back({"empty slots, large text", {{"LargeText", "1"}}, language});
        cases.push_back({"the longest names", fielded, language});
        auto large = fielded;
        large.push_back({"LargeText", "1"});
        cases.push_back({"the longest names, large text", large, language});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " in " + c.language);
        gametest::SavedGame g(c.saved, c.language);
        g.Seconds(0.2);
        const engine::Scene& scene = g.Scene();
        const Box pitch = SpriteBox(scene, "Pitch/PitchRenderer");
        std::vector<Box> plates, rings;
        for (const char* slot : kSlotNames) {
            const std::string marker = std::string(kMarkers) + "Marker" + slot;
            plates.push_back(SpriteBox(scene, marker + "/NamePlate"));
            rings.push_back(SpriteBox(scene, marker + "/Base"));
            const Box label = LabelBox(g, marker + "/NamePlate/Name");
            EXPECT_TRUE(label.Inside(plates.back()))
                << slot << ": \"" << g.TextAt(marker + "/NamePlate/Name") << "\" " << label
                << " outside its plate " << plates.back();
        }
        for (size_t i = 0; i < plates.size(); ++i) {
            EXPECT_TRUE(plates[i].Inside(pitch))
                << kSlotNames[i] << "'s plate " << plates[i] << " leaves the pitch " << pitch;
            for (size_t j = 0; j < plates.size(); ++j) {
                if (i == j) continue;
                EXPECT_FALSE(plates[i].Overlaps(plates[j]))
                    << kSlotNames[i] << "'s plate over " << kSlotNames[j] << "'s";
                EXPECT_FALSE(plates[i].Overlaps(rings[j]))
                    << kSlotNames[i] << "'s plate under " << kSlotNames[j] << "'s marker";
            }
        }
    }
}

// An empty slot names its position as that language's football writes it, and a fielded
// player's name stays when the language changes.
TEST(NamePlates, EmptySlotsShowTheLanguagesPositionCodes) {
    {
        // One game at a time: the subsystems' instances are process-wide.
        gametest::SavedGame english({}, "English");
        english.Seconds(0.1);
        const std::string lb = std::string(kMarkers) + "MarkerLB/NamePlate/Name";
        const std::string st = std::string(kMarkers) + "MarkerST/NamePlate/Name";
        EXPECT_EQ(english.TextAt(lb), "LB");
        const std::string striker = english.TextAt(st);  // a gifted first player
        EXPECT_NE(striker, "ST");
        english.runner->GetLocalisation().SetLanguage("Türkçe");
        english.Seconds(0.1);
        EXPECT_EQ(english.TextAt(lb), "SLB");
        EXPECT_EQ(english.TextAt(st), striker) << "a player's name is the same in every language";
    }

    // A new club's gifted first players stand on GK, CM and ST; the other slots are empty.
    gametest::SavedGame turkish({}, "Türkçe");
    turkish.Seconds(0.1);
    const std::pair<const char*, const char*> codes[] = {
        {"LCB", "SL STP"}, {"RCB", "SĞ STP"}, {"LB", "SLB"}, {"RB", "SĞB"},
        {"LM", "SLO"},     {"RM", "SĞO"},     {"LW", "SLK"}, {"RW", "SĞK"}};
    for (const auto& [slot, code] : codes)
        EXPECT_EQ(turkish.TextAt(std::string(kMarkers) + "Marker" + slot + "/NamePlate/Name"), code)
            << slot;
}
