#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// Chooses who plays in one slot of the eleven: the owned players of the slot's position, each
// with his power, the one in the eleven marked; a press on another fields him there.
class SlotPicker : public engine::Component {
  public:
    engine::SceneObject* panel = nullptr;
    engine::Text* titleText = nullptr;
    // Where the rows go, and the row cloned for each player: a Button with the Texts "Name",
    // "Power" and "State" under it.
    engine::SceneObject* rowsParent = nullptr;
    engine::SceneObject* rowTemplate = nullptr;

    static void Describe(engine::Fields<SlotPicker>& f);

    void OnStart() override;
    void OnDestroy() override;
    // Lists the owned players of the slot's position and shows the picker.
    void Open(int slot);
    void Close();
    // The slot shown, -1 while closed.
    int OpenSlot() const { return openSlot; }
    // The upgrade indices listed, in catalogue order.
    const std::vector<int>& Listed() const { return listed; }

  private:
    void Pick(int upgradeIndex);

    int openSlot = -1;
    std::vector<int> listed;
    std::vector<engine::Connection> presses;
};

}  // namespace game
