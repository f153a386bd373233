/*
 * Works out what the ready screens show and allow, using only the arguments it is given and
 * keeping no state between calls. Area and quest rows, the player's daily record and the owned
 * units all come from the caller. EnemyList and AreaFromDungeon return copies, while OwnedUnit and
 * MainDeckAt return pointers into the caller's vectors, which stay valid only until that vector is
 * changed or destroyed. A missing row gives a null pointer, an empty string or a permissive
 * default, depending on the function.
 */
#include "battle/prep/ReadyRules.h"

#include <algorithm>
#include <cmath>

namespace ready_rules {

namespace {

using AreaType = r_area::AreaType;

const r_quest* QuestRow(int questId, const std::vector<r_quest>& quests) {
    auto it =
        std::find_if(quests.begin(), quests.end(), [&](const r_quest& q) { return q.quest_id == questId; });
    return it == quests.end() ? nullptr : &*it;
}

}  // namespace

std::string LastDeckKey(const r_area& area, const std::optional<p_daily_quest>& daily) {
    switch (area.area_type) {
        case AreaType::STORY_NORMAL:
        case AreaType::STORY_HARD:
        // The hardest story difficulty remembers its deck with the other two.
        case AreaType::STORY_VERY_HARD:
        case AreaType::SEARCH:
            return "LastDeck_Story";
        case AreaType::DAILY:
            // Only daily slot 0 leads to the first key; any other daily quest, or no daily record
            // at all, uses the library key.
            return daily && area.quest_id == daily->quest_id[0] ? "LastDeck_Simul" : "LastDeck_Library";
        case AreaType::CHARACTER_STORY:
            return "LastDeck_CharStory";
        default:
            return {};
    }
}

std::string LastDeckKey(const r_dungeon& dungeon) {
    return dungeon.quest_id != 0 ? "LastDeck_Explore" : "LastDeck_Dungeon";
}

bool TutorialPinsFirstDeck(int tutorial) {
    // Zero and negative values do not pin the deck; the end value itself still does.
    return tutorial > 0 && tutorial <= kFirstDeckTutorialEnd;
}

// Bosses are listed once per appearance, other enemies once per unit id with their highest level.
// For example, unit 5 at level 10, boss 9 at level 20 and unit 5 again at level 12 give boss 9
// (20), then unit 5 (12).
std::vector<enemy_entry> EnemyList(int areaId, const std::vector<r_field>& fields,
                                   const std::vector<r_unit>& units) {
    std::vector<enemy_entry> bosses;
    std::vector<enemy_entry> others;
    for (const r_field& field : fields) {
        if (field.area_id != areaId)
            continue;
        for (size_t pos = 0; pos < field.field_npcs.size(); ++pos) {
            const int id = field.field_npcs[pos];
            if (id <= 0)
                continue;
            auto unit =
                std::find_if(units.begin(), units.end(), [&](const r_unit& u) { return u.unit_id == id; });
            if (unit == units.end())
                continue;
            // Ids and levels are parallel arrays joined by position, so skipped ids must not shift
            // pos.
            const int level = field.field_npc_levels[pos];
            if (unit->is_boss >= 1) {
                bosses.emplace_back(*unit, level);
                continue;
            }
            auto seen = std::find_if(others.begin(), others.end(),
                                     [&](const enemy_entry& e) { return e.unit.unit_id == id; });
            if (seen == others.end()) {
                others.emplace_back(*unit, level);
            } else {
                seen->level = std::max(seen->level, level);
            }
        }
    }
    bosses.insert(bosses.end(), others.begin(), others.end());
    // The cut comes after the bosses were put in front, so ordinary enemies are dropped first.
    if (bosses.size() > static_cast<size_t>(kEnemyEntries))
        bosses.resize(kEnemyEntries);
    return bosses;
}

r_area AreaFromDungeon(const r_dungeon& d) {
    r_area a;
    a.area_id = d.dungeon_id;
    a.station_id = d.station_id;
    a.continent_id = d.continent_id;
    a.area_name = d.dungeon_name;
    a.is_boss = d.is_boss;
    // The number is carried over unconverted, so a dungeon type means whatever AreaType has at
    // that value.
    a.area_type = static_cast<AreaType>(d.dungeon_type);
    a.quest_id = d.quest_id;
    a.image_id = d.image_id;
    a.sound_id = d.sound_id;
    a.need_capsule = d.need_capsule;
    a.need_rank = d.need_rank;
    a.clear_reward_type = d.clear_reward_type;
    a.clear_reward_count = d.clear_reward_count;
    a.user_exp = d.get_user_exp;
    a.unit_exp = d.get_unit_exp;
    a.unit_lv_min = d.unit_lv_min;
    a.unit_lv_max = d.unit_lv_max;
    struct Reward {
        int r_area::*id;
        int r_area::*amount;
        int r_area::*probability;
        int r_dungeon::*from_id;
        int r_dungeon::*from_count;
        float r_dungeon::*from_probability;
    };
// Pairs the target and source fields of one reward as member pointers, so a single loop can copy
// them all; a further reward needs an entry in the table below.
#define PREP_REWARD(n)                                                                                     \
    Reward {                                                                                               \
        &r_area::reward##n##_id, &r_area::reward##n##_amount, &r_area::reward##n##_probability,            \
            &r_dungeon::reward##n##_id, &r_dungeon::reward##n##_count, &r_dungeon::reward##n##_probability \
    }
    static const Reward rewards[] = {PREP_REWARD(1), PREP_REWARD(2),  PREP_REWARD(3),  PREP_REWARD(4),
                                     PREP_REWARD(5), PREP_REWARD(6),  PREP_REWARD(7),  PREP_REWARD(8),
                                     PREP_REWARD(9), PREP_REWARD(10), PREP_REWARD(11), PREP_REWARD(12)};
#undef PREP_REWARD
    // Probabilities turn from float to int here: 12.6 becomes 13, 2.5 becomes 2 and 3.5 becomes 4.
    for (const Reward& r : rewards) {
        a.*r.id = d.*r.from_id;
        a.*r.amount = d.*r.from_count;
        // Halves go to the even neighbour, as the round-to-nearest of the default rounding mode does.
        a.*r.probability = static_cast<int>(std::nearbyint(d.*r.from_probability));
    }
    return a;
}

// Dungeon quests are looked up in daily slots 2 to 4, and the first match gives the entries used.
// The result is not clamped, so a count above the limit comes out negative.
int DungeonEntriesLeft(const r_dungeon& dungeon, const std::optional<p_daily_quest>& daily,
                       const std::vector<r_quest>& quests) {
    int used = 0;
    if (daily) {
        for (int slot = 2; slot <= 4; ++slot) {
            if (daily->quest_id[slot] == dungeon.quest_id) {
                used = daily->quest_count[slot];
                break;
            }
        }
    }
    // The quest row's unit_id serves as the entry limit: a limit of 3 with 1 used leaves 2.
    // Without a quest row the limit is 5 and the count always comes from slot 4, whatever the
    // search found.
    if (const r_quest* quest = QuestRow(dungeon.quest_id, quests))
        return quest->unit_id - used;
    return 5 - (daily ? daily->quest_count[4] : 0);
}

bool DailyStageHasEntries(const r_area& area, const std::optional<p_daily_quest>& daily,
                          const std::vector<r_quest>& quests) {
    if (area.area_type != AreaType::DAILY || !daily)
        return true;
    const r_quest* quest = QuestRow(area.quest_id, quests);
    // Without the quest's limit the server is left to refuse.
    if (!quest)
        return true;
    // Only slots 0 and 1 can refuse: a limit of 3 with 3 used leaves 0, which is below 1. A quest
    // found in neither slot is let through.
    for (int slot = 0; slot <= 1; ++slot) {
        if (area.quest_id == daily->quest_id[slot] && quest->unit_id - daily->quest_count[slot] < 1)
            return false;
    }
    return true;
}

// A uid whose unit is no longer owned does not count, so a deck of such uids is treated like an
// empty one.
bool DeckHasOwnedUnit(const p_deck& deck, const std::vector<p_unit>& owned) {
    return std::any_of(deck.slot.begin(), deck.slot.end(),
                       [&](int uid) { return OwnedUnit(uid, owned) != nullptr; });
}

const p_unit* OwnedUnit(int unitUid, const std::vector<p_unit>& owned) {
    // Uid 0 stands for an empty slot, so it must not match a row even if one carries 0.
    if (unitUid == 0)
        return nullptr;
    auto it =
        std::find_if(owned.begin(), owned.end(), [&](const p_unit& u) { return u.unit_uid == unitUid; });
    return it == owned.end() ? nullptr : &*it;
}

p_deck* MainDeckAt(std::vector<p_deck>& decks, int index) {
    if (index < 0)
        return nullptr;
    for (p_deck& deck : decks) {
        if (deck.deck_type != 1)
            continue;
        // The index counts only decks of type 1: with types 2, 1, 1, index 1 is the third deck.
        // The decrement happens after the comparison, so index 0 takes the first match.
        if (index-- == 0)
            return &deck;
    }
    return nullptr;
}

// The sprite numbers do not follow the last digit of the id (130101 uses 2, 130102 uses 1), so the
// name cannot be computed from it. An empty result tells the caller to leave its sprite alone.
std::string AttributeSprite(int attribute) {
    switch (attribute) {
        case 130101:
            return "type_2_L";
        case 130102:
            return "type_1_L";
        case 130103:
            return "type_3_L";
        default:
            return {};
    }
}

std::string BranchSprite(int branch) {
    switch (branch) {
        case 130201:
            return "type_icon_4";
        case 130202:
            return "type_icon_5";
        case 130203:
            return "type_icon_6";
        default:
            return {};
    }
}

}  // namespace ready_rules
