// The equipment filter popup: six groups of toggles (rarity, part, branch, enhancement band, limit
// break, enchantment) narrow a list of owned pieces, which goes back to the opener or, in the sale
// mode, is sold after the player confirms. The basic popup holds the toggles; the working popup
// (Ctr2) adds the branches, the candidates and what the filter button does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "units/p_equip.h"

class PF_Equip_Filter_New_Ctr : public ScreenCtr<PF_Equip_Filter_New_Ctr> {
  public:
    static constexpr const char* kOnSprite = "btn_7";
    static constexpr const char* kOffSprite = "btn_7b";

    // One toggle: its button object, its group and the pieces it lets through (none: set options,
    // which take no part in the result).
    struct Toggle {
        const char* button;
        int group;
        std::function<bool(const p_equip&)> passes;
    };
    static const std::vector<Toggle>& Toggles(bool withBranches);
    enum Group { RARE = 0, PART = 1, BRANCH = 2, ENHANCE = 3, LIMITBREAK = 4, ENCHANT = 5, SET = 6 };

    std::string lastToggledButton;
    bool lastToggleState = false;

    void Awake() override;
    void SetAllToggles(bool on);
    void OnToggleClick(engine::GameObject* button);
    void OnSelectAllClick();
    virtual void OnFilterClick() {}
    virtual void OnCancelClick() {}
    bool AllOn() const;
    bool Flag(const std::string& button) const;

  protected:
    virtual bool WithBranches() const { return false; }
    void BindParts() override;
    void RefreshSelectAllLabel();
    void SetToggleSprite(const std::string& button, bool on);

    std::vector<bool> flags_;
};

class PF_Equip_Filter_New_Ctr2 : public PF_Equip_Filter_New_Ctr {
  public:
    using Filtered = std::function<void(const std::vector<p_equip>&)>;

    int filterMode = 0;
    std::vector<p_equip> candidateList;
    Filtered onFiltered;
    // 2: the main inventory's copy, which announces the gold of a sale.
    int state = 0;
    // The yes/no question before a sale; unset: the popup manager's.
    std::function<void(const std::string& text, std::function<void()> yes)> ask;

    void Awake() override;
    void SetFilter(int mode, const std::vector<p_equip>& list, Filtered filtered);
    void SetFilter(int mode, Filtered filtered);
    // The candidates through the six stages, grouped by the last stage first.
    std::vector<p_equip> Filter() const;
    void OnFilterClick() override;
    void OnBackgroundClick();
    bool selling() const { return selling_; }

  protected:
    bool WithBranches() const override { return true; }

  private:
    void Open(int mode, Filtered filtered);
    static engine::Routine SellFiltered(engine::Ref<PF_Equip_Filter_New_Ctr2> self,
                                        std::vector<p_equip> result);
    void HandBack();
    bool selling_ = false;
};
