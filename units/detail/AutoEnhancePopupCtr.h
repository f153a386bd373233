// The enhancement tab's auto enhance popup: picks, for each kind the player keeps selected, just
// enough drinks to bring attack, HP and defence to their last level, All drinks first; shows the
// values before and after and the price, sends the choice and hands the result to the tab.
#pragma once

#include <array>
#include <optional>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "units/detail/EnhanceRules.h"
#include "units/p_unit.h"

class UnitInfoPageEnhanceCtr;
struct MasterTables;

class AutoEnhancePopupCtr : public ScreenCtr<AutoEnhancePopupCtr> {
  public:
    // The item buttons below the popup, in the order attack, HP, defence, All.
    static constexpr const char* kItemPaths[4] = {"BG/Items/Atk", "BG/Items/Hp", "BG/Items/Def",
                                                  "BG/Items/All"};

    void InitData(const p_unit& unit);
    void OnClickItem(engine::GameObject* clicked);
    void OnClickEnhance(engine::GameObject* clicked);
    void ClosePopup();

    const DrinkCounts& chosen() const { return chosen_; }
    const std::array<bool, 4>& selected() const { return selected_; }
    int Price() const { return pricePerDrink_ * chosen_.Total(); }

    engine::Ref<UnitInfoPageEnhanceCtr> unitInfoPageEnhanceCtr;
    const MasterTables* tables = nullptr;

  private:
    void Choose();
    void RefreshItemMarks();
    engine::Routine EnhanceRoutine();
    const MasterTables& Tables() const;
    int Gold() const;

    void BindParts() override;
    std::optional<p_unit> unit_;
    std::array<bool, 4> selected_{true, true, true, true};
    DrinkCounts owned_, chosen_;
    int pricePerDrink_ = 0;
};
