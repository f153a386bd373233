/*
 * Drives a consent panel from four 0/1 flags. A click on a box changes its flag, redraws the marks
 * that depend on it and then works out the combined box again, so the marks follow the flags.
 * Confirming stores the three separate choices, sets the push switches, hides the panel and runs
 * the continuation given to init. The stored required flag is what makes a later init return
 * early.
 */
#include "app/startup/TermsCtr.h"

#include <string>

#include "app/popup/PopUpManager.h"
#include "app/startup/ScreenEffects.h"
#include "data/NotificationManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace {

// Anything but 1 becomes 1, so the result is 0 or 1 whatever came in.
int32_t Toggled(int32_t flag) {
    return flag == 1 ? 0 : 1;
}

}  // namespace

void TermsCtr::init(std::function<void()> continuation) {
    if (engine::PlayerPrefs::GetInt(kPrivacyTerm, 0) == 1)
        return;
    Parts();
    continuation_ = std::move(continuation);
    // The refreshes draw through the references BindParts fills, so they come after Parts; a
    // missing part is skipped.
    RefreshRequired();
    RefreshPromotion();
    RefreshNightPromotion();
    RefreshAll();
    gameObject()->SetActive(true);
}

void TermsCtr::BindParts() {
    engine::GameObject* root = gameObject();
    // Boxes count from 1 as in the scene, so index 0 of `marks_` stays empty.
    for (int box = 1; box <= 6; ++box)
        marks_[box] = engine::kit::Child(root, "Check" + std::to_string(box) + "/Sprite");
    if (engine::GameObject* confirm = engine::kit::Child(root, "buttonConfirm")) {
        confirmSprite_ = confirm->GetComponent<engine::UISprite>();
        if (engine::GameObject* label = engine::kit::Child(confirm, "Label"))
            confirmLabel_ = label->GetComponent<engine::UILabel>();
    }
    detail1_ = engine::kit::Child(root, "Terms_Detail_1");
    detail2_ = engine::kit::Child(root, "Terms_Detail_2");

    engine::kit::BindClick(root, "Check1", this, &TermsCtr::OnClickRequired);
    engine::kit::BindClick(root, "Check4", this, &TermsCtr::OnClickPromotion);
    engine::kit::BindClick(root, "Check5", this, &TermsCtr::OnClickNightPromotion);
    engine::kit::BindClick(root, "Check6", this, &TermsCtr::OnClickAll);
    // Boxes 2 and 3 have no flag of their own: a touch on their label opens a text, and their
    // marks follow box 1.
    engine::kit::BindClick(root, "Check2/Label", this, &TermsCtr::OnClickDetail);
    engine::kit::BindClick(root, "Check3/Label", this, &TermsCtr::OnClickDetail);
    engine::kit::BindClick(root, "buttonConfirm", this, &TermsCtr::OnClickConfirm);
    // Both detail panels share one close handler; it hides both, so it need not know which is
    // open.
    for (engine::GameObject* detail : {detail1_.get(), detail2_.get()}) {
        engine::kit::BindClick(detail, "buttonConfirm", this, &TermsCtr::OnClickDetailClose);
    }
}

void TermsCtr::ShowMark(int box, bool on) {
    if (engine::GameObject* mark = marks_[box].get())
        mark->SetActive(on);
}

void TermsCtr::RefreshRequired() {
    const bool on = required == 1;
    // The required box stands for the two terms below it.
    for (int box : {1, 2, 3})
        ShowMark(box, on);
    if (confirmSprite_)
        confirmSprite_->SetSpriteName(on ? "btn_basic_6" : "btn_basic_8");
    // Only the look changes here. The button keeps its click handler, and OnClickConfirm turns the
    // touch away while the required flag is 0.
    if (engine::UILabel* label = confirmLabel_.get()) {
        label->applyGradient = true;
        label->gradientTop =
            on ? engine::Color::FromBytes(255, 255, 255) : engine::Color::FromBytes(204, 204, 204);
        label->gradientBottom =
            on ? engine::Color::FromBytes(164, 190, 202) : engine::Color::FromBytes(144, 144, 144);
    }
}

void TermsCtr::RefreshPromotion() {
    ShowMark(4, promotion == 1);
}

void TermsCtr::RefreshNightPromotion() {
    ShowMark(5, nightPromotion == 1);
}

void TermsCtr::RefreshAll() {
    // Worked out from the three flags: with 1, 1, 0 the combined box is off, and checking the last
    // one turns it on without a touch on box 6.
    all = required == 1 && promotion == 1 && nightPromotion == 1 ? 1 : 0;
    ShowMark(6, all == 1);
}

void TermsCtr::OnClickRequired(engine::GameObject*) {
    PopUpManager::PlaySound(kClickSound);
    required = Toggled(required);
    RefreshRequired();
    RefreshAll();
}

void TermsCtr::OnClickPromotion(engine::GameObject*) {
    PopUpManager::PlaySound(kClickSound);
    promotion = Toggled(promotion);
    RefreshPromotion();
    RefreshAll();
}

void TermsCtr::OnClickNightPromotion(engine::GameObject*) {
    PopUpManager::PlaySound(kClickSound);
    nightPromotion = Toggled(nightPromotion);
    RefreshNightPromotion();
    RefreshAll();
}

void TermsCtr::OnClickAll(engine::GameObject*) {
    PopUpManager::PlaySound(kClickSound);
    // Goes by the combined flag: with 1, 0, 0 it is 0, so the touch checks everything, and a
    // second touch clears everything, the required box included.
    const int32_t value = all == 1 ? 0 : 1;
    required = promotion = nightPromotion = all = value;
    RefreshRequired();
    RefreshPromotion();
    RefreshNightPromotion();
    RefreshAll();
}

void TermsCtr::OnClickDetail(engine::GameObject* link) {
    StartCoroutine(screen_effects::PressBounce(engine::Ref<engine::GameObject>(link), 0));
    // The touched label is a child of its box, so the parent's name picks the text; anything but
    // "Check3", a missing parent included, opens the first.
    engine::GameObject* box =
        link && link->transform()->parent() ? link->transform()->parent()->gameObject() : nullptr;
    engine::GameObject* detail = box && box->name() == "Check3" ? detail2_.get() : detail1_.get();
    if (detail)
        detail->SetActive(true);
}

void TermsCtr::OnClickDetailClose(engine::GameObject* button) {
    if (button && button->transform()->parent()) {
        StartCoroutine(screen_effects::PressBounce(
            engine::Ref<engine::GameObject>(button->transform()->parent()->gameObject()), 0));
    }
    for (engine::GameObject* detail : {detail1_.get(), detail2_.get()}) {
        if (detail)
            detail->SetActive(false);
    }
}

void TermsCtr::OnClickConfirm(engine::GameObject*) {
    if (required == 0)
        return;
    PopUpManager::PlaySound(kClickSound);
    engine::PlayerPrefs::SetInt(kPrivacyTerm, required);
    engine::PlayerPrefs::SetInt(kPromotionTerm, promotion);
    engine::PlayerPrefs::SetInt(kNightPromotionTerm, nightPromotion);
    engine::PlayerPrefs::Save();
    if (PushManager* push = PushManager::Ins()) {
        // Each switch is set both ways, so a declined choice also turns pushes off. The night
        // choice is applied independently of the promotion one.
        if (promotion == 1) {
            push->PushOn();
        } else {
            push->PushOff();
        }
        if (nightPromotion == 1) {
            push->NightPushOn();
        } else {
            push->NightPushOff();
        }
    }
    // The continuation is then run from a local copy, so a new init called from inside it can
    // replace the member without destroying the function that is running.
    gameObject()->SetActive(false);
    // The continuation may open the next screen, which may look back here: run it last.
    if (auto next = continuation_)
        next();
}
