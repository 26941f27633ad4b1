// The real main screen in a landscape window: the pitch, the top bar and the menu in the middle,
// each panel opening beside them instead of over them; the same objects, at the same paths, in
// both shapes, and a window turned while playing lays the screen out again at once.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/AppInfo.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/SavedGame.h"

namespace {

using Game = gametest::SavedGame;

// A club past its first run, with gold to spend.
const std::vector<std::pair<std::string, std::string>> kClub = {
    {"Carrots", "100000"}, {"Tutorial", "1"}, {"TutorialMatch", "1"}, {"FreePlayer", "1"}};

constexpr std::pair<int, int> kDesktop = {1920, 1080};
// 3414 x 1920: the portrait screen from x 1167 to 2247, room on each side.
constexpr engine::Rect kColumn{1167, 0, 1080, 1920};

struct Opening {
    const char* button;
    const char* panel;
    const char* first = nullptr;  // the button that shows `button`, when it is in a panel
};
const Opening kOpenings[] = {
    {"Canvas/TopBar/SettingsButton", "Canvas/Panels/SettingsPanel"},
    {"Canvas/TopBar/InboxButton", "Canvas/Panels/InboxPanel"},
    {"Canvas/TopBar/QuestButton", "Canvas/Panels/QuestPanel"},
    {"Canvas/TopBar/TeamLogo", "Canvas/Panels/ProfilePanel"},
    {"Canvas/TopBar/PassButton", "Canvas/Panels/BattlePassPanel"},
    {"Canvas/BottomBar/HouseButton", "Canvas/Panels/ClubHousePanel"},
    {"Canvas/BottomBar/ElevenButton", "Canvas/Panels/ElevenPanel"},
    {"Canvas/BottomBar/ShopButton", "Canvas/Panels/ShopPanel"},
    {"Canvas/BottomBar/LeaderboardButton", "Canvas/Panels/LeaderboardPanel"},
    {"Canvas/BottomBar/LeagueButton", "Canvas/Panels/LeaguePanel"},
    {"Canvas/BottomBar/EventsButton", "Canvas/Panels/EventsPanel"},
    {"Canvas/Panels/Supporters/FansButton", "Canvas/Panels/Supporters/FansPanel"},
    {"Canvas/Panels/SettingsPanel/Content/StatisticsButton", "Canvas/Panels/StatisticsPanel",
     "Canvas/TopBar/SettingsButton"},
    {"Canvas/Panels/SettingsPanel/Content/TransferButton", "Canvas/Panels/TransferPanel",
     "Canvas/TopBar/SettingsButton"},
};

engine::Rect RectAt(Game& g, const std::string& path) {
    engine::SceneObject* o = g.Scene().Find(path);
    EXPECT_TRUE(o && o->Rect()) << path;
    return o && o->Rect() ? o->Rect()->ScreenRect() : engine::Rect{};
}

bool Inside(const engine::Rect& r, const engine::Rect& box) {
    return r.x >= box.x - 0.01f && r.y >= box.y - 0.01f &&
           r.x + r.width <= box.x + box.width + 0.01f &&
           r.y + r.height <= box.y + box.height + 0.01f;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

std::string Show(const engine::Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + "]";
}

// Where the camera shows the pitch's sprite.
engine::Rect PitchRect(Game& g) {
    engine::SceneObject* pitch = g.Scene().Find("Pitch/PitchRenderer");
    const auto* sprite = pitch ? pitch->Get<engine::SpriteRenderer>() : nullptr;
    EXPECT_NE(sprite, nullptr);
    if (!sprite) return {};
    const engine::Camera& camera = g.Scene().MainCamera();
    const engine::Vec3 p = pitch->WorldPosition();
    const engine::Vec2 c = camera.WorldToScreen({p.x, p.y});
    const float w = sprite->size.x * pitch->WorldScale().x * camera.PixelsPerUnit();
    const float h = sprite->size.y * pitch->WorldScale().y * camera.PixelsPerUnit();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

void Paths(const engine::SceneObject& o, const std::string& at, std::vector<std::string>& out) {
    for (const auto& child : o.Children()) {
        const std::string path = at.empty() ? child->Name() : at + "/" + child->Name();
        out.push_back(path);
        Paths(*child, path, out);
    }
}

}  // namespace

TEST(Landscape, EachPanelOpensBesideTheScreenNotOverIt) {
    for (const char* language : {"English", "Türkçe"}) {
        SCOPED_TRACE(language);
        Game g(kClub, language, kDesktop);
        g.Seconds(0.2);
        ASSERT_EQ(engine::CurrentFrame(), (engine::FrameSize{3414, 1920}));
        for (const char* middle : {"Canvas/TopBar", "Canvas/TeamPowerBar", "Canvas/BottomBar",
                                   "Canvas/Panels/Supporters/FansButton"})
            EXPECT_TRUE(Inside(RectAt(g, middle), kColumn))
                << middle << " " << Show(RectAt(g, middle));
        EXPECT_TRUE(Inside(PitchRect(g), kColumn)) << "the pitch " << Show(PitchRect(g));
        for (const Opening& o : kOpenings) {
            SCOPED_TRACE(o.panel);
            if (o.first) {
                g.Click(o.first);
                g.Seconds(0.8);
            }
            g.Click(o.button);
            g.Seconds(0.8);
            const engine::Rect panel = RectAt(g, o.panel);
            EXPECT_TRUE(g.ActiveAt(o.panel));
            EXPECT_GT(panel.width, 800) << "open, at its size " << Show(panel);
            EXPECT_FALSE(Overlap(panel, kColumn)) << Show(panel);
            EXPECT_TRUE(Inside(panel, {2247, 0, 1167, 1920})) << "on the right " << Show(panel);
            g.Key("Escape");
            g.Key("Escape");
        }
    }
}

// Turned while a panel is open, the window's screen is laid out again in the frame of its new
// shape at once: the panel over the pitch as in portrait, then beside it again.
TEST(Landscape, TurningTheWindowLaysTheScreenOutAgainAtOnce) {
    Game portrait(kClub);
    portrait.Seconds(0.2);
    portrait.Click("Canvas/BottomBar/ShopButton");
    portrait.Seconds(0.8);
    const engine::Rect shopInPortrait = RectAt(portrait, "Canvas/Panels/ShopPanel");
    const engine::Rect barInPortrait = RectAt(portrait, "Canvas/TopBar");
    std::vector<std::string> portraitPaths;
    Paths(portrait.Scene().Root(), "", portraitPaths);
    portrait.runner.reset();

    Game g(kClub, "English", kDesktop);
    g.Seconds(0.2);
    std::vector<std::string> landscapePaths;
    Paths(g.Scene().Root(), "", landscapePaths);
    EXPECT_EQ(landscapePaths, portraitPaths) << "the same objects at the same paths";
    g.Click("Canvas/BottomBar/ShopButton");
    g.Seconds(0.8);
    const engine::Rect shop = RectAt(g, "Canvas/Panels/ShopPanel");
    EXPECT_FALSE(Overlap(shop, kColumn));

    g.runner->GetPlatform().Resize(1080, 1920);
    g.Seconds(0.1);
    EXPECT_EQ(engine::CurrentFrame(), (engine::FrameSize{1080, 1920}));
    EXPECT_EQ(RectAt(g, "Canvas/Panels/ShopPanel"), shopInPortrait);
    EXPECT_EQ(RectAt(g, "Canvas/TopBar"), barInPortrait);

    g.runner->GetPlatform().Resize(2400, 1080);
    g.Seconds(0.1);
    EXPECT_EQ(engine::CurrentFrame(), (engine::FrameSize{4266, 1920}));
    const engine::Rect phoneColumn{1593, 0, 1080, 1920};
    EXPECT_TRUE(Inside(RectAt(g, "Canvas/TopBar"), phoneColumn));
    EXPECT_FALSE(Overlap(RectAt(g, "Canvas/Panels/ShopPanel"), phoneColumn));
}
