#include "engine/ui/VirtualList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AppInfo.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LandscapeRegion.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

// The row's length along the list as the layout gives it inside the content.
float RowLength(const SceneObject& row, const RectTransform& content) {
    const RectTransform* r = row.Rect();
    if (!r) return 0;
    return (r->AnchorMax().y - r->AnchorMin().y) * content.Size().y + r->SizeDelta().y;
}

}  // namespace

VirtualList* VirtualList::Of(const SceneObject& content) {
    const SceneObject* view = content.Parent();
    VirtualList* list = view ? view->Get<VirtualList>() : nullptr;
    if (!list) return nullptr;
    const ScrollView* scroll = list->View();
    return scroll && scroll->content && &scroll->content->Object() == &content ? list : nullptr;
}

void VirtualList::OnCreate() {
    frameEnd = GetScene().onFrameEnd.Add([this] {
        if (Enabled() && !Destroyed()) Update();
    });
}

void VirtualList::OnDestroy() {
    frameEnd.Disconnect();
}

ScrollView* VirtualList::View() const {
    return Object().Get<ScrollView>();
}

LayoutGroup* VirtualList::Layout() const {
    const ScrollView* view = View();
    return view && view->content ? view->content->Object().Get<LayoutGroup>() : nullptr;
}

void VirtualList::Reset(int newCount) {
    for (SceneObject* row : rows)
        if (row) row->Destroy();
    rows.clear();
    first = 0;
    count = std::max(0, newCount);
    const ScrollView* view = View();
    FAIL_IF(!view || !view->content || !Layout(), Error,
            "VirtualList on \"{}\" needs a ScrollView whose content has a LayoutGroup",
            Object().Path());
    // Whatever else the content held goes: it holds the rows alone.
    while (SceneObject* child = view->content->Object().Child(0)) child->Destroy();
    Pad();
}

SceneObject* VirtualList::Row(int index) const {
    if (index < first || index >= first + static_cast<int>(rows.size())) return nullptr;
    return rows[static_cast<size_t>(index - first)];
}

bool VirtualList::InView(int& from, int& to, bool& onScreen) const {
    from = to = 0;
    onScreen = false;
    const ScrollView* view = View();
    const RectTransform* viewRect = Object().Rect();
    if (!view || !view->content || !viewRect || !Object().ActiveInHierarchy()) return false;
    // On screen: inside the part of the frame it can show in (a landscape box, say).
    const Rect area = ShownArea(Object());
    const Rect shown = viewRect->ScreenRect();
    onScreen = shown.x < area.x + area.width && shown.x + shown.width > area.x &&
               shown.y < area.y + area.height && shown.y + shown.height > area.y;
    if (count == 0) return true;
    if (rowLength <= 0) {
        // No row measured yet: the first one is made to learn the length.
        from = first;
        to = first + 1;
        return true;
    }
    const Rect content = view->content->ScreenRect();
    const float local = view->content->Size().y;
    const float scale = local > 0 ? content.height / local : 1;
    if (!(scale > 0)) return true;
    // The view in the content's own units, from the first row's top.
    const float viewTop = (shown.y - content.y) / scale - authored.top;
    const float viewBottom = (shown.y + shown.height - content.y) / scale - authored.top;
    const float step = rowLength + gap;
    // Row i spans [i * step, i * step + rowLength): it shows when it overlaps the view.
    const double firstShown = std::floor((viewTop - rowLength) / step) + 1;
    const double lastShown = std::ceil(viewBottom / step);
    from = static_cast<int>(std::clamp(firstShown, 0.0, static_cast<double>(count)));
    to = static_cast<int>(
        std::clamp(lastShown, static_cast<double>(from), static_cast<double>(count)));
    return true;
}

void VirtualList::Update() {
    Follow(false);
}

void VirtualList::Follow(bool evenOffScreen) {
    int from = 0, to = 0;
    bool onScreen = false;
    if (!InView(from, to, onScreen)) return;
    ShowRows(onScreen);
    // Off the screen the rows stay as they are from frame to frame: nothing there is seen or
    // reached.
    if (!onScreen && !rows.empty() && !evenOffScreen) return;
    Keep(from, to);
    // A measured first row tells what else is in view.
    if (from == to - 1 && rowLength > 0 && InView(from, to, onScreen)) Keep(from, to);
}

void VirtualList::Keep(int from, int to) {
    const int last = first + static_cast<int>(rows.size());
    const bool unchanged =
        from == first && to == last && std::find(rows.begin(), rows.end(), nullptr) == rows.end();
    if (unchanged) return;
    std::vector<SceneObject*> kept(static_cast<size_t>(std::max(0, to - from)), nullptr);
    for (int i = first; i < last; ++i) {
        SceneObject* row = rows[static_cast<size_t>(i - first)];
        if (!row) continue;
        if (i >= from && i < to)
            kept[static_cast<size_t>(i - from)] = row;
        else
            row->Destroy();  // leaves the content at once
    }
    for (int i = from; i < to; ++i) {
        SceneObject*& row = kept[static_cast<size_t>(i - from)];
        if (!row) row = Make(i);
    }
    // The content's children in index order, as the layout places them.
    size_t at = 0;
    for (SceneObject* row : kept)
        if (row) row->SetSiblingIndex(at++);
    rows = std::move(kept);
    first = from;
    Pad();
    if (LayoutGroup* layout = Layout()) layout->Arrange();
    // The new rows' components start now, so that the frame about to be drawn shows them as
    // started (their labels in the language of the moment).
    GetScene().StartNew();
}

SceneObject* VirtualList::Make(int index) {
    const ScrollView* view = View();
    if (!makeRow || !view || !view->content) return nullptr;
    SceneObject* row = makeRow(index, view->content->Object());
    if (!row) return nullptr;
    if (rowLength <= 0) {
        rowLength = RowLength(*row, *view->content);
        if (const LayoutGroup* layout = Layout()) gap = layout->spacing.y;
        if (rowLength <= 0)
            Log::Warning("VirtualList on \"{}\": row {} has no length; it shows alone",
                         Object().Path(), index);
    }
    if (!shown)
        if (CanvasGroup* group = row->Get<CanvasGroup>()) {
            group->alpha = 0;
            group->blocksRaycasts = false;
        }
    return row;
}

void VirtualList::Pad() {
    LayoutGroup* layout = Layout();
    if (!layout) return;
    if (!paddingRead) {
        authored = {layout->paddingTop, layout->paddingBottom};
        paddingRead = true;
    }
    const int made = static_cast<int>(rows.size());
    const float step = rowLength + gap;
    if (made == 0 || rowLength <= 0) {
        // Nothing laid out yet: the content is as long as the whole list will be.
        layout->paddingTop = authored.top;
        layout->paddingBottom =
            authored.bottom + (rowLength > 0 && count > 0 ? count * step - gap : 0);
        return;
    }
    layout->paddingTop = authored.top + static_cast<float>(first) * step;
    layout->paddingBottom = authored.bottom + static_cast<float>(count - first - made) * step;
}

void VirtualList::ShowRows(bool show) {
    if (show == shown) return;
    shown = show;
    for (SceneObject* row : rows)
        if (row)
            if (CanvasGroup* group = row->Get<CanvasGroup>()) {
                group->alpha = show ? 1.0f : 0.0f;
                group->blocksRaycasts = show;
            }
}

void VirtualList::ScrollTo(int index) {
    ScrollView* view = View();
    if (!view || !view->content || !Object().Rect()) return;
    if (rowLength <= 0) Follow(true);  // the first row tells the length
    const Rect shownRect = Object().Rect()->ScreenRect();
    const Rect content = view->content->ScreenRect();
    const float local = view->content->Size().y;
    const float scale = local > 0 ? content.height / local : 1;
    const float rowTop =
        authored.top +
        static_cast<float>(std::clamp(index, 0, std::max(0, count - 1))) * (rowLength + gap);
    view->ScrollBy({0, shownRect.y - (content.y + rowTop * scale)});
    Follow(true);
}

}  // namespace engine
