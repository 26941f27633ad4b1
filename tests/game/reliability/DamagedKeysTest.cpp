// Every key the game saves, damaged as a disk fault or a hand edit leaves it, and what the player
// sees on the next start: the real program, headless, on a club that has played its first league
// match, with one key given a value no game writes. The keys come from the subsystems' SaveKeys
// headers, so that a key added there without a case here fails the suite.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/run/RunTestSupport.h"
#include "engine/store/PreferenceStore.h"
#include "game/ScriptedRun.h"

namespace {

namespace fs = std::filesystem;
using Store = engine::PreferenceStore;

// Every name a SaveKeys header under `root`/src/game gives a saved key or a family of keys (the
// word an indexed key starts with, such as "Upgrade" of "Upgrade3"), with the header naming it.
std::map<std::string, std::string> SavedKeyNames(const fs::path& root) {
    static const std::regex literal(R"re("([A-Za-z][A-Za-z0-9_]*)")re");
    std::map<std::string, std::string> names;
    std::vector<fs::path> headers = {root / "src/game/SaveVersion.h"};
    for (const auto& entry : fs::recursive_directory_iterator(root / "src/game"))
        if (entry.path().filename() == "SaveKeys.h") headers.push_back(entry.path());
    for (const fs::path& header : headers) {
        if (!fs::exists(header)) continue;
        std::ifstream in(header);
        std::string line;
        while (std::getline(in, line)) {
            if (line.find("//") != std::string::npos &&
                line.find("//") < line.find('"'))  // a comment's quotes name no key
                continue;
            for (auto m = std::sregex_iterator(line.begin(), line.end(), literal);
                 m != std::sregex_iterator(); ++m)
                names.emplace((*m)[1].str(), fs::relative(header, root).generic_string());
        }
    }
    return names;
}

// Whether a saved key is the name or one of its family: the name followed by an index.
bool KeyOf(const std::string& key, const std::string& name) {
    if (key == name) return true;
    if (!key.starts_with(name) || key.size() == name.size()) return false;
    const char next = key[name.size()];
    return std::isdigit(static_cast<unsigned char>(next)) != 0;
}

// The names no case covers.
std::vector<std::string> Uncovered(const std::map<std::string, std::string>& names,
                                   const std::set<std::string>& caseKeys) {
    std::vector<std::string> missing;
    for (const auto& [name, header] : names) {
        bool covered = false;
        for (const std::string& key : caseKeys) covered = covered || KeyOf(key, name);
        if (!covered) missing.push_back(name + " (" + header + ")");
    }
    return missing;
}

using Saved = std::map<std::string, std::string>;  // key -> value as text

Saved ReadSave(const fs::path& file) {
    Saved out;
    for (const auto& e : Store::Open(file)->Entries()) out[e.key] = e.value;
    return out;
}

// One damaged key: the damage done to the played club, the script's checks of what the
// player sees on the next start (after its first frames), and what must be saved after it.
struct KeyCase {
    const char* key;
    std::function<void(Store&)> damage;
    std::string sees;
    std::function<std::string(const Saved& before, const Saved& after)> saved = nullptr;
};

// The saved value of `key` after the run, which must be `value`.
auto SavedAs(const char* key, const char* value) {
    return [key, value](const Saved&, const Saved& after) -> std::string {
        const auto at = after.find(key);
        const std::string found = at == after.end() ? "(none)" : at->second;
        return found == value ? "" : std::string(key) + " saved as " + found + ", not " + value;
    };
}
const char* const kOpenClubHouse = "click Canvas/BottomBar/HouseButton\nwait 0.5\n";
const char* const kOpenFans = "click Canvas/Panels/Supporters/FansButton\nwait 0.5\n";
const char* const kOpenLeague = "click Canvas/BottomBar/LeagueButton\nwait 0.5\n";
const char* const kOpenEvents = "click Canvas/BottomBar/EventsButton\nwait 0.5\n";
const char* const kOpenSettings = "click Canvas/TopBar/SettingsButton\nwait 0.5\n";
const std::string kOpenStatistics = std::string(kOpenSettings) +
                                    "click Canvas/Panels/SettingsPanel/Content/StatisticsButton\n"
                                    "wait 0.5\n";
const char* const kStats = "expect-text Canvas/Panels/StatisticsPanel/Content/";
const char* const kOpenQuests = "click Canvas/TopBar/QuestButton\nwait 0.5\n";
const char* const kOpenPass = "click Canvas/TopBar/PassButton\nwait 0.5\n";
const char* const kOpenProfile = "click Canvas/TopBar/TeamLogo\nwait 0.5\n";
const char* const kOpenShop = "click Canvas/BottomBar/ShopButton\nwait 0.5\n";
const char* const kStartLeagueMatch =
    "click Canvas/BottomBar/LeagueButton\nwait 0.5\n"
    "click Canvas/Panels/LeaguePanel/Teams/Content/Slot1/TeamRow\nwait 0.6\n"
    "click Canvas/Panels/LeaguePanel/MatchPanel/Card/StartButton\nframes 2\n"
    "expect-active Canvas/MatchScreen true\n";
const char* const kGold = "expect-text Canvas/TopBar/GoldCounter/GoldText ";
const char* const kGems = "expect-text Canvas/TopBar/GemCounter/GemText ";
const char* const kHouseLine =
    "expect-text Canvas/Panels/ClubHousePanel/Content/ClubHouseLevelText ";
const char* const kPassLevel = "expect-text Canvas/Panels/BattlePassPanel/Window/LevelText ";
const char* const kPassXp = "expect-text Canvas/Panels/BattlePassPanel/Window/XpBar/XpText ";
const char* const kPassTimer = "expect-text Canvas/Panels/BattlePassPanel/Window/TimerText ";

std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& l : lines) out += l + (l.ends_with("\n") ? "" : "\n");
    return out;
}

std::vector<KeyCase> Cases() {
    // The played club: 3.55k gold after its first frames, 10 gems, the first Bronze team beaten (2
    // wins), pass level 2 with 33 XP, the tap income at 1, the first three quests under way.
    const std::string clubAsItWas =
        Lines({std::string(kGold) + "3.55k", std::string(kGems) + "10"});
    return {
        // ---- economy
        {"Carrots", [](Store& s) { s.SetString("Carrots", "-12"); },
         Lines({std::string(kGold) + "0", std::string(kGems) + "10"})},
        {"Gem", [](Store& s) { s.SetInt("Gem", -5); },
         Lines({std::string(kGems) + "0", std::string(kGold) + "3.55k"})},
        {"Increment", [](Store& s) { s.SetInt("Increment", -3); },
         Lines({kOpenClubHouse, std::string(kHouseLine) + "LEVEL 1 · TAP 1 → 2"})},
        {"OldGoldIncrement",
         [](Store& s) {
             s.SetInt("OldGoldIncrement", -7);
             s.SetInt("Increment", 4);
             s.SetInt("IsDoubleActive", 1);
             s.SetString("DoubleStartTime", "2026-12-23T05:00:00Z");
         },
         Lines({kOpenClubHouse, std::string(kHouseLine) + "LEVEL 1 · TAP 1 → 2"})},
        {"IsDoubleActive", [](Store& s) { s.SetInt("IsDoubleActive", 7); },
         Lines({"expect-active Canvas/GoldDoubling/Badge false", kOpenClubHouse,
                std::string(kHouseLine) + "LEVEL 1 · TAP 1 → 2"})},
        {"DoubleStartTime",
         [](Store& s) {
             s.SetString("DoubleStartTime", "yesterday");
             s.SetInt("OldGoldIncrement", 1);
             s.SetInt("Increment", 2);
             s.SetInt("IsDoubleActive", 1);
         },
         Lines({"expect-active Canvas/GoldDoubling/Badge false", kOpenClubHouse,
                std::string(kHouseLine) + "LEVEL 1 · TAP 1 → 2"})},
        {"FixPanel", [](Store& s) { s.SetInt("FixPanel", -9); },
         Lines({kOpenSettings, "expect-active Canvas/Panels/SettingsPanel/Content/FixPanel false",
                clubAsItWas})},
        {"FanLevel", [](Store& s) { s.SetInt("FanLevel", -2); },
         Lines({kOpenFans,
                "expect-text Canvas/Panels/Supporters/FansPanel/AdsRow/FanAdsText +0% income"})},
        {"FansNumber", [](Store& s) { s.SetInt("FansNumber", -100); },
         Lines({"expect-text Canvas/Panels/Supporters/FansButton/FansNumberMenuText 1415"})},
        {"EarnedTaps", [](Store& s) { s.SetString("EarnedTaps", "-50"); }, clubAsItWas,
         SavedAs("EarnedTaps", "0")},
        {"EarnedPassive", [](Store& s) { s.SetString("EarnedPassive", "lots"); }, clubAsItWas},
        {"EarnedOffline", [](Store& s) { s.SetString("EarnedOffline", "inf"); }, clubAsItWas},
        {"EarnedLeague", [](Store& s) { s.SetString("EarnedLeague", "-1e9"); }, clubAsItWas},
        {"EarnedEvents", [](Store& s) { s.SetInt("EarnedEvents", 3); }, clubAsItWas},
        {"EarnedQuests", [](Store& s) { s.SetString("EarnedQuests", "nan"); }, clubAsItWas},
        {"EarnedPassGold", [](Store& s) { s.SetString("EarnedPassGold", ""); }, clubAsItWas},
        {"EarnedEnergy", [](Store& s) { s.SetString("EarnedEnergy", "1e400"); }, clubAsItWas},
        {"EarnedGifts", [](Store& s) { s.SetString("EarnedGifts", "12abc"); }, clubAsItWas},
        {"BuyAmount", [](Store& s) { s.SetInt("BuyAmount", 7); },
         Lines({kOpenShop, "expect-text Canvas/Panels/ShopPanel/BuyAmountSwitch/Amount ×1"})},
        {"WinNumber", [](Store& s) { s.SetInt("WinNumber", -3); },
         Lines({kOpenFans,
                "expect-text Canvas/Panels/Supporters/FansPanel/WinsRow/WinNumberText 0"})},
        // A player whose level is damaged is not owned, and leaves the eleven: the team power
        // (59) loses the player's 8, and the player shop sells the player again.
        {"Upgrade1", [](Store& s) { s.SetInt("Upgrade1", -4); },
         Lines({"expect-text Canvas/TeamPowerBar/TeamPowerText 51"})},
        // A slot naming no player is empty: the power loses the 10 of the player it held.
        {"Eleven1", [](Store& s) { s.SetInt("Eleven1", 9999); },
         Lines({"expect-text Canvas/TeamPowerBar/TeamPowerText 49"})},
        // ---- display settings
        // A display choice that is no choice is the default one.
        {"NumberStyle", [](Store& s) { s.SetInt("NumberStyle", 42); },
         Lines({clubAsItWas, kOpenSettings,
                "expect-text Canvas/Panels/SettingsPanel/Content/NumberStyleButton/Label NUMBERS "
                "1.50M"})},
        {"ReducedMotion", [](Store& s) { s.SetString("ReducedMotion", "yes"); },
         Lines({kOpenSettings,
                "expect-text Canvas/Panels/SettingsPanel/Content/MotionButton/Label MOTION ON"})},
        {"LargeText", [](Store& s) { s.SetInt("LargeText", -1); },
         Lines({kOpenSettings,
                "expect-text Canvas/Panels/SettingsPanel/Content/TextSizeButton/Label TEXT "
                "NORMAL"})},
        // ---- league and events
        {"Level", [](Store& s) { s.SetInt("Level", -4); },
         Lines({kOpenLeague, "expect-text Canvas/Panels/LeaguePanel/Title Bronze League"})},
        {"league", [](Store& s) { s.SetInt("league", -3); },
         Lines({kOpenLeague, "expect-text Canvas/Panels/LeaguePanel/Title Bronze League"})},
        // A league's explanation not known to be closed is shown again, never lost.
        {"LeagueIntro",
         [](Store& s) {
             s.SetInt("league", 2);
             s.SetInt("Level", 0);
             s.SetInt("LeagueIntro", -5);
         },
         Lines({kOpenLeague, "expect-active Canvas/Panels/LeaguePanel/TierIntro true"})},
        {"VictoryTrophy", [](Store& s) { s.SetInt("VictoryTrophy", -3000); }, clubAsItWas},
        {"trophy", [](Store& s) { s.SetInt("trophy", -20); },
         Lines({kOpenEvents, "expect-text Canvas/Panels/EventsPanel/Trophies/TrophyText 0"})},
        // A speed that is no speed is x1; an unreadable AUTO is off.
        {"MatchSpeed", [](Store& s) { s.SetInt("MatchSpeed", 3); },
         Lines({kStartLeagueMatch, "expect-sprite Canvas/MatchScreen/SpeedX1 ui/button-gold.svg",
                "expect-sprite Canvas/MatchScreen/SpeedX2 ui/button-blue.svg"})},
        {"MatchAuto", [](Store& s) { s.SetString("MatchAuto", "on"); },
         Lines({kStartLeagueMatch,
                "expect-sprite Canvas/MatchScreen/AutoButton ui/button-blue.svg"})},
        {"MatchUnderway", [](Store& s) { s.SetInt("MatchUnderway", 77); },
         Lines({"expect-active Canvas/MatchScreen false", clubAsItWas, kOpenEvents,
                "expect-text Canvas/Panels/EventsPanel/Trophies/TrophyText 0"})},
        {"Won_0", [](Store& s) { s.SetInt("Won_0", -1); },
         Lines(
             {kOpenLeague,
              "expect-active Canvas/Panels/LeaguePanel/Teams/Content/Slot0/TeamRow/Beaten true"})},
        // ---- offline
        {"LastDateTime", [](Store& s) { s.SetString("LastDateTime", "12/23/2026"); },
         Lines({"expect-active Canvas/Panels/OfflineEarnings/OfflineEarningsPopup false",
                clubAsItWas})},
        {"OfflineUnclaimedSeconds", [](Store& s) { s.SetInt("OfflineUnclaimedSeconds", -600); },
         Lines({"expect-active Canvas/Panels/OfflineEarnings/OfflineEarningsPopup false",
                clubAsItWas})},
        // ---- onboarding
        {"Tutorial", [](Store& s) { s.SetInt("Tutorial", 5); },
         Lines({"expect-active TutorialCanvas/TutorialPanel1 false", clubAsItWas})},
        {"TutorialMatch", [](Store& s) { s.SetString("TutorialMatch", "done"); },
         Lines({"expect-active TutorialCanvas/TutorialPanel1 false", clubAsItWas})},
        // ---- profile
        // A crest part that is not offered is the first one.
        {"TeamLogoBack", [](Store& s) { s.SetInt("TeamLogoBack", 99); },
         Lines({"expect-sprite Canvas/TopBar/TeamLogo/Back logo/back-0.svg"})},
        {"TeamLogoIcon", [](Store& s) { s.SetInt("TeamLogoIcon", -1); },
         Lines({"expect-sprite Canvas/TopBar/TeamLogo/Icon logo/icon-0.svg"})},
        {"TeamName", [](Store& s) { s.SetString("TeamName", std::string(500, 'W')); },
         Lines({"expect-text Canvas/TopBar/ClubName FC PITCH"})},
        // ---- quests
        {"Quest0", [](Store& s) { s.SetInt("Quest0", 5); },
         Lines({kOpenQuests,
                "expect-text Canvas/Panels/QuestPanel/Content/Quest0/Title Click 10 Times"})},
        {"QuestProgress0", [](Store& s) { s.SetFloat("QuestProgress0", -50); },
         Lines({kOpenQuests,
                "expect-text Canvas/Panels/QuestPanel/Content/Quest0/ProgressBar/ProgressText 0 / "
                "10"})},
        // ---- shell
        // A gift whose mark is damaged counts as paid: it is never paid again.
        {"discordGift", [](Store& s) { s.SetString("discordGift", "x"); },
         Lines({kOpenSettings,
                "expect-text Canvas/Panels/SettingsPanel/Content/LinkGiftText Thanks for "
                "visiting: your one-time gift of 500 gold has been paid."})},
        {"bugfixgift", [](Store& s) { s.SetInt("bugfixgift", -1); },
         Lines({"click Canvas/TopBar/InboxButton\nwait 0.5",
                "expect-text Canvas/Panels/InboxPanel/Content/UpdateGift/ClaimButton/Label CLAIMED",
                "click Canvas/Panels/InboxPanel/Content/UpdateGift/ClaimButton", "frames 2",
                clubAsItWas})},
        {"GoldRewardsTime", [](Store& s) { s.SetString("GoldRewardsTime", "soon"); }, clubAsItWas},
        // A sound choice that is no choice is the default one.
        {"SoundOff", [](Store& s) { s.SetInt("SoundOff", 5); },
         Lines({kOpenSettings,
                "expect-text Canvas/Panels/SettingsPanel/Content/SoundButton/Label SOUND ON"})},
        {"MusicOff", [](Store& s) { s.SetString("MusicOff", "x"); },
         Lines({kOpenSettings,
                "expect-text Canvas/Panels/SettingsPanel/Content/MusicButton/Label MUSIC ON"})},
        // A volume outside 0 to 100 is the nearest end.
        {"SoundVolume", [](Store& s) { s.SetInt("SoundVolume", 250); },
         Lines(
             {kOpenSettings, "expect-text Canvas/Panels/SettingsPanel/Content/SoundVolume 100%"})},
        {"MusicVolume", [](Store& s) { s.SetInt("MusicVolume", -10); },
         Lines({kOpenSettings, "expect-text Canvas/Panels/SettingsPanel/Content/MusicVolume 0%"})},
        // ---- statistics (the played club: 3 taps, one league match won 3-1, power 59, one day)
        // A count that is no count reads as 0 (and goes on from there); the others stay.
        {"StatsTaps", [](Store& s) { s.SetInt("StatsTaps", -40); },
         Lines({kOpenStatistics, std::string(kStats) + "TapsRow/Value 0",
                std::string(kStats) + "GoalsRow/Value 3 / 1"})},
        {"StatsSeconds", [](Store& s) { s.SetInt("StatsSeconds", -5); },
         Lines({kOpenStatistics, std::string(kStats) + "TapsRow/Value 3"}),
         [](const Saved&, const Saved& after) -> std::string {
             const auto at = after.find("StatsSeconds");
             const int seconds = at == after.end() ? -1 : std::stoi(at->second);
             return seconds >= 0 && seconds < 60
                        ? ""
                        : "StatsSeconds saved as " + std::to_string(seconds);
         }},
        {"StatsLeagueWon", [](Store& s) { s.SetInt("StatsLeagueWon", -1); },
         Lines({kOpenStatistics, std::string(kStats) + "LeagueRow/Value 0 · 0 won · 0 lost"})},
        {"StatsLeagueLost", [](Store& s) { s.SetString("StatsLeagueLost", "many"); },
         Lines({kOpenStatistics, std::string(kStats) + "LeagueRow/Value 1 · 1 won · 0 lost"})},
        {"StatsEventWon", [](Store& s) { s.SetInt("StatsEventWon", -2); },
         Lines({kOpenStatistics, std::string(kStats) + "EventsRow/Value 0 · 0 won · 0 lost"})},
        {"StatsEventLost", [](Store& s) { s.SetString("StatsEventLost", "x"); },
         Lines({kOpenStatistics, std::string(kStats) + "EventsRow/Value 0 · 0 won · 0 lost"})},
        {"StatsGoalsFor", [](Store& s) { s.SetInt("StatsGoalsFor", -3); },
         Lines({kOpenStatistics, std::string(kStats) + "GoalsRow/Value 0 / 1"})},
        {"StatsGoalsAgainst", [](Store& s) { s.SetString("StatsGoalsAgainst", "x"); },
         Lines({kOpenStatistics, std::string(kStats) + "GoalsRow/Value 3 / 0"})},
        // The highest power below 0 is none: the eleven's power is the highest since.
        {"StatsBestPower", [](Store& s) { s.SetInt("StatsBestPower", -9); },
         Lines({kOpenStatistics, std::string(kStats) + "PowerRow/Value 59"})},
        // Days: one below 0 is none, and today counts; a last day unreadable is today's.
        {"StatsDays", [](Store& s) { s.SetInt("StatsDays", -3); },
         Lines({kOpenStatistics, std::string(kStats) + "DaysRow/Value 1"})},
        {"StatsLastDay", [](Store& s) { s.SetString("StatsLastDay", "x"); },
         Lines({kOpenStatistics, std::string(kStats) + "DaysRow/Value 1"})},
        // A first day that cannot be is today; a flag that is no flag is a club founded since.
        {"StatsStartDay", [](Store& s) { s.SetString("StatsStartDay", "soon"); },
         Lines({kOpenStatistics, std::string(kStats) + "StartRow/Value 12/23/2026",
                std::string(kStats) + "TapsRow/Value 3"})},
        {"StatsOldSave", [](Store& s) { s.SetInt("StatsOldSave", 7); },
         Lines({kOpenStatistics, std::string(kStats) + "StartRow/Label First played"})},
        // ---- squad
        // The first-run gift is not given again: the eleven and its power stay.
        {"FreePlayer", [](Store& s) { s.SetInt("FreePlayer", 0); },
         Lines({clubAsItWas, "expect-text Canvas/TeamPowerBar/TeamPowerText 59"})},
        // ---- battle pass: the played club is at level 2 with 33 XP (9 of the 28 the next
        // level costs), its season ending on 2027-01-22T06:00:00Z
        // A season index past the list is read as the season it names in the repeating list:
        // the running season keeps its level, its end and its claims.
        {"BattlePassSeason", [](Store& s) { s.SetInt("BattlePassSeason", 99); },
         Lines({kOpenPass, std::string(kPassLevel) + "2",
                std::string(kPassTimer) + "Ends in 29d 23h"})},
        {"SeasonStartTime",
         [](Store& s) { s.SetString("SeasonStartTime", "0001-01-01T00:00:00Z"); },
         Lines({kOpenPass, std::string(kPassLevel) + "2",
                std::string(kPassTimer) + "Ends in 29d 23h", std::string(kPassXp) + "9 / 28"})},
        {"SeasonEndTime", [](Store& s) { s.SetString("SeasonEndTime", "never"); },
         Lines({kOpenPass, std::string(kPassLevel) + "2",
                std::string(kPassTimer) + "Ends in 29d 23h", std::string(kPassXp) + "9 / 28"})},
        {"BattlePassLevel", [](Store& s) { s.SetInt("BattlePassLevel", -3); },
         Lines({kOpenPass, std::string(kPassLevel) + "1"})},
        // XP below 0 is none: the level reached stays.
        {"BattlePassXp", [](Store& s) { s.SetInt("BattlePassXp", -40); },
         Lines({kOpenPass, std::string(kPassLevel) + "2",
                std::string(kPassTimer) + "Ends in 29d 23h", std::string(kPassXp) + "0 / 28"})},
        {"RewardClaimed1", [](Store& s) { s.SetInt("RewardClaimed1", 7); },
         Lines({kOpenPass, std::string(kPassLevel) + "2",
                std::string(kPassTimer) + "Ends in 29d 23h", std::string(kPassXp) + "9 / 28"})},
        {"GoldenRewardClaimed1", [](Store& s) { s.SetInt("GoldenRewardClaimed1", -7); },
         Lines({kOpenPass, std::string(kPassLevel) + "2",
                std::string(kPassTimer) + "Ends in 29d 23h", std::string(kPassXp) + "9 / 28"})},
        {"LastPlayedTime", [](Store& s) { s.SetString("LastPlayedTime", "99999-01-01T00:00:00Z"); },
         Lines({kOpenPass, std::string(kPassLevel) + "2",
                std::string(kPassTimer) + "Ends in 29d 23h", std::string(kPassXp) + "9 / 28"})},
        {"BattlePassCarriedXp", [](Store& s) { s.SetInt("BattlePassCarriedXp", -5); },
         Lines({kOpenPass, std::string(kPassLevel) + "2",
                std::string(kPassTimer) + "Ends in 29d 23h", std::string(kPassXp) + "9 / 28"})},
        {"BattlePassXpDay", [](Store& s) { s.SetInt("BattlePassXpDay", INT_MIN); },
         Lines({kOpenPass, std::string(kPassLevel) + "2",
                std::string(kPassTimer) + "Ends in 29d 23h", std::string(kPassXp) + "9 / 28"})},
        {"BattlePassXpDayLevel", [](Store& s) { s.SetInt("BattlePassXpDayLevel", 1000); },
         Lines({kOpenPass, std::string(kPassLevel) + "2",
                std::string(kPassTimer) + "Ends in 29d 23h", std::string(kPassXp) + "9 / 28"})},
        {"BattlePassDayPlayed", [](Store& s) { s.SetInt("BattlePassDayPlayed", INT_MAX); },
         Lines({kOpenPass, std::string(kPassLevel) + "2",
                std::string(kPassTimer) + "Ends in 29d 23h", std::string(kPassXp) + "9 / 28"})},
        // ---- the save's version
        {"SaveVersion", [](Store& s) { s.SetInt("SaveVersion", 999); }, clubAsItWas,
         SavedAs("SaveVersion", "999")},
    };
}

TEST(DamagedKeys, EveryKeyTheGameSavesHasADamagedCase) {
    std::set<std::string> keys;
    for (const KeyCase& c : Cases()) keys.insert(c.key);
    const std::vector<std::string> missing = Uncovered(SavedKeyNames(PT_SOURCE_DIR), keys);
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string out = "saved keys with no damaged case here:";
        for (const std::string& m : missing) out += "\n  " + m;
        return out;
    }();
    // The rule finds a key a new subsystem adds: the trophy cabinet of the fixture.
    const auto fixture = SavedKeyNames(fs::path(PT_FIXTURES_DIR) / "new-subsystem");
    EXPECT_TRUE(fixture.contains("CabinetTrophies"));
    EXPECT_EQ(Uncovered(fixture, keys).size(), fixture.size());
}

TEST(DamagedKeys, EachDamagedKeyShowsTheClubInRange) {
    run_test::TempDir clubDir;
    const auto played =
        run_test::RunProgram(clubDir.path, gametest::GameOptions(clubDir) +
                                               gametest::ScriptOption("league-first-win.txt"));
    ASSERT_EQ(played.status, 0) << played.err;
    const fs::path club = clubDir / "save.db";

    const std::vector<KeyCase> cases = Cases();
    std::vector<std::string> problems(cases.size());
    std::vector<std::thread> workers;
    const size_t threads = 4;
    for (size_t t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (size_t i = t; i < cases.size(); i += threads) {
                const KeyCase& c = cases[i];
                run_test::TempDir dir;
                fs::create_directories(dir / "save");
                fs::copy_file(club, dir / "save/save.db");
                {
                    auto store = Store::Open(dir / "save/save.db");
                    c.damage(*store);
                    store->Save();
                }
                const Saved before = ReadSave(dir / "save/save.db");
                std::ofstream(dir / "script.txt") << "frames 3\n" << c.sees << "quit\n";
                const auto run = run_test::RunProgram(
                    dir.path, "--headless --content '" PT_CONTENT_DIR "' --save-dir '" +
                                  (dir / "save").string() +
                                  "' --clock 2026-12-23T06:00:02Z --seed 3 --language English "
                                  "--culture en-US --script '" +
                                  (dir / "script.txt").string() + "'");
                std::string failure;
                if (run.status != 0)
                    failure += "exit " + std::to_string(run.status) + ": " + run.err;
                const Saved after = ReadSave(dir / "save/save.db");
                if (c.saved) failure += c.saved(before, after);
                problems[i] = failure;
            }
        });
    for (std::thread& w : workers) w.join();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(problems[i], "") << "damaged " << cases[i].key;
    std::printf("damaged keys: %zu cases\n", cases.size());
}

}  // namespace
