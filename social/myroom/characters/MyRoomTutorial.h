// The MyRoom tutorial: while the player's tutorial stands at the room's (891105), entering the room
// shows the guide's two lines over highlights of the utility furniture and then the decorations; the
// tap on the last line reports the step done, and the player's tutorial moves on once the server has
// accepted it. MyRoomTutorialCtr_Phase1 is a four-step variant of the same objects that ends on a
// button its caller highlights; it reports nothing.
#pragma once

#include <functional>

#include "app/tutorial/TutorialPopupCtr.h"

class MyRoomTutorial : public TutorialPopupCtr {
  public:
    static constexpr int kTutorialId = 891105;
    enum Step : int { NONE = 0, START = 1, EXPLAIN = 2 };

    Step step = NONE;
    engine::GameObject* utilityHighlight = nullptr;
    engine::GameObject* adornmentHighlight = nullptr;
    // Whether the second line is shown (the next tap ends the tutorial).
    bool lastLine = false;

    void NextStep(engine::GameObject* tapped) override;
    void OnClickEnd(engine::GameObject* tapped) override;

  protected:
    void FindWidgets() override;
    void OnPopup() override { BeginTutorial(); }
    void BeginTutorial();
};

class MyRoomTutorialCtr_Phase1 : public TutorialPopupCtr {
  public:
    enum Step : int {
        START = 0,
        UTILITY_FURNITURE = 1,
        ADORNMENT = 2,
        ITEM_GET_INFO = 3,
        ALL_ITEM_GET_BUTTON_HL = 4
    };
    using TargetProvider = std::function<engine::Transform*()>;

    Step step = START;
    engine::GameObject* utilityHighlight = nullptr;
    engine::GameObject* adornmentHighlight = nullptr;
    engine::GameObject* buttonHighlight = nullptr;
    TargetProvider targetProvider;
    std::function<void()> onHighlightClick;

    void Popup(const r_tutorial& row, int startStep, TargetProvider provider,
               std::function<void()> onHighlight, EndAction onDone);
    void NextStep(engine::GameObject* tapped) override;
    void OnClickEnd(engine::GameObject* tapped) override;

  protected:
    void FindWidgets() override;
    void OnPopup() override { BeginTutorial(); }
    void BeginTutorial();
};

// Starts the MyRoom tutorial under the room's interface root when the player's tutorial stands at it
// and the room is open; nothing otherwise.
class MyRoomTutorial* StartMyRoomTutorial();
