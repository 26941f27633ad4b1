#include "game/GameRegistration.h"

#include "game/economy/EconomyRegistration.h"
#include "game/offline/OfflineRegistration.h"
#include "game/shell/ShellRegistration.h"
#include "game/squad/SquadRegistration.h"

namespace game {

void RegisterGameComponents() {
    RegisterEconomyTypes();
    RegisterOfflineTypes();
    RegisterShellTypes();
    RegisterSquadTypes();
}

}  // namespace game
