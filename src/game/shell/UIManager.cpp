#include "game/shell/UIManager.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/IsoTime.h"
#include "engine/text/Localisation.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battlepass/BattlePassSystem.h"
#include "game/battlepass/BattlePassUI.h"
#include "game/common/Countdown.h"
#include "game/common/GameClock.h"
#include "game/common/Greyed.h"
#include "game/common/PlayerOptions.h"
#include "game/common/Singleton.h"
#include "game/economy/DataManager.h"
#include "game/economy/DoubleUtilities.h"
#include "game/league/EventMatch.h"
#include "game/league/LeagueManager.h"
#include "game/league/MatchEngine.h"
#include "game/league/MatchManager.h"
#include "game/offline/OfflineEarningsPopup.h"
#include "game/offline/OfflineEarningsUI.h"
#include "game/onboarding/TutorialManager.h"
#include "game/shell/OutsideLinks.h"
#include "game/shell/Panel.h"
#include "game/shell/SaveKeys.h"
#include "game/shell/UIShopManager.h"

namespace game {

void UIManager::Describe(engine::Fields<UIManager>& f) {
    f.Ref("powerSlider", &UIManager::powerSlider);
    f.Ref("settingsPanel", &UIManager::settingsPanel);
    f.Ref("fixPanel", &UIManager::fixPanel);
    f.Ref("popUpName", &UIManager::popUpName);
    f.Ref("inboxPanel", &UIManager::inboxPanel);
    f.Ref("questPanel", &UIManager::questPanel);
    f.Ref("clubHousePanel", &UIManager::clubHousePanel);
    f.Ref("_popUpPanel", &UIManager::_popUpPanel);
    f.Ref("_popUpPanelText", &UIManager::_popUpPanelText);
    f.Asset("links", &UIManager::links);
    f.Ref("updateGiftButton", &UIManager::updateGiftButton);
    f.Ref("updateGiftLabel", &UIManager::updateGiftLabel);
    f.Ref("goldRewardButton", &UIManager::goldRewardButton);
    f.Ref("goldRewardLabel", &UIManager::goldRewardLabel);
    f.Ref("updateGiftText", &UIManager::updateGiftText);
    f.Ref("goldRewardText", &UIManager::goldRewardText);
    f.Ref("linkGiftText", &UIManager::linkGiftText);
    f.Ref("fixText", &UIManager::fixText);
    f.Value("updateGiftGold", &UIManager::updateGiftGold);
    f.Value("goldRewardCooldownSeconds", &UIManager::goldRewardCooldownSeconds);
    f.Method("UpdateSlider", &UIManager::UpdateSlider);
    f.Method("GetSettingsPanel", &UIManager::GetSettingsPanel);
    f.Method("GetInboxPanel", &UIManager::GetInboxPanel);
    f.Method("GetQuestPanel", &UIManager::GetQuestPanel);
    f.Method("ClubHouse", &UIManager::ClubHouse);
    f.Method("GetPassPanel", &UIManager::GetPassPanel);
    f.Method("NameChange", &UIManager::NameChange);
    f.Method("DiscordLink", &UIManager::DiscordLink);
    f.Method("FacebookLink", &UIManager::FacebookLink);
    f.Method("PlayStoreLink", &UIManager::PlayStoreLink);
    f.Method("UpdateBugGift", &UIManager::UpdateBugGift);
    f.Method("FixPanel", &UIManager::FixPanel);
    f.Method("GoldRewards", &UIManager::GoldRewards);
    f.Method("OpenPopUp",
             static_cast<void (UIManager::*)(const std::string&)>(&UIManager::OpenPopUp));
}

void UIManager::OnCreate() {
    // The floors below ask the main screen through the interface they know.
    if (ClaimInstance(*this)) Screen::instance = this;
    notationConnection = DoubleUtilities::onNotationChanged.Add([this] { WriteGiftTexts(); });
}

void UIManager::OnStart() {
    if (instance != this) return;
    if (powerSlider) {
        powerSlider->minValue = 0;
        powerSlider->maxValue = kPowerSliderMax;
    }
    UpdateSlider();
    // The team power may be computed by a start step that runs after this one (the order of
    // the start steps is not fixed): the bar reads it again once every start step has run.
    Invoke(0, [this] { UpdateSlider(); });
    // The fix panel's visibility follows the save, whatever the scene authored.
    FixPanel();
    // The update gift makes up for a fault of an earlier version: a club founded now never had
    // it, and is not offered the gift.
    if (DataManager::instance && DataManager::instance->FoundedThisRun() &&
        !GetScene().Prefs().HasKey(kBugfixGiftKey))
        GetScene().Prefs().SetInt(kBugfixGiftKey, kBugfixGiftNotOwed);
    RefreshUpdateGiftButton();
    WriteGiftTexts();
    // The sponsor's button counts down the time left, second by second.
    RefreshGoldRewardButton();
    Repeat(1, 1, [this] { RefreshGoldRewardButton(); });
}

void UIManager::OnDestroy() {
    // The pop-up's tweens call back into this component when they complete.
    if (_popUpPanel && !_popUpPanel->Destroyed()) GetScene().GetTweens().Kill(*_popUpPanel);
    if (Screen::instance == this) Screen::instance = nullptr;
    ReleaseInstance(*this);
}

void UIManager::UpdateSlider() {
    if (!powerSlider) return;
    FAIL_IF(!DataManager::instance, Warning,
            "UIManager: no DataManager, the team power bar stays as it is");
    // The power is passed on as it is: 400 fills two fifths of the 0 to 1000 range set in OnStart.
    powerSlider->SetValue(static_cast<float>(DataManager::instance->totalTeamGen));
}

void UIManager::OnFrame(float) {
    // One press closes one layer at most; the result is not needed, as nothing else here reacts to
    // the key.
    if (GetScene().Input().KeyWentDown("Escape")) CloseTopPanel();
}

void UIManager::CloseMenuPanels(engine::SceneObject* keep) {
    // The braces select the initializer-list overload; passing keep bare would call this function
    // again without end. A null keep spares no open panel.
    CloseMenuPanels({keep});
}

void UIManager::CloseMenuPanels(std::initializer_list<const engine::SceneObject*> keep) {
    for (Panel* panel : PanelsTopFirst(GetScene())) {
        if (std::find(keep.begin(), keep.end(), &panel->Object()) != keep.end()) continue;
        if (panel->IsOpen()) panel->Close();
    }
}

// The caller names the panel it is about to show, and shows it after this call.
void UIManager::OpenAlone(std::initializer_list<const engine::SceneObject*> keep) {
    CloseMenuPanels(keep);
    if (UIShopManager::instance) UIShopManager::instance->CloseOpenedPanel();
}

// Returning true means the key press is used up, even where nothing closes: a visible tutorial
// step just absorbs it. The layers are tested in a fixed order, so a tutorial step over a running
// match keeps the press from the match.
bool UIManager::BackKeyToModalLayer() {
    // A tutorial step covers the screen until its own button leads on.
    if (const TutorialManager* tutorial = TutorialManager::instance) {
        for (const engine::SceneObject* step :
             {tutorial->tutorialPanel1, tutorial->tutorialPanel2, tutorial->tutorialPanel3,
              tutorial->tutorialPanel4, tutorial->tutorialPanel5})
            if (step && step->ActiveInHierarchy()) return true;
    }
    // A running match is lost by leaving it: the match only shows how to leave.
    if (const MatchManager* league = MatchManager::instance;
        league && league->matchScene && league->matchScene->ActiveInHierarchy()) {
        if (league->matchEngine) league->matchEngine->BackKeyPressed();
        return true;
    }
    // The gold earned away is paid, never dropped with its offer.
    for (engine::Component* c : GetScene().ComponentsOfType<OfflineEarningsUI>()) {
        auto* offline = static_cast<OfflineEarningsUI*>(c);
        OfflineEarningsPopup* popup = offline->popup;
        if (!popup || !popup->Object().ActiveInHierarchy()) continue;
        engine::Button* claim = popup->GetClaimButton();
        // The claim goes through the button's own click, so the back key takes the same path as a
        // press on it. If the offer is not armed or has no claim button, the popup is just hidden.
        if (offline->Armed() && claim) {
            claim->Click();
        } else {
            popup->Object().SetActive(false);
        }
        return true;
    }
    return false;
}

bool UIManager::CloseTopPanel() {
    if (BackKeyToModalLayer()) return true;
    for (Panel* panel : PanelsTopFirst(GetScene())) {
        if (!panel->IsOpen()) continue;
        panel->Close();
        return true;
    }
    UIShopManager* sheets = UIShopManager::instance;
    if (!sheets) return false;
    // The explanation of a new league over its list goes first, as its own button does.
    if (LeagueManager* leagues = LeagueManager::instance;
        leagues && leagues->TierIntroShown() && sheets->OpenedPanel() == sheets->leaguePanel) {
        leagues->CloseTierIntro();
        return true;
    }
    // A match panel over its sheet closes first, as its own close button does.
    if (MatchManager* league = MatchManager::instance;
        league && league->matchPanel && league->matchPanel->ActiveSelf() &&
        sheets->OpenedPanel() == sheets->leaguePanel) {
        league->CloseMatchPanel();
        return true;
    }
    for (engine::Component* c : GetScene().ComponentsOfType<EventMatch>()) {
        auto* events = static_cast<EventMatch*>(c);
        if (events->matchPanel && events->matchPanel->ActiveSelf() &&
            sheets->OpenedPanel() == sheets->eventsPanel) {
            events->CloseMatchPanel();
            return true;
        }
    }
    return sheets->CloseOpenedPanel();
}

void UIManager::TogglePanel(engine::SceneObject* panel) {
    if (!panel) return;
    Panel* p = panel->Get<Panel>();
    FAIL_IF(!p, Warning, "UIManager: \"{}\" is not a Panel; it is neither opened nor closed",
            panel->Name());
    p->Toggle();
}

void UIManager::GetSettingsPanel() {
    TogglePanel(settingsPanel);
}

void UIManager::GetInboxPanel() {
    TogglePanel(inboxPanel);
}

void UIManager::GetQuestPanel() {
    TogglePanel(questPanel);
}

void UIManager::ClubHouse() {
    TogglePanel(clubHousePanel);
}

void UIManager::GetPassPanel() {
    FAIL_IF(!BattlePassSystem::instance || !BattlePassSystem::instance->ui, Warning,
            "UIManager: there is no battle pass to show");
    BattlePassUI& pass = *BattlePassSystem::instance->ui;
    // The pass's own object is kept, so a pass that is already up is not hidden first. Its season
    // question is not kept and gets cancelled if it is open.
    OpenAlone({&pass.Object()});
    pass.Show();
}

void UIManager::NameChange() {
    // This only hides the pop-up, so it can also serve as the close action in ClosablePanels.
    if (popUpName) popUpName->SetActive(false);
}

// Each refusal logs an error and returns false: first the address check, then a platform without
// an opener, then an opener that reports failure. Callers that pay a gift rely on true meaning
// that the opener accepted the address.
bool UIManager::OpenOutside(const std::string& url, std::string_view page) {
    FAIL_IF_V(!OutsideLinks::IsSafeAddress(url), false, Error,
              "Refused to open the {} \"{}\": only https:// addresses are opened", page, url);
    const auto& open = GetScene().services.openUrl;
    FAIL_IF_V(!open, false, Error, "Cannot open the {}: this platform opens no outside pages",
              page);
    FAIL_IF_V(!open(url), false, Error, "Could not open the {} \"{}\"", page, url);
    return true;
}

void UIManager::PayLinkGift() {
    engine::PreferenceStore& prefs = GetScene().Prefs();
    if (prefs.HasKey(kDiscordGiftKey)) return;
    FAIL_IF(!DataManager::instance, Warning, "UIManager: no DataManager, the link gift waits");
    DataManager::instance->AddGoldFloat(kLinkGift, GoldSource::Gifts);
    prefs.SetInt(kDiscordGiftKey, 1);
    // Said once, and the settings stop offering it.
    OpenPopUp("LINK GIFT PAID: {0} GOLD",
              {DoubleUtilities::ToIdleNotation(kLinkGift, GetScene().GetCulture())});
    WriteGiftTexts();
}

void UIManager::DiscordLink() {
    // The gift rewards a visit: a page that did not open pays nothing.
    if (OpenOutside(links ? links->communityInvite : std::string(), "community page"))
        PayLinkGift();
}

void UIManager::FacebookLink() {
    if (OpenOutside(links ? links->socialPage : std::string(), "social page")) PayLinkGift();
}

void UIManager::PlayStoreLink() {
    // No gift belongs to the store page, so the result is not used.
    OpenOutside(links ? links->storePage : std::string(), "store page");
}

void UIManager::UpdateBugGift() {
    engine::PreferenceStore& prefs = GetScene().Prefs();
    if (!prefs.HasKey(kBugfixGiftKey)) {
        FAIL_IF(!DataManager::instance, Warning,
                "UIManager: no DataManager, the update gift waits");
        DataManager::instance->AddGoldFloat(updateGiftGold, GoldSource::Gifts);
        prefs.SetInt(kBugfixGiftKey, 1);
    } else {
        Screen::Refuse("ALREADY CLAIMED");
    }
    RefreshUpdateGiftButton();
}

void UIManager::RefreshUpdateGiftButton() {
    const engine::PreferenceStore& prefs = GetScene().Prefs();
    const bool paid = prefs.HasKey(kBugfixGiftKey);
    // A gift that is not owed is not shown at all: its row leaves the inbox.
    const bool owed = prefs.GetInt(kBugfixGiftKey, 0) != kBugfixGiftNotOwed;
    if (engine::SceneObject* row = updateGiftButton ? updateGiftButton->Object().Parent() : nullptr)
        row->SetActive(owed);
    // Greyed once paid, and still pressable, so that a press says it was claimed.
    if (updateGiftButton) ShowGreyed(*updateGiftButton, paid);
    // A greyed CLAIM would not say why it does nothing.
    engine::ShowLocalized(updateGiftLabel, paid ? "menu.claimed" : "menu.claim");
}

bool UIManager::UpdateGiftWaiting() const {
    return !GetScene().Prefs().HasKey(kBugfixGiftKey);
}

void UIManager::FixPanel() {
    if (fixPanel) fixPanel->SetActive(!DataManager::ClubHouseFixPaid(GetScene().Prefs()));
}

void UIManager::WriteGiftTexts() {
    const engine::Culture& culture = GetScene().GetCulture();
    auto gold = [&](double amount) { return DoubleUtilities::ToIdleNotation(amount, culture); };
    engine::ShowLocalized(updateGiftText, "menu.update.body", {gold(updateGiftGold)});
    engine::ShowLocalized(goldRewardText, "menu.sponsor.body",
                          {gold(kGoldReward), MinutesText(goldRewardCooldownSeconds)});
    engine::ShowLocalized(
        linkGiftText,
        GetScene().Prefs().HasKey(kDiscordGiftKey) ? "menu.linkgift.paid" : "menu.linkgift",
        {gold(kLinkGift)});
    engine::ShowLocalized(fixText, "menu.fix.body",
                          {std::to_string(DataManager::kFixedLevel), gold(DataManager::kFixGold)});
}

double UIManager::GoldRewardSecondsLeft() const {
    const engine::PreferenceStore& prefs = GetScene().Prefs();
    if (!prefs.HasKey(kGoldRewardsTimeKey)) return 0;
    const auto last = engine::ParseIsoUtc(prefs.GetString(kGoldRewardsTimeKey));
    // An unreadable time cannot hold the sponsor back.
    if (!last) return 0;
    // A negative cooldown becomes 0, because std::clamp needs its lower bound not to exceed its
    // upper one.
    const double cooldown = std::max(0.0, static_cast<double>(goldRewardCooldownSeconds));
    // With a cooldown of 600, a payment 250 seconds ago leaves 350, and one 700 seconds ago gives
    // -100, clamped to 0. If the clock went back an hour, since is -3600 and the raw 4200 is
    // clamped to 600.
    const double since = std::chrono::duration<double>(GetScene().FrameUtc() - *last).count();
    // A clock set back never makes the wait longer than one cooldown.
    return std::clamp(cooldown - since, 0.0, cooldown);
}

void UIManager::RefreshGoldRewardButton() {
    const double left = GoldRewardSecondsLeft();
    sponsorReady = left <= 0;
    // Greyed while the sponsor waits; a press says how long.
    if (goldRewardButton) ShowGreyed(*goldRewardButton, left > 0);
    if (left <= 0) {
        engine::ShowLocalized(goldRewardLabel, "menu.collect");
    } else {
        engine::ShowLocalized(goldRewardLabel, "menu.sponsor.wait", {CountdownText(left)});
    }
}

void UIManager::GoldRewards() {
    FAIL_IF(!DataManager::instance, Warning, "UIManager: no DataManager, no gold to give");
    if (const double left = GoldRewardSecondsLeft(); left > 0) {
        Screen::Refuse("THE SPONSOR PAYS AGAIN IN {0}", {CountdownText(left)});
        return;
    }
    DataManager::instance->AddGoldFloat(kGoldReward, GoldSource::Gifts);
    GetScene().Prefs().SetString(kGoldRewardsTimeKey, engine::FormatIsoUtc(SavableNow(GetScene())));
    RefreshGoldRewardButton();
}

void UIManager::OpenPopUp(const std::string& text) {
    OpenPopUp(text, {});
}

void UIManager::OpenPopUp(const std::string& text, std::vector<std::string> args) {
    if (!_popUpPanel) {
        // Nowhere to show it: keep the message in the log at least.
        engine::Log::Info("{}", engine::Localisation::Substitute(text, args));
        return;
    }
    engine::SceneObject& panel = *_popUpPanel;
    engine::Tweens& tweens = GetScene().GetTweens();
    // Only one message's timing may run: an older closing routine must not cut a newer
    // message short.
    StopAllRoutines();
    tweens.Kill(panel);
    // A message already up is replaced, so that every refusal is seen: the panel grows again
    // from where it is.
    if (!panel.ActiveSelf()) panel.SetScale(engine::Vec3::All(0));
    panel.SetActive(true);
    // In the current language, and in the next one if the player switches meanwhile.
    engine::ShowLocalized(_popUpPanelText, text, std::move(args));
    if (ReducedMotion(GetScene())) {
        panel.SetScale(engine::Vec3::One());
        StartRoutine(ClosePopUpLater(kPanelSeconds + kPopUpStillSeconds + kPopUpShrinkSeconds));
        return;
    }
    tweens.Scale(panel, engine::Vec3::One(), kPanelSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] { StartRoutine(ClosePopUpLater(kPopUpStillSeconds)); });
}

engine::Routine UIManager::ClosePopUpLater(double seconds) {
    co_await engine::Seconds(seconds);
    if (_popUpPanel && _popUpPanel->ActiveSelf()) ShrinkAway(*_popUpPanel, kPopUpShrinkSeconds);
}

}  // namespace game
