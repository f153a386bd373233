/*
 * Decides from plain records what the character-story pages show, without touching scene objects;
 * SortUnits is the one function that alters its argument. StandingOf is the base for affinity
 * levels: the gauge, the points text and the affinity sort read the standing it returns. Locks and
 * tab marks are worked out separately, from the episodes' own conditions and paid flags.
 */
#include "world/story/CharacterStoryRules.h"

#include <algorithm>

#include "data/TextTranslator.h"
#include "engine/text/Collation.h"
#include "engine/text/Format.h"

namespace story {

// Rows may come in any order, since the highest reached level is kept. With levels 1, 2, 3 at 0,
// 100, 250 points and an affinity of 120, current is level 2 and next is level 3.
AffinityStanding StandingOf(const std::vector<r_unit_affinity>& rows, int affinity) {
    AffinityStanding s;
    s.rowCount = static_cast<int>(rows.size());
    for (const r_unit_affinity& row : rows) {
        if (row.affinity_exp <= affinity && (!s.current || row.affinity_level > s.current->affinity_level))
            s.current = row;
    }
    if (!s.current)
        return s;
    for (const r_unit_affinity& row : rows) {
        if (row.affinity_level == s.current->affinity_level + 1) {
            s.next = row;
            break;
        }
    }
    return s;
}

float AffinityStanding::Fill(int affinity) const {
    if (!current || !next)
        return 1.0f;
    // For those 120 points: (120 - 100) / (250 - 100), about 0.13. A span of zero or less counts
    // as full, which also avoids dividing by zero.
    const int span = next->affinity_exp - current->affinity_exp;
    return span > 0 ? static_cast<float>(affinity - current->affinity_exp) / static_cast<float>(span) : 1.0f;
}

std::string AffinityStanding::PointsText(int affinity, const std::string& between) const {
    if (!current || !next)
        return "[FF8DAF]Max";
    return "[FF8DAF]" + engine::FormatNumber(affinity - current->affinity_exp, "N0") + between + "/" +
           engine::FormatNumber(next->affinity_exp - current->affinity_exp, "N0");
}

bool EpisodeLocked(const p_character_story& episode, int affinityLevel,
                   const std::vector<p_character_story>& unitStories) {
    if (affinityLevel < episode.condition_unit_level)
        return true;
    if (episode.EpisodeNumber() == 1)
        return false;
    // Episode 502 looks for 501 in the list and opens only if 501 has isreward 1.
    for (const p_character_story& other : unitStories) {
        if (other.unit_story_id == episode.unit_story_id - 1)
            return other.isreward != 1;
    }
    // Without its previous episode the chain is broken: kept closed.
    return true;
}

CharacterStoryTab TabOfRarity(int birthRareType) {
    if (birthRareType == 3)
        return CharacterStoryTab::SR;
    if (birthRareType == 2)
        return CharacterStoryTab::R;
    return CharacterStoryTab::N;
}

int RarityOfTab(CharacterStoryTab tab) {
    return static_cast<int>(tab) + 1;
}

std::vector<p_unit> UnitsOfTab(const std::vector<p_unit>& owned, CharacterStoryTab tab,
                               const std::vector<int>& unitIdsWithStories) {
    std::vector<p_unit> out;
    for (const p_unit& unit : owned) {
        // The rarity must match exactly: a unit of rarity 4 is on no tab, although TabOfRarity
        // maps it to N.
        if (unit.birth_rare_type != RarityOfTab(tab))
            continue;
        if (std::find(unitIdsWithStories.begin(), unitIdsWithStories.end(), unit.unit_id) ==
            unitIdsWithStories.end())
            continue;
        out.push_back(unit);
    }
    return out;
}

std::array<bool, 3> CheckMarks(const std::vector<p_character_story>& stories,
                               const std::vector<p_unit>& owned) {
    std::array<bool, 3> marks{};
    for (const p_character_story& story : stories) {
        if (story.isreward != 0)
            continue;
        auto unit = std::find_if(owned.begin(), owned.end(),
                                 [&](const p_unit& u) { return u.unit_id == story.unit_id; });
        if (unit == owned.end())
            continue;
        const int rarity = unit->birth_rare_type;
        // The range test guards the index, as marks has three places for rarities 1 to 3.
        if (unit->affinity >= story.condition_unit_affinity && rarity >= 1 && rarity <= 3) {
            marks[static_cast<size_t>(rarity - 1)] = true;
        }
    }
    return marks;
}

void SortUnits(std::vector<p_unit>& units, int top, int bottom,
               const std::vector<r_unit_affinity>& affinityRows) {
    if (top < 0 || top > 3)
        return;
    const bool ascending = bottom == 0;
    auto keyLess = [&](const p_unit& a, const p_unit& b) {
        switch (top) {
            case 0:
                return a.get_date < b.get_date;
            case 1:
                return a.unit_level < b.unit_level;
            case 2:
                return engine::CompareNames(TextTranslator::GetText(a.name_tk),
                                            TextTranslator::GetText(b.name_tk)) < 0;
            default:
                // Levels are compared, not points, so units on the same level tie even when their
                // points differ.
                return StandingOf(affinityRows, a.affinity).Level() <
                       StandingOf(affinityRows, b.affinity).Level();
        }
    };
    std::stable_sort(units.begin(), units.end(), [&](const p_unit& a, const p_unit& b) {
        // Descending swaps the arguments instead of negating the result. Equal units then still
        // compare as equal and keep their order, and the comparison stays valid for stable_sort.
        return ascending ? keyLess(a, b) : keyLess(b, a);
    });
}

std::vector<p_character_affinity> OnePerOrigin(const std::vector<p_character_affinity>& rows) {
    std::vector<p_character_affinity> out;
    // Of three rows of one origin with 50, 80 and 80, the first loses to a higher one and the
    // third to the earlier 80; the second stays.
    for (size_t i = 0; i < rows.size(); ++i) {
        bool stays = true;
        for (size_t j = 0; j < rows.size() && stays; ++j) {
            if (i == j || rows[j].unit_origin_id != rows[i].unit_origin_id)
                continue;
            // Beaten by a higher row, or by an equal one earlier in the list.
            if (rows[j].max_affinity > rows[i].max_affinity ||
                (rows[j].max_affinity == rows[i].max_affinity && j < i))
                stays = false;
        }
        if (stays)
            out.push_back(rows[i]);
    }
    return out;
}

int OpenedCount(const std::vector<p_character_story>& stories, int affinity) {
    // Conditions 0, 100 and 250 at affinity 120 count as 2; payment and the previous episode play
    // no part.
    return static_cast<int>(std::count_if(
        stories.begin(), stories.end(),
        [affinity](const p_character_story& s) { return s.condition_unit_affinity <= affinity; }));
}

}  // namespace story
