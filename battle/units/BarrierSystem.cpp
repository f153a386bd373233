/*
 * Soaks damage with a barrier's points or a shield's charges and returns what gets through. A pool
 * and its buff can end each other, so the code allows for BuffDelete coming back into
 * RemoveBarrier or ClearShield while a method is still running. Granting a new barrier or shield
 * ends the buff of the one before it.
 */
#include "battle/units/BarrierSystem.h"

#include <algorithm>

#include "battle/buffs/IBuff.h"
#include "engine/core/Debug.h"
#include "engine/core/IntRange.h"

void BarrierSystem::AddBarrier(float amount, IBuff* buff) {
    // The buffs are copied out first, since BuffDelete may erase from entries_ and would upset a
    // loop over it.
    std::vector<IBuff*> old;
    for (const auto& e : entries_)
        old.push_back(e.buff());
    for (IBuff* b : old) {
        if (b)
            b->BuffDelete();
    }
    // A buff that did not take its entry out (or an entry without a buff) must not outlive the new one.
    entries_.clear();
    entries_.emplace_back(buff, amount);
}

float BarrierSystem::AbsorbDamage(float damage) {
    for (auto& e : entries_) {
        if (!e.active())
            continue;
        // 30 damage on 50 points leaves 20 points and returns 0; 80 damage empties the entry and
        // 30 go on. Equal amounts take the second way, so the entry is used up.
        if (damage < e.remaining()) {
            e.Reduce(damage);
            damage = 0;
            break;
        }
        damage -= e.remaining();
        e.SetRemaining(0);
        e.SetActive(false);
    }
    std::vector<IBuff*> spent;
    for (const auto& e : entries_) {
        if (!e.active())
            spent.push_back(e.buff());
    }
    for (IBuff* b : spent) {
        if (b)
            b->BuffDelete();
        RemoveBarrier(b);  // in case the buff's end did not
    }
    return damage;
}

void BarrierSystem::RemoveBarrier(IBuff* buff) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const BarrierEntry& e) { return e.buff() == buff; });
    if (it != entries_.end())
        entries_.erase(it);
}

int BarrierSystem::RemainingAmount() const {
    for (const auto& e : entries_) {
        if (e.active())
            return engine::SaturatedInt(e.remaining());
    }
    return 0;
}

void ShieldSystem::SetShield(int hitCount, IBuff* buff) {
    if (entry_) {
        IBuff* old = entry_->buff();
        // Emptied before BuffDelete, so a ClearShield from the old buff finds nothing. A buff that
        // renews its own shield is not deleted.
        entry_.reset();
        if (old && old != buff)
            old->BuffDelete();
    }
    entry_.emplace(buff, hitCount);
}

float ShieldSystem::AbsorbHit(float damage) {
    if (!entry_ || entry_->remainingHitCount() < 1)
        return damage;
    engine::Debug::LogDebug("ShieldSystem: the shield takes a hit, " +
                            std::to_string(entry_->remainingHitCount() - 1) + " left");
    entry_->ReduceHitCount();
    if (entry_->remainingHitCount() < 1) {
        IBuff* b = entry_->buff();
        entry_.reset();
        if (b)
            b->BuffDelete();
    }
    return 0;
}

void ShieldSystem::ClearShield(IBuff* buff) {
    if (entry_ && entry_->buff() == buff)
        entry_.reset();
}
