#include "game/GameRegistration.h"

#include "game/economy/EconomyRegistration.h"
#include "game/offline/OfflineRegistration.h"

namespace game {

void RegisterGameComponents() {
    RegisterEconomyTypes();
    RegisterOfflineTypes();
}

}  // namespace game
