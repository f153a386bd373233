// The inventory in the running game: the unit holder's stat formula and equipment change read the
// inventory's pieces and rules, the growth replies hand it their rows, and the lobby's inventory
// button opens the main inventory screen.
#include "app/lobby/LobbyServices.h"
#include "app/lobby/pf_Menu_Popup_Ctr.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/prefab/PrefabManager.h"
#include "boot/RowReader.h"
#include "client/GameWiring.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "features/inventory/MainInventoryCtr.h"
#include "features/inventory/PF_ItemPopupCtr.h"
#include "features/inventory/RewardItemCtr.h"
#include "features/inventory/ToolTipCtr.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "world/map/MainStoryServices.h"

namespace client {
namespace {

// The hooks that only read go through this and fall back to null, zero or an empty list, while
// those that change the inventory ask Ins() instead.
InvenDataManager* Inventory() {
    return engine::Singleton<InvenDataManager>::Existing();
}

// A growth reply's rows; a bad one logs and leaves the held list as it was.
template <class T>
std::optional<std::vector<T>> Read(const nlohmann::json& list, std::string_view table) {
    // Only a RowError turns into nullopt; other exceptions pass through to the caller. A list that
    // reads as empty is still a value, so callers go on to apply it.
    try {
        return rows::ReadList<T>(list, table);
    } catch (const rows::RowError& error) {
        engine::Debug::LogWarning(std::string("InvenDataManager: ") + error.what());
        return std::nullopt;
    }
}

void AttachInventoryToUnits(UnitDataHooks& hooks) {
    // Hands out the address of the live list, not a copy. Replacing the equipment below changes
    // what this pointer shows and invalidates references to single pieces, so callers should not
    // keep those.
    hooks.inventory_equips = []() -> const std::vector<p_equip>* {
        const InvenDataManager* inventory = Inventory();
        return inventory ? &inventory->data_p_equip_list : nullptr;
    };
    hooks.equip_main_stat = [](const p_equip& piece, int slot, int extra) {
        const InvenDataManager* inventory = Inventory();
        return inventory ? inventory->EquipMainStat(piece, slot, extra) : 0.0f;
    };
    // The unit's stats count only raised sub options.
    hooks.equip_sub_stat = [](const p_equip& piece, int slot, int) {
        const InvenDataManager* inventory = Inventory();
        // The hook's third argument is unnamed and ignored; the false passed here is fixed for
        // every call made through it.
        return inventory ? inventory->EquipSubStat(piece, slot, false) : 0.0f;
    };
    // Without a manager the caller gets an empty routine and the action is never called, so
    // nothing may depend on it always firing.
    hooks.equip_change_one = [](int unit_uid, int equip_uid,
                                std::function<void(int)> action) -> engine::Routine {
        InvenDataManager* inventory = InvenDataManager::Ins();
        if (!inventory)
            return engine::Routine();
        return inventory->EquipChangeOne(unit_uid, equip_uid, std::move(action));
    };
    hooks.load_inventory_items = []() -> engine::Routine {
        InvenDataManager* inventory = InvenDataManager::Ins();
        return inventory ? inventory->Get_p_main_inventory_item() : engine::Routine();
    };
    hooks.merge_inventory_items = [](const nlohmann::json& list) {
        InvenDataManager* inventory = InvenDataManager::Ins();
        if (!inventory)
            return;
        // ReplaceItems runs only once the whole list has been read, so a bad row cannot leave the
        // items half updated.
        if (auto items = Read<p_main_inventory_item>(list, "p_main_inventory_item"))
            inventory->ReplaceItems(*items);
    };
    hooks.replace_equips = [](const nlohmann::json& list) {
        InvenDataManager* inventory = InvenDataManager::Ins();
        if (!inventory)
            return;
        if (auto pieces = Read<p_equip>(list, "p_equip")) {
            // Only pieces with tag 1 are kept, and the filter runs before the list is handed over:
            // tags 1, 0, 1 leave two pieces.
            std::erase_if(*pieces, [](const p_equip& piece) { return piece.tag != 1; });
            // The reply replaces the whole list, so a held piece that the reply does not carry is
            // gone afterwards.
            inventory->data_p_equip_list = std::move(*pieces);
        }
    };
}

// The main inventory screen under the lobby's centre anchor, opened; false without its template.
bool OpenMainInventory(std::function<void()> onClose) {
    // A screen already open counts as success, and no second one is made. The onClose passed with
    // that call is not kept.
    if (MainInventoryCtr::GetMainInventoryActive())
        return true;
    engine::GameObject* anchor = engine::GameObject::Find("UI Root/AnchorCenter");
    if (!anchor)
        anchor = engine::GameObject::Find("UI Root");
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_MainInventory"));
    // Both the anchor and the template are checked before anything is instantiated, so a failure
    // here leaves no stray object in the scene.
    if (!anchor || !shape)
        return false;
    engine::GameObject* made = engine::Instantiate(*shape, anchor->transform());
    if (!made)
        return false;
    // Position and scale are set explicitly, so the screen sits on its anchor at normal size
    // whatever the template holds.
    made->transform()->SetLocalPosition({0, 0, 0});
    made->transform()->SetLocalScale({1, 1, 1});
    MainInventoryCtr* screen = made->GetComponent<MainInventoryCtr>();
    if (!screen)
        screen = made->AddComponent<MainInventoryCtr>();
    screen->OpenFirst(std::move(onClose));
    return true;
}

// Reuses the icon's widget when it has one and adds it otherwise, so filling the same icon again
// does not stack components.
RewardItemCtr* RewardWidget(engine::GameObject* icon) {
    if (!icon)
        return nullptr;
    auto* widget = icon->GetComponent<RewardItemCtr>();
    return widget ? widget : icon->AddComponent<RewardItemCtr>();
}

// The reward popup's icons are reward widgets; its equipment entries are the player's own pieces.
void AttachRewardIcons() {
    RewardPopupCtr::Icons& icons = RewardPopupCtr::IconHooks();
    icons.item = [](engine::GameObject* icon, const RewardItemInfo& item, bool effect) {
        if (RewardItemCtr* widget = RewardWidget(icon))
            widget->Init_RewardItem(item, effect);
    };
    icons.equip = [](engine::GameObject* icon, const RewardEquipPiece& piece, bool effect) {
        InvenDataManager* inventory = Inventory();
        // The popup's entry carries only ids, so the full piece is looked up by equip_uid. If it
        // is not held, the widget may still be added but is not filled.
        const p_equip* held = inventory ? inventory->FindEquip(piece.equip_uid) : nullptr;
        if (RewardItemCtr* widget = RewardWidget(icon); widget && held)
            widget->Init_RewardItem(*held, effect);
    };
    icons.setPopupAble = [](engine::GameObject* icon, bool enabled) {
        // Unlike the fillers above, this adds nothing: an icon without the press component is left
        // as it is.
        if (auto* press = icon ? icon->GetComponent<PF_ItemPopupCtr>() : nullptr)
            press->popupAble = enabled;
    };
    icons.ownedEquipment = [] {
        std::vector<RewardEquipPiece> pieces;
        if (const InvenDataManager* inventory = Inventory()) {
            for (const p_equip& piece : inventory->data_p_equip_list)
                pieces.push_back({piece.equip_uid, piece.equip_id});
        }
        return pieces;
    };
}

}  // namespace

// The reward, tooltip and lobby hooks are set whether or not a UnitDataManager is there; only the
// unit hooks need one, since they live on that object.
void StartInventory() {
    AttachRewardIcons();
    // The tooltip is used at once without a test, so callers must pass a real object.
    MainStoryServices::Ins().fillEquipToolTip = [](engine::GameObject* tooltip, const r_equip& row) {
        ToolTipCtr* tip = tooltip->GetComponent<ToolTipCtr>();
        if (!tip)
            tip = tooltip->AddComponent<ToolTipCtr>();
        tip->EquipDataUpdate(row, true);
    };
    // The result is unused here. The reading hooks look only for an existing manager, so this
    // request belongs at start, before they are called.
    InvenDataManager::Ins();
    if (UnitDataManager* units = UnitDataManager::Ins())
        AttachInventoryToUnits(units->hooks);
    lobby::Services().openInventory = OpenMainInventory;
    // The lobby's inventory badge: items held that are new, and new pieces of equipment.
    lobby::Services().newInventoryCount = [] {
        const InvenDataManager* inventory = Inventory();
        if (!inventory)
            return 0;
        int count = 0;
        // Each entry adds one however many it holds. An item with amount 3 marked new, another
        // with amount 0 marked new and one new piece of equipment give 2.
        for (const p_main_inventory_item& item : inventory->data_p_main_inventory_item_list)
            count += item.amound >= 1 && item.is_new > 0 ? 1 : 0;
        for (const p_equip& piece : inventory->data_p_equip_list)
            count += piece.is_new > 0 ? 1 : 0;
        return count;
    };
    MenuPopupHooks& menu = MenuPopupHooks::Ins();
    menu.mainInventoryOpen = MainInventoryCtr::GetMainInventoryActive;
    // The menu leaves for the simulator room: the open inventory closes as its back button closes it.
    menu.closeMainInventory = [] {
        for (MainInventoryCtr* screen : engine::GameObject::FindObjectsOfType<MainInventoryCtr>(true)) {
            // The screen is recognised by its object's exact name, which ties this hook to the
            // PF_MainInventory template that OpenMainInventory loads. Rename one without the other
            // and the menu would leave the inventory open.
            if (screen->gameObject()->name() == "PF_MainInventory(Clone)")
                screen->BackButtonAction(nullptr);
        }
    };
}

}  // namespace client
