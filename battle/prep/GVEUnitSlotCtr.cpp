/*
 * Keeps the visuals of one deck slot in step with the unit copy held in unit_. BindParts caches
 * the child objects and the rest position, SlotInit switches the parts between filled and empty,
 * and OnPress and OnDragDropRelease carry a drag from press to exchange. SlotInit, OnPress and the
 * two effects call Parts() first, because the cached references are filled only in BindParts.
 */
#include "battle/prep/GVEUnitSlotCtr.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/widgets/SlotFloorPulse.h"
#include "units/widgets/SpineUnitCtr.h"

using engine::GameObject;

void GVEUnitSlotCtr::BindParts() {
    figureObject_ = engine::kit::Child(gameObject(), "PF_SpineUnit");
    if (GameObject* f = figureObject_.get()) {
        figure_ = f->GetComponent<SpineUnitCtr>();
        if (!figure_)
            figure_ = f->AddComponent<SpineUnitCtr>();
    }
    floor_ = engine::kit::Child(gameObject(), "Floor");
    empty_ = engine::kit::Child(floor_.get(), "Empty");
    lineS_ = engine::kit::Child(floor_.get(), "Line_s");
    lineU_ = engine::kit::Child(floor_.get(), "Line_u");
    // The effect object is taken by position, not by name: it is the floor's third child, so
    // reordering the floor's children changes what SlotEffect hides and shows.
    if (GameObject* floor = floor_.get(); floor && floor->transform()->childCount() > 2)
        appear_ = floor->transform()->GetChild(2)->gameObject();
    // Has to be read while the slot is at rest, since OnDragDropRelease puts the slot back here.
    startPosition_ = transform()->localPosition();
}

void GVEUnitSlotCtr::OnDisable() {
    if (isDragging())
        StopDragging(nullptr);
}

void GVEUnitSlotCtr::SlotInit(const p_unit* unit) {
    Parts();
    GameObject* info = engine::kit::Child(gameObject(), "Unit_Info");
    if (!unit) {
        unit_.reset();
        if (figureObject_)
            figureObject_->SetActive(false);
        if (info)
            info->SetActive(false);
        if (empty_)
            empty_->SetActive(true);
        if (lineS_)
            lineS_->SetActive(false);
        SpinSlotRing(lineU_.get(), -0.6f);
        return;
    }
    unit_ = *unit;
    if (figureObject_)
        figureObject_->SetActive(true);
    // The figure is built from the slot's own copy. A slotNum_ of 3 gives the sorting order 3 / 2
    // + 1 * 2 + 50 = 53.
    if (figure_)
        figure_->SetSpineUnit(*unit_, "GUI", 0.45f, "", true, FigureOrder(slotNum_));
    if (auto* s = engine::kit::Child(gameObject(), "Unit_Info/Attribute"))
        if (auto* sprite = s->GetComponent<engine::UISprite>())
            sprite->SetSpriteName(std::to_string(static_cast<int>(unit->attribute)) + "_L");
    if (auto* s = engine::kit::Child(gameObject(), "Unit_Info/Branch"))
        if (auto* sprite = s->GetComponent<engine::UISprite>())
            sprite->SetSpriteName(std::to_string(unit->branch));
    if (auto* label = engine::kit::LabelAt(gameObject(), "Unit_Info/Level_Spr/Label"))
        label->SetText("Lv" + std::to_string(unit->unit_level));
    if (info)
        info->SetActive(true);
    if (lineS_)
        lineS_->SetActive(true);
    if (empty_)
        empty_->SetActive(false);
    SpinSlotRing(lineU_.get(), -1.5f);
}

float GVEUnitSlotCtr::RingSpin() const {
    return SlotRingSpin(lineU_.get());
}

void GVEUnitSlotCtr::OnPress(bool pressed) {
    Parts();
    // An empty slot can never be dragged.
    engine::UIDragDropItem::OnPress(pressed && unit_.has_value());
    // Hung on the slot's parent, the floor stays behind while the slot follows the drag;
    // OnDragDropRelease hangs it back.
    if (pressed && unit_ && floor_ && transform()->parent())
        floor_->transform()->SetParent(transform()->parent());
}

void GVEUnitSlotCtr::OnDragDropRelease(GameObject* surface) {
    if (surface && surface->CompareTag("UNIT_SLOT")) {
        if (auto* other = surface->GetComponent<GVEUnitSlotCtr>(); other && other != this) {
            // Both units are copied before either slot changes, because the first SlotInit
            // overwrites other->unit_. When the other slot is empty the exchange is a plain move,
            // and this slot ends up empty.
            const std::optional<p_unit> mine = unit_;
            const std::optional<p_unit> theirs = other->unit_;
            other->SlotInit(mine ? &*mine : nullptr);
            SlotInit(theirs ? &*theirs : nullptr);
        }
    }
    transform()->SetLocalPosition(startPosition_);
    engine::UICamera::SetColliderEnabled(gameObject(), true);
    if (floor_)
        floor_->transform()->SetParent(transform());
}

engine::Routine GVEUnitSlotCtr::SlotEffect(float delay) {
    Parts();
    if (appear_)
        appear_->SetActive(false);
    co_await engine::WaitForSeconds{delay + 0.05f};
    // The unit may have been taken out during the wait, so an emptied slot keeps the effect
    // hidden.
    if (appear_ && unit_)
        appear_->SetActive(true);
}

engine::Routine GVEUnitSlotCtr::TouchSlotEffect() {
    Parts();
    co_await FloorPulse(floor_ ? floor_->transform() : nullptr);
}
