/*
 * Asks before pieces are disassembled and hands the decision back through a callback. InitPopup
 * stores the pieces and the callback, then lays out the counts; a confirm goes straight to
 * ConfirmDisassemble or through a second question first, while a cancel drops the callback. The
 * stored list drives the warning, the layout and the second question alike.
 */
#include "units/equip/EquipmentDisAssembleCheckPopupCtr.h"

#include "data/TextTranslator.h"
#include "engine/ui/ScreenKit.h"
#include "units/equip/EquipPopupSupport.h"
#include "units/equip/EquipSaleRules.h"

using namespace equip_popup;

void EquipmentDisAssembleCheckPopupCtr::Awake() {
    engine::kit::BindClick(gameObject(), "Buttons/Confirm", this,
                           &EquipmentDisAssembleCheckPopupCtr::OnConfirmClick);
    engine::kit::BindClick(gameObject(), "Buttons/Cancel", this,
                           &EquipmentDisAssembleCheckPopupCtr::OnCancelClick);
    gameObject()->SetActive(false);
}

void EquipmentDisAssembleCheckPopupCtr::InitPopup(std::vector<p_equip> pieces, int pieceCount,
                                                  int pieceCount2, std::function<void()> onConfirm) {
    // The same name is passed to BackOff on both ways out, so a rename has to change all three
    // places.
    BackOn("OnCancelClick", &EquipmentDisAssembleCheckPopupCtr::OnCancelClick);
    onConfirm_ = onConfirm ? std::move(onConfirm) : [] {};
    engine::kit::SetLabel(gameObject(), "PieceCount/Label", std::to_string(pieceCount));
    engine::kit::SetLabel(gameObject(), "PieceCount2/Label", std::to_string(pieceCount2));
    // The list is moved, so everything below must read targetList_, not the emptied parameter.
    targetList_ = std::move(pieces);
    engine::kit::SetLabel(
        gameObject(), "InfomationLabel",
        TextTranslator::GetText(equip_rules::HasValuable(targetList_) ? "EQ_DISASSEMBLE_CAUTION_2"
                                                                      : "EQ_DISASSEMBLE_CAUTION_1"));
    bool plain = false;
    bool own = false;
    // Pieces with unit_id 0 set one flag and all others set the second; together they choose which
    // material icons appear.
    for (const p_equip& piece : targetList_)
        (piece.unit_id == 0 ? plain : own) = true;
    GameObject* root = gameObject();
    auto place = [root](const char* path, bool shown, float x, float y) {
        if (GameObject* go = engine::kit::Child(root, path)) {
            go->SetActive(shown);
            if (shown)
                go->transform()->SetLocalPosition({x, y, 0});
        }
    };
    // A mixed list shows both icons, at x -140 and 140. A single kind stands alone at x 0, and an
    // empty list falls to the first icon, since neither flag is set.
    const bool both = plain && own;
    const bool first = both || !own;
    const bool second = both || own;
    place("Piece", first, both ? -140.0f : 0.0f, 60);
    place("PieceCount", first, both ? -140.0f : 0.0f, -140);
    place("Piece2", second, both ? 140.0f : 0.0f, 60);
    place("PieceCount2", second, both ? 140.0f : 0.0f, -140);
    gameObject()->SetActive(true);
}

void EquipmentDisAssembleCheckPopupCtr::OnConfirmClick() {
    Tap();
    if (!equip_rules::HasValuable(targetList_)) {
        ConfirmDisassemble();
        return;
    }
    // The popup stays open behind the question; it closes only when the answer reaches
    // ConfirmDisassemble.
    Ask(ask, TextTranslator::GetText("EQ_DISASSEMBLE_CAUTION_2"),
        engine::kit::WhileAlive(this,
                                [](EquipmentDisAssembleCheckPopupCtr* me) { me->ConfirmDisassemble(); }));
}

void EquipmentDisAssembleCheckPopupCtr::ConfirmDisassemble() {
    BackOff("OnCancelClick");
    gameObject()->SetActive(false);
    // The callback is moved to a local and run last, after hiding, so it can call InitPopup again
    // without overwriting the function being run or having the reopened popup hidden.
    if (auto action = std::move(onConfirm_))
        action();
}

void EquipmentDisAssembleCheckPopupCtr::OnCancelClick() {
    Tap();
    BackOff("OnCancelClick");
    onConfirm_ = {};
    gameObject()->SetActive(false);
}
