#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Text.h"

namespace game {

// The line that tells the player the club is not being saved: the save folder cannot be
// written (the club saved there is played in memory and its file left untouched), or writing
// has started to fail. It names the file, in the chosen language, and shows for as long as the
// store cannot save. Nothing shows while the save works.
class SaveNotice : public engine::Component {
  public:
    // The notice's panel, shown only while the store cannot save, and its label.
    engine::SceneObject* notice = nullptr;
    engine::Text* noticeText = nullptr;

    static void Describe(engine::Fields<SaveNotice>& f);

    void OnStart() override;
    void OnFrame(float dt) override;

  private:
    // Shows or hides the notice when the store's state changed, or `always` (at start, so that
    // the scene's authored state does not count).
    void Refresh(bool always);
    bool shown = false;
};

}  // namespace game
