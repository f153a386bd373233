/*
 * Binds the two buttons and hides the popup until OpenPopup shows it and puts the back key on
 * OnCancel. Both ways out take that back entry off again, and only confirming runs onConfirm.
 */
#include "units/detail/AskUnitAssemblePopupCtr.h"

#include "app/scene/SceneManager.h"
#include "engine/ui/ScreenKit.h"
#include "units/detail/DetailParts.h"

void AskUnitAssemblePopupCtr::Awake() {
    engine::kit::BindClick(engine::kit::Child(gameObject(), "Buttons/Confirm"), this,
                           &AskUnitAssemblePopupCtr::OnConfirm);
    engine::kit::BindClick(engine::kit::Child(gameObject(), "Buttons/Cancel"), this,
                           &AskUnitAssemblePopupCtr::OnCancel);
    gameObject()->SetActive(false);
}

void AskUnitAssemblePopupCtr::OpenPopup() {
    BackOn("OnCancel", &AskUnitAssemblePopupCtr::OnCancel);
    gameObject()->SetActive(true);
}

void AskUnitAssemblePopupCtr::OnConfirm(engine::GameObject*) {
    BackOff("OnCancel");
    // The popup is still active while the handler runs; with no handler set, confirming only
    // closes it.
    if (onConfirm)
        onConfirm();
    gameObject()->SetActive(false);
}

void AskUnitAssemblePopupCtr::OnCancel(engine::GameObject*) {
    BackOff("OnCancel");
    gameObject()->SetActive(false);
}
