#pragma once

#include "engine/core/Log.h"

// One-line guards for what a function cannot do without: a required reference left unset in
// the scene, a manager with no live copy, an index out of range. When `condition` holds, the
// guard writes one log line at `level` (Info, Warning or Error) and returns from the calling
// function, so the game carries on without the missing piece instead of crashing:
//
//     FAIL_IF(!DataManager::instance, Warning, "UIManager: no DataManager, no gold to give");
//     FAIL_IF_V(index < 0, nullptr, Error, "no player {}", index);
//
// The message is a format string with its arguments, as for engine::Log.

// Returns from a function without a result.
#define FAIL_IF(condition, level, ...)         \
    do {                                       \
        if (condition) {                       \
            ::engine::Log::level(__VA_ARGS__); \
            return;                            \
        }                                      \
    } while (false)

// Returns `value` from a function with a result.
#define FAIL_IF_V(condition, value, level, ...) \
    do {                                        \
        if (condition) {                        \
            ::engine::Log::level(__VA_ARGS__);  \
            return value;                       \
        }                                       \
    } while (false)
