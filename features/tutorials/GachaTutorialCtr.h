// The gacha tutorial: from the lobby's gacha button to the gacha screen, its draw button, the draw's
// question and the draw itself, which the tutorial performs. It has no end of its own: the draw's
// reply reports the tutorial done. Once the draw has finished, on any road, the popup goes, so that
// no cover is left over the gacha screen.
#pragma once

#include <functional>

#include "app/tutorial/TutorialPopupCtr.h"
#include "engine/core/Object.h"

class GachaTutorialCtr : public TutorialPopupCtr {
  public:
    static constexpr int kTutorialId = 891002;
    static constexpr int kDrawGachaId = 900;
    enum class Step : int {
        START = 1,
        GACHA_BUTTON = 2,
        GACHA_INFO = 3,
        GACHA = 5,
        GACHA_CONFIRM = 6,
        GACHA_ON = 7
    };
    using TransformGetter = std::function<engine::Transform*()>;
    // What it points at and performs on the gacha screen; the real screen's unless a test sets them.
    struct Hooks {
        std::function<void()> openGacha;      // the quick-move bar's gacha button
        TransformGetter drawButton;           // the gacha screen's draw button
        std::function<bool()> openQuestion;   // the question of gacha 900; false: none opened
        TransformGetter questionYes;          // the open question's yes button
        std::function<void()> closeQuestion;  // the open question taken down
        std::function<void()> draw;           // the tutorial draw (gacha 900)
        std::function<bool()> drawRunning;    // the draw is on its way
    };
    static Hooks ScreenHooks();
    Hooks hooks = ScreenHooks();

    void Popup(const r_tutorial& row, int step, TransformGetter gachaButton, EndAction endAction);
    using TutorialPopupCtr::Popup;
    void NextStep(engine::GameObject* touched) override;
    Step step() const { return step_; }

    engine::GameObject* gachaButtonHighlight = nullptr;
    engine::GameObject* premiumButtonHighlight = nullptr;
    engine::GameObject* gachaOnButtonHighlight = nullptr;
    engine::GameObject* confirmButtonHighlight = nullptr;

  protected:
    void FindWidgets() override;
    void OnPopup() override;

  private:
    void KeepStep();
    // No question to point at, or the draw over: the popup goes without a step of progress.
    void Leave();
    engine::Routine AfterDraw();
    Step step_ = Step::START;
    TransformGetter gachaButton_;
};
