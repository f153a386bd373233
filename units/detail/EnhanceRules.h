// The enhancement drinks' arithmetic, shared by the enhancement tab and the auto enhance popup: the
// levels a stat's exp reaches through the thresholds of the master enhancement rows, the drink price,
// the exp text under a bar and the auto choice of drinks. Pure: nothing here reads a screen.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/master/UnitRecords.h"
#include "units/p_unit.h"

// The three enhanced stats, in the order the tab's tables keep them.
enum class EnhanceStat : int { Attack = 0, Defence = 1, Hp = 2 };
inline constexpr std::array<EnhanceStat, 3> kEnhanceStats = {EnhanceStat::Attack, EnhanceStat::Defence,
                                                             EnhanceStat::Hp};

// The four drink kinds in the order of the tab's slots.
enum class DrinkKind : int { Attack = 0, Hp = 1, Defence = 2, All = 3 };
inline constexpr std::array<int, 4> kDrinkItemIds = {740101, 740104, 740102, 740105};

StatType StatOf(EnhanceStat stat);
int EnhanceLevelOf(const p_unit& unit, EnhanceStat stat);
int EnhanceExpOf(const p_unit& unit, EnhanceStat stat);
// The single drink that adds exp to the stat.
DrinkKind DrinkOf(EnhanceStat stat);

class EnhanceTables {
  public:
    // Rows of stat_type 1 (attack), 2 (defence) and 4 (HP), each in level order.
    explicit EnhanceTables(const std::vector<r_unit_enhance>& rows);

    // M: the highest level of the attack rows; it serves all three stats.
    int MaxLevel() const { return maxLevel_; }
    // need_s(level): the total exp at which the level is reached; 0 below level 1 or past the table.
    int Need(EnhanceStat stat, int level) const;
    // X_s: the exp of the stat's last row.
    int MaxExp(EnhanceStat stat) const;
    // The level in progress at a total: 0 below 1, else the first level whose need is at least the
    // total, M when none is.
    int LevelInProgress(EnhanceStat stat, int total) const;
    // The level the total has reached.
    int LevelReached(EnhanceStat stat, int total) const;
    // The gold a drink costs (the All drink too): the first attack row's basic cost, twice for a unit
    // born at rarity 2 and five times at 3.
    int PricePerDrink(int birthRare) const;

  private:
    std::array<std::vector<int>, 3> need_;
    int maxLevel_ = 0;
    int basicCost_ = 0;
};

// The text under a stat's exp bar and whether the bar is to be emptied with it.
struct ExpBarLabel {
    std::string text;
    bool emptyBar = false;
};
// `exp` the unit's exp, `chosen` the drinks of the stat plus the All drinks chosen, `inProgress` the
// level in progress at exp + chosen.
ExpBarLabel ExpBarText(const EnhanceTables& tables, EnhanceStat stat, int exp, int chosen, int inProgress);

// The auto enhance popup's choice: for each selected kind, just enough drinks to bring the stats to
// their last row's exp, within the drinks owned, All drinks first.
struct DrinkCounts {
    std::array<int, 4> count{};  // by DrinkKind
    int& operator[](DrinkKind kind) { return count[static_cast<size_t>(kind)]; }
    int operator[](DrinkKind kind) const { return count[static_cast<size_t>(kind)]; }
    int Total() const { return count[0] + count[1] + count[2] + count[3]; }
    bool operator==(const DrinkCounts&) const = default;
};
DrinkCounts ChooseDrinks(const EnhanceTables& tables, const p_unit& unit, const std::array<bool, 4>& selected,
                         const DrinkCounts& owned);
