/*
 * Holds the one program-wide description behind its getters and moves a version counter whenever a
 * new one is accepted, so that kept layouts can tell they are stale.
 */
#include "engine/core/AppInfo.h"

#include <utility>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

AppInfo& Current() {
    static AppInfo info;
    return info;
}

}  // namespace

uint64_t detail::referenceFrameVersion = 1;

void SetAppInfo(AppInfo info) {
    // A refused description leaves the version unmoved too, so kept layouts stay valid.
    FAIL_IF(info.referenceWidth <= 0 || info.referenceHeight <= 0, Error,
            "The reference frame of {} x {} has no size; the program's description stays",
            info.referenceWidth, info.referenceHeight);
    Current() = std::move(info);
    ++detail::referenceFrameVersion;
}

const AppInfo& GetAppInfo() {
    return Current();
}

Vec2 ReferenceSize() {
    return {static_cast<float>(Current().referenceWidth),
            static_cast<float>(Current().referenceHeight)};
}

}  // namespace engine
