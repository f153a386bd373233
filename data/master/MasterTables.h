// Every master table of the master-data document, under the holder's member names. A load builds a
// whole new MasterTables aside and the holder takes it only when every table has been read.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/master/EquipRecords.h"
#include "data/master/FacilityRecords.h"
#include "data/master/GuildArenaRecords.h"
#include "data/master/ItemRecords.h"
#include "data/master/MissionRecords.h"
#include "data/master/RowIndex.h"
#include "data/master/SkillRecords.h"
#include "data/master/TextDictionary.h"
#include "data/master/TextRecords.h"
#include "data/master/UnitRecords.h"
#include "data/master/WorldRecords.h"

using VoiceList = std::vector<std::shared_ptr<r_voice>>;

// Rows live mainly in vectors and maps, and each private RowIndex finds the rows of one vector by
// one column. An index is handed its list on every Find and Build, so in a copied struct the
// copied indexes work on the copied lists. The pointer a look-up returns refers to a row of the
// list it searched: it must not outlive that vector, nor be kept across anything that grows or
// reorders it. The tables held as maps have no index here, since the map is already keyed.
struct MasterTables {
    TextDictionary RefTranslationDic;  // by keyword
    std::vector<r_unit> data_r_unit_list;
    std::vector<r_unit_limitbreak> data_r_unit_limitbreak_list;
    std::vector<r_skill> data_r_skill;
    std::vector<r_skill_exp> data_r_skill_exp_list;
    SkillLevelList data_r_skill_level;                  // shared with the levels of data_r_skill
    BuffList data_r_buff;                               // shared with the buff links of the level rows
    // With levels 1, 2 and 3 the order is 3, 2, 1, so the front row is the highest level and a
    // scan from the front goes downwards. NeedExpRow matches on the level itself and does not rely
    // on this order.
    std::vector<r_unit_need_exp> data_r_unit_need_exp;  // by unit_level, descending
    std::vector<r_link> data_r_link_list;
    std::vector<r_cavalier> data_r_cavalier_list;
    std::vector<r_star_reward> data_r_star_reward_list;
    std::vector<r_area_reward_equip_rare_probability> data_r_area_reward_equip_rare_probability;
    // Both containers hold shared_ptr to the same rows. Three voices for units 101, 101 and 205
    // give two entries under 101, one under 205 and three in r_voice_list. An edit through one
    // container shows in the other, and also in copies of the whole struct, because copying
    // duplicates the pointers and not the voices.
    std::map<int, VoiceList> data_r_voice_list;  // by unit_id; the rows of r_voice_list
    VoiceList r_voice_list;
    std::vector<r_npc_skill_order> data_r_npc_skill_order;
    // The rows are of type r_team, although the member is named after the platoon reward.
    std::vector<r_team> data_r_dictionary_platoon_reward;
    std::vector<r_area_mission> data_r_area_mission;
    std::vector<r_main_story> data_r_main_story;
    std::vector<r_character_story> data_r_character_story;
    std::vector<r_sub_story> data_r_sub_story;
    std::vector<r_reward_box> data_r_reward_box_list;
    // Sorted for walking in gacha_order, so a row's position says nothing about its gacha_id;
    // CGachaRow finds a row by id.
    std::vector<r_cgacha> data_r_cgacha_list;  // by gacha_order, ascending
    // Not to be confused with the list above: this one holds r_cgacha_list rows, that one r_cgacha
    // rows.
    std::vector<r_cgacha_list> data_r_cgacha_list_list;
    std::vector<r_gacha> data_r_gacha_list;
    std::vector<r_equip> data_r_equip_list;
    std::vector<r_equip_option> data_r_equip_option_list;
    std::vector<r_equip_use> data_r_equip_use_list;
    std::vector<r_equip_grow> data_r_equip_grow_list;
    std::vector<r_enchant> data_r_enchant_list;
    std::vector<r_equip_set> data_r_equip_set_list;
    std::vector<r_incubate> data_r_incubate_list;
    // The r_gacha_list rows are here; data_r_gacha_list, despite its name, holds r_gacha rows.
    std::vector<r_gacha_list> RefEquipGachaList;
    // A single record rather than a list, so there is no empty container to show that it has not
    // been filled.
    r_guild data_rGuild;
    std::vector<r_guild_get_exp> data_r_guild_get_exp_list;
    std::vector<r_guild_level> data_r_guild_level_list;
    std::vector<r_fixed_pattern> data_r_fixed_pattern_list;
    std::vector<r_unit_enhance> data_r_unit_enhance;
    // A map keeps one row per rare, so two rows of the same rare cannot both stay. Readers holding
    // const tables need find or at, as operator[] is not available on a const map.
    std::map<int, r_unit_growth_rate> data_r_unit_growth_rate;  // by rare
    std::vector<r_dialogue> data_r_dialogue;
    std::vector<r_supply> data_r_supply;
    std::vector<r_event> data_r_event;
    std::vector<r_shop> data_r_shop_List;
    std::vector<r_continent> data_r_continent_list;
    std::vector<r_station> data_r_station_list;
    std::vector<r_quest> data_r_quest_list;
    // The ascending order puts the lowest area_id at the front and the highest at the back. Ids
    // may have gaps, so take a row from AreaRow rather than using the id as a position.
    std::vector<r_area> data_r_area_list;  // by area_id, ascending
    std::vector<r_field> data_r_field_list;
    std::vector<r_dungeon> data_r_dungeon_list;
    std::vector<r_dungeon_drop_set> data_r_dungeon_dropset_list;
    std::vector<ref_user_data> data_ref_user_data_list;
    // Iteration runs in ascending product_id, not in document order. The level and theme rows that
    // follow are plain lists with no index in this struct.
    std::map<int, r_myroom_product> RefMyRoomProduct;  // by product_id
    std::vector<r_myroom_product_level> RefMyRoomProductLevel;
    std::vector<r_myroom_product_theme> RefMyRoomProductTheme;
    std::map<int, r_daily_mission> RefDailyMission;  // by mission_id
    std::map<int, r_achieve> data_r_achieve_list;    // by achieve_id
    std::vector<r_attendance> data_r_attendance_list;
    std::vector<r_main_inventory_item> RefMainInventoryItem;
    std::vector<r_piece> RefPiece;
    std::vector<r_guild_boss_reward> data_r_guild_boss_reward_list;
    std::vector<r_guild_boss> data_r_guild_boss_list;
    // Walking from the front meets the smallest consume_food first, so code that stops at the
    // first match depends on this order being kept.
    std::vector<r_guild_boss_stamina> data_r_guild_boss_stamina_list;  // by consume_food, ascending
    std::vector<r_guild_boss_stat_up> data_r_guild_boss_stat_up_list;
    std::vector<r_tutorial> RefTutorials;
    std::vector<r_shelter> RefShelterList;
    std::vector<r_junkmarket_list> RefJunkmarketList;
    std::vector<r_junkmarket_price> RefJunkmarketPriceList;
    std::vector<r_arena_rank> RefArenaRank;
    std::vector<r_arena_attack_hof> RefArenaAttackHOF;
    std::vector<r_unit_affinity> r_unit_affinity_list;
    std::vector<r_exchange> data_r_exchange_list;
    std::vector<r_exchange_reset> data_r_exchange_reset_list;
    std::vector<r_produce> data_r_produce_list;
    std::vector<r_shop_recommend> data_r_shop_recommend_list;
    std::vector<r_help_text> Ref_Help_Text_List;

    // Keyed look-ups: the first row of the key, or nullptr (see RowIndex). A dialogue's row is its first
    // line in table order, a rarity's limit-break row its first step.
    const r_unit* UnitRow(int unit_id) const { return unitById_.Find(data_r_unit_list, unit_id); }
    // Searches the same list as UnitRow but by another column, which several units may share. If
    // the rows have origin_id 7, 7 and 9 in list order, asking for 7 returns the first of them;
    // the second is reached only by going through the list.
    const r_unit* UnitOfOrigin(int origin_id) const {
        return unitByOrigin_.Find(data_r_unit_list, origin_id);
    }
    const r_main_inventory_item* ItemRow(int item_id) const {
        return itemById_.Find(RefMainInventoryItem, item_id);
    }
    const r_skill* SkillRow(int skill_id) const { return skillById_.Find(data_r_skill, skill_id); }
    const r_area* AreaRow(int area_id) const { return areaById_.Find(data_r_area_list, area_id); }
    const r_continent* ContinentRow(int continent_id) const {
        return continentById_.Find(data_r_continent_list, continent_id);
    }
    const r_station* StationRow(int station_id) const {
        return stationById_.Find(data_r_station_list, station_id);
    }
    const r_quest* QuestRow(int quest_id) const { return questById_.Find(data_r_quest_list, quest_id); }
    // The key is the event's event_quest_id, not an id of the event itself. When two events name
    // the same quest, the one earlier in data_r_event is returned.
    const r_event* EventOfQuest(int event_quest_id) const {
        return eventByQuest_.Find(data_r_event, event_quest_id);
    }
    const r_cgacha* CGachaRow(int gacha_id) const { return cgachaById_.Find(data_r_cgacha_list, gacha_id); }
    const r_incubate* IncubateRow(int incubate_id) const {
        return incubateById_.Find(data_r_incubate_list, incubate_id);
    }
    const r_equip* EquipRow(int equip_id) const { return equipById_.Find(data_r_equip_list, equip_id); }
    // As with units, the origin column may repeat, so this gives one representative row and not
    // every equip of that origin.
    const r_equip* EquipOfOrigin(int origin_id) const {
        return equipByOrigin_.Find(data_r_equip_list, origin_id);
    }
    const r_equip_set* EquipSetRow(int set_id) const {
        return equipSetById_.Find(data_r_equip_set_list, set_id);
    }
    const r_equip_option* EquipOptionRow(int option_id) const {
        return equipOption_.Find(data_r_equip_option_list, option_id);
    }
    const r_enchant* EnchantRow(int enchant_id) const {
        return enchantById_.Find(data_r_enchant_list, enchant_id);
    }
    const r_fixed_pattern* FixedPatternRow(int fixed_id) const {
        return fixedPattern_.Find(data_r_fixed_pattern_list, fixed_id);
    }
    const r_tutorial* TutorialRow(int tutorial_id) const {
        return tutorialById_.Find(RefTutorials, tutorial_id);
    }
    const r_supply* SupplyRow(int supply_id) const { return supplyById_.Find(data_r_supply, supply_id); }
    const ref_user_data* UserLevelRow(int user_level) const {
        return userLevel_.Find(data_ref_user_data_list, user_level);
    }
    // An exact match on the level, not a threshold search: a level with no row of its own gives
    // nullptr, not the nearest row.
    const r_unit_need_exp* NeedExpRow(int unit_level) const {
        return needExp_.Find(data_r_unit_need_exp, unit_level);
    }
    // Further limit-break steps of the same rarity have to be read from
    // data_r_unit_limitbreak_list. With two rows of rare 3, this returns the one that comes first,
    // whatever step the caller is interested in.
    const r_unit_limitbreak* LimitBreakOfRare(int rare) const {
        return limitBreakByRare_.Find(data_r_unit_limitbreak_list, rare);
    }
    const r_unit_affinity* AffinityLevelRow(int affinity_level) const {
        return affinityLevel_.Find(r_unit_affinity_list, affinity_level);
    }
    // This and PieceRow search RefPiece by different columns. Both take a plain int, so the
    // compiler does not notice a piece_id passed where a unit_id is meant.
    const r_piece* PieceOfUnit(int unit_id) const { return pieceByUnit_.Find(RefPiece, unit_id); }
    const r_piece* PieceRow(int piece_id) const { return pieceById_.Find(RefPiece, piece_id); }
    const r_link* LinkOfUnit(int unit_id) const { return linkByUnit_.Find(data_r_link_list, unit_id); }
    const r_cavalier* CavalierOfUnit(int unit_id) const {
        return cavalierByUnit_.Find(data_r_cavalier_list, unit_id);
    }
    // Matches the shelter_unit_id column, unlike the link and cavalier look-ups, which match
    // unit_id.
    const r_shelter* ShelterOfUnit(int shelter_unit_id) const {
        return shelterByUnit_.Find(RefShelterList, shelter_unit_id);
    }
    const r_attendance* AttendanceDayRow(int attendance_day) const {
        return attendanceDay_.Find(data_r_attendance_list, attendance_day);
    }
    // Enough to tell whether a dialogue exists, but its later lines must be collected from
    // data_r_dialogue.
    const r_dialogue* DialogueRow(int dialogue_id) const {
        return dialogueById_.Find(data_r_dialogue, dialogue_id);
    }
    const r_guild_level* GuildLevelRow(int guild_level) const {
        return guildLevel_.Find(data_r_guild_level_list, guild_level);
    }
    const r_guild_boss* GuildBossRow(int boss_id) const {
        return guildBossById_.Find(data_r_guild_boss_list, boss_id);
    }
    // Builds every look-up now, so that copies of these tables (a battle's) start with them built.
    void BuildIndexes() const {
        // Each index must be given the same list here as in its accessor above. A new look-up
        // needs three things: the RowIndex member, the accessor and a line here. Leaving out the
        // line still compiles, but that index is then not built ahead for copies.
        unitById_.Build(data_r_unit_list);
        // One list can feed several indexes, one for each column searched; units, equips and
        // pieces each have two.
        unitByOrigin_.Build(data_r_unit_list);
        itemById_.Build(RefMainInventoryItem);
        skillById_.Build(data_r_skill);
        areaById_.Build(data_r_area_list);
        continentById_.Build(data_r_continent_list);
        stationById_.Build(data_r_station_list);
        questById_.Build(data_r_quest_list);
        eventByQuest_.Build(data_r_event);
        cgachaById_.Build(data_r_cgacha_list);
        incubateById_.Build(data_r_incubate_list);
        equipById_.Build(data_r_equip_list);
        equipByOrigin_.Build(data_r_equip_list);
        equipSetById_.Build(data_r_equip_set_list);
        equipOption_.Build(data_r_equip_option_list);
        enchantById_.Build(data_r_enchant_list);
        fixedPattern_.Build(data_r_fixed_pattern_list);
        tutorialById_.Build(RefTutorials);
        supplyById_.Build(data_r_supply);
        userLevel_.Build(data_ref_user_data_list);
        needExp_.Build(data_r_unit_need_exp);
        limitBreakByRare_.Build(data_r_unit_limitbreak_list);
        affinityLevel_.Build(r_unit_affinity_list);
        pieceByUnit_.Build(RefPiece);
        pieceById_.Build(RefPiece);
        linkByUnit_.Build(data_r_link_list);
        cavalierByUnit_.Build(data_r_cavalier_list);
        shelterByUnit_.Build(RefShelterList);
        attendanceDay_.Build(data_r_attendance_list);
        dialogueById_.Build(data_r_dialogue);
        guildLevel_.Build(data_r_guild_level_list);
        guildBossById_.Build(data_r_guild_boss_list);
    }

  private:
    // The column is a template argument, fixed at compile time, so an index cannot be switched to
    // another column at run time. The indexes are private so that callers go through the
    // accessors, which pair each index with its list.
    master::RowIndex<&r_unit::unit_id> unitById_;
    // Reads the same row type as unitById_, so swapping the two in an accessor would still compile
    // and would silently match the wrong column.
    master::RowIndex<&r_unit::origin_id> unitByOrigin_;
    master::RowIndex<&r_main_inventory_item::item_id> itemById_;
    master::RowIndex<&r_skill::skill_id> skillById_;
    master::RowIndex<&r_area::area_id> areaById_;
    master::RowIndex<&r_continent::continent_id> continentById_;
    master::RowIndex<&r_station::station_id> stationById_;
    master::RowIndex<&r_quest::quest_id> questById_;
    master::RowIndex<&r_event::event_quest_id> eventByQuest_;
    master::RowIndex<&r_cgacha::gacha_id> cgachaById_;
    master::RowIndex<&r_incubate::incubate_id> incubateById_;
    master::RowIndex<&r_equip::equip_id> equipById_;
    master::RowIndex<&r_equip::origin_id> equipByOrigin_;
    master::RowIndex<&r_equip_set::set_id> equipSetById_;
    master::RowIndex<&r_equip_option::option_id> equipOption_;
    master::RowIndex<&r_enchant::enchant_id> enchantById_;
    master::RowIndex<&r_fixed_pattern::fixed_id> fixedPattern_;
    master::RowIndex<&r_tutorial::tutorial_id> tutorialById_;
    master::RowIndex<&r_supply::supply_id> supplyById_;
    master::RowIndex<&ref_user_data::user_level> userLevel_;
    master::RowIndex<&r_unit_need_exp::unit_level> needExp_;
    // The key is not unique here by design: a rarity has a row per step, and the index leads to
    // the first. Sorting the list differently before it is indexed would change which step
    // LimitBreakOfRare returns.
    master::RowIndex<&r_unit_limitbreak::rare> limitBreakByRare_;
    master::RowIndex<&r_unit_affinity::affinity_level> affinityLevel_;
    master::RowIndex<&r_piece::unit_id> pieceByUnit_;
    master::RowIndex<&r_piece::piece_id> pieceById_;
    master::RowIndex<&r_link::unit_id> linkByUnit_;
    master::RowIndex<&r_cavalier::unit_id> cavalierByUnit_;
    master::RowIndex<&r_shelter::shelter_unit_id> shelterByUnit_;
    master::RowIndex<&r_attendance::attendance_day> attendanceDay_;
    // Depends on the list keeping table order, since the first row of a dialogue_id is taken as
    // its opening line.
    master::RowIndex<&r_dialogue::dialogue_id> dialogueById_;
    master::RowIndex<&r_guild_level::guild_level> guildLevel_;
    master::RowIndex<&r_guild_boss::boss_id> guildBossById_;
};
