#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "game/common/Screen.h"

namespace engine {
class Button;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

struct OutsideLinks;

// The main screen's menu: the settings, inbox, quest and club house panels that scale in and
// out, the one-line pop-up message other components report through, the team power bar, the
// outside pages, and the small gold gifts (two of them once per game).
class UIManager : public engine::Component, public Screen {
  public:
    static inline UIManager* instance = nullptr;

    engine::Slider* powerSlider = nullptr;
    engine::SceneObject* settingsPanel = nullptr;
    engine::SceneObject* fixPanel = nullptr;
    engine::SceneObject* popUpName = nullptr;
    engine::SceneObject* inboxPanel = nullptr;
    engine::SceneObject* questPanel = nullptr;
    engine::SceneObject* clubHousePanel = nullptr;
    engine::SceneObject* _popUpPanel = nullptr;
    engine::Text* _popUpPanelText = nullptr;
    // The addresses of the outside pages, supplied with the build.
    const OutsideLinks* links = nullptr;
    // The inbox's claim button of the update gift: no longer pressable once the gift is paid.
    engine::Button* updateGiftButton = nullptr;
    // The update gift button's word: CLAIM, then CLAIMED once the gift is paid.
    engine::Text* updateGiftLabel = nullptr;
    // The sponsor's button and its label: "COLLECT", or the time left until the next payment.
    engine::Button* goldRewardButton = nullptr;
    engine::Text* goldRewardLabel = nullptr;
    // The texts that name the gifts' amounts, written from the amounts below.
    engine::Text* updateGiftText = nullptr;
    engine::Text* goldRewardText = nullptr;
    engine::Text* linkGiftText = nullptr;
    engine::Text* fixText = nullptr;
    // The update gift's gold, paid once per game.
    float updateGiftGold = 500000;
    // How long the sponsor waits between two payments, in seconds.
    float goldRewardCooldownSeconds = 600;

    static constexpr float kPanelSeconds = 0.2f;
    static constexpr double kPopUpStillSeconds = 1;
    static constexpr float kPopUpShrinkSeconds = 1;
    static constexpr float kPowerSliderMax = 1000;
    static constexpr float kLinkGift = 500;
    static constexpr float kGoldReward = 100;

    static void Describe(engine::Fields<UIManager>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    // Escape (and the platform's back key, which arrives as Escape) closes the panel on top.
    void OnFrame(float dt) override;

    // One panel at a time: closes every open panel of the main screen (each object with a
    // Panel) but those kept, each as its own close button would.
    void CloseMenuPanels(engine::SceneObject* keep);
    void CloseMenuPanels(std::initializer_list<const engine::SceneObject*> keep);
    // What a panel does as it opens: closes the others (CloseMenuPanels) and slides the
    // bottom menu's open sheet away.
    void OpenAlone(std::initializer_list<const engine::SceneObject*> keep) override;
    // Closes what is on top of the main screen: a panel, else a sheet's match panel, else the
    // bottom menu's open sheet; false when the main screen shows none. Over a running match
    // the match hears of it instead (a match is left only by its own button), the offline
    // earnings' offer is claimed rather than lost, and a tutorial step waits for its button.
    bool CloseTopPanel();
    // Shows the team power on the power bar (full from 1000 on).
    void UpdateSlider() override;
    void GetSettingsPanel();
    void GetInboxPanel();
    void GetQuestPanel();
    void ClubHouse();
    // Shows the battle pass.
    void GetPassPanel();
    // Hides the team name pop-up.
    void NameChange() override;
    engine::SceneObject* NamePopUp() const override { return popUpName; }
    // Opens the community invite page, then pays the link gift once per game.
    void DiscordLink();
    // Opens the social page, then pays the link gift (shared with the community page).
    void FacebookLink();
    // Opens the game's page in the store.
    void PlayStoreLink();
    // Pays the update gift (updateGiftGold), once per game.
    void UpdateBugGift();
    // Shows the fix panel until the fix has been paid, hides it afterwards.
    void FixPanel();
    // The sponsor pays 100 gold, at most once per goldRewardCooldownSeconds; a press before
    // then is refused on the pop-up with the time left.
    void GoldRewards();
    // Seconds until the sponsor pays again; 0 when he would pay now.
    double GoldRewardSecondsLeft() const;
    // Whether the sponsor would pay now, as the inbox last showed it (once a second).
    bool SponsorReady() const { return sponsorReady; }
    // Whether the update gift is still to be claimed.
    bool UpdateGiftWaiting() const;
    // Shows a one-line message, a key of the localisation sheets (the game's English
    // messages, "NOT ENOUGH GOLD", are their own keys) with its arguments, in the current
    // language: it grows in 0.2 s, stays 1 s and shrinks away in 1 s. A message sent while
    // another is up replaces it and gets its own whole time.
    void OpenPopUp(const std::string& text);
    void OpenPopUp(const std::string& text, std::vector<std::string> args) override;

  private:
    // The modal layers above every panel (a tutorial step, the match screen, the offline
    // earnings' offer): true when one is up, after it heard of the back key.
    bool BackKeyToModalLayer();
    // Closes the panel on the object when it is open, opens it otherwise.
    void TogglePanel(engine::SceneObject* panel);
    // Closes the message once it has been on screen long enough: with reduced motion it stands
    // still for the whole time the grow, the pause and the shrink would take.
    engine::Routine ClosePopUpLater(double seconds);
    // Hands the address to the system browser; false (with an error line) when it is not a
    // safe https:// address or could not be opened.
    bool OpenOutside(const std::string& url, std::string_view page);
    bool sponsorReady = false;
    // Writes the gifts' amounts again in a newly chosen number style.
    engine::Connection notationConnection;
    void PayLinkGift();
    void RefreshUpdateGiftButton();
    void RefreshGoldRewardButton();
    // The texts that name the gifts' amounts, in idle notation.
    void WriteGiftTexts();
};

}  // namespace game
