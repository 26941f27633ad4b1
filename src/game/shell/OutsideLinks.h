#pragma once

#include <string>

#include "engine/core/Fields.h"

namespace game {

// The addresses of the outside pages the settings open, supplied with the build in
// content/data/links.json: the community invite page, the social page and the game's page in
// the store. Only https:// addresses are ever opened.
struct OutsideLinks {
    std::string communityInvite;
    std::string socialPage;
    std::string storePage;

    static void Describe(engine::Fields<OutsideLinks>& f) {
        f.Value("communityInvite", &OutsideLinks::communityInvite);
        f.Value("socialPage", &OutsideLinks::socialPage);
        f.Value("storePage", &OutsideLinks::storePage);
    }

    // Whether the address may be handed to the system browser: it starts with "https://" (the
    // scheme in any case), names a host, and holds no spaces or control characters.
    static bool IsSafeAddress(std::string_view url);
};

}  // namespace game
