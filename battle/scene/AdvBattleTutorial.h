// AdvBattleTutorial: the guided explanation inside the second tutorial battle (891001): the guide
// says one line after another while highlights point at the enemy's target mark, the attribute
// information, the turn line and, on the second field, the auto and speed buttons. Every step is
// written into the player's tutorial2, which is where the popup opens again.
//
// First part (field 1, from step 1): lines 1 to 14, then the end click hides it. Second part (field 2,
// step 15, on a new component): lines 15 and 16, then the end click hides it.
#pragma once

#include <functional>

#include "app/tutorial/TutorialPopupCtr.h"
#include "engine/tween/Tween.h"

enum class AdvBattleTutorialStep : int {
    START = 0,
    START_2 = 1,
    BATTLE_INFO_1 = 2,
    BATTLE_INFO_2 = 3,
    BATTLE_INFO_3 = 4,
    POPUP_INFO_1 = 5,
    POPUP_INFO_2 = 6,
    POPUP_INFO_3 = 7,
    POPUP_INFO_4 = 8,
    POPUP_INFO_5 = 9,
    BATTLE_INFO_4 = 10,
    SPEED_INFO_1 = 11,
    SPEED_INFO_2 = 12,
    SPEED_INFO_3 = 13,
    SPEED_INFO_4 = 14,
    AUTO = 15,
    SPEEDUP = 16,
    MOVE_TO_CONTENTS = 17,
};

class AdvBattleTutorial : public TutorialPopupCtr {
  public:
    using TransformGetter = std::function<engine::Transform*()>;

    void Popup(const r_tutorial& row, int subStep, TransformGetter getAttributeInfo,
               TransformGetter getTurnLine, TransformGetter getTarget, EndAction endAction);
    void Advance(engine::GameObject* tapped);
    void OnClickEnd(engine::GameObject* tapped) override;

    AdvBattleTutorialStep step = AdvBattleTutorialStep::START;
    // The line shown last (its order number), 0 before the first.
    int shownLine = 0;

    engine::GameObject* goTargetPopupInfo = nullptr;
    engine::GameObject* goAttributePopupInfo1 = nullptr;
    engine::GameObject* goAttributePopupInfo2 = nullptr;
    engine::GameObject* goAttributePopupInfo3 = nullptr;
    engine::GameObject* goAttributeHighlight = nullptr;
    engine::GameObject* goTurnLineHighlight = nullptr;
    engine::GameObject* goTargetHighlight = nullptr;
    engine::GameObject* goAutoButtonHighlight = nullptr;
    engine::GameObject* goSpeedUpButtonHighlight = nullptr;
    engine::GameObject* goContentOpenButton = nullptr;
    engine::GameObject* goContentOpenMove = nullptr;
    engine::GameObject* labelContentOpen = nullptr;

  protected:
    void FindWidgets() override;
    void OnPopup() override;

  private:
    void ShowLine(int line, bool changeFace = true);
    void SetStep(AdvBattleTutorialStep next);
    void Follow(engine::GameObject* highlight, engine::Transform* target);
    void GuideAtY(float y);

    TransformGetter getAttributeInfo_, getTurnLine_, getTarget_;
    engine::TweenPtr bubbleTween_;
};

// Two popups of the unit-purchase tutorial in this tutorial's dress; nothing in the battle makes them.
// The first goes away as the purchase tutorial's third popup does (its end action runs once); the
// second ends like a tutorial popup and then destroys its own object.
class AdvBattleTutorial_Phase1 : public CharacterBuyTutorialCtr_Phase3 {};

class AdvBattleTutorial_Phase2 : public CharacterBuyTutorialCtr_Phase4 {
  public:
    void OnClickEnd(engine::GameObject* tapped) override;
};
