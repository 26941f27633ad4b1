#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace engine {
class CanvasGroup;
class SceneObject;
}  // namespace engine

namespace game {

// Keeps a long scrolling list cheap: at the end of every frame, after the list has scrolled,
// been laid out and slid into place, each item of the ScrollView's content that lies outside
// the view (or off the screen) has its CanvasGroup faded to nothing and taken out of the
// pointer's reach, and every item inside has it back. Nothing of an item's own state
// changes, so the list keeps its layout, its child order and its buttons. Items without a
// CanvasGroup are left alone; a disabled culling leaves every item as it is. Sits on the
// object of the ScrollView it serves.
class ListCulling : public engine::Component {
  public:
    static void Describe(engine::Fields<ListCulling>&) {}

    void OnCreate() override;
    void OnDestroy() override;

    // Shows the items that are in view and hides the others, now.
    void Cull();
    // Items shown after the last Cull.
    int VisibleCount() const { return visible; }

  private:
    struct Item {
        const engine::SceneObject* object;
        engine::CanvasGroup* group;
        size_t componentCount;
    };
    // The content's items with their groups as last looked up: looked up again only when the
    // content's children, or an item's components, are not those of the last frame.
    void FollowItems(const engine::SceneObject& content);

    engine::Connection frameEnd;
    int visible = 0;
    std::vector<Item> items;
};

}  // namespace game
