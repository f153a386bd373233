#include "features/facilities/supply/pf_Small_Supply_Button_Ctr.h"

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "features/facilities/supply/Supply_Page_Ctr.h"
#include "world/map/WorldUi.h"

using engine::GameObject;
using world::Child;
using world::Show;
using world::Widget;

void pf_Small_Supply_Button_Ctr::Init_Small_Supply_Button(const r_supply& row) {
    supplyRow = row;
    supplyInfo = supply::ExpeditionOf(row.supply_id);
    if (auto* label = Widget<engine::UILabel>(gameObject(), "Supply_Name_Label"))
        label->SetText(TextTranslator::GetText(row.quest_name_tk));
    if (auto* label = Widget<engine::UILabel>(gameObject(), "Count_Time_Label"))
        label->SetText(supply::DurationText(row.time_required));
    engine::Ref<pf_Small_Supply_Button_Ctr> self(this);
    engine::UIEventListener::Get(gameObject())->onClick = [self](GameObject*) {
        if (self && self->openSupplyPage)
            self->openSupplyPage(self->supplyRow.time_type);
    };
    if (GameObject* overlay = Child(gameObject(), "Complete")) {
        engine::UIEventListener::Get(overlay)->onClick = [self](GameObject*) {
            if (self && self->finished_ && self->supplyInfo && self->collect)
                self->collect(*self->supplyInfo);
        };
    }
}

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
    int64_t s = remaining.Ticks() / engine::TimeSpan::TicksPerSecond;
    auto* label = Widget<engine::UILabel>(gameObject(), "Count_Time_Label");
    while (true) {
        if (s < 1) {
            finished_ = true;
            Show(Child(gameObject(), "Complete"), true);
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

void pf_Small_Supply_Button_Ctr::OnApplicationPause(bool paused) {
    if (!paused && gameObject()->activeInHierarchy())
        StartCoroutine(Resume());
}

engine::Routine pf_Small_Supply_Button_Ctr::Resume() {
    co_await engine::NextFrame{};
    while (SceneManager::Ins() && SceneManager::Ins()->isReceivingTime)
        co_await engine::NextFrame{};
    StartTimer();
}
