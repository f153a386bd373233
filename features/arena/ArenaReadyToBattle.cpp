/*
 * Edits the arena attack deck in place and starts a battle with it. The ready page and the deck
 * selection hold plain pointers to the caller's deck, while the slot widgets hold copies of units.
 * A tap, a swap or a pick from the list changes a widget first, and SetDeckSlotChangeUpdate then
 * carries the widgets into the deck and renews the power and the start button. The deck selection
 * goes the other way: it writes the chosen uids into the deck, and the page's refresh fills the
 * widgets from them. Starting and going back both save the deck and go on from the save's
 * callback.
 */
#include "features/arena/ArenaReadyToBattle.h"

#include <cmath>
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "features/arena/ArenaRules.h"
#include "features/arena/ArenaWidgets.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/UnitListCell_Ctr.h"
#include "units/widgets/UnitCardCtr.h"

using engine::GameObject;
namespace kit = engine::kit;

namespace {

constexpr const char* kStartButton = "BottomPanel/Bg/BattleStartButton";

// Uid 0 marks an empty deck position, so it gives null without a lookup; callers hand the null on
// to SlotSetUnit, which then clears the slot.
const p_unit* Owned(int uid) {
    UnitDataManager* units = UnitDataManager::Ins();
    return uid != 0 && units ? units->FindUnit(uid) : nullptr;
}

// Computes the power from the player's current units instead of reading the deck's stored
// deck_power, so the figure follows the units as they are now. Without a unit manager it is 0.
int OwnedPower(const p_deck& deck) {
    const UnitDataManager* units = UnitDataManager::Ins();
    return units ? arena::SetBattlePower(units->p_Unit_List, deck) : 0;
}

// The deck slot widgets among the children of "UnitSlot", in order.
template <class Slot>
std::array<Slot*, 4> SlotsUnder(GameObject* root) {
    // Entries start as null and stay so when fewer than four slots are found, which is why the
    // callers test each pointer before using it.
    std::array<Slot*, 4> slots{};
    GameObject* row = kit::Child(root, "UnitSlot");
    if (!row)
        return slots;
    size_t found = 0;
    for (int i = 0; i < row->transform()->childCount() && found < slots.size(); ++i) {
        GameObject* child = row->transform()->GetChild(i)->gameObject();
        // Other widgets, such as DeckSelectButton and BattlePower, also sit under "UnitSlot".
        // Skipping them keeps the array index equal to the deck position, which later code relies
        // on when it pairs slots_[i] with slot[i].
        if (!child->name().starts_with("Slot"))
            continue;
        auto* slot = child->GetComponent<UnitSlotCtrForArena>();
        if (!slot)
            slot = child->AddComponent<UnitSlotCtrForArena>();
        slots[found++] = slot;
    }
    return slots;
}

}  // namespace

void UnitSlotCtrForArena::FindWidgets() {
    kit::Show(gameObject(), "Unit_Info", unit_.has_value());
}

void UnitSlotCtrForArena::Awake() {
    interactable = false;  // until a deck page takes the slot
    // Gives OnSlotDrop a place to return to even before the first press; OnPress records the
    // position again each time a drag may begin.
    pressSlotPosition_ = transform()->localPosition();
}

// Setting the panel is what makes a slot editable: OnPress ignores slots without one, and
// OnSlotDrop swaps only when both slots have one. The ready page numbers its slots from 1 to 4.
void UnitSlotCtrForArena::InitArenaSlot(ArenaDeckPanel* panel, int slotNumber) {
    FindWidgets();
    interactable = true;
    slotNum = slotNumber;
    panel_ = panel;
}

void UnitSlotCtrForArena::OnPress(bool pressed) {
    // The deck selection's slots only show a deck.
    if (!panel_)
        return;
    // Judged again at each press, because a swap or a pick from the list may have filled or
    // emptied the slot since the last one.
    if (pressed) {
        // An empty slot has nothing to drag.
        interactable = unit_.has_value();
        if (!unit_)
            return;
    }
    engine::UIDragDropItem::OnPress(pressed);
    pressPointerX_ = engine::UICamera::lastEventPosition().x;
    if (pressed) {
        pressSlotPosition_ = transform()->localPosition();
        kit::SetSprite(gameObject(), "Floor/Floor", "deck_panel_4");
        moved_ = false;
        // While the slot is held its own collider is off, so the pointer can meet the slot beneath
        // it. The release below and OnSlotDrop both turn it on again.
        engine::UICamera::SetColliderEnabled(gameObject(), false);
        detection_ = StartCoroutine(DetectDrag());
        return;
    }
    // The watch has to end with the press, or later pointer movement could still mark this slot as
    // moved. Whether it was a tap is decided from moved_ as it stands here.
    detection_.Stop();
    engine::UICamera::SetColliderEnabled(gameObject(), true);
    if (!moved_)
        OnTap();
}

// Checks once per resume and compares only the horizontal distance from the press. Pressed at x
// 100, the pointer at 110 still counts as a tap, since the limit itself is included, and at 111 it
// is a drag.
engine::Routine UnitSlotCtrForArena::DetectDrag() {
    while (std::fabs(pressPointerX_ - engine::UICamera::lastEventPosition().x) <= kDragPixels)
        co_yield nullptr;
    moved_ = true;
}

void UnitSlotCtrForArena::OnSlotDrop(GameObject* surface) {
    // A drop ends a drag, so the release that follows is no tap.
    moved_ = true;
    auto* other =
        surface && surface->CompareTag("UNIT_SLOT") ? surface->GetComponent<UnitSlotCtrForArena>() : nullptr;
    // A drop on the slot itself, on something that is no slot, or on a slot without a panel counts
    // as no target, and the slot just returns to its place.
    if (other == this || !other || !other->panel_ || !panel_)
        other = nullptr;
    if (other) {
        SoundManager::PlayEffect(922015);
        // Both units are copied before either slot is written, because SlotSetUnit overwrites
        // unit_ and the second call would otherwise see the first one's result. An empty target
        // works too: the unit moves there and this slot becomes empty.
        const std::optional<p_unit> mine = unit_;
        const std::optional<p_unit> theirs = other->unit_;
        other->SlotSetUnit(mine ? &*mine : nullptr);
        SlotSetUnit(theirs ? &*theirs : nullptr);
        if (panel_)
            panel_->SetDeckSlotChangeUpdate();
    }
    // A swap exchanges the units and not the widgets, so the dragged widget goes back to where it
    // was pressed after a hit and after a miss alike. Slot order and deck order therefore stay the
    // same.
    transform()->SetLocalPosition(pressSlotPosition_);
    engine::UICamera::SetColliderEnabled(gameObject(), true);
    kit::SetSprite(gameObject(), "Floor/Floor", "deck_panel_b");
}

// Stores a copy of the unit, so the caller's pointer need only be valid during the call. Null
// empties the slot. Only the widget changes here; the deck follows when the page runs
// SetDeckSlotChangeUpdate.
void UnitSlotCtrForArena::SlotSetUnit(const p_unit* unit) {
    GameObject* root = gameObject();
    if (unit) {
        unit_ = *unit;
        if (const r_unit* master = MasterUnit(unit->unit_id)) {
            kit::SetSprite(root, "Unit_Info/Attribute",
                           std::to_string(static_cast<int>(master->attribute)) + "_L");
            kit::SetSprite(root, "Unit_Info/Branch", std::to_string(master->branch));
        }
        kit::SetLabel(root, "Unit_Info/Level_Spr/Label", "Lv." + std::to_string(unit->unit_level));
    } else {
        unit_.reset();
    }
    kit::Show(root, "Unit_Info", unit_.has_value());
}

// The shared panel type is resolved to the concrete page, as each page has its own
// SelectUnitFromSlot. Without a panel both casts give null and the tap does nothing.
void UnitSlotCtrForArena::OnTap() {
    if (auto* ready = dynamic_cast<ArenaReadyToBattle*>(panel_))
        ready->SelectUnitFromSlot(this);
    else if (auto* defence = dynamic_cast<SetDefenceDeckPanel*>(panel_))
        defence->SelectUnitFromSlot(this);
}

void ArenaReadyToBattle::BindParts() {
    GameObject* root = gameObject();
    std::array<UnitSlotCtrForArena*, 4> slots = SlotsUnder<UnitSlotCtrForArena>(root);
    for (size_t i = 0; i < slots.size(); ++i) {
        slots_[i] = slots[i];
        if (slots[i])
            slots[i]->InitArenaSlot(this, static_cast<int>(i) + 1);
    }
    if (GameObject* list = kit::Child(root, "PF_UnitList_Page_ForArena")) {
        list_ = list->GetComponent<ArenaUnitListPage>();
        // The list page component is added only once BuildParts has succeeded; otherwise list_
        // stays null and the refresh leaves the list out.
        if (!list_ && UnitListPage_Ctr::BuildParts(list))
            list_ = list->AddComponent<ArenaUnitListPage>();
    }
    kit::BindClick(root, "UnitSlot/DeckSelectButton", this, &ArenaReadyToBattle::OnClickDeckSelect);
}

// Keeps the attack pointer, so the deck must outlive its use by this page, but copies the opponent
// bundle. Both are set before the refresh, which draws from them, and starting_ is cleared so that
// a page reopened after a battle start can be edited again.
void ArenaReadyToBattle::InitReadyToBattle(const p_arena_info*, p_deck* attack, const OpponentBundle& bundle,
                                           std::function<void()> back) {
    Parts();
    deck_ = attack;
    bundle_ = bundle;
    starting_ = false;
    RefreshReadyScreen();
    back_ = std::move(back);
    ActiveBattleStartButton(DeckHasUnit());
    RegisterBack();
}

// The deck selection may have changed the deck and has removed its own back action, so the page
// redraws from the deck and registers its back action anew.
void ArenaReadyToBattle::ReturnToUserDeckSelectPanel() {
    RefreshReadyScreen();
    ActiveBattleStartButton(DeckHasUnit() && !starting_);
    RegisterBack();
}

void ArenaReadyToBattle::RegisterBack() {
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        return;
    BackOn("OnClickBack", [](ArenaReadyToBattle* me, GameObject*) { me->OnClickBack(); });
}

// Draws everything from deck_ and bundle_. It sets the widgets directly and does not write back to
// the deck, so it can be called whenever the deck was changed from outside.
void ArenaReadyToBattle::RefreshReadyScreen() {
    GameObject* root = gameObject();
    root->SetActive(true);
    if (SceneManager* sm = SceneManager::Ins())
        sm->listState = SortListState::SortcardinvenList;
    kit::SetLabel(root, "UnitSlot/BattlePower/Label",
                  engine::FormatNumber(deck_ ? OwnedPower(*deck_) : 0, "N0"));
    kit::SetLabel(root, "OpponentTab/OpponentInfo/NickNameLabel", bundle_.info.nickname);
    kit::SetLabel(root, "OpponentTab/OpponentInfo/BattlePower/Point",
                  engine::FormatNumber(arena::SetBattlePower(bundle_.units, bundle_.deck), "N0"));
    if (GameObject* grid = kit::Child(root, "OpponentTab/Grid"))
        for (int i = 0; i < 4 && i < grid->transform()->childCount(); ++i) {
            auto* card =
                grid->transform()->GetChild(i)->gameObject()->GetComponentInChildren<UnitCardCtr>(true);
            // Stays null for uid 0 or a uid missing from the bundle, and the card is updated with
            // that null, so no earlier opponent's unit is left out of the update.
            const p_unit* unit = nullptr;
            for (const p_unit& u : bundle_.units)
                if (bundle_.deck.slot[static_cast<size_t>(i)] != 0 &&
                    u.unit_uid == bundle_.deck.slot[static_cast<size_t>(i)])
                    unit = &u;
            if (card)
                card->Update_P_S_Card_Arena(unit);
        }
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i])
            slots_[i]->SlotSetUnit(deck_ ? Owned(deck_->slot[i]) : nullptr);
    if (list_)
        list_->UnitListUpdate();
}

bool ArenaReadyToBattle::DeckHasUnit() const {
    if (!deck_)
        return false;
    for (const int uid : deck_->slot)
        if (uid != 0)
            return true;
    return false;
}

// Look, click handler and startOn_ change together here. When off, an empty handler takes the
// place of the start call.
void ArenaReadyToBattle::ActiveBattleStartButton(bool on) {
    startOn_ = on;
    GameObject* button = kit::Child(gameObject(), kStartButton);
    if (auto* sprite = button ? button->GetComponent<engine::UISprite>() : nullptr) {
        if (on)
            sprite->SetColor(engine::Color::white);
        else
            sprite->SetAlpha(0.5f);
    }
    kit::OnClick(gameObject(), kStartButton,
                 on ? std::function<void(GameObject*)>(kit::WhileAlive(
                          this, [](ArenaReadyToBattle* me, GameObject*) { me->OnClickBattleStart(); }))
                    : nullptr);
}

void ArenaReadyToBattle::BattleStartCancel() {
    starting_ = false;
    ActiveBattleStartButton(true);
}

// Takes a new pointer, since the deck may be another object after a read. The button stays off
// while a start is still under way, even when the deck has units.
void ArenaReadyToBattle::ShowHeldDeck(p_deck* attack) {
    deck_ = attack;
    RefreshReadyScreen();
    ActiveBattleStartButton(DeckHasUnit() && !starting_);
}

void ArenaReadyToBattle::SelectUnit(UnitListCell_Ctr* cell) {
    const p_unit* unit = cell ? cell->Get_p_unit() : nullptr;
    if (starting_ || !unit || !deck_)
        return;
    // Units fill the deck from the fourth position backwards.
    for (int i = 3; i >= 0; --i) {
        // With slots {0, 0, 31, 8}, indexes 3 and 2 are passed over and index 1 takes the unit. A
        // full deck ends the loop with no change and no sound.
        if (deck_->slot[static_cast<size_t>(i)] != 0)
            continue;
        if (ArenaDeckSlot* slot = slots_[static_cast<size_t>(i)])
            slot->SlotSetUnit(unit);
        SetDeckSlotChangeUpdate();
        SoundManager::PlayEffect(922015);
        return;
    }
}

void ArenaReadyToBattle::UnselectUnit(UnitListCell_Ctr* cell) {
    const p_unit* unit = cell ? cell->Get_p_unit() : nullptr;
    if (starting_ || !unit)
        return;
    // Compares uids because the slot holds its own copy of the unit, so the pointers would not
    // match.
    for (ArenaDeckSlot* slot : slots_)
        if (slot && slot->SlotUnit() && slot->SlotUnit()->unit_uid == unit->unit_uid) {
            slot->SlotSetUnit(nullptr);
            SetDeckSlotChangeUpdate();
            return;
        }
}

void ArenaReadyToBattle::SelectUnitFromSlot(ArenaDeckSlot* slot) {
    if (starting_ || !slot || !slot->SlotUnit())
        return;
    slot->SlotSetUnit(nullptr);
    SetDeckSlotChangeUpdate();
}

void ArenaReadyToBattle::SetDeckSlotChangeUpdate() {
    if (!deck_)
        return;
    // The copy comes first: the power, the button state and the label below are all worked out
    // from the deck, not from the widgets.
    CopySlotsToDeck(slots_, *deck_, list_.get());
    deck_->deck_power = OwnedPower(*deck_);
    ActiveBattleStartButton(DeckHasUnit());
    kit::SetLabel(gameObject(), "UnitSlot/BattlePower/Label", engine::FormatNumber(deck_->deck_power, "N0"));
}

void ArenaReadyToBattle::OnClickDeckSelect() {
    if (starting_)
        return;
    SoundManager::PlayEffect(922001);
    ArenaEventManager::Post(ArenaEventType::DECK_SELECT_OPEN, this);
}

void ArenaReadyToBattle::OnClickBattleStart() {
    SoundManager::PlayEffect(922001);
    // Switched off before the save begins, so a second click cannot begin another one while the
    // first is pending.
    ActiveBattleStartButton(false);
    ArenaSceneManager* scene = ArenaSceneManager::Ins();
    if (!DeckHasUnit() || !scene)
        return;
    // Set before the save call, so that a failure reported during the call is not undone
    // afterwards. Until BattleStartCancel or a new InitReadyToBattle clears it, unit picks, the
    // deck selection and going back are ignored.
    starting_ = true;
    engine::Ref<ArenaReadyToBattle> self(this);
    scene->SaveArenaDeck(kit::WhileAlive(this,
                                         [](ArenaReadyToBattle* me) {
                                             ArenaEventManager::Post(ArenaEventType::BATTLE_START, me,
                                                                     {me->bundle_});
                                         }),
                         [self](bool saved) {
                             // A save that did not go through gives the start back, so the player can try
                             // again.
                             if (auto* me = self.get(); me && !saved)
                                 me->BattleStartCancel();
                         });
}

void ArenaReadyToBattle::OnClickBack() {
    if (starting_)
        return;
    SoundManager::PlayEffect(922006);
    ArenaSceneManager* scene = ArenaSceneManager::Ins();
    if (!scene)
        return;
    // The page is left only from the save's callback. Until then the back action stays registered
    // and back_ has not run.
    scene->SaveArenaDeck(kit::WhileAlive(this, [](ArenaReadyToBattle* me) {
        if (SceneManager* sm = SceneManager::Ins())
            sm->RemoveBackAction(me, "OnClickBack");
        if (me->back_)
            me->back_();
    }));
}

void UserDeckSelectPanel::BindParts() {
    GameObject* root = gameObject();
    std::array<UnitSlotCtrForArena*, 4> slots = SlotsUnder<UnitSlotCtrForArena>(root);
    for (size_t i = 0; i < slots.size(); ++i) {
        slots_[i] = slots[i];
        if (slots[i]) {
            slots[i]->FindWidgets();
            // Counted from 0 here, unlike the ready page's slots. These slots get no panel, so
            // they show a deck without being editable.
            slots[i]->slotNum = static_cast<int>(i);
        }
    }
    kit::BindClick(gameObject(), "DeckSelectButton_Set/LeftBtn", this, &UserDeckSelectPanel::OnClickLeft);
    kit::BindClick(gameObject(), "DeckSelectButton_Set/RightBtn", this, &UserDeckSelectPanel::OnClickRight);
    kit::BindClick(gameObject(), "DeckSelectButton_Set/DeckName/ChangeNameBtn", this,
                   &UserDeckSelectPanel::OnClickChangeName);
    kit::BindClick(gameObject(), "ConfirmButton", this, &UserDeckSelectPanel::OnClickConfirm);
}

void UserDeckSelectPanel::RegisterBack() {
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        return;
    BackOn("OnClickBack", [](UserDeckSelectPanel* me, GameObject*) { me->OnClickBack(); });
}

void UserDeckSelectPanel::InitDeckSelectPanel(ArenaDeckPanel* page, p_deck* target) {
    Parts();
    RegisterBack();
    gameObject()->SetActive(true);
    page_ = page;
    target_ = target;
    deckNumber_ = engine::PlayerPrefs::GetInt("Deck Number", 1);
    // A stored number outside 1 to 4 falls back to the first deck, since ShowDeck and the confirm
    // step use the number minus one as an index.
    if (deckNumber_ < 1 || deckNumber_ > 4)
        deckNumber_ = 1;
    ShowDeck(deckNumber_);
}

// Takes a number from 1 to 4, while the deck list and the name keys count from 0: n = 3 lights
// "DeckPos3", shows player_MainDeckList[2] and reads the name under "Deck2". A deck missing from
// the list shows empty slots and power 0.
void UserDeckSelectPanel::ShowDeck(int n) {
    GameObject* root = gameObject();
    for (int i = 1; i <= 4; ++i)
        kit::SetSprite(root, "DeckSelectButton_Set/DeckPos" + std::to_string(i),
                       i == n ? "deck_tab" : "deck_tab_b");
    const UnitDataManager* units = UnitDataManager::Ins();
    const p_deck* deck = units && static_cast<size_t>(n - 1) < units->player_MainDeckList.size()
                             ? &units->player_MainDeckList[static_cast<size_t>(n - 1)]
                             : nullptr;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i])
            slots_[i]->SlotSetUnit(deck ? Owned(deck->slot[i]) : nullptr);
    const std::string key = "Deck" + std::to_string(n - 1);
    const std::string stored = engine::PlayerPrefs::GetString(key);
    kit::SetLabel(root, "DeckSelectButton_Set/DeckName/Txt",
                  engine::PlayerPrefs::HasKey(key)
                      ? stored
                      : TextTranslator::GetText("QUICK_MOVE_DECK") + std::to_string(n));
    kit::SetLabel(root, "BattlePower/Point", engine::FormatNumber(deck ? OwnedPower(*deck) : 0, "N0"));
}

void UserDeckSelectPanel::OnClickArrow(int step) {
    SoundManager::PlayEffect(922001);
    // Stops at the ends and does not wrap: left from deck 1 stays on 1, right from deck 4 stays on
    // 4.
    deckNumber_ = std::clamp(deckNumber_ + step, 1, 4);
    ShowDeck(deckNumber_);
}

void UserDeckSelectPanel::OnClickChangeName() {
    SoundManager::PlayEffect(922001);
    // Sends the index counted from 0, matching the "Deck0" to "Deck3" keys that ShowDeck reads.
    ArenaEventManager::Post(ArenaEventType::DECK_NAME_CHANGE_OPEN, this, {deckNumber_ - 1});
}

void UserDeckSelectPanel::OnClickConfirm() {
    SoundManager::PlayEffect(922001);
    const UnitDataManager* units = UnitDataManager::Ins();
    const size_t at = static_cast<size_t>(deckNumber_ - 1);
    if (!units || at >= units->player_MainDeckList.size() || !target_)
        return;
    const p_deck& chosen = units->player_MainDeckList[at];
    // Wider than the uids, because adding them as int could overflow: two uids of 2000000000
    // already pass its range.
    long long sum = 0;
    for (const int uid : chosen.slot)
        sum += uid;
    // An empty deck is refused with a message, and the panel stays open with its back action in
    // place so another deck can be chosen.
    if (sum == 0) {
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("SELECT_DECK_NO_ANIMA"));
        return;
    }
    target_->slot = chosen.slot;
    // Removed before the close is posted, so it cannot stand in the way of a back action
    // registered in answer to the event.
    BackOff("OnClickBack");
    ArenaEventManager::Post(ArenaEventType::DECK_SELECT_CLOSE, this);
}

void UserDeckSelectPanel::OnClickBack() {
    SoundManager::PlayEffect(922006);
    BackOff("OnClickBack");
    ArenaEventManager::Post(ArenaEventType::DECK_SELECT_CLOSE, this);
}

// Drawing the deck again reads its name from PlayerPrefs once more, which brings a newly stored
// name onto the label.
void UserDeckSelectPanel::DeckNameChangeAndReturn() {
    RegisterBack();
    ShowDeck(deckNumber_);
}
