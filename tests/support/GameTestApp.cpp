// The game's tests run under the game's own description, as the game does.
#include "engine/core/AppInfo.h"
#include "game/GameInfo.h"

namespace {

const bool kSet = (engine::SetAppInfo(game::GameAppInfo()), true);

}  // namespace
