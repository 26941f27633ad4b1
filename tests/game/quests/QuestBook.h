#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Localisation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameRegistration.h"
#include "game/economy/ClubScene.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestContainer.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestTracker.h"
#include "game/quests/SaveKeys.h"

namespace gametest {

// The quest book of the fixture scene (rows, tracker, the game's own quest sheet) put into a
// test's scene before it starts. Declare it before the scene it goes into, so that the sheet
// outlives the scene.
struct QuestBook {
    engine::Localisation loc;
    engine::AssetLibrary assets;
    engine::LoadedContent loaded;
    engine::Scene* scene = nullptr;
    game::QuestManager* manager = nullptr;
    game::QuestTracker* tracker = nullptr;
    engine::SceneObject* content = nullptr;
    engine::SceneObject* allDone = nullptr;

    QuestBook() {
        game::RegisterGameComponents();
        EXPECT_TRUE(loc.LoadSheet(std::string(PT_CONTENT_DIR) + "/localisation/quests.csv"));
    }

    void AttachTo(engine::Scene& into, std::vector<game::Quest> quests) {
        scene = &into;
        into.services.localisation = &loc;
        const auto result =
            engine::LoadScene(into, PT_FIXTURES_DIR, "quests/book.json", assets, loaded);
        ASSERT_TRUE(result.Ok()) << result.error;
        engine::SceneObject* book = into.Find("Quests");
        ASSERT_NE(book, nullptr);
        manager = book->Get<game::QuestManager>();
        tracker = book->Get<game::QuestTracker>();
        manager->quests = std::move(quests);
        content = into.Find("Panel/Content");
        allDone = into.Find("Panel/AllDone");
    }

    // The quest indices of the rows, in row order.
    std::vector<int> RowKeys() const {
        std::vector<int> keys;
        for (const auto& child : content->Children())
            keys.push_back(child->Get<game::QuestContainer>()->GetKey());
        return keys;
    }
    // The row of a quest, or null.
    game::QuestContainer* Row(int questIndex) const {
        for (const auto& child : content->Children()) {
            auto* row = child->Get<game::QuestContainer>();
            if (row->GetKey() == questIndex) return row;
        }
        return nullptr;
    }
    bool ClaimShown(int questIndex) const {
        return Row(questIndex)->claimButton->Object().ActiveSelf();
    }
    bool BarShown(int questIndex) const {
        return Row(questIndex)->progressBar->Object().ActiveSelf();
    }
    float Saved(int questIndex) const {
        return scene->Prefs().GetFloat(game::QuestProgressKey(questIndex), -1);
    }
    bool Claimed(int questIndex) const {
        return scene->Prefs().GetInt(game::QuestKey(questIndex), 0) == 1;
    }
};

inline game::Quest MakeQuest(game::QuestType type, int target, int reward = 100) {
    game::Quest q;
    q.Type = type;
    q.target = target;
    q.reward = reward;
    return q;
}

// A club with its gold and a quest book. Tests set the save, then Start().
struct QuestClub {
    QuestBook book;
    ClubScene club;
    std::vector<game::Quest> quests;

    explicit QuestClub(std::vector<game::Quest> list, std::string_view culture = "en-US")
        : club(culture), quests(std::move(list)) {}

    void Start(bool withDataManager = true) {
        if (withDataManager) club.MakeDataManager();
        book.AttachTo(*club.scene, quests);
        club.scene->Start();
    }
    engine::PreferenceStore& Prefs() { return *club.prefs; }
    void Press(int questIndex) { book.Row(questIndex)->claimButton->Click(); }
};

}  // namespace gametest
