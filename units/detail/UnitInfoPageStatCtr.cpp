/*
 * Fills the stat labels from a stored copy of either an owned unit or a master row, with values
 * computed by UnitDataManager. Both Init overloads follow the same path: store the copy, find the
 * child objects once, fill the labels, activate the object and play the appear tween. For an owned
 * unit the affinity row found by ShowAffinity decides which block is visible, and SetAddStat then
 * writes the bonuses next to the values. A layout without an affinity bar leaves bar_ null, and
 * the affinity steps are skipped on that condition.
 */
#include "units/detail/UnitInfoPageStatCtr.h"

#include <cmath>
#include <map>

#include "app/sound/SoundManager.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UITweener.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIProgressBar.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/detail/DetailParts.h"
#include "units/detail/UnitInfoPageCtr.h"

using engine::GameObject;

// Each name is the child object that holds the line's labels, so it must match the layout,
// spelling included. The numeric value of each stat is also the code under which SetAddStat looks
// up its bonus.
const UnitInfoPageStatCtr::Line UnitInfoPageStatCtr::kLines[8] = {
    {"Attack", StatType::ATTACK, ""},      {"HP", StatType::HP, ""},
    {"Deffence", StatType::DEFENCE, ""},   {"Speed", StatType::ATTACK_SPEED, ""},
    {"CriRatio", StatType::CRITICAL, "%"}, {"CriDamage", StatType::CRITICAL_DAMAGE, "%"},
    {"Hit", StatType::ACCURAY, "%"},       {"Resistance", StatType::DODGE, "%"},
};

namespace {

// Switches the scale tween on a mark; a missing object or tween is ignored, so callers pass lookup
// results unchecked.
void MaxTween(GameObject* mark, bool on) {
    auto* tween = mark ? mark->GetComponent<engine::TweenScale>() : nullptr;
    if (!tween)
        return;
    tween->SetEnabled(on);
    if (on)
        tween->PlayForward();
}

}  // namespace

// Builds the path below the root: the HP line gives HP/LabelStat for the value and HP/LabelAddStat
// for the bonus. Being virtual, it lets a subclass with other label paths reuse the filling code.
std::string UnitInfoPageStatCtr::LinePath(const Line& line, bool share) const {
    return std::string(line.name) + (share ? "/LabelAddStat" : "/LabelStat");
}

void UnitInfoPageStatCtr::FindParts() {
    // The power label marks the lookup as done; once it is found, the clicks are not bound a
    // second time.
    if (power_)
        return;
    GameObject* root = gameObject();
    power_ = engine::kit::Child(root, "AttackPower/Label");
    affinityBlock_ = engine::kit::Child(root, "Affinity");
    cavalier_ = engine::kit::Child(root, "Cavalier");
    engine::kit::BindClick(affinityBlock_.get(), this, &UnitInfoPageStatCtr::CavalierOpenButton);
    engine::kit::BindClick(engine::kit::Child(root, "Cavalier/Sprite"), this,
                           &UnitInfoPageStatCtr::CavalierOpenButton);
    engine::kit::BindClick(engine::kit::Child(root, "Cavalier/Button"), this,
                           &UnitInfoPageStatCtr::PledgeOpenButton);
    engine::kit::Show(root, "Affinity/MaxEffect", false);
    MaxTween(engine::kit::Child(root, "Affinity/Sprite"), false);
    // The layout that shows the level alone has no progress bar.
    if (!engine::kit::Child(root, "Affinity/AffinityExp")) {
        // In this layout the affinity block is hidden for good: bar_ stays null, and the code that
        // would show the block again asks for bar_. Clearing cavalier_ does the same for the
        // cavalier block.
        if (affinityBlock_)
            affinityBlock_->SetActive(false);
        engine::kit::Show(root, "AffinityExp", false);
        cavalier_ = nullptr;
        return;
    }
    bar_ = engine::kit::Child(root, "Affinity/AffinityExp");
}

void UnitInfoPageStatCtr::Init(const p_unit* unit) {
    if (!unit)
        return;
    unit_ = *unit;
    // Only one source stays set. The bonus code and the two click handlers test unit_ to tell an
    // owned unit from a master row.
    master_.reset();
    FindParts();
    ShowUnitStat();
    gameObject()->SetActive(true);
    PlayAppear();
}

void UnitInfoPageStatCtr::Init(const r_unit* unit) {
    if (!unit)
        return;
    unit_.reset();
    master_ = *unit;
    FindParts();
    ShowRefUnitStat();
    gameObject()->SetActive(true);
    PlayAppear();
}

void UnitInfoPageStatCtr::PlayAppear() {
    detail_parts::AppearFromBelow(gameObject(), 200);
}

// Finds the row reached, then measures progress from that row to the next level. With levels 1, 2
// and 3 at 0, 100 and 300 exp, 150 points reach level 2; progress is 50 of a range of 200, so the
// bar stands at 0.25 and its label reads 50/200.
void UnitInfoPageStatCtr::ShowAffinity(int points, bool strictlyUnder) {
    const auto& rows = detail_parts::TablesOr(tables).r_unit_affinity_list;
    const r_unit_affinity* current = nullptr;
    for (const r_unit_affinity& row : rows) {
        const bool reached = strictlyUnder ? row.affinity_exp < points : row.affinity_exp <= points;
        // Comparing levels instead of taking the last match makes the result independent of the
        // order of the rows.
        if (reached && (!current || row.affinity_level > current->affinity_level))
            current = &row;
    }
    const r_unit_affinity* next =
        current ? detail_parts::TablesOr(tables).AffinityLevelRow(current->affinity_level + 1) : nullptr;
    // Kept for ShowUnitStat, which reads it right after this call to see whether the top level is
    // reached.
    affinity_ = current ? std::optional<r_unit_affinity>(*current) : std::nullopt;
    GameObject* block = affinityBlock_.get();
    auto* bar = bar_ ? bar_->GetComponent<engine::UIProgressBar>() : nullptr;
    if (next && current) {
        const int range = next->affinity_exp - current->affinity_exp;
        const int progress = points - current->affinity_exp;
        // Two levels with the same exp give a range of 0; the bar is then full instead of dividing
        // by zero.
        if (bar)
            bar->SetValue(range > 0 ? static_cast<float>(progress) / static_cast<float>(range) : 1.0f);
        engine::kit::SetLabel(bar_.get(), "Label",
                              engine::FormatNumber(progress, "N0") + "/" + engine::FormatNumber(range, "N0"));
        engine::kit::SetLabel(block, "LabelLv", std::to_string(current->affinity_level));
        return;
    }
    if (bar)
        bar->SetValue(1.0f);
    engine::kit::SetLabel(bar_.get(), "Label", "Max");
    // The level shown here is the number of rows, which equals the top level when levels run from
    // 1 without gaps.
    engine::kit::SetLabel(block, "LabelLv", std::to_string(rows.size()));
}

void UnitInfoPageStatCtr::ShowUnitStat() {
    const UnitDataManager* units = UnitDataManager::Ins();
    if (!units)
        return;
    const p_unit& u = *unit_;
    GameObject* root = gameObject();
    // The fraction is cut before formatting, so a power of 1234.9 counts as 1234 and is not
    // rounded up.
    if (auto* label = power_ ? power_->GetComponent<engine::UILabel>() : nullptr)
        label->SetText(engine::FormatNumber(std::trunc(units->AttackPowerValue(&u)), "N0"));
    // The blocks go back to their plain state first, because the same component may have shown a
    // pledged or maxed unit before.
    if (cavalier_)
        cavalier_->SetActive(false);
    if (affinityBlock_ && bar_)
        affinityBlock_->SetActive(true);
    engine::kit::Show(root, "Affinity/MaxEffect", false);
    MaxTween(engine::kit::Child(root, "Affinity/Sprite"), false);
    if (bar_) {
        ShowAffinity(u.affinity, false);
        const bool top =
            affinity_ && !detail_parts::TablesOr(tables).AffinityLevelRow(affinity_->affinity_level + 1);
        // At the top level the cavalier field chooses the look: 0 keeps the affinity block and
        // turns on its effect and pulse, any other value swaps the block for the cavalier one.
        if (top && u.cavalier == 0) {
            engine::kit::Show(root, "Affinity/MaxEffect", true);
            MaxTween(engine::kit::Child(root, "Affinity/Sprite"), true);
        } else if (top) {
            if (cavalier_)
                cavalier_->SetActive(true);
            if (affinityBlock_)
                affinityBlock_->SetActive(false);
        }
    }
    // The displayed value passes true as the last argument, while the percent bonuses in
    // SetAddStat start from the value obtained with false.
    for (const Line& line : kLines)
        engine::kit::SetLabel(root, LinePath(line, false),
                              engine::FormatNumber(units->statValue(u, line.stat, true), "N0") + line.suffix);
    SetAddStat();
}

void UnitInfoPageStatCtr::ShowRefUnitStat() {
    const UnitDataManager* units = UnitDataManager::Ins();
    if (!units)
        return;
    const r_unit& u = *master_;
    GameObject* root = gameObject();
    const float attack = units->statValue(u, StatType::ATTACK, 1);
    const float defence = units->statValue(u, StatType::DEFENCE, 1);
    // Attack and half the defence are cut separately before they are added: 120.7 attack and 81
    // defence give 120 + 40 = 160.
    if (auto* label = power_ ? power_->GetComponent<engine::UILabel>() : nullptr)
        label->SetText(std::to_string(static_cast<long long>(std::trunc(attack)) +
                                      static_cast<long long>(std::trunc(defence * 0.5f))));
    if (cavalier_)
        cavalier_->SetActive(false);
    if (affinityBlock_ && bar_)
        affinityBlock_->SetActive(true);
    // One point with the strict comparison reaches the rows whose exp is 0 or less, so a master
    // unit is shown at the start of the affinity scale.
    if (bar_)
        ShowAffinity(1, true);
    for (const Line& line : kLines) {
        engine::kit::SetLabel(root, LinePath(line, false),
                              engine::FormatNumber(units->statValue(u, line.stat, 1), "N0") + line.suffix);
        // Emptied because an owned unit shown earlier may have left its bonus text here.
        engine::kit::SetLabel(root, LinePath(line, true), "");
    }
}

// Collects bonuses in a map by option code, turns percent codes into flat amounts and writes one
// label per line. It does nothing for a master unit.
void UnitInfoPageStatCtr::SetAddStat() {
    const UnitDataManager* units = UnitDataManager::Ins();
    if (!units || !unit_)
        return;
    const p_unit& u = *unit_;
    const InvenDataManager* inven = InvenDataManager::Ins();
    std::map<int, float> sums =
        units->EquipOptionTotals(u, inven ? &inven->data_p_equip_list : nullptr).byCode;
    // The team collection's buff, when it is on, adds its values by code.
    const MasterTables& t = detail_parts::TablesOr(tables);
    for (const r_team& team : t.data_r_dictionary_platoon_reward) {
        // Only the first team that lists this unit is considered; the break after the inner loop
        // ends the search even if its buff is off.
        if (std::find(team.team_units.begin(), team.team_units.end(), u.unit_id) == team.team_units.end())
            continue;
        for (const p_team& mine : units->p_Team_List) {
            if (mine.team_id != team.team_id || !mine.buff_on)
                continue;
            for (size_t i = 0; i < 3; ++i) {
                const int code = team.team_buffs[i];
                // Lets through codes 1000 to 1008 except 1003, and 1010 to 1012. Other codes, such
                // as 1009, add nothing to the sums.
                if ((code >= 1000 && code <= 1008 && code != 1003) || (code >= 1010 && code <= 1012))
                    sums[code] += static_cast<float>(team.team_buff_values[i]);
            }
        }
        break;
    }
    auto base = [&](StatType s) { return units->statValue(u, s, false); };
    std::map<StatType, float> bonus;
    // Indexing the map creates a missing code with 0, so a stat without any bonus needs no special
    // case.
    for (const Line& line : kLines)
        bonus[line.stat] = sums[static_cast<int>(line.stat)];
    // Codes 1010 to 1012 are percentages of the base stat, cut to whole points: 15 percent of 1230
    // HP is 184.5 and adds 184 to the flat HP bonus.
    bonus[StatType::HP] += std::trunc(sums[1010] * base(StatType::HP) * 0.01f);
    bonus[StatType::ATTACK] += std::trunc(sums[1011] * base(StatType::ATTACK) * 0.01f);
    bonus[StatType::DEFENCE] += std::trunc(sums[1012] * base(StatType::DEFENCE) * 0.01f);
    for (const Line& line : kLines) {
        // A zero bonus leaves the text empty, which also clears the label of the previous unit.
        // Otherwise the sign picks colour and arrow: 12.8 shows an up arrow with 12, and -3 shows
        // a down arrow with -3, the minus sign included.
        const float value = bonus[line.stat];
        std::string text;
        if (value != 0)
            text = std::string(value >= 0 ? "[42ccbd]▲" : "[ef7c7c]▼") +
                   std::to_string(static_cast<long long>(std::trunc(value))) + line.suffix;
        engine::kit::SetLabel(gameObject(), LinePath(line, true), text);
    }
}

void UnitInfoPageStatCtr::CavalierOpenButton(GameObject* clicked) {
    if (!unit_)
        return;
    detail_parts::ClickEffect(clicked);
    if (UnitInfoPageCtr* page = UnitInfoPageCtr::OfScene())
        page->UnitInfoPageCavalierOpen();
}

// Ignored for a master unit, which cannot be pledged from here. The playing voice is stopped
// before the pledge view opens.
void UnitInfoPageStatCtr::PledgeOpenButton(GameObject* clicked) {
    if (!unit_)
        return;
    detail_parts::ClickEffect(clicked);
    if (SoundManager* sound = SoundManager::Instance())
        sound->DestroyVoice();
    if (UnitInfoPageCtr* page = UnitInfoPageCtr::OfScene())
        page->UnitInfoPagePledgeOpen();
}
