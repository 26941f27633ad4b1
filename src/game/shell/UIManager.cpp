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
#include "game/common/Singleton.h"
#include "game/economy/DataManager.h"
#include "game/economy/DoubleUtilities.h"
#include "game/economy/SaveKeys.h"
#include "game/shell/OutsideLinks.h"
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
    f.Ref("eventPlayMatchError", &UIManager::eventPlayMatchError);
    f.Asset("links", &UIManager::links);
    f.Ref("updateGiftButton", &UIManager::updateGiftButton);
    f.Ref("goldRewardButton", &UIManager::goldRewardButton);
    f.Ref("goldRewardLabel", &UIManager::goldRewardLabel);
    f.Ref("updateGiftText", &UIManager::updateGiftText);
    f.Ref("goldRewardText", &UIManager::goldRewardText);
    f.Ref("linkGiftText", &UIManager::linkGiftText);
    f.Ref("fixText", &UIManager::fixText);
    f.Ref("otherPanels", &UIManager::otherPanels);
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
    ClaimInstance(*this);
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
    RefreshUpdateGiftButton();
    WriteGiftTexts();
    // The sponsor's button counts down the time left, second by second.
    RefreshGoldRewardButton();
    Repeat(1, 1, [this] { RefreshGoldRewardButton(); });
}

void UIManager::OnDestroy() {
    // The pop-up's and the panels' tweens call back into this component when they complete.
    for (engine::SceneObject* panel :
         {_popUpPanel, settingsPanel, inboxPanel, questPanel, clubHousePanel})
        if (panel && !panel->Destroyed()) GetScene().GetTweens().Kill(*panel);
    ReleaseInstance(*this);
}

void UIManager::UpdateSlider() {
    if (!powerSlider) return;
    FAIL_IF(!DataManager::instance, Warning,
            "UIManager: no DataManager, the team power bar stays as it is");
    powerSlider->SetValue(static_cast<float>(DataManager::instance->totalTeamGen));
}

void UIManager::Shrink(engine::SceneObject& panel, float seconds) {
    engine::SceneObject* p = &panel;
    closing.insert(p);
    GetScene()
        .GetTweens()
        .Scale(panel, engine::Vec3::All(0), seconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([this, p] {
            closing.erase(p);
            p->SetActive(false);
        });
}

void UIManager::OnFrame(float) {
    if (GetScene().Input().KeyWentDown("Escape")) CloseTopPanel();
}

void UIManager::CloseMenuPanels(engine::SceneObject* keep) {
    for (engine::SceneObject* panel : {settingsPanel, inboxPanel, questPanel, clubHousePanel}) {
        if (!panel || panel == keep || !panel->ActiveSelf() || closing.count(panel)) continue;
        GetScene().GetTweens().Kill(*panel);
        Shrink(*panel, kPanelSeconds);
    }
    for (engine::SceneObject* panel : otherPanels)
        if (panel && panel != keep) panel->SetActive(false);
}

bool UIManager::CloseTopPanel() {
    for (engine::SceneObject* panel : {settingsPanel, inboxPanel, questPanel, clubHousePanel}) {
        if (!panel || !panel->ActiveSelf() || closing.count(panel)) continue;
        TogglePanel(panel);
        return true;
    }
    for (engine::SceneObject* panel : otherPanels) {
        if (!panel || !panel->ActiveSelf()) continue;
        panel->SetActive(false);
        return true;
    }
    return UIShopManager::instance && UIShopManager::instance->CloseOpenedPanel();
}

void UIManager::TogglePanel(engine::SceneObject* panel) {
    if (!panel) return;
    engine::Tweens& tweens = GetScene().GetTweens();
    // A press during a running animation starts the new one from where the panel is.
    tweens.Kill(*panel);
    if (panel->ActiveSelf() && !closing.count(panel)) {
        Shrink(*panel, kPanelSeconds);
        return;
    }
    closing.erase(panel);
    // One panel at a time: the others close as this one opens.
    CloseMenuPanels(panel);
    if (UIShopManager::instance) UIShopManager::instance->CloseOpenedPanel();
    panel->SetActive(true);
    panel->scale = engine::Vec3::All(0);
    tweens.Scale(*panel, engine::Vec3::One(), kPanelSeconds).SetEase(engine::Ease::OutBack);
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
    BattlePassSystem::instance->ui->Show();
}

void UIManager::NameChange() {
    if (popUpName) popUpName->SetActive(false);
}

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
    DataManager::instance->AddGoldFloat(kLinkGift);
    prefs.SetInt(kDiscordGiftKey, 1);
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
    OpenOutside(links ? links->storePage : std::string(), "store page");
}

void UIManager::UpdateBugGift() {
    engine::PreferenceStore& prefs = GetScene().Prefs();
    if (!prefs.HasKey(kBugfixGiftKey)) {
        FAIL_IF(!DataManager::instance, Warning,
                "UIManager: no DataManager, the update gift waits");
        DataManager::instance->AddGoldFloat(updateGiftGold);
        prefs.SetInt(kBugfixGiftKey, 1);
    }
    RefreshUpdateGiftButton();
}

void UIManager::RefreshUpdateGiftButton() {
    if (updateGiftButton)
        updateGiftButton->interactable = !GetScene().Prefs().HasKey(kBugfixGiftKey);
}

void UIManager::FixPanel() {
    if (fixPanel) fixPanel->SetActive(!GetScene().Prefs().HasKey(kFixPanelKey));
}

void UIManager::WriteGiftTexts() {
    const engine::Culture& culture = GetScene().GetCulture();
    auto gold = [&](double amount) { return DoubleUtilities::ToIdleNotation(amount, culture); };
    engine::ShowLocalized(updateGiftText, "menu.update.body", {gold(updateGiftGold)});
    engine::ShowLocalized(goldRewardText, "menu.sponsor.body",
                          {gold(kGoldReward), MinutesText(goldRewardCooldownSeconds)});
    engine::ShowLocalized(linkGiftText, "menu.linkgift", {gold(kLinkGift)});
    engine::ShowLocalized(fixText, "menu.fix.body",
                          {std::to_string(DataManager::kFixedLevel), gold(DataManager::kFixGold)});
}

double UIManager::GoldRewardSecondsLeft() const {
    const engine::PreferenceStore& prefs = GetScene().Prefs();
    if (!prefs.HasKey(kGoldRewardsTimeKey)) return 0;
    const auto last = engine::ParseIsoUtc(prefs.GetString(kGoldRewardsTimeKey));
    // An unreadable time cannot hold the sponsor back.
    if (!last) return 0;
    const double cooldown = std::max(0.0, static_cast<double>(goldRewardCooldownSeconds));
    const double since = std::chrono::duration<double>(GetScene().FrameUtc() - *last).count();
    // A clock set back never makes the wait longer than one cooldown.
    return std::clamp(cooldown - since, 0.0, cooldown);
}

void UIManager::RefreshGoldRewardButton() {
    const double left = GoldRewardSecondsLeft();
    if (goldRewardButton) goldRewardButton->interactable = left <= 0;
    if (left <= 0) {
        engine::ShowLocalized(goldRewardLabel, "menu.collect");
    } else {
        engine::ShowLocalized(goldRewardLabel, "menu.sponsor.wait", {CountdownText(left)});
    }
}

void UIManager::GoldRewards() {
    FAIL_IF(!DataManager::instance, Warning, "UIManager: no DataManager, no gold to give");
    if (const double left = GoldRewardSecondsLeft(); left > 0) {
        OpenPopUp("THE SPONSOR PAYS AGAIN IN {0}", {CountdownText(left)});
        return;
    }
    DataManager::instance->AddGoldFloat(kGoldReward);
    const auto now = std::chrono::floor<std::chrono::seconds>(GetScene().FrameUtc());
    GetScene().Prefs().SetString(kGoldRewardsTimeKey, engine::FormatIsoUtc(now));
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
    closing.erase(&panel);
    // A message already up is replaced, so that every refusal is seen: the panel grows again
    // from where it is.
    if (!panel.ActiveSelf()) panel.scale = engine::Vec3::All(0);
    panel.SetActive(true);
    // In the current language, and in the next one if the player switches meanwhile.
    engine::ShowLocalized(_popUpPanelText, text, std::move(args));
    tweens.Scale(panel, engine::Vec3::One(), kPanelSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] { StartRoutine(ClosePopUpLater()); });
}

engine::Routine UIManager::ClosePopUpLater() {
    co_await engine::Seconds(kPopUpStillSeconds);
    if (_popUpPanel && _popUpPanel->ActiveSelf()) Shrink(*_popUpPanel, kPopUpShrinkSeconds);
}

}  // namespace game
