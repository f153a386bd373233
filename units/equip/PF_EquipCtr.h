// The icon of one piece of equipment: frame by rarity, picture, tier, enhancement, lock mark and set
// icon. A tap hands the piece to the click action.
#pragma once

#include <functional>
#include <optional>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "units/p_equip.h"

class PF_EquipCtr : public ScreenCtr<PF_EquipCtr> {
  public:
    void init(const p_equip* piece, std::function<void(const p_equip&)> onClick);
    const std::optional<p_equip>& P_equip() const { return piece_; }
    void EquipClick();
    // The frame shown (alpha 1) or hidden (alpha 0), as a list hides its items before replaying them.
    void ItemOn();
    void ItemOff();
    // Restarts the white flash where the icon has one.
    void ItemEffect();
    // The rarity frame's sprite name; empty for a rarity that keeps the frame it had.
    static const char* FrameOf(int rare);

  private:
    std::optional<p_equip> piece_;
    std::function<void(const p_equip&)> onClick_;
    void BindParts() override;
};
