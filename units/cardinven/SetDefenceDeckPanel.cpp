/*
 * Edits a deck that the caller owns, through four slot widgets and a unit list. RefreshSlots fills
 * the widgets from the deck; after that each edit changes a widget first, and
 * SetDeckSlotChangeUpdate copies all the widgets back, then recomputes the power and redraws the
 * button. The deck pointer from InitDefenceDeckPanel must stay valid while the panel is in use.
 * Saving goes through a service hook, which is given a callback that runs onSaved_.
 */
#include "units/cardinven/SetDefenceDeckPanel.h"

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/cardinven/UnitListCell_Ctr.h"

using engine::GameObject;

// Slots are the children of UnitSlot that carry an ArenaDeckSlot, taken in child order. Other
// children, such as DeckSelectButton, use up no number: if a plain child comes first, the next one
// with a slot still gets index 0 and slot number 1.
void SetDefenceDeckPanel::BindParts() {
    if (GameObject* row = engine::kit::Child(gameObject(), "UnitSlot")) {
        size_t found = 0;
        for (int i = 0; i < row->transform()->childCount() && found < slots_.size(); ++i) {
            GameObject* child = row->transform()->GetChild(i)->gameObject();
            if (auto* slot = child->GetComponent<ArenaDeckSlot>()) {
                slot->InitArenaSlot(this, static_cast<int>(found) + 1);
                slots_[found++] = slot;
            }
        }
    }
    if (GameObject* list = engine::kit::Child(gameObject(), "PF_UnitList_Page_ForArena")) {
        list_ = list->GetComponent<ArenaUnitListPage>();
        // The page component is added only if BuildParts succeeds. Otherwise list_ stays empty,
        // which is why its users test it first.
        if (!list_ && UnitListPage_Ctr::BuildParts(list))
            list_ = list->AddComponent<ArenaUnitListPage>();
    }
    if (GameObject* select = engine::kit::Child(gameObject(), "UnitSlot/DeckSelectButton")) {
        engine::kit::OnClick(select, engine::kit::WhileAlive(this, [](SetDefenceDeckPanel* me, GameObject*) {
                                 me->OnDeckSelectButton();
                             }));
    }
    if (GameObject* button = engine::kit::Child(gameObject(), "BottomPanel/Bg/SetDeckButton")) {
        engine::kit::OnClick(button,
                             engine::kit::WhileAlive(this, [](SetDefenceDeckPanel* me, GameObject* clicked) {
                                 // A dimmed button does nothing; the back key still explains why.
                                 if (me->DeckHasUnit())
                                     me->OnSetDeckButton(clicked);
                             }));
    }
}

ArenaUnitListPage* SetDefenceDeckPanel::GetUnitListPageCtr() const {
    return list_.get();
}

p_unit* SetDefenceDeckPanel::Owned(int unit_uid) const {
    UnitDataManager* units = UnitDataManager::Ins();
    return units ? units->FindUnit(unit_uid) : nullptr;
}

void SetDefenceDeckPanel::InitDefenceDeckPanel(const void*, p_deck* deck, std::function<void()> onSaved) {
    Parts();
    // Set before RefreshSlots and ShowSaveButton, since the slots, the power label and the
    // button's dimming are all read from the deck.
    deck_ = deck;
    RefreshSlots();
    onSaved_ = std::move(onSaved);
    ShowSaveButton();
}

// The set-deck button's look, and the back key that saves as the button does.
void SetDefenceDeckPanel::ShowSaveButton() {
    UpdateSetDeckButton();
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        return;
    BackOn("OnSetDeckButton",
           [](SetDefenceDeckPanel* me, GameObject* clicked) { me->OnSetDeckButton(clicked); });
}

void SetDefenceDeckPanel::RefreshSlots() {
    gameObject()->SetActive(true);
    if (SceneManager* sm = SceneManager::Ins())
        sm->listState = SortListState::SortcardinvenList;
    for (size_t i = 0; i < slots_.size(); ++i) {
        // When Owned gives null, the slot is shown empty but the deck keeps its uid until the next
        // edit copies the slots back.
        if (slots_[i])
            slots_[i]->SlotSetUnit(deck_ ? Owned(deck_->slot[i]) : nullptr);
    }
    ShowDeckPower();
    if (list_)
        list_->UnitListUpdate();
}

// Shows the same deck again and registers the back key anew; deck_ and onSaved_ are still those of
// the last InitDefenceDeckPanel.
void SetDefenceDeckPanel::ReturnToUserDeckSelectPanel() {
    RefreshSlots();
    ShowSaveButton();
}

void SetDefenceDeckPanel::ShowDeckPower() {
    UnitDataManager* units = UnitDataManager::Ins();
    // Computed afresh from the deck's slots rather than read from deck_power, so it is right even
    // before the first edit.
    const int power = deck_ && units ? units->DeckAttackPower(*deck_) : 0;
    if (auto* label = engine::kit::LabelAt(gameObject(), "UnitSlot/BattlePower/Label"))
        label->SetText(engine::FormatNumber(power, "N0"));
}

// Looks at the uids in the deck, not at the slot widgets, so after an edit it is correct only once
// the slots have been copied back. Slots 0, 0, 0, 17 count as a deck with a unit.
bool SetDefenceDeckPanel::DeckHasUnit() const {
    if (!deck_)
        return false;
    for (int uid : deck_->slot) {
        if (uid != 0)
            return true;
    }
    return false;
}

void SetDefenceDeckPanel::UpdateSetDeckButton() {
    GameObject* button = engine::kit::Child(gameObject(), "BottomPanel/Bg/SetDeckButton");
    // Changes only the look; the click handler set in BindParts makes its own DeckHasUnit test.
    if (auto* sprite = button ? button->GetComponent<engine::UISprite>() : nullptr)
        sprite->SetAlpha(DeckHasUnit() ? 1.0f : 0.5f);
}

void SetDefenceDeckPanel::OnSetDeckButton(GameObject*) {
    PopUpManager::PlaySound(922006);
    // The button's handler has already ruled out an empty deck, but the back key comes here
    // directly and needs this test and its message.
    if (!DeckHasUnit()) {
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("DEFENSE_DECK_CONDITION_TEXT"));
        return;
    }
    const auto& save = CardInvenServices::Ins().arenaSaveDeck;
    if (!save)
        return;
    save(engine::kit::WhileAlive(this, [](SetDefenceDeckPanel* me) {
        if (me->onSaved_)
            me->onSaved_();
    }));
}

void SetDefenceDeckPanel::OnDeckSelectButton() {
    PopUpManager::PlaySound(922001);
    if (const auto& open = CardInvenServices::Ins().arenaDeckSelectOpen)
        open(gameObject());
}

// Looks for room in the deck but fills the widget, so the two must agree at this point. With slots
// 0, 0, 5, 9 the loop passes 9 and 5 and index 1 takes the unit. A full deck is left unchanged.
void SetDefenceDeckPanel::SelectUnit(UnitListCell_Ctr* cell) {
    const p_unit* unit = cell ? cell->Get_p_unit() : nullptr;
    if (!unit || !deck_)
        return;
    // The highest-numbered empty slot takes the unit.
    for (int i = 3; i >= 0; --i) {
        if (deck_->slot[static_cast<size_t>(i)] == 0) {
            if (ArenaDeckSlot* slot = slots_[static_cast<size_t>(i)])
                slot->SlotSetUnit(unit);
            // This copy back is what puts the new uid into the deck; SlotSetUnit alone does not
            // touch it.
            SetDeckSlotChangeUpdate();
            return;
        }
    }
}

void SetDefenceDeckPanel::UnselectUnit(UnitListCell_Ctr* cell) {
    const p_unit* unit = cell ? cell->Get_p_unit() : nullptr;
    if (!unit)
        return;
    for (ArenaDeckSlot* slot : slots_) {
        // Compared by unit_uid, so the cell and the slot may hold different p_unit objects for the
        // same unit. Only the first match is emptied.
        if (slot && slot->SlotUnit() && slot->SlotUnit()->unit_uid == unit->unit_uid) {
            slot->SlotSetUnit(nullptr);
            SetDeckSlotChangeUpdate();
            return;
        }
    }
}

void SetDefenceDeckPanel::SelectUnitFromSlot(ArenaDeckSlot* slot) {
    if (!slot || !slot->SlotUnit())
        return;
    slot->SlotSetUnit(nullptr);
    SetDeckSlotChangeUpdate();
}

// Overwrites all four entries: widgets holding 12, nothing, 7 and 30 give 12, 0, 7, 30. A missing
// widget also writes 0. The list is told last, once the deck is complete.
void CopySlotsToDeck(const std::array<ArenaDeckSlot*, 4>& slots, p_deck& deck, ArenaUnitListPage* list) {
    for (size_t i = 0; i < slots.size(); ++i) {
        const p_unit* unit = slots[i] ? slots[i]->SlotUnit() : nullptr;
        deck.slot[i] = unit ? unit->unit_uid : 0;
    }
    if (list)
        list->ChangeCardListState(UnitListPageState::State_Arena, 1);
}

// The order counts: DeckAttackPower reads the deck's slots, so they must be copied first, and the
// label and button then read the updated deck.
void SetDefenceDeckPanel::SetDeckSlotChangeUpdate() {
    if (!deck_)
        return;
    CopySlotsToDeck(slots_, *deck_, list_.get());
    UnitDataManager* units = UnitDataManager::Ins();
    deck_->deck_power = units ? units->DeckAttackPower(*deck_) : 0;
    ShowDeckPower();
    UpdateSetDeckButton();
}
