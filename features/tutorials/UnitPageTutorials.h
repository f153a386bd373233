// The tutorials on the tutorial unit's detail page in the card inventory: unit enhancement (one
// material in, the enhance button, its question), equipment wear (the equipment cell, the select
// popup's equip button) and equipment enhancement (the weapon, its select popup explained, the
// enhance popup's material and button). Each performs the page's control itself; the page's reply
// moves the player's tutorial on and starts the next one. Once its last step has performed the
// control, the popup goes, so that a refused reply leaves no cover over the page.
#pragma once

#include <functional>

#include "app/tutorial/TutorialPopupCtr.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class PF_EquipCtr;
struct p_equip;

// The unit page's tutorial operations; the page of the card inventory unless a test sets them.
struct UnitPageTutorialHooks {
    using TransformGetter = std::function<engine::Transform*()>;
    std::function<int(int itemId)> itemCount;
    TransformGetter questionYes;          // the open question's yes button
    std::function<void()> closeQuestion;  // the open question taken down
    // enhancement
    TransformGetter materialSlot, enhanceButton;
    std::function<void()> selectMaterial, pressEnhance, enhance;
    // equipment wear
    std::function<PF_EquipCtr*()> tutorialEquip;
    std::function<void(const p_equip&)> openSelectPopup;
    TransformGetter equipButton;
    std::function<void()> wear;
    // equipment enhancement
    std::function<PF_EquipCtr*()> weaponSlot;
    TransformGetter selectPopupIcon, optionList, selectEnhanceButton, firstMaterial, enhancePopupButton;
    std::function<void()> pressSelectEnhance, addMaterial;
    std::function<void(engine::GameObject* by)> pressEnhancePopup;

    static UnitPageTutorialHooks Page();
};

// Shared moves of the three.
class UnitPageTutorial : public TutorialPopupCtr {
  public:
    UnitPageTutorialHooks hooks = UnitPageTutorialHooks::Page();

  protected:
    void Point(engine::GameObject* highlight, engine::Transform* target, float after = 0);
    // The copy of an equipment icon filled with the piece (no touch action of its own).
    static void FillCopy(engine::GameObject* copy, const PF_EquipCtr* from);
    // The last step has performed the page's control: nothing of the popup stays over the page.
    engine::Routine GoAfter(float seconds);
    bool StartAt(int tutorialId, int first, int last, int& step);
    void NextStep(engine::GameObject* touched) override = 0;
};

class CharacterEnhanceTutorialCtr : public UnitPageTutorial {
  public:
    static constexpr int kTutorialId = 891005;
    static constexpr int kMaterialItem = 740101;
    enum class Step : int { START = 1, DRINK_INFO, MATERIAL_SELECT, ENHANCEBUTTON, CONFIRM, ENHANCE_ON };
    void NextStep(engine::GameObject* touched) override;
    Step step() const { return static_cast<Step>(step_); }

    engine::GameObject *characterEnhanceInfo = nullptr, *materialHighlight = nullptr,
                       *enhanceButtonHighlight = nullptr, *confirmHighlight = nullptr;

  protected:
    void FindWidgets() override;
    void OnPopup() override;

  private:
    void CountLabel(int chosen);
    engine::Routine WaitConfirmPopup();
    int step_ = 0;
};

class EquipmentWearTutorial : public UnitPageTutorial {
  public:
    static constexpr int kTutorialId = 891007;
    enum class Step : int { START = 1, EQUIP_TOUCH, BUTTON_EQUIP_WEAR, EQUIP_WEAR };
    void NextStep(engine::GameObject* touched) override;
    Step step() const { return static_cast<Step>(step_); }

    engine::GameObject *equipCopy = nullptr, *equipButtonHighlight = nullptr;

  protected:
    void FindWidgets() override;
    void OnPopup() override;

  private:
    int step_ = 0;
};

class EquipmentEnhanceTutorial : public UnitPageTutorial {
  public:
    static constexpr int kTutorialId = 891008;
    static constexpr int kMaterialItem = 740501;
    enum class Step : int {
        START = 1,
        WEAREQUIP_TOUCH,
        WEAREQUIP_EXPLAIN1,
        WEAREQUIP_EXPLAIN2,
        WEAREQUIP_EXPLAIN3,
        WEAREQUIP_ENHANCE_BTN,
        ENHANCE_MATERIAL_TOUCH,
        EQUIP_ENHANCE,
        ENHANCE_ON,
    };
    void NextStep(engine::GameObject* touched) override;
    Step step() const { return static_cast<Step>(step_); }

    engine::GameObject *equipWearCopy = nullptr, *equipExplainCopy = nullptr, *equipOptionExplain = nullptr,
                       *enhanceButtonHighlight = nullptr, *materialHighlight = nullptr,
                       *enhanceConfirmHighlight = nullptr;

  protected:
    void FindWidgets() override;
    void OnPopup() override;

  private:
    engine::Routine BindColliderLater();
    int step_ = 0;
};
