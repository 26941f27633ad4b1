#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "game/battlepass/BattlePassUtilities.h"

namespace engine {
class Culture;
}

namespace game {

// The kinds of reward a pass box can hold. The values are the authored ones; Null (100) is
// the answer for an entry that holds nothing.
enum class RewardType : int32_t { Gold = 0, Energy = 1, Bomb = 2, Fans = 3, Speed = 4, Null = 100 };

// "Gold", "Energy", "Bomb", "Fans", "Speed", "Null"; the number itself for any other value.
std::string RewardTypeName(RewardType type);

// One reward: a kind and its amount (for Energy a number of minutes).
struct Reward {
    RewardType rewardType = RewardType::Null;
    float rewardAmount = 0;

    static void Describe(engine::Fields<Reward>& f);

    // The amount text: "x" and the gold in idle notation for Gold (as every amount of gold),
    // "x" and the count for Bomb and Fans, "1h30min" for Energy, "x2 1min" for Speed (the
    // doubling of the tap income and its length), empty for the other kinds. Only a text:
    // claiming the box is what pays (see RewardPayout).
    std::string GetRewardAmountString(const engine::Culture& culture,
                                      const TimeUnits& units = {}) const;
    // Minutes as "45min", "59.5min" below an hour and "2h5min" from an hour on, with the
    // hour and minute marks of `units` (the player's language).
    static std::string FormatPlayTime(float minutes, const engine::Culture& culture,
                                      const TimeUnits& units = {});
};

// What one box offers: a single reward (its first element is the one shown and paid), or a
// gift that opens into all of its rewards.
struct CompoundReward {
    bool isGift = false;
    std::vector<Reward> rewards;

    static void Describe(engine::Fields<CompoundReward>& f);

    // The kind that stands for the entry: Fans for a gift, else the first reward's kind; Null
    // (with an error line) for an entry with nothing in it.
    RewardType GetRewardType() const;
    // The box text: `giftText` for a gift, else the first reward's amount text; `notFoundText`
    // (with an error line) for an entry with nothing in it.
    std::string GetRewardText(const engine::Culture& culture, std::string_view giftText,
                              std::string_view notFoundText, const TimeUnits& units = {}) const;
    // The rewards a claim pays and shows: all of a gift's, otherwise only the first.
    std::vector<Reward> PaidRewards() const;
};

// One level of the pass: a reward on each track and the XP the level costs.
struct Day {
    CompoundReward compoundReward;
    CompoundReward goldenCompoundReward;
    float requiredXp = 0;

    static void Describe(engine::Fields<Day>& f);
};

// A season of the pass: its length in hours and one day per level, in order.
struct Season {
    int Duration = 0;
    std::vector<Day> Days;

    static void Describe(engine::Fields<Season>& f);
};

// The picture of one reward kind.
struct SpriteData {
    RewardType rewardType = RewardType::Null;
    std::string rewardSprite;  // path under content/sprites

    static void Describe(engine::Fields<SpriteData>& f);
};

// The pictures of the reward kinds.
struct SpriteCorrespondance {
    std::vector<SpriteData> data;

    static void Describe(engine::Fields<SpriteCorrespondance>& f);

    // The sprite of the first row of this kind; "" with a warning naming the kind when there
    // is none.
    std::string GetSprite(RewardType rewardType) const;
};

}  // namespace game
