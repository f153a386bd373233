#include "units/cardinven/RecommendedUnitCtr.h"
#include "engine/core/IntRange.h"

#include <algorithm>
#include <cmath>

#include "app/popup/PopUpManager.h"
#include "app/popup/PopupParts.h"
#include "app/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/CardInvenServices.h"

using engine::GameObject;
using popup_parts::ChildAt;

std::vector<p_unit*> RecommendedUnitCtr::Recommend(std::vector<p_unit>& owned, RecommendStat stat,
                                                   RecommendAttackType type, RecommendOrderType order,
                                                   bool guildBoss, const UnitDataManager& units) {
    std::vector<p_unit*> candidates;
    for (p_unit& unit : owned) {
        if (type == RecommendAttackType::ATTACK && unit.attack_type != 0)
            continue;
        if (type == RecommendAttackType::MAGIC_ATTACK && unit.attack_type != 1)
            continue;
        if (guildBoss && unit.guild_boss_used)
            continue;
        candidates.push_back(&unit);
    }
    auto rank = [&](const p_unit* u) -> float {
        switch (stat) {
            case RecommendStat::ATTACK_POWER:
                return units.AttackPowerValue(u);
            case RecommendStat::ATTACK:
                return static_cast<float>(u->attack);
            case RecommendStat::HP:
                return static_cast<float>(u->hp);
            case RecommendStat::DEFFENCE:
                return static_cast<float>(u->defence);
            case RecommendStat::MAGIC_DEFFENCE:
                return static_cast<float>(u->magic_defence);
        }
        return 0;
    };
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const p_unit* a, const p_unit* b) { return rank(a) > rank(b); });
    if (candidates.size() > 4)
        candidates.resize(4);
    auto orderKey = [order](const p_unit* u) {
        switch (order) {
            case RecommendOrderType::ALL:
                return u->defence + u->magic_defence;
            case RecommendOrderType::DEFFENCE:
                return u->defence;
            case RecommendOrderType::MAGIC_DEFFENCE:
                return u->magic_defence;
        }
        return 0;
    };
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const p_unit* a, const p_unit* b) { return orderKey(a) > orderKey(b); });
    return candidates;
}

void RecommendedUnitCtr::MoveMarker(const char* group, const char* marker, const char* button, int index,
                                    const char* resultLabel) {
    GameObject* select = ChildAt(gameObject(), "Select");
    GameObject* chosen = ChildAt(select, std::string(group) + "/" + button + std::to_string(index + 1));
    GameObject* mark = ChildAt(select, std::string(group) + "/" + marker);
    if (!chosen || !mark)
        return;
    mark->transform()->SetPosition(chosen->transform()->position());
    const std::string text =
        popup_parts::LabelAt(chosen, "Label") ? popup_parts::LabelAt(chosen, "Label")->text() : "";
    if (auto* label = popup_parts::LabelAt(mark, "Label"))
        label->SetText(text);
    if (auto* label = popup_parts::LabelAt(gameObject(), std::string("Confirm/") + resultLabel + "/Label"))
        label->SetText(text);
}

void RecommendedUnitCtr::init(Confirm onConfirm, float currentPower, std::optional<r_area> area) {
    onConfirm_ = std::move(onConfirm);
    area_ = std::move(area);
    statChoice = RecommendStat::ATTACK_POWER;
    attackTypeChoice = RecommendAttackType::ALL;
    orderTypeChoice = RecommendOrderType::ALL;
    engine::Ref<RecommendedUnitCtr> self(this);
    GameObject* select = ChildAt(gameObject(), "Select");
    auto bind = [&](const std::string& path, std::function<void(RecommendedUnitCtr&)> action) {
        if (GameObject* go = ChildAt(select, path)) {
            engine::UIEventListener::Get(go)->onClick = [self, action](GameObject*) {
                if (auto* me = self.get())
                    action(*me);
            };
        }
    };
    for (int i = 0; i < 5; ++i)
        bind("Stat/buttonStat" + std::to_string(i + 1), [i](RecommendedUnitCtr& me) { me.OnStatButton(i); });
    for (int i = 0; i < 3; ++i) {
        bind("AttackType/buttonAttackType" + std::to_string(i + 1),
             [i](RecommendedUnitCtr& me) { me.OnAttackTypeButton(i); });
        bind("OrderType/buttonOrderType" + std::to_string(i + 1),
             [i](RecommendedUnitCtr& me) { me.OnOrderTypeButton(i); });
    }
    bind("buttonCancel", [](RecommendedUnitCtr& me) { me.OnCancel(); });
    bind("buttonConfirm", [](RecommendedUnitCtr& me) { me.ComputeRecommendation(); });
    if (GameObject* apply = ChildAt(gameObject(), "Confirm/buttonConfirm")) {
        engine::UIEventListener::Get(apply)->onClick = [self](GameObject*) {
            if (auto* me = self.get())
                me->OnApply();
        };
    }
    MoveMarker("Stat", "StatSelect", "buttonStat", 0, "Stat");
    MoveMarker("AttackType", "AttackTypeSelect", "buttonAttackType", 0, "AttackType");
    MoveMarker("OrderType", "OrderTypeSelect", "buttonOrderType", 0, "OrderType");
    if (auto* label = popup_parts::LabelAt(gameObject(), "Confirm/AttackPower/CurLabel"))
        label->SetText(engine::FormatNumber(currentPower, "N0"));
    if (select)
        select->SetActive(true);
    if (GameObject* result = ChildAt(gameObject(), "Confirm"))
        result->SetActive(false);
    if (SceneManager* sm = SceneManager::Ins()) {
        sm->AddBackAction({this, "OnCancel", [self](GameObject*) {
                               if (auto* me = self.get())
                                   me->OnCancel();
                           }});
    }
    gameObject()->SetActive(true);
}

void RecommendedUnitCtr::OnStatButton(int index) {
    if (index < 0 || index > 4)
        return;
    statChoice = static_cast<RecommendStat>(index);
    MoveMarker("Stat", "StatSelect", "buttonStat", index, "Stat");
}

void RecommendedUnitCtr::OnAttackTypeButton(int index) {
    if (index < 0 || index > 2)
        return;
    attackTypeChoice = static_cast<RecommendAttackType>(index);
    MoveMarker("AttackType", "AttackTypeSelect", "buttonAttackType", index, "AttackType");
}

void RecommendedUnitCtr::OnOrderTypeButton(int index) {
    if (index < 0 || index > 2)
        return;
    orderTypeChoice = static_cast<RecommendOrderType>(index);
    MoveMarker("OrderType", "OrderTypeSelect", "buttonOrderType", index, "OrderType");
}

void RecommendedUnitCtr::ComputeRecommendation() {
    UnitDataManager* units = UnitDataManager::Ins();
    if (!units)
        return;
    const bool guildBoss = area_ && area_->area_type == r_area::AreaType::GUILDBOSS;
    proposed =
        Recommend(units->p_Unit_List, statChoice, attackTypeChoice, orderTypeChoice, guildBoss, *units);
    int power = 0;
    for (const p_unit* unit : proposed)
        power = engine::SaturatedAdd(power, engine::SaturatedInt(units->AttackPowerValue(unit)));
    if (auto* label = popup_parts::LabelAt(gameObject(), "Confirm/AttackPower/NextLabel"))
        label->SetText(engine::FormatNumber(power, "N0"));
    if (GameObject* select = ChildAt(gameObject(), "Select"))
        select->SetActive(false);
    if (GameObject* result = ChildAt(gameObject(), "Confirm"))
        result->SetActive(true);
}

void RecommendedUnitCtr::OnApply() {
    PopUpManager::PlaySound(922001);
    if (onConfirm_)
        onConfirm_(proposed);
    if (SceneManager* sm = SceneManager::Ins())
        sm->RemoveBackAction(this, "OnCancel");
    gameObject()->SetActive(false);
}

void RecommendedUnitCtr::OnCancel() {
    PopUpManager::PlaySound(922001);
    if (SceneManager* sm = SceneManager::Ins())
        sm->RemoveBackAction(this, "OnCancel");
    gameObject()->SetActive(false);
}
