/*
 * Draws the cell's unit on its card and turns a steady press of one second into a pin that blocks
 * dragging. OnPress starts HoldRoutine, the routine sets held, OnDragDropMove obeys it, and the
 * release clears it.
 */
#include "units/cardinven/DeckPageUnitCell_Ctr.h"

#include <algorithm>
#include <cmath>

#include "app/popup/PopUpManager.h"
#include "engine/core/Time.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "units/widgets/UnitCardCtr.h"

void DeckPageUnitCell_Ctr::Update_Cell() {
    if (engine::GameObject* info = engine::kit::Child(gameObject(), "Info_Button"))
        info->SetActive(unit.has_value());
    if (engine::GameObject* card = engine::kit::Child(gameObject(), "PF_UnitCard_H")) {
        auto* widget = card->GetComponent<UnitCardCtr>();
        if (!widget)
            widget = card->AddComponent<UnitCardCtr>();
        // An empty cell still redraws its card, with a null unit.
        widget->Update_Player_H_Card(unit ? &*unit : nullptr);
    }
}

void DeckPageUnitCell_Ctr::OnPress(bool pressed) {
    engine::UIDragDropItem::OnPress(pressed);
    if (pressed) {
        pressX_ = engine::UICamera::lastEventPosition().x;
        if (unit) {
            pressTimer = 0;
            hold_.Stop();
            hold_ = StartCoroutine(HoldRoutine());
        }
        return;
    }
    held = false;
    hold_.Stop();
}

engine::Routine DeckPageUnitCell_Ctr::HoldRoutine() {
    while (true) {
        pressTimer += engine::Time::deltaTime();
        // Sliding more than 10 sideways from the press point ends the routine, so returning to
        // that point cannot pin the cell until the next press.
        if (std::fabs(engine::UICamera::lastEventPosition().x - pressX_) > 10.0f)
            co_return;
        if (pressTimer > 1.0f) {
            PopUpManager::PlaySound(922001);
            held = true;
            co_return;
        }
        co_yield nullptr;
    }
}

void DeckPageUnitCell_Ctr::OnDragDropMove(engine::Vector2 delta) {
    if (held)
        return;
    engine::UIDragDropItem::OnDragDropMove(delta);
    // The cell runs along one line.
    engine::Vector3 position = transform()->localPosition();
    // This runs after the base move and overrides its result: y returns to 148, and an x of 350
    // ends at 300.
    position.y = 148;
    position.x = std::clamp(position.x, -300.0f, 300.0f);
    transform()->SetLocalPosition(position);
}
