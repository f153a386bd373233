// The root of "CardInvenScene": three pages under its "UI Root" (the card list, the deck editor and
// the unit detail page), one shown at a time, with the scene manager's back-key stack kept in step;
// the tutorial popups of this scene; the main decks saved when the scene is left, and the scene to
// return to.
#pragma once

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "units/p_unit.h"

class CardListPageCtr;
class HeroDeckMainPage_Ctr;
struct r_unit;

class CardInvenSceneManager : public ScreenCtr<CardInvenSceneManager> {
  public:
    // The scene root while "CardInvenScene" or "MainScene" is current; none elsewhere.
    static CardInvenSceneManager* Ins();

    void Start() override;
    void OnDestroy() override;

    CardListPageCtr* cardListPageCtr() const;
    HeroDeckMainPage_Ctr* heroDeckMainPageCtr() const;
    engine::GameObject* unitInfoPageCtr() const { return unitInfo_.get(); }

    void unitInfoPageOpen(const p_unit& unit, bool fromDeckPage);
    void unitInfoPageOpen(const r_unit& unit);
    void OpenCardListPage(bool rebuild);
    void OpenDeckPage();
    void BackToDeckPage(engine::GameObject*);
    void BackFromUnitInfo(engine::GameObject*);
    void BackFromDeckPage(engine::GameObject*);
    void MainScene(engine::GameObject*);
    void DeackSave();
    void TutorialDeckSave();

    // The tutorial popups of the player's current step.
    void TutorialType();
    void TutorialBattlePath();
    void BattlePath2();
    void TutorialBattlePath3();
    void TutorialCharacterEnhance();
    void TutorialEquipWear();
    void TutorialEquipEnhacne();
    void TutorialLimitBreak();
    void TutorialLink();

    // The scene to go back to: the story map when a ready area is set and the player came from it.
    static const std::string& ReturnScene();
    static bool IsTutorialUnit(const p_unit& unit) { return unit.unit_id == 111065; }

  private:
    void OnDeckSaved();
    void ShowTutorial(const char* templateEntry, const char* controller, int value,
                      std::function<void()> onEnd);
    void ShowPages(bool list, bool deck, bool info);
    void Push(const char* name, void (CardInvenSceneManager::*handler)(engine::GameObject*));
    void Pop(const char* name);
    void QuickMoveBar(bool shown);

    engine::Ref<engine::GameObject> uiRoot_, unitInfo_;
    engine::Ref<CardListPageCtr> cardList_;
    engine::Ref<HeroDeckMainPage_Ctr> deckPage_;
};
