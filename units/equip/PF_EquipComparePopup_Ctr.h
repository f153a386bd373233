// The compare popup of the unit page's equipment tab: the piece the unit wears in a part beside the
// piece chosen in the select popup, laid out alike (the chosen piece's set counted as if it took the
// part), and one button that puts the chosen piece on the wearer.
#pragma once

#include <optional>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "units/p_equip.h"

class UnitInfoPageEquipCtr;

class PF_EquipComparePopup_Ctr : public ScreenCtr<PF_EquipComparePopup_Ctr> {
  public:
    static constexpr const char* kWornColumn = "PopupBG/EquipItem";
    static constexpr const char* kChosenColumn = "PopupBG/SelectItem";

    void SetUnitInfoPageEquipCtr(UnitInfoPageEquipCtr* page);
    void Awake() override;
    void InitPopup(const p_equip& worn, const p_equip& chosen);
    void OnEquipClick();
    void OnEquipResult(int code);
    void CloseImmediately();
    // The back key's close: the popup folds away, then hides. Its background's also gives the
    // closing sound.
    void ClosePopupEffect();
    void ClickBackground();

    const std::optional<p_equip>& worn() const { return worn_; }
    const std::optional<p_equip>& chosen() const { return chosen_; }

  private:
    void HideNow();
    bool closing_ = false;
    std::optional<p_equip> worn_;
    std::optional<p_equip> chosen_;
    int wearerUid_ = 0;
    bool sending_ = false;  // the change is with the server: a second press sends nothing
    engine::Ref<UnitInfoPageEquipCtr> page_;
};
