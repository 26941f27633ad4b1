/*
 * Keeps a label in step with a key, its arguments and the current language. Both Set overloads
 * store the key and arguments and go on to Show, which writes the bare key when there is no
 * localisation service and otherwise calls Refresh. Refresh subscribes to language changes,
 * fetches the template when its cached one is out of date and writes the filled-in text. The
 * listener runs Refresh again, so the stored key and arguments must stay current between calls.
 */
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
    // The listener captures this component, so it has to be removed before the component goes, or
    // a later change of language would call into a dead object.
    subscribed->RemoveLanguageListener(listener);
    subscribed = nullptr;
}

void LocalizedText::Listen() {
    Localisation* loc = GetScene().services.localisation;
    // Refresh comes here on each run, and this check keeps it to one listener.
    if (subscribed || !loc || Destroyed()) return;
    listener = loc->AddLanguageListener([this] { Refresh(); });
    subscribed = loc;
}

void LocalizedText::Set(std::string_view newKey, std::span<const std::string> newArgs) {
    key.assign(newKey);
    args.resize(newArgs.size());
    for (size_t i = 0; i < newArgs.size(); ++i) args[i].assign(newArgs[i]);
    Show();
}

void LocalizedText::Set(std::string_view newKey, std::initializer_list<std::string_view> newArgs) {
    key.assign(newKey);
    args.resize(newArgs.size());
    size_t i = 0;
    for (std::string_view arg : newArgs) args[i++].assign(arg);
    Show();
}

void LocalizedText::Show() {
    if (key.empty()) return;  // a plain text, written by code
    if (!GetScene().services.localisation) {
        // No sheets to read: the key itself, which for the game's messages is their English
        // text, is better than an empty label.
        if (Text* text = Object().Get<Text>()) {
            Localisation::SubstituteInto(formatted, key, args);
            text->SetText(formatted);
        }
        return;
    }
    Refresh();
}

void LocalizedText::Refresh() {
    Localisation* loc = GetScene().services.localisation;
    if (!loc || Destroyed() || key.empty()) return;
    // Set by code before the first start: the label follows the language from now on.
    Listen();
    Text* text = Object().Get<Text>();
    if (!text) {
        if (!warnedNoText)
            Log::Warning("LocalizedText on \"{}\" has no Text to write into", Object().Path());
        warnedNoText = true;
        return;
    }
    // The service is compared as well as its revision, since two services could stand at the same
    // number. A null template is kept like any other, so a key without one is not looked up again
    // here until something changes.
    if (templateSource != loc || templateRevision != loc->Revision() || templateKey != key) {
        templateSource = loc;
        templateRevision = loc->Revision();
        templateKey.assign(key);
        templateText = loc->Template(key);
    }
    if (templateText) {
        Localisation::SubstituteInto(formatted, *templateText, args);
    } else {
        loc->FormatInto(formatted, key, args);  // the key itself, warned about once
    }
    text->SetText(formatted);
}

namespace {

LocalizedText& LocalizedOf(Text& label) {
    SceneObject& o = label.Object();
    LocalizedText* localized = o.Get<LocalizedText>();
    return localized ? *localized : o.Add<LocalizedText>();
}

}  // namespace

void ShowPlain(Text& label, std::string_view text) {
    // With the key empty, Refresh returns early, so the listener can stay subscribed without
    // writing over the plain text.
    if (LocalizedText* localized = label.Object().Get<LocalizedText>())
        localized->Set({}, std::span<const std::string>());
    label.SetText(text);
}

void ShowLocalized(Text& label, std::string_view key, std::span<const std::string> args) {
    LocalizedOf(label).Set(key, args);
}

void ShowLocalized(Text& label, std::string_view key,
                   std::initializer_list<std::string_view> args) {
    LocalizedOf(label).Set(key, args);
}

}  // namespace engine
