/*
 * Shows a unit's figure or an empty floor in one deck slot and sorts each press into a tap or a
 * drag. SlotInit is the usual way in: it notes the old unit and the owner, then SlotInit2 or
 * ShowEmpty redraws. A press starts DetectDrag, which sets moved_ once the pointer has gone far
 * enough sideways, and the release goes on to TapHandling only while that flag is still false. A
 * drop on another slot exchanges the unit records and has the owning screen rewrite its deck from
 * the slots.
 */
#include "battle/prep/ReadyToBattleUnitSlotCtr.h"

#include <cmath>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/prep/PrepServices.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "units/widgets/SlotFloorPulse.h"
#include "units/widgets/SpineUnitCtr.h"

using engine::GameObject;

void ReadyToBattleUnitSlotCtr::Awake() {
    p_unit_ = p_unit();
    goUnitObj_ = engine::kit::Child(gameObject(), "PF_SpineUnit");
    if (GameObject* figure = goUnitObj_.get()) {
        figure_ = figure->GetComponent<SpineUnitCtr>();
        if (!figure_)
            figure_ = figure->AddComponent<SpineUnitCtr>();
        figure->SetActive(false);
    }
    floor_ = engine::kit::Child(gameObject(), "Floor");
    empty_ = engine::kit::Child(floor_.get(), "Empty");
    lineS_ = engine::kit::Child(floor_.get(), "Line_s");
    lineU_ = engine::kit::Child(floor_.get(), "Line_u");
    // The appear effect is found by position, not name: it must stay the third child of the floor,
    // and a floor with fewer children simply has no effect.
    if (GameObject* floor = floor_.get(); floor && floor->transform()->childCount() > 2)
        appear_ = floor->transform()->GetChild(2)->gameObject();
}

void ReadyToBattleUnitSlotCtr::OnDisable() {
    // The toolkit's list of dragged items is emptied with the slot.
    if (isDragging())
        StopDragging(nullptr);
    detection_.Stop();
}

void ReadyToBattleUnitSlotCtr::ShowEmpty() {
    if (goUnitObj_)
        goUnitObj_->SetActive(false);
    // The empty record makes HasUnit false, which also keeps a SlotEffect that is still waiting
    // from showing its effect on an emptied slot.
    p_unit_ = p_unit();
    if (empty_)
        empty_->SetActive(true);
    if (lineS_)
        lineS_->SetActive(false);
    SetRingSpin(-0.6f);
    if (appear_)
        appear_->SetActive(false);
}

void ReadyToBattleUnitSlotCtr::SetRingSpin(float z) {
    SpinSlotRing(lineU_.get(), z);
}

float ReadyToBattleUnitSlotCtr::RingSpin() const {
    return SlotRingSpin(lineU_.get());
}

void ReadyToBattleUnitSlotCtr::SlotInit(const p_unit* unit, ReadyToBattleCtr* owner) {
    // Must be read before p_unit_ is overwritten, since SlotInit2 compares against it to tell a
    // new unit from a redraw of the same one.
    previousUnitId_ = p_unit_.unit_id;
    owner_ = owner;
    if (!unit) {
        ShowEmpty();
        return;
    }
    SlotInit2(unit);
}

void ReadyToBattleUnitSlotCtr::SlotInit2(const p_unit* unit) {
    // A record with unit_id 0 counts as empty, just like null.
    if (!unit || unit->unit_id == 0) {
        ShowEmpty();
        return;
    }
    p_unit_ = *unit;
    if (goUnitObj_)
        goUnitObj_->SetActive(true);
    if (figure_)
        figure_->SetSpineUnit(p_unit_, "GUI", 0.45f, "Idle", true, FigureOrder(slotNum_));
    if (empty_)
        empty_->SetActive(false);
    if (lineS_)
        lineS_->SetActive(true);
    SetRingSpin(-1.5f);
    // Refilling with the same unit plays no effect. A direct call of SlotInit2 compares with the
    // id noted by the last SlotInit.
    if (p_unit_.unit_id != previousUnitId_)
        StartCoroutine(SlotEffect(0));
}

void ReadyToBattleUnitSlotCtr::Blinking_Spine_Red() {
    if (figure_)
        figure_->Blinking_Spine_Red();
}

void ReadyToBattleUnitSlotCtr::Blinking_Spine_Red_Stop() {
    if (figure_)
        figure_->Blinking_Spine_Red_Stop();
}

// The effect object is switched off and, at least 0.05 seconds later, on again, so that it starts
// afresh even if it was already showing.
engine::Routine ReadyToBattleUnitSlotCtr::SlotEffect(float delay) {
    if (appear_)
        appear_->SetActive(false);
    co_await engine::WaitForSeconds{delay + 0.05f};
    // The slot may have been emptied during the wait, hence the second look at the unit.
    if (appear_ && goUnitObj_ && HasUnit())
        appear_->SetActive(true);
}

engine::Routine ReadyToBattleUnitSlotCtr::TouchSlotEffect() {
    engine::Transform* floor = floor_ ? floor_->transform() : nullptr;
    if (!floor)
        co_return;
    // Two yoyo loops of 0.1 seconds go out and back: the floor grows to 1.1 times its scale and
    // returns in 0.2 seconds. The move takes equally long, so waiting for the scale covers both.
    auto scale = engine::DOScale(floor, floor->localScale() * 1.1f, 0.1f);
    scale->SetLoops(2, engine::LoopType::Yoyo);
    auto move = engine::DOLocalMove(floor, {0, -10, 0}, 0.1f);
    move->SetLoops(2, engine::LoopType::Yoyo);
    auto done = scale->WaitForCompletion();
    co_await done;
}

void ReadyToBattleUnitSlotCtr::OnPress(bool pressed) {
    // Every slot holds a unit record (the empty one when empty), so every slot can be dragged.
    BasePress(pressed);
    pressPointerX_ = engine::UICamera::lastEventPosition().x;
    pressSlotPosition_ = transform()->localPosition();
    if (pressed) {
        moved_ = false;
        // With its own collider off, the slot under the pointer can be found as the drop surface
        // instead of the one being dragged.
        engine::UICamera::SetColliderEnabled(gameObject(), false);
        detection_ = StartCoroutine(DetectDrag());
        // Hung beside the slot instead of under it, the floor marker stays in place while the
        // figure is dragged away.
        if (floor_ && transform()->parent())
            floor_->transform()->SetParent(transform()->parent());
        return;
    }
    detection_.Stop();
    engine::UICamera::SetColliderEnabled(gameObject(), true);
    if (moved_)
        return;
    SceneManager* sm = SceneManager::Ins();
    // In the story book scene the slot holding the owner's character_uid ignores taps, so that
    // unit cannot be replaced through the picker. The check covers taps only, not drags.
    if (sm && sm->s_currentScene == SceneManager::S_STORYBOOK_SCENE && owner_ &&
        p_unit_.unit_uid == owner_->character_uid)
        return;
    // TapHandling uses the owner without testing it, so it may only be called with one set.
    if (owner_)
        TapHandling();
}

// Looks once a frame until the limit is passed or the routine is stopped. Pressed at x 200, a
// pointer at 210 is still a tap and one at 211 is a drag; vertical movement does not count.
engine::Routine ReadyToBattleUnitSlotCtr::DetectDrag() {
    while (true) {
        if (std::fabs(pressPointerX_ - engine::UICamera::lastEventPosition().x) > kDragPixels) {
            moved_ = true;
            co_return;
        }
        co_yield nullptr;
    }
}

void ReadyToBattleUnitSlotCtr::OnDragDropRelease(GameObject* surface) {
    if (surface && surface->CompareTag("UNIT_SLOT")) {
        PopUpManager::PlaySound(922015);
        if (auto* other = surface->GetComponent<ReadyToBattleUnitSlotCtr>(); other && other != this) {
            // Both records are copied first, because filling the other slot overwrites the record
            // that Get_Slot_Unit refers to. Dropping a unit on an empty slot passes null back,
            // which empties this one.
            const p_unit mine = p_unit_;
            const p_unit theirs = other->Get_Slot_Unit();
            ReadyToBattleCtr* owner = owner_.get();
            other->SlotInit(mine.unit_id != 0 ? &mine : nullptr, owner);
            SlotInit(theirs.unit_id != 0 ? &theirs : nullptr, owner);
            // Only after both slots hold their new units, as the deck is rebuilt from them.
            if (owner)
                owner->SetSwitch();
        }
    }
    // The slot returns to its place whatever it was dropped on: units change places, slots do not.
    transform()->SetLocalPosition(pressSlotPosition_);
    engine::UICamera::SetColliderEnabled(gameObject(), true);
    if (floor_)
        floor_->transform()->SetParent(transform());
}

void ReadyToBattleUnitSlotCtr::TapHandling() {
    SceneManager* sm = SceneManager::Ins();
    auto& services = PrepServices::Ins();
    const std::string scene = sm ? sm->s_currentScene : std::string();
    if (sm) {
        // Exploration is tested before the scene name and wins over it. A scene that no branch
        // names leaves listState unchanged.
        const bool explore = services.explorePageOpen && services.explorePageOpen() &&
                             sm->popupState == ScenePopupState::EXPLORE;
        if (explore) {
            const bool library = services.exploreInLostLibrary && services.exploreInLostLibrary();
            sm->listState = library ? SortListState::Sortlibrarydeck : SortListState::Sortsimulatordeck;
        } else if (scene == SceneManager::S_MAIN_STORY_SCENE) {
            sm->listState = SortListState::Sortcampaigndeck;
        } else if (scene == SceneManager::S_STORYBOOK_SCENE) {
            sm->listState = SortListState::Sortcharstorydeck;
        } else if (scene == SceneManager::S_GUILD_SCENE) {
            sm->listState = SortListState::Sortguildgvedeck;
        }
    }
    // The screen is moved out of view, not deactivated, so its OnDisable does not run and the
    // touch effect started below can play.
    owner_->transform()->SetLocalPosition({3000, 0, 0});
    const int state = scene == SceneManager::S_STORYBOOK_SCENE ? 1
                      : scene == SceneManager::S_GUILD_SCENE   ? 2
                                                               : 0;
    if (services.openUnitPicker)
        services.openUnitPicker(owner_->GetUnitListPageCtr(), state, slotNum_);
    StartCoroutine(TouchSlotEffect());
}
