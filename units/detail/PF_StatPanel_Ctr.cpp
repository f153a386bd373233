/*
 * Fills the stat labels of one unit, writes its equipment bonuses in brackets beside them, and
 * switches between the open and the folded child. SetData writes the computed stats, lets
 * SetEquipStat sum the options of the worn gear, then opens the panel through PanelOn. The two
 * children are looked up by name on each use, so nothing is cached between calls.
 */
#include "units/detail/PF_StatPanel_Ctr.h"

#include <cmath>
#include <map>
#include <string>

#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/detail/DetailParts.h"

using engine::GameObject;

namespace {

// Cuts toward zero instead of rounding: 12.9 gives "12" and -12.9 gives "-12".
std::string Whole(float value) {
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

// A null object means the call came from code, as in SetData, and then no sound plays.
void Tap(GameObject* clicked) {
    if (!clicked)
        return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlaySFX(922001, 1.0f));
}

bool IsPercent(int code) {
    return code >= 1010 && code <= 1012;
}
// A code missing here is dropped before it reaches the sums; a new one also needs an entry in the
// bonuses of SetEquipStat to show.
bool Counted(int code) {
    return (code >= 1000 && code <= 1002) || code == 1004 || code == 1007 || code == 1008 || IsPercent(code);
}

}  // namespace

GameObject* PF_StatPanel_Ctr::OnPanel() const {
    return engine::kit::Child(gameObject(), "OnPanel");
}
GameObject* PF_StatPanel_Ctr::OffPanel() const {
    return engine::kit::Child(gameObject(), "OffPanel");
}

void PF_StatPanel_Ctr::Awake() {
    if (GameObject* off = OffPanel())
        off->SetActive(false);
    engine::kit::BindClick(OnPanel(), this, &PF_StatPanel_Ctr::PanelOff);
    engine::kit::BindClick(OffPanel(), this, &PF_StatPanel_Ctr::PanelOn);
    gameObject()->SetActive(false);
}

void PF_StatPanel_Ctr::PanelOn(GameObject* clicked) {
    Tap(clicked);
    // Awake leaves the root inactive, so switching the child alone would show nothing.
    gameObject()->SetActive(true);
    if (GameObject* off = OffPanel())
        off->SetActive(false);
    if (GameObject* on = OnPanel())
        on->SetActive(true);
}

void PF_StatPanel_Ctr::PanelOff(GameObject* clicked) {
    Tap(clicked);
    gameObject()->SetActive(true);
    if (GameObject* on = OnPanel())
        on->SetActive(false);
    if (GameObject* off = OffPanel())
        off->SetActive(true);
}

void PF_StatPanel_Ctr::SetData(const p_unit& unit) {
    GameObject* on = OnPanel();
    if (const UnitDataManager* units = UnitDataManager::Ins()) {
        // Paired by index with the first six kValueLabels; reorder both together.
        const StatType stats[] = {StatType::ATTACK,       StatType::HP,       StatType::DEFENCE,
                                  StatType::ATTACK_SPEED, StatType::CRITICAL, StatType::CRITICAL_DAMAGE};
        for (size_t i = 0; i < std::size(stats); ++i)
            engine::kit::SetLabel(on, kValueLabels[i], Whole(units->statValue(unit, stats[i], true)));
    }
    // Effect hit and resistance are not rated on this panel.
    engine::kit::SetLabel(on, kValueLabels[6], "100");
    engine::kit::SetLabel(on, kValueLabels[7], "100");
    SetEquipStat(unit);
    PanelOn(nullptr);
}

void PF_StatPanel_Ctr::SetEquipStat(const p_unit& unit) {
    std::map<int, float> sums;
    const InvenDataManager* inventory = InvenDataManager::Ins();
    auto add = [&sums](int code, float value) {
        if (!Counted(code))
            return;
        // Flat values lose their fraction one by one, so 10.7 and 5.6 add up to 15; percentages
        // keep theirs until the bonus is built.
        sums[code] += IsPercent(code) ? value : std::trunc(value);
    };
    if (inventory) {
        for (const p_equip& item : inventory->data_p_equip_list) {
            if (item.equip_unit != unit.unit_uid)
                continue;
            // The inventory lookups count the options from 1, the arrays from 0.
            for (int n = 1; n <= 3; ++n) {
                add(item.basic_option[static_cast<size_t>(n - 1)], inventory->EquipMainStat(item, n, 0));
                add(item.sub_option[static_cast<size_t>(n - 1)], inventory->EquipSubStat(item, n, false));
            }
            add(item.enchant_option, static_cast<float>(item.enchant_option_value));
        }
    }
    GameObject* on = OnPanel();
    // Cleared first because a zero bonus is skipped below and would leave the last unit's text
    // standing.
    for (const char* name : kValueLabels)
        engine::kit::SetLabel(on, std::string("equip_") + name, "");
    // The percentages are of the record's own base fields, not of the computed stats.
    const std::pair<const char*, float> bonuses[] = {
        {"Stat_HP", sums[1000] + sums[1010] * unit.hp / 100.0f},
        {"Stat_Atk", sums[1001] + sums[1011] * unit.attack / 100.0f},
        {"Stat_Def", sums[1002] + sums[1012] * unit.defence / 100.0f},
        {"Stat_Cri_Dmg", sums[1008]},
        {"Stat_Spd", sums[1004]},
        {"Stat_Cri", sums[1007]},
    };
    for (const auto& [name, bonus] : bonuses) {
        if (bonus == 0)
            continue;
        engine::kit::SetLabel(on, std::string("equip_") + name,
                              std::string("(") + (bonus < 0 ? "-" : "+") + Whole(std::fabs(bonus)) + ")");
    }
}
