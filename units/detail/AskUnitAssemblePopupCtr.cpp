#include "units/detail/AskUnitAssemblePopupCtr.h"

#include "app/scene/SceneManager.h"
#include "units/detail/DetailParts.h"

using popup_parts::ChildAt;

void AskUnitAssemblePopupCtr::Awake() {
    detail_parts::OnClick(ChildAt(gameObject(), "Buttons/Confirm"), this,
                          &AskUnitAssemblePopupCtr::OnConfirm);
    detail_parts::OnClick(ChildAt(gameObject(), "Buttons/Cancel"), this, &AskUnitAssemblePopupCtr::OnCancel);
    gameObject()->SetActive(false);
}

void AskUnitAssemblePopupCtr::OpenPopup() {
    detail_parts::RegisterBack(this, "OnCancel", &AskUnitAssemblePopupCtr::OnCancel);
    gameObject()->SetActive(true);
}

void AskUnitAssemblePopupCtr::OnConfirm(engine::GameObject*) {
    if (SceneManager* sm = SceneManager::Ins())
        sm->RemoveBackAction(this, "OnCancel");
    if (onConfirm)
        onConfirm();
    gameObject()->SetActive(false);
}

void AskUnitAssemblePopupCtr::OnCancel(engine::GameObject*) {
    if (SceneManager* sm = SceneManager::Ins())
        sm->RemoveBackAction(this, "OnCancel");
    gameObject()->SetActive(false);
}
