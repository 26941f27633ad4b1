#include "game/shell/UIShopManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/common/Singleton.h"

namespace game {
namespace {

void SetShown(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

void UIShopManager::Describe(engine::Fields<UIShopManager>& f) {
    f.Ref("elevenPanel", &UIShopManager::elevenPanel);
    f.Ref("shopPanel", &UIShopManager::shopPanel);
    f.Ref("leaderboardPanel", &UIShopManager::leaderboardPanel);
    f.Ref("leaguePanel", &UIShopManager::leaguePanel);
    f.Ref("eventsPanel", &UIShopManager::eventsPanel);
    f.Ref("firstElevenPanel", &UIShopManager::firstElevenPanel);
    f.Ref("leagueSlider", &UIShopManager::leagueSlider);
    f.Ref("shopSlider", &UIShopManager::shopSlider);
    f.Method("HousePanelOpen", &UIShopManager::HousePanelOpen);
    f.Method("ElevenPanelOpen", &UIShopManager::ElevenPanelOpen);
    f.Method("ShopPanelOpen", &UIShopManager::ShopPanelOpen);
    f.Method("LeaderboardPanelOpen", &UIShopManager::LeaderboardPanelOpen);
    f.Method("LeaguePanelOpen", &UIShopManager::LeaguePanelOpen);
    f.Method("EventsPanelOpen", &UIShopManager::EventsPanelOpen);
    f.Method("ElevenPanelClose", &UIShopManager::ElevenPanelClose);
    f.Method("ShopPanelClose", &UIShopManager::ShopPanelClose);
    f.Method("LeaderboardPanelClose", &UIShopManager::LeaderboardPanelClose);
    f.Method("LeaguePanelClose", &UIShopManager::LeaguePanelClose);
    f.Method("EventsPanelClose", &UIShopManager::EventsPanelClose);
    f.Method("FirstElevenPanel", &UIShopManager::FirstElevenPanel);
}

void UIShopManager::OnCreate() {
    ClaimInstance(*this);
}

void UIShopManager::OnStart() {
    if (instance != this) return;
    elevenOpenedPos = shopOpenedPos = leaderboardOpenedPos = leagueOpenedPos = eventsOpenedPos =
        engine::Vec2{0, 0};
    float w = 0;
    if (elevenPanel) {
        w = elevenPanel->Size().x;
    } else {
        engine::Log::Warning("UIShopManager has no eleven panel: the panels close in place");
    }
    elevenClosedPos = shopClosedPos = leaderboardClosedPos = leagueClosedPos = eventsClosedPos =
        engine::Vec2{w, 0};
    const std::pair<engine::RectTransform*, engine::Vec2> closed[] = {
        {elevenPanel, elevenClosedPos},
        {shopPanel, shopClosedPos},
        {leaderboardPanel, leaderboardClosedPos},
        {leaguePanel, leagueClosedPos},
        {eventsPanel, eventsClosedPos}};
    for (const auto& [panel, pos] : closed)
        if (panel) panel->anchoredPosition = pos;
    SetShown(leagueSlider, false);
    SetShown(shopSlider, false);
}

void UIShopManager::OnDestroy() {
    ReleaseInstance(*this);
}

void UIShopManager::Slide(engine::RectTransform* panel, engine::Vec2 target, bool stopFirst) {
    if (!panel) return;
    engine::Scene& scene = GetScene();
    if (stopFirst) scene.GetTweens().Kill(panel->Object());
    engine::TweenAnchorPos(scene, *panel, target, kSlideSeconds).SetEase(engine::Ease::InOutSine);
}

void UIShopManager::HousePanelOpen() {
    Slide(elevenPanel, elevenClosedPos, false);
    Slide(shopPanel, shopClosedPos, false);
    Slide(leaderboardPanel, leaderboardClosedPos, false);
    Slide(leaguePanel, leagueClosedPos, false);
    Slide(eventsPanel, eventsClosedPos, false);
    SetShown(leagueSlider, false);
    SetShown(shopSlider, false);
}

void UIShopManager::ElevenPanelOpen() {
    Slide(elevenPanel, elevenOpenedPos, true);
    Slide(shopPanel, shopClosedPos, false);
    Slide(leaderboardPanel, leaderboardClosedPos, false);
    Slide(leaguePanel, leagueClosedPos, false);
    Slide(eventsPanel, eventsClosedPos, false);
    SetShown(leagueSlider, false);
    SetShown(shopSlider, false);
}

void UIShopManager::ShopPanelOpen() {
    Slide(shopPanel, shopOpenedPos, true);
    Slide(elevenPanel, elevenClosedPos, false);
    Slide(leaderboardPanel, leaderboardClosedPos, false);
    Slide(leaguePanel, leagueClosedPos, false);
    Slide(eventsPanel, eventsClosedPos, false);
    SetShown(leagueSlider, false);
    SetShown(shopSlider, true);
}

void UIShopManager::LeaderboardPanelOpen() {
    Slide(leaderboardPanel, leaderboardOpenedPos, true);
    Slide(elevenPanel, elevenClosedPos, false);
    Slide(shopPanel, shopClosedPos, false);
    Slide(leaguePanel, leagueClosedPos, false);
    Slide(eventsPanel, eventsClosedPos, false);
    SetShown(leagueSlider, false);
    SetShown(shopSlider, false);
}

void UIShopManager::LeaguePanelOpen() {
    Slide(leaguePanel, leagueOpenedPos, true);
    Slide(elevenPanel, elevenClosedPos, false);
    Slide(shopPanel, shopClosedPos, false);
    Slide(leaderboardPanel, leaderboardClosedPos, false);
    Slide(eventsPanel, eventsClosedPos, false);
    SetShown(leagueSlider, false);
    SetShown(shopSlider, false);
}

void UIShopManager::EventsPanelOpen() {
    Slide(eventsPanel, eventsOpenedPos, true);
    Slide(leaguePanel, leagueClosedPos, false);
    Slide(elevenPanel, elevenClosedPos, false);
    Slide(shopPanel, shopClosedPos, false);
    Slide(leaderboardPanel, leaderboardClosedPos, false);
    SetShown(leagueSlider, true);
    SetShown(shopSlider, false);
}

void UIShopManager::ElevenPanelClose() {
    Slide(elevenPanel, elevenClosedPos, true);
}

void UIShopManager::ShopPanelClose() {
    Slide(shopPanel, shopClosedPos, true);
    SetShown(shopSlider, false);
}

void UIShopManager::LeaderboardPanelClose() {
    Slide(leaderboardPanel, leaderboardClosedPos, true);
}

void UIShopManager::LeaguePanelClose() {
    Slide(leaguePanel, leagueClosedPos, true);
}

void UIShopManager::EventsPanelClose() {
    Slide(eventsPanel, eventsClosedPos, true);
    SetShown(leagueSlider, false);
    SetShown(shopSlider, false);
}

void UIShopManager::FirstElevenPanel() {
    if (firstElevenPanel) firstElevenPanel->SetActive(!firstElevenPanel->ActiveSelf());
}

}  // namespace game
