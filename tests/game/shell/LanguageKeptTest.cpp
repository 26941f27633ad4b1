#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/SavedGame.h"

namespace {

constexpr const char* kHouseLabel = "Canvas/BottomBar/HouseButton/Label";

}  // namespace

// The player picks Turkish in the settings on an English system; the game comes back in
// Turkish on the same save, but for a start whose --language asks for English.
TEST(LanguageKept, TheSettingsChoiceShowsAtTheNextStart) {
    const std::vector<std::pair<std::string, std::string>> pastTheTutorial = {{"Tutorial", "1"}};
    gametest::SavedGame g(pastTheTutorial);
    g.Seconds(0.1);
    ASSERT_EQ(g.TextAt(kHouseLabel), "Club");
    g.Click("Canvas/TopBar/SettingsButton");
    g.Seconds(0.3);
    g.Click("Canvas/Panels/SettingsPanel/Content/TurkishButton");
    g.Seconds(0.1);
    ASSERT_EQ(g.TextAt(kHouseLabel), "Kulüp");

    g.Start("English");
    g.Seconds(0.1);
    EXPECT_EQ(g.TextAt(kHouseLabel), "Kulüp") << "the system's English does not undo the choice";
    EXPECT_EQ(g.TextAt("Canvas/Panels/SettingsPanel/Content/LanguageLabel"), "Dil: Türkçe");

    g.Start("English", true);
    g.Seconds(0.1);
    EXPECT_EQ(g.TextAt(kHouseLabel), "Club") << "--language English, for this start";

    g.Start("English");
    g.Seconds(0.1);
    EXPECT_EQ(g.TextAt(kHouseLabel), "Kulüp") << "the choice is still the player's";
}
