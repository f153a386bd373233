/*
 * Holds the tables that say where each kind of id is defined and which fields refer to one, so
 * that references in master data, fixtures and components can be held against the ids that exist.
 * The kind name ties the halves together: a field entry names a kind, and CollectIds looks that
 * name up in IdKinds and gathers the ids from the listed tables. FieldMatches reads the small
 * pattern language the field names are written in. The tables are built on first use and then
 * shared unchanged, so the calls need no order. A separate list pairs the client's bundles with
 * what loads them.
 */
#include "samplecheck/Ids.h"

namespace samplecheck {

// A kind may draw on several tables, and its ids are the union of them all: an "area" can be
// defined by data17, by a dungeon or by a sub story. The same column may also serve several kinds,
// as data1's unit_id does for "unit" and "item". A new kind needs a name of its own, since
// CollectIds would merge two entries that share one.
const std::vector<IdKind>& IdKinds() {
    // Built once, on the first call, and alive until the program ends, so callers may keep the
    // reference. The same holds for the three field lists below.
    static const std::vector<IdKind> kinds = {
        {"unit", {{"data1", "unit_id"}}},
        {"unit_origin", {{"data1", "origin_id"}}},
        {"area", {{"data17", "area_id"}, {"r_dungeon", "dungeon_id"}, {"r_sub_story", "battle_area_id"}}},
        {"field", {{"data18", "field_id"}}},
        {"station", {{"r_station", "station_id"}}},
        {"continent", {{"r_continent", "continent_id"}}},
        {"skill", {{"r_skill", "skill_id"}}},
        {"buff", {{"r_buff", "buff_id"}}},
        {"dialogue", {{"data14", "dialogue_id"}}},
        // What a reward or a bag can hold; an area's reward may be a reward box.
        {"item",
         {{"r_main_inventory_item", "item_id"},
          {"data89", "reward_box_id"},
          {"r_equip", "equip_id"},
          {"r_piece", "piece_id"},
          {"data1", "unit_id"},
          {"product", "product_id"}}},
        {"equip", {{"r_equip", "equip_id"}}},
        {"equip_origin", {{"r_equip", "origin_id"}}},
        {"equip_set", {{"r_equip_set", "set_id"}}},
        {"event", {{"data97", "event_id"}}},
        {"event_quest", {{"data97", "event_quest_id"}}},
        {"quest", {{"r_quest", "quest_id"}}},
        {"area_mission", {{"data84", "mission_id"}}},
        {"reward_box", {{"data89", "reward_box_id"}}},
        {"shop", {{"r_shop", "shop_id"}}},
        {"unit_gacha", {{"r_cgacha", "gacha_id"}}},
        {"unit_gacha_origin", {{"r_cgacha", "gacha_origin_id"}}},
        {"equip_gacha", {{"r_gacha", "gacha_id"}}},
        {"daily_mission", {{"daily_mission", "mission_id"}}},
        {"achieve", {{"r_achieve", "achieve_id"}}},
        {"product", {{"product", "product_id"}}},
        {"supply", {{"data91", "supply_id"}}},
        {"team", {{"r_team", "team_id"}}},
        {"exchange", {{"r_exchange", "exchange_id"}}},
        {"unit_story", {{"data99", "unit_story_id"}}},
        {"guild_boss", {{"r_guild_boss", "boss_id"}}},
        {"guild_boss_reward", {{"r_guild_boss_reward", "reward_id"}}},
        {"help_topic", {{"r_help_text", "major_num"}}},
        {"text", {{"r_translation", "keyword"}}},
    };
    return kinds;
}

// Gathers each id of one kind as text, without duplicates: rows holding 7, 7 and 9 give two
// entries. The set sorts as strings, so "10" comes before "9". A kind that IdKinds doesn't name
// gives an empty set and no error, which a caller can't tell from a kind whose tables hold no
// rows; a misspelt kind in a field list therefore makes its ids look unknown.
std::set<std::string> CollectIds(const SampleWorld& world, std::string_view kind) {
    std::set<std::string> out;
    for (const IdKind& k : IdKinds()) {
        if (k.name != kind)
            continue;
        for (const IdSource& source : k.sources) {
            for (const Json& row : world.Table(source.table)) {
                // Looking up a key only makes sense on an object, so a row of another shape is
                // passed over and the rest of the table still counts.
                if (!row.is_object())
                    continue;
                const auto it = row.find(std::string(source.key));
                // A row that lacks the key or holds null there defines no id. Without the null
                // test a null would be turned into text and enter the set as if it were one.
                if (it != row.end() && !it->is_null())
                    out.insert(IdText(*it));
            }
        }
    }
    return out;
}

namespace {

// The story quests of the sticker event: their first reward is the episode's dialogue.
bool StickerStoryQuest(const Json& row) {
    // A row without the key reads as 0, which lies outside the range below, so it counts as an
    // ordinary quest.
    const int quest = row.value("event_quest_id", 0);
    // Both ends belong to the range, so it covers three quests: 86001002, 86001003 and 86001004.
    return quest >= 86001002 && quest <= 86001004;
}

// The exact complement of the test above, as a plain function for the applies member. The two
// data97 entries both match reward1, and the pair of tests lets just one of them apply to a row:
// quest 86001003 takes it as a dialogue, quest 86001005 as an item.
bool NotStickerStoryQuest(const Json& row) {
    return !StickerStoryQuest(row);
}

}  // namespace

// Each entry reads as table, field pattern and kind, and some add a value that stands for no id or
// a condition on the row. Patterns cover the whole field name, which is why data1 needs two skill
// entries: "skill_#_id" matches skill_1_id but not passive_skill_1_id. The kind has to be spelt as
// in IdKinds. Entries that set a later member name their members, and C++ wants those in the order
// the struct declares them.
const std::vector<IdField>& MasterIdFields() {
    static const std::vector<IdField> fields = {
        {"*", "*_tk", "text"},
        {"data1", "skill_#_id", "skill"},
        {"data1", "passive_skill_#_id", "skill"},
        {"data1", "npc_reward_id", "item"},
        {"data14", "continent_id", "continent"},
        {"data14", "area_id", "area"},
        {"data17", "station_id", "station"},
        {"data17", "continent_id", "continent"},
        {"data17", "quest_id", "quest"},
        {"data17", "mission#", "area_mission"},
        {"data17", "reward#_id", "item"},
        {"data17", "start_dialogue", "dialogue"},
        {"data17", "end_dialogue", "dialogue"},
        {"data17", "boss_dialogue", "dialogue"},
        {"data18", "area_id", "area"},
        {"data18", "station_id", "station"},
        {"data18", "continent_id", "continent"},
        {"data18", "field_npc#", "unit"},
        {"data18", "dialogue_id", "dialogue"},
        {"data84", "reward_id", "item"},
        {"data86", "npc_unit_id", "unit"},
        {"data86", "skill_id_#", "skill"},
        {"data89", "reward_id", "item"},
        {"data91", "q_reward_#", "item"},
        {.scope = "data97", .field = "reward1", .kind = "dialogue", .applies = StickerStoryQuest},
        {.scope = "data97", .field = "reward#", .kind = "item", .applies = NotStickerStoryQuest},
        {"data98", "continent_id", "continent"},
        // A chapter's opening has no area of its own.
        {"data98", "area_id", "area", "1"},
        {"data99", "unit_id", "unit"},
        {"data99", "area_id", "area"},
        {"data99", "unit_story_reward", "item"},
        {"r_skill_level", "skill_id", "skill"},
        // A level's explanation is its key followed by the level.
        {.scope = "r_skill_level", .field = "explanation_tk", .kind = "text", .suffixField = "skill_level"},
        {"r_skill_level", "buff#_id", "buff"},
        {"r_station", "continent_id", "continent"},
        {"r_station", "dialogue_id", "dialogue"},
        {"r_quest", "station_id", "station"},
        {"r_quest", "continent_id", "continent"},
        {"r_sub_story", "continent_id", "continent"},
        {"r_sub_story", "area_id", "area"},
        {"r_sub_story", "battle_area_id", "area"},
        {"r_link", "unit_id", "unit"},
        {"r_link", "cost_#_id", "item"},
        {"r_star_reward", "continent_id", "continent"},
        {"r_star_reward", "reward_id", "item"},
        {"r_voice", "unit_id", "unit"},
        {"r_shop", "item1", "item"},
        {"r_shop", "daily_item_#", "item"},
        {"r_equip", "unit_id", "unit"},
        {"r_skill_exp", "cost#_id", "item"},
        {"r_unit_limitbreak", "need_piece#_id", "item"},
        {"r_cgacha_list", "unit_id", "unit"},
        {"r_cgacha_list", "gacha_origin_id", "unit_gacha_origin"},
        {"r_cavalier", "unit_id", "unit"},
        {"r_cavalier", "dialogue_before", "dialogue"},
        {"r_cavalier", "dialogue_after", "dialogue"},
        {"r_team", "unit#", "unit"},
        // 2000 is the team buff's step, no item.
        {"r_team", "reward#", "item", "2000"},
        {"r_piece", "unit_id", "unit"},
        {"daily_mission", "Reward", "item"},
        {"r_incubate", "cost_id", "item"},
        {"r_incubate", "material#_id", "item"},
        {"r_achieve", "reward", "item"},
        {"r_dungeon", "station_id", "station"},
        {"r_dungeon", "continent_id", "continent"},
        {"r_dungeon", "reward#_id", "item"},
        {"r_guild_boss", "area_id", "area"},
        {"r_guild_boss_reward", "reward#_id", "item"},
        {"product_level", "product_id", "product"},
        {"product_level", "reward", "item"},
        {"r_gacha_list", "equip_id", "equip"},
        {"r_gacha_list", "gacha_id", "equip_gacha"},
        {"r_fixed_pattern", "set_id", "equip_set"},
        {"r_guild_get_exp", "reward#", "item"},
        {"r_tutorial", "dialogue_id", "dialogue"},
        {"r_tutorial", "reward#_id", "item"},
        {"r_junkmarket_list", "item_id", "item"},
        {"r_myroom_product_theme", "product_id", "product"},
        {"r_arena_rank", "weekly_reward#_id", "item"},
        {"r_arena_rank", "season_reward#_id", "item"},
        {"r_arena_attack_hof", "reward_id", "item"},
        {"r_dungeon_drop_set", "station_id", "station"},
        {"r_attendance", "reward_id", "item"},
        {"r_exchange", "item_id", "item"},
        {"r_shop_recommend", "shop_id", "shop"},
    };
    return fields;
}

// The same kind of list for fixture data, whose scopes are mostly names other than the master
// tables'. Here scopes carry wildcards too: read as a pattern, "p_guild_*_unit" needs both
// underscores around the star, so p_guild_unit would not fit it. "quest##_id" asks for at least
// two digits, so quest01_id fits and quest1_id does not.
const std::vector<IdField>& FixtureIdFields() {
    static const std::vector<IdField> fields = {
        {"p_unit", "unit_id", "unit"},
        {"p_unit", "skill_#_id", "skill"},
        {"p_unit", "passive_skill_id_#", "skill"},
        {"p_guild_*_unit", "unit_id", "unit"},
        {"p_guild_*_unit", "skill_#_id", "skill"},
        {"p_guild_*_unit", "passive_skill_id_#", "skill"},
        {"data1", "unit_id", "unit"},
        {"residents", "unit_id", "unit"},
        {"cgacha_result", "unit_id", "unit"},
        {"p_equip", "equip_id", "equip"},
        {"get_p_equip", "equip_id", "equip"},
        {"mail_equip", "equip_id", "equip"},
        {"p_main_inventory_item", "item_id", "item"},
        {"items", "item_id", "item"},
        {"p_gift", "item_id", "item"},
        {"p_area", "area_id", "area"},
        {"p_area", "station_id", "station"},
        {"p_area", "continent_id", "continent"},
        {"p_daily_complete", "area_id", "area"},
        {"p_search_mode", "area_id", "area"},
        {"r_content_open", "area_id", "area"},
        {"p_event", "event_id", "event"},
        {"p_event", "event_quest_id", "event_quest"},
        {"EventData", "event_id", "event"},
        {"EventData", "event_quest_id", "event_quest"},
        {"p_shop", "shop_id", "shop"},
        {"ShopData", "shop_id", "shop"},
        {"p_cgacha", "gacha_id", "unit_gacha"},
        {"p_cgacha_payback", "gacha_origin_id", "unit_gacha_origin"},
        {"p_character_story", "unit_story_id", "unit_story"},
        {"p_character_story", "unit_id", "unit"},
        {"p_story", "unit_story_id", "unit_story"},
        {"p_DailyMission", "mission_id", "daily_mission"},
        {"p_achieve", "achieve_id", "achieve"},
        {"p_dialogue", "dialogue_id", "dialogue"},
        {"p_exchange", "exchange_id", "exchange"},
        {"p_guild_boss", "guild_boss_id", "guild_boss"},
        {"p_star_reward", "continent_id", "continent"},
        {"p_supplyinfo", "supply_id", "supply"},
        {"p_supplyAreaInfo", "supply_id", "supply"},
        {"p_team", "team_id", "team"},
        {"p_arena_*", "*slot#_unit_id", "unit"},
        {"npc_reward", "npc_unit_id", "unit"},
        {"npc_reward", "field_id", "field"},
        {"p_daily_quest", "quest##_id", "quest"},
    };
    return fields;
}

const std::vector<IdField>& ComponentIdFields() {
    static const std::vector<IdField> fields = {
        // A help button without a topic, or with 0, opens the first.
        {.scope = "Help_Button_Ctr",
         .field = "major_num",
         .kind = "help_topic",
         .whenZero = "1",
         .whenMissing = "1"},
    };
    return fields;
}

// Matches a whole field name against a pattern, one pattern character per call, recursing on what
// is left of both. A star stands for any run of characters, even none, a hash for one or more
// digits, and anything else for itself, case included. There is no escape, so a pattern can't ask
// for a literal star or hash. Trying each length a wildcard could take costs little while patterns
// hold only one or two of them.
bool FieldMatches(std::string_view pattern, std::string_view field) {
    // The end of the pattern must be the end of the field, or "reward#" would also accept
    // reward1_id.
    if (pattern.empty())
        return field.empty();
    if (pattern.front() == '*') {
        // The bound includes field.size(), so the star may swallow everything and leave an empty
        // rest; that is how a lone "*" matches any name. For "*_tk" against name_tk, skips 0 to 3
        // fail and skip 4 leaves "_tk", which matches.
        for (size_t skip = 0; skip <= field.size(); ++skip) {
            if (FieldMatches(pattern.substr(1), field.substr(skip)))
                return true;
        }
        return false;
    }
    if (pattern.front() == '#') {
        size_t digits = 0;
        // Compares with the characters '0' to '9' directly, so the result doesn't depend on the
        // locale. The size test comes first and keeps the index inside the field.
        while (digits < field.size() && field[digits] >= '0' && field[digits] <= '9')
            ++digits;
        // Tries the longest run first, then gives digits back for the rest of the pattern. With
        // "##_id" against 12_id, taking both digits leaves nothing for the second hash, while
        // taking one leaves 2_id, which matches. With no digit the loop never runs and the match
        // fails, so "mission#" refuses a bare mission. Stopping at 1 also keeps the unsigned
        // counter from wrapping below zero.
        for (size_t take = digits; take >= 1; --take) {
            if (FieldMatches(pattern.substr(1), field.substr(take)))
                return true;
        }
        return false;
    }
    // The emptiness test must stay first, since front() on an empty view is undefined and a
    // pattern can outlast its field.
    return !field.empty() && field.front() == pattern.front() &&
           FieldMatches(pattern.substr(1), field.substr(1));
}

// Each entry holds a number, a bundle name and a description with the client code that loads it in
// brackets. The numbers are unique and ascending, with gaps. One loader may serve several bundles,
// as LoadSpriteBG does for battle, room and dialogue backgrounds, and a bundle's letter need not
// be that of its loader: Card_M goes with LoadSpriteCard_H. Unlike the lists above, this one is
// built anew on each call and belongs to the caller.
std::vector<BundleUse> ClientBundleUses() {
    return {
        {1, "BattleBackground", "battle backgrounds (LoadSpriteBG)"},
        {2, "Card_C", "C card faces (LoadSpriteCard_C)"},
        {3, "Card_L", "L card faces (LoadSpriteCard_L)"},
        {6, "Card_S", "S card faces (LoadSpriteCard_S)"},
        {7, "Card_R", "R card faces (LoadSpriteCard_R)"},
        {9, "Audio", "sounds (SoundManager)"},
        {12, "Card_N", "N card faces (LoadSpriteCard_N)"},
        {16, "Card_M", "H card faces (LoadSpriteCard_H)"},
        {18, "Item", "item icons (LoadSpriteItem)"},
        {19, "Unit_Full", "full figures (Unit_Sd_Full)"},
        {20, "voice", "voices (SoundManager)"},
        {21, "Card_Z", "Z card faces (LoadSpriteCard_Z)"},
        {23, "Myroom", "room backgrounds (LoadSpriteBG)"},
        {24, "Equip", "equipment icons (LoadSpriteEquip)"},
        {26, "Unit_D", "dialogue portraits (Unit_Dialogue)"},
        {27, "Myroom_Spine", "the room's animated objects (MyRoomFoodSpine)"},
        {30, "Card_P", "turn-order portraits (LoadBattleUnitPotrait)"},
        {58, "Unit", "small figures (Unit_Sd)"},
        {59, "MissionSceneBackground", "station backgrounds (StationPanelCtr)"},
        {60, "DialogueBackground", "dialogue backgrounds (LoadSpriteBG)"},
        {61, "Card_F", "F card faces (LoadSpriteCard_F)"},
        {66, "stationbanner", "banners (LoadNormalSprBundle BANNER)"},
        {67, "Skill_PF", "skill effects (Load_Skill_PF)"},
        {68, "bg_effect", "background effects (Load_BgEffect)"},
        {69, "EventSubBanner", "event entries (LoadNormalSprBundle EVENT_SUB_BANNER)"},
        {70, "StageListImg", "dungeon list banners (LoadNormalSprBundle LIST_BANNER)"},
        {71, "EventMainBanner", "event pages (LoadNormalSprBundle EVENT_MAIN_BANNER)"},
        {72, "MainLobbyBanner", "lobby banners (LoadMainLobbySprite)"},
        {73, "EventPopupBanner", "event popups (LoadNormalSprBundle EVENT_POPUP_BANNER)"},
        {74, "Shop_Icon", "shop icons (LoadNormalSprBundle SHOP_ICON)"},
        {75, "Card_V", "V card faces (LoadNormalSprBundle CARD_V)"},
        {77, "Skill_Icon", "skill icons (LoadNormalSprBundle SKILL_ICON)"},
        {78, "GachaBackground", "gacha backgrounds (LoadGachaBackground)"},
        {79, "Card_Q", "turn-order icons (LoadNormalSprBundle CARD_Q)"},
        {81, "BossPotrait", "boss skill pictures (LoadNormalSprBundle BOSSPOTRAIT)"},
        {82, "Help", "help pictures (LoadNormalSprBundle HELP)"},
        {83, "EnemyInfo", "enemy information pictures (LoadNormalSprBundle ENEMY_INFO)"},
    };
}

}  // namespace samplecheck
