/*
 * Checks the rules for a typed team name and what the game shows for a saved one. One table runs
 * names through CheckTeamName and compares the problem, the acceptance, the kept name and the
 * refusal key. The ShownTeamName tests write straight to the preferences, past the typing rules,
 * and read the name back through the scene. NoEmoji plays the font in both halves, so the football
 * is refused when typed and replaced by the default when saved.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/Localisation.h"
#include "game/GameTestScene.h"
#include "game/profile/SaveKeys.h"
#include "game/profile/TeamName.h"

namespace {

using game::CheckTeamName;
using game::TeamNameProblem;

// A font without the football and the trophy emoji, as the game's font is.
bool NoEmoji(char32_t c) {
    return c != U'\u26BD' && c != U'\U0001F3C6';
}

// One row of the table. The typed name is a std::string, not a const char*, because one case holds
// a zero byte, which would end a C string after "FC"; that row passes its length of 8.
struct NameCase {
    const char* label;
    std::string typed;
    TeamNameProblem problem;
    std::string saved;  // the name kept when accepted
};

TEST(TeamName, RulesForATypedName) {
    // The limit is 20 characters, counted after trimming: 2 spaces, 20 letters and 2 spaces are 24
    // typed characters and still pass. A tab or a carriage return at the end is refused, so
    // trimming must not drop it before the control check sees it.
    const NameCase cases[] = {
        {"a plain name", "Kadikoy Lions", TeamNameProblem::None, "Kadikoy Lions"},
        {"empty", "", TeamNameProblem::Empty, ""},
        {"spaces only", "   ", TeamNameProblem::Empty, ""},
        {"no-break spaces only", "\u00a0\u3000", TeamNameProblem::Empty, ""},
        {"spaces around are trimmed", "  FC Moda \u00a0", TeamNameProblem::None, "FC Moda"},
        {"one character", "X", TeamNameProblem::None, "X"},
        {"20 characters", std::string(20, 'W'), TeamNameProblem::None, std::string(20, 'W')},
        {"21 characters", std::string(21, 'W'), TeamNameProblem::TooLong, ""},
        {"20 characters and spaces around", "  " + std::string(20, 'a') + "  ",
         TeamNameProblem::None, std::string(20, 'a')},
        {"a tab inside", "FC\tPitch", TeamNameProblem::ControlCharacter, ""},
        {"a tab at the end", "FC Pitch\t", TeamNameProblem::ControlCharacter, ""},
        {"a line break", "FC\nPitch", TeamNameProblem::ControlCharacter, ""},
        {"a carriage return", "FC Pitch\r", TeamNameProblem::ControlCharacter, ""},
        {"a Unicode line separator", "FC\u2028Pitch", TeamNameProblem::ControlCharacter, ""},
        {"a delete character", "FC\x7fPitch", TeamNameProblem::ControlCharacter, ""},
        {"a zero byte", std::string("FC\0Pitch", 8), TeamNameProblem::ControlCharacter, ""},
        {"Turkish letters", "Şişli Güçlü İğdır FK", TeamNameProblem::None, "Şişli Güçlü İğdır FK"},
        // 20 letters of two bytes each: characters count, not bytes.
        {"20 Turkish letters", "ĞÜŞİÖÇğüşıöçĞÜŞİÖÇğü", TeamNameProblem::None,
         "ĞÜŞİÖÇğüşıöçĞÜŞİÖÇğü"},
        {"21 Turkish letters", "ĞÜŞİÖÇğüşıöçĞÜŞİÖÇğüş", TeamNameProblem::TooLong, ""},
        {"an emoji the font lacks", "FC \u26BD", TeamNameProblem::Unshowable, ""},
        {"an emoji the font has", "FC \U0001F600", TeamNameProblem::None, "FC \U0001F600"},
        {"bytes that are not UTF-8", "FC \xff\xfe", TeamNameProblem::NotText, ""},
        {"a cut-off letter", "FC \xc5", TeamNameProblem::NotText, ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.label);
        const game::TeamNameCheck check = CheckTeamName(c.typed, NoEmoji);
        EXPECT_EQ(check.problem, c.problem);
        EXPECT_EQ(check.Accepted(), c.problem == TeamNameProblem::None);
        // A refused name leaves this empty, so no half-checked text can be saved from it.
        EXPECT_EQ(check.name, c.saved);
        // Both sides are bools: the key is empty for an accepted name and filled for a refused
        // one.
        EXPECT_EQ(game::TeamNameRefusalKey(check.problem).empty(), check.Accepted());
    }
}

// The font test is optional. The same text passes without it and is Unshowable with it, so the
// refusal comes from the font test and not from the character itself.
TEST(TeamName, WithoutAFontEveryCharacterCanBeShown) {
    EXPECT_TRUE(CheckTeamName("FC \u26BD").Accepted());
    EXPECT_EQ(CheckTeamName("FC \u26BD", NoEmoji).problem, TeamNameProblem::Unshowable);
}

TEST(TeamName, EachRefusalHasItsOwnMessage) {
    EXPECT_EQ(game::TeamNameRefusalKey(TeamNameProblem::Empty), "profile.name.empty");
    EXPECT_EQ(game::TeamNameRefusalKey(TeamNameProblem::TooLong), "profile.name.toolong");
    EXPECT_EQ(game::TeamNameRefusalKey(TeamNameProblem::ControlCharacter), "profile.name.control");
    EXPECT_EQ(game::TeamNameRefusalKey(TeamNameProblem::Unshowable), "profile.name.unshowable");
}

// A test scene with the game's profile sheet and the NoEmoji font. The scene holds only a pointer
// to the sheet, so the sheet is declared first: members are destroyed in reverse order, and the
// scene goes before it.
class ShownTeamName : public ::testing::Test {
  protected:
    ShownTeamName() {
        // EXPECT and not ASSERT, because the fatal form returns from its function, which a
        // constructor does not allow.
        EXPECT_TRUE(texts.LoadSheet(std::string(PT_CONTENT_DIR) + "/localisation/profile.csv"));
        game.scene->services.localisation = &texts;
        game.scene->services.canShowCharacter = NoEmoji;
    }
    engine::Localisation texts;
    gametest::GameTestScene game;
};

TEST_F(ShownTeamName, ANewClubShowsTheDefaultNameInTheCurrentLanguage) {
    EXPECT_EQ(game::ShownTeamName(*game.scene), "FC PITCH");
    texts.SetLanguage("Türkçe");
    EXPECT_EQ(game::ShownTeamName(*game.scene), texts.Get("profile.name.default", "Türkçe"));
    // Showing the default must not save it: a saved name would win from then on, and the default
    // could no longer follow the language.
    EXPECT_FALSE(game.prefs->HasKey(game::kTeamNameKey));
}

TEST_F(ShownTeamName, ASavedNameIsShown) {
    game.prefs->SetString(game::kTeamNameKey, "Moda Gençlik");
    EXPECT_EQ(game::ShownTeamName(*game.scene), "Moda Gençlik");
}

TEST_F(ShownTeamName, ASavedNameThatBreaksTheRulesShowsTheDefaultAndStaysSaved) {
    // Each entry breaks the rules in its own way: 21 characters against a limit of 20, nothing,
    // only spaces, a tab, an emoji the font lacks, and a byte that is not UTF-8.
    const std::string broken[] = {std::string(21, 'x'), "", "  ", "FC\tPitch", "FC \u26BD", "\xff"};
    for (const std::string& saved : broken) {
        SCOPED_TRACE(saved);
        game.prefs->SetString(game::kTeamNameKey, saved);
        EXPECT_EQ(game::ShownTeamName(*game.scene), "FC PITCH");
        EXPECT_EQ(game.prefs->GetString(game::kTeamNameKey), saved);
    }
    // A name saved as another type of value reads as no name.
    game.prefs->SetInt(game::kTeamNameKey, 7);
    EXPECT_EQ(game::ShownTeamName(*game.scene), "FC PITCH");
    EXPECT_EQ(game.prefs->GetInt(game::kTeamNameKey), 7);
}

TEST(ShownTeamNameWithoutSheets, GivesTheDefaultKey) {
    gametest::GameTestScene game;
    game.scene->services.localisation = nullptr;  // the test scene loads the game's sheets
    // Without sheets there is no text to look up, so the key itself comes back. A saved name needs
    // no sheet and is shown as it is.
    EXPECT_EQ(game::ShownTeamName(*game.scene), game::kDefaultTeamNameKey);
    game.prefs->SetString(game::kTeamNameKey, "Beykoz");
    EXPECT_EQ(game::ShownTeamName(*game.scene), "Beykoz");
}

}  // namespace
