/*
 * Works out what the collection book lists, sorts and pays out, from the master tables and the
 * player's units passed in, and keeps no state between calls. PlayableUnits hands out pointers
 * into the master vector, which SortUnits only rearranges, so that vector must stay unchanged
 * while a list is in use. TotalLevel supplies the level that CanClaim tests, and BuffEntries
 * builds its text from IdName.
 */
#include "units/book/BookRules.h"

#include <algorithm>
#include <set>

#include "boot/Common.h"
#include "data/TextTranslator.h"
#include "engine/text/Collation.h"

namespace book {

bool IsPlayable(int unit_id) {
    // 310025 / 10000 is 31, whose last digit 1 makes it playable; 320025 ends in 2 and is not.
    return unit_id / 10000 % 10 == 1;
}

std::vector<const r_unit*> PlayableUnits(const std::vector<r_unit>& master) {
    std::vector<const r_unit*> list;
    for (const r_unit& row : master) {
        if (IsPlayable(row.unit_id))
            list.push_back(&row);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const r_unit* a, const r_unit* b) { return a->rare_type < b->rare_type; });
    return list;
}

OwnedCount CountOwned(const std::vector<r_unit>& master, const std::vector<p_unit>& owned) {
    std::set<int> origins;
    for (const p_unit& unit : owned)
        origins.insert(unit.origin_id);
    // The count runs over master rows, not over owned units, so duplicates in the inventory cannot
    // raise it.
    OwnedCount count;
    for (const r_unit& row : master) {
        if (!IsPlayable(row.unit_id))
            continue;
        ++count.total;
        if (origins.contains(row.origin_id))
            ++count.owned;
    }
    return count;
}

int StoredKind(int stored) {
    return stored >= 1 && stored <= 3 ? stored : 0;
}

void SortUnits(std::vector<const r_unit*>& list, int kind) {
    // Kind 3 splits into 3 % 2 = 1, descending, and 3 / 2 = 1, by name.
    const bool descending = kind % 2 == 1;
    if (kind / 2 == 0) {
        std::stable_sort(list.begin(), list.end(), [descending](const r_unit* a, const r_unit* b) {
            return descending ? a->rare_type > b->rare_type : a->rare_type < b->rare_type;
        });
        return;
    }
    const engine::NameCollator& collator = engine::NameCollator::For(engine::NameCulture());
    // Names are translated once per row before sorting, so the comparisons need no further text
    // lookups.
    std::vector<std::pair<std::string, const r_unit*>> named;
    for (const r_unit* row : list)
        named.emplace_back(TextTranslator::GetText(row->name_tk), row);
    std::stable_sort(named.begin(), named.end(), [&](const auto& a, const auto& b) {
        const int order = collator.Compare(a.first, b.first);
        // Both directions compare strictly. Equal names then keep their current order, and the
        // sort gets the strict ordering it requires.
        return descending ? order > 0 : order < 0;
    });
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = named[i].second;
}

const p_unit* MemberUnit(const std::vector<p_unit>& owned, int member_id) {
    if (member_id <= 0)
        return nullptr;
    auto it = std::find_if(owned.begin(), owned.end(),
                           [member_id](const p_unit& u) { return u.unit_id == member_id; });
    // The pointer leads into the owned vector and is valid until that vector changes.
    return it == owned.end() ? nullptr : &*it;
}

int TotalLevel(const r_team& team, const std::vector<p_unit>& owned) {
    int total = 0;
    for (int member : team.team_units) {
        if (member <= 0)
            continue;
        auto it = std::find_if(owned.begin(), owned.end(),
                               [member](const p_unit& u) { return u.origin_id == member; });
        if (it != owned.end())
            total += it->unit_level;
    }
    return total;
}

bool CanClaim(const r_team& team, int reward_amount, int total_level) {
    // The range test protects the array index below: steps 0 to 4 exist, and 5 means all are
    // claimed. A total of 0 fails even if the step asks for level 0.
    if (total_level == 0 || reward_amount < 0 || reward_amount > 4)
        return false;
    return total_level >= team.team_reward_levels[static_cast<size_t>(reward_amount)];
}

std::vector<RewardItemInfo> ClaimedItems(const r_team& team, int first, int end) {
    std::vector<RewardItemInfo> items;
    // The bounds are clamped to the five steps, so first 3 and end 9 read steps 3 and 4. An empty
    // range gives an empty list.
    for (int step = std::max(first, 0); step < std::min(end, 5); ++step) {
        const int id = team.team_rewards[static_cast<size_t>(step)];
        const int count = team.team_reward_counts[static_cast<size_t>(step)];
        if (id <= 10000)
            continue;
        auto it = std::find_if(items.begin(), items.end(),
                               [id](const RewardItemInfo& i) { return i.item_id == id; });
        if (it != items.end())
            it->count += count;
        else
            items.emplace_back(id, count, false);
    }
    return items;
}

const r_unit* TeamUnit(const MasterTables& master, int unit_id) {
    return unit_id == 0 ? nullptr : master.UnitRow(unit_id);
}

std::string IdName(const MasterTables& tables, int id, int value) {
    if (id <= 1999) {
        const r_equip_option* option = tables.EquipOptionRow(id);
        if (!option)
            return "";
        // Decides the sign behind the value: 5 on option 1011 reads "+5%", on option 1004 just
        // "+5".
        const bool percent = id == 1007 || id == 1008 || (id >= 1010 && id <= 1013);
        return option->option_name + "+" + std::to_string(value) + (percent ? "%" : "");
    }
    if (id / 100000 == 7) {
        if (id != 710101 && id != 710104 && id != 710105)
            return "";
        return TextTranslator::GetText("r_main_inventory_item_item_name_" + std::to_string(id)) + " " +
               std::to_string(value);
    }
    if (id / 100000 == 2) {
        // A skill id without a row falls through to the empty text.
        if (const r_skill* skill = tables.SkillRow(id))
            return Common::GetSkillExplanation(*skill);
    }
    return "";
}

std::string BuffEntries(const MasterTables& tables, const std::array<int, 3>& ids,
                        const std::array<int, 3>& values) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == 0)
            continue;
        if (i > 0)
            text += ",";
        text += IdName(tables, ids[i], values[i]);
    }
    return text + TextTranslator::GetText("DICTIONARY_ALWAY");
}

}  // namespace book
