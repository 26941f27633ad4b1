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
    Localisation* loc = GetScene().services.localisation;
    if (!loc) return;
    Refresh();
    if (!subscribed) {
        listener = loc->AddLanguageListener([this] { Refresh(); });
        subscribed = loc;
    }
}

void LocalizedText::OnDestroy() {
    if (!subscribed) return;
    subscribed->RemoveLanguageListener(listener);
    subscribed = nullptr;
}

void LocalizedText::Refresh() {
    Localisation* loc = GetScene().services.localisation;
    if (!loc || Destroyed()) return;
    Text* text = Object().Get<Text>();
    if (!text) {
        if (!warnedNoText)
            Log::Warning("LocalizedText on \"{}\" has no Text to write into", Object().Path());
        warnedNoText = true;
        return;
    }
    text->SetText(loc->Get(key));
}

}  // namespace engine
