/*
 * Draws the attendance calendar and plays its claim. init copies the account's attendance record,
 * stamps the cells up to the current day and shows the popup. GetAttendanceReward starts the claim
 * as a routine of the account manager; on a grant its callback marks the live record received and
 * starts AttendanceCheckEffect, which stamps today's cell and opens the shared reward popup.
 * ClickBG is hidden when the day is already received, when the effect ends, or when the claim ends
 * without a grant. Cells are matched to days by their order under Table.
 */
#include "features/missions/AttendanceCheckPopupCtr.h"

#include <algorithm>

#include "app/lobby/csLoadMainPage.h"
#include "app/popup/PopUpManager.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/tween/UITweener.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/ItemSellPopups.h"
#include "features/missions/EventManager.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;

namespace {

// BackOn in init and BackOff in OnClickClose and OnDestroy must all use this same key, or the back
// handler stays registered after the popup is gone.
constexpr const char* kBackName = "AttendanceCheckPopupCtr.OnClickClose";

// Null when the master data is not there yet; callers then leave the reward part of their work
// out.
const r_attendance* DayRow(int day) {
    InitGameManager* master = InitGameManager::Ins();
    if (!master)
        return nullptr;
    return master->AttendanceDayRow(day);
}

}  // namespace

// The number written on the cell's own label picks its reward row, while the popup stamps cells by
// position. The labels therefore have to run 1, 2, 3 in the order of Table's children, or a stamp
// lands on another day's reward.
void AttendanceCheckRewardCtr::BindParts() {
    if (auto* num = Widget<engine::UILabel>(gameObject(), "Num/LabelNum"))
        rows::ParseInt(num->text(), dayNum);
    BindClick(gameObject(), this, &AttendanceCheckRewardCtr::OnClickCell);
}

// Read back from the Checked object rather than from a flag, so the answer follows the last Init.
bool AttendanceCheckRewardCtr::Attended() const {
    return engine::kit::Shown(Child(gameObject(), "Checked"));
}

// Sets the stamp first and the reward after it, so a day without a reward row is still stamped
// correctly and keeps the picture and count it had.
void AttendanceCheckRewardCtr::Init(bool attended, bool animate) {
    Parts();
    GameObject* stamp = Child(gameObject(), "Sprite");
    if (attended && stamp) {
        auto* tween = stamp->GetComponent<engine::UITweener>();
        if (animate && tween) {
            tween->SetEnabled(true);
            tween->ResetToBeginning();
            tween->PlayForward();
        } else {
            if (tween)
                tween->SetEnabled(false);
            // With no animation the scale is set by hand, because a tween switched off leaves the
            // stamp at whatever size it last had.
            stamp->transform()->SetLocalScale({1, 1, 1});
        }
    }
    Show(gameObject(), "Checked", attended);
    Show(stamp, attended);
    const r_attendance* row = DayRow(dayNum);
    if (!row)
        return;
    if (SceneManager* scenes = SceneManager::Ins()) {
        auto* img = Widget<engine::UISprite>(gameObject(), "RewardImg");
        // The size of the id decides the sprite loader: 999999 still goes to the item loader,
        // 1000000 is the first to go to the equipment loader.
        if (row->reward_id <= 999999)
            scenes->LoadSpriteItem(std::to_string(row->reward_id), img);
        else
            scenes->LoadSpriteEquip(std::to_string(row->reward_id), img);
    }
    if (auto* count = Widget<engine::UILabel>(gameObject(), "LabelCount"))
        count->SetText(engine::Format("{0:#,###}", row->reward_amount));
}

// The collider is off only while this call runs. Nothing returns early in between; a return added
// there would leave the cell deaf to touches.
void AttendanceCheckRewardCtr::OnClickCell(GameObject*) {
    auto* box = gameObject()->GetComponent<engine::BoxCollider>();
    if (box)
        box->SetEnabled(false);
    SoundManager::PlayEffect(922001);
    if (!Attended()) {
        const r_attendance* row = DayRow(dayNum);
        InitGameManager* master = InitGameManager::Ins();
        // Two levels up from the cell: its parent is Table, and Table's parent is the popup that
        // holds ItemDetailInfo.
        GameObject* popupRoot = transform()->parent() && transform()->parent()->parent()
                                    ? transform()->parent()->parent()->gameObject()
                                    : nullptr;
        auto* detail = Widget<ItemDetailInfoPopupCtr>(popupRoot, "ItemDetailInfo");
        if (row && master && detail) {
            if (const r_main_inventory_item* item = master->ItemRow(row->reward_id)) {
                // A record made up for the detail popup alone, with an amount of 0; it is not
                // something the player holds. A reward id without an item row opens nothing.
                p_main_inventory_item held;
                held.item_id = item->item_id;
                held.amound = 0;
                detail->InitPopup(held);
            }
        }
    }
    if (box)
        box->SetEnabled(true);
}

void AttendanceCheckPopupCtr::BindParts() {
    for (const char* path : {"BlackBG", "ClickBG"}) {
        if (GameObject* bg = Child(gameObject(), path)) {
            BindClick(bg, this, &AttendanceCheckPopupCtr::OnClickClose);
        }
    }
    dayCells.clear();
    if (GameObject* table = Child(gameObject(), "Table")) {
        // The order of the children is the order of the days: the first child becomes dayCells[0],
        // which is day 1.
        for (engine::Transform* cell : table->transform()->children()) {
            auto* ctr = cell->gameObject()->GetComponent<AttendanceCheckRewardCtr>();
            if (!ctr)
                ctr = cell->gameObject()->AddComponent<AttendanceCheckRewardCtr>();
            dayCells.emplace_back(ctr);
        }
    }
    // Takes the reward popup already standing under the UI root, and makes one only when there is
    // none. The loaded template is kept in PrefabManager, so later screens do not load it again.
    if (!rewardPopup_) {
        SceneManager* scenes = SceneManager::Ins();
        GameObject* root = scenes && scenes->uiRoot ? scenes->uiRoot.get() : GameObject::Find("UI Root");
        GameObject* popup = root ? Child(root, "PF_RewardPopup(Clone)") : nullptr;
        if (!popup && root) {
            PrefabManager* prefabs = PrefabManager::Ins();
            if (prefabs && !prefabs->PF_RewardPopup)
                prefabs->PF_RewardPopup =
                    PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_RewardPopup"));
            if (prefabs && prefabs->PF_RewardPopup)
                popup = engine::Instantiate(*prefabs->PF_RewardPopup, root->transform());
        }
        rewardPopup_ = popup;
    }
    // The reward popup is the scene's shared one: another screen's showing in it is left as it is.
    Show(gameObject(), "ItemDetailInfo", true);
}

void AttendanceCheckPopupCtr::init() {
    Parts();
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupOpenEffect_Scale(gameObject(), 1.0f, false);
    BackOn(kBackName, [](AttendanceCheckPopupCtr* me, GameObject* go) { me->OnClickClose(go); });
    UserDataManager* users = UserDataManager::Ins();
    // A copy for drawing. The claim and its effect read the account's live record instead, which
    // may have changed since.
    attendanceData = users ? users->p_attendance_data : std::nullopt;
    // Without a record the calendar is drawn from default values while attendanceData stays empty,
    // and that emptiness makes the claim callback and the effect run init again.
    const p_attendance data = attendanceData.value_or(p_attendance{});
    if (auto* sub = Widget<engine::UILabel>(gameObject(), "SpriteSubTitle/Label")) {
        std::string text = TextTranslator::GetText("ATTENDANCECHECK_COUNT");
        const size_t at = text.find("#value1");
        // 7 is the length of "#value1". A translation without the placeholder is shown unchanged.
        if (at != std::string::npos)
            text.replace(at, 7, engine::Format("{0:#,###}", data.attendance_count));
        sub->SetText(text);
    }
    for (size_t i = 1; i <= dayCells.size(); ++i) {
        const int day = static_cast<int>(i);
        // With attendance_day 5 and receiveGoods 0, cells 1 to 4 are stamped and 5 still waits for
        // its claim; with receiveGoods 1, cell 5 is stamped too.
        const bool attended =
            day < data.attendance_day || (day == data.attendance_day && data.receiveGoods == 1);
        if (auto* cell = dayCells[i - 1].get())
            cell->Init(attended, false);
    }
    if (data.receiveGoods == 1)
        Show(gameObject(), "ClickBG", false);
    gameObject()->SetActive(true);
    // BindParts left the detail panel showing; it is put away here until an unattended cell is
    // touched.
    Show(gameObject(), "ItemDetailInfo", false);
    engine::PlayerPrefs::SetInt("AttendanceAppearance", 1);
}

void AttendanceCheckPopupCtr::onTop(const std::string& layer, int order, int depth) {
    if (auto* panel = gameObject()->GetComponent<engine::UIPanel>()) {
        panel->sortingLayerName = layer;
        panel->sortingOrder = order;
        panel->SetDepth(depth);
    }
    // The detail panel sits one order and one depth above the calendar, so it is drawn over the
    // cells when both move to another layer.
    if (auto* detail = Widget<engine::UIPanel>(gameObject(), "ItemDetailInfo")) {
        detail->sortingLayerName = layer;
        detail->sortingOrder = order + 1;
        detail->SetDepth(depth + 1);
    }
}

namespace {

// The account manager's claim, awaited so that the popup knows when it has ended however it ended.
engine::Routine ClaimAttendance(AttendanceCheckPopupCtr* shown, UserDataManager* users) {
    engine::Ref<AttendanceCheckPopupCtr> popup(shown);
    // Built before it is awaited: this compiler destroys a temporary of an awaited call twice.
    engine::Routine claim = users->Get_Attendance_Reward([users, popup] {
        // The live record is marked before the popup is looked at, so the grant is kept even when
        // the popup has been destroyed meanwhile.
        if (users->p_attendance_data)
            users->p_attendance_data->receiveGoods = 1;
        auto* me = popup.get();
        if (!me)
            return;
        // A lobby that skipped the layout shows the popup now; one the player has closed meanwhile
        // stays closed (the grant stands, the next opening shows today stamped).
        if (!me->attendanceData)
            me->init();
        if (me->gameObject()->activeInHierarchy())
            me->StartCoroutine(me->AttendanceCheckEffect());
    });
    co_await std::move(claim);
    auto* me = popup.get();
    if (!me)
        co_return;
    // Reached after a grant, a refusal or a lost call alike, so a later press can claim again if
    // receiveGoods is still 0.
    me->claiming_ = false;
    // A claim refused or never granted plays no stamp: the popup is usable at once, its close and
    // back key working, rather than waiting on an effect that never comes.
    if (!users->p_attendance_data || users->p_attendance_data->receiveGoods != 1)
        Show(me->gameObject(), "ClickBG", false);
}

}  // namespace

void AttendanceCheckPopupCtr::GetAttendanceReward() {
    UserDataManager* users = UserDataManager::Ins();
    // One claim at a time: a press while one is on its way sends nothing.
    if (!users || !users->p_attendance_data || users->p_attendance_data->receiveGoods != 0 || claiming_)
        return;
    // Set before the routine starts: were it set afterwards, a claim that ended at once would
    // leave the flag standing.
    claiming_ = true;
    users->StartCoroutine(ClaimAttendance(this, users));
}

engine::Routine AttendanceCheckPopupCtr::AttendanceCheckEffect() {
    if (!attendanceData)
        init();
    co_await engine::WaitForSeconds(0.5f);
    UserDataManager* users = UserDataManager::Ins();
    // Today comes from the live record, not from attendanceData. Without a record it is 0, which
    // matches no cell.
    const int day = users && users->p_attendance_data ? users->p_attendance_data->attendance_day : 0;
    // Days count from 1 and cells from 0, so day 7 is dayCells[6]; a day beyond the table is not
    // stamped.
    if (day >= 1 && day <= static_cast<int>(dayCells.size())) {
        if (auto* cell = dayCells[static_cast<size_t>(day - 1)].get())
            cell->Init(true, true);
    }
    if (const r_attendance* row = DayRow(day)) {
        GameObject* popup = rewardPopup_.get();
        // The reward is this popup's: it waits while a screen opened over this one stands.
        if (auto* ctr = popup ? popup->GetComponent<RewardPopupCtr>() : nullptr)
            ctr->ForScreen(this).InitSingleReward(row->reward_id, row->reward_amount, &HideRewardPopup);
    }
    // Leaves time for the stamp and the reward popup before ClickBG goes, about 1.7 seconds after
    // the effect began.
    co_await engine::WaitForSeconds(1.2f);
    Show(gameObject(), "ClickBG", false);
}

void AttendanceCheckPopupCtr::ClickRewardPopUp(GameObject*) {
    SoundManager::PlayEffect(922001);
    Show(rewardPopup_.get(), false);
}

void HideRewardPopup(GameObject* clicked) {
    SoundManager::PlayEffect(922001);
    auto* popup = clicked ? clicked->GetComponentInParent<RewardPopupCtr>(true) : nullptr;
    if (popup)
        popup->gameObject()->SetActive(false);
}

void AttendanceCheckPopupCtr::OnClickClose(GameObject*) {
    SceneManager* scenes = SceneManager::Ins();
    // Taken off before the fade starts, so the back key cannot close the popup a second time while
    // it fades.
    BackOff(kBackName);
    SoundManager::PlayEffect(922001);
    if (PopUpManager* popups = PopUpManager::Instance()) {
        // The fade ends later, when the popup may already be destroyed; the Ref then gives null
        // and nothing is hidden.
        engine::Ref<GameObject> go(gameObject());
        popups->PopupCloseEffect_Alpha(gameObject(), [go] {
            if (GameObject* popup = go.get())
                popup->SetActive(false);
        });
    } else {
        gameObject()->SetActive(false);
    }
    InitGameManager* master = InitGameManager::Ins();
    engine::Transform* parent = transform()->parent();
    // Only the calendar opened under the lobby's AnchorCenter, with event rows in the master data,
    // leads on to the event popup. Opened anywhere else, it just closes.
    if (scenes && scenes->s_currentScene == "MainScene" && parent &&
        parent->gameObject()->name() == "AnchorCenter" && master && !master->data_r_event.empty()) {
        if (EventManager* events = EventManager::Ins()) {
            events->PopupEventMainPanel(
                [] {
                    if (csLoadMainPage* lobby = csLoadMainPage::Ins())
                        lobby->CheckEvent();
                },
                1);
        }
    }
}

// Covers a popup destroyed without being closed, for example with its scene.
void AttendanceCheckPopupCtr::OnDestroy() {
    BackOff(kBackName);
}
