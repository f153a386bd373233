/*
 * Asks for a yes or no and runs a stored purchase callback on yes. Both InitPopUp overloads end in
 * the same path: the callback is stored, then Open registers the back key, fades the popup in and
 * writes the price. Yes and No each release that back key and hide the popup, and only Yes goes on
 * to the callback.
 */
#include "world/story/BuySearchCountPopCtr.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include <string>

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/tween/UITweener.h"
#include "engine/ui/UILabel.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/WorldUi.h"
#include "world/story/StoryPageParts.h"

using engine::GameObject;

void BuySearchCountPopCtr::Awake() {
    GameObject* root = gameObject();
    if (auto* message = engine::kit::Widget<engine::UILabel>(root, "CommonPopUp/lb_common_message"))
        message->SetText(TextTranslator::GetText("BATTLE_COUNT_RECHARGE_DIA"));
    engine::kit::BindButtonClick(engine::kit::Child(root, "CommonPopUp/yes_button"), this,
                                 &BuySearchCountPopCtr::Yes);
    engine::kit::BindButtonClick(engine::kit::Child(root, "CommonPopUp/no_button"), this,
                                 &BuySearchCountPopCtr::No);
}

void BuySearchCountPopCtr::InitPopUp(MainStorySceneManager* owner) {
    InitPopUp([owner] {
        // A null owner is accepted on opening and tested only when Yes runs, so the popup then
        // just closes.
        if (owner)
            owner->BuySearchCount(nullptr);
    });
}

void BuySearchCountPopCtr::InitPopUp(std::function<void()> buy) {
    buy_ = std::move(buy);
    Open();
}

void BuySearchCountPopCtr::Open() {
    // The back key answers No. It is registered under kBackNo, the key both Yes and No must
    // release.
    BackOn(kBackNo, &BuySearchCountPopCtr::No);
    GameObject* root = gameObject();
    root->SetActive(true);
    if (auto* fade = root->GetComponent<engine::TweenAlpha>()) {
        fade->from = 0.0f;
        fade->to = 1.0f;
        fade->ResetToBeginning();
        fade->PlayForward();
    }
    if (auto* cost = engine::kit::Widget<engine::UILabel>(root, "CommonPopUp/dia_bg/Label"))
        cost->SetText(std::to_string(kPrice));
}

void BuySearchCountPopCtr::Yes(GameObject* /*clicked*/) {
    BackOff(kBackNo);
    SoundManager::PlayEffect(922001);
    // Hidden before the purchase's messages, which the owner shows.
    gameObject()->SetActive(false);
    // Calling an empty std::function would throw, so a popup without a callback only closes.
    if (buy_)
        buy_();
}

void BuySearchCountPopCtr::No(GameObject* /*clicked*/) {
    BackOff(kBackNo);
    SoundManager::PlayEffect(922001);
    gameObject()->SetActive(false);
}
