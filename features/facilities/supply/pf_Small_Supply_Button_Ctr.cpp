/*
 * Fills one expedition button from its area row and runs its countdown. Init_Small_Supply_Button
 * draws the name, duration and units and binds the taps; StartTimer is a separate call that looks
 * the expedition up again and starts a routine ticking once a second. When the count runs out, the
 * routine sets finished_ and shows the Complete overlay, whose tap hands the expedition to
 * collect. Coming back from a pause starts the count afresh from the server's time.
 */
#include "features/facilities/supply/pf_Small_Supply_Button_Ctr.h"

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/facilities/supply/Supply_Page_Ctr.h"
#include "units/UnitDataManager.h"

using engine::GameObject;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;

void pf_Small_Supply_Button_Ctr::Init_Small_Supply_Button(const r_supply& row) {
    supplyRow = row;
    supplyInfo = supply::ExpeditionOf(row.supply_id);
    if (auto* label = Widget<engine::UILabel>(gameObject(), "Supply_Name_Label"))
        label->SetText(TextTranslator::GetText(row.quest_name_tk));
    // The full duration stands here until UpdateTimer writes the time left into the same label.
    if (auto* label = Widget<engine::UILabel>(gameObject(), "Count_Time_Label"))
        label->SetText(supply::DurationText(row.time_required));
    ShowUnits();
    engine::UIEventListener::Get(gameObject())->onClick =
        WhileAlive(this, [](pf_Small_Supply_Button_Ctr* me, GameObject*) {
            if (me->openSupplyPage)
                me->openSupplyPage(me->supplyRow.time_type);
        });
    if (GameObject* overlay = Child(gameObject(), "Complete")) {
        engine::UIEventListener::Get(overlay)->onClick =
            WhileAlive(this, [](pf_Small_Supply_Button_Ctr* me, GameObject*) {
                // What the player holds now: an expedition a collection's answer took away is not
                // collected again.
                me->supplyInfo = supply::ExpeditionOf(me->supplyRow.supply_id);
                if (me->finished_ && me->supplyInfo && me->collect)
                    me->collect(*me->supplyInfo);
            });
    }
}

void pf_Small_Supply_Button_Ctr::ShowUnits() {
    // The units away on this area, each in the slot it was sent in; a unit no longer owned leaves its
    // slot as the template has it.
    const UnitDataManager* owned = UnitDataManager::Ins();
    const UserDataManager* users = UserDataManager::Ins();
    if (!owned || !users)
        return;
    SceneManager* scene = SceneManager::Ins();
    for (const p_unit& unit : owned->p_Unit_List) {
        for (const p_supplyinfo& away : users->data_p_Supplyinfo_List) {
            if (away.supply_id != supplyRow.supply_id)
                continue;
            // The position in this array is the slot number: a unit whose uid is in unit2_uid goes
            // to "Unit_Slot 1". A 0 marks a place with no unit and is skipped before the uids are
            // compared.
            const int sent[5] = {away.unit1_uid, away.unit2_uid, away.unit3_uid, away.unit4_uid,
                                 away.unit5_uid};
            for (int slot = 0; slot < 5; ++slot) {
                if (sent[slot] == 0 || sent[slot] != unit.unit_uid)
                    continue;
                GameObject* holder = Child(gameObject(), "Unit_Slot " + std::to_string(slot));
                if (!holder)
                    continue;
                Show(holder, true);
                if (auto* picture = Widget<engine::UISprite>(holder, "Unit_Spr")) {
                    if (scene)
                        scene->LoadSpriteCard_N(12, "Card_N", std::to_string(unit.origin_id), picture);
                    picture->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
                }
            }
        }
    }
}

// Without an expedition on this area nothing changes. Otherwise the time left is taken anew from
// the server's clock, and the old routine is stopped first, since two running at once would both
// write the label.
void pf_Small_Supply_Button_Ctr::StartTimer() {
    supplyInfo = supply::ExpeditionOf(supplyRow.supply_id);
    if (!supplyInfo)
        return;
    SceneManager* scene = SceneManager::Ins();
    remaining = supplyInfo->end_time - (scene ? scene->server_Time : engine::DateTime());
    if (timer_)
        StopCoroutine(timer_);
    if (gameObject()->activeInHierarchy())
        timer_ = StartCoroutine(UpdateTimer());
}

engine::Routine pf_Small_Supply_Button_Ctr::UpdateTimer() {
    // Whole seconds, the fraction dropped. The loop lowers the count before it shows it: with 90.5
    // seconds left, s is 90 and the label starts at 89; 0 is shown for one second before the
    // finish.
    int64_t s = remaining.Ticks() / engine::TimeSpan::TicksPerSecond;
    auto* label = Widget<engine::UILabel>(gameObject(), "Count_Time_Label");
    while (true) {
        if (s < 1) {
            finished_ = true;
            Show(gameObject(), "Complete", true);
            // The button's own collider goes off, so the tap that opens the supply page gives way
            // to the overlay's.
            if (auto* box = GetComponent<engine::BoxCollider>())
                box->SetEnabled(false);
            if (label)
                label->SetText("00:00:00");
            co_return;
        }
        --s;
        if (label)
            label->SetText(supply::ClockText(s));
        co_await engine::WaitForSecondsRealtime{1.0f};
    }
}

// The countdown counts its own waits, not the clock, so after a pause the time left has to be
// worked out again.
void pf_Small_Supply_Button_Ctr::OnApplicationPause(bool paused) {
    if (!paused && gameObject()->activeInHierarchy())
        StartCoroutine(Resume());
}

engine::Routine pf_Small_Supply_Button_Ctr::Resume() {
    // One frame passes before isReceivingTime is read, which leaves room for a time request begun
    // on the same return to raise it. StartTimer must run after the answer, as it subtracts
    // server_Time.
    co_await engine::NextFrame{};
    while (SceneManager::Ins() && SceneManager::Ins()->isReceivingTime)
        co_await engine::NextFrame{};
    StartTimer();
}
