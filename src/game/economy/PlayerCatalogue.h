#pragma once

#include <vector>

namespace game {

struct UpgradeSO;

// The player catalogue of the floor that sells the players, whose order names their saved levels
// ("Upgrade" + index): the passive income is counted over it. The squad's shop is it and makes
// itself `instance`; a scene without a shop has none, and the economy counts over its own copy
// of the catalogue.
class PlayerCatalogue {
  public:
    static inline PlayerCatalogue* instance = nullptr;

    virtual const std::vector<const UpgradeSO*>& Players() const = 0;

  protected:
    ~PlayerCatalogue() = default;
};

}  // namespace game
