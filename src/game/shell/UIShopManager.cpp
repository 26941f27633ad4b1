/*
 * Slides the five sheets of the bottom menu between an open and a closed resting place and
 * remembers which one is open. OnCreate takes the shared instance and subscribes to the team view
 * and event match events, and OnStart then works out the resting places that every later slide
 * aims for. The open methods go through OpenOnly and the close methods through CloseOne; both move
 * panels with Slide and keep openedPanel up to date, which CloseOpenedPanel reads. OnFrame parks a
 * sheet once it rests out of view, and Slide unparks it before it moves again.
 */
#include "game/shell/UIShopManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LandscapeRegion.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/common/PlayerOptions.h"
#include "game/common/Singleton.h"
#include "game/league/EventMatch.h"
#include "game/shell/UIManager.h"
#include "game/squad/ShopManager.h"

namespace game {
namespace {

// Tolerates a null object, so a slider that is not set is simply skipped.
void SetShown(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

// The resting places and openedPanel are not listed because they are worked out at run time.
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
    // Subscribing only after the claim succeeds keeps a component without the instance from
    // answering the events below.
    if (!ClaimInstance(*this)) return;
    myTeamOpened = ShopManager::onMyTeamOpened.Add([this] { ElevenPanelOpen(); });
    eventMatchShown = EventMatch::onMatchShown.Add([this] { LeaguePanelOpen(); });
    // The league sheet is closed first because CloseOne stops its running slides, while OpenOnly
    // would leave an opening slide going under the new one. This matters when the match is hidden
    // less than 0.3 s after it was shown.
    eventMatchHidden = EventMatch::onMatchHidden.Add([this] {
        LeaguePanelClose();
        EventsPanelOpen();
    });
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
    // All five sheets share the eleven panel's width: at a width of 1080 each one rests closed at
    // (1080, 0). At width 0 the closed place equals the open one.
    elevenClosedPos = shopClosedPos = leaderboardClosedPos = leagueClosedPos = eventsClosedPos =
        engine::Vec2{w, 0};
    const std::pair<engine::RectTransform*, engine::Vec2> closed[] = {
        {elevenPanel, elevenClosedPos},
        {shopPanel, shopClosedPos},
        {leaderboardPanel, leaderboardClosedPos},
        {leaguePanel, leagueClosedPos},
        {eventsPanel, eventsClosedPos}};
    // Placed directly, without a tween, so the menu starts with every sheet closed, matching the
    // null openedPanel.
    for (const auto& [panel, pos] : closed)
        if (panel) panel->SetAnchoredPosition(pos);
    SetShown(leagueSlider, false);
    SetShown(shopSlider, false);
}

void UIShopManager::OnFrame(float) {
    if (instance != this) return;
    engine::Tweens& tweens = GetScene().GetTweens();
    for (engine::RectTransform* panel :
         {elevenPanel, shopPanel, leaderboardPanel, leaguePanel, eventsPanel}) {
        if (!panel) continue;
        engine::SceneObject& o = panel->Object();
        // Still: no slide under way. Out of sight: its rectangle misses the part of the frame
        // it can show in.
        const bool still = tweens.CountFor(o) == 0;
        // Decided afresh each frame, so a sheet is parked on the first frame after its slide has
        // ended out of view, and one resting in view keeps working.
        o.SetParked(still && !panel->ScreenRect().Overlaps(engine::ShownArea(o)));
    }
}

void UIShopManager::OnDestroy() {
    myTeamOpened.Disconnect();
    eventMatchShown.Disconnect();
    eventMatchHidden.Disconnect();
    ReleaseInstance(*this);
}

void UIShopManager::Slide(engine::RectTransform* panel, engine::Vec2 target, bool stopFirst) {
    if (!panel) return;
    engine::Scene& scene = GetScene();
    // Back in the frame's work before it moves, so that it is up to date as it comes into view.
    panel->Object().SetParked(false);
    if (stopFirst) scene.GetTweens().Kill(panel->Object());
    if (ReducedMotion(scene)) {
        // In place at once: a slide still under way stops where it is sent.
        scene.GetTweens().Kill(panel->Object());
        panel->SetAnchoredPosition(target);
        return;
    }
    // The duration is fixed whatever the distance, so a sheet caught halfway still takes 0.3 s to
    // arrive.
    engine::TweenAnchorPos(scene, *panel, target, kSlideSeconds).SetEase(engine::Ease::InOutSine);
}

// A null `opened` matches no panel in the first loop, so the second one sends every sheet to its
// closed place.
void UIShopManager::OpenOnly(engine::RectTransform* opened, bool showLeagueSlider,
                             bool showShopSlider) {
    const struct {
        engine::RectTransform* panel;
        engine::Vec2 openedPos, closedPos;
    } panels[] = {{elevenPanel, elevenOpenedPos, elevenClosedPos},
                  {shopPanel, shopOpenedPos, shopClosedPos},
                  {leaderboardPanel, leaderboardOpenedPos, leaderboardClosedPos},
                  {leaguePanel, leagueOpenedPos, leagueClosedPos},
                  {eventsPanel, eventsOpenedPos, eventsClosedPos}};
    for (const auto& p : panels)
        if (opened && p.panel == opened) Slide(p.panel, p.openedPos, true);
    // Sheets already closed get a slide to where they rest, which also unparks them until it is
    // over.
    for (const auto& p : panels)
        if (p.panel != opened) Slide(p.panel, p.closedPos, false);
    SetShown(leagueSlider, showLeagueSlider);
    SetShown(shopSlider, showShopSlider);
    // Set as the slide starts, not when it ends, so CloseOpenedPanel can already close a sheet
    // that is still coming in.
    openedPanel = opened;
    // One panel at a time: the menu's pop-up panels close as a sheet slides in.
    if (opened && UIManager::instance) UIManager::instance->CloseMenuPanels(nullptr);
}

void UIShopManager::HousePanelOpen() {
    OpenOnly(nullptr, false, false);
}

void UIShopManager::ElevenPanelOpen() {
    OpenOnly(elevenPanel, false, false);
}

void UIShopManager::ShopPanelOpen() {
    OpenOnly(shopPanel, false, true);
}

void UIShopManager::LeaderboardPanelOpen() {
    OpenOnly(leaderboardPanel, false, false);
}

void UIShopManager::LeaguePanelOpen() {
    OpenOnly(leaguePanel, false, false);
}

void UIShopManager::EventsPanelOpen() {
    OpenOnly(eventsPanel, true, false);
}

void UIShopManager::CloseOne(engine::RectTransform* panel, engine::Vec2 closedPos,
                             bool hideLeagueSlider, bool hideShopSlider) {
    Slide(panel, closedPos, true);
    // Closing a sheet other than the open one leaves openedPanel alone: LeaguePanelClose while the
    // events show still leaves the events recorded as open.
    if (panel && panel == openedPanel) openedPanel = nullptr;
    if (hideLeagueSlider) SetShown(leagueSlider, false);
    if (hideShopSlider) SetShown(shopSlider, false);
}

void UIShopManager::ElevenPanelClose() {
    CloseOne(elevenPanel, elevenClosedPos, false, false);
}

void UIShopManager::ShopPanelClose() {
    CloseOne(shopPanel, shopClosedPos, false, true);
}

void UIShopManager::LeaderboardPanelClose() {
    CloseOne(leaderboardPanel, leaderboardClosedPos, false, false);
}

void UIShopManager::LeaguePanelClose() {
    CloseOne(leaguePanel, leagueClosedPos, false, false);
}

void UIShopManager::EventsPanelClose() {
    CloseOne(eventsPanel, eventsClosedPos, true, true);
}

// Goes through the sheet's own close method, so the sliders that method hides go with it.
bool UIShopManager::CloseOpenedPanel() {
    if (!openedPanel) return false;
    if (openedPanel == elevenPanel)
        ElevenPanelClose();
    else if (openedPanel == shopPanel)
        ShopPanelClose();
    else if (openedPanel == leaderboardPanel)
        LeaderboardPanelClose();
    else if (openedPanel == leaguePanel)
        LeaguePanelClose();
    else if (openedPanel == eventsPanel)
        EventsPanelClose();
    openedPanel = nullptr;
    return true;
}

// Switches at once, without a slide, and leaves openedPanel untouched, so CloseOpenedPanel does
// not close this panel.
void UIShopManager::FirstElevenPanel() {
    if (firstElevenPanel) firstElevenPanel->SetActive(!firstElevenPanel->ActiveSelf());
}

}  // namespace game
