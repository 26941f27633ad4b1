#include "engine/ui/LocalizedText.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/text/Localisation.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedText::Describe(Fields<LocalizedText>& f) {
    f.Value("key", &LocalizedText::key);
}

void LocalizedText::OnStart() {
    if (!GetScene().services.localisation) return;
    Refresh();
}

void LocalizedText::OnDestroy() {
    if (!subscribed) return;
    subscribed->RemoveLanguageListener(listener);
    subscribed = nullptr;
}

void LocalizedText::Listen() {
    Localisation* loc = GetScene().services.localisation;
    if (subscribed || !loc || Destroyed()) return;
    listener = loc->AddLanguageListener([this] { Refresh(); });
    subscribed = loc;
}

void LocalizedText::Set(std::string newKey, std::vector<std::string> newArgs) {
    key = std::move(newKey);
    args = std::move(newArgs);
    if (!GetScene().services.localisation) {
        // No sheets to read: the key itself, which for the game's messages is their English
        // text, is better than an empty label.
        if (Text* text = Object().Get<Text>()) text->SetText(Localisation::Substitute(key, args));
        return;
    }
    Refresh();
}

void LocalizedText::Refresh() {
    Localisation* loc = GetScene().services.localisation;
    if (!loc || Destroyed()) return;
    // Set by code before the first start: the label follows the language from now on.
    Listen();
    Text* text = Object().Get<Text>();
    if (!text) {
        if (!warnedNoText)
            Log::Warning("LocalizedText on \"{}\" has no Text to write into", Object().Path());
        warnedNoText = true;
        return;
    }
    text->SetText(loc->Format(key, args));
}

void ShowLocalized(Text& label, std::string key, std::vector<std::string> args) {
    SceneObject& o = label.Object();
    LocalizedText* localized = o.Get<LocalizedText>();
    if (!localized) localized = &o.Add<LocalizedText>();
    localized->Set(std::move(key), std::move(args));
}

}  // namespace engine
