/*
 * Draws one deck place from a kept copy of a unit and handles the press, the long press and the
 * drag on it. SlotInit sets unit_ and picks ShowUnit or ShowEmpty, and GetUnitInfo answers from
 * that same copy. OnPress lets go of the floor and starts LongPressWatch, which ends in
 * OpenUnitListPage if the pointer stays put. OnDragDropRelease swaps the two units, calls
 * onDropped, and then brings slot, collider and floor back to rest.
 */
#include "units/cardinven/CardInvenUnitSlotCtr.h"

#include <cmath>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/widgets/SlotFloorPulse.h"
#include "units/widgets/SpineUnitCtr.h"
#include "units/widgets/UnitCardCtr.h"

using engine::GameObject;

// home_ is the local position at binding time, and each drop returns the slot to it, so the slot
// must stand at its resting place when this runs.
void CardInvenUnitSlotCtr::BindParts() {
    figureObject_ = engine::kit::Child(gameObject(), "PF_SpineUnit");
    if (GameObject* figure = figureObject_.get()) {
        figure_ = figure->GetComponent<SpineUnitCtr>();
        if (!figure_)
            figure_ = figure->AddComponent<SpineUnitCtr>();
    }
    floor_ = engine::kit::Child(gameObject(), "Floor");
    empty_ = engine::kit::Child(floor_.get(), "Empty");
    lineS_ = engine::kit::Child(floor_.get(), "Line_s");
    lineU_ = engine::kit::Child(floor_.get(), "Line_u");
    // The effect is found by position, as the floor's third child, so reordering the children
    // under "Floor" changes which object SlotEffect switches.
    if (GameObject* floor = floor_.get(); floor && floor->transform()->childCount() > 2)
        effect_ = floor->transform()->GetChild(2)->gameObject();
    info_ = engine::kit::Child(gameObject(), "Info");
    home_ = transform()->localPosition();
}

void CardInvenUnitSlotCtr::OnDisable() {
    if (isDragging())
        StopDragging(nullptr);
    watch_.Stop();
}

void CardInvenUnitSlotCtr::SlotInit(const p_unit* unit, int) {
    Parts();
    // A null unit and one with uid 0 both clear the kept copy, so GetUnitInfo answers null and the
    // slot can't be picked up.
    if (!unit || unit->unit_uid == 0) {
        unit_ = p_unit();
        ShowEmpty();
        return;
    }
    unit_ = *unit;
    ShowUnit();
}

void CardInvenUnitSlotCtr::SlotInit() {
    Parts();
    ShowEmpty();
}

void CardInvenUnitSlotCtr::ShowEmpty() {
    engine::kit::Show(figureObject_.get(), false);
    engine::kit::Show(info_.get(), false);
    engine::kit::Show(empty_.get(), true);
    engine::kit::Show(lineS_.get(), false);
    SpinSlotRing(lineU_.get(), -0.6f);
}

void CardInvenUnitSlotCtr::ShowUnit() {
    engine::kit::Show(figureObject_.get(), true);
    engine::kit::Show(info_.get(), true);
    engine::kit::Show(empty_.get(), false);
    engine::kit::Show(lineS_.get(), true);
    SpinSlotRing(lineU_.get(), -1.5f);
    if (figure_)
        figure_->SetSpineUnit(unit_, "GUI", 0.45f, "", true, FigureOrder(slotNum));
    // An attribute or branch without an icon keeps the sprite it has.
    if (auto* attribute = engine::kit::Child(gameObject(), "Info/SpriteAttribute")) {
        auto* sprite = attribute->GetComponent<engine::UISprite>();
        if (auto name = UnitCardCtr::AttributeSprite(unit_.attribute); sprite && name)
            sprite->SetSpriteName(*name);
    }
    if (auto* branch = engine::kit::Child(gameObject(), "Info/SpriteBranch")) {
        auto* sprite = branch->GetComponent<engine::UISprite>();
        if (auto name = UnitCardCtr::BranchSprite(unit_.branch); sprite && name)
            sprite->SetSpriteName(*name);
    }
    if (auto* level = engine::kit::LabelAt(gameObject(), "Info/Label"))
        level->SetText(std::to_string(unit_.unit_level));
}

// The base class gets false both for a release and for a press on an empty slot, so neither of
// them starts a drag.
void CardInvenUnitSlotCtr::OnPress(bool pressed) {
    Parts();
    // An empty slot is never picked up.
    const bool effective = pressed && GetUnitInfo() != nullptr;
    engine::UIDragDropItem::OnPress(effective);
    pressX_ = engine::UICamera::lastEventPosition().x;
    if (effective) {
        longPress_ = 0;
        // The earlier watch is stopped first, because two of them would both add to longPress_ and
        // reach the limit early.
        watch_.Stop();
        watch_ = StartCoroutine(LongPressWatch());
        // Under the slot's parent the floor no longer moves with the dragged slot;
        // OnDragDropRelease takes it back.
        if (floor_ && transform()->parent())
            floor_->transform()->SetParent(transform()->parent());
        return;
    }
    watch_.Stop();
}

// Adds up frame time until it passes 1 second: at 0.02 s a frame that takes about 51 frames. A
// sideways move of more than 10 from the press point ends the watch, and since that is tested
// first, it wins over a time limit reached in the same frame.
engine::Routine CardInvenUnitSlotCtr::LongPressWatch() {
    while (true) {
        longPress_ += engine::Time::deltaTime();
        if (std::fabs(engine::UICamera::lastEventPosition().x - pressX_) > 10.0f)
            co_return;
        if (longPress_ > 1.0f) {
            OpenUnitListPage();
            co_return;
        }
        co_yield nullptr;
    }
}

void CardInvenUnitSlotCtr::OpenUnitListPage() {
    PopUpManager::PlaySound(922001);
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        return;
    BackOn("OnBackAfterLongPress",
           [](CardInvenUnitSlotCtr* me, GameObject* clicked) { me->OnBackAfterLongPress(clicked); });
}

// Takes its own handler off, shows the quick move panel again and puts "LoadMainScene" on, so the
// next back press leads to the main scene.
void CardInvenUnitSlotCtr::OnBackAfterLongPress(GameObject*) {
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        return;
    BackOff("OnBackAfterLongPress");
    if (sm->quickMoveSetPanel)
        sm->quickMoveSetPanel->SetActive(true);
    BackOn("LoadMainScene", [] {
        if (SceneManager* m = SceneManager::Ins())
            m->LoadScene(SceneManager::S_MAIN_SCENE);
    });
}

void CardInvenUnitSlotCtr::OnDragDropRelease(GameObject* surface) {
    if (surface && surface->CompareTag("UNIT_SLOT")) {
        if (auto* other = surface->GetComponent<CardInvenUnitSlotCtr>(); other && other != this) {
            // Both units are copied before either SlotInit, which overwrites unit_. Dropping uid 7
            // on an empty slot gives the other slot 7 and this one null, so this one turns empty.
            const p_unit mine = unit_;
            const p_unit theirs = other->unit_;
            other->SlotInit(mine.unit_uid != 0 ? &mine : nullptr, 0);
            SlotInit(theirs.unit_uid != 0 ? &theirs : nullptr, 0);
        }
    }
    // Called after the swap, so that the listener reads the new units from the slots.
    if (onDropped)
        onDropped();
    transform()->SetLocalPosition(home_);
    engine::UICamera::SetColliderEnabled(gameObject(), true);
    if (floor_)
        floor_->transform()->SetParent(transform());
}

engine::Routine CardInvenUnitSlotCtr::SlotEffect(float delay) {
    Parts();
    engine::kit::Show(effect_.get(), false);
    co_await engine::WaitForSeconds{delay + 0.05f};
    // The unit is checked after the wait, so a slot emptied in the meantime stays without the
    // effect.
    if (effect_ && GetUnitInfo())
        effect_->SetActive(true);
}

engine::Routine CardInvenUnitSlotCtr::TouchSlotEffect() {
    Parts();
    co_await FloorPulse(floor_ ? floor_->transform() : nullptr);
}
