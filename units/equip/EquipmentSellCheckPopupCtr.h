// The last question before owned pieces are sold for gold: the total, a notice, and for valuable
// pieces a second question. It sells nothing itself; confirming runs the opener's sale.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "units/p_equip.h"

class EquipmentSellCheckPopupCtr : public ScreenCtr<EquipmentSellCheckPopupCtr> {
  public:
    // The yes/no question; `yes` runs on its yes button. Unset: the popup manager's.
    std::function<void(const std::string& text, std::function<void()> yes)> ask;

    void Awake() override;
    void InitPopup(std::vector<p_equip> pieces, int gold, std::function<void()> onConfirm);
    void OnConfirm();
    void Close();
    const std::vector<p_equip>& Pieces() const { return pieces_; }

  private:
    void Finish();

    std::vector<p_equip> pieces_;
    std::function<void()> onConfirm_;
};
