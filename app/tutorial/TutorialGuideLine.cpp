/*
 * Connects a tutorial popup to the master tables and the player's progress. A line is found by
 * tutorial id and order number, then shown by growing the bubble and passing its text to the
 * typing routine. Finishing hides the popup first and then asks the user data manager for the next
 * step.
 */
#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/tutorial/TutorialPopupCtr.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"

const r_tutorial* TutorialPopupCtr::DueRow() {
    const UserDataManager* users = UserDataManager::Ins();
    const InitGameManager* master = InitGameManager::Ins();
    if (!users || !users->userData || !master)
        return nullptr;
    return master->TutorialRow(users->userData->tutorial);
}

bool TutorialPopupCtr::ShowGuideLine(int order, std::optional<float> height, bool face) {
    const InitGameManager* holder = InitGameManager::Ins();
    if (!holder)
        return false;
    const auto& rows = holder->data_r_dialogue;
    // When two rows share the id and the order number, the earlier one wins.
    auto row = std::find_if(rows.begin(), rows.end(), [&](const r_dialogue& r) {
        return r.dialogue_id == tutorial_.tutorial_id && r.order_number == order;
    });
    // Leaves before anything is touched, so a missing line keeps the former bubble and text as
    // they were.
    if (row == rows.end())
        return false;
    // The size read below must be the bubble's own, not a point of the last line's growth.
    if (bubbleTween_ && bubbleTween_->IsActive())
        bubbleTween_->Complete();
    bubbleTween_.reset();
    if (goInfomation) {
        engine::Transform* bubble = goInfomation->transform();
        const engine::Vector3 own = bubble->localScale();
        bubble->SetLocalScale({0, 0, 0});
        auto grow = engine::DOScale(bubble, own, 0.2f);
        // Makes the tween run on unscaled time, in step with the typing.
        grow->SetUpdate(true);
        bubbleTween_ = grow;
    }
    if (goCharacter) {
        // A given height also sets x and z to 0; without one the guide stays where it stood.
        if (height)
            goCharacter->transform()->SetLocalPosition({0, *height, 0});
        goCharacter->SetActive(true);
    }
    StartTyping(row->dialogue_content);
    if (face)
        PlayFaceAnimation(guideUnit, *row);
    return true;
}

void TutorialPopupCtr::RecordTutorialDone(std::function<void()> goOn) {
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    gameObject()->SetActive(false);
    UserDataManager* users = UserDataManager::Ins();
    if (!users)
        return;
    // The local counter is only read here. At tutorial 4 the request names 5; without player data
    // it names 1.
    const int from = users->userData ? users->userData->tutorial : 0;
    users->TutorialProgress({.next = from + 1, .goOn = std::move(goOn)});
}
