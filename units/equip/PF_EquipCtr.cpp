/*
 * Draws one piece of equipment on an icon's child widgets and passes taps to a stored action. init
 * keeps its own copy of the piece, so the caller's may go away afterwards, and EquipClick later
 * hands that copy on. The same icon can be filled again and again; a null piece empties and hides
 * it.
 */
#include "units/equip/PF_EquipCtr.h"

#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"
#include "units/equip/EquipPopupSupport.h"
#include "units/equip/PF_ItemCtr.h"

using namespace equip_popup;

const char* PF_EquipCtr::FrameOf(int rare) {
    // The item frames, and none outside their rarities.
    return rare >= 1 && rare <= 5 ? PF_ItemCtr::Frame(rare, false) : "";
}

void PF_EquipCtr::BindParts() {
    engine::kit::OnClick(
        gameObject(), engine::kit::WhileAlive(this, [](PF_EquipCtr* me, GameObject*) { me->EquipClick(); }));
}

void PF_EquipCtr::init(const p_equip* piece, std::function<void(const p_equip&)> onClick) {
    onClick_ = std::move(onClick);
    if (piece == nullptr) {
        // With the copy gone, EquipClick has nothing to pass on, even though the new action is
        // already stored.
        piece_.reset();
        gameObject()->SetActive(false);
        return;
    }
    piece_ = *piece;
    Parts();
    engine::kit::SetLabel(gameObject(), "Tier/Label", "T" + std::to_string(piece->tier));
    // The star reads the name's first character, which is the terminator for an empty name: rarity
    // 0 or 6 leaves the sprite alone, 1 to 5 set it.
    if (auto* frame = GetComponent<engine::UISprite>(); frame && *FrameOf(piece->rare))
        frame->SetSpriteName(FrameOf(piece->rare));
    // Level 12 reads "+12". Level 0 writes an empty text instead of skipping the label, so a
    // reused icon does not keep the last piece's number.
    engine::kit::SetLabel(gameObject(), "EnhanceLabel",
                          piece->enhance_lv < 1 ? std::string() : "+" + std::to_string(piece->enhance_lv));
    const bool locked = piece->is_lock == 1;
    if (auto* lock = engine::kit::Widget<engine::UISprite>(gameObject(), "lock")) {
        lock->SetSpriteName(locked ? "equitment_lock3" : "equitment_lock");
    }
    if (auto* icon = engine::kit::Widget<engine::UISprite>(gameObject(), "lock/Sprite")) {
        icon->SetSpriteName(locked ? "equitment_lock1" : "equitment_lock2");
        icon->MakePixelPerfect();
    }
    auto* picture = engine::kit::Widget<engine::UISprite>(gameObject(), "SpriteItem");
    if (picture) {
        if (SceneManager* scenes = Scenes())
            scenes->LoadSpriteEquip(std::to_string(piece->origin_id), picture);
    }
    if (auto* set = engine::kit::Widget<engine::UISprite>(gameObject(), "SetIcon")) {
        set->SetSpriteName(std::to_string(piece->set_option));
        // Lifts the set icon above the picture: at depths 3 and 5 it moves to 6. An equal depth is
        // left as it is.
        if (picture && set->depth() < picture->depth())
            set->SetDepth(picture->depth() + 1);
    }
    gameObject()->SetActive(true);
}

void PF_EquipCtr::EquipClick() {
    if (piece_ && onClick_)
        onClick_(*piece_);
}

void PF_EquipCtr::ItemOn() {
    if (auto* frame = GetComponent<engine::UISprite>())
        frame->SetAlpha(1);
}

void PF_EquipCtr::ItemOff() {
    if (auto* frame = GetComponent<engine::UISprite>())
        frame->SetAlpha(0);
}

void PF_EquipCtr::ItemEffect() {
    if (GameObject* flash = engine::kit::Child(gameObject(), "White_Spr")) {
        // Switched off first, because activating an object that is already active changes nothing
        // and the flash would not start over.
        flash->SetActive(false);
        flash->SetActive(true);
    }
}
