#include "game/GameRegistration.h"

#include "game/economy/EconomyRegistration.h"
#include "game/offline/OfflineRegistration.h"
#include "game/shell/ShellRegistration.h"

namespace game {

void RegisterGameComponents() {
    RegisterEconomyTypes();
    RegisterOfflineTypes();
    RegisterShellTypes();
}

}  // namespace game
