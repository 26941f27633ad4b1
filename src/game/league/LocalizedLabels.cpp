/*
 * Remembers which key each label shows, so that a change of language can write them all again.
 * Attach subscribes Refresh to the scene's localisation, Set and SetPlain add or remove a label's
 * key, and Detach ends the subscription and forgets the keys.
 */
#include "game/league/LocalizedLabels.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/text/Localisation.h"
#include "engine/ui/Text.h"

namespace game {

void LocalizedLabels::Attach(engine::Scene& scene) {
    Detach();
    localisation = scene.services.localisation;
    if (localisation) listener = localisation->AddLanguageListener([this] { Refresh(); });
}

void LocalizedLabels::Detach() {
    if (localisation) localisation->RemoveLanguageListener(listener);
    // The null makes a second Detach harmless, as when the destructor follows an explicit call.
    localisation = nullptr;
    keyed.clear();
}

std::string LocalizedLabels::Get(std::string_view key) const {
    return localisation ? localisation->Get(key) : std::string(key);
}

void LocalizedLabels::Set(engine::Text* label, std::string key) {
    if (!label) return;
    label->SetText(Get(key));
    auto it = std::find_if(keyed.begin(), keyed.end(),
                           [label](const auto& entry) { return entry.first == label; });
    if (it != keyed.end())
        it->second = std::move(key);
    else
        keyed.emplace_back(label, std::move(key));
}

void LocalizedLabels::SetPlain(engine::Text* label, std::string text) {
    if (!label) return;
    // A key left in the list would let the next Refresh overwrite the plain text.
    std::erase_if(keyed, [label](const auto& entry) { return entry.first == label; });
    label->SetText(std::move(text));
}

void LocalizedLabels::Refresh() {
    for (auto& [label, key] : keyed) label->SetText(Get(key));
    if (changed) changed();
}

}  // namespace game
