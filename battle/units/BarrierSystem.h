// The two protective pools between a hit and a unit's hp. A barrier holds points that soak damage
// until they run out; a shield soaks whole hits, one charge a hit, whatever their size. Each pool
// remembers the buff that granted it: a used-up pool deletes its buff, and a buff that ends for
// another reason takes its entry out (RemoveBarrier, ClearShield).
#pragma once

#include <optional>
#include <vector>

class IBuff;

class BarrierEntry {
  public:
    BarrierEntry(IBuff* buff, float remaining) : buff_(buff), remaining_(remaining) {}

    IBuff* buff() const { return buff_; }
    void SetBuff(IBuff* buff) { buff_ = buff; }
    bool active() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    float remaining() const { return remaining_; }
    void SetRemaining(float remaining) { remaining_ = remaining; }
    // Takes `value` off the points; the entry goes inactive at 0 or less.
    void Reduce(float value) {
        remaining_ -= value;
        if (remaining_ <= 0)
            active_ = false;
    }

  private:
    IBuff* buff_;
    bool active_ = true;
    float remaining_;
};

class BarrierSystem {
  public:
    // Ends the buffs of every present entry first (their ends take the entries out), then appends.
    void AddBarrier(float amount, IBuff* buff);
    // Soaks `damage` with the active entries in order and returns what is left; emptied entries
    // delete their buffs.
    float AbsorbDamage(float damage);
    void RemoveBarrier(IBuff* buff);
    // Points of the first active entry, cut to a whole number; 0 without one.
    int RemainingAmount() const;
    const std::vector<BarrierEntry>& entries() const { return entries_; }

  private:
    std::vector<BarrierEntry> entries_;
};

class ShieldEntry {
  public:
    ShieldEntry(IBuff* buff, int hits) : buff_(buff), hits_(hits) {}
    IBuff* buff() const { return buff_; }
    void SetBuff(IBuff* buff) { buff_ = buff; }
    int remainingHitCount() const { return hits_; }
    void SetRemainingHitCount(int hits) { hits_ = hits; }
    void ReduceHitCount() { --hits_; }

  private:
    IBuff* buff_;
    int hits_;
};

class ShieldSystem {
  public:
    // A present shield's buff is deleted first; the new entry replaces it.
    void SetShield(int hitCount, IBuff* buff);
    // With a charge left: uses one (the buff goes when none are left) and returns 0; else `damage`.
    float AbsorbHit(float damage);
    void ClearShield(IBuff* buff);
    const std::optional<ShieldEntry>& entry() const { return entry_; }

  private:
    std::optional<ShieldEntry> entry_;
};
