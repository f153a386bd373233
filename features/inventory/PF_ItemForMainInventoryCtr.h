// The cell of the main inventory's equipment panel: an item icon of one owned piece with a corner
// mark. In the panel's normal mode a tap opens the info popup and a hold of 0.5 s shows the tooltip
// until release; in the sell and disassemble modes a tap ticks or unticks the piece.
#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "units/equip/PF_ItemCtr.h"

class EquipInfoCtr;
class ToolTipCtr;
namespace engine {
class UISprite;
}

enum class StateMarkType : int { NORMAL = 0, CHECK = 1, LOCK = 2, CHARA = 3 };

// The corner mark: "State" with its sprite "State/Icon" and its object "State/Label".
class StateMark {
  public:
    explicit StateMark(engine::GameObject* cell);
    void Set(StateMarkType type);
    StateMarkType state() const { return state_; }

  private:
    engine::GameObject* state_object_ = nullptr;
    engine::UISprite* icon_ = nullptr;
    engine::GameObject* label_ = nullptr;
    StateMarkType state_ = StateMarkType::NORMAL;
};

class PF_ItemForMainInventoryCtr : public PF_ItemCtr {
  public:
    static constexpr float kHoldSeconds = 0.5f;
    using PieceAction = std::function<void(const p_equip&)>;

    bool isSelected = false;
    float iconHeight = 0;
    float iconWidth = 0;

    void Awake() override;
    void InitItem(const p_equip& piece, PieceAction onSelect, PieceAction onUnselect);
    void InitItem(const p_equip& piece, PieceAction onSelect, PieceAction onUnselect,
                  std::function<void(const p_equip&, engine::UISprite*)> onLongPress,
                  std::function<void()> onRelease);
    void SetTooltipCtr(ToolTipCtr* toolTip, EquipInfoCtr* equipInfo);
    // Marks a unit's own unlocked piece.
    void StateCheck();
    void UnSelect();
    void OnPress(bool pressed);
    StateMarkType mark() const { return mark_ ? mark_->state() : StateMarkType::NORMAL; }
    const p_equip* piece() const { return shown_p_equip ? &*shown_p_equip : nullptr; }

  private:
    engine::Routine ToolTipRoutine();

    PieceAction onSelect_;
    PieceAction onUnselect_;
    std::function<void(const p_equip&, engine::UISprite*)> onLongPress_;
    std::function<void()> onRelease_;
    engine::Ref<ToolTipCtr> toolTip_;
    engine::Ref<EquipInfoCtr> equipInfo_;
    std::optional<StateMark> mark_;
    bool pressed_ = false;
};
