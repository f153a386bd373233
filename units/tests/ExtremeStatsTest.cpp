// Stats from a reply may be any int: the powers and sums that the screens, the sort and the deck save
// make of them hold at int's bounds instead of wrapping round (the sanitizer build also checks that no
// conversion on the way is undefined).
#include <array>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "units/UnitDataManager.h"
#include "units/cardinven/UnitSort.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(ExtremeStats, PowersAndTheirSumsHoldAtIntsBounds) {
    struct Case {
        const char* name;
        int attack, defence, hp;
        int powerLow, powerHigh;  // one unit's power lies in [low, high]
        int totalLow, totalHigh;  // three such units, in the owned list and in one deck
    };
    const Case cases[] = {
        {"ordinary stats", 150, 120, 1800, 300, 300, 900, 900},
        {"highest stats", kMax, kMax, kMax, kMax, kMax, kMax, kMax},
        {"lowest stats", kMin, kMin, kMin, kMin, kMin, kMin, kMin},
        // About 2,000,000,000 each: every power fits, three of them do not.
        {"each power fits, the sum does not", 1'500'000'000, 1'200'000'000, 0, 1'999'999'000, 2'000'001'000,
         kMax, kMax},
        // About -357,913,941 each.
        {"highest attack, lowest defence", kMax, kMin, 0, -357'914'100, -357'913'800, -1'073'742'300,
         -1'073'741'400},
    };
    MasterTables tables;
    r_unit master;
    master.unit_id = 100;
    master.origin_id = 100;
    master.rare_type = 3;
    tables.data_r_unit_list = {master};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitDataManager manager;
        manager.tables = &tables;
        p_deck deck;
        for (int uid = 1; uid <= 3; ++uid) {
            p_unit unit;
            unit.unit_uid = uid;
            unit.unit_id = 555;  // in no team
            unit.origin_id = 100;
            unit.rare_type = 3;
            unit.unit_level = 1;
            unit.attack = c.attack;
            unit.defence = c.defence;
            unit.hp = c.hp;
            manager.p_Unit_List.push_back(unit);
            deck.slot[static_cast<size_t>(uid - 1)] = uid;
        }
        const int power = UnitSortRecord::Of(manager.p_Unit_List.front(), manager).power;
        EXPECT_GE(power, c.powerLow);
        EXPECT_LE(power, c.powerHigh);
        for (int total : {manager.TotalAttackPower(), manager.DeckAttackPower(deck)}) {
            EXPECT_GE(total, c.totalLow);
            EXPECT_LE(total, c.totalHigh);
        }
    }
}

}  // namespace
