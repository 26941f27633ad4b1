#include "game/GameRegistration.h"

#include "game/economy/EconomyRegistration.h"

namespace game {

void RegisterGameComponents() {
    RegisterEconomyTypes();
}

}  // namespace game
