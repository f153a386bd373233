// The player's belongings on the client: the owned equipment, the main inventory items and the gifts;
// the rules that turn a piece's options into stat values, the room left in the equipment bag, and the
// equipment and inventory calls.
//
// Every call parses its whole reply before it changes a list, so a row that cannot be built leaves
// the lists as they were. A call that has a callback gets one on every ending but a refused request
// time (whose network popup restarts the client): the server's code, or kCallFailed when no readable
// reply came back, so no screen is left waiting.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "boot/ServerCall.h"
#include "data/master/MasterTables.h"
#include "data/player/InventoryRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "units/p_equip.h"

class UserDataManager;
namespace engine {
class UILabel;
}

class InvenDataManager : public engine::Component {
  public:
    // Item ids that stand for the account's currencies rather than an inventory entry.
    static constexpr int kGemItem = 710105;      // lon plus cash_lon
    static constexpr int kLunaItem = 710104;     // luna
    static constexpr int kCapsuleItem = 710101;  // power_capsule
    // The code a callback gets when the call ended without a readable reply (lost, a server error,
    // an unreadable reply or a row that cannot be built).
    static constexpr int kCallFailed = 0;

    static InvenDataManager* Ins();

    std::vector<p_main_inventory_item> data_p_main_inventory_item_list;
    std::vector<p_equip> data_p_equip_list;  // in the order the pieces were added
    std::vector<p_gift> data_p_gift_list;
    // The master tables the stat rules read; unset: the master-data holder's.
    const MasterTables* tables = nullptr;

    void Awake() override;
    // Takes the player data's "p_equip", "p_main_inventory_item" and "p_gift" rows from then on.
    void RegisterHandoffs(UserDataManager& user);

    // --- stat rules ---
    // Main-stat value of basic option `slot` (1 to 3) at the piece's enhancement level plus `extra`:
    // rate stats as percent figures, unrounded; every other stat truncated to a whole number.
    float EquipMainStat(const p_equip& piece, int slot, int extra) const;
    // A master row's basic option `slot` (no enhancement), rate stats as percent figures.
    float EquipMainStat(const r_equip& row, int slot) const;
    // The multiplier of enhancement `level`: levels 1 to 20 their own, any other level level 0's.
    static float GetMainEnhanceRate(const r_equip_option& row, int level);
    // Sub-option value of sub option `slot` (1 to 3); a sub option not yet raised adds nothing unless
    // `evenAtZero` (the screens show its base value).
    float EquipSubStat(const p_equip& piece, int slot, bool evenAtZero) const;
    // An offered piece's sub option: the master row with a fixed pattern.
    float EquipSubStat(const r_equip& row, const r_fixed_pattern& pattern, int slot) const;
    static int EquipStat(int base, int level, const r_equip_option& option);
    static bool rateStat(int code);
    static bool specialStat(int code);
    static bool percentStat(int code);
    // The option row of (code, tier, rarity); nullptr when the master data has none.
    const r_equip_option* FindOption(int code, int tier, int rare) const;

    // --- counts and patches ---
    // The owned amount: the currencies from the account record, any other id from its entry (0
    // when there is none).
    int inventroyItemCount(int itemId) const;
    // Removes every entry of the row's item id, then appends the row.
    void inventoryItemRefresh(const p_main_inventory_item& row);
    // Removes every piece of the piece's uid, then appends the piece.
    void equipRefresh(const p_equip& piece);
    // Each entry replaces the held one of the same item id, or joins the list.
    void ReplaceItems(const std::vector<p_main_inventory_item>& items);
    // Each gift row replaces the held row of its item; the others stay.
    void ReplaceGifts(std::vector<p_gift> gifts);
    // Whether the equipment bag has room for `extra` more pieces (0: whether it is not full, room
    // for one): the pieces held plus max(extra, 1) within the account's "equipment_slot". The list
    // holds only the bag's pieces (the player data keeps those of tag 1). No account: no room.
    bool CheckNormalEquipSlot(int extra) const;
    p_equip* FindEquip(int equip_uid);

    // A special piece's skill (basic option 2 names it, its value the level): its name into `name`
    // when given, its explanation with the level's values into `explanation`. The piece form shows
    // "NONE_DATA_02" for a skill the master data lacks; the master-row form then leaves both labels.
    void SpSkillExplain(const p_equip& piece, engine::UILabel* explanation, engine::UILabel* name);
    void SpSkillExplain(const r_equip& row, engine::UILabel* explanation, engine::UILabel* name);
    // The rows the last SpSkillExplain found; none when it found none.
    const r_skill* spSkillData = nullptr;
    const r_skill_level* spSkillLevelData = nullptr;

    // --- calls (routines; start them on a component of the caller's or await them) ---
    engine::Routine Get_p_equip_List();
    engine::Routine Get_p_main_inventory_item();
    // The sale, enchantment and enhancements spend pieces, materials and gold, the changes put pieces
    // on and off and the lock turns one: a reply that was lost or cannot be read is told
    // ("NETWORK_ERROR") and the player, the pieces and the items are read again (ReadAgainAfterLoss)
    // before the callback hears kCallFailed, so the screen it refreshes shows what the server holds.
    engine::Routine ReadAgainAfterLoss();
    engine::Routine EquipSale(std::vector<p_equip> pieces, std::function<void(int)> callback);
    engine::Routine EquipEnchant(int equip_uid, int enchant_id, std::function<void(int)> callback);
    engine::Routine EquipChange(int unit_uid, std::array<int, 11> slots, std::function<void(int)> callback);
    engine::Routine EquipChangeOne(int unit_uid, int equip_uid, std::function<void(int)> callback);
    // The first piece is enhanced, the others are spent as material.
    engine::Routine EquipEnhance(std::vector<p_equip> pieces,
                                 std::function<void(int, const p_equip*)> callback);
    // mat1..mat4: how many of each of the four enhancement materials are spent.
    engine::Routine EquipEnhance(int equip_uid, int mat1, int mat2, int mat3, int mat4,
                                 std::function<void(int, const p_equip*)> callback);
    // Toggles the lock of the held piece of that uid; the callback gets the piece as it then is.
    engine::Routine EquipLock(int equip_uid, std::function<void(int, const p_equip*)> callback);
    // Clears the "new" marks of `ids` (item type 0: equipment uids; 1 to 3: the item tabs' ids). An
    // empty list sends nothing.
    engine::Routine DeleteCheckIcon(std::vector<int> ids, int item_type, std::function<void()> done);

  private:
    // No callback is due (a refused request time, whose popup restarts the client).
    static constexpr int kNoCallback = -1000000;
    // An equipment change's road: the reply's units and pieces patched in after the list's reload;
    // the code the callback gets, or kNoCallback.
    engine::Task<int> ChangeEquipment(ServerCall call);
    const MasterTables& Tables() const;
    // False when the skill has no master row.
    bool ExplainSkill(int skill_id, float level, engine::UILabel* explanation, engine::UILabel* name);
};
