// The square icon of one item or one piece: frame by rarity, picture, and small marks (tier,
// enhancement, count, check, lock button, new mark, selected edge, wearer's face, set icon). Each
// initialiser resets it and fills it from its own record.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/EquipRecords.h"
#include "data/master/ItemRecords.h"
#include "data/master/MissionRecords.h"
#include "data/player/InventoryRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/OnePress.h"
#include "units/p_equip.h"
#include "units/p_unit.h"

namespace engine {
class UISprite;
}

class PF_ItemCtr : public ScreenCtr<PF_ItemCtr> {
  public:
    std::optional<p_equip> shown_p_equip;
    std::optional<r_equip> shown_r_equip;
    std::optional<p_main_inventory_item> shown_p_item;
    std::optional<r_main_inventory_item> shown_r_item;
    // Found with the shown piece by its tier, parts and rarity, and the unit handed with it: kept for
    // the screens that read them, never read here.
    std::optional<r_equip_use> r_equip_use_row;
    std::optional<r_equip_grow> r_equip_grow_row;
    std::optional<p_unit> shownUnit;

    // The actions of a master row's icon: held for a second, let go, tapped.
    using LongPressAction = std::function<void(const r_equip& row, engine::UISprite* frame)>;
    using ReleaseAction = std::function<void()>;
    using ClickAction = std::function<void(const r_equip& row)>;
    static constexpr float kLongPressSeconds = 1.0f;
    float pressTime = 0;
    bool isPressed = false;

    // The frame of a rarity: the normal one, or the small one of special parts.
    static const char* Frame(int rare, bool small);
    // The frame of an item that is not equipment: its enchantment's, else "reward_frame1".
    static std::string ItemFrame(int itemId);

    void Item_p_equip(const p_equip* piece, const std::vector<p_equip>* selected, const p_unit* unit);
    // A piece with its lock button shown or hidden (its sprites untouched), tier, enhancement and set.
    void SetEquipInfo(const p_equip& piece, bool showLock);
    void SetImg(const p_equip& piece);
    // A master row's picture and frame (small for special parts) and its tier, always shown.
    void SetImg(const r_equip& row, int unused);
    // A master row; with a long-press action the icon takes presses: a tap runs ClickItem, a press
    // held kLongPressSeconds runs `onLongPress` once, and a release `onRelease`. A later call without
    // actions keeps the ones given before.
    void Item_r_equip(const r_equip* row, LongPressAction onLongPress = {}, ReleaseAction onRelease = {},
                      ClickAction onClick = {});
    void Item_p_main_inventory_item(const p_main_inventory_item& row);
    void Item_r_main_inventory_item(const r_main_inventory_item* row);
    // A MyRoom gift: its sprite in the atlas the picture already has.
    void Item_Myroom_Present_Item(const r_main_inventory_item* row);
    void RewardShow(int itemId, int count);
    // An event quest's first reward: an item (id below 1000000) or an equipment picture, the
    // enchantment's frame, and its count (hidden when 0).
    void Item_Event_860004_Item(const r_event& row);
    // An exchange offer: its item or equipment picture and its amount.
    void Item_Event_860010_Item(const r_exchange* row);

    void SetTier();
    void SetTier(int tier);
    void SetEnhance(int level);
    void SetCheck(bool on);
    void SetSlot(bool on);
    void SetNewIcon(bool on);
    void SetSelectedEdge(bool on);
    // The edge exactly while the shown piece is ticked.
    void SetSelectedEdge();
    void ViewLock(bool on);
    void SetTmpAmound(const std::string& text);
    // The pop: the white flash restarted and the icon swelling to 1.1 times its scale and back twice.
    void ItemEffect();
    // Both only make sure the parts are found.
    void DisplayEntryMark(bool on);
    void SetLockBtn();
    // The tap: the click sound, then the master row's click action.
    void ClickItem();
    void OnPress(bool pressed);
    // The lock button: toggles the shown piece's lock on the server.
    void ClickLock();
    void OnLockResult(int code, const p_equip* piece);

  private:
    engine::Routine Lock(int equip_uid, engine::kit::OnePress::Hold hold);
    engine::kit::OnePress locking_;  // the lock on its way
    // Hides the marks at the first lookup, once.
    engine::Routine LongPressRoutine();
    void Reset();
    void Picture(int id, bool equipment);
    void FrameSprite(const std::string& name, bool pixelPerfect);
    void LockSprites(bool locked);

    void BindParts() override;
    std::optional<r_equip> pressRow_;
    LongPressAction onLongPress_;
    ReleaseAction onRelease_;
    ClickAction onClick_;
};
