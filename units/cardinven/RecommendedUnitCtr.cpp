/*
 * Turns three choices (a stat, an attack type and an order) into a short list of units and hands
 * it to a callback. init resets the choices and wires the buttons; the choice handlers only record
 * a value and move a marker, and nothing is computed until the Select view's confirm button is
 * pressed. ComputeRecommendation then copies the player's list, keeps pointers into that copy and
 * swaps the Select view for the Confirm view. OnApply passes those pointers on, so the copy must
 * not change while they are in use.
 */
#include "units/cardinven/RecommendedUnitCtr.h"
#include "engine/core/IntRange.h"

#include <algorithm>
#include <cmath>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/CardInvenServices.h"

using engine::GameObject;

// Sorts twice: the first sort, by stat, decides which units stay, and the second only arranges the
// ones that did. The result points into owned, so it is valid only until that vector is
// reallocated or destroyed.
std::vector<p_unit*> RecommendedUnitCtr::Recommend(std::vector<p_unit>& owned, RecommendStat stat,
                                                   RecommendAttackType type, RecommendOrderType order,
                                                   bool guildBoss, const UnitDataManager& units) {
    std::vector<p_unit*> candidates;
    for (p_unit& unit : owned) {
        // attack_type 0 passes ATTACK and 1 passes MAGIC_ATTACK. ALL matches neither test, so it
        // lets both through.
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
    // Descending, with ties left in the order of owned, so the same list and choices give the same
    // proposal. With HP values 900, 700, 900, 500 and 800, the first four are both 900s in list
    // order, then 800 and 700; the 500 is cut.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const p_unit* a, const p_unit* b) { return rank(a) > rank(b); });
    // The size test matters: resize on a shorter list would pad it with null pointers.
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
    // Units with equal keys keep their rank from the first sort. A unit with defence 10 and magic
    // defence 50 precedes one with 30 and 20 under ALL (60 against 50) but follows it under
    // DEFFENCE (10 against 30).
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const p_unit* a, const p_unit* b) { return orderKey(a) > orderKey(b); });
    return candidates;
}

// Button names count from 1 while index counts from 0, so index 2 of the stat group looks up
// Stat/buttonStat3. The chosen button's caption is copied to the marker that covers it and to the
// matching row of the Confirm view, which is therefore up to date before it is shown.
void RecommendedUnitCtr::MoveMarker(const char* group, const char* marker, const char* button, int index,
                                    const char* resultLabel) {
    GameObject* select = engine::kit::Child(gameObject(), "Select");
    GameObject* chosen =
        engine::kit::Child(select, std::string(group) + "/" + button + std::to_string(index + 1));
    GameObject* mark = engine::kit::Child(select, std::string(group) + "/" + marker);
    // If either object is missing, the marker and the result row both keep what they had.
    if (!chosen || !mark)
        return;
    mark->transform()->SetPosition(chosen->transform()->position());
    const std::string text =
        engine::kit::LabelAt(chosen, "Label") ? engine::kit::LabelAt(chosen, "Label")->text() : "";
    if (auto* label = engine::kit::LabelAt(mark, "Label"))
        label->SetText(text);
    if (auto* label = engine::kit::LabelAt(gameObject(), std::string("Confirm/") + resultLabel + "/Label"))
        label->SetText(text);
}

// Can be called again to reopen the panel: the choices, markers and visible view all go back to
// the start. An empty area counts as a battle that is not a guild boss.
void RecommendedUnitCtr::init(Confirm onConfirm, float currentPower, std::optional<r_area> area) {
    onConfirm_ = std::move(onConfirm);
    area_ = std::move(area);
    statChoice = RecommendStat::ATTACK_POWER;
    attackTypeChoice = RecommendAttackType::ALL;
    orderTypeChoice = RecommendOrderType::ALL;
    GameObject* select = engine::kit::Child(gameObject(), "Select");
    // The handler takes its own copy of action, because it runs long after this function has
    // returned. A path that does not exist is skipped.
    auto bind = [&](const std::string& path, std::function<void(RecommendedUnitCtr&)> action) {
        if (GameObject* go = engine::kit::Child(select, path)) {
            engine::kit::OnClick(go, engine::kit::WhileAlive(this, [action](RecommendedUnitCtr* me,
                                                                            GameObject*) { action(*me); }));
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
    // Two buttons share the name buttonConfirm: the one under Select computes the proposal, this
    // one under Confirm applies it.
    if (GameObject* apply = engine::kit::Child(gameObject(), "Confirm/buttonConfirm")) {
        engine::kit::OnClick(
            apply, engine::kit::WhileAlive(this, [](RecommendedUnitCtr* me, GameObject*) { me->OnApply(); }));
    }
    // Index 0 in each group matches the enum values set above; changing a default means changing
    // its marker index too.
    MoveMarker("Stat", "StatSelect", "buttonStat", 0, "Stat");
    MoveMarker("AttackType", "AttackTypeSelect", "buttonAttackType", 0, "AttackType");
    MoveMarker("OrderType", "OrderTypeSelect", "buttonOrderType", 0, "OrderType");
    if (auto* label = engine::kit::LabelAt(gameObject(), "Confirm/AttackPower/CurLabel"))
        label->SetText(engine::FormatNumber(currentPower, "N0"));
    if (select)
        select->SetActive(true);
    if (GameObject* result = engine::kit::Child(gameObject(), "Confirm"))
        result->SetActive(false);
    // Paired by name with the BackOff calls in OnApply and OnCancel, the two ways the panel
    // closes.
    BackOn("OnCancel", [](RecommendedUnitCtr* me, GameObject*) { me->OnCancel(); });
    gameObject()->SetActive(true);
}

void RecommendedUnitCtr::OnStatButton(int index) {
    // The index is cast straight to the enum, so this range must match the values of
    // RecommendStat, 0 to 4.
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
    // Assigning the copy invalidates the pointers left in proposed by an earlier run; the next
    // statement replaces them before they can be read.
    proposedFrom_ = units->p_Unit_List;
    proposed = Recommend(proposedFrom_, statChoice, attackTypeChoice, orderTypeChoice, guildBoss, *units);
    // Each unit's power becomes an int before it is added, so fractions do not add up across
    // units. An empty proposal shows 0.
    int power = 0;
    for (const p_unit* unit : proposed)
        power = engine::SaturatedAdd(power, engine::SaturatedInt(units->AttackPowerValue(unit)));
    if (auto* label = engine::kit::LabelAt(gameObject(), "Confirm/AttackPower/NextLabel"))
        label->SetText(engine::FormatNumber(power, "N0"));
    if (GameObject* select = engine::kit::Child(gameObject(), "Select"))
        select->SetActive(false);
    if (GameObject* result = engine::kit::Child(gameObject(), "Confirm"))
        result->SetActive(true);
}

void RecommendedUnitCtr::OnApply() {
    PopUpManager::PlaySound(922001);
    // A refresh since the proposal may have taken a unit away: only units the player holds go in.
    const UnitDataManager* units = UnitDataManager::Ins();
    // The pointers refer to the panel's copy, so ownership is checked by unit_uid against the live
    // data. The remaining units keep their order; without a UnitDataManager the proposal becomes
    // empty, and the callback still gets it.
    std::erase_if(proposed,
                  [units](const p_unit* unit) { return !units || !units->GetUnitData(unit->unit_uid); });
    if (onConfirm_)
        onConfirm_(proposed);
    BackOff("OnCancel");
    gameObject()->SetActive(false);
}

// Closes without calling onConfirm_. The choices stay as they are until init resets them.
void RecommendedUnitCtr::OnCancel() {
    PopUpManager::PlaySound(922001);
    BackOff("OnCancel");
    gameObject()->SetActive(false);
}
