#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Text.h"

namespace game {

// The line that tells the player what happened to the save, in the chosen language:
// - the club is not being saved: the save folder cannot be written (the club saved there is
//   played in memory and its file left untouched), or writing has started to fail. It names the
//   file and shows for as long as the store cannot save;
// - the save could not be used at all: it was kept aside under another name (named on the line)
//   and a new club has started. It shows from the first screen until the player taps it;
// - the device's clock reads a year outside 2000 to 9000 as the game starts: time away is not
//   paid. It shows until the player taps it.
// Nothing shows while the save works.
class SaveNotice : public engine::Component {
  public:
    // The notice's panel, shown only while there is something to tell, and its label.
    engine::SceneObject* notice = nullptr;
    engine::Text* noticeText = nullptr;

    static void Describe(engine::Fields<SaveNotice>& f);

    void OnStart() override;
    void OnFrame(float dt) override;
    // The notice's button: the player has read what it said (kept aside, wrong clock).
    void Dismiss();

  private:
    enum class Shown { Nothing, CannotSave, MovedAside, WrongClock };
    Shown Wanted() const;
    // Shows or hides the notice when what it has to tell changed, or `always` (at start, so
    // that the scene's authored state does not count).
    void Refresh(bool always);
    Shown shown = Shown::Nothing;
    bool movedAsideRead = false;
    bool wrongClockRead = false;
    // The clock as the game started: only a wrong clock at start withholds the time away.
    bool wrongClockAtStart = false;
};

}  // namespace game
