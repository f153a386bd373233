// Picks many pieces at once by rule: ticked rarities, whether enhanced (up to a level) and enchanted
// pieces may go, never locked or worn ones. In the sell mode its Use button hands the chosen pieces
// and their gold to the inventory's sell question. The player's choices are stored and come back at
// each opening.
#pragma once

#include <array>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "units/p_equip.h"

enum class BatchPopupMode : int { SELL = 0, DISASSEMBLE = 1 };

class ItemTooltipCtr;

class EquipmentBatchSellorDisassemblePopupCtr : public ScreenCtr<EquipmentBatchSellorDisassemblePopupCtr> {
  public:
    static constexpr int kPieceItem = 520202;
    static constexpr float kHoldSeconds = 1.0f;
    enum ToggleIndex { SSR = 0, SR, S, R, N, CHARA, ENHANCE, ENCHANT, kToggles };
    struct ToggleRow {
        const char* button;  // under "RareSetting/"
        const char* key;
        int rare;  // the rarity it picks; 0 for the two allowances
    };
    static const std::array<ToggleRow, kToggles>& Toggles();

    BatchPopupMode mode = BatchPopupMode::SELL;
    std::vector<p_equip> sourceList;
    std::vector<p_equip> targetList;
    std::array<bool, kToggles> toggles{};
    int enhanceLimit = 0;
    int limitBreakLimit = 0;
    int totalGold = 0;
    int totalPiece = 0;

    void Awake() override;
    void InitPopup(const std::vector<p_equip>& list, int mode);
    void PanelOnOff(bool on);
    void ResetPopup();
    void RecountTargets();
    void ClickRareButton(engine::GameObject* button);
    void EnhanceSetting();
    void LimitBreakSetting();
    void ClickUseButton();
    void ClickCancelButton();
    void PressPieceIcon(bool pressed);
    bool useEnabled() const { return useEnabled_; }

  private:
    void BindParts() override;
    void SetCheck(int toggle, bool on);
    void UseColour(bool white);
    engine::Routine PieceHold();
    // The item tooltip on "TooltipPanel" (attached when the template has none).
    ItemTooltipCtr* Tooltip();
    bool useEnabled_ = false;
    bool piecePressed_ = false;
};
