#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Localisation;
class Scene;
class Text;
}  // namespace engine

namespace game {

// The labels a component writes from the localisation sheets: each shows its key's text in
// the current language and is written again when the language changes, until the component
// gives it a plain text instead. Owned by the component, which attaches it to its scene at
// creation; it stops listening when it goes.
class LocalizedLabels {
  public:
    LocalizedLabels() = default;
    LocalizedLabels(const LocalizedLabels&) = delete;
    LocalizedLabels& operator=(const LocalizedLabels&) = delete;
    ~LocalizedLabels() { Detach(); }

    void Attach(engine::Scene& scene);
    void Detach();

    // The label shows the key's text now and after every change of language.
    void Set(engine::Text* label, std::string key);
    // The label shows this text as it is, in every language.
    void SetPlain(engine::Text* label, std::string text);
    // The key's text in the current language; the key itself without sheets.
    std::string Get(std::string_view key) const;
    // Runs after the labels were rewritten for a new language.
    void OnLanguageChanged(std::function<void()> callback) { changed = std::move(callback); }

  private:
    void Refresh();

    engine::Localisation* localisation = nullptr;
    int listener = 0;
    std::vector<std::pair<engine::Text*, std::string>> keyed;
    std::function<void()> changed;
};

}  // namespace game
