/*
 * Draws one cell from any of several records: a held or master equipment piece, an inventory item,
 * a reward, or an event or exchange row. The methods that take a whole record start with Reset,
 * keep a copy of what they show, then set picture, frame and labels. Smaller setters such as the
 * tier and enhancement ones read the stored held piece, so it must be stored before they are
 * called. Long presses run a coroutine that counts held time, and lock presses go to the inventory
 * manager, whose answer replaces the stored piece.
 */
#include "units/equip/PF_ItemCtr.h"

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "boot/ServerCall.h"
#include "data/InitGameManager.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/equip/EquipPopupSupport.h"

using namespace equip_popup;

namespace {

// Can be null, so the callers test it and fall back to no row.
const InitGameManager* Holder() {
    return engine::Singleton<InitGameManager>::Existing();
}

// Without master data this is false, and the id is then loaded as a plain item.
bool IsUnitPiece(int id) {
    const InitGameManager* holder = Holder();
    return holder && holder->PieceRow(id);
}

// Returns a copy, so a cell can keep the row without holding a pointer into the master data.
std::optional<r_main_inventory_item> MasterItem(int id) {
    const InitGameManager* holder = Holder();
    if (const r_main_inventory_item* row = holder ? holder->ItemRow(id) : nullptr)
        return *row;
    return std::nullopt;
}

}  // namespace

// For rarities 1 to 5 the small name is the large one with "s_" in front: rarity 3 gives
// "s_equipment_frame_sr" or "equipment_frame_sr". A rarity outside that range still gets a frame,
// so the result is never null or empty.
const char* PF_ItemCtr::Frame(int rare, bool small) {
    switch (rare) {
        case 1:
            return small ? "s_equipment_frame_n" : "equipment_frame_n";
        case 2:
            return small ? "s_equipment_frame_r" : "equipment_frame_r";
        case 3:
            return small ? "s_equipment_frame_sr" : "equipment_frame_sr";
        case 4:
            return small ? "s_equipment_frame_ssr" : "equipment_frame_ssr";
        case 5:
            return small ? "s_equipment_frame_ur" : "equipment_frame_ur";
        default:
            return small ? "s_equipment_frame_ssr" : "equipment_frame_ur";
    }
}

// An id with an enchant row takes the frame of that row's rarity; another id, or missing master
// data, gives "reward_frame1". Item_r_main_inventory_item compares against that name, so change
// both together.
std::string PF_ItemCtr::ItemFrame(int itemId) {
    const InitGameManager* holder = Holder();
    if (const r_enchant* row = holder ? holder->EnchantRow(itemId) : nullptr)
        return Frame(row->rare, false);
    return "reward_frame1";
}

// Turns the optional marks off, so a drawing method has to switch on just those it needs. "Check"
// is not in the list, which is why the equipment methods turn it off themselves.
void PF_ItemCtr::BindParts() {
    engine::kit::SetLabel(gameObject(), "EnhanceLabel", "");
    for (const char* path :
         {"Slot", "lock", "Tier", "SpIcon", "White_Spr", "SelectedEdge", "EquipUnit", "New_Icon", "SetIcon"})
        engine::kit::Show(engine::kit::Child(gameObject(), path), false);
}

// A cell is reused for different kinds of record, so the four stored copies go together. With
// shown_p_equip empty, SetTier(), SetEnhance and ClickLock do nothing, which keeps an item cell
// from acting on the piece it showed before.
void PF_ItemCtr::Reset() {
    Parts();
    shown_p_equip.reset();
    shown_r_equip.reset();
    shown_p_item.reset();
    shown_r_item.reset();
}

// Three loaders, chosen in order: the unit piece test applies just to ids not passed as equipment,
// then equipment, then plain items. Without the sprite child or the scene manager the picture
// stays as it was.
void PF_ItemCtr::Picture(int id, bool equipment) {
    auto* picture = engine::kit::Widget<engine::UISprite>(gameObject(), "Sprite");
    SceneManager* scenes = Scenes();
    if (!picture || !scenes)
        return;
    const std::string text = std::to_string(id);
    if (!equipment && IsUnitPiece(id)) {
        scenes->LoadSpriteCard_F(61, "Card_F", text, picture);
    } else if (equipment) {
        scenes->LoadSpriteEquip(text, picture);
    } else {
        scenes->LoadSpriteItem(text, picture);
    }
}

// The frame is the sprite on the cell's own object, not on a child. Fitting it to the sprite's own
// size resizes the cell, so pass false where the layout's size must hold.
void PF_ItemCtr::FrameSprite(const std::string& name, bool pixelPerfect) {
    if (auto* frame = GetComponent<engine::UISprite>()) {
        frame->SetSpriteName(name);
        if (pixelPerfect)
            frame->MakePixelPerfect();
    }
}

// A null piece draws an empty cell: frame and picture names are cleared and the marks hidden, but
// the object stays active. Item_r_equip differs here, as it switches the whole object off for
// null.
void PF_ItemCtr::Item_p_equip(const p_equip* piece, const std::vector<p_equip>* selected,
                              const p_unit* unit) {
    Reset();
    engine::kit::Show(engine::kit::Child(gameObject(), "Tier"), false);
    if (piece == nullptr) {
        FrameSprite("", false);
        if (auto* picture = engine::kit::Widget<engine::UISprite>(gameObject(), "Sprite"))
            picture->SetSpriteName("");
        for (const char* path : {"EnhanceLabel", "SpIcon", "Tier", "EquipUnit", "SetIcon", "New_Icon"}) {
            engine::kit::Show(engine::kit::Child(gameObject(), path), false);
        }
        return;
    }
    engine::kit::Show(engine::kit::Child(gameObject(), "SpIcon"), false);
    engine::kit::Show(engine::kit::Child(gameObject(), "lock"), false);
    // Stored before SetTier() below, which takes no argument and reads this copy.
    shown_p_equip = *piece;
    shownUnit = unit ? std::optional<p_unit>(*unit) : std::nullopt;
    r_equip_use_row.reset();
    r_equip_grow_row.reset();
    if (const InitGameManager* holder = Holder()) {
        // A row must match tier, part and rarity together. The loop does not stop at a match, so
        // among duplicates the last one wins; with no match the optional stays empty. The growth
        // rows below are searched the same way.
        for (const r_equip_use& row : holder->data_r_equip_use_list) {
            if (row.tier == piece->tier && row.parts == piece->parts && row.rare == piece->rare)
                r_equip_use_row = row;
        }
        for (const r_equip_grow& row : holder->data_r_equip_grow_list) {
            if (row.tier == piece->tier && row.parts == piece->parts && row.rare == piece->rare)
                r_equip_grow_row = row;
        }
    }
    if (GameObject* set = engine::kit::Child(gameObject(), "SetIcon")) {
        set->SetActive(true);
        if (auto* sprite = set->GetComponent<engine::UISprite>())
            sprite->SetSpriteName(std::to_string(piece->set_option));
    }
    FrameSprite(Frame(piece->rare, false), true);
    Picture(piece->origin_id, true);
    SetTier();
    if (GameObject* enhance = engine::kit::Child(gameObject(), "EnhanceLabel")) {
        enhance->SetActive(piece->enhance_lv >= 1);
        // Level 7 reads "+7". Level 0 hides the label and also blanks it, so no old number is left
        // in a reused cell.
        engine::kit::SetLabel(
            gameObject(), "EnhanceLabel",
            piece->enhance_lv >= 1 ? "+" + std::to_string(piece->enhance_lv) : std::string());
    }
    SetCheck(false);
    if (GameObject* wearer = engine::kit::Child(gameObject(), "EquipUnit")) {
        // An equip_unit below 1 means nobody wears the piece.
        wearer->SetActive(piece->equip_unit >= 1);
        const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
        // This local hides the parameter of the same name: the face drawn is that of the unit
        // wearing the piece, not of the unit passed in.
        const p_unit* unit =
            units && piece->equip_unit >= 1 ? units->GetUnitData(piece->equip_unit) : nullptr;
        if (unit) {
            if (auto* face = engine::kit::Widget<engine::UISprite>(wearer, "Sprite")) {
                // An origin_id of 1203 gives "1203_K", or "1203_K_L" when link is 1.
                face->SetSpriteName(std::to_string(unit->origin_id) + "_K" + (unit->link == 1 ? "_L" : ""));
            }
        }
    }
    if (selected) {
        // Compared by uid, because the selected list holds copies whose other fields may have
        // changed. Without a list the check stays off, as set above.
        SetCheck(std::any_of(selected->begin(), selected->end(),
                             [&](const p_equip& other) { return other.equip_uid == piece->equip_uid; }));
    }
}

void PF_ItemCtr::SetEquipInfo(const p_equip& piece, bool showLock) {
    Reset();
    // Must come after Reset, which would clear it, and before SetTier(), which reads it; SetImg
    // does not store the piece.
    shown_p_equip = piece;
    SetImg(piece);
    // Fits the picture for all parts; SetImg alone does so just for parts from 8 up.
    if (auto* picture = engine::kit::Widget<engine::UISprite>(gameObject(), "Sprite"))
        picture->MakePixelPerfect();
    engine::kit::Show(engine::kit::Child(gameObject(), "lock"), showLock);
    SetTier();
    if (GameObject* enhance = engine::kit::Child(gameObject(), "EnhanceLabel")) {
        enhance->SetActive(piece.enhance_lv >= 1);
        if (piece.enhance_lv >= 1)
            engine::kit::SetLabel(gameObject(), "EnhanceLabel", "+" + std::to_string(piece.enhance_lv));
    }
    if (GameObject* set = engine::kit::Child(gameObject(), "SetIcon")) {
        set->SetActive(true);
        if (auto* sprite = set->GetComponent<engine::UISprite>())
            sprite->SetSpriteName(std::to_string(piece.set_option));
    }
}

// Parts from 8 up take the small frame and a picture at its own size: rarity 2 gives
// "s_equipment_frame_r" for part 8 and "equipment_frame_r" for part 3. The second argument is
// ignored.
void PF_ItemCtr::SetImg(const r_equip& row, int) {
    Parts();
    const bool special = row.parts >= 8;
    FrameSprite(Frame(row.rare, special), false);
    Picture(row.origin_id, true);
    if (special) {
        if (auto* picture = engine::kit::Widget<engine::UISprite>(gameObject(), "Sprite"))
            picture->MakePixelPerfect();
    }
    // The tier is passed in because this overload stores no held piece for SetTier() to read.
    SetTier(row.tier);
}

// Sets frame and picture but no tier; the caller adds that, as SetEquipInfo does.
void PF_ItemCtr::SetImg(const p_equip& piece) {
    Parts();
    const bool special = piece.parts >= 8;
    FrameSprite(Frame(piece.rare, special), false);
    Picture(piece.origin_id, true);
    if (special) {
        if (auto* picture = engine::kit::Widget<engine::UISprite>(gameObject(), "Sprite"))
            picture->MakePixelPerfect();
    }
}

void PF_ItemCtr::Item_r_equip(const r_equip* row, LongPressAction onLongPress, ReleaseAction onRelease,
                              ClickAction onClick) {
    Reset();
    if (row == nullptr) {
        gameObject()->SetActive(false);
        return;
    }
    shown_r_equip = *row;
    // A separate copy for the press handlers, which run long after this call and cannot rely on
    // the caller's pointer.
    pressRow_ = *row;
    if (row->parts <= 8) {
        FrameSprite(Frame(row->rare, false), false);
        Picture(row->origin_id, true);
    }
    SetTier(row->tier);
    engine::kit::Show(engine::kit::Child(gameObject(), "EnhanceLabel"), false);
    SetCheck(false);
    // The release and click actions are taken only together with a long press action; without one,
    // no listener is set here.
    if (!onLongPress)
        return;
    onLongPress_ = std::move(onLongPress);
    onRelease_ = std::move(onRelease);
    onClick_ = std::move(onClick);
    engine::UIEventListener* listener = engine::UIEventListener::Get(gameObject());
    listener->onClick = engine::kit::WhileAlive(this, [](PF_ItemCtr* me, GameObject*) { me->ClickItem(); });
    listener->onPress = engine::kit::WhileAlive(
        this, [](PF_ItemCtr* me, GameObject*, bool pressed) { me->OnPress(pressed); });
}

void PF_ItemCtr::OnPress(bool pressed) {
    isPressed = pressed;
    if (pressed) {
        // Stopped first, so a quick second press does not leave two routines adding to the same
        // pressTime and reaching the limit early.
        StopCoroutine("LongPress");
        StartCoroutine("LongPress", LongPressRoutine());
        return;
    }
    // Runs on any release, whether or not the long press was reached, so the action must cope with
    // nothing having been opened.
    if (onRelease_)
        onRelease_();
}

engine::Routine PF_ItemCtr::LongPressRoutine() {
    // Each press counts from zero. The flag is tested once a frame, so after a release the routine
    // ends at its next turn without firing.
    pressTime = 0;
    while (isPressed) {
        // Real time: a held finger is a held finger whatever the game's speed.
        pressTime += engine::Time::unscaledDeltaTime();
        if (pressTime >= kLongPressSeconds) {
            pressTime = 0;
            if (onLongPress_ && pressRow_)
                onLongPress_(*pressRow_, GetComponent<engine::UISprite>());
            // Ends after firing, so one press gives at most one long press action however long it
            // is held.
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void PF_ItemCtr::ClickItem() {
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    // The sound above plays even where no click action is set.
    if (onClick_ && pressRow_)
        onClick_(*pressRow_);
}

void PF_ItemCtr::Item_p_main_inventory_item(const p_main_inventory_item& row) {
    Reset();
    shown_p_item = row;
    engine::kit::SetLabel(gameObject(), "EnhanceLabel", "");
    Picture(row.item_id, false);
    FrameSprite(ItemFrame(row.item_id), false);
    // Templates name their count label differently: "Label" is preferred, and "LabelCount" is used
    // where it is missing.
    const char* count = engine::kit::Child(gameObject(), "Label") ? "Label" : "LabelCount";
    engine::kit::Show(engine::kit::Child(gameObject(), count), true);
    if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), count)) {
        label->SetFontSize(31);
        label->SetDimensions(170, 40);
        label->SetText(std::to_string(row.amound));
    }
}

// For null the whole cell is switched off, and it is not switched on again here.
void PF_ItemCtr::Item_r_main_inventory_item(const r_main_inventory_item* row) {
    Reset();
    if (row == nullptr) {
        gameObject()->SetActive(false);
        return;
    }
    shown_r_item = *row;
    Picture(row->item_id, false);
    if (auto* picture = engine::kit::Widget<engine::UISprite>(gameObject(), "Sprite"))
        picture->MakePixelPerfect();
    const std::string frame = ItemFrame(row->item_id);
    // This frame name marks an item with no enchant row, hence no rarity frame.
    if (frame == "reward_frame1")
        engine::kit::Show(engine::kit::Child(gameObject(), "Tier"), false);
    FrameSprite(frame, false);
    engine::kit::SetLabel(gameObject(), "EnhanceLabel", "");
}

void PF_ItemCtr::Item_Myroom_Present_Item(const r_main_inventory_item* row) {
    Reset();
    if (row == nullptr) {
        gameObject()->SetActive(false);
        return;
    }
    shown_r_item = *row;
    // Names the sprite by id directly and does not go through Picture, so none of the scene
    // loaders is called.
    if (auto* picture = engine::kit::Widget<engine::UISprite>(gameObject(), "Sprite"))
        picture->SetSpriteName(std::to_string(row->item_id));
    FrameSprite(ItemFrame(row->item_id), false);
    engine::kit::SetLabel(gameObject(), "EnhanceLabel", "");
}

// Draws the plain reward frame whatever the item is, and puts the bare count in EnhanceLabel,
// without the "+" used for levels. An id with no master row still gets its picture; just
// shown_r_item stays empty.
void PF_ItemCtr::RewardShow(int itemId, int count) {
    Reset();
    shown_r_item = MasterItem(itemId);
    Picture(itemId, false);
    FrameSprite("reward_frame1", false);
    engine::kit::SetLabel(gameObject(), "EnhanceLabel", std::to_string(count));
    engine::kit::Show(engine::kit::Child(gameObject(), "limitbreak"), false);
}

void PF_ItemCtr::Item_Event_860004_Item(const r_event& row) {
    Reset();
    shown_r_item = MasterItem(row.reward1);
    if (auto* picture = engine::kit::Widget<engine::UISprite>(gameObject(), "Sprite"); picture && Scenes()) {
        const std::string name = std::to_string(row.reward1);
        // Ids from 1000000 up load as equipment, so 999999 is still an item. Unlike Picture, this
        // does not look for unit pieces.
        if (row.reward1 < 1000000)
            Scenes()->LoadSpriteItem(name, picture);
        else
            Scenes()->LoadSpriteEquip(name, picture);
    }
    FrameSprite(ItemFrame(row.reward1), false);
    // A count of 0 hides the label and leaves its text alone.
    engine::kit::Show(engine::kit::Child(gameObject(), "EnhanceLabel"), row.reward1_count != 0);
    if (row.reward1_count != 0)
        engine::kit::SetLabel(gameObject(), "EnhanceLabel", std::to_string(row.reward1_count));
}

void PF_ItemCtr::Item_Event_860010_Item(const r_exchange* row) {
    Reset();
    if (row == nullptr) {
        gameObject()->SetActive(false);
        return;
    }
    shown_r_item = MasterItem(row->item_id);
    if (!shown_r_item)
        return;
    // The same split as for event rewards, but through Picture, so an id below 1000000 may also
    // load as a unit piece.
    Picture(row->item_id, row->item_id >= 1000000);
    FrameSprite(ItemFrame(row->item_id), false);
    const char* count = engine::kit::Child(gameObject(), "Label") ? "Label" : "LabelCount";
    if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), count)) {
        label->SetFontSize(31);
        label->SetDimensions(170, 40);
        label->SetText(std::to_string(row->item_amount));
    }
}

// Uses the stored piece and leaves the mark untouched without one. Tier 0 hides it, and tier 3
// reads "T3".
void PF_ItemCtr::SetTier() {
    GameObject* tier = engine::kit::Child(gameObject(), "Tier");
    if (!shown_p_equip || !tier)
        return;
    tier->SetActive(shown_p_equip->tier >= 1);
    if (shown_p_equip->tier >= 1)
        engine::kit::SetLabel(tier, "Label", "T" + std::to_string(shown_p_equip->tier));
}

void PF_ItemCtr::SetTier(int value) {
    GameObject* tier = engine::kit::Child(gameObject(), "Tier");
    if (!tier)
        return;
    // Only a negative value hides the mark here: 0 shows "T0", while the overload without an
    // argument hides tier 0.
    tier->SetActive(value >= 0);
    if (value >= 0)
        engine::kit::SetLabel(tier, "Label", "T" + std::to_string(value));
}

// Changes the label but not the stored piece's level. A level over the cap is ignored and the old
// text stays: 21 is dropped for part 3, whose cap is 20, but shows "+21" for part 8, whose cap is
// 25.
void PF_ItemCtr::SetEnhance(int level) {
    if (!shown_p_equip)
        return;
    const int cap = shown_p_equip->parts >= 8 ? 25 : 20;
    if (level > cap)
        return;
    if (GameObject* label = engine::kit::Child(gameObject(), "EnhanceLabel")) {
        label->SetActive(true);
        engine::kit::SetLabel(gameObject(), "EnhanceLabel", "+" + std::to_string(level));
    }
}

void PF_ItemCtr::SetCheck(bool on) {
    engine::kit::Show(engine::kit::Child(gameObject(), "Check"), on);
}
void PF_ItemCtr::SetSlot(bool on) {
    engine::kit::Show(engine::kit::Child(gameObject(), "Slot"), on);
}
void PF_ItemCtr::SetNewIcon(bool on) {
    engine::kit::Show(engine::kit::Child(gameObject(), "New_Icon"), on);
}

// Does nothing unless a held piece is stored, for hiding as well as showing.
void PF_ItemCtr::SetSelectedEdge(bool on) {
    if (shown_p_equip)
        engine::kit::Show(engine::kit::Child(gameObject(), "SelectedEdge"), on);
}

// Takes the state from the stored piece's is_selected; with no piece stored the edge is hidden.
void PF_ItemCtr::SetSelectedEdge() {
    Parts();
    engine::kit::Show(engine::kit::Child(gameObject(), "SelectedEdge"),
                      shown_p_equip && shown_p_equip->is_selected);
}

void PF_ItemCtr::SetTmpAmound(const std::string& text) {
    Parts();
    const char* count = engine::kit::Child(gameObject(), "Label") ? "Label" : "LabelCount";
    engine::kit::SetLabel(gameObject(), count, text);
}

void PF_ItemCtr::ItemEffect() {
    Parts();
    GameObject* flash = engine::kit::Child(gameObject(), "White_Spr");
    engine::kit::Show(flash, false);
    // Two yoyo loops go up to 1.1 times the scale and back, 0.05 seconds each way. The loop count
    // must stay even, or the cell would end enlarged.
    engine::DOScale(transform(), transform()->localScale() * 1.1f, 0.05f)
        ->SetLoops(2, engine::LoopType::Yoyo);
    // Shown again, its sequence plays from its first frame.
    engine::kit::Show(flash, true);
}

void PF_ItemCtr::DisplayEntryMark(bool) {
    Parts();
}

void PF_ItemCtr::SetLockBtn() {
    Parts();
}

// The outer button and the inner icon change together. The icon is fitted again after its name is
// set, as the two sprites may differ in size.
void PF_ItemCtr::LockSprites(bool locked) {
    if (auto* lock = engine::kit::Widget<engine::UISprite>(gameObject(), "lock")) {
        lock->SetSpriteName(locked ? "equitment_lock3" : "equitment_lock");
    }
    if (auto* inner = engine::kit::Widget<engine::UISprite>(gameObject(), "lock/Sprite")) {
        inner->SetSpriteName(locked ? "equitment_lock1" : "equitment_lock2");
        inner->MakePixelPerfect();
    }
}

void PF_ItemCtr::ViewLock(bool on) {
    GameObject* lock = engine::kit::Child(gameObject(), "lock");
    if (!lock)
        return;
    lock->SetActive(on);
    if (!on)
        return;
    // The sprites follow the stored piece, so store it before calling; without one the lock is
    // drawn open.
    LockSprites(shown_p_equip && shown_p_equip->is_lock == 1);
    engine::kit::OnClick(lock,
                         engine::kit::WhileAlive(this, [](PF_ItemCtr* me, GameObject*) { me->ClickLock(); }));
}

void PF_ItemCtr::ClickLock() {
    InvenDataManager* inventory = InvenDataManager::Ins();
    if (!shown_p_equip || !inventory)
        return;
    // The lock turns over on the server: a second press before the answer would turn it back.
    if (auto hold = locking_.Take())
        StartCoroutine(Lock(shown_p_equip->equip_uid, std::move(*hold)));
}

// The hold is never read. As a parameter it lives in the coroutine's frame, which keeps further
// presses out until the routine finishes or is destroyed; do not drop it as unused.
engine::Routine PF_ItemCtr::Lock(int equip_uid, [[maybe_unused]] engine::kit::OnePress::Hold hold) {
    InvenDataManager* inventory = InvenDataManager::Ins();
    if (!inventory)
        co_return;
    // Awaited, not just started, so the hold lasts for the whole request.
    co_await inventory->EquipLock(
        equip_uid, engine::kit::WhileAlive(this, [](PF_ItemCtr* me, int code, const p_equip* piece) {
            me->OnLockResult(code, piece);
        }));
}

void PF_ItemCtr::OnLockResult(int code, const p_equip* piece) {
    // Lost or unreadable: told, and the piece read again shows its lock as the server holds it.
    if (code == InvenDataManager::kCallFailed) {
        // The piece can be null here too, and then the cell keeps the lock it showed before.
        if (piece) {
            shown_p_equip = *piece;
            LockSprites(piece->is_lock == 1);
        }
        return;
    }
    // On a refusal the stored piece and its sprites stay as they were.
    if (code != 1 || piece == nullptr) {
        ServerCallHooks::Popup(PopupText::Key("POPUP_ERROR"));
        return;
    }
    // The stored copy is replaced along with the sprites, so a later ViewLock draws the same
    // state.
    shown_p_equip = *piece;
    LockSprites(piece->is_lock == 1);
}
