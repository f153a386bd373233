// The question before a unit is assembled from its pieces: the confirm button runs what the opener
// gave it, the cancel button and the back key only close it.
#pragma once

#include <functional>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class AskUnitAssemblePopupCtr : public ScreenCtr<AskUnitAssemblePopupCtr> {
  public:
    std::function<void()> onConfirm;

    void Awake() override;
    // Shows the question with the back key on its cancel.
    void OpenPopup();
    void OnConfirm(engine::GameObject* clicked);
    void OnCancel(engine::GameObject* clicked);
};
