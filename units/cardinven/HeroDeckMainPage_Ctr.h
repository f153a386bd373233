// The deck editor of the card inventory scene: one of the player's main decks at a time, its four
// slots, its combat power and name, and below them the player's units as cards, the deck's members
// first. Taps, long presses, slot drags, the filters, the sort popup and the rename popup change the
// main decks held by UnitDataManager in place; the scene sends them when it is left.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "units/DeckRecords.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/UnitSort.h"

class CardInvenUnitSlotCtr;
class PF_Sort_Popup_Ctr;
class UnitCardCtr;

namespace engine {
class UIGrid;
class UIInput;
class UILabel;
class UIScrollView;
class UISprite;
}  // namespace engine

class HeroDeckMainPage_Ctr : public ScreenCtr<HeroDeckMainPage_Ctr> {
  public:
    static constexpr float kLongPressSeconds = 0.5f;

    // --- the page ---
    void OpenWindow();
    void CloseWindow();
    void UpdateDeckPage();
    void ListUpdate();
    void FirstInit_HeroDeckMainPage() {}

    // --- decks and slots ---
    void SwitchUnit_inDeck(const p_unit* unit, int = 0);
    void AfterDragSwitchingDeckCard();
    void AfterSwitchingDeckCard() { UpdateDeckPage(); }
    bool EmptySwitch_Check() const;
    int Get_Now_SelectedDeck() const { return deckIndex; }
    UnitDataManager::DeckType Get_Now_ViewingDeckType() const { return viewingDeckType; }
    CardInvenUnitSlotCtr* FindCardInvenUnitSlotCtr(const p_unit& unit) const;
    void OnSlotClick(CardInvenUnitSlotCtr* slot);
    void OnPreviousDeck();
    void OnNextDeck();

    // --- the card list ---
    void OnCardPress(engine::GameObject* card, bool pressed);
    void OnCardTap(engine::GameObject* card);
    void OnAttributeToggle(int index);  // 0..2
    void OnBranchToggle(int index);     // 0..2
    void SetSortKind(int top, int bottom) { sortKind = SortKindFor(top, bottom, sortKind); }
    void OnSortButton();
    void OnSortChosen(int top, int bottom);

    // --- rename ---
    void OnRenameButton();
    void OnRenameConfirm();
    void CloseRenamePopup();

    // --- tutorials and the top bar ---
    engine::Transform* TutorialCardTrn() const;
    void TutorialCardSetting();
    void BackButtonRegisterAndTitle();
    void Click_List_Button();

    // The decks edited: the manager's own list once the page has been set up, else empty.
    std::vector<p_deck>& mainDeckList();
    bool IsSetUp() const { return deckPageRoot_.get() != nullptr; }

    UnitDataManager::DeckType viewingDeckType = UnitDataManager::DeckType::MAIN_DECK;
    int deckIndex = 0;
    int deckPower = 0;
    SortKind sortKind = SortKind::GET_ASC;
    UnitFilters filters;
    // The listed units, in list order: rows of the page's own copy of the player's units.
    std::vector<p_unit*> unitList;
    std::vector<UnitCardCtr*> cardList;
    engine::Ref<CardInvenUnitSlotCtr> selectedSlot;
    std::array<engine::Ref<CardInvenUnitSlotCtr>, 4> deckSlots;
    float pressTimer = 0;

  private:
    void FindWidgets();
    void ShowDeckTab();
    void StoreDeckNumber();
    p_deck* ShownDeck();
    p_unit* OwnedUnit(int unit_uid) const;
    void DrawFilterIcons();
    void OnDeckPageBack(engine::GameObject*);
    void RefuseFirstUnit();
    engine::Routine LongPressRoutine(engine::Ref<engine::GameObject> card);
    engine::Routine RepositionRoutine();
    UnitDataManager* Units() const;

    engine::Ref<engine::GameObject> deckPageRoot_, deckSelectSet_, renamePopup_, cardGrid_, cardTemplate_;
    std::array<engine::Ref<engine::UISprite>, 4> deckTabs_;
    std::array<engine::Ref<engine::UISprite>, 6> filterIcons_;
    engine::Ref<engine::UILabel> deckNameLabel_, battlePowerLabel_, nameHintLabel_;
    engine::Ref<engine::UIInput> nameInput_;
    engine::Ref<engine::UIScrollView> cardScrollView_;
    engine::Ref<PF_Sort_Popup_Ctr> sortPopup_;
    engine::Coroutine pressRoutine_;
    // The page's own empty list, edited until the first set-up binds the manager's.
    std::vector<p_deck> ownDecks_;
    // The player's units as the list was last drawn. A refresh that replaces the manager's table
    // leaves them standing; a tap finds its unit again among those the player holds now.
    std::vector<p_unit> listedRows_;
};
