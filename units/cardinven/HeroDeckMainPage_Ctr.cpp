/*
 * Edits the manager's main decks in place and redraws from them after each change. OpenWindow
 * looks up the widgets once, then UpdateDeckPage draws name, slots and power and ends in
 * ListUpdate, which copies the player's units, filters and sorts them and fills the cards. Taps
 * and slot clicks meet in SwitchUnit_inDeck, while drags go through AfterDragSwitchingDeckCard;
 * both guard the first slot of the first deck. The unit pointers in unitList point into
 * listedRows_, so the two must be refilled together.
 */
#include "units/cardinven/HeroDeckMainPage_Ctr.h"

#include <algorithm>
#include <cmath>

#include "app/popup/PF_Sort_Popup_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/cardinven/CardInvenUnitSlotCtr.h"
#include "units/cardinven/DeckNames.h"
#include "units/cardinven/UnitVoices.h"
#include "units/widgets/UnitCardCtr.h"

using engine::GameObject;

namespace {

constexpr int kSlots = UnitDataManager::MAX_DECKUNIT_COUNT;

void StopVoice() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->DestroyVoice();
}

}  // namespace

UnitDataManager* HeroDeckMainPage_Ctr::Units() const {
    return UnitDataManager::Ins();
}

// Returns a reference, so edits reach the manager's decks directly. Before set-up, or without a
// manager, it is the page's own list.
std::vector<p_deck>& HeroDeckMainPage_Ctr::mainDeckList() {
    UnitDataManager* units = Units();
    return IsSetUp() && units ? units->player_MainDeckList : ownDecks_;
}

// Null when deckIndex lies outside the deck list, so callers test it before touching slots. The
// pointer goes straight into the list and must not be kept across a change of that list.
p_deck* HeroDeckMainPage_Ctr::ShownDeck() {
    auto& decks = mainDeckList();
    if (deckIndex < 0 || deckIndex >= static_cast<int>(decks.size()))
        return nullptr;
    return &decks[static_cast<size_t>(deckIndex)];
}

// Asks the manager's current table, not the page's copy, so null means the player no longer holds
// the unit.
p_unit* HeroDeckMainPage_Ctr::OwnedUnit(int unit_uid) const {
    UnitDataManager* units = UnitDataManager::Ins();
    return units ? units->FindUnit(unit_uid) : nullptr;
}

// Runs its body once: deckPageRoot_ is set near the end and serves as the done mark. When the root
// is not found the mark stays empty, and the next OpenWindow tries again.
void HeroDeckMainPage_Ctr::FindWidgets() {
    if (deckPageRoot_)
        return;
    GameObject* page = gameObject();
    GameObject* root = engine::kit::Child(page, "Top/DeckPage");
    if (!root) {
        engine::Debug::LogError("HeroDeckMainPage_Ctr: no Top/DeckPage");
        return;
    }
    deckSelectSet_ = engine::kit::Child(root, "DeckSelectButton_Set");
    for (int i = 0; i < 4; ++i)
        deckTabs_[static_cast<size_t>(i)] =
            engine::kit::Widget<engine::UISprite>(deckSelectSet_.get(), "DeckPos" + std::to_string(i + 1));
    deckNameLabel_ = engine::kit::Widget<engine::UILabel>(deckSelectSet_.get(), "DeckName/Txt");
    battlePowerLabel_ = engine::kit::Widget<engine::UILabel>(page, "Top/BattlePower/Label");
    if (GameObject* slots = engine::kit::Child(root, "DeckUnitPosition/UnitSlot")) {
        for (int i = 0; i < kSlots && i < slots->transform()->childCount(); ++i) {
            GameObject* go = slots->transform()->GetChild(i)->gameObject();
            auto* slot = go->GetComponent<CardInvenUnitSlotCtr>();
            if (!slot)
                slot = go->AddComponent<CardInvenUnitSlotCtr>();
            slot->slotNum = i;
            slot->SlotInit();
            slot->onDropped = engine::kit::WhileAlive(
                this, [](HeroDeckMainPage_Ctr* me) { me->AfterDragSwitchingDeckCard(); });
            // The click handler captures a Ref instead of the raw slot pointer; OnSlotClick
            // accepts a null slot.
            engine::Ref<CardInvenUnitSlotCtr> slotRef(slot);
            engine::kit::OnClick(
                go, engine::kit::WhileAlive(this, [slotRef](HeroDeckMainPage_Ctr* me, GameObject*) {
                    me->OnSlotClick(slotRef.get());
                }));
            deckSlots[static_cast<size_t>(i)] = slot;
        }
    }
    cardScrollView_ = engine::kit::Widget<engine::UIScrollView>(page, "Sprite/Scroll View");
    cardGrid_ = engine::kit::Child(page, "Sprite/Scroll View/Grid");
    cardTemplate_ = engine::kit::Child(cardGrid_.get(), "PF_UnitCard_R");
    // Both filter rows share one numbering: attributes take 0 to 2, branches 3 to 5.
    // "Top/Branch/2" is i = 1 and so lands at index 4, the same index OnBranchToggle flips.
    for (int i = 0; i < 3; ++i) {
        filterIcons_[static_cast<size_t>(i)] =
            engine::kit::Widget<engine::UISprite>(page, "Top/Attribute/" + std::to_string(i + 1));
        filterIcons_[static_cast<size_t>(3 + i)] =
            engine::kit::Widget<engine::UISprite>(page, "Top/Branch/" + std::to_string(i + 1));
        engine::kit::OnClick(engine::kit::Child(page, "Top/Attribute/" + std::to_string(i + 1)),
                             engine::kit::WhileAlive(this, [i](HeroDeckMainPage_Ctr* me, GameObject*) {
                                 me->OnAttributeToggle(i);
                             }));
        engine::kit::OnClick(engine::kit::Child(page, "Top/Branch/" + std::to_string(i + 1)),
                             engine::kit::WhileAlive(this, [i](HeroDeckMainPage_Ctr* me, GameObject*) {
                                 me->OnBranchToggle(i);
                             }));
    }
    renamePopup_ = engine::kit::Child(page, "DeckNameChangePopup");
    nameInput_ = engine::kit::Widget<engine::UIInput>(renamePopup_.get(), "NameTxt/Word_Input");
    nameHintLabel_ = engine::kit::Widget<engine::UILabel>(renamePopup_.get(), "NameTxt/Word_Input/Label");

    // Page placement, the remembered deck, the list's starting state.
    viewingDeckType = UnitDataManager::DeckType::MAIN_DECK;
    transform()->SetLocalPosition({0, 0, 0});
    // The stored number counts from 1, so a stored 3 opens index 2. A stored 0 gives -1 here,
    // which the range check at the end of set-up turns into 0.
    deckIndex = engine::PlayerPrefs::HasKey("Current_deck_no")
                    ? engine::PlayerPrefs::GetInt("Current_deck_no") - 1
                    : 0;
    unitList.clear();
    filters.Reset();

    engine::kit::OnClick(
        engine::kit::Child(deckSelectSet_.get(), "LeftBtn"),
        engine::kit::WhileAlive(this, [](HeroDeckMainPage_Ctr* me, GameObject*) { me->OnPreviousDeck(); }));
    engine::kit::OnClick(
        engine::kit::Child(deckSelectSet_.get(), "RightBtn"),
        engine::kit::WhileAlive(this, [](HeroDeckMainPage_Ctr* me, GameObject*) { me->OnNextDeck(); }));
    engine::kit::OnClick(
        engine::kit::Child(deckSelectSet_.get(), "DeckName/ChangeNameBtn"),
        engine::kit::WhileAlive(this, [](HeroDeckMainPage_Ctr* me, GameObject*) { me->OnRenameButton(); }));
    engine::kit::OnClick(
        engine::kit::Child(renamePopup_.get(), "yes_button"),
        engine::kit::WhileAlive(this, [](HeroDeckMainPage_Ctr* me, GameObject*) { me->OnRenameConfirm(); }));
    engine::kit::OnClick(
        engine::kit::Child(renamePopup_.get(), "BGsprite"),
        engine::kit::WhileAlive(this, [](HeroDeckMainPage_Ctr* me, GameObject*) { me->CloseRenamePopup(); }));
    engine::kit::OnClick(
        engine::kit::Child(page, "Top/Sort"),
        engine::kit::WhileAlive(this, [](HeroDeckMainPage_Ctr* me, GameObject*) { me->OnSortButton(); }));
    if (SceneManager* sm = SceneManager::Ins()) {
        sm->listTopState = static_cast<int>(SortListKind::Sortcardinvendeck);
        sm->listBottomState = static_cast<int>(SortListKind::Sortcardinvendeck);
    }
    if (GameObject* popup = engine::kit::Child(page, "PF_Sort_Popup")) {
        sortPopup_ = popup->GetComponent<PF_Sort_Popup_Ctr>();
        if (!sortPopup_)
            sortPopup_ = popup->AddComponent<PF_Sort_Popup_Ctr>();
        sortPopup_->InitPopup(
            SortPopupKind::CHAR,
            engine::kit::WhileAlive(
                this, [](HeroDeckMainPage_Ctr* me, int top, int bottom) { me->OnSortChosen(top, bottom); }));
    }
    // From here IsSetUp() is true and mainDeckList() returns the manager's decks. The range check
    // below depends on that: against the page's own empty list, any index would be out of range
    // and fall back to 0.
    deckPageRoot_ = root;
    BackButtonRegisterAndTitle();
    // The decks the page edits are the manager's own from now on.
    viewingDeckType = UnitDataManager::DeckType::MAIN_DECK;
    // A stored number past the decks held (another screen's, or fewer decks) shows the first.
    if (deckIndex < 0 || deckIndex >= static_cast<int>(mainDeckList().size()))
        deckIndex = 0;
    ShowDeckTab();
}

// FindWidgets comes first because UpdateDeckPage draws through the widgets and reads the deck list
// that it binds.
void HeroDeckMainPage_Ctr::OpenWindow() {
    FindWidgets();
    gameObject()->SetActive(true);
    sortKind = SortKind::GET_ASC;
    UpdateDeckPage();
    if (auto* panel = gameObject()->GetComponent<engine::UIPanel>())
        engine::DOFade(panel, 1.0f, 0.2f);
}

// Fades the panel out but leaves the object active, and the deck index and lists as they are.
void HeroDeckMainPage_Ctr::CloseWindow() {
    if (auto* panel = gameObject()->GetComponent<engine::UIPanel>())
        engine::DOFade(panel, 0.0f, 0.2f);
}

void HeroDeckMainPage_Ctr::ShowDeckTab() {
    for (int i = 0; i < 4; ++i) {
        if (auto* tab = deckTabs_[static_cast<size_t>(i)].get())
            tab->SetSpriteName(i == deckIndex ? "deck_tab" : "deck_tab_b");
    }
}

// Stores the index plus one, the counterpart of the minus one in FindWidgets.
void HeroDeckMainPage_Ctr::StoreDeckNumber() {
    engine::PlayerPrefs::SetInt("Current_deck_no", deckIndex + 1);
}

// The full redraw after a change to the deck, its slots or the sort order. It reads the deck
// afresh, so a slot widget that shows something else, as after a refused drag, is put back to what
// the deck holds.
void HeroDeckMainPage_Ctr::UpdateDeckPage() {
    if (deckNameLabel_)
        deckNameLabel_->SetText(StoredDeckName(deckIndex));
    p_deck* deck = ShownDeck();
    UnitDataManager* units = Units();
    for (int i = 0; i < kSlots; ++i) {
        // A slot whose unit the player no longer holds is drawn empty, but its uid stays in the
        // deck.
        p_unit* unit = deck ? OwnedUnit(deck->slot[static_cast<size_t>(i)]) : nullptr;
        // The second argument swaps the two middle places: slots 0, 1, 2, 3 give 0, 2, 1, 3.
        if (auto* slot = deckSlots[static_cast<size_t>(i)].get())
            slot->SlotInit(unit, i / 2 + (i % 2) * 2);
    }
    deckPower = deck && units ? units->DeckAttackPower(*deck) : 0;
    if (battlePowerLabel_)
        battlePowerLabel_->SetText(engine::FormatNumber(deckPower, "N0"));
    for (p_unit* unit : unitList) {
        // Empty slots hold 0, so without the test for 0 a unit with uid 0 would count as a member
        // of any deck with a gap.
        const bool inDeck =
            deck && unit->unit_uid != 0 && CommonUtil::ArrayContains(deck->slot, unit->unit_uid);
        unit->list_state = inDeck ? UnitListState::UNIT_USE : UnitListState::UNIT;
    }
    ListUpdate();
}

// Rebuilds the list and its cards without touching slots, name or power, which is enough for a
// filter change. Without a manager it returns at once and the previous list stays.
void HeroDeckMainPage_Ctr::ListUpdate() {
    UnitDataManager* units = Units();
    if (!units)
        return;
    // The views sort a list of their own; the manager's list keeps the server's order.
    listedRows_ = units->p_Unit_List;
    // These pointers lead into listedRows_. Assigning that vector makes the old entries of
    // unitList stale, so nothing may read unitList until it is refilled below.
    std::vector<p_unit*> listed = filters.Remove(PointersTo(listedRows_));
    const p_deck* deck = ShownDeck();
    std::vector<p_unit*> members, others;
    for (p_unit* unit : listed) {
        (deck && CommonUtil::ArrayContains(deck->slot, unit->unit_uid) ? members : others).push_back(unit);
    }
    sortKind = StoredSortKind(UnitListSortContext::CARDINVEN_DECK, sortKind);
    // Members and others are sorted apart and joined afterwards, which keeps the deck's units in
    // front under every sort kind.
    members = SortUnits(members, sortKind, *units);
    others = SortUnits(others, sortKind, *units);
    unitList.clear();
    for (p_unit* unit : members) {
        unit->list_state = UnitListState::UNIT_USE;
        unitList.push_back(unit);
    }
    unitList.insert(unitList.end(), others.begin(), others.end());

    // cardList runs parallel to unitList, entry for entry, but is left shorter when the grid is
    // absent or a cell cannot be made. Code that walks both has to check both sizes.
    cardList.clear();
    GameObject* grid = cardGrid_.get();
    if (!grid)
        return;
    for (size_t i = 0; i < unitList.size(); ++i) {
        GameObject* cell = nullptr;
        // Existing children are reused before new ones are cloned. With 5 children and 8 units, 5
        // are redrawn and 3 cloned; with 3 units, the last 2 are hidden after the loop. The
        // template is itself looked up inside the grid, so it can serve as a cell too.
        if (grid->transform()->childCount() > static_cast<int>(i)) {
            cell = grid->transform()->GetChild(static_cast<int>(i))->gameObject();
        } else if (cardTemplate_) {
            cell = engine::Instantiate(cardTemplate_.get(), grid->transform());
        }
        if (!cell)
            break;
        cell->transform()->SetParent(grid->transform());
        cell->transform()->SetLocalPosition({0, 0, 0});
        cell->transform()->SetLocalScale({1.425f, 1.425f, 1.425f});
        auto* card = cell->GetComponent<UnitCardCtr>();
        if (!card)
            card = cell->AddComponent<UnitCardCtr>();
        cardList.push_back(card);
        cell->SetActive(true);
        if (GameObject* select = engine::kit::Child(cell, "Select"))
            select->SetActive(deck && CommonUtil::ArrayContains(deck->slot, unitList[i]->unit_uid));
        card->Update_Player_R_Card(unitList[i], true);
        // Replaced, so a reused card never carries two listeners.
        engine::UIEventListener::Get(cell)->onPress = engine::kit::WhileAlive(
            this,
            [](HeroDeckMainPage_Ctr* me, GameObject* pressed, bool down) { me->OnCardPress(pressed, down); });
    }
    for (int i = static_cast<int>(unitList.size()); i < grid->transform()->childCount(); ++i)
        grid->transform()->GetChild(i)->gameObject()->SetActive(false);
    StartCoroutine(RepositionRoutine());
}

// The layout comes after a yield, so card positions are not final when ListUpdate returns. The
// grid is arranged before the scroll view is reset, so that the reset works on the new
// arrangement.
engine::Routine HeroDeckMainPage_Ctr::RepositionRoutine() {
    co_yield nullptr;
    if (GameObject* grid = cardGrid_.get()) {
        if (auto* layout = grid->GetComponent<engine::UIGrid>())
            layout->Reposition();
        if (auto* view = cardScrollView_.get()) {
            if (auto* panel = view->gameObject()->GetComponent<engine::UIPanel>())
                panel->SetClipOffset({0, 0});
            view->transform()->SetLocalPosition({0, 0, 0});
            view->ResetPosition();
        }
        if (const auto& effect = CardInvenServices::Ins().gridItemEffect)
            effect(grid);
    }
}

// Stops at the first deck without wrapping round.
void HeroDeckMainPage_Ctr::OnPreviousDeck() {
    if (deckIndex <= 0)
        return;
    --deckIndex;
    ShowDeckTab();
    StoreDeckNumber();
    UpdateDeckPage();
}

void HeroDeckMainPage_Ctr::OnNextDeck() {
    // The arrows stay within the decks the player holds.
    if (deckIndex > 2 || deckIndex + 1 >= static_cast<int>(mainDeckList().size()))
        return;
    // The index changes before the three calls because each of them reads it. The limit of index 3
    // matches the four tabs; with two decks held, the arrow already stops at index 1.
    ++deckIndex;
    ShowDeckTab();
    StoreDeckNumber();
    UpdateDeckPage();
}

// Sorts a press into tap, long press or scroll through pressTimer. LongPressRoutine counts it down
// from kLongPressSeconds; a release while it is above zero is a tap. A release after 0.2 seconds
// leaves about 0.3 and taps, while after 0.6 seconds the timer is below zero and the long press
// has already acted. Scrolling sets it to exactly 0, which counts as neither.
void HeroDeckMainPage_Ctr::OnCardPress(GameObject* card, bool pressed) {
    if (cardScrollView_ && cardScrollView_->isDragging()) {
        pressTimer = 0;
        return;
    }
    if (pressed) {
        pressRoutine_.Stop();
        pressRoutine_ = StartCoroutine(LongPressRoutine(engine::Ref<GameObject>(card)));
        return;
    }
    pressRoutine_.Stop();
    if (pressTimer > 0)
        OnCardTap(card);
}

engine::Routine HeroDeckMainPage_Ctr::LongPressRoutine(engine::Ref<GameObject> card) {
    pressTimer = kLongPressSeconds;
    while (pressTimer >= 0) {
        // Once scrolling starts, the press is given up for good, so resting the finger afterwards
        // does not open the unit.
        if (cardScrollView_ && cardScrollView_->isDragging()) {
            pressTimer = 0;
            co_return;
        }
        pressTimer -= engine::Time::deltaTime();
        co_yield nullptr;
    }
    // Gives up this page's back entry and sets the list state before the unit page opens.
    OnDeckPageBack(nullptr);
    const UnitCardCtr* shown = card ? card->GetComponent<UnitCardCtr>() : nullptr;
    const p_unit* unit = shown ? shown->GetUnitCard_P_Unit() : nullptr;
    // The card shows a row of the page's copy, so the unit is looked up again by uid. If the
    // player no longer holds it, no unit page opens.
    p_unit* owned = unit ? OwnedUnit(unit->unit_uid) : nullptr;
    if (CardInvenSceneManager* scene = CardInvenSceneManager::Ins(); scene && owned)
        scene->unitInfoPageOpen(*owned, true);
    PopUpManager::PlaySound(922001);
}

// Toggles a unit: a member leaves the deck, another unit goes into the first empty slot, and with
// no empty slot nothing changes. In both cases selectedSlot is set first, because
// SwitchUnit_inDeck takes its target from there.
void HeroDeckMainPage_Ctr::OnCardTap(GameObject* card) {
    // A negative timer means the long press already handled this touch. Zero, the field's starting
    // value, passes, so TutorialCardSetting can call this without a press.
    if (pressTimer < 0)
        return;
    PopUpManager::PlaySound(922001);
    const UnitCardCtr* shown = card ? card->GetComponent<UnitCardCtr>() : nullptr;
    const p_unit* cardUnit = shown ? shown->GetUnitCard_P_Unit() : nullptr;
    if (!cardUnit)
        return;
    // Matching goes by uid rather than by pointer, since several copies of the same unit exist.
    auto it = std::find_if(unitList.begin(), unitList.end(),
                           [&](const p_unit* u) { return u->unit_uid == cardUnit->unit_uid; });
    if (it == unitList.end())
        return;
    p_unit* unit = *it;
    // A refresh took the unit away since the list was drawn: the list shows what the player holds.
    if (!OwnedUnit(unit->unit_uid)) {
        UpdateDeckPage();
        return;
    }
    if (unit->list_state == UnitListState::UNIT_USE) {
        for (auto& slot : deckSlots) {
            if (slot && slot->GetUnitInfo() && slot->GetUnitInfo()->unit_uid == unit->unit_uid) {
                selectedSlot = slot.get();
                SwitchUnit_inDeck(nullptr);
                return;
            }
        }
        return;
    }
    for (auto& slot : deckSlots) {
        if (slot && !slot->GetUnitInfo()) {
            selectedSlot = slot.get();
            SwitchUnit_inDeck(unit);
            StopVoice();
            PlaySettingVoice(*unit);
            return;
        }
    }
}

// A click on a filled slot takes its unit out; a click on an empty one merely selects it.
void HeroDeckMainPage_Ctr::OnSlotClick(CardInvenUnitSlotCtr* slot) {
    selectedSlot = slot;
    if (slot && slot->GetUnitInfo())
        SwitchUnit_inDeck(nullptr);
}

void HeroDeckMainPage_Ctr::RefuseFirstUnit() {
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("POPUP_FIRST_MAIN_UNIT_NOT_REMOVE"));
}

// Puts the unit into the selected slot, or empties that slot when the unit is null. A unit already
// elsewhere in the deck changes places with the selected one, so no uid appears twice. With slots
// 7, 8, 0, 9, selecting the slot of 8 and passing 9 gives 7, 9, 0, 8.
void HeroDeckMainPage_Ctr::SwitchUnit_inDeck(const p_unit* unit, int) {
    PopUpManager::PlaySound(922015);
    p_deck* deck = ShownDeck();
    if (!deck)
        return;
    auto& slots = deck->slot;
    CardInvenUnitSlotCtr* selected = selectedSlot.get();
    const p_unit* selectedUnit = selected ? selected->GetUnitInfo() : nullptr;
    size_t a = 0;
    // A filled slot is located by its unit's uid in the deck, an empty one by its widget's
    // position, since a uid search could not tell two empty slots apart.
    if (selectedUnit) {
        auto at = std::find(slots.begin(), slots.end(), selectedUnit->unit_uid);
        a = at == slots.end() ? 0 : static_cast<size_t>(at - slots.begin());
    } else {
        for (size_t i = 0; i < deckSlots.size(); ++i) {
            if (deckSlots[i].get() == selected)
                a = i;
        }
    }
    // The first slot of the first deck always keeps a unit: taking its unit out is refused.
    if (deckIndex == 0 && a == 0 && slots[0] != 0 && (!unit || unit->unit_uid != slots[0])) {
        RefuseFirstUnit();
        return;
    }
    if (unit) {
        auto at = std::find(slots.begin(), slots.end(), unit->unit_uid);
        if (at != slots.end()) {
            const size_t i = static_cast<size_t>(at - slots.begin());
            // The same rule from the other side: a unit sitting in the protected slot may not be
            // moved to another one.
            if (deckIndex == 0 && i == 0) {
                RefuseFirstUnit();
                return;
            }
            // The old place of the incoming unit receives the displaced unit, or 0 when the
            // selected slot was empty.
            slots[i] = selectedUnit ? selectedUnit->unit_uid : 0;
        }
    }
    slots[a] = unit ? unit->unit_uid : 0;
    // The redraw follows the last use of the unit pointer, because it refills listedRows_, into
    // which that pointer may lead.
    UpdateDeckPage();
    if (auto* slot = a < deckSlots.size() ? deckSlots[a].get() : nullptr)
        slot->StartCoroutine(slot->SlotEffect(0));
}

// After a drag the slot widgets hold the new arrangement and the deck still the old one; this
// carries it over. All four uids are gathered before any is written, so a refusal leaves the deck
// untouched.
void HeroDeckMainPage_Ctr::AfterDragSwitchingDeckCard() {
    p_deck* deck = ShownDeck();
    if (!deck)
        return;
    std::array<int, kSlots> fresh{};
    int changed = 0;
    for (size_t j = 0; j < fresh.size(); ++j) {
        const p_unit* unit = deckSlots[j] ? deckSlots[j]->GetUnitInfo() : nullptr;
        fresh[j] = unit ? unit->unit_uid : 0;
        // Counts slots that gained a different unit, not slots that were emptied. Moving a unit
        // from slot 2 to an empty slot 3 counts 1, which is enough for the sound.
        if (unit && deck->slot[j] != unit->unit_uid)
            ++changed;
    }
    // A drag that would take the first deck's first unit out of its slot is refused whole.
    if (deckIndex == 0 && deck->slot[0] != 0 && fresh[0] != deck->slot[0]) {
        RefuseFirstUnit();
        // Redraws from the unchanged deck, which puts the dragged cards back.
        UpdateDeckPage();
        return;
    }
    for (size_t j = 0; j < fresh.size(); ++j)
        deck->slot[j] = fresh[j];
    if (changed > 0)
        PopUpManager::PlaySound(922015);
    UpdateDeckPage();
}

// True also when no slot is selected.
bool HeroDeckMainPage_Ctr::EmptySwitch_Check() const {
    return !selectedSlot || !selectedSlot->GetUnitInfo();
}

CardInvenUnitSlotCtr* HeroDeckMainPage_Ctr::FindCardInvenUnitSlotCtr(const p_unit& unit) const {
    for (const auto& slot : deckSlots) {
        if (slot && slot->GetUnitInfo() && slot->GetUnitInfo()->unit_uid == unit.unit_uid)
            return slot.get();
    }
    return nullptr;
}

// Uses the shared filter numbering, so icon i shows the state of filter i.
void HeroDeckMainPage_Ctr::DrawFilterIcons() {
    for (int i = 0; i < 6; ++i) {
        if (auto* icon = filterIcons_[static_cast<size_t>(i)].get())
            icon->SetSpriteName(UnitFilters::IconSprite(i, filters.IsOn(i)));
    }
}

void HeroDeckMainPage_Ctr::OnAttributeToggle(int index) {
    PopUpManager::PlaySound(922001);
    filters.Flip(index);
    // The flip has to come before both calls: the icons and the list each read the new filter
    // state.
    DrawFilterIcons();
    ListUpdate();
}

void HeroDeckMainPage_Ctr::OnBranchToggle(int index) {
    PopUpManager::PlaySound(922001);
    filters.Flip(3 + index);
    DrawFilterIcons();
    ListUpdate();
}

void HeroDeckMainPage_Ctr::OnSortButton() {
    GameObject* button = engine::kit::Child(gameObject(), "Top/Sort");
    if (const auto& click = CardInvenServices::Ins().clickButton; click && button)
        click(button);
    if (sortPopup_)
        sortPopup_->OpenPopup();
}

// UpdateDeckPage ends in ListUpdate, which hands the new kind to StoredSortKind before sorting.
void HeroDeckMainPage_Ctr::OnSortChosen(int top, int bottom) {
    SetSortKind(top, bottom);
    UpdateDeckPage();
}

// Empties the input and shows the current name as its hint. The back entry added here is taken off
// again by CloseRenamePopup, under the same key.
void HeroDeckMainPage_Ctr::OnRenameButton() {
    if (!renamePopup_)
        return;
    if (nameInput_)
        nameInput_->SetValue("");
    if (nameHintLabel_)
        nameHintLabel_->SetText(StoredDeckName(deckIndex));
    renamePopup_->SetActive(true);
    BackOn("CloseRenamePopup", [](HeroDeckMainPage_Ctr* me, GameObject*) { me->CloseRenamePopup(); });
}

void HeroDeckMainPage_Ctr::OnRenameConfirm() {
    const std::string input = nameInput_ ? nameInput_->value() : std::string();
    const DeckNameCheck check = CheckDeckName(input);
    if (nameInput_)
        nameInput_->SetValue(check.cleaned);
    if (!check.refusal.empty()) {
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(check.refusal);
        return;
    }
    StoreDeckName(deckIndex, check.cleaned);
    // A new name changes nothing but this label, so it is set directly without redrawing slots and
    // cards.
    if (deckNameLabel_)
        deckNameLabel_->SetText(check.cleaned);
    CloseRenamePopup();
}

void HeroDeckMainPage_Ctr::CloseRenamePopup() {
    BackOff("CloseRenamePopup");
    if (renamePopup_)
        renamePopup_->SetActive(false);
}

// Searches the drawn cards, so null also results when the filters hide the unit. Both sizes are
// checked because cardList can be the shorter one.
engine::Transform* HeroDeckMainPage_Ctr::TutorialCardTrn() const {
    for (size_t i = 0; i < cardList.size() && i < unitList.size(); ++i) {
        if (unitList[i]->unit_id == 112002)
            return cardList[i]->transform();
    }
    return nullptr;
}

void HeroDeckMainPage_Ctr::TutorialCardSetting() {
    // Works on a copy, because OnCardTap can reach ListUpdate, which clears and refills cardList
    // and would break a loop running over it.
    const std::vector<UnitCardCtr*> cards = cardList;
    for (UnitCardCtr* card : cards) {
        const p_unit* unit = card ? card->GetUnitCard_P_Unit() : nullptr;
        if (unit && unit->unit_id == 112002)
            OnCardTap(card->gameObject());
    }
}

void HeroDeckMainPage_Ctr::BackButtonRegisterAndTitle() {
    if (const auto& update = CardInvenServices::Ins().updateTopInfo)
        update();
    // The key is the one OnDeckPageBack passes to BackOff, so the two must stay equal.
    BackOn("OnDeckPageBack",
           [](HeroDeckMainPage_Ctr* me, GameObject* clicked) { me->OnDeckPageBack(clicked); });
}

// The clicked object is not used, which lets LongPressRoutine pass null. The page is not hidden
// here; what changes is the back entry and the scene manager's list state.
void HeroDeckMainPage_Ctr::OnDeckPageBack(GameObject*) {
    if (SceneManager* sm = SceneManager::Ins()) {
        BackOff("OnDeckPageBack");
        sm->listState = SortListState::SortcardinvenList;
    }
}

void HeroDeckMainPage_Ctr::Click_List_Button() {
    PopUpManager::PlaySound(922001);
    if (SceneManager* sm = SceneManager::Ins())
        sm->listState = SortListState::SortcardinvenList;
}
