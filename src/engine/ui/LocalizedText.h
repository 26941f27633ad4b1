#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class Localisation;

// Shows the localised text of `key` in the Text on the same object: at start and again
// whenever the language changes. Without a localisation service the text stays as authored.
// The scene's localisation must outlive the scene.
class LocalizedText : public Component {
  public:
    std::string key;

    static void Describe(Fields<LocalizedText>& f);
    void OnStart() override;
    void OnDestroy() override;
    // Writes the key's text into the Text now.
    void Refresh();

  private:
    // The localisation listened to, and the listener's id there.
    Localisation* subscribed = nullptr;
    int listener = 0;
    bool warnedNoText = false;
};

}  // namespace engine
