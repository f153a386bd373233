// The square icon of one item or one piece: frame by rarity, picture, and small marks (tier,
// enhancement, count, check, lock button, new mark, selected edge, wearer's face, set icon). Each
// initialiser resets it and fills it from its own record.
#pragma once

#include <optional>
#include <vector>

#include "data/master/EquipRecords.h"
#include "data/master/ItemRecords.h"
#include "data/master/MissionRecords.h"
#include "data/player/InventoryRecords.h"
#include "engine/core/Component.h"
#include "units/p_equip.h"
#include "units/p_unit.h"

class PF_ItemCtr : public engine::Component {
  public:
    std::optional<p_equip> shown_p_equip;
    std::optional<r_equip> shown_r_equip;
    std::optional<p_main_inventory_item> shown_p_item;
    std::optional<r_main_inventory_item> shown_r_item;

    // The frame of a rarity: the normal one, or the small one of special parts.
    static const char* Frame(int rare, bool small);
    // The frame of an item that is not equipment: its enchantment's, else "reward_frame1".
    static std::string ItemFrame(int itemId);

    void Item_p_equip(const p_equip* piece, const std::vector<p_equip>* selected, const p_unit* unit);
    void SetImg(const p_equip& piece);
    void Item_r_equip(const r_equip* row);
    void Item_p_main_inventory_item(const p_main_inventory_item& row);
    void Item_r_main_inventory_item(const r_main_inventory_item* row);
    void RewardShow(int itemId, int count);
    // An event quest's first reward: an item (id below 1000000) or an equipment picture, the
    // enchantment's frame, and its count (hidden when 0).
    void Item_Event_860004_Item(const r_event& row);

    void SetTier();
    void SetTier(int tier);
    void SetEnhance(int level);
    void SetCheck(bool on);
    void SetSlot(bool on);
    void SetNewIcon(bool on);
    void SetSelectedEdge(bool on);
    void ViewLock(bool on);
    // The lock button: toggles the shown piece's lock on the server.
    void ClickLock();
    void OnLockResult(int code, const p_equip* piece);

  private:
    void Reset();
    void Picture(int id, bool equipment);
    void FrameSprite(const std::string& name, bool pixelPerfect);
    void LockSprites(bool locked);
};
