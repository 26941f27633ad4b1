#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace game {

// The bottom menu: five full-screen panels (eleven, shop, leaderboard, league, events) that
// slide in from the right. Opening one slides every other one out; the club house view is
// what shows when all five are out. A panel resting out of sight is parked: its components do
// no frame work until it slides again.
class UIShopManager : public engine::Component {
  public:
    static inline UIShopManager* instance = nullptr;

    engine::RectTransform* elevenPanel = nullptr;
    engine::RectTransform* shopPanel = nullptr;
    engine::RectTransform* leaderboardPanel = nullptr;
    engine::RectTransform* leaguePanel = nullptr;
    engine::RectTransform* eventsPanel = nullptr;
    engine::SceneObject* firstElevenPanel = nullptr;
    engine::SceneObject* leagueSlider = nullptr;
    engine::SceneObject* shopSlider = nullptr;

    // Resting places, computed at start: open at (0, 0), closed one eleven-panel width to the
    // right.
    engine::Vec2 elevenOpenedPos, elevenClosedPos;
    engine::Vec2 shopClosedPos, shopOpenedPos;
    engine::Vec2 leaderboardOpenedPos, leaderboardClosedPos;
    engine::Vec2 leagueOpenedPos, leagueClosedPos;
    engine::Vec2 eventsOpenedPos, eventsClosedPos;

    // How long one slide takes, in seconds.
    static constexpr float kSlideSeconds = 0.3f;

    static void Describe(engine::Fields<UIShopManager>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame(float dt) override;
    void OnDestroy() override;

    void HousePanelOpen();
    void ElevenPanelOpen();
    void ShopPanelOpen();
    void LeaderboardPanelOpen();
    void LeaguePanelOpen();
    void EventsPanelOpen();
    void ElevenPanelClose();
    void ShopPanelClose();
    void LeaderboardPanelClose();
    void LeaguePanelClose();
    void EventsPanelClose();
    // Shows the first-eleven panel when hidden, hides it when shown.
    void FirstElevenPanel();
    // Closes the panel an Open operation left open, as its Close operation does; false when
    // none is open.
    bool CloseOpenedPanel();
    engine::RectTransform* OpenedPanel() const { return openedPanel; }

  private:
    // The team view's opening, which slides the eleven panel in, and an event match's screen
    // opening and closing, which slide the league sheet in under it and back to the events.
    engine::Connection myTeamOpened;
    engine::Connection eventMatchShown;
    engine::Connection eventMatchHidden;
    // Tweens the panel's anchored position to the target; with stopFirst its running slides
    // are stopped before, otherwise the new slide starts on top of them.
    void Slide(engine::RectTransform* panel, engine::Vec2 target, bool stopFirst);
    // Slides `opened` (none for the house) to its open place, its own slides stopped first,
    // and every other panel to its closed place on top of what it was doing; shows only the
    // sliders the opened panel needs.
    void OpenOnly(engine::RectTransform* opened, bool showLeagueSlider, bool showShopSlider);

    // The panel open now, or null when the club house view shows.
    engine::RectTransform* openedPanel = nullptr;
    // Slides one panel to its closed place, its own slides stopped first, and hides the
    // sliders that belong to it.
    void CloseOne(engine::RectTransform* panel, engine::Vec2 closedPos, bool hideLeagueSlider,
                  bool hideShopSlider);
};

}  // namespace game
