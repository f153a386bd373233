/*
 * Fills the reward page, sends the claim through the onGetReward callback and redraws the button
 * from the answer. The first player row's get_reward decides the button: 1 makes it live, 2 shows
 * the reward as received, and other values leave it dim. A click runs from OnClickReward through
 * the callback to OnRewardReceived and, on success, to Granted. EVENT_860002 reuses this path and
 * overrides Granted, so that a successful claim leads to the coupon fetch.
 */
#include "features/missions/EVENT_860000.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "boot/RowReader.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/missions/EventButton.h"

using engine::GameObject;
using engine::kit::Child;
using engine::kit::WhileAlive;
using engine::kit::Widget;

void EVENT_860000::BindButton(bool on) {
    event_popup::BindRewardButton(this, ButtonPath(), on);
}

void EVENT_860000::OnOpen() {
    // EVENT_860002::OnOpen calls this method too. EventId() is virtual, so the amount and icon are
    // filled for 860000 only.
    if (EventId() == kEventId && !eventQuestList.empty()) {
        const r_event& first = eventQuestList.front();
        if (auto* amount = Widget<engine::UILabel>(gameObject(), "Panel/Reward/Amount/Label"))
            amount->SetText(engine::FormatNumber(first.reward1_count, "N0"));
        if (SceneManager* scenes = SceneManager::Ins())
            scenes->LoadSpriteItem(std::to_string(first.reward1),
                                   Widget<engine::UISprite>(gameObject(), "Panel/Reward/Icon"));
    }
    auto* sprite = Widget<engine::UISprite>(gameObject(), ButtonPath());
    // Starts unbound, so that only the get_reward == 1 branch below leaves a live button.
    BindButton(false);
    if (playerQuestList.empty()) {
        if (sprite)
            sprite->SetSpriteName("event_btn_b");
        return;
    }
    const p_event& row = playerQuestList.front();
    if (row.get_reward == 1) {
        if (sprite)
            sprite->SetSpriteName("event_btn1");
        BindButton(true);
        return;
    }
    if (sprite)
        sprite->SetSpriteName("event_btn_b");
    if (row.get_reward == 2) {
        if (auto* label = Widget<engine::UILabel>(gameObject(), ButtonPath() + "/Label"))
            label->SetText(TextTranslator::GetText("RECEIVE_COMPLETE"));
        // A page opened after the reward was taken never reaches Granted, so the coupon text has
        // to be fetched from here.
        if (auto* coupon = dynamic_cast<EVENT_860002*>(this))
            StartCoroutine(coupon->CoCouponCheck());
    }
}

void EVENT_860000::OnClickReward(GameObject*) {
    if (playerQuestList.empty() || !onGetReward)
        return;
    BindButton(false);  // no second claim while one is on its way
    SoundManager::PlayEffect(922001);
    // The id is copied for the callback, which runs later and should not depend on the list still
    // holding the same first row.
    const int quest = playerQuestList.front().event_quest_id;
    onGetReward(playerQuestList.front(), WhileAlive(this, [quest](EVENT_860000* me, int code) {
                    me->OnRewardReceived(ClaimedAfter(quest, code) ? 1 : code);
                }));
}

// OnClickReward has unbound the button, so a refusal must bind it again for another try. After a
// grant it stays unbound.
void EVENT_860000::OnRewardReceived(int code) {
    if (code != 1) {
        BindButton(true);
        return;
    }
    Granted();
}

void EVENT_860000::Granted() {
    if (auto* sprite = Widget<engine::UISprite>(gameObject(), ButtonPath()))
        sprite->SetSpriteName("event_btn_b");
    if (auto* label = Widget<engine::UILabel>(gameObject(), ButtonPath() + "/Label"))
        label->SetText(TextTranslator::GetText("RECEIVE_COMPLETE"));
}

void EVENT_860002::OnOpen() {
    UserDataManager* users = UserDataManager::Ins();
    // The rank is capped for display: level 7 shows 7/10, level 25 shows 10/10, and missing user
    // data shows 0/10.
    const int level = users && users->userData ? std::min(users->userData->player_level, 10) : 0;
    if (auto* coupon = Widget<engine::UILabel>(gameObject(), "Panel/Coupon/Count"))
        coupon->SetText(TextTranslator::GetText("COMMON_RANK") + " " + std::to_string(level) + "/10");
    // Comes after the rank text, because the base may start CoCouponCheck, whose result replaces
    // the text of that same label.
    EVENT_860000::OnOpen();
}

void EVENT_860002::Granted() {
    if (auto* sprite = Widget<engine::UISprite>(gameObject(), ButtonPath()))
        sprite->SetSpriteName("event_btn_b");
    StartCoroutine(CoCouponCheck());
}

engine::Routine EVENT_860002::CoCouponCheck() {
    ServerCall call("EVENT_860002", kCouponPath);
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.result = ResultForm::None();
    // Tells a failed call from a successful one without coupons: failure leaves the label and
    // couponCode alone, while an empty result shows ALL_OUT. The callbacks may hold these locals
    // by reference because the coroutine's frame lives on across the await.
    bool read = false;
    std::string code;
    call.copy = [&code](nlohmann::json& reply) {
        // Each row overwrites the one before, so the last coupon in the reply is the one shown.
        for (const nlohmann::json& row : reply.at("cp_coupon"))
            code = rows::Row(row, "cp_coupon").Text("coupon_id");
    };
    call.done = [&read](const ServerCallResult& result) {
        read = result.outcome == ServerCallResult::Outcome::Success;
    };
    co_await RunServerCall(std::move(call));
    if (!read)
        co_return;
    couponCode = code;
    if (auto* coupon = Widget<engine::UILabel>(gameObject(), "Panel/Coupon/Count"))
        coupon->SetText(couponCode.empty() ? TextTranslator::GetText("ALL_OUT") : couponCode);
}
