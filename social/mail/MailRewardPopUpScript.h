// A reward list popup the mailbox layout holds: a dark background, a scroll view whose grid keeps 35
// pooled rows (made hidden when the popup is made) and a yes button; both the background and the
// button close it. The mailbox shows its receipts in the shared reward popup, so nothing opens this
// one or fills its rows.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class MailRewardPopUpScript : public engine::Component {
  public:
    static constexpr int kRows = 35;

    engine::Ref<engine::GameObject> scrollView, grid, blackBG, popUpBg, yesBtn;
    std::vector<engine::Ref<engine::GameObject>> itemObjList;

    void Awake() override;
    void OnPopUp() {}
    void ClosePopUp();
};
