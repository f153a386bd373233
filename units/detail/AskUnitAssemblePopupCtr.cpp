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
