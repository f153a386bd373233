#include "engine/tween/Sequence.h"

#include "engine/core/Debug.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace engine {

namespace {

// Up to this many items a move looks at each of them; past it, only at those whose slot it touches.
constexpr size_t kScannedItems = 8;

// A few values in place, more on the heap: what one move touches.
template <class T>
class ShortList {
  public:
    void push_back(T value) {
        if (size_ < kLocal) {
            local_[size_++] = value;
            return;
        }
        if (more_.empty())
            more_.assign(local_, local_ + kLocal);
        more_.push_back(value);
        ++size_;
    }
    T pop_back() {
        --size_;
        if (!more_.empty()) {
            T value = more_.back();
            more_.pop_back();
            return value;
        }
        return local_[size_];
    }
    bool empty() const { return size_ == 0; }
    T* begin() { return more_.empty() ? local_ : more_.data(); }
    T* end() { return begin() + size_; }

  private:
    static constexpr size_t kLocal = 16;
    T local_[kLocal];  // only the first size_ are set
    std::vector<T> more_;
    size_t size_ = 0;
};

struct Run {
    int first;
    int last;
};

}  // namespace

// Every item's slot ([start, end] on the timeline; a callback's is its one time) by its place in start
// order. A move from lo to hi touches the slots that start at or before hi, the first places (found from
// the last move's count), and end at or after lo. When the ends rise with the starts, as in a sequence
// of appended items, those are the places from the first that ends at or after lo, found the same way.
// Otherwise a table of the latest end over each run of 2^level places gives them: the latest-ending slot
// of a run, then the same on either side of it, until a run's latest end is before lo. Either way a move
// costs what it touches, whatever the number of items.
struct Sequence::Slots {
    explicit Slots(const std::vector<Item>& items) : places(static_cast<int>(items.size())) {
        item.resize(items.size());
        std::iota(item.begin(), item.end(), 0);
        std::stable_sort(item.begin(), item.end(), [&](int a, int b) {
            return items[static_cast<size_t>(a)].at < items[static_cast<size_t>(b)].at;
        });
        for (int k : item) {
            const Item& it = items[static_cast<size_t>(k)];
            start.push_back(it.at);
            end.push_back(it.at + it.length);
        }
        for (int p = 0; p < places; ++p) {
            inOrder = inOrder && item[static_cast<size_t>(p)] == p;
            rising = rising && (p == 0 || end[static_cast<size_t>(p - 1)] <= end[static_cast<size_t>(p)]);
        }
        if (rising)
            return;
        const int levels = std::bit_width(static_cast<unsigned>(places));
        latest.resize(static_cast<size_t>(levels) * static_cast<size_t>(places));
        std::iota(latest.begin(), latest.begin() + places, 0);
        for (int level = 1; level < levels; ++level) {
            const int half = 1 << (level - 1);
            const int* below = Row(level - 1);
            int* row = latest.data() + static_cast<ptrdiff_t>(level) * places;
            for (int i = 0; i + (1 << level) <= places; ++i)
                row[i] = Later(below[i], below[i + half]);
        }
    }

    const int* Row(int level) const { return latest.data() + static_cast<ptrdiff_t>(level) * places; }
    int Later(int a, int b) const {
        return end[static_cast<size_t>(b)] > end[static_cast<size_t>(a)] ? b : a;
    }
    // The place of the latest end among places first..last.
    int Latest(int first, int last) const {
        const int level = std::bit_width(static_cast<unsigned>(last - first + 1)) - 1;
        const int* row = Row(level);
        return Later(row[first], row[last - (1 << level) + 1]);
    }

    // The places that start at or before hi: [0, startingBy).
    void StartingBy(double hi) {
        while (startingBy < places && start[static_cast<size_t>(startingBy)] <= hi)
            ++startingBy;
        while (startingBy > 0 && start[static_cast<size_t>(startingBy - 1)] > hi)
            --startingBy;
    }
    // Rising ends only: the places that end before lo, [0, endingBefore).
    void EndingBefore(double lo) {
        while (endingBefore < places && end[static_cast<size_t>(endingBefore)] < lo)
            ++endingBefore;
        while (endingBefore > 0 && end[static_cast<size_t>(endingBefore - 1)] >= lo)
            --endingBefore;
    }

    // Rising ends only: the places the move touches, [first, last).
    Run TouchedPlaces(double lo, double hi) {
        StartingBy(hi);
        EndingBefore(lo);
        return {endingBefore, std::max(endingBefore, startingBy)};
    }

    // The items the move touches, in the order they were added.
    void TouchedItems(double lo, double hi, ShortList<int>& out) {
        if (rising) {
            const Run run = TouchedPlaces(lo, hi);
            for (int p = run.first; p < run.last; ++p)
                out.push_back(item[static_cast<size_t>(p)]);
        } else {
            StartingBy(hi);
            if (startingBy == 0)
                return;
            ShortList<Run> runs;
            runs.push_back({0, startingBy - 1});
            while (!runs.empty()) {
                const Run run = runs.pop_back();
                const int place = Latest(run.first, run.last);
                if (end[static_cast<size_t>(place)] < lo)
                    continue;
                out.push_back(item[static_cast<size_t>(place)]);
                if (run.first < place)
                    runs.push_back({run.first, place - 1});
                if (place < run.last)
                    runs.push_back({place + 1, run.last});
            }
        }
        std::sort(out.begin(), out.end());
    }

    int places;
    std::vector<int> item;  // the item at each place
    std::vector<double> start;
    std::vector<double> end;
    bool inOrder = true;      // each item at the place of its number: added in time order
    bool rising = true;       // the ends rise with the starts
    std::vector<int> latest;  // not rising: level by level, the place of the latest end over [i, i + 2^level)
    int startingBy = 0;
    int endingBefore = 0;
};

Sequence::Sequence() : Tween(0.0f) {
    ease_ = Ease::Linear;
}

Sequence::~Sequence() = default;

bool Sequence::Adopt(const TweenPtr& tween) {
    if (!tween || tween.get() == this || tween->sequence_ || tween->IsStarted() || !tween->IsActive() ||
        IsStarted()) {
        Debug::LogWarning(
            "Sequence: a tween that is missing, started, killed or already nested is not added");
        return false;
    }
    tween->sequence_ = this;
    TweenManager::Ins().NoteDrop();
    if (tween->loops_ < 0)
        tween->loops_ = 1;
    return true;
}

void Sequence::Place(double at, TweenPtr tween) {
    Item item;
    item.at = at + tween->delay_;
    item.length = tween->FullDuration();
    item.tween = std::move(tween);
    lastStart_ = at;
    duration_ = std::max(duration_, static_cast<float>(item.at + item.length));
    itemsEnd_ = std::max(itemsEnd_, item.at + item.length);
    items_.push_back(std::move(item));
    ItemsChanged();
}

Sequence& Sequence::Append(TweenPtr tween) {
    // The length in seconds may round below the end of the item before: the item starts at that end,
    // not over it.
    if (Adopt(tween))
        Place(std::max(static_cast<double>(duration_), itemsEnd_), std::move(tween));
    return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
    if (Adopt(tween))
        Place(lastStart_, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(float at, TweenPtr tween) {
    if (Adopt(tween))
        Place(at > 0.0f ? at : 0.0f, std::move(tween));
    return *this;
}

Sequence& Sequence::Prepend(TweenPtr tween) {
    if (!Adopt(tween))
        return *this;
    double shift = tween->delay_ + tween->FullDuration();
    for (Item& item : items_)
        item.at += shift;
    itemsEnd_ += shift;
    duration_ += static_cast<float>(shift);
    Item item;
    item.at = tween->delay_;
    item.length = tween->FullDuration();
    item.tween = std::move(tween);
    lastStart_ = 0.0;
    itemsEnd_ = std::max(itemsEnd_, item.at + item.length);
    items_.insert(items_.begin(), std::move(item));
    ItemsChanged();
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!IsStarted() && seconds > 0.0f)
        duration_ += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (IsStarted() || seconds <= 0.0f)
        return *this;
    for (Item& item : items_)
        item.at += seconds;
    itemsEnd_ += seconds;
    duration_ += seconds;
    ItemsChanged();
    return *this;
}

Sequence& Sequence::AppendCallback(Callback cb) {
    return InsertCallback(duration_, std::move(cb));
}

Sequence& Sequence::InsertCallback(float at, Callback cb) {
    if (IsStarted())
        return *this;
    Item item;
    item.at = at > 0.0f ? at : 0.0f;
    item.callback = std::move(cb);
    duration_ = std::max(duration_, static_cast<float>(item.at));
    items_.push_back(std::move(item));
    ItemsChanged();
    return *this;
}

Sequence& Sequence::PrependCallback(Callback cb) {
    if (IsStarted())
        return *this;
    Item item;
    item.callback = std::move(cb);
    items_.insert(items_.begin(), std::move(item));
    ItemsChanged();
    return *this;
}

inline bool Sequence::Glide(double to, bool callbacks) {
    // Most frames of a chain: on from inside the item the last move ended in to a place still inside
    // it, or inside the next item when that one writes over it. The move then meets those slots alone,
    // and sets the tweens as the move through every slot the frame meets would.
    if (chain_ != Chain::Yes || !(pos_ < to))
        return false;
    const Item& here = items_[cursor_];
    if (!(here.at < pos_ && pos_ < here.at + here.length))
        return false;
    size_t k = cursor_;
    if (!(to - here.at < here.length)) {
        if (k + 1 == items_.size())
            return false;
        const Item& next = items_[k + 1];
        if (!(next.at <= to && to - next.at < next.length) || here.tween->killed_ ||
            !next.tween->Overwrites(*here.tween, callbacks))
            return false;
        ++k;
    }
    const Item& item = items_[k];
    Tween& t = *item.tween;
    const double at = to - item.at;
    if (!(at < t.duration_) || !t.started_ || t.loops_ != 1 || t.killed_ || t.LinkLost())
        return false;
    if (k != cursor_) {
        if (!EndPassed(here, to))
            return false;
        cursor_ = k;
        FetchAfter(k);
    }
    SetInside(t, at, callbacks);
    pos_ = to;
    return true;
}

bool Sequence::StartOver(double to, bool callbacks) {
    // A chain of moves each writing over the one before, the first over the last, none firing anything:
    // the move to the loop's end, the rewind and the move to `to` leave every move at its start, done
    // with the loop (those not yet done ring as they end it), and only the first's write at `to` seen.
    const size_t n = items_.size();
    const Item& here = items_[cursor_];
    const Item& first = items_[0];
    if (!(here.at < pos_ && pos_ < here.at + here.length) ||
        !(first.at <= to && to - first.at < first.length))
        return false;
    // Once the chain was found to hold, only its links may have changed since (whatever else would
    // undo it unchains the sequence).
    const bool known = chained_ && callbacks;
    bool exact = callbacks;
    for (size_t k = 0; k < n; ++k) {
        const Tween& t = *items_[k].tween;
        if (known) {
            if (t.LinkLost())
                return false;
            continue;
        }
        const Tween& next = *items_[k + 1 < n ? k + 1 : 0].tween;
        if (!t.started_ || t.killed_ || t.loops_ != 1 || !(t.duration_ > 0.0f) || t.LinkLost() ||
            !next.Overwrites(t, callbacks))
            return false;
        exact = exact && items_[k].length == static_cast<double>(t.duration_);
    }
    // The driver takes the frames from here on through Ride, until something unchains the sequence.
    chained_ = known || exact;
    for (size_t k = 0; k < n; ++k) {
        Tween& t = *items_[k].tween;
        if (k >= cursor_ && !t.complete_ && duration_ - items_[k].at >= items_[k].length)
            t.doneBell_.Ring();
        t.position_ = 0.0;
        t.completedLoops_ = 0;
        t.complete_ = false;
    }
    ++loop_;
    cursor_ = 0;
    pos_ = -1.0;
    Tween& t = *first.tween;
    t.GotoElapsed(to - first.at, callbacks);
    pos_ = to;
    return true;
}

void Sequence::FetchAfter(size_t k) const {
    // The move after it is next a few frames on: a long chain's moves are out of the cache by then (a
    // short one's stay in it).
    if (items_.size() <= kScannedItems)
        return;
    const Tween* after = items_[k + 1 < items_.size() ? k + 1 : 0].tween.get();
    for (size_t line = 0; line < sizeof(Tweener<double>); line += 64)
        __builtin_prefetch(reinterpret_cast<const char*>(after) + line);
}

bool Sequence::RideOver(double to) {
    const size_t k = cursor_ + 1;
    if (k == items_.size())
        return false;
    const Item& next = items_[k];
    const double at = to - next.at;
    Tween& passed = *items_[cursor_].tween;
    Tween& t = *next.tween;
    if (!(next.at <= to && at < next.length) || passed.LinkLost() || t.LinkLost())
        return false;
    // The move left ends where its whole length puts it, written over by this one.
    passed.position_ = passed.FullDuration();
    passed.completedLoops_ = 1;
    if (!passed.complete_) {
        passed.complete_ = true;
        passed.doneBell_.Ring();
    }
    cursor_ = k;
    FetchAfter(k);
    SetInside(t, at, true);
    pos_ = to;
    return true;
}

bool Sequence::RideRound(double t) {
    // Into the loop after the one it was in, away from that loop's ends by more than the division's
    // rounding: the seek's loop and local time for certain, without the division (as the driver's
    // step inside a loop finds them).
    const int before = completedLoops_;
    if (before != loop_)
        return false;
    const int loop = before + 1;
    const double start = static_cast<double>(loop) * duration_;
    const double margin = (static_cast<double>(loop) + 2.0) * static_cast<double>(duration_) * 0x1p-48;
    if (!(t >= start + margin && t + margin < start + duration_))
        return false;
    const double local = t - start;
    const double was = position_;
    position_ = t;
    completedLoops_ = loop;
    if (!StartOver(local, true)) {
        position_ = was;
        completedLoops_ = before;
        return false;
    }
    if (killed_)
        return true;
    if (onUpdate_)
        onUpdate_();
    for (int k = before; k < loop && onStepComplete_ && !killed_; ++k)
        onStepComplete_();
    if (!killed_)
        complete_ = false;
    return true;
}

void Sequence::Apply(int loop, double local, bool callbacks) {
    if (chain_ == Chain::Yes) {
        if (loop == loop_) {
            if (Glide(loopType_ == LoopType::Yoyo && (loop & 1) ? duration_ - local : local, callbacks))
                return;
        } else if (loop == loop_ + 1 && loopType_ != LoopType::Yoyo && StartOver(local, callbacks)) {
            return;
        }
    }
    auto loopEnd = [&](int l) {
        return loopType_ == LoopType::Yoyo && (l & 1) ? 0.0 : static_cast<double>(duration_);
    };
    if (loop < loop_) {
        // Moved back to an earlier loop (restart, goto): start over from the beginning.
        Rewind();
        loop_ = 0;
        pos_ = -1.0;
    }
    while (loop_ < loop) {
        MoveTo(loopEnd(loop_), callbacks);
        ++loop_;
        if (loopType_ != LoopType::Yoyo) {
            Rewind();
            pos_ = -1.0;
        }
    }
    double to = loopType_ == LoopType::Yoyo && (loop & 1) ? duration_ - local : local;
    MoveTo(to, callbacks);
}

bool Sequence::EndPassed(const Item& item, double to) {
    Tween& t = *item.tween;
    const double full = t.FullDuration();
    if (!(to - item.at >= item.length && item.length >= full) || !t.started_ || t.loops_ != 1 || t.LinkLost())
        return false;
    // Where the move to its end leaves it; the one writing over it fires nothing of its own on the way.
    t.position_ = full;
    t.completedLoops_ = 1;
    if (!t.complete_) {
        t.complete_ = true;
        t.doneBell_.Ring();
    }
    return true;
}

void Sequence::ItemsChanged() {
    chained_ = false;
    slots_.reset();
    chain_ = Chain::Unknown;
    cursor_ = 0;
}

bool Sequence::IsChain() {
    if (chain_ == Chain::Unknown) {
        chain_ = items_.empty() ? Chain::No : Chain::Yes;
        for (size_t k = 0; k < items_.size() && chain_ == Chain::Yes; ++k) {
            const Item& item = items_[k];
            if (!item.tween || (k > 0 && item.at < items_[k - 1].at + items_[k - 1].length))
                chain_ = Chain::No;
        }
    }
    return chain_ == Chain::Yes;
}

void Sequence::FollowCursor(double at) {
    const size_t n = items_.size();
    size_t k = cursor_;
    for (size_t step = 1; step < n; ++step) {
        k = k + 1 < n ? k + 1 : 0;
        const Item& item = items_[k];
        if (item.at <= at && at < item.at + item.length) {
            cursor_ = k;
            return;
        }
    }
}

void Sequence::MoveTo(double to, bool callbacks) {
    double from = pos_;
    if (to == from)
        return;
    bool forward = to > from;
    // A chain moving on from strictly inside the item the last move ended in: the slots the move meets
    // are that item's and those of the items after it that start by `to`, in order, each set as the
    // look at every item below would set it.
    if (forward && IsChain()) {
        const Item& here = items_[cursor_];
        if (here.at < from && from < here.at + here.length) {
            for (size_t k = cursor_; k < items_.size() && items_[k].at <= to; ++k) {
                Item& item = items_[k];
                if (!item.tween->IsActive())
                    continue;
                // The item the move ends in writes over what the one it leaves wrote.
                const bool overwritten = k + 1 < items_.size() && items_[k + 1].at <= to &&
                                         items_[k + 1].tween->Overwrites(*item.tween, callbacks);
                if (overwritten && EndPassed(item, to))
                    continue;
                item.tween->GotoElapsed(std::clamp(to - item.at, 0.0, item.length), callbacks, !overwritten);
            }
            pos_ = to;
            if (!(to < here.at + here.length))
                FollowCursor(to);
            return;
        }
    }
    double lo = forward ? from : to;
    double hi = forward ? to : from;
    auto move = [&](Item& item) {
        if (item.callback) {
            bool passed = forward ? (item.at > from && item.at <= to) : (item.at >= to && item.at < from);
            if (passed && callbacks)
                item.callback();
            return;
        }
        Tween& t = *item.tween;
        if (!t.IsActive())
            return;
        double start = item.at;
        double end = item.at + item.length;
        // The move touches this slot: [lo, hi] meets [start, end] (an empty slot at `lo` counts once).
        if (hi < start || lo > end || (lo == end && from >= 0.0 && forward && t.IsComplete()))
            return;
        if (!forward && !t.IsStarted())
            return;
        double local = std::clamp(to - start, 0.0, item.length);
        t.GotoElapsed(local, callbacks);
    };
    int n = static_cast<int>(items_.size());
    if (items_.size() <= kScannedItems) {
        for (int k = 0; k < n; ++k)
            move(items_[static_cast<size_t>(forward ? k : n - 1 - k)]);
    } else {
        // Only the items the move may touch: it would pass the others by.
        if (!slots_)
            slots_ = std::make_unique<Slots>(items_);
        if (slots_->rising && slots_->inOrder) {
            const Run run = slots_->TouchedPlaces(lo, hi);
            if (forward) {
                for (int k = run.first; k < run.last; ++k)
                    move(items_[static_cast<size_t>(k)]);
            } else {
                for (int k = run.last; k-- > run.first;)
                    move(items_[static_cast<size_t>(k)]);
            }
        } else {
            ShortList<int> touched;
            slots_->TouchedItems(lo, hi, touched);
            if (forward) {
                for (int k : touched)
                    move(items_[static_cast<size_t>(k)]);
            } else {
                for (int* it = touched.end(); it != touched.begin();)
                    move(items_[static_cast<size_t>(*--it)]);
            }
        }
    }
    pos_ = to;
    if (IsChain()) {
        const Item& here = items_[cursor_];
        if (!(here.at <= to && to < here.at + here.length))
            FollowCursor(to);
    }
}

void Sequence::Rewind() {
    for (size_t k = items_.size(); k-- > 0;) {
        Tween* tween = items_[k].tween.get();
        if (tween && tween->IsStarted() && tween->IsActive()) {
            // Rewound next, the item before writes its start over this one's.
            const Tween* before = k > 0 ? items_[k - 1].tween.get() : nullptr;
            tween->GotoElapsed(0.0, false, !(before && before->Overwrites(*tween, false)));
            tween->complete_ = false;
        }
    }
}

}  // namespace engine
