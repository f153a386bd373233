// BattleDataManager: the record of the current battle, written by the screens that start a battle and
// read by the battle scene throughout it: the area and its fields (waves), the deck that fights, the
// rewards the enemies carry, the repeat counters, the arena opponent and the guild boss state.
//
// The same class runs the server calls that open a battle (BattleDataEntry.cpp) and post its end
// (BattleDataManagerResults.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/RowReader.h"
#include "boot/ServerCall.h"
#include "data/master/WorldRecords.h"
#include "data/player/p_content_open.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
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

    // A plain aggregate, so a battle can be given its rewards in one line.
    static npc_reward FromRow(const rows::Row& row);
    // The log form: a head line, one "name = value" line per field, a closing line.
    std::string ToString() const;
};

class BattleUnitCtr;

// One unit's line of the arena record: its deck slot (1 to 4, 0 outside), owner, uid and counters.
struct ArenaUnitResult {
    int slot_no = 0;
    int player_uid = 0;
    int unit_uid = 0;
    int attack_point = 0;
    int damage_point = 0;
    int heal_point = 0;

    ArenaUnitResult() = default;
    explicit ArenaUnitResult(const BattleUnitCtr& unit);
    nlohmann::ordered_json ToJson() const;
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

    // False for a battle played from data alone, without a server (the battle runner): its end posts no
    // record, so no refusal road of one follows either (the error popup and the way back to the lobby).
    bool postsResult = true;

    // The area as the current battle, its fields in ascending field_id, and the deck (none accepted).
    void SetBattleInfo(const r_area& area, std::optional<p_deck> deck);
    // The same with the player's main deck of that number and type (none when no deck matches); on
    // "StoryBookScene" the deck the story-book page set stays.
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

    // ------------------------------------------------------------------------------------------
    // Battle entry (BattleDataEntry.cpp)
    // ------------------------------------------------------------------------------------------
    // How many unreadable replies the entries and the arena record are sent again for from the
    // network popup before they give up (ServerCall::unread_tries).
    static constexpr int kUnreadTries = 3;
    // Set by the ready screen to the dungeon type of the dungeon it opens.
    r_area::AreaType area_type = r_area::AreaType::TUTORIAL;
    // The owned unit whose character story is played (story-book pages).
    std::optional<p_unit> storyUnit;
    // Gold of the last victory record ("data2").
    int areaReward_gold = 0;
    // Equipment won by the last victory record.
    std::vector<p_equip> battleEquipReward;
    // The code of the last guild boss record (1 killed, -2 no boss); the guild scene consumes it.
    int gve_kill = 0;
    // True once the server accepted the entry of the current battle; every entry call clears it
    // first. A battle starts only on an accepted entry.
    bool battleEntered = false;

    // Read-once experience of the last victory record: the value, then 0.
    int GetExpFromThisBattle();
    int GetExpPlayerFromThisBattle();
    void SetExpFromThisBattle(int unitExp, int playerExp);

    // The server's uid of the current battle: the first reward entry's; none before an accepted entry.
    std::optional<int> CurrentBattleUid() const;

    // The arena battle: decks, opponent and rankings, both battle powers, and the area's fields.
    // Leaves the main deck and the reward list as they are.
    void SetArenaBattleInfo(const r_area& area, std::optional<p_deck> userDeck,
                            std::optional<p_deck> opponentDeck, std::vector<p_unit> opponentUnits,
                            std::vector<p_equip> opponentEquips, std::string opponentNick, int rank, int tier,
                            int opponentRank, int opponentTier);
    // The battle power of a deck: its own figure, else the attack power of its first four units
    // found in `units`.
    static int DeckBattlePower(const std::optional<p_deck>& deck, const std::vector<p_unit>& units);

    // "api/Battle/PreviousWork_inBattleEX" for `battleArea`, with the time of its first send as
    // "battle_time", which the network popup's retries carry unchanged. The reward list and the entry
    // flag are cleared first, so a refused entry never leaves an earlier battle's uid behind; a refusal
    // (a code other than 1, or no reward row) shows "POPUP_ERROR"; a lost one is offered again from the
    // network popup, and one given up on reads the player again (the server may have charged it).
    // `onEntered` (optional) hears whether the server accepted it, and the caller
    // starts the battle only then.
    ServerCall PreviousWork_inBattleCall(std::function<void(bool entered)> onEntered = {});
    engine::Routine PreviousWork_inBattle(std::function<void(bool entered)> onEntered = {});
    // "api/Battle/PreviousWork_inBattle_GvEEX": `onResult` gets the code (above 0 the guild boss
    // battle's uid; -1 to -3 refusals). Nothing is stored; a lost call is offered again from the
    // network popup, a refused time calls nothing.
    ServerCall PreviousWork_inBattle_GvECall(int area_id, int unit_uid1, int unit_uid2, int unit_uid3,
                                             int unit_uid4, std::function<void(int)> onResult);
    engine::Routine PreviousWork_inBattle_GvE(int area_id, int unit_uid1, int unit_uid2, int unit_uid3,
                                              int unit_uid4, std::function<void(int)> onResult);

    // ------------------------------------------------------------------------------------------
    // The result calls of the end flows (BattleDataManagerResults.cpp). `failed` hears a call that
    // did not record the result: a transport error, a refused request time, an unreadable reply or
    // a refusal code (outcome Failure with the code; a post without an accepted entry is not sent
    // and reports Failure with code 0).
    // ------------------------------------------------------------------------------------------
    using Failed = std::function<void(const ServerCallResult&)>;
    static constexpr const char* kVictoryPath = "api/Battle/Arrange_BattleResultEX";
    static constexpr const char* kDefeatPath = "api/Battle/Defeat_BattleResultEX";
    // The victory and defeat posts carry the time of the battle's first result post as "battle_time",
    // the same on every retry of that battle, so the server knows a repeat; a new entry forgets it.
    // They are kept in the data folder until answered (a result never answered goes again at the
    // next start, once).
    const std::string& ResultBattleTime();
    // Now as the server's posts write a time: UTC, whole seconds, a trailing "Z".
    static std::string UtcNowText();
    int guild_uid = 0;
    nlohmann::json battleResultReply;  // the last victory record's reply, for the result screen
    ServerCall Arrange_BattleResultCall(int getStar, std::function<void()> done, Failed failed = {});
    engine::Routine Arrange_BattleResult(int getStar, std::function<void()> done, Failed failed = {});
    ServerCall Defeat_BattleResultCall(int tutorial, std::function<void()> done, Failed failed = {});
    engine::Routine Defeat_BattleResult(int tutorial, std::function<void()> done, Failed failed = {});
    ServerCall GvEResultCall(int damage, std::vector<int> unitUids,
                             std::function<void(int code, int recorded)> result, Failed failed = {});
    engine::Routine GvEResult(int damage, std::vector<int> unitUids,
                              std::function<void(int code, int recorded)> result, Failed failed = {});

    // "api/Arena/ArenaBattleResultEX", started on this object: the units' arena counters and the
    // outcome; a lost record is offered again from the network popup. `onResult` gets the reply's first
    // "p_arena_battlelog" row (the arena screens read it) and the coins of "arena_coin"; `failed` as above.
    using ArenaResult = std::function<void(const nlohmann::json& battlelog, int coins)>;
    ServerCall ArenaBattleResultCall(int attack_battle_power, int defence_battle_power,
                                     const std::vector<ArenaUnitResult>& units, bool battle_result,
                                     ArenaResult onResult, Failed failed = {});
    void ArenaBattleResult(int attack_battle_power, int defence_battle_power,
                           const std::vector<BattleUnitCtr*>& units, bool battle_result, ArenaResult onResult,
                           Failed failed = {});

    void Awake() override;

  private:
    int unitExpFromThisBattle_ = 0;
    int playerExpFromThisBattle_ = 0;
    std::string resultBattleTime_;
};
