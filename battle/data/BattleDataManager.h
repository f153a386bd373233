// BattleDataManager: the record of the current battle, written by the screens that start a battle and
// read by the battle scene throughout it: the area and its fields (waves), the deck that fights, the
// rewards the enemies carry, the repeat counters, the arena opponent and the guild boss state.
//
// This is the part the battle scene itself needs; the entry and result calls grow here with the
// battle-data screens.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/master/WorldRecords.h"
#include "data/player/p_content_open.h"
#include "engine/platform/DateTime.h"
#include "engine/core/Component.h"
#include "units/DeckRecords.h"
#include "units/p_equip.h"
#include "units/p_unit.h"

// One reward an enemy of this battle carries (a row of the battle-entry reply's "npc_reward").
struct npc_reward {
    int battle_uid = 0;
    int player_uid = 0;
    int npc_num = 0;
    int field_id = 0;
    int npc_unit_id = 0;
    int npc_reward_id = 0;
    int npc_reward_count = 0;
};

// The guild boss as the guild record holds it when the battle starts.
struct GuildBossNow {
    float max_hp = 0;
    float remain_hp = 0;
    int boss_round = 0;
};

class BattleDataManager : public engine::Component {
public:
    enum class StoryType : int { NONE = 0, MAIN = 1, CHARACTER = 2, SUB = 3 };

    // The one instance on "_BattleDataManager" (kept across scene loads); null without an engine.
    static BattleDataManager* Ins();

    std::optional<r_area> battleArea;
    std::vector<r_field> battleFieldList;
    std::optional<p_deck> battleMainDeck;
    std::vector<npc_reward> battle_npc_reward_List;
    int battleResult_rtType = 0;
    StoryType s_Type = StoryType::NONE;
    std::optional<r_area> readyArea;
    bool isRepeat = false;
    int curRepeatCount = 0;
    int maxRepeatCount = 0;

    bool IsArenaMode = false;
    std::optional<p_deck> arenaUserDeck;
    std::optional<p_deck> arenaOpponetDeck;
    std::vector<p_unit> arenaOppnetUnitList;
    std::vector<p_equip> arenaOpponentEquipList;
    std::string arenaOpponetNick;
    int Rank = 0;
    int OpponentRank = 0;
    int Tier = 0;
    int OpponentTier = 0;
    int ArenaUserBP = 0;
    int ArenaOpponetBP = 0;

    int gve_battle_uid = 0;
    int gve_challenge = 0;
    bool gveBattle = false;
    // The guild boss record of the guild screens (a later module fills the hook); none outside a
    // guild boss battle.
    std::function<std::optional<GuildBossNow>()> guildBossNow;

    // The seed of the battle's random source. 0: the battle scene draws one at set-up and stores it
    // here, so a battle can be replayed and the server can be told which seed it ran with.
    std::uint32_t battleSeed = 0;

    // The area as the current battle, its fields in ascending field_id, and the deck (none accepted).
    void SetBattleInfo(const r_area& area, std::optional<p_deck> deck);
    // The same with the player's main deck of that number and type (none when no deck matches).
    void SetBattleInfo(const r_area& area, int deck_no, int deck_type);
    // Clears the arena decks, the opponent and the arena values.
    void InitArenaBattleInfo();
    // A copy of the player's content-open record (everything open when there is none).
    void SetBattleBeforeContentOpen();
    std::optional<p_content_open> BattleBeforeContentOpen;
    // The game clock's time as the battle's start.
    void RecodeBattleStartTime();
    engine::DateTime BattleStartTime;

    // The area type of the current battle (TUTORIAL when there is none).
    r_area::AreaType CurrentAreaType() const;
    // Every field row of the area in ascending field_id (equal ids keep their master-data order).
    static std::vector<r_field> FieldsOfArea(int area_id);

    void Awake() override;
};
