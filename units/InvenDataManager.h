// The player's inventory as far as the screens built so far need it: the item entries and the
// equipment that the player-data replies and the exchange calls hand over, the owned amount of an
// item id, currencies included, and the room left in the equipment bag.
#pragma once

#include <vector>

#include "data/player/InventoryRecords.h"
#include "engine/core/Component.h"
#include "units/p_equip.h"

class UserDataManager;

class InvenDataManager : public engine::Component {
public:
    // Item ids that stand for the account's currencies rather than an inventory entry.
    static constexpr int kGemItem = 710105;      // lon plus cash_lon
    static constexpr int kLunaItem = 710104;     // luna
    static constexpr int kCapsuleItem = 710101;  // power_capsule

    static InvenDataManager* Ins();

    std::vector<p_main_inventory_item> data_p_main_inventory_item_list;
    std::vector<p_equip> data_p_equip_list;

    void Awake() override;

    // The owned amount: the currencies from the account record, any other id from its entry (0
    // when there is none).
    int inventroyItemCount(int itemId) const;
    // Each entry replaces the held one of the same item id, or joins the list.
    void ReplaceItems(const std::vector<p_main_inventory_item>& items);
    // Whether the equipment bag has room for `extra` more pieces (0: whether it is not full, room
    // for one): the pieces held plus max(extra, 1) within the account's "equipment_slot". The list
    // holds only the bag's pieces (the player data keeps those of tag 1). No account: no room.
    bool CheckNormalEquipSlot(int extra) const;

private:
    void RegisterHandoffs(UserDataManager& user);
};
