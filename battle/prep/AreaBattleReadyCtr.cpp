/*
 * Runs the ready page of one area, from showing a deck to loading the battle. Init_AreaBattleReady
 * stores the area and must come before a start, since CoEnter ends without one. ShowDeck turns
 * deckNumber into the five cards and shownUnits_, which the start button then checks. From there
 * CoEnter hands the area and deck number to the battle manager and plays the start dialogue if
 * needed, and CoBattle asks for the entry and loads the scene. OnePress holds keep a second entry
 * from being sent meanwhile.
 */
#include "battle/prep/AreaBattleReadyCtr.h"

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/prep/PrepBattleEntry.h"
#include "battle/prep/ReadyRules.h"
#include "battle/presentation/EffectManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "data/TextTranslator.h"
#include "engine/core/Object.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "units/UnitDataManager.h"
#include "units/widgets/UnitCardCtr.h"

using engine::GameObject;

void AreaBattleReadyCtr::Awake() {
    for (int i = 0; i < 5; ++i) {
        GameObject* card =
            engine::kit::Child(gameObject(), "DeckInfo/Slot/PF_UnitCard_H" + std::to_string(i + 1));
        // A card object that is not there leaves its reference empty, and ShowDeck then skips
        // drawing that card.
        if (!card)
            continue;
        auto* ctr = card->GetComponent<UnitCardCtr>();
        unitCards_[static_cast<size_t>(i)] = ctr ? ctr : card->AddComponent<UnitCardCtr>();
    }
    if (GameObject* buttons = engine::kit::Child(gameObject(), "DeckInfo/DeckSelect")) {
        // The child count bounds the loop, so a template with fewer than four buttons still works.
        for (int i = 0; i < 4 && i < buttons->transform()->childCount(); ++i)
            engine::kit::BindClick(buttons->transform()->GetChild(i)->gameObject(), this,
                                   &AreaBattleReadyCtr::OnClickDeckSelect);
    }
    engine::kit::BindClick(gameObject(), "BattleStartButton", this, &AreaBattleReadyCtr::OnClickBattleStart);
    engine::kit::BindClick(gameObject(), "Back_Button", this, &AreaBattleReadyCtr::OnClickBack);
}

void AreaBattleReadyCtr::Init_AreaBattleReady(const r_area& stage) {
    area = stage;
    if (auto* label = engine::kit::LabelAt(gameObject(), "AreaName/Label"))
        label->SetText(stage.area_name);
    ShowDeck();
    if (SceneManager* sm = SceneManager::Ins())
        StartCoroutine(sm->Tween_Page(nullptr, 0.1f, transform(), 1500, 0.3f));
}

// Called again after each deck choice. With no matching deck, every card gets a null unit and
// every shown uid becomes 0, so nothing of the previous deck remains.
void AreaBattleReadyCtr::ShowDeck() {
    UnitDataManager* units = UnitDataManager::Ins();
    const p_deck* deck = nullptr;
    if (units) {
        for (const p_deck& d : units->player_MainDeckList) {
            if (d.deck_no == deckNumber && d.deck_type == 1)
                deck = &d;
        }
    }
    for (size_t i = 0; i < unitCards_.size(); ++i) {
        const p_unit* unit =
            deck && units ? ready_rules::OwnedUnit(deck->slot[i], units->p_Unit_List) : nullptr;
        // The uid is recorded even when the slot has no card object, because the start check reads
        // this array and not the cards.
        shownUnits_[i] = unit ? unit->unit_uid : 0;
        if (unitCards_[i])
            unitCards_[i]->Update_Player_H_Card(unit);
    }
}

// The button's object name picks the deck, not its position among the children. An unknown name
// keeps the current deck and just redraws it.
void AreaBattleReadyCtr::OnClickDeckSelect(GameObject* button) {
    const std::string name = button ? button->name() : std::string();
    if (name == "1Slot")
        deckNumber = 1;
    if (name == "2Slot")
        deckNumber = 2;
    if (name == "3Slot")
        deckNumber = 3;
    if (name == "4Slot")
        deckNumber = 4;
    ShowDeck();
}

void AreaBattleReadyCtr::OnClickBattleStart(GameObject* button) {
    if (EffectManager* effects = EffectManager::Ins(); effects && button)
        StartCoroutine(effects->ClickButton(button));
    // Only the first slot decides: a deck with units in slots 2 to 5 but none in slot 1 is turned
    // away with the popup.
    if (shownUnits_[0] == 0) {
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("POPUP_DECK_UNIT_SET"));
        return;
    }
    StartCoroutine(CoEnter());
}

engine::Routine AreaBattleReadyCtr::CoEnter() {
    if (!area)
        co_return;
    // The battle info is set before the dialogue, so both ways into CoBattle find it ready.
    if (BattleDataManager* battle = BattleDataManager::Ins())
        battle->SetBattleInfo(*area, deckNumber, 1);
    auto& services = BattleSceneServices::Ins();
    // With no dialogueSeen hook the dialogue counts as not seen; with no dialogueOn hook the
    // battle starts directly.
    const bool seen = services.dialogueSeen && services.dialogueSeen(area->start_dialogue);
    if (!seen && services.dialogueOn) {
        services.dialogueOn(area->start_dialogue, engine::kit::WhileAlive(this, [](AreaBattleReadyCtr* c) {
                                if (SceneManager* sm = SceneManager::Ins())
                                    sm->WaitSpr_On_Off(true, true);
                                c->StartCoroutine(c->CoBattle());
                            }));
        // This coroutine ends while the dialogue plays; the callback above carries on with
        // CoBattle.
        co_return;
    }
    StartCoroutine(CoBattle());
}

engine::Routine AreaBattleReadyCtr::CoBattle() {
    // One entry a start: a second start before the answer, or after it while the battle loads, sends
    // nothing more.
    auto hold = entering_.Take();
    // No hold means that another entry is under way or already accepted.
    if (!hold)
        co_return;
    bool entered = false;
    co_await prep_entry::PreviousWork_inBattle([&entered](bool ok) { entered = ok; });
    // A refused or failed entry leaves the player on the page.
    if (!entered) {
        // Takes back the wait display that the dialogue callback switched on.
        if (SceneManager* sm = SceneManager::Ins())
            sm->WaitSpr_On_Off(false, true);
        co_return;
    }
    // The local hold would end with this coroutine. Moving it into the member keeps further starts
    // blocked while the scene loads.
    entered_.emplace(std::move(*hold));
    prep_entry::LoadBattleScene();
}

void AreaBattleReadyCtr::OnClickBack(GameObject*) {
    if (SceneManager* sm = SceneManager::Ins())
        StartCoroutine(sm->Tween_Page(transform(), 0.1f, nullptr, 1500, 0.3f));
}
