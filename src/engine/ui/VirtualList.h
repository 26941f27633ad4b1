#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace engine {

class LayoutGroup;
class ScrollView;
class SceneObject;

// A long list of rows of one size, shown through the ScrollView on the same object with only
// the rows in view made. The ScrollView's content holds the rows made, in index order, and its
// vertical LayoutGroup places them: the group's top and bottom padding stand for the rows
// before and after them, so the content keeps the length, and every row the place, it would
// have with all of them made. At the end of every frame (after the list has scrolled, been
// laid out and slid into place) the rows that left the view are destroyed and those that came
// into it are made by `makeRow` and started. While the view is inactive nothing is made or
// destroyed; while it is off the screen, once its rows are made, neither, and the rows have
// their CanvasGroup faded to nothing and taken out of the pointer's reach.
class VirtualList : public Component {
  public:
    // Makes row `index` as the last child of `content` and returns it; null leaves a gap that
    // is filled at the next look.
    std::function<SceneObject*(int index, SceneObject& content)> makeRow;

    static void Describe(Fields<VirtualList>&) {}
    // The list whose ScrollView scrolls `content`, or null.
    static VirtualList* Of(const SceneObject& content);

    void OnCreate() override;
    void OnDestroy() override;

    // Destroys every row made and makes the list `count` rows long; the rows in view are made
    // at the end of the frame (or by Update).
    void Reset(int count);
    int Count() const { return count; }
    // The row that shows `index`, or null when it is not made (it is out of view).
    SceneObject* Row(int index) const;
    // The rows made, first index first.
    int FirstMade() const { return first; }
    const std::vector<SceneObject*>& Made() const { return rows; }
    // Scrolls the view so that row `index` starts at its top (or as near as the ScrollView's
    // bounds allow), then makes the rows in view, on the screen or not.
    void ScrollTo(int index);
    // What the end of a frame does: makes the rows in view and destroys the others, now.
    void Update();

  private:
    struct Padding {
        float top = 0, bottom = 0;
    };
    ScrollView* View() const;
    LayoutGroup* Layout() const;
    // The rows [from, to) that lie in the view, and whether the view is on the screen; false
    // while the view is inactive.
    bool InView(int& from, int& to, bool& onScreen) const;
    void Follow(bool evenOffScreen);
    // Makes the rows [from, to) exist, in order, and no others.
    void Keep(int from, int to);
    SceneObject* Make(int index);
    // The group's padding for the rows before and after those made.
    void Pad();
    void ShowRows(bool shown);

    Connection frameEnd;
    int count = 0;
    int first = 0;
    std::vector<SceneObject*> rows;  // rows[i] shows index first + i
    // The content's padding as authored, and the length of a row with the gap after it, from
    // the first row made.
    Padding authored;
    bool paddingRead = false;
    float rowLength = 0, gap = 0;
    bool shown = true;
};

}  // namespace engine
