// A timeline of tweens, intervals and callbacks that plays as one tween (delay, loops, callbacks, kill and
// complete as for any tween). Nested tweens belong to the sequence: the manager no longer updates them and
// their own loops run inside their slot (an endless nested tween counts as one loop).
//
// Moving along the timeline, each nested tween whose slot the move touches is set to its own time in that
// slot, so a large step still leaves every passed tween at its end and fires its callbacks once; inserted
// callbacks fire when the move passes their time (in either direction for yoyo loops). Items are handled
// in the order they were added (the reverse when moving back). A long sequence finds the slots a move
// touches without looking at the others, so its frame costs what a short one's does.
#pragma once

#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {

class Sequence : public Tween {
  public:
    Sequence();
    ~Sequence() override;

    // After everything so far.
    Sequence& Append(TweenPtr tween);
    // At the same start as the tween appended or inserted last.
    Sequence& Join(TweenPtr tween);
    // At `at` seconds from the sequence's start.
    Sequence& Insert(float at, TweenPtr tween);
    // Before everything: every item moves later by the tween's length.
    Sequence& Prepend(TweenPtr tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback cb);
    Sequence& InsertCallback(float at, Callback cb);
    Sequence& PrependCallback(Callback cb);

    int ItemCount() const { return static_cast<int>(items_.size()); }

  protected:
    void Apply(int loop, double local, bool callbacks) override;

  private:
    // The driver steps a chained sequence through Ride.
    friend class Tween;

    struct Item {
        double at = 0.0;      // slot start on the timeline (the nested tween's delay included)
        double length = 0.0;  // the nested tween's own full length
        TweenPtr tween;
        Callback callback;
    };

    // The slots of a long sequence by their start on the timeline (see Sequence.cpp).
    struct Slots;

    bool Adopt(const TweenPtr& tween);
    void Place(double at, TweenPtr tween);
    // The move to `to` within the loop, when it stays inside the slot of a chain's item the last move
    // ended in (the move to a frame's place, most frames); false, having done nothing, otherwise.
    bool Glide(double to, bool callbacks);
    // The move over the end of a loop into the next's start to `to`, for a chain of moves that write
    // over one another and fire nothing; false, having done nothing, otherwise.
    bool StartOver(double to, bool callbacks);
    // The driver's step of a chained sequence within loop `loop` to `to`: what Glide does there, with
    // what the chain was found to hold at its last start-over taken as known (every move started,
    // alive, of one loop and its slot's length, firing nothing, each written over by the next, the
    // first by the last). Only what may change each frame is looked at: the loop, the place, the
    // links. False, having done nothing, where Glide would have to look further.
    bool Ride(int loop, double to);
    // Ride's frame that leaves the move it stood in for the next.
    bool RideOver(double to);
    // A chain's move set to `at` inside its one loop, as its own seek would set it there (started, of
    // one loop, alive and its link held).
    static void SetInside(Tween& t, double at, bool callbacks);
    // A chain's move `k` was entered: the one after it is fetched for the frames a few on.
    void FetchAfter(size_t k) const;
    // The driver's step of a chained sequence to `t` seconds of play, when it takes it into the next
    // loop: what the seek there does, the sequence's start-over taken at once. False, having done
    // nothing, where the seek has more to do.
    bool RideRound(double t);
    // A chain's item that a forward move to `to` passes whole and the next item writes over, when it
    // has nothing of its own to fire: left at its end, as the move would leave it without the write.
    // False, having done nothing, for any other.
    bool EndPassed(const Item& item, double to);
    // Moves the timeline from pos_ to `to` within one loop.
    void MoveTo(double to, bool callbacks);
    // Puts every nested tween back to its start, last first, without callbacks.
    void Rewind();
    // The items changed: what was worked out from them is worked out again at the next move.
    void ItemsChanged();
    // Whether the items are tweens one after the other in the order they were added, each starting
    // at or after the end of the one before (a sequence of appended moves); worked out once.
    bool IsChain();
    // A chain only: the item whose slot holds `at` (start included, end not), when there is one.
    void FollowCursor(double at);

    std::vector<Item> items_;
    // Made at the first move of a long sequence: its items no longer change once it has started.
    std::unique_ptr<Slots> slots_;
    enum class Chain : uint8_t { Unknown, Yes, No };
    Chain chain_ = Chain::Unknown;
    size_t cursor_ = 0;  // a chain's item that the last move ended in
    double lastStart_ = 0.0;
    double itemsEnd_ = 0.0;  // the latest end of an item's slot
    double pos_ = -1.0;      // last applied timeline position; -1 before the first
    int loop_ = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

inline void Sequence::SetInside(Tween& t, double at, bool callbacks) {
    t.position_ = at;
    t.completedLoops_ = 0;
    t.Apply(0, at, callbacks);
    if (!t.killed_) {
        if (callbacks && t.onUpdate_)
            t.onUpdate_();
        if (!t.killed_)
            t.complete_ = false;
    }
}

inline bool Sequence::Ride(int loop, double to) {
    if (loop != loop_ || !(pos_ < to))
        return false;
    const Item& here = items_[cursor_];
    if (!(here.at < pos_ && pos_ < here.at + here.length))
        return false;
    const double at = to - here.at;
    if (!(at < here.length))
        return RideOver(to);
    // Within the move's one loop: its slot's length is its duration.
    Tween& t = *here.tween;
    if (t.LinkLost())
        return false;
    SetInside(t, at, true);
    pos_ = to;
    return true;
}

// In the header: the manager's step takes it in place, once a frame for every tween it holds; here, where
// a chained sequence's step is known, so that the sequence's frame takes no second call of its own.
inline void Tween::Update(float dt) {
    if (killed_ || !playing_ || complete_)
        return;
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f)
            return;
        dt = -delayLeft_;
        delayLeft_ = 0.0f;
    }
    const double t = position_ + dt;
    // Most steps fall inside a started tween of one loop: the move alone, as Seek makes it there.
    if (started_ && loops_ == 1 && t >= 0.0 && t < duration_) {
        position_ = t;
        completedLoops_ = 0;
        Apply(0, t, true);
        if (killed_)
            return;
        if (onUpdate_)
            onUpdate_();
        if (!killed_)
            complete_ = false;
        return;
    }
    // A looping tween whose step stays well inside the loop it was in: the same, as Seek makes it there.
    // Away from the loop's ends by more than the division's rounding, Seek's loop is this one for
    // certain, and so is its local time, without the division.
    if (started_ && loops_ != 1 && t < FullDuration()) {
        const double loop = static_cast<double>(completedLoops_);
        const double start = loop * duration_;
        const double margin = (loop + 2.0) * static_cast<double>(duration_) * 0x1p-48;
        if (t >= start + margin && t + margin < start + duration_) {
            position_ = t;
            if (!chained_ || !static_cast<Sequence*>(this)->Ride(completedLoops_, t - start))
                Apply(completedLoops_, t - start, true);
            if (killed_)
                return;
            if (onUpdate_)
                onUpdate_();
            if (!killed_)
                complete_ = false;
            return;
        }
        if (chained_ && static_cast<Sequence*>(this)->RideRound(t))
            return;
    }
    Seek(t, true);
    if (complete_ && autoKill_ && !sequence_)
        MarkKilled();
}

}  // namespace engine
