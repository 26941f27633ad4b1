#include "game/battlepass/RewardPayout.h"

#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "game/economy/DataManager.h"
#include "game/economy/SupporterManager.h"
#include "game/economy/UpgradeManager.h"

namespace game {

namespace {

// A whole count from an authored amount, within the range of a saved count.
int WholeCount(float amount) {
    const double rounded = std::round(static_cast<double>(amount));
    return rounded >= INT_MAX ? INT_MAX : static_cast<int>(rounded);
}

bool Payable(const Reward& reward) {
    if (reward.rewardType == RewardType::Null) return true;
    if (std::isfinite(reward.rewardAmount) && reward.rewardAmount > 0) return true;
    if (reward.rewardType == RewardType::Speed) return true;  // its amount is not used
    engine::Log::Error("A pass reward of {} with the amount {} pays nothing",
                       RewardTypeName(reward.rewardType), reward.rewardAmount);
    return false;
}

void PayOne(const Reward& reward) {
    if (!Payable(reward)) return;
    DataManager& economy = *DataManager::instance;
    switch (reward.rewardType) {
        case RewardType::Gold:
            economy.AddGoldDouble(static_cast<double>(reward.rewardAmount), GoldSource::PassGold);
            break;
        case RewardType::Energy:
            economy.AddGoldDouble(static_cast<double>(reward.rewardAmount) * 60.0 *
                                      UpgradeManager::instance->GetCarrotsPerSecond(),
                                  GoldSource::PassEnergy);
            break;
        case RewardType::Bomb: {
            // Gems are a saved count: the payment stops at the largest one.
            const int gems = WholeCount(reward.rewardAmount);
            economy.AddGem(gems > INT_MAX - economy.gem ? INT_MAX - economy.gem : gems);
            break;
        }
        case RewardType::Fans:
            SupporterManager::instance->GoldenAds(WholeCount(reward.rewardAmount));
            break;
        case RewardType::Speed:
            // A gift with two doublings gives one: they would not add up anyway.
            if (!economy.GoldDoublingRunning()) economy.StartRoutine(economy.GoldIncrement2X());
            break;
        case RewardType::Null:
            break;
    }
}

}  // namespace

std::string RewardPayout::Refusal(const std::vector<Reward>& rewards) {
    for (const Reward& reward : rewards) {
        if (reward.rewardType == RewardType::Null) continue;
        if (!DataManager::instance) return kRefusedClubKey;
        switch (reward.rewardType) {
            case RewardType::Energy:
                if (!UpgradeManager::instance) return kRefusedClubKey;
                break;
            case RewardType::Fans:
                if (!SupporterManager::instance) return kRefusedClubKey;
                break;
            case RewardType::Speed:
                // The doubling would be lost: the box stays claimable until it is over.
                if (DataManager::instance->GoldDoublingRunning()) return kRefusedSpeedKey;
                break;
            default:
                break;
        }
    }
    return {};
}

void RewardPayout::Pay(const std::vector<Reward>& rewards) {
    if (!Refusal(rewards).empty()) return;
    for (const Reward& reward : rewards) PayOne(reward);
}

}  // namespace game
