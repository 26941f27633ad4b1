#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

enum class Ease { Linear, InBack, OutBack, InOutSine };
enum class LoopType { Restart, Yoyo };

// One running tween of a value between a start and an end, over a duration.
class Tween {
  public:
    Tween& SetEase(Ease e) {
        ease = e;
        return *this;
    }
    // Plays the tween `count` times; with Yoyo each loop goes there and back again (a
    // ping-pong of one loop ends where it started). -1 loops for ever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart) {
        loops = count;
        loopType = type;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay = seconds;
        return *this;
    }
    Tween& OnComplete(std::function<void()> fn) {
        onComplete = std::move(fn);
        return *this;
    }
    SceneObject* Target() const { return target; }
    bool Finished() const { return finished; }

  private:
    friend class Tweens;
    SceneObject* target = nullptr;
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;
    Vec3 from, to;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutBack;  // eases out with a small overshoot unless told otherwise
    bool begun = false;
    bool finished = false;
    std::function<void()> onComplete;
};

// The scene's running tweens. A tween belongs to its target object: Kill(object) stops its
// tweens without completing them, and destroying the object kills them too.
class Tweens {
  public:
    // Scales the object to `to` over `duration` seconds.
    Tween& Scale(SceneObject& target, Vec3 to, float duration);
    // Moves the object's local position to `to`.
    Tween& Move(SceneObject& target, Vec3 to, float duration);
    // Any value reached through a getter and a setter, owned by a target object.
    Tween& To(SceneObject* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
              Vec3 to, float duration);
    // Calls fn after delay seconds (killed with the target, if one is given).
    Tween& DelayedCall(float delay, std::function<void()> fn, SceneObject* target = nullptr);
    // Stops every tween of the object; with complete, jumps each to its end first.
    int Kill(const SceneObject& target, bool complete = false);
    void KillAll();
    size_t Count() const;
    size_t CountFor(const SceneObject& target) const;

    // Moves every tween on by dt seconds; completed tweens call back and are removed.
    void Update(float dt);

    // The eased progress of t in [0, 1].
    static float Evaluate(Ease ease, float t);

  private:
    // The live tweens of each target object, counted in an open-addressed table that
    // allocates only to grow: Kill, asked on every tap while hundreds of floating texts wait
    // for their delayed returns, looks back from the newest tween only until it has seen as
    // many as its target has, and not at all for a target with none.
    class LiveCounts {
      public:
        void Add(const SceneObject* target);
        void Remove(const SceneObject* target);
        uint32_t Of(const SceneObject* target) const;
        void Clear();

      private:
        struct Slot {
            const SceneObject* target = nullptr;
            uint32_t count = 0;
        };
        size_t Home(const SceneObject* target) const;
        // The slot holding `target`, or the empty slot where it would go.
        size_t Find(const SceneObject* target) const;
        void Grow();
        std::vector<Slot> slots;
        size_t used = 0;
    };

    // Marks a live tween finished.
    void Finish(Tween& t);
    // Drops the finished tweens from index `from` on, keeping targets in step; their objects
    // are kept for the next tweens.
    void EraseFinished(size_t from);
    // Drops the finished tweens once they are a good share of the list: finished tweens are
    // skipped until then, so that the oldest finishing first does not move every other one
    // each frame.
    void EraseFinishedWhenMany();

    std::vector<std::unique_ptr<Tween>> tweens;
    // Each tween's target, in the same order: Kill reads these side by side instead of
    // visiting every tween.
    std::vector<const SceneObject*> targets;
    LiveCounts live;
    size_t finishedInList = 0;
    // Finished tweens' objects, reused by the next ones.
    std::vector<std::unique_ptr<Tween>> spare;
    bool updating = false;
};

}  // namespace engine
