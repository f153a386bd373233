/*
 * Draws seven day cells from the account manager's attendance record and claims the current day's
 * reward. SetAttendanceDays compares each cell with attendanceDay and binds the button only if
 * that day is still open. A click starts a coroutine on the account manager, which comes back
 * through OnClaimEnded to OnRewardReceived. Between the two, claiming_ is set, which holds the
 * page to one claim at a time.
 */
#include "features/missions/EVENT_860004.h"

#include <optional>
#include <string>

#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/UserDataManager.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/missions/EventButton.h"
#include "units/equip/PF_ItemCtr.h"

using engine::GameObject;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::Widget;

namespace {

// The account manager calls back only on a grant; the page hears every end, so that its button comes
// back after a refusal or a lost claim.
engine::Routine ClaimEventAttendance(EVENT_860004* shown, UserDataManager* users) {
    // Taken before the first wait: the coroutine runs on the account manager, so the page may be
    // gone when the call ends and the raw pointer must not be used after it.
    engine::Ref<EVENT_860004> page(shown);
    bool granted = false;
    // The callback writes to a local of this coroutine, which stays in place while the call is
    // awaited. If it never runs, granted stays false and the page hears a refusal.
    engine::Routine call = users->Get_Event_Attendance_Reward([&granted](int) { granted = true; });
    co_await std::move(call);
    if (EVENT_860004* me = page.get())
        me->OnClaimEnded(granted);
}

}  // namespace

void EVENT_860004::OnClaimEnded(bool granted) {
    // Cleared before the answer is handled, so that a button bound again after a refusal is not
    // blocked by the flag.
    claiming_ = false;
    OnRewardReceived(granted ? 1 : 0);
}

void EVENT_860004::OnOpen() {
    if (SceneManager* scenes = SceneManager::Ins())
        scenes->LoadNormalSprBundle(SceneManager::SprBundleKind::EVENT_POPUP_BANNER, kEventId,
                                    Widget<engine::UISprite>(gameObject(), "Background"), true);
    SetAttendanceDays();
}

void EVENT_860004::BindButton(bool on) {
    event_popup::BindRewardButton(this, "Panel/PanelBG/AttendanceButton", on);
}

void EVENT_860004::SetAttendanceDays() {
    UserDataManager* users = UserDataManager::Ins();
    const std::optional<p_event_attendance> record = users ? users->p_event_attendance_data : std::nullopt;
    // Without a record the day counts as the first, not yet received.
    attendanceDay = record ? record->attendance_day : 1;
    const bool received = record && record->receiveGoods == 1;
    const engine::Color today{1, 1, 1, 1}, day{45 / 255.0f, 31 / 255.0f, 103 / 255.0f, 1};
    // Off by default; only the current day's cell, when not yet received, turns it on again.
    BindButton(false);
    for (int n = 1; n <= 7; ++n) {
        GameObject* cell = Child(gameObject(), "Panel/PanelBG/Day_" + std::to_string(n));
        if (!cell)
            continue;
        // The list is read in day order, day 3 from index 2. Days beyond its end keep the icon
        // they had but still get their state below.
        if (n <= static_cast<int>(eventQuestList.size())) {
            const r_event& row = eventQuestList[static_cast<size_t>(n - 1)];
            if (auto* icon = Widget<PF_ItemCtr>(cell, "PF_Item"))
                icon->Item_Event_860004_Item(row);
        }
        auto* sprite = Widget<engine::UISprite>(cell, "");
        auto* label = Widget<engine::UILabel>(cell, "Label");
        // With attendanceDay 3 already received, days 1 and 2 are marked complete, day 3 is lit
        // and complete, and days 4 to 7 are plain.
        if (n < attendanceDay) {
            if (sprite)
                sprite->SetSpriteName("event_banner3_5_panel2");
            if (label)
                label->SetColor(day);
            Show(cell, "Complete", true);
        } else if (n == attendanceDay) {
            if (sprite)
                sprite->SetSpriteName("event_banner3_5_panel2_on");
            if (label)
                label->SetColor(today);
            Show(cell, "Complete", received);
            if (!received)
                BindButton(true);
        } else {
            if (sprite)
                sprite->SetSpriteName("event_banner3_5_panel2");
            if (label)
                label->SetColor(day);
            Show(cell, "Complete", false);
        }
    }
    auto* button = Widget<engine::UISprite>(gameObject(), "Panel/PanelBG/AttendanceButton");
    auto* caption = Widget<engine::UILabel>(gameObject(), "Panel/PanelBG/AttendanceButton/Label");
    if (button)
        button->SetSpriteName(received ? "event_btn_b" : "event_btn");
    if (caption) {
        caption->applyGradient = !received;
        caption->SetColor(received ? engine::Color{170 / 255.0f, 170 / 255.0f, 170 / 255.0f, 1}
                                   : engine::Color{1, 1, 1, 1});
        caption->gradientTop = {1, 1, 1, 1};
        caption->gradientBottom = {155 / 255.0f, 197 / 255.0f, 209 / 255.0f, 1};
    }
}

void EVENT_860004::OnClickReward(GameObject*) {
    UserDataManager* users = UserDataManager::Ins();
    // Unbinding the button is not enough on its own: opening the page again during a claim runs
    // SetAttendanceDays, which can bind it once more.
    if (!users || claiming_)
        return;
    BindButton(false);
    SoundManager::PlayEffect(922001);
    // Set before the coroutine starts. If the claim ended at once, setting it afterwards would
    // undo the clearing in OnClaimEnded and block later clicks.
    claiming_ = true;
    users->StartCoroutine(ClaimEventAttendance(this, users));
}

void EVENT_860004::OnRewardReceived(int code) {
    if (code != 1) {
        BindButton(true);
        return;
    }
    // The claimed cell and the button are updated in place, without a full redraw; the button
    // stays unbound since OnClickReward.
    Show(gameObject(), "Panel/PanelBG/Day_" + std::to_string(attendanceDay) + "/Complete", true);
    if (auto* caption = Widget<engine::UILabel>(gameObject(), "Panel/PanelBG/AttendanceButton/Label")) {
        caption->applyGradient = false;
        caption->SetColor({170 / 255.0f, 170 / 255.0f, 170 / 255.0f, 1});
    }
    if (auto* button = Widget<engine::UISprite>(gameObject(), "Panel/PanelBG/AttendanceButton"))
        button->SetSpriteName("event_btn_b");
    RewardSentToMailbox();
}
