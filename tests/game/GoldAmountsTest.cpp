#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/MainScene.h"

// Every amount of gold a new club sees is written in idle notation, in the device's number
// style: prices, prizes and exchange prices alike ("3.00k" in English, "3,00k" in Turkish), and
// whole amounts up to 1000 without decimals.
TEST(GoldAmounts, EveryAmountOfGoldOnTheScreensIsInIdleNotationInBothCultures) {
    struct Case {
        const char* path;
        const char* english;
        const char* turkish;
    };
    const char* league = "Canvas/Panels/LeaguePanel/Teams/Content/";
    const Case cases[] = {
        {"Slot0/TeamRow/Price/Value", "500", "500"},
        {"Slot0/TeamRow/Prize/Value", "3.00k", "3,00k"},
        {"Slot1/TeamRow/Price/Value", "1000", "1000"},
        {"Slot3/TeamRow/Prize/Value", "16.00k", "16,00k"},
        {"Canvas/Panels/ClubHousePanel/Content/GemExchangeButton/Price", "10.00k", "10,00k"},
        {"Canvas/Panels/ClubHousePanel/Content/UpgradeButton/IncrementPriceText", "500", "500"},
    };
    for (const bool turkish : {false, true}) {
        SCOPED_TRACE(turkish ? "tr-TR" : "en-US");
        gametest::MainScene game(turkish ? "Türkçe" : "English", turkish ? "tr-TR" : "en-US");
        game.Frames(2);
        for (const Case& c : cases) {
            std::string path = c.path;
            if (path.rfind("Canvas/", 0) != 0) path = league + path;
            const engine::Text* label = game.At(path).Get<engine::Text>();
            ASSERT_NE(label, nullptr) << path;
            EXPECT_EQ(label->text, turkish ? c.turkish : c.english) << path;
        }
    }
}
