// BattleUnitData: the plain record of one unit in one battle (who it is, its side and place, its battle
// stats and state flags). The scene builds one per unit from an owned unit (the player's side, arena
// opponents) or from a master unit row (enemies); the unit object works on its own copy.
//
// Copies are independent, except that they share the source rows (`owned_unit`, `master_unit`).
#pragma once

#include <memory>

#include "data/master/UnitRecords.h"
#include "units/p_unit.h"

struct r_field;

enum class AttackType : int { PHYSICAL = 0, MAGICAL = 1 };

// The attribute codes of the master data. Earth beats water, water beats wind, wind beats earth.
enum class UnitElement : int { NONE = 0, EARTH = 130101, WATER = 130102, WIND = 130103 };

enum class WeaponType : int {
    NONE = 0,
    NONERANGE = 1,
    SWORD = 630001,
    BLUNT = 630002,
    CRAW = 630003,
    RIFLE = 630004,
    STAFF = 630005,
    BOOK = 630006,
    SPEAR = 630007,
    DRILL = 630008,
    RAPIER = 630009,
    LAZER = 630010,
    DAGGER = 630011,
    WATER = 630012,
    DUST = 630013,
    FIRE = 630014,
    SPIKE = 630015,
    REDSWORD = 630016,
    LIGHTNING = 630017,
    LIGHTSWORD = 630018,
    WATERSLASH = 630019,
    BLUNT_YELLOW = 630020,
};

enum class FormationPosition : int {
    POS_1ST = 0,
    POS_2ND = 1,
    POS_3RD = 2,
    POS_4TH = 3,
    POS_5TH = 4,
    POS_6TH = 5
};

enum class UnitSide : int { NONE = -1, PLAYER = 0, NPC = 1, BOSS = 2 };

// "POS_1ST" .. "POS_6TH" (object names are built from it).
const char* FormationPositionName(FormationPosition position);

class BattleUnitData {
  public:
    int unit_uid = 0;
    int unit_id = 0;
    int origin_id = 0;
    int rare_type = 0;
    int birth_rare_type = 0;
    int level = 0;
    int branch = 0;
    AttackType attack_type = AttackType::PHYSICAL;
    WeaponType weapon_id = WeaponType::NONE;
    UnitElement attribute = UnitElement::NONE;
    UnitSide unit_side = UnitSide::PLAYER;
    bool is_aimed = false;
    bool is_dead = false;
    bool is_attacking = false;
    bool is_stun = false;
    bool is_sleep = false;
    bool is_bleeding = false;
    bool is_paralysis = false;
    bool is_silence = false;
    bool is_provocation = false;
    bool is_reflect_damage = false;
    bool is_sacrifice = false;
    bool is_endurance = false;
    bool is_oblivion = false;
    float defence_pierce_ratio = 0;
    float pierce_ratio_bonus = 0;
    int shoot_count = 0;
    int hit_index = 0;
    float max_hp = 0;
    float hp = 0;
    float hp_ratio = 0;
    float attack = 0;
    float speed = 0;
    float defence = 0;
    float magic_defence = 0;
    float critical = 0;
    float critical_damage = 0;
    float dodge = 0;
    float accuracy = 0;
    // ---- added for the status effects: the share of an enemy's (magic) defence the unit ignores,
    // raised by the defence-reducing passives ----
    float enemy_defence_reduce = 0;
    float enemy_magic_defence_reduce = 0;
    // ---- end of the status effects' block ----
    FormationPosition position = FormationPosition::POS_1ST;
    int skill_1_id = 0, skill_1_lv = 0;
    int skill_2_id = 0, skill_2_lv = 0;
    int skill_3_id = 0, skill_3_lv = 0;
    int passive_skill_1_id = 0, passive_skill_1_lv = 0;
    int passive_skill_2_id = 0, passive_skill_2_lv = 0;
    int passive_skill_3_id = 0, passive_skill_3_lv = 0;
    // The source rows, shared by every copy. The owned row is held by the record itself, so a record
    // outlives changes of the owned-unit list it was built from.
    std::shared_ptr<const p_unit> owned_unit;
    const r_unit* master_unit = nullptr;
    float attack_stat_ratio = 1;
    float defence_stat_ratio = 1;
    float hp_stat_ratio = 1;
    float speed_stat_ratio = 1;

    // Every field zero, false or null; the four stat ratios 1.
    BattleUnitData() = default;
    // An owned unit (the player's deck, arena opponents).
    BattleUnitData(const p_unit& owned, FormationPosition position);
    BattleUnitData(std::shared_ptr<const p_unit> owned, FormationPosition position);
    // A master unit (enemies): every skill level 1; the field's stat ratios when a field is given.
    BattleUnitData(const r_unit& master, FormationPosition position, const r_field* field);
    BattleUnitData(const BattleUnitData&) = default;
    BattleUnitData& operator=(const BattleUnitData&) = default;

    // Stats at or below 0 become 0 (hp and ratios untouched); after buffs are applied.
    void ClampStats();
};
