/*
 * Hides list items that lie outside the view, once per frame. The frame-end handler runs Cull,
 * which first has FollowItems bring the cached item list up to date, then sets each item's
 * CanvasGroup from its rectangle on screen. The cache holds plain pointers, so it must be
 * refreshed before they are used.
 */
#include "game/squad/ListCulling.h"

#include <algorithm>

#include "engine/core/AppInfo.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LandscapeRegion.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace game {
void ListCulling::OnCreate() {
    frameEnd = GetScene().onFrameEnd.Add([this] {
        if (Enabled() && !Object().ParkedInHierarchy()) Cull();
    });
}

// The handler captures this, so it must not outlive the component.
void ListCulling::OnDestroy() {
    frameEnd.Disconnect();
}

void ListCulling::Cull() {
    // Reset before the early return, so a list without a view or content reports zero visible
    // items.
    visible = 0;
    const engine::ScrollView* view = Object().Get<engine::ScrollView>();
    const engine::RectTransform* viewRect = Object().Rect();
    if (!view || !view->content || !viewRect) return;
    // The part of the frame the list can show in (a landscape box, say).
    const engine::Rect screen = engine::ShownArea(Object());
    const engine::Rect shown = viewRect->ScreenRect();
    const bool viewOnScreen = Object().ActiveInHierarchy() && shown.Overlaps(screen);
    // One walk up the tree for the content; each item is resolved inside it.
    const engine::RectSpace contentSpace = view->content->Space();
    FollowItems(view->content->Object());
    for (const Item& entry : items) {
        const engine::SceneObject* item = entry.object;
        engine::CanvasGroup* group = entry.group;
        const engine::RectTransform* rect = item->Rect();
        if (!group || !rect) continue;
        // With the list itself inactive or off screen, every group is hidden without working out
        // any item rectangle.
        bool inView = viewOnScreen;
        if (inView) {
            const engine::RectSpace s = rect->SpaceIn(contentSpace);
            const engine::Rect r = s.ToScreen(s.rect);
            inView = r.Overlaps(shown) && r.Overlaps(screen);
        }
        group->alpha = inView ? 1.0f : 0.0f;
        group->blocksRaycasts = inView;
        // An item whose own object is switched off still gets its group set, but is not counted.
        visible += inView && item->ActiveSelf();
    }
}

void ListCulling::FollowItems(const engine::SceneObject& content) {
    const auto& children = content.Children();
    // Compares addresses and component counts without dereferencing the cached pointers, which may
    // belong to destroyed items. Swapping two children also fails the match at their positions and
    // rebuilds the list.
    bool same = children.size() == items.size();
    for (size_t i = 0; same && i < children.size(); ++i)
        same = children[i].get() == items[i].object &&
               children[i]->Components().size() == items[i].componentCount;
    if (same) return;
    items.clear();
    for (const auto& child : children)
        items.push_back(
            {child.get(), child->Get<engine::CanvasGroup>(), child->Components().size()});
}

}  // namespace game
