/*
 * Measures every text the match screen, the tutorial and the league panels can show against the
 * box of the label that shows it. The boxes come from the running main scene, while glyph widths
 * come straight from SDL_ttf, so a translation that is too long fails here without a picture being
 * drawn. Fit does the measuring; the first test feeds it localised texts and commentary lines in
 * English and Turkish, the second the names of the league teams. The scene must have played its
 * opening frames before a box is read, and the SDL libraries must be up before a font is asked
 * for.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/FontCache.h"
#include "engine/assets/SdlLibraries.h"
#include "engine/text/Localisation.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/MainScene.h"
#include "game/league/LeagueManager.h"
#include "game/league/MatchEngine.h"
#include "game/league/TeamSO.h"

namespace {

// Answers whether a text fits a label, using the label's own font settings and the box it has on
// screen. It only borrows the font cache, so the cache has to outlive it. The checks that return
// false leave the measured numbers in `why`, which the tests print on failure.
struct Fit {
    engine::FontCache& fonts;

    // The size is cut to a whole number because fonts are opened at whole point sizes: a label at
    // 23.7 is measured at 23.
    TTF_Font* Font(const engine::Text& label) const {
        return fonts.Get(label.bold, static_cast<int>(label.fontSize));
    }
    // SDL_ttf reports a height as well, but height is judged by line count and line skip, so only
    // the width is kept.
    int Width(const engine::Text& label, const std::string& text) const {
        int w = 0, h = 0;
        TTF_SizeUTF8(Font(label), text.c_str(), &w, &h);
        return w;
    }
    // The lines a wrapping label breaks the text into, word by word.
    int Lines(const engine::Text& label, const std::string& text, float width) const {
        // Splitting on whitespace makes a run of spaces, or a line break in the text, count as one
        // place to wrap.
        std::istringstream words(text);
        std::string line, word;
        int lines = 0;
        while (words >> word) {
            // A word is tried together with the line so far, space included, because the space
            // takes width too. In a box 100 wide, words of 60 and 50 do not share a line, so the
            // second starts a new one.
            const std::string longer = line.empty() ? word : line + " " + word;
            // The check for an empty line keeps a single word wider than the box from first
            // counting a line with nothing on it; such a word takes one line and its excess width
            // is not reported.
            if (!line.empty() && Width(label, longer) > width) {
                ++lines;
                line = word;
            } else {
                line = longer;
            }
        }
        // The loop counts a line only when the next one begins, so the last line is added here.
        // Text with no words gives 0 lines.
        return lines + (line.empty() ? 0 : 1);
    }
    // Whether the text stays inside the label's box: one line for a label that does not wrap,
    // as many lines as its height holds for one that does.
    bool Fits(const engine::SceneObject& o, const std::string& text, std::string& why) const {
        const engine::Text& label = *o.Get<engine::Text>();
        const engine::Rect box = o.Rect()->ScreenRect();
        // A label that does not wrap is judged by width alone; its height is not looked at. `why`
        // shows the box in whole units, but the comparison uses the exact width.
        if (!label.wrap) {
            const int w = Width(label, text);
            why = std::to_string(w) + " wide in " + std::to_string(static_cast<int>(box.width));
            return w <= box.width;
        }
        const int lines = Lines(label, text, box.width);
        // The line skip is the distance from one baseline to the next, so three lines at a skip of
        // 30 need 90, the gap under the last line included.
        const int height = lines * TTF_FontLineSkip(Font(label));
        why = std::to_string(lines) + " lines, " + std::to_string(height) + " high in " +
              std::to_string(static_cast<int>(box.height));
        return height <= box.height;
    }
    // Whether a one-line label that shrinks its text (a name the label cannot know in
    // advance) shows the whole text at its smallest size, without cutting it short.
    bool FitsShrunk(const engine::SceneObject& o, const std::string& text, std::string& why) const {
        const engine::Text& label = *o.Get<engine::Text>();
        // A label with no smallest size does not shrink, so it is held to the ordinary check at
        // its normal size.
        if (label.minFontSize <= 0) return Fits(o, text, why);
        int w = 0, h = 0;
        // Only the smallest size matters: a text that fits there can be shown whole, and one that
        // does not would still be cut after all the shrinking.
        TTF_SizeUTF8(fonts.Get(label.bold, static_cast<int>(label.minFontSize)), text.c_str(), &w,
                     &h);
        const engine::Rect box = o.Rect()->ScreenRect();
        why = std::to_string(w) + " wide at the smallest size in " +
              std::to_string(static_cast<int>(box.width));
        return w <= box.width;
    }
};

// Collects, parent before children, each object that has a localised key, a text and a rectangle,
// which are the three things the checks read. Whether an object is active is not asked, so hidden
// panels are measured as well. The pointers belong to the scene and hold only while its objects
// live.
void LocalizedLabels(const engine::SceneObject& o, std::vector<const engine::SceneObject*>& out) {
    if (o.Get<engine::LocalizedText>() && o.Get<engine::Text>() && o.Rect()) out.push_back(&o);
    for (const auto& c : o.Children()) LocalizedLabels(*c, out);
}

}  // namespace

// Goes through the texts in two groups: labels that carry their own key, found by walking the
// tree, and texts that code writes into a label at run time, which have to be listed here by key.
// A new run-time text is therefore not covered until it is added to this test.
TEST(MatchScreenFit, EveryLabelOfTheMatchScreenAndTheTutorialFitsItsBoxInBothLanguages) {
    gametest::MainScene game;
    // Past the first tutorial panel's growth: boxes are measured at their full size.
    game.Frames(40);
    // Declared before the cache so that it is destroyed after it: SDL_ttf fonts have to be closed
    // before the library shuts down.
    engine::SdlLibraries sdl(false);
    ASSERT_TRUE(sdl.Ok()) << sdl.Error();
    engine::FontCache fonts(std::string(PT_CONTENT_DIR) + "/fonts");
    const Fit fit{fonts};
    engine::Localisation& loc = game.runner->GetLocalisation();

    std::vector<const engine::SceneObject*> labels;
    LocalizedLabels(game.At("Canvas/MatchScreen"), labels);
    LocalizedLabels(game.At("TutorialCanvas"), labels);
    // Guards against a walk that finds nothing, for instance after a rename in the scene, which
    // would let the loop over the labels pass without measuring anything.
    ASSERT_GT(labels.size(), 30u);
    const engine::SceneObject& caption = game.At("Canvas/MatchScreen/Pitch/Caption");
    const engine::SceneObject& line = game.At("Canvas/MatchScreen/Templates/AnnouncerLine");
    const engine::SceneObject& state = game.At("Canvas/MatchScreen/StateText");
    const game::MatchEngine& engine = *game.At("Match").Get<game::MatchEngine>();

    for (const char* language : {"English", "Türkçe"}) {
        SCOPED_TRACE(language);
        // A language that failed to load would leave the one before it in place, and the pass
        // would measure the same texts twice, so the test stops.
        ASSERT_TRUE(loc.SetLanguage(language));
        std::string why;
        for (const engine::SceneObject* o : labels) {
            // The text is looked up by key instead of read from the label, so it does not matter
            // what the label shows at the moment.
            const std::string text = loc.Get(o->Get<engine::LocalizedText>()->key);
            EXPECT_TRUE(fit.Fits(*o, text, why)) << o->Path() << " \"" << text << "\": " << why;
        }
        // What the engine and the pitch picture write at run time.
        for (const char* move : {"pass", "dribble", "shoot", "press", "grab"})
            for (const char* end : {"", ".ok", ".fail"}) {
                // Builds the three keys of a move: "match.pitch.pass" while it runs, then
                // "match.pitch.pass.ok" or "match.pitch.pass.fail".
                const std::string text = loc.Get(std::string("match.pitch.") + move + end);
                EXPECT_TRUE(fit.Fits(caption, text, why)) << text << ": " << why;
            }
        for (const char* key : {"match.state.attack", "match.state.defence"})
            EXPECT_TRUE(fit.Fits(state, loc.Get(key), why)) << key << ": " << why;
        // The league list's title and the ranks' league, in every league and as its champion.
        const int leagues = game::LeagueManager::instance->LeagueCount();
        // The loops below build keys from the league's number, so a change in the number of
        // leagues stops the test here and calls for a look at the texts.
        ASSERT_EQ(leagues, 6);
        for (int league = 1; league <= leagues; ++league)
            for (const std::string kind : {"league.title.", "league.champion."})
                for (const char* path : {"Canvas/Panels/LeaguePanel/Title",
                                         "Canvas/Panels/LeaderboardPanel/LeagueName"}) {
                    // Both labels show either kind of text, so six leagues give 24 checks in each
                    // language.
                    const std::string key = kind + std::to_string(league);
                    EXPECT_TRUE(fit.Fits(game.At(path), loc.Get(key), why))
                        << path << " " << key << ": " << why;
                }
        // The explanation of each league after the first, and its button.
        for (int league = 2; league <= leagues; ++league) {
            // Numbering starts at 2 because the first league has no explanation; the button's key
            // carries no number, so it is the same text each time.
            const std::string n = std::to_string(league);
            const char* const intro = "Canvas/Panels/LeaguePanel/TierIntro/Card/";
            for (const auto& [label, key] :
                 {std::pair<std::string, std::string>{"Title", "league.intro.title." + n},
                  {"Body", "league.intro.body." + n},
                  {"OkButton/Label", "league.intro.ok"}})
                EXPECT_TRUE(fit.Fits(game.At(intro + label), loc.Get(key), why))
                    << key << ": " << why;
        }
        // The result card's line of what was paid, at its longest, and the news of a
        // promotion or a title above it.
        std::vector<std::string> paidKeys = {"league.paid.left", "events.paid.left"};
        for (int league = 1; league <= leagues; ++league) {
            // A promotion leads into a league, so there is no such news for league 1, while the
            // title can be won in all six. With the two keys for a match left, that makes 13.
            if (league > 1) paidKeys.push_back("league.promoted." + std::to_string(league));
            paidKeys.push_back("league.crowned." + std::to_string(league));
        }
        for (const std::string& key : paidKeys)
            EXPECT_TRUE(fit.Fits(game.At("Canvas/Panels/LeaguePanel/MatchPanel/Card/PaidText"),
                                 loc.Get(key), why))
                << key << ": " << why;
        // The engine keeps its commentary in a separate array for each language instead of in the
        // localisation, so the arrays have to be chosen by hand to match the language being
        // checked.
        const bool turkish = std::string(language) == "Türkçe";
        for (const auto* lines :
             {turkish ? &engine.announcerPassSuccessfulTR : &engine.announcerPassSuccessfulEN,
              turkish ? &engine.announcerPassUnsuccessfulTR : &engine.announcerPassUnsuccessfulEN,
              turkish ? &engine.announcerDribbleSuccessfulTR : &engine.announcerDribbleSuccessfulEN,
              turkish ? &engine.announcerDribbleUnsuccessfulTR
                      : &engine.announcerDribbleUnsuccessfulEN,
              turkish ? &engine.announcerShootSuccessfulTR : &engine.announcerShootSuccessfulEN,
              turkish ? &engine.announcerShootUnsuccessfulTR : &engine.announcerShootUnsuccessfulEN,
              turkish ? &engine.announcerPressSuccessfulTR : &engine.announcerPressSuccessfulEN,
              turkish ? &engine.announcerPressUnsuccessfulTR : &engine.announcerPressUnsuccessfulEN,
              turkish ? &engine.announcerGrabSuccessfulTR : &engine.announcerGrabSuccessfulEN,
              turkish ? &engine.announcerGrabUnsuccessfulTR : &engine.announcerGrabUnsuccessfulEN,
              turkish ? &engine.announcerMoveTR : &engine.announcerMoveEN,
              turkish ? &engine.announcerBallLostTR : &engine.announcerBallLostEN,
              turkish ? &engine.announcerBallWonTR : &engine.announcerBallWonEN}) {
            // An empty array would make the loop below pass without a single line measured.
            ASSERT_FALSE(lines->empty());
            // With the longest names of the catalogue and of the generated rivals.
            const game::AnnouncerLine::Source names{0, 0, "Mehmet Ali Sarıgül",
                                                    "Joaquín Albarracín", "G. Jovanović"};
            for (const std::string& text : *lines) {
                // The names go in before measuring, since a line that fits with its placeholders
                // may not fit once real names stand in their place.
                const std::string named = game::MatchEngine::WithNames(text, names);
                EXPECT_TRUE(fit.Fits(line, named, why)) << named << ": " << why;
            }
        }
    }
}

// Team names are data and not translated, so one pass with no language switch is enough. They vary
// in length beyond what the layout can plan for, hence the check at the smallest font size.
TEST(MatchScreenFit, EveryLeagueTeamsNameFitsItsRowTheMatchCardAndTheRanks) {
    gametest::MainScene game;
    game.Frames(40);
    engine::SdlLibraries sdl(false);
    ASSERT_TRUE(sdl.Ok()) << sdl.Error();
    engine::FontCache fonts(std::string(PT_CONTENT_DIR) + "/fonts");
    const Fit fit{fonts};
    // The manager is reached through its static instance, which belongs to the scene above; `game`
    // has to stay alive while the ladders are read.
    const game::LeagueManager& league = *game::LeagueManager::instance;
    std::string why;
    for (int n = 1; n <= league.LeagueCount(); ++n)
        for (const game::TeamSO* team : league.Ladder(n))
            for (const char* path : {"Canvas/Panels/LeaguePanel/Templates/TeamRow/Name",
                                     "Canvas/Panels/LeaguePanel/MatchPanel/Card/OpponentTeamName",
                                     "Canvas/Panels/LeaderboardPanel/Templates/RankRow/Name"})
                EXPECT_TRUE(fit.FitsShrunk(game.At(path), team->teamName, why))
                    << path << " \"" << team->teamName << "\": " << why;
}
