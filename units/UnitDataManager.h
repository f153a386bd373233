// The one holder of the player's owned units, decks, collection-book teams and representative
// units, the owner of the calls that load, save and grow them, and of the stat formula.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/ServerCall.h"
#include "data/master/MasterTables.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "units/DeckRecords.h"
#include "units/p_equip.h"
#include "units/p_unit.h"

struct p_character_story;

class UnitDataManager;
class UserDataManager;

namespace engine {
class SkeletonAnimation;
}

// The eight shown stats of a unit.
struct UnitStatValues {
    float attack = 0, hp = 0, defence = 0, attack_speed = 0, critical = 0, critical_damage = 0, accuracy = 0,
          dodge = 0;

    void SetFromUnit(const UnitDataManager& manager, const p_unit& unit);
    void Subtract(const UnitStatValues& other);
};

// What the unit calls need of managers that live in later modules; each is plugged in by its owner
// when it starts. An unset hook is skipped.
struct UnitDataHooks {
    std::function<int()> player_uid;                        // the signed-in player's id
    std::function<engine::Routine()> update_data;           // the player refresh, awaited
    std::function<engine::Routine()> load_inventory_items;  // the inventory item reload, awaited
    std::function<void(bool)> wait_indicator;               // shows or hides the wait indicator
    std::function<void(bool)> set_loading_check;            // the screen's busy flag
    // Equipment: the inventory's list and the amounts of a main or sub option.
    std::function<const std::vector<p_equip>*()> inventory_equips;
    std::function<float(const p_equip&, int option, int)> equip_main_stat;
    std::function<float(const p_equip&, int option, int)> equip_sub_stat;
    // Rows a growth reply hands to the inventory, account and story holders.
    // A reply's item rows replace the held rows of their ids and the rest stay: a reply that lists
    // only what it changed must not empty the inventory.
    std::function<void(const nlohmann::json& rows)> merge_inventory_items;
    std::function<void(const nlohmann::json& rows)> replace_equips;
    std::function<void(const nlohmann::json& row)> set_user_data;
    std::function<void(const std::vector<p_character_story>& stories)> add_character_stories;  // appended
    std::function<void()> refresh_top_info;
    // The network popup; touching it runs `retry`. Unset: nothing is shown and the retry is not offered.
    std::function<void(const std::string& text, std::function<void()> retry)> network_popup;
    // Changes one piece of equipment; the action receives the code.
    std::function<engine::Routine(int unit_uid, int equip_uid, std::function<void(int)>)> equip_change_one;
};

class UnitDataManager : public engine::Component {
  public:
    enum class DeckType : int { MAIN_DECK = 1, ELEMENTAL = 2, SITE = 3, GvE = 4 };

    static constexpr int MIN_RARE = 6;
    static constexpr int MAX_RARE = 6;
    static constexpr int MAX_SURGE_ENHANCE_LEVEL = 5;
    static constexpr int MAX_DECKUNIT_COUNT = 4;

    // The manager on "_UnitDataManager", found or made on first use; nullptr without a running engine.
    static UnitDataManager* Ins();

    // Takes the player data's "p_unit", deck, "p_team", "main_unit" and gift-unit rows from then on.
    void RegisterHandoffs(UserDataManager& user);
    void Awake() override;

    UnitDataHooks hooks;
    // The master tables the formula reads; unset: the master-data holder's.
    const MasterTables* tables = nullptr;

    bool cavalierSucceeded = false;
    std::vector<p_unit> p_Unit_List;
    std::vector<p_team> p_Team_List;
    std::optional<p_main_unit> p_Main_Unit;
    std::vector<p_deck> playerDeckList;
    std::vector<p_deck> gveDeckList;
    std::vector<p_deck> player_MainDeckList;

    bool Get_Cavalier_Tue_False() const { return cavalierSucceeded; }
    // Valid until the unit list next changes.
    const p_unit* GetUnitData(int unit_uid) const;
    // The held record itself, for the screens that mark it; none for 0 or a uid not owned.
    p_unit* FindUnit(int unit_uid);
    int GetUnitId(int unit_uid) const;
    bool CheckHaveUnit(int unit_id) const;

    // --- replies, applied whole or not at all (a bad row logs and leaves the lists as they were) ---
    bool CopyUnitList(const rows::Tables& reply);                   // "p_unit", rarity 6 stored as 5
    bool CopyTeamList(const nlohmann::json& reply);                 // "data"
    bool CopyDeckInfo(const nlohmann::json& reply, DeckType type);  // "deck"
    bool CopyAllDeckInfo(const nlohmann::json& reply);              // "deck"
    bool CopyMainUnit(const nlohmann::json& reply);                 // "main_unit", last row wins
    // The player data's rows: "p_unit" (as sent), "p_deck" sorted by type, "p_team", "main_unit".
    bool CopyPlayerData(const nlohmann::json& reply);
    // Replaces the record of `unit_uid` by the first row of "p_unit", moved to the end of the list.
    // With `by_returned_uid`, every record with the returned row's uid is removed instead.
    const p_unit* ReplaceUnit(const nlohmann::json& reply, int unit_uid, bool by_returned_uid = false);
    // The main-deck list the server last confirmed (load or successful save).
    const std::vector<p_deck>& ConfirmedMainDecks() const { return confirmedMainDecks_; }

    // --- calls (routines; start them on the manager or await them) ---
    engine::Routine Get_p_unit_List();
    engine::Routine Get_p_team_List();
    engine::Routine LoadDeckInfo(DeckType type);
    engine::Routine LoadAllDeckInfo();
    // Starts the save on the manager and returns. A refused save puts the main decks back to what the
    // server last confirmed; a save whose reply never arrived or could not be read keeps the edit held
    // and offers the network popup, whose touch sends it again. The completion runs once a reply has
    // been read.
    void SaveDeck(std::vector<p_deck> decks, std::function<void()> completion = {});
    engine::Routine PostSaveDeck(std::vector<p_deck> decks, int total, std::function<void()> completion);
    ServerCall SaveDeckCall(std::vector<p_deck> decks, int total, std::function<void()> completion);
    int TotalAttackPower() const;
    // The sum of the truncated attack power of the owned units in a deck's first four entries.
    int DeckAttackPower(const p_deck& deck) const;
    // `read`, when given, says whether the reply was read into p_Main_Unit; `accepted` whether the
    // server took the change. Both outlive the routine's end.
    engine::Routine Get_p_main_unit(bool* read = nullptr);
    engine::Routine change_p_main_unit(int u1, int u2, int u3, int u4, int u5, bool* accepted = nullptr);

    // --- growth calls ---
    // `completion` hears code 1 with the new record; `refused` hears any other code the server sent,
    // which comes without a record. Neither runs when no reply was read.
    engine::Routine UnitEnhanceExcute(int unit_uid, int d1, int d2, int d3, int d5,
                                      std::function<void(int, const p_unit&)> completion,
                                      std::function<void(int)> refused = {});
    // The growth calls below spend the player's materials and gold: a reply that was lost or cannot be
    // read is told ("NETWORK_ERROR") and the units, the player and the items are read again
    // (ReadAgainAfterLoss) before the call ends, so a page refreshed from the held records then shows
    // what the server holds; the completion is not called then.
    engine::Routine ReadAgainAfterLoss();
    engine::Routine UnitLinkExcute(int unit_uid, std::function<void(int)> completion);
    engine::Routine UnitLimitBreakExcute(int unit_uid, std::function<void(int)> completion);
    engine::Routine UnitSkillLevelUpExcute(int unit_uid, int skill_id, int skill_level,
                                           std::function<void(int)> completion);
    // `lost`, when given, runs after a reply that was lost or could not be read (the player has been
    // told): the caller reads again what the creation may have spent and made.
    engine::Routine Create_Incubate(int incubate_id, int count,
                                    std::function<void(const std::vector<p_equip>&)> equip_action,
                                    std::function<void(int)> result_action, std::function<void()> lost = {});
    engine::Routine Unit_Cavalier(int unit_uid);
    engine::Routine SetUnitPiece(int unit_id, std::function<void(int)> completion);
    engine::Routine CoUseCostume(int costume_id, std::function<void()> completion);
    engine::Routine EquipChange(const p_unit& unit, const p_equip& equip,
                                std::function<void(int)> completion);

    // The reply steps of the growth calls, for the code the reply carried.
    void ApplyIncubate(const nlohmann::json& reply, int code,
                       const std::function<void(const std::vector<p_equip>&)>& equip_action);
    void ApplyCavalier(const nlohmann::json& reply, int code, int unit_uid);
    bool ApplyUnitPiece(const nlohmann::json& reply);
    static std::string CavalierErrorText(int code);

    // --- stat formula (pure: never changes the unit passed in) ---
    // The equipment a unit wears, summed by stat code: flat codes 1000..1008 (each piece's value
    // truncated), percent codes 1010..1012 (unrounded), and each complete set's bonus on its code;
    // with the pieces worn of each set, in first-seen order. `pieces` none: the inventory's.
    struct EquipTotals {
        std::map<int, float> byCode;
        std::vector<std::pair<int, int>> sets;  // set id, pieces
    };
    EquipTotals EquipOptionTotals(const p_unit& unit, const std::vector<p_equip>* pieces = nullptr) const;
    float statValue(const p_unit& unit, StatType type, bool withExtras,
                    const std::vector<p_equip>* equipList = nullptr) const;
    // With extras, from the unit's equipment summed once for all its stats.
    float statValue(const p_unit& unit, StatType type, const EquipTotals& totals) const;
    // The value at another enhancement step, computed on a copy.
    float statValue(const p_unit& unit, StatType type, int enhance, bool withExtras) const;
    float EnhanceStatValue(const p_unit& unit, StatType type, int enhance) const;
    float EnhanceStatValue(StatType type, float value, int enhance) const;
    // The value at another rarity, computed on a copy.
    float limitbreakStatValue(const p_unit& unit, StatType type, int rare) const;
    float levelStatValue(const p_unit& unit, StatType type) const;
    float cavalierStatValue(const p_unit& unit, StatType type, const r_cavalier& cavalier) const;
    float levelStatValuePure(const p_unit& unit, StatType type, int level) const;
    float statValue(const r_unit& unit, StatType type, int level) const;
    float statValue_r_unit(const r_unit& unit, StatType type) const;
    float levelStatValue_NPC(const r_unit& unit, StatType type, int level, float multiplier) const;
    float GetLimitBreakGrowRate(StatType type, int rare, const r_unit* master) const;
    float AttackPowerValue(const p_unit* unit) const;
    float AttackPowerValue_r_unit(const r_unit* unit) const;
    // The affinity level the unit's affinity points reach in the master affinity rows (the highest
    // level whose points it has); 0 below the first.
    int AffinityLevel(const p_unit& unit) const;

    // --- figures on other screens' own skeleton components ---
    // "Char_2" for a linked skeleton, else "Char_1"; ids from 120000 have no such skins.
    static void SpineSetSkin_1(engine::SkeletonAnimation* animation, int id, int linked);
    // The same decided by the unit's `unit_id` and `link`.
    static void SpineSetSkin_2(engine::SkeletonAnimation* animation, const p_unit& unit);
    // The unit's small figure looping "Idle" at drawing order 1 (the battle result's unit cells).
    // Without figure data the component is left as it was.
    static void SpineAni_Show(engine::SkeletonAnimation* animation, int unit_id);
    // The offset of the still character picture some units are drawn with.
    static engine::Vector3 TempGetChangeSpriteChar(int unit_id);

  private:
    const MasterTables& Tables() const;
    int PlayerUid() const;
    void SetLoadingCheck(bool value) const {
        if (hooks.set_loading_check)
            hooks.set_loading_check(value);
    }
    void WaitIndicator(bool on) const {
        if (hooks.wait_indicator)
            hooks.wait_indicator(on);
    }
    const r_unit* Master(int unit_id) const;
    float GrowthRate(int rare, StatType type) const;
    float BaseField(const p_unit& unit, StatType type) const;
    float LevelValue(const p_unit& unit, StatType type) const;
    // The formula; `extras` none: the plain value, without team buff and equipment.
    float StatWith(const p_unit& unit, StatType type, const EquipTotals* extras) const;

    std::vector<p_deck> confirmedMainDecks_;
};
