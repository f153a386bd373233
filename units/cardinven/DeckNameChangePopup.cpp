/*
 * Wires the two buttons, shows the stored name as a hint behind an emptied input, and on
 * confirmation passes the typed text through CheckDeckName to StoreDeckName. PopupDeckNameChange
 * has to run first, since it sets the index that OnConfirm writes to. A refused name leaves the
 * popup open for another try; an accepted one ends in Close, which takes back the back-button
 * entry and hides the object.
 */
#include "units/cardinven/DeckNameChangePopup.h"

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/cardinven/DeckNames.h"

using engine::GameObject;

namespace {

engine::UIInput* InputOf(GameObject* root) {
    GameObject* go = engine::kit::Child(root, "NameTxt/Word_Input");
    return go ? go->GetComponent<engine::UIInput>() : nullptr;
}

}  // namespace

void DeckNameChangePopup::PopupDeckNameChange(int deckIndex) {
    if (GameObject* no = engine::kit::Child(gameObject(), "no_button")) {
        engine::kit::OnClick(
            no, engine::kit::WhileAlive(this, [](DeckNameChangePopup* me, GameObject*) { me->Close(); }));
    }
    if (GameObject* yes = engine::kit::Child(gameObject(), "yes_button")) {
        engine::kit::OnClick(yes, engine::kit::WhileAlive(
                                      this, [](DeckNameChangePopup* me, GameObject*) { me->OnConfirm(); }));
    }
    deckIndexToRename = deckIndex;
    if (engine::UIInput* input = InputOf(gameObject()))
        input->SetValue("");
    if (auto* hint = engine::kit::LabelAt(gameObject(), "NameTxt/Word_Input/Label"))
        hint->SetText(StoredDeckName(deckIndex));
    BackOn("Close", [](DeckNameChangePopup* me, GameObject*) { me->Close(); });
    gameObject()->SetActive(true);
}

void DeckNameChangePopup::OnConfirm() {
    engine::UIInput* input = InputOf(gameObject());
    const DeckNameCheck check = CheckDeckName(input ? input->value() : std::string());
    // The cleaned text goes back into the input even when it is refused, so the player sees what
    // the rule left of it.
    if (input)
        input->SetValue(check.cleaned);
    if (!check.refusal.empty()) {
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(check.refusal);
        return;
    }
    StoreDeckName(deckIndexToRename, check.cleaned);
    Close();
}

void DeckNameChangePopup::Close() {
    BackOff("Close");
    // The callback is optional, and it receives the popup object before that object is
    // deactivated.
    if (const auto& closed = CardInvenServices::Ins().arenaDeckNameClosed)
        closed(gameObject());
    gameObject()->SetActive(false);
}
