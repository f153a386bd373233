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

}  // namespace engine
