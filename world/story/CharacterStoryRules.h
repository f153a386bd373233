// The rules the character-story pages share: a unit's affinity level and gauge, an episode's lock,
// the unit list of a rarity tab with its sort and check marks, and the affinity rows of the tab
// pages reduced to one per unit origin.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/master/UnitRecords.h"
#include "data/player/CharacterStoryRecords.h"
#include "data/player/ProgressRecords.h"
#include "units/p_unit.h"

namespace story {

// The affinity row a unit stands on (the highest level whose points it has reached) and the next.
struct AffinityStanding {
    std::optional<r_unit_affinity> current;
    std::optional<r_unit_affinity> next;
    int rowCount = 0;

    int Level() const { return current ? current->affinity_level : 0; }
    // The gauge's fill: 1 at the top level.
    float Fill(int affinity) const;
    // "[FF8DAF]<points within the level><between>/<points of the level>" or "[FF8DAF]Max".
    std::string PointsText(int affinity, const std::string& between) const;
    // The level label: the current level, or the number of rows at the top.
    int LevelShown() const { return next ? Level() : rowCount; }
};
AffinityStanding StandingOf(const std::vector<r_unit_affinity>& rows, int affinity);

// An episode is locked while the unit's affinity level is below its condition, and an episode after
// the first also while the unit's previous episode (id one lower) has not been paid.
bool EpisodeLocked(const p_character_story& episode, int affinityLevel,
                   const std::vector<p_character_story>& unitStories);

// The rarity tabs of the list page: N = 0, R = 1, SR = 2, by birth_rare_type 1, 2, 3 (anything else is N).
enum class CharacterStoryTab : int { N = 0, R = 1, SR = 2 };
CharacterStoryTab TabOfRarity(int birthRareType);
int RarityOfTab(CharacterStoryTab tab);

// The owned units of a tab that have episodes, in the owned list's order.
std::vector<p_unit> UnitsOfTab(const std::vector<p_unit>& owned, CharacterStoryTab tab,
                               const std::vector<int>& unitIdsWithStories);
// Which tabs hold a unit with an episode not yet paid whose affinity points it has reached.
std::array<bool, 3> CheckMarks(const std::vector<p_character_story>& stories,
                               const std::vector<p_unit>& owned);

// The sort of the list page: top 0 obtained date, 1 level, 2 name text, 3 affinity level (other: no
// change); bottom 0 ascending, anything else descending. Stable.
void SortUnits(std::vector<p_unit>& units, int top, int bottom,
               const std::vector<r_unit_affinity>& affinityRows);

// One row per unit origin: of rows of one origin the one with the highest max_affinity stays, the
// earlier on a tie; the rows that stay keep their order.
std::vector<p_character_affinity> OnePerOrigin(const std::vector<p_character_affinity>& rows);

// How many of a unit's episodes its affinity points have opened, for the unit row's count.
int OpenedCount(const std::vector<p_character_story>& stories, int affinity);

}  // namespace story
