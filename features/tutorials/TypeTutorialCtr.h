// The deck type tutorial: in the lobby it explains unit branches and attributes and points at the
// deck button; in the card-inventory scene it points at the team button, explains the deck page and
// has the player put the guide's unit into the deck, which is then saved. Its end reports the
// tutorial done; the player's tutorial moves on once the server has accepted it.
#pragma once

#include <functional>

#include "app/tutorial/TutorialPopupCtr.h"
#include "engine/core/Object.h"

class TypeTutorialCtr : public TutorialPopupCtr {
  public:
    static constexpr int kTutorialId = 891003;
    static constexpr int kGuideUnitId = 112002;
    enum class Step : int {
        START = 1,
        BRANCH_POPUP = 2,
        ATTRIBUTE_POPUP_1 = 3,
        ATTRIBUTE_POPUP_2 = 4,
        DECKSETTING_START = 5,
        CARDINVENSCENE_TOUCH = 6,
        CARDINVENSCENE_MOVE = 7,
        DECKSETTING_BUTTON = 8,
        DECKSETTING_INFO_1 = 9,
        DECKSETTING_INFO_2 = 10,
        DECKSETTING_INFO_3 = 11,
        CARD_SETTING = 12,
    };
    using TransformGetter = std::function<engine::Transform*()>;
    // What the tutorial points at and performs on the screens under it; the starter fills what its
    // scene has.
    struct Hooks {
        TransformGetter deckButton;           // the lobby quick-move bar's deck button
        std::function<void()> openCardInven;  // loads "CardInvenScene"
        TransformGetter teamButton;           // the card list page's team button
        std::function<void(engine::GameObject* touched)> openDeckPage;
        TransformGetter guideUnitCard;       // the guide unit's card on the deck page
        std::function<void()> putGuideUnit;  // as a touch on that card
        std::function<void()> saveDeck;      // the main deck saved when its list is not empty
        std::function<bool(engine::GameObject* card)> fillGuideCard;  // the owned guide unit's card
    };
    // The real screens' hooks; a starter that gives none (the card inventory) gets these.
    static Hooks ScreenHooks();

    void Popup(const r_tutorial& row, int step, Hooks hooks, EndAction endAction);
    using TutorialPopupCtr::Popup;
    void NextStep(engine::GameObject* touched) override;
    void OnClickEnd(engine::GameObject* touched) override;
    Step step() const { return step_; }

    engine::GameObject* branchPopupInfo = nullptr;
    engine::GameObject* attributePopupInfo = nullptr;
    engine::GameObject* deckButton = nullptr;
    engine::GameObject* deckSettingButton = nullptr;
    engine::GameObject* unitCard = nullptr;

  protected:
    void FindWidgets() override;
    void OnPopup() override;

  private:
    void Line(int order);
    void Point(engine::GameObject* highlight, const TransformGetter& target);
    Step step_ = Step::START;
    Hooks hooks_;
};
