#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/ui/LocalizedText.h"
#include "game/economy/BuyAmount.h"
#include "game/economy/PlayerCatalogue.h"

namespace engine {
class PreferenceStore;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

struct UpgradeSO;
class UpgradeButton;
class SlotPicker;

// The player shop and the starting eleven. Builds a card for every player of the catalogue,
// keeps each player's level in the store ("Upgrade" + index), sells the next level for gold,
// gives away the first three players on a new game, and fields players in the eleven slot of
// their position ("Eleven" + slot), by hand, after every paid level or gift, or all at once
// through the automatic best eleven. The eleven markers on the pitch, the my-team list and
// the team power line show what the store holds.
class ShopManager : public engine::Component, public PlayerCatalogue {
  public:
    static inline ShopManager* instance = nullptr;

    // Card templates: the my-team list's and the all-players list's.
    UpgradeButton* upgradeButton = nullptr;
    UpgradeButton* newUpgradeButton = nullptr;
    // The all-players list. In a VirtualList's view it holds the cards of the players in view
    // alone, each named "PlayerCard" + upgrade index; otherwise exactly one card per catalogue
    // entry, child number = upgrade index.
    engine::SceneObject* upgradeButtonsParent = nullptr;
    engine::SceneObject* myUpgradeButtonsParent = nullptr;
    // Where SpawnButtonNew puts the cards it makes one at a time.
    engine::SceneObject* newSpawnParent = nullptr;
    engine::SceneObject* allSoccerPlayers = nullptr;
    engine::SceneObject* mySoccerPlayers = nullptr;
    // The player catalogue; a player's index in it is its identity in every saved key.
    std::vector<const UpgradeSO*> upgrades;
    const std::vector<const UpgradeSO*>& Players() const override { return upgrades; }
    // After every level increase, with the upgrade index.
    static inline engine::Event<int> onUpgradePurchased;
    // After every paid level: onPlayerUpgrade, then onPlayerPurchased.
    static inline engine::Event<> onPlayerPurchased;
    static inline engine::Event<> onPlayerUpgrade;
    // As the team view opens (OpenMyTeam), before its list is rebuilt: the bottom menu slides
    // its eleven panel in.
    static inline engine::Event<> onMyTeamOpened;
    // The eleven markers on the pitch and the names under them, indexed by slot.
    std::vector<engine::SceneObject*> elevenPoints;
    std::vector<engine::Text*> elevenPointsText;
    engine::Text* myClubPowerText = nullptr;
    // Chooses the player of a slot from the my-team list's cards (their eleven button becomes
    // the slot's CHANGE button); without it the my-team cards offer no choice.
    SlotPicker* slotPicker = nullptr;

    static void Describe(engine::Fields<ShopManager>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // --- Levels and prices
    // The saved level, 0 when the player is not owned.
    int GetUpgradeLevel(int upgradeIndex) const;
    const std::vector<const UpgradeSO*>& GetUpgrades() const { return upgrades; }
    // The price of the player's next level.
    double GetUpgradePrice(int upgradeIndex) const;
    // What a press of the player's buy button buys now, by the chosen amount (BuyAmount):
    // the levels and their total price (endless for a player that does not exist).
    LevelBatch PlayerOffer(int upgradeIndex) const;
    // Buys the offered levels for gold (one, or as many as the chosen amount says): the
    // pressed card shows the player as owned, the player is fielded unless it already is, and
    // the team power follows. Not enough gold is refused on screen and changes nothing.
    void UpgradeButtonClickedCallback(int upgradeIndex, UpgradeButton* activeButton,
                                      const UpgradeSO* upgrade);
    // Level + 1, saved; refreshes the player's all-players card; raises onUpgradePurchased.
    void IncreaseUpgradeLevel(int upgradeIndex);
    void SaveUpgradeLevel(int upgradeIndex, int upgradeLevel);
    // Refreshes the subtitle, price and power of the player's all-players card.
    void UpdateVisuals(int upgradeIndex);

    // --- Cards
    // Builds the all-players list, one card per catalogue entry in catalogue order; in a
    // VirtualList, the cards of the players in view.
    void SpawnButtons();
    // Makes the all-players card of one player as the last child of `parent`.
    engine::SceneObject* SpawnButton(int index, engine::SceneObject& parent);
    // The card of the all-players list for this player, or null (not in view, or no player).
    UpgradeButton* AllPlayersCard(int upgradeIndex) const;
    // A card under newSpawnParent, whose eleven button shows only while the player is not
    // fielded.
    void SpawnButtonNew(int index);

    // --- Gifts
    // The first-run gift: players 0, 1 and 2 owned and fielded.
    void SetInitialUpgradeLevels();
    // The first-run gift again; "FreePlayer" is neither tested nor written.
    void FreePlayer();
    // Gives one player for nothing and fields it. An owned player keeps its level: a level
    // never goes down.
    void shopPlayerBuy(int playerIndex);
    // `levels` free levels of one player: no payment, no purchase events, no fielding.
    void RewardUpgrade(int upgradeIndex, int levels);

    // --- The starting eleven
    // Fields the player (an upgrade index, not a slot) in its position's slot, replacing
    // whoever held it, and shows "ADDED TO FIRST 11".
    void ElevenButtonClickedCallback(int elevenIndex);
    bool IsPlayerInStartingEleven(int upgradeIndex) const;
    // Whether a player just bought or upgraded goes into his position's slot: when it is free
    // or he is at least as strong (level + gen) as its holder.
    bool TakesSlotAfterPurchase(int upgradeIndex) const;
    // Fields the strongest owned player (level + gen) of every position; on a tie the lower
    // upgrade index stays. A position without an owned player keeps its slot.
    void AutoAssignBestPlayers();
    // Adds one card per filled slot to the my-team list, goalkeeper first.
    void SpawnFirstElevenButtons();

    // --- Panels
    void OpenAllPlayersPanel();
    // Rebuilds the my-team list and shows it in place of the all-players list.
    void OpenMyPlayersPanel();
    // Opens the eleven panel of the bottom menu with the rebuilt my-team list.
    void OpenMyTeam();

    // Empties every saved slot that names no player, a player not owned or a player of another
    // position (so a player is in one slot at most), with a warning for each.
    void ValidateEleven();
    // The upgrade index saved in a slot, -1 when the slot is empty.
    int SavedElevenIndex(int slot) const;
    // The team power line: a line of the sheets with the power.
    static engine::LocalizedLine TeamPowerLine(int totalTeamGen);

  private:
    engine::PreferenceStore& Prefs() const;
    // The catalogue entry, or null (with an error line naming `what`) for an index outside
    // the catalogue or an empty entry.
    const UpgradeSO* Entry(int upgradeIndex, const char* what) const;
    // Calls `f(index, card)` for every all-players card there is.
    template <typename F>
    void ForEachAllPlayersCard(F&& f) const;
    // Clones a card template under a container and fills it for the player.
    UpgradeButton* MakeCard(const UpgradeButton& templ, engine::SceneObject& parent, int index,
                            const UpgradeSO& entry, const engine::LocalizedLine& subtitle);
    // Sets a new shop card to the player's standing: the buy button until the club owns the
    // player, the sold background after; the eleven button while the player is outside the
    // eleven, bound to field the player.
    void ShowCardState(UpgradeButton& card, int index, int level);
    // The buy button for a player the club lacks; the sold background, without it, for one it
    // owns.
    static void ShowOwnership(UpgradeButton& card, bool owned);
    // Shows "ADD TO FIRST 11" on the all-players cards of exactly the players outside the
    // eleven.
    void RefreshElevenButtons();
    // Shows the player as owned on an all-players card (buy button hidden, sold background
    // shown) and refreshes its labels.
    void ShowOwned(int upgradeIndex);
    // The marker and label of the slot show the player.
    void ShowOnMarker(int slot, const UpgradeSO& entry);
    void RestoreMarkers();
    // Recomputes the team power and moves the power bar.
    void RefreshTeamPower();
    void WriteTeamPowerLine();
    void ShowMessage(const std::string& text, std::vector<std::string> args = {});
    engine::LocalizedLine SpawnSubtitle(int level, const UpgradeSO& entry) const;
    engine::LocalizedLine RefreshSubtitle(int level, const UpgradeSO& entry) const;
    // Refreshes a card's subtitle, price and power from the player's saved level.
    void RefreshCard(UpgradeButton& card, int upgradeIndex);
    std::string PriceText(int upgradeIndex) const;

    // The players whose all-players card was refreshed since the list was built: a card made
    // again as it comes back into view shows their lines as the refresh wrote them.
    std::vector<bool> cardRefreshed;
    // Writes the cards' amounts again in a newly chosen number style.
    engine::Connection notationConnection;
};

}  // namespace game
