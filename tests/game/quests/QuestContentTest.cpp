/*
 * Checks the game's own quest list and the panel that shows it. Three tests start a MainScene:
 * they walk the manager's quests for order and growing goals, look at the rows of a new game, and
 * measure the texts against the boxes they are drawn in. The last test leaves the scene alone,
 * writes small content folders and runs the program on them, to see bad quest data end the load
 * with an error.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/FontCache.h"
#include "engine/assets/SdlLibraries.h"
#include "engine/run/RunTestSupport.h"
#include "engine/text/Culture.h"
#include "engine/text/Localisation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/MainScene.h"
#include "game/economy/DoubleUtilities.h"
#include "game/quests/QuestContainer.h"
#include "game/quests/QuestManager.h"

namespace {

using game::QuestType;

// The tests append child paths to this one, so a panel moved within the main scene is followed by
// changing this line.
const char* const kPanel = "Canvas/Panels/QuestPanel";

// The manager belongs to the scene, so the reference must not be used after the game object is
// gone.
const game::QuestManager& Book(gametest::MainScene& game) {
    const auto* book = game.At("Quests").Get<game::QuestManager>();
    EXPECT_NE(book, nullptr);
    return *book;
}

// The width a label's text takes in the game's font.
int TextWidth(engine::FontCache& fonts, const engine::Text& label, const std::string& text) {
    int w = 0, h = 0;
    // Measures without drawing. The font is picked by the label's own bold flag and size, so a
    // label restyled in the scene is measured in its new style.
    TTF_SizeUTF8(fonts.Get(label.bold, static_cast<int>(label.fontSize)), text.c_str(), &w, &h);
    return w;
}

}  // namespace

TEST(QuestContent, TheBookLeadsANewClubThroughTheGameWithGrowingGoals) {
    gametest::MainScene game;
    const std::vector<game::Quest>& quests = Book(game).quests;
    ASSERT_GE(quests.size(), 30u);
    // Holds the latest quest seen of each kind, to compare with the next one of that kind. The
    // pointers stay good because the list does not change during the walk.
    std::map<QuestType, const game::Quest*> last;
    std::map<QuestType, size_t> first;
    for (size_t i = 0; i < quests.size(); ++i) {
        SCOPED_TRACE(i);
        const game::Quest& q = quests[i];
        EXPECT_NE(q.Type, QuestType::AdsWatch) << "the game shows no advertisements";
        EXPECT_FALSE(game::QuestTypeName(q.Type).empty());
        EXPECT_GE(q.target, 1);
        EXPECT_GT(q.reward, 0);
        // Paid exactly: gold is a double, and the rewards stay where a float is exact too.
        EXPECT_LE(q.reward, 16777216);
        // Quests are compared only within a kind. The book opens with Click 10, Club House 1 and
        // Click 50: the 50 is measured against the 10, not against the 1 just before it.
        if (auto it = last.find(q.Type); it != last.end()) {
            EXPECT_GT(q.target, it->second->target) << "targets grow within a kind";
            EXPECT_GT(q.reward, it->second->reward) << "rewards grow within a kind";
        }
        last[q.Type] = &q;
        // emplace does nothing when the kind is already there, so the earliest index stays, while
        // the line above overwrites.
        first.emplace(q.Type, i);
    }
    // A new club taps first, then builds its club house, buys and upgrades players, collects
    // gold and plays matches.
    ASSERT_EQ(first.size(), 6u);
    // Six kinds are present and AdsWatch is refused above, so the lookups below find their
    // entries. On a missing kind, operator[] would insert index 0 and compare that.
    EXPECT_EQ(first[QuestType::Click], 0u);
    EXPECT_LT(first[QuestType::Click], first[QuestType::ClubHoseUpgrade]);
    EXPECT_LT(first[QuestType::ClubHoseUpgrade], first[QuestType::BuyPlayers]);
    // Buying and upgrading players must both come before gold, but their order between themselves
    // is left free.
    EXPECT_LT(first[QuestType::BuyPlayers], first[QuestType::Gold]);
    EXPECT_LT(first[QuestType::PlayerUpgrade], first[QuestType::Gold]);
    EXPECT_LT(first[QuestType::Gold], first[QuestType::PlayMatch]);
    // A gold quest is never done the moment it comes in: a new game holds 5000.
    EXPECT_GT(quests[first[QuestType::Gold]].target, 5000);
}

TEST(QuestContent, ANewGameShowsTheFirstThreeQuestsOnThePanel) {
    gametest::MainScene game;
    game.Frames(2);
    const std::string content = std::string(kPanel) + "/Content";
    ASSERT_EQ(game.At(content).ChildCount(), 3u);
    // Two Click quests stand in the panel together: rows follow the order of the list, not one row
    // per kind.
    const char* titles[] = {"Click 10 Times", "Upgrade 1 Club House", "Click 50 Times"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Rows are named after the quest index. In a new game nothing is claimed, so the index
        // equals the place in the panel.
        const std::string row = content + "/Quest" + std::to_string(i);
        EXPECT_EQ(game.At(row + "/Title").Get<engine::Text>()->text, titles[i]);
        EXPECT_TRUE(game.At(row + "/ProgressBar").ActiveSelf());
        EXPECT_FALSE(game.At(row + "/ClaimButton").ActiveSelf());
    }
    EXPECT_FALSE(game.At(std::string(kPanel) + "/AllDone").ActiveSelf());
}

TEST(QuestContent, EveryTitleAndRewardFitsItsRowInBothLanguages) {
    gametest::MainScene game;
    game.Frames(2);
    // Declared before the font cache so that it outlives it.
    engine::SdlLibraries sdl(false);
    ASSERT_TRUE(sdl.Ok()) << sdl.Error();
    engine::FontCache fonts(std::string(PT_CONTENT_DIR) + "/fonts");
    // The first row stands for all the others: every title and reward in the book is measured
    // against its boxes.
    const std::string row = std::string(kPanel) + "/Content/Quest0";
    const engine::SceneObject& titleBox = game.At(row + "/Title");
    const engine::SceneObject& coinBox = game.At(row + "/Reward/CoinText");
    const engine::SceneObject& claimBox = game.At(row + "/ClaimButton/Label");
    const float titleWidth = titleBox.Rect()->ScreenRect().width;
    const float coinWidth = coinBox.Rect()->ScreenRect().width;
    const float claimWidth = claimBox.Rect()->ScreenRect().width;
    ASSERT_GT(titleWidth, 0);
    // This is the running game's own localisation, so switching its language also changes the
    // titles the manager builds.
    engine::Localisation& loc = game.runner->GetLocalisation();
    const game::QuestManager& book = Book(game);
    for (const char* language : {"English", "Türkçe"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(loc.SetLanguage(language));
        for (const game::Quest& q : book.quests) {
            // Built by the manager and not read from a row, because the panel shows three quests
            // and the whole book has to fit.
            const std::string title = book.GetQuestTitle(q);
            EXPECT_LE(TextWidth(fonts, *titleBox.Get<engine::Text>(), title), titleWidth) << title;
            const std::string reward =
                game::DoubleUtilities::ToIdleNotation(q.reward, engine::Culture::Invariant());
            EXPECT_LE(TextWidth(fonts, *coinBox.Get<engine::Text>(), reward), coinWidth) << reward;
        }
        const std::string claim = loc.Get("quests.claim");
        EXPECT_LE(TextWidth(fonts, *claimBox.Get<engine::Text>(), claim), claimWidth) << claim;
        const engine::SceneObject& hint = game.At(std::string(kPanel) + "/Hint");
        const std::string hintText = loc.Get("quests.hint");
        EXPECT_LE(TextWidth(fonts, *hint.Get<engine::Text>(), hintText),
                  hint.Rect()->ScreenRect().width)
            << hintText;
    }
}

TEST(QuestContent, AQuestThatCannotBeDoneStopsTheLoad) {
    struct Case {
        const char* quest;
        const char* error;
    };
    // The path in each error says quests/1 because a valid quest is written before the bad one, at
    // index 0. That first quest has no reward and draws no error, so a reward may be left out, but
    // a given one may not be negative.
    const Case cases[] = {
        {R"({"Type": "Click", "target": 0, "reward": 100})",
         "data/quests.json: /items/0/quests/1/target: expected an integer of at least 1, found "
         "0\n"},
        {R"({"Type": "Gold", "target": -5000, "reward": 100})",
         "data/quests.json: /items/0/quests/1/target: expected an integer of at least 1, found "
         "-5000\n"},
        {R"({"Type": "Click", "target": 10, "reward": -1})",
         "data/quests.json: /items/0/quests/1/reward: expected an integer of at least 0, found "
         "-1\n"},
        {R"({"Type": "Ads", "target": 10, "reward": 1})",
         "data/quests.json: /items/0/quests/1/Type: expected one of: Click, BuyPlayers, "
         "PlayMatch, AdsWatch, ClubHoseUpgrade, PlayerUpgrade, Gold\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quest);
        run_test::TempDir dir;
        // The scene has no objects. Listing the quest file as an asset is enough to have it read
        // and checked.
        run_test::WriteFile(dir / "content/scenes/main.json",
                            R"({"assets": ["data/quests.json"], "objects": []})");
        run_test::WriteFile(dir / "content/data/quests.json",
                            std::string(R"({"type": "QuestList", "items": [{"id": "book", )"
                                        R"("quests": [{"Type": "Click", "target": 1}, )") +
                                c.quest + "]}]}");
        const auto r = run_test::RunProgram(
            dir.path,
            "--headless --content content --save-dir save --culture en-US --language "
            "English");
        EXPECT_EQ(r.status, 2);
        // The whole error output is compared, so a second message would fail the test too.
        EXPECT_EQ(r.err, c.error);
        // The test never makes this folder, so finding it would mean that the program did.
        EXPECT_FALSE(std::filesystem::exists(dir / "save")) << "no save is touched";
    }
}
