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
#include "data/master/SkillRecords.h"
#include "data/master/TextDictionary.h"
#include "data/master/TextRecords.h"
#include "data/master/UnitRecords.h"
#include "data/master/WorldRecords.h"

using VoiceList = std::vector<std::shared_ptr<r_voice>>;

struct MasterTables {
    TextDictionary RefTranslationDic;  // by keyword
    std::vector<r_unit> data_r_unit_list;
    std::vector<r_unit_limitbreak> data_r_unit_limitbreak_list;
    std::vector<r_skill> data_r_skill;
    std::vector<r_skill_exp> data_r_skill_exp_list;
    SkillLevelList data_r_skill_level;                  // shared with the levels of data_r_skill
    BuffList data_r_buff;                               // shared with the buff links of the level rows
    std::vector<r_unit_need_exp> data_r_unit_need_exp;  // by unit_level, descending
    std::vector<r_link> data_r_link_list;
    std::vector<r_cavalier> data_r_cavalier_list;
    std::vector<r_star_reward> data_r_star_reward_list;
    std::vector<r_area_reward_equip_rare_probability> data_r_area_reward_equip_rare_probability;
    std::map<int, VoiceList> data_r_voice_list;  // by unit_id; the rows of r_voice_list
    VoiceList r_voice_list;
    std::vector<r_npc_skill_order> data_r_npc_skill_order;
    std::vector<r_team> data_r_dictionary_platoon_reward;
    std::vector<r_area_mission> data_r_area_mission;
    std::vector<r_main_story> data_r_main_story;
    std::vector<r_character_story> data_r_character_story;
    std::vector<r_sub_story> data_r_sub_story;
    std::vector<r_reward_box> data_r_reward_box_list;
    std::vector<r_cgacha> data_r_cgacha_list;  // by gacha_order, ascending
    std::vector<r_cgacha_list> data_r_cgacha_list_list;
    std::vector<r_gacha> data_r_gacha_list;
    std::vector<r_equip> data_r_equip_list;
    std::vector<r_equip_option> data_r_equip_option_list;
    std::vector<r_equip_use> data_r_equip_use_list;
    std::vector<r_equip_grow> data_r_equip_grow_list;
    std::vector<r_enchant> data_r_enchant_list;
    std::vector<r_equip_set> data_r_equip_set_list;
    std::vector<r_incubate> data_r_incubate_list;
    std::vector<r_gacha_list> RefEquipGachaList;
    r_guild data_rGuild;
    std::vector<r_guild_get_exp> data_r_guild_get_exp_list;
    std::vector<r_guild_level> data_r_guild_level_list;
    std::vector<r_fixed_pattern> data_r_fixed_pattern_list;
    std::vector<r_unit_enhance> data_r_unit_enhance;
    std::map<int, r_unit_growth_rate> data_r_unit_growth_rate;  // by rare
    std::vector<r_dialogue> data_r_dialogue;
    std::vector<r_supply> data_r_supply;
    std::vector<r_event> data_r_event;
    std::vector<r_shop> data_r_shop_List;
    std::vector<r_continent> data_r_continent_list;
    std::vector<r_station> data_r_station_list;
    std::vector<r_quest> data_r_quest_list;
    std::vector<r_area> data_r_area_list;  // by area_id, ascending
    std::vector<r_field> data_r_field_list;
    std::vector<r_dungeon> data_r_dungeon_list;
    std::vector<r_dungeon_drop_set> data_r_dungeon_dropset_list;
    std::vector<ref_user_data> data_ref_user_data_list;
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
};
