#include "engine/tween/Sequence.h"

#include "engine/core/Debug.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

Sequence::Sequence() : Tween(0.0f) {
    ease_ = Ease::Linear;
}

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
    items_.push_back(std::move(item));
}

Sequence& Sequence::Append(TweenPtr tween) {
    if (Adopt(tween))
        Place(duration_, std::move(tween));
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
    duration_ += static_cast<float>(shift);
    Item item;
    item.at = tween->delay_;
    item.length = tween->FullDuration();
    item.tween = std::move(tween);
    lastStart_ = 0.0;
    items_.insert(items_.begin(), std::move(item));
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
    duration_ += seconds;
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
    return *this;
}

Sequence& Sequence::PrependCallback(Callback cb) {
    if (IsStarted())
        return *this;
    Item item;
    item.callback = std::move(cb);
    items_.insert(items_.begin(), std::move(item));
    return *this;
}

void Sequence::Apply(int loop, double local, bool callbacks) {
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

void Sequence::MoveTo(double to, bool callbacks) {
    double from = pos_;
    if (to == from)
        return;
    bool forward = to > from;
    double lo = forward ? from : to;
    double hi = forward ? to : from;
    int n = static_cast<int>(items_.size());
    for (int k = 0; k < n; ++k) {
        Item& item = items_[forward ? k : n - 1 - k];
        if (item.callback) {
            bool passed = forward ? (item.at > from && item.at <= to) : (item.at >= to && item.at < from);
            if (passed && callbacks)
                item.callback();
            continue;
        }
        Tween& t = *item.tween;
        if (!t.IsActive())
            continue;
        double start = item.at;
        double end = item.at + item.length;
        // The move touches this slot: [lo, hi] meets [start, end] (an empty slot at `lo` counts once).
        if (hi < start || lo > end || (lo == end && from >= 0.0 && forward && t.IsComplete()))
            continue;
        if (!forward && !t.IsStarted())
            continue;
        double local = std::clamp(to - start, 0.0, item.length);
        t.GotoElapsed(local, callbacks);
    }
    pos_ = to;
}

void Sequence::Rewind() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween && it->tween->IsStarted() && it->tween->IsActive()) {
            it->tween->GotoElapsed(0.0, false);
            it->tween->complete_ = false;
        }
    }
}

}  // namespace engine
