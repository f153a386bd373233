/*
 * Fills one cell of the unit list and routes its taps according to scene, supply mode and page
 * state. Init_Cell stores the unit and finds the page above the cell; the tap handlers depend on
 * both. The cell changes no deck itself: deck picks go to the page's deck host or the arena panel,
 * and supply picks go to service hooks. Since a pick can refill the list, and this cell with it,
 * handlers that need the unit afterwards copy it first.
 */
#include "units/cardinven/UnitListCell_Ctr.h"

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/TextTranslator.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/cardinven/UnitListDeckHost.h"
#include "units/cardinven/UnitListPage_Ctr.h"
#include "units/cardinven/UnitVoices.h"
#include "units/widgets/UnitCardCtr.h"

using engine::GameObject;

void UnitListCell_Ctr::BindParts() {
    // 0 is the ordinary tap path; Click_UnitListCell treats 1 as picking a unit for the equipment
    // bag hook.
    unitListCellState = 0;
    engine::kit::OnClick(gameObject(),
                         engine::kit::WhileAlive(this, [](UnitListCell_Ctr* me, GameObject* clicked) {
                             me->Click_UnitListCell(clicked);
                         }));
}

void UnitListCell_Ctr::FindOwners() {
    // Cell, grid, scroll view, list frame, page.
    engine::Transform* up = transform();
    // Four steps up: grid, scroll view, list frame, page. Adding or removing a level in the
    // hierarchy breaks the lookup, and a chain that is too short leaves page_ null, which makes
    // ordinary taps do nothing.
    for (int i = 0; i < 4 && up; ++i)
        up = up->parent();
    page_ = up ? up->gameObject()->GetComponent<UnitListPage_Ctr>() : nullptr;
}

// Sets the general look first and the marks of the current scene or mode last, so the later blocks
// can override the earlier ones. Unit may be null for a cell with nothing to show.
void UnitListCell_Ctr::Init_Cell(p_unit* unit) {
    Parts();
    FindOwners();
    unit_ = unit;
    // The cell is hidden and its collider turned off; unit_ is null by now as well, so a click
    // that still arrives is ignored.
    if (!unit) {
        engine::kit::Show(gameObject(), "CardObjs", false);
        engine::UICamera::SetColliderEnabled(gameObject(), false);
        return;
    }
    // State is the parent of the individual marks. It is cleared along with DeckNum and
    // DeckSelect, so that an earlier fill of the same cell does not show through.
    engine::kit::Show(gameObject(), "CardObjs/State", false);
    engine::kit::Show(gameObject(), "CardObjs/State/DeckNum", false);
    engine::kit::Show(gameObject(), "CardObjs/State/DeckSelect", false);
    engine::UICamera::SetColliderEnabled(gameObject(), true);
    const bool first = gameObject()->name() == "ListCell (0)";
    // This entry stands for taking a unit out, so it has no card. Its collider stays on, because a
    // tap on it is what empties the slot. Only the cell named ListCell (0) turns the DeckOut
    // picture on.
    if (unit->list_state == UnitListState::DECK_OUT) {
        engine::kit::Show(gameObject(), "CardObjs", true);
        engine::kit::Show(gameObject(), "CardObjs/PF_UnitCard_R", false);
        if (first)
            engine::kit::Show(gameObject(), "CardObjs/DeckOut", true);
        return;
    }
    engine::kit::Show(gameObject(), "CardObjs", true);
    engine::kit::Show(gameObject(), "CardObjs/PF_UnitCard_R", true);
    engine::kit::Show(gameObject(), "CardObjs/DeckOut", false);
    if (GameObject* card = engine::kit::Child(gameObject(), "CardObjs/PF_UnitCard_R")) {
        // The widget is added on the first fill and reused on later ones.
        auto* widget = card->GetComponent<UnitCardCtr>();
        if (!widget)
            widget = card->AddComponent<UnitCardCtr>();
        widget->Update_Player_R_Card(unit, true);
    }
    if (unit->list_state == UnitListState::UNIT_USE) {
        engine::kit::Show(gameObject(), "CardObjs/State", true);
        engine::kit::Show(gameObject(), "CardObjs/State/DeckNum", true);
        if (auto* label = engine::kit::LabelAt(gameObject(), "CardObjs/State/DeckNum/Label"))
            label->SetText("ENTRY");
    } else {
        engine::kit::Show(gameObject(), "CardObjs/State/DeckSuppling", false);
    }
    SceneManager* sm = SceneManager::Ins();
    // Supply mode is tested before any scene, so its marks win wherever the list is open.
    if (sm && sm->mcState == McState::SUPPLY) {
        const auto& away = CardInvenServices::Ins().supplyingUnitUids;
        // Without the hook no unit counts as away.
        const std::vector<int> uids = away ? away() : std::vector<int>{};
        if (std::find(uids.begin(), uids.end(), unit->unit_uid) != uids.end()) {
            engine::kit::Show(gameObject(), "CardObjs/State", true);
            engine::kit::Show(gameObject(), "CardObjs/State/DeckSuppling", true);
        }
        const bool chosen = SupplyChosen();
        if (chosen)
            engine::kit::Show(gameObject(), "CardObjs/State", true);
        // DeckSelect follows the current choice, and DeckNum is hidden again here, so the ENTRY
        // mark set above does not appear in supply mode.
        engine::kit::Show(gameObject(), "CardObjs/State/DeckSelect", chosen);
        engine::kit::Show(gameObject(), "CardObjs/State/DeckNum", false);
    } else if (sm && sm->s_currentScene == SceneManager::S_GUILD_SCENE && page_ && page_->DeckHost()) {
        const bool inUse = unit->list_state == UnitListState::UNIT_USE;
        const char* refusal = nullptr;
        // The level limit applies only to units not yet in the deck. A level 25 unit outside it
        // gets LEVEL_LAKE, even if it has fought; the same unit already in the deck is refused
        // only if guild_boss_used is set. A level 40 unit that has fought gets USE_IMPOSSIBLE
        // either way.
        if (inUse ? unit->guild_boss_used : (unit->unit_level < 30 ? true : unit->guild_boss_used))
            refusal = !inUse && unit->unit_level < 30 ? "LEVEL_LAKE" : "USE_IMPOSSIBLE";
        if (refusal) {
            // A refused unit cannot be tapped. Its card is drawn again with false in place of the
            // true used above, and the DeckSelect mark is borrowed to show the reason.
            engine::UICamera::SetColliderEnabled(gameObject(), false);
            if (GameObject* card = engine::kit::Child(gameObject(), "CardObjs/PF_UnitCard_R"))
                if (auto* widget = card->GetComponent<UnitCardCtr>())
                    widget->Update_Player_R_Card(unit, false);
            engine::kit::Show(gameObject(), "CardObjs/State", true);
            engine::kit::Show(gameObject(), "CardObjs/State/DeckNum", false);
            engine::kit::Show(gameObject(), "CardObjs/State/DeckSelect", true);
            if (auto* label = engine::kit::LabelAt(gameObject(), "CardObjs/State/DeckSelect/Label"))
                label->SetText("[ff0000]" + TextTranslator::GetText(refusal));
        }
    } else if (sm && sm->s_currentScene == SceneManager::S_STORYBOOK_SCENE) {
        // The story deck's own members carry the entry and the selection marks together.
        if (UnitListDeckHost* host = page_ ? page_->DeckHost() : nullptr;
            host && CommonUtil::ArrayContains(host->PickerDeck().slot, unit->unit_uid)) {
            engine::kit::Show(gameObject(), "CardObjs/State", true);
            engine::kit::Show(gameObject(), "CardObjs/State/DeckNum", true);
            engine::kit::Show(gameObject(), "CardObjs/State/DeckSelect", true);
        }
    } else if (sm && sm->s_currentScene == SceneManager::S_ARENA_SCENE) {
        if (unit->list_state == UnitListState::UNIT_USE)
            engine::kit::Show(gameObject(), "CardObjs/State", true);
    }
}

// Asks the hook each time instead of keeping a flag in the cell, so the answer matches what is
// chosen now. Without a unit or a hook it is false.
bool UnitListCell_Ctr::SupplyChosen() const {
    const auto& chosen = CardInvenServices::Ins().supplyChosenUids;
    if (!unit_ || !chosen)
        return false;
    const std::vector<int> uids = chosen();
    return std::find(uids.begin(), uids.end(), unit_->unit_uid) != uids.end();
}

// The tests run from the most specific to the most general: equipment bag, page state, story
// scene, guild scene, then supply. The first that fits handles the tap, so their order decides
// which one wins.
void UnitListCell_Ctr::Click_UnitListCell(GameObject* clicked) {
    if (!unit_)
        return;
    CardInvenServices& services = CardInvenServices::Ins();
    // Comes before the page_ test, so a cell used this way works without a list page above it.
    if (unitListCellState == 1) {
        if (services.equipBagUnitChosen)
            services.equipBagUnitChosen(gameObject(), *unit_);
        return;
    }
    if (!page_)
        return;
    SceneManager* sm = SceneManager::Ins();
    const std::string scene = sm ? sm->s_currentScene : std::string();
    const bool supply = sm && sm->mcState == McState::SUPPLY;
    // The page state is consulted only outside the card inventory scene; inside it a tap goes
    // straight on to the supply tests.
    if (scene != SceneManager::S_CARDINVEN_SCENE) {
        const UnitListPageState state = page_->Get_UnitList_State();
        if (state == UnitListPageState::State_CardSwitch) {
            Click_UnitListCell_State_UnitSwitch();
            return;
        }
        if (state == UnitListPageState::State_Arena) {
            Click_UnitListCell_State_Arena();
            return;
        }
        if (scene == SceneManager::S_STORYBOOK_SCENE) {
            PopUpManager::PlaySound(922001);
            // A null unit tells the host to empty the slot. The list is closed only after the host
            // has the pick.
            if (UnitListDeckHost* host = page_->DeckHost())
                host->PickerSetUnit(UnitListPage_Ctr::IsDeckOut(unit_) ? nullptr : unit_, page_->slotNum);
            if (services.closeStoryBookList)
                services.closeStoryBookList(page_->gameObject());
            return;
        }
    }
    // Outside supply mode the only tap left to handle is a guild scene pick with a deck host;
    // others end here without effect.
    if (!supply) {
        if (scene == SceneManager::S_GUILD_SCENE && page_->DeckHost())
            Click_UnitListCell_State_UnitSwitch();
        return;
    }
    if (page_->Get_UnitList_State() != UnitListPageState::State_Supply || !services.supplyInspect)
        return;
    // The window refuses or takes the unit; the marks follow what it holds now.
    services.supplyInspect(*unit_, clicked);
    const bool chosen = SupplyChosen();
    // State is turned on for a chosen unit but not off for one let go, because it is also the
    // parent of the DeckSuppling mark, which would vanish with it.
    if (chosen) {
        engine::kit::Show(gameObject(), "CardObjs/State", true);
        engine::kit::Show(gameObject(), "CardObjs/State/DeckNum", false);
    }
    engine::kit::Show(gameObject(), "CardObjs/State/DeckSelect", chosen);
    page_->Update_Supply_Select_Count(false);
    PopUpManager::PlaySound(922001);
}

// Hides the quick move panel until the back key brings it back. The back handler fetches the
// SceneManager again instead of holding on to the pointer found here.
void UnitListCell_Ctr::Click_UnitListCell_State_List() {
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        return;
    if (sm->quickMoveSetPanel)
        sm->quickMoveSetPanel->SetActive(false);
    BackOn("OnListBack", [](UnitListCell_Ctr* me, GameObject*) {
        SceneManager* m = SceneManager::Ins();
        if (!m)
            return;
        me->BackOff("OnListBack");
        if (m->quickMoveSetPanel)
            m->quickMoveSetPanel->SetActive(true);
    });
}

void UnitListCell_Ctr::TestOnDeckState(bool on) {
    engine::kit::Show(gameObject(), "CardObjs/State", on);
    engine::kit::Show(gameObject(), "CardObjs/State/DeckSelect", on);
    engine::kit::Show(gameObject(), "CardObjs/State/DeckNum", false);
}

void UnitListCell_Ctr::OnSelectIcon(const p_unit& unit) {
    if (const auto& toggle = CardInvenServices::Ins().supplyToggle)
        toggle(unit);
    engine::kit::Show(gameObject(), "CardObjs/State", true);
    engine::kit::Show(gameObject(), "CardObjs/State/DeckSelect", true);
    engine::kit::Show(gameObject(), "CardObjs/State/DeckNum", false);
    if (page_)
        page_->Update_Supply_Select_Count(false);
}

void UnitListCell_Ctr::Exit_State_CardSwitch(GameObject*) {
    PopUpManager::PlaySound(922001);
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        return;
    sm->LoadScene(CardInvenSceneManager::ReturnScene());
}

// Gives the pick to the deck host, then leaves the switch state. Without a host nothing is set,
// but the sounds and the exit still follow.
void UnitListCell_Ctr::Click_UnitListCell_State_UnitSwitch() {
    if (!unit_ || !page_)
        return;
    UnitListPage_Ctr* page = page_.get();
    UnitListDeckHost* host = page->DeckHost();
    // The pick may rebuild the list this cell shows: keep what it needs first.
    const bool deckOut = UnitListPage_Ctr::IsDeckOut(unit_);
    // A copy, not a reference: unit_ may point to something else, or to nothing valid, once
    // PickerSetUnit returns, and the voice is played after that.
    const p_unit picked = *unit_;
    if (host)
        host->PickerSetUnit(deckOut ? nullptr : unit_, page->slotNum);
    // Emptying a slot plays no voice. For a real pick, DestroyVoice runs before the new voice
    // starts, so that it cannot cut that one off.
    if (!deckOut) {
        if (SoundManager* sound = SoundManager::Instance())
            sound->DestroyVoice();
        PlaySettingVoice(picked);
    }
    PopUpManager::PlaySound(922015);
    // Goes through the local page pointer taken before the pick, so it does not depend on the
    // cell's own fields still being the same.
    page->Exit_State_UnitSwitch(nullptr);
}

void UnitListCell_Ctr::Click_UnitListCell_State_Arena() {
    const auto& hook = CardInvenServices::Ins().arenaDeckPanel;
    ArenaDeckPanel* panel = hook ? hook() : nullptr;
    if (!panel || !unit_)
        return;
    // A tap works as a toggle: a unit marked as in use is taken out, another is put in. Nothing
    // reads unit_ after UnselectUnit, so no copy is needed on this path.
    if (unit_->list_state == UnitListState::UNIT_USE) {
        panel->UnselectUnit(this);
        return;
    }
    // SelectUnit on the defence deck panel ends in ChangeCardListState on the list, so the unit is
    // copied before the call for the voice that follows it.
    const p_unit picked = *unit_;
    panel->SelectUnit(this);
    PlaySettingVoice(picked);
}
