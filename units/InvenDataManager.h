// The player's inventory as far as the screens built so far need it: the item entries that the
// player-data replies and the exchange calls hand over, the equipment the exchange adds, and the
// owned amount of an item id, currencies included.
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

private:
    void RegisterHandoffs(UserDataManager& user);
};
