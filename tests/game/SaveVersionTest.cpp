// The save's version: every save the game opens is brought up to this build's meaning of its keys
// once, step by step, and stamped, before any component reads it.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SavedGame.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/SaveVersion.h"
#include "game/economy/SaveKeys.h"
#include "game/league/SaveKeys.h"

namespace {

using engine::PreferenceStore;
using engine::ValueType;
using Entries = std::vector<PreferenceStore::Entry>;

// The keys of a club that has played a while, as saves made before the versions were counted
// hold them.
Entries PlayedSave() {
    return {{std::string(game::kCarrotsKey), ValueType::String, "1250"},
            {std::string(game::kLevelKey), ValueType::Int, "3"},
            {"TeamName", ValueType::String, "Moda FC"}};
}

std::unique_ptr<PreferenceStore> StoreWith(const Entries& entries) {
    auto store = PreferenceStore::InMemory();
    for (const auto& e : entries) {
        if (e.type == ValueType::Int)
            store->SetInt(e.key, std::stoi(e.value));
        else
            store->SetString(e.key, e.value);
    }
    return store;
}

Entries With(Entries entries, const PreferenceStore::Entry& added) {
    entries.push_back(added);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.key < b.key; });
    return entries;
}

const PreferenceStore::Entry kStamp{std::string(game::kSaveVersionKey), ValueType::Int,
                                    std::to_string(game::kSaveVersion)};

}  // namespace

TEST(SaveVersion, EverySaveIsUpgradedOnceAndStampedUnlessItIsOfALaterVersion) {
    engine::Log::SetConsoleEnabled(false);
    const std::string version = std::string(game::kSaveVersionKey);
    struct Case {
        const char* what;
        Entries before;
        Entries after;
        bool warns;
    };
    const Case cases[] = {
        {"a new game is only stamped", {}, {kStamp}, false},
        {"a save from before the versions keeps its progress", PlayedSave(),
         With(PlayedSave(), kStamp), false},
        {"a save of this version is left as it is", With(PlayedSave(), kStamp),
         With(PlayedSave(), kStamp), false},
        {"a save of a later version is not rewritten",
         With(PlayedSave(), {version, ValueType::Int, "99"}),
         With(PlayedSave(), {version, ValueType::Int, "99"}), true},
        {"a version that is not a number counts as none",
         With(PlayedSave(), {version, ValueType::String, "one"}), With(PlayedSave(), kStamp),
         false},
        {"a negative version counts as none", With(PlayedSave(), {version, ValueType::Int, "-4"}),
         With(PlayedSave(), kStamp), true},
    };
    for (const Case& c : cases) {
        engine::LogCapture capture;
        auto store = StoreWith(c.before);
        game::UpgradeSave(*store);
        EXPECT_EQ(store->Entries(), c.after) << c.what;
        EXPECT_EQ(capture.Texts(engine::LogLevel::Warning).empty(), !c.warns) << c.what;

        // Upgrading again changes nothing: the stamp says it is done.
        const auto revision = store->Revision();
        game::UpgradeSave(*store);
        EXPECT_EQ(store->Revision(), revision) << c.what;
    }
    engine::Log::SetConsoleEnabled(true);
}

// Each step by itself, from a save of its version: what it must change and what it must keep.
// A save whose version row is damaged was stamped by some build: the steps are not run again,
// and a save whose every row is damaged is not taken for a new one.
TEST(SaveVersion, ADamagedVersionRowRunsNoStepAgain) {
    run_test::TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    {
        auto store = PreferenceStore::Open(file);
        store->SetInt(std::string(game::kSaveVersionKey), game::kSaveVersion);
        store->Save();
    }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET type = 9", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture capture;
    auto store = PreferenceStore::Open(file);
    game::UpgradeSave(*store);
    EXPECT_EQ(store->Revision(), 0u) << "nothing written";
    EXPECT_TRUE(store->IsUnreadable(game::kSaveVersionKey));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                                 "The save's version cannot be read: the save is left as it is"));
    engine::Log::SetConsoleEnabled(true);
}

TEST(SaveVersion, StepFromVersion0KeepsEveryKeyAsItWas) {
    auto store = StoreWith(PlayedSave());
    game::UpgradeSaveStep(*store, 0);
    EXPECT_EQ(store->Entries(), PlayedSave());
}

TEST(SaveVersion, AStepOutsideTheKnownVersionsDoesNothing) {
    for (const int from : {-1, game::kSaveVersion, INT_MAX}) {
        auto store = StoreWith(PlayedSave());
        game::UpgradeSaveStep(*store, from);
        EXPECT_EQ(store->Entries(), PlayedSave()) << from;
    }
}

// The game itself upgrades the save it opens, before its screens read the progress.
TEST(SaveVersion, AGameStartedOnAnOldSaveStampsItAndKeepsItsProgress) {
    const std::vector<std::pair<std::string, std::string>> old = {{"Carrots", "1250"},
                                                                  {"Level", "3"}};
    gametest::SavedGame game(old);
    engine::PreferenceStore& prefs = game.runner->Prefs();
    EXPECT_EQ(prefs.GetInt(game::kSaveVersionKey, -1), game::kSaveVersion);
    EXPECT_EQ(prefs.GetString(game::kCarrotsKey), "1250");
    EXPECT_EQ(prefs.GetInt(game::kLevelKey), 3);
}
