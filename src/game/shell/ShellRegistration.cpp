/*
 * Enters the shell's types in the one registry that TypeRegistry::Get returns, pairing each C++
 * class with a text name spelt like the class.
 */
#include "game/shell/ShellRegistration.h"

#include "engine/core/Fields.h"
#include "game/shell/GameSettings.h"
#include "game/shell/GameSounds.h"
#include "game/shell/MenuBadges.h"
#include "game/shell/MultiLanguage.h"
#include "game/shell/OutsideLinks.h"
#include "game/shell/Panel.h"
#include "game/shell/PlayStatistics.h"
#include "game/shell/SaveNotice.h"
#include "game/shell/SaveTransfer.h"
#include "game/shell/SoundSettings.h"
#include "game/shell/StatisticsPanel.h"
#include "game/shell/TabHighlight.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIShopManager.h"

namespace game {

// The names are plain strings that the compiler does not check against the classes, so renaming a
// class here leaves its registered name as it was. A new shell component needs its own line and
// include.
void RegisterShellTypes() {
    auto& registry = engine::TypeRegistry::Get();
    // Goes in as an asset, not a component: UIManager takes its links through an asset field.
    registry.RegisterAsset<OutsideLinks>("OutsideLinks");
    registry.RegisterComponent<UIManager>("UIManager");
    registry.RegisterComponent<Panel>("Panel");
    registry.RegisterComponent<UIShopManager>("UIShopManager");
    registry.RegisterComponent<MultiLanguage>("MultiLanguage");
    registry.RegisterComponent<SaveNotice>("SaveNotice");
    registry.RegisterComponent<SaveTransfer>("SaveTransfer");
    registry.RegisterComponent<GameSettings>("GameSettings");
    registry.RegisterComponent<MenuBadges>("MenuBadges");
    registry.RegisterComponent<TabHighlight>("TabHighlight");
    registry.RegisterComponent<SoundSettings>("SoundSettings");
    registry.RegisterComponent<GameSounds>("GameSounds");
    registry.RegisterComponent<PlayStatistics>("PlayStatistics");
    registry.RegisterComponent<StatisticsPanel>("StatisticsPanel");
}

}  // namespace game
