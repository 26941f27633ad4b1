#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class SceneObject;
}

namespace game {

struct UpgradeSO;

// A second view of the eleven markers: shows a chosen player on the second marker.
class ElevenManager : public engine::Component {
  public:
    static inline ElevenManager* instance = nullptr;

    std::vector<engine::SceneObject*> elevenPoints;
    // The player catalogue, the same entries in the same order as the shop's.
    std::vector<const UpgradeSO*> upgrades;

    static void Describe(engine::Fields<ElevenManager>& f);

    void OnCreate() override;
    void OnDestroy() override;

    // Shows catalogue entry `elevenIndex` on marker number 1 (the second marker).
    void AddEleven(int elevenIndex);
};

}  // namespace game
