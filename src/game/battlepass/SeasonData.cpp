/*
 * Describes the season content to the engine's field system and answers what a reward is called,
 * how its amount reads, which picture it has and what it pays. The data nests: a season holds
 * days, a day holds a normal and a golden compound reward, and each of those holds a list of
 * rewards. A compound reward is either a gift, which stands for its whole list, or a simple
 * reward, for which only the first entry counts. One table of type names serves both the authored
 * fields and the log lines.
 */
#include "game/battlepass/SeasonData.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/text/Culture.h"
#include "game/economy/DataManager.h"
#include "game/economy/DoubleUtilities.h"

namespace game {

namespace {

constexpr std::string_view kNoRewardError =
    "No reward found, please populate this compound reward.";

// A reward type missing from this table has no name for authored data, and RewardTypeName falls
// back to its number.
std::vector<std::pair<std::string, RewardType>> RewardTypeNames() {
    return {{"Gold", RewardType::Gold}, {"Energy", RewardType::Energy}, {"Bomb", RewardType::Bomb},
            {"Fans", RewardType::Fans}, {"Speed", RewardType::Speed},   {"Null", RewardType::Null}};
}

}  // namespace

std::string RewardTypeName(RewardType type) {
    for (const auto& [name, value] : RewardTypeNames())
        if (value == type) return name;
    return std::to_string(static_cast<int32_t>(type));
}

void Reward::Describe(engine::Fields<Reward>& f) {
    f.Enum("rewardType", &Reward::rewardType, RewardTypeNames());
    f.Value("rewardAmount", &Reward::rewardAmount);
}

std::string Reward::GetRewardAmountString(const engine::Culture& culture,
                                          const TimeUnits& units) const {
    switch (rewardType) {
        case RewardType::Gold:
            // Gold is written as every amount of gold is.
            return "x" + DoubleUtilities::ToIdleNotation(rewardAmount, culture);
        case RewardType::Bomb:
            return "x" + culture.FormatFloatGeneral(rewardAmount);
        case RewardType::Energy:
            return FormatPlayTime(rewardAmount, culture, units);
        case RewardType::Fans:
            // Fan levels are a count.
            return "x" + culture.FormatFloatGeneral(rewardAmount);
        case RewardType::Speed:
            // One doubling of the tap income, whatever the amount: twice the taps, for its time.
            return "x2 " + FormatPlayTime(static_cast<float>(DataManager::kDoublingSeconds / 60),
                                          culture, units);
        // Null, and a value outside the enum, have no amount to show.
        default:
            return {};
    }
}

std::string Reward::FormatPlayTime(float minutes, const engine::Culture& culture,
                                   const TimeUnits& units) {
    const std::string minute(units.minute);
    // Below an hour the amount keeps its fraction; from 60 on it is split into whole hours and
    // whole minutes, the fraction dropped. With the default units 45 gives "45min", 60 gives
    // "1h0min" and 125.7 gives "2h5min".
    if (minutes < 60) return culture.FormatFloatGeneral(minutes) + minute;
    const double hours = std::floor(static_cast<double>(minutes) / 60);
    const double rest = std::floor(std::fmod(static_cast<double>(minutes), 60.0));
    return culture.FormatFixed(hours, 0) + std::string(units.hour) + culture.FormatFixed(rest, 0) +
           minute;
}

void CompoundReward::Describe(engine::Fields<CompoundReward>& f) {
    f.Value("isGift", &CompoundReward::isGift);
    f.Value("rewards", &CompoundReward::rewards);
}

// A gift reports Fans whatever its list holds, even an empty one, so the error is logged only for
// a simple reward without entries.
RewardType CompoundReward::GetRewardType() const {
    if (isGift) return RewardType::Fans;
    if (!rewards.empty()) return rewards.front().rewardType;
    engine::Log::Error(kNoRewardError);
    return RewardType::Null;
}

std::string CompoundReward::GetRewardText(const engine::Culture& culture, std::string_view giftText,
                                          std::string_view notFoundText,
                                          const TimeUnits& units) const {
    if (isGift) return std::string(giftText);
    if (!rewards.empty()) return rewards.front().GetRewardAmountString(culture, units);
    engine::Log::Error(kNoRewardError);
    return std::string(notFoundText);
}

// A simple reward pays only its first entry, the same one its type and text are taken from. A list
// of Gold and Bomb pays both as a gift, but only the Gold otherwise. An empty list stays empty.
std::vector<Reward> CompoundReward::PaidRewards() const {
    if (isGift || rewards.empty()) return rewards;
    return {rewards.front()};
}

void Day::Describe(engine::Fields<Day>& f) {
    f.Value("compoundReward", &Day::compoundReward);
    f.Value("goldenCompoundReward", &Day::goldenCompoundReward);
    f.Value("requiredXp", &Day::requiredXp);
}

void Season::Describe(engine::Fields<Season>& f) {
    f.Value("Duration", &Season::Duration);
    f.Value("Days", &Season::Days);
}

void SpriteData::Describe(engine::Fields<SpriteData>& f) {
    f.Enum("rewardType", &SpriteData::rewardType, RewardTypeNames());
    f.File("rewardSprite", &SpriteData::rewardSprite, "sprites");
}

void SpriteCorrespondance::Describe(engine::Fields<SpriteCorrespondance>& f) {
    f.Value("data", &SpriteCorrespondance::data);
}

// The first row of the type wins, so a later duplicate has no effect. A type without a row gives
// an empty name and a warning.
std::string SpriteCorrespondance::GetSprite(RewardType rewardType) const {
    for (const SpriteData& row : data)
        if (row.rewardType == rewardType) return row.rewardSprite;
    engine::Log::Warning("No sprite found for this reward type : {}", RewardTypeName(rewardType));
    return {};
}

}  // namespace game
