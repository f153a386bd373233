#include "units/InvenDataManager.h"

#include <algorithm>

#include "boot/RowReader.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"

InvenDataManager* InvenDataManager::Ins() { return engine::Singleton<InvenDataManager>::Ins("_InvenDataManager"); }

void InvenDataManager::Awake() {
    if (UserDataManager* user = UserDataManager::Ins()) RegisterHandoffs(*user);
}

void InvenDataManager::RegisterHandoffs(UserDataManager& user) {
    user.handoff["p_main_inventory_item"] = [this](const rows::RowList& list) {
        data_p_main_inventory_item_list = rows::ReadList<p_main_inventory_item>(list, "p_main_inventory_item");
    };
    user.handoff["p_equip"] = [this](const rows::RowList& list) {
        data_p_equip_list = rows::ReadList<p_equip>(list, "p_equip");
    };
}

bool InvenDataManager::CheckNormalEquipSlot(int extra) const {
    const UserDataManager* user = UserDataManager::Ins();
    if (!user || !user->userData) return false;
    // "Below the limit" would refuse the last free slot: a bag with one free slot takes one piece.
    const long long wanted = static_cast<long long>(data_p_equip_list.size()) + std::max(extra, 1);
    return wanted <= user->userData->equipment_slot;
}

int InvenDataManager::inventroyItemCount(int itemId) const {
    const UserDataManager* user = UserDataManager::Ins();
    const UserData* account = user && user->userData ? &*user->userData : nullptr;
    switch (itemId) {
    case kGemItem:
        return account ? account->lon + account->cash_lon : 0;
    case kLunaItem:
        return account ? account->luna : 0;
    case kCapsuleItem:
        return account ? account->power_capsule : 0;
    default:
        break;
    }
    auto it = std::find_if(data_p_main_inventory_item_list.begin(), data_p_main_inventory_item_list.end(),
                           [itemId](const p_main_inventory_item& i) { return i.item_id == itemId; });
    return it == data_p_main_inventory_item_list.end() ? 0 : it->amound;
}

void InvenDataManager::ReplaceItems(const std::vector<p_main_inventory_item>& items) {
    for (const p_main_inventory_item& item : items) {
        auto it = std::find_if(data_p_main_inventory_item_list.begin(), data_p_main_inventory_item_list.end(),
                               [&item](const p_main_inventory_item& held) { return held.item_id == item.item_id; });
        if (it != data_p_main_inventory_item_list.end())
            *it = item;
        else
            data_p_main_inventory_item_list.push_back(item);
    }
}
