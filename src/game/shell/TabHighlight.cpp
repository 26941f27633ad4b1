/*
 * Polls the shop manager each frame for its opened sheet and switches the marks when the tab
 * changes.
 */
#include "game/shell/TabHighlight.h"

#include "engine/core/SceneObject.h"
#include "game/shell/UIShopManager.h"

namespace game {

void TabHighlight::Describe(engine::Fields<TabHighlight>& f) {
    f.Ref("marks", &TabHighlight::marks);
}

void TabHighlight::OnFrame(float) {
    const UIShopManager* menu = UIShopManager::instance;
    if (!menu) return;
    const engine::RectTransform* opened = menu->OpenedPanel();
    // Must follow the order of marks from index 1: leaguePanel, at index 3, gives tab 4.
    const engine::RectTransform* sheets[] = {menu->elevenPanel, menu->shopPanel,
                                             menu->leaderboardPanel, menu->leaguePanel,
                                             menu->eventsPanel};
    int tab = 0;
    for (int i = 0; i < 5; ++i)
        if (opened && opened == sheets[i]) tab = i + 1;
    // The initial -1 matches no tab, so the first pass sets every mark.
    if (tab == marked) return;
    marked = tab;
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i]) marks[i]->SetActive(static_cast<int>(i) == tab);
}

}  // namespace game
