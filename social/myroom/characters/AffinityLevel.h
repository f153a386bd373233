// A unit's affinity level from its score, by the level rows of the master table, and what the
// character's gauge shows for it. Level 10 is the top whatever the table holds.
#pragma once

#include <string>
#include <vector>

#include "data/master/UnitRecords.h"

struct AffinityLevel {
    static constexpr int kTopLevel = 10;

    // The highest row whose threshold the score reached; level 0 when none did.
    r_unit_affinity current;
    // The row of the next level (never above 10); the current row again when the table has no such row.
    r_unit_affinity next;

    static AffinityLevel Of(int score, const std::vector<r_unit_affinity>& rows);
    static const r_unit_affinity* Row(int level, const std::vector<r_unit_affinity>& rows);

    // Level 10 reached, or no points left to gather in the level.
    bool AtTop() const;
    // Points inside the level and the points of the whole level.
    int Gathered(int score) const { return score - current.affinity_exp; }
    int Span() const { return next.affinity_exp - current.affinity_exp; }
};

// What the gauge shows: the level number, "a/b" or the top mark, and the fill.
struct AffinityGauge {
    int level = 0;
    bool top = false;
    std::string text;  // "" at the top
    float fill = 0.0f;

    static AffinityGauge Of(int score, const std::vector<r_unit_affinity>& rows);
};

// "a/b" with thousands separators.
std::string AffinityGaugeText(int value, int span);
