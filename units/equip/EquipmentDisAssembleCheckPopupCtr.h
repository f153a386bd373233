// The question before pieces are disassembled: the two material counts with their icons, a warning
// line, and for valuable pieces a second question. It disassembles nothing itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "units/p_equip.h"

class EquipmentDisAssembleCheckPopupCtr : public ScreenCtr<EquipmentDisAssembleCheckPopupCtr> {
  public:
    std::function<void(const std::string& text, std::function<void()> yes)> ask;

    void Awake() override;
    void InitPopup(std::vector<p_equip> pieces, int pieceCount, int pieceCount2,
                   std::function<void()> onConfirm);
    void OnConfirmClick();
    void OnCancelClick();
    const std::vector<p_equip>& targetList() const { return targetList_; }

  private:
    void ConfirmDisassemble();

    std::vector<p_equip> targetList_;
    std::function<void()> onConfirm_;
};
