/*
 * Animates vectors over time through getter and setter functions, and uses the same records for
 * delayed calls. To fills a record, Update advances it by the frame's time and Finish marks its
 * end; finished ones stay listed until a batch is erased and kept as spares for To. The lists of
 * tweens and targets run in parallel and must change together. A hash table counts the live tweens
 * per object, which lets Kill stop searching early.
 */
#include "engine/core/Tweens.h"

#include <tweeny/easing.h>

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

float Tweens::Evaluate(Ease ease, float t) {
    // Back easings leave the range 0 to 1, so a value may swing past its end even though t is
    // clamped.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return tweeny::easing::linear.run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return tweeny::easing::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return tweeny::easing::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return tweeny::easing::sinusoidalInOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

size_t Tweens::LiveCounts::Home(const SceneObject* target) const {
    const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(target));
    // The mask works as a modulo only while the table size is a power of two, which Grow keeps by
    // starting at 64 and doubling.
    return static_cast<size_t>((address >> 4) * 0x9E3779B97F4A7C15ull >> 32) & (slots.size() - 1);
}

// Gives the target's slot or the empty one where it belongs. The probe ends because Add keeps at
// least half of the slots empty.
size_t Tweens::LiveCounts::Find(const SceneObject* target) const {
    size_t i = Home(target);
    while (slots[i].target && slots[i].target != target) i = (i + 1) & (slots.size() - 1);
    return i;
}

void Tweens::LiveCounts::Grow() {
    std::vector<Slot> old = std::move(slots);
    slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    for (const Slot& s : old)
        if (s.target) slots[Find(s.target)] = s;
}

void Tweens::LiveCounts::Add(const SceneObject* target) {
    if (!target) return;  // a call with no object is never killed by object
    if ((used + 1) * 2 > slots.size()) Grow();
    Slot& s = slots[Find(target)];
    if (!s.target) {
        s.target = target;
        ++used;
    }
    ++s.count;
}

void Tweens::LiveCounts::Remove(const SceneObject* target) {
    if (!target || slots.empty()) return;
    size_t i = Find(target);
    if (!slots[i].target || --slots[i].count > 0) return;
    // Emptied: the slots after it that would not be found past a gap move back into it.
    const size_t mask = slots.size() - 1;
    for (size_t j = (i + 1) & mask; slots[j].target; j = (j + 1) & mask) {
        // Distances are taken around the ring. With the gap at 5 and an entry at 6, home 6 gives 0
        // >= 1 and it stays; home 5 gives 1 >= 1 and it moves, leaving the gap at 6.
        const size_t home = Home(slots[j].target);
        // The slot at j may fill the gap at i unless its home lies cyclically in (i, j].
        if (((j - home) & mask) >= ((j - i) & mask)) {
            slots[i] = slots[j];
            i = j;
        }
    }
    slots[i] = Slot{};
    --used;
}

uint32_t Tweens::LiveCounts::Of(const SceneObject* target) const {
    if (!target || slots.empty()) return 0;
    return slots[Find(target)].count;
}

void Tweens::LiveCounts::Clear() {
    std::fill(slots.begin(), slots.end(), Slot{});
    used = 0;
}

void Tweens::Finish(Tween& t) {
    t.finished = true;
    live.Remove(t.target);
    ++finishedInList;
}

Tween& Tweens::To(SceneObject* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                  Vec3 to, float duration) {
    std::unique_ptr<Tween> t;
    if (spare.empty()) {
        t = std::make_unique<Tween>();
    } else {
        // Spares were reset by EraseFinished, so no setting of an earlier tween comes back.
        t = std::move(spare.back());
        spare.pop_back();
    }
    live.Add(target);
    t->target = target;
    t->get = std::move(get);
    t->set = std::move(set);
    t->to = to;
    t->duration = std::max(0.0f, duration);
    targets.push_back(target);
    tweens.push_back(std::move(t));
    return *tweens.back();
}

Tween& Tweens::Scale(SceneObject& target, Vec3 to, float duration) {
    // Both functions hold a bare pointer, so the tween must end before the object is freed.
    SceneObject* o = &target;
    return To(
        o, [o] { return o->Scale(); }, [o](Vec3 v) { o->SetScale(v); }, to, duration);
}

Tween& Tweens::Move(SceneObject& target, Vec3 to, float duration) {
    SceneObject* o = &target;
    return To(
        o, [o] { return o->Position(); }, [o](Vec3 v) { o->SetPosition(v); }, to, duration);
}

Tween& Tweens::DelayedCall(float delay, std::function<void()> fn, SceneObject* target) {
    // With no duration and no setter, Update finishes it as soon as the delay is used up.
    Tween& t = To(target, nullptr, nullptr, {}, 0);
    t.delay = std::max(0.0f, delay);
    t.ease = Ease::Linear;
    t.onComplete = std::move(fn);
    return t;
}

int Tweens::Kill(const SceneObject& target, bool complete) {
    // Back from the newest tween to the target's oldest live one.
    uint32_t unseen = live.Of(&target);
    size_t first = targets.size();
    for (size_t i = targets.size(); i-- > 0 && unseen > 0;) {
        if (targets[i] != &target || tweens[i]->finished) continue;
        --unseen;
        first = i;
    }
    // Killed oldest first, so that completed ends are set in the order the tweens began.
    int killed = 0;
    for (size_t i = first; i < targets.size(); ++i) {
        if (targets[i] != &target) continue;
        Tween* t = tweens[i].get();
        if (t->finished) continue;
        if (complete && t->set) {
            // A tween still waiting has not read its start, which a Yoyo needs as its end value.
            // Killing sets the end value but does not call onComplete.
            if (!t->begun) t->from = t->get();
            const bool endsAtStart = t->loopType == LoopType::Yoyo;
            t->set(endsAtStart ? t->from : t->to);
        }
        Finish(*t);
        ++killed;
    }
    if (!updating && killed > 0) EraseFinishedWhenMany();
    return killed;
}

void Tweens::KillAll() {
    for (auto& t : tweens)
        if (!t->finished) Finish(*t);
    if (!updating) EraseFinished(0);
}

void Tweens::EraseFinished(size_t from) {
    size_t kept = from;
    for (size_t i = from; i < tweens.size(); ++i) {
        if (tweens[i]->finished) {
            // Emptied now: what its functions hold goes with the tween.
            *tweens[i] = Tween{};
            spare.push_back(std::move(tweens[i]));
            --finishedInList;
            continue;
        }
        // Survivors close up in order: [A, done, B] becomes [A, B], and the resize drops the
        // emptied tail.
        if (kept != i) {
            tweens[kept] = std::move(tweens[i]);
            targets[kept] = targets[i];
        }
        ++kept;
    }
    tweens.resize(kept);
    targets.resize(kept);
}

void Tweens::EraseFinishedWhenMany() {
    // Erasing walks the whole list, so it waits for at least 16 finished that make up a quarter:
    // 64 tweens need 16, 100 need 25.
    if (finishedInList >= 16 && finishedInList * 4 >= tweens.size()) EraseFinished(0);
}

size_t Tweens::Count() const {
    return static_cast<size_t>(
        std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return !t->finished; }));
}

size_t Tweens::CountFor(const SceneObject& target) const {
    return static_cast<size_t>(std::count_if(tweens.begin(), tweens.end(), [&](const auto& t) {
        return !t->finished && t->target == &target;
    }));
}

void Tweens::Update(float dt) {
    updating = true;
    // Tweens started by a completion callback begin with the next update.
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& t = *tweens[i];
        if (t.finished) continue;
        float step = dt;
        if (t.delay > 0) {
            // A delay of 0.03 in a step of 0.05 leaves 0.02 for the motion itself.
            const float used = std::min(t.delay, step);
            t.delay -= used;
            step -= used;
            if (t.delay > 0) continue;
        }
        if (!t.begun) {
            t.begun = true;
            // Read only after the delay, so changes made meanwhile become the start.
            if (t.get) t.from = t.get();
        }
        t.elapsed += step;
        bool done = false;
        // A loop is one play for Restart, a there-and-back for Yoyo.
        const float loopLength = t.duration * (t.loopType == LoopType::Yoyo ? 2.0f : 1.0f);
        // Taking off a zero length would never bring elapsed down, so it counts as done, even with
        // endless loops.
        if (loopLength <= 0) {
            done = true;
        } else {
            // Frame times are float sums: a hair short of the end counts as the end.
            while (t.elapsed + 1e-5f >= loopLength && !done) {
                ++t.loopsDone;
                if (t.loops >= 0 && t.loopsDone >= t.loops) {
                    done = true;
                } else {
                    // The surplus carries over: while loops remain, elapsed 2.5 with length 1
                    // passes two of them and goes on from 0.5.
                    t.elapsed -= loopLength;
                }
            }
        }
        if (t.set) {
            Vec3 value;
            if (done) {
                value = t.loopType == LoopType::Yoyo ? t.from : t.to;
            } else {
                float phase = t.elapsed / t.duration;
                // On the way back the phase is mirrored: duration 2 and elapsed 3 give 1.5, then
                // 0.5.
                if (t.loopType == LoopType::Yoyo && phase > 1) phase = 2 - phase;
                const float k = Evaluate(t.ease, phase);
                value = t.from + (t.to - t.from) * k;
            }
            t.set(value);
        }
        if (done) {
            // Finished before the callback, so a Kill from within it no longer finds this tween.
            Finish(t);
            if (t.onComplete) {
                std::function<void()> fn = std::move(t.onComplete);
                fn();  // may add tweens; `t` stays valid, its slot may move
            }
        }
    }
    updating = false;
    EraseFinishedWhenMany();
}

}  // namespace engine
