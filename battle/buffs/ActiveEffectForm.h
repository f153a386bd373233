// The active effects of skills (B_Active_<id>, B_Active_<id>_A, B_Active_<id>A ...): each is a generic
// kind with another table row. The row says where the duration, the compare key and the kind's value
// come from in the level row, how the effect runs out and by which chance it lands; everything else
// (type, define, message, stats, ticks, triggers, end) is the kind's. A class with steps of its own
// derives from ActiveEffect<Kind> and registers itself by name.
//
// Contract:
// - RegisterActiveEffectRows registers each row's class name over the row's kind; a kind name that is no
//   kind of ActiveEffectKinds() registers nothing and logs one line naming the row. The same row again
//   changes nothing; another row under a taken class name throws std::invalid_argument naming it.
// - A row field left unset keeps the kind's own; a placement given replaces even a kind's own placing;
//   `value` replaces the kind's first amount (a stat kind's first bonus, read as the kind reads it), a
//   bleeding's ratio or its effectValue (field x 0.01).
// - Chance: KIND keeps the kind's own roll; ALWAYS lands; PLAIN lands when the draw is below field x 0.01,
//   PLAIN_ABOVE when it is above (the inverted roll of some rows); ENCHANT the same after the caster's buffs
//   raised the chance (CheckEnchantRatioUp).
// - An effect counts down in turns or in seconds, as its end rule says, never both.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/buffs/BuffBG.h"
#include "battle/buffs/StatKinds.h"
#include "battle/units/BattleUnitView.h"

enum class EffectChance { KIND, ALWAYS, PLAIN, PLAIN_ABOVE, ENCHANT };

struct ActiveEffectRow {
    std::string_view className;  // "B_Active_211034", "B_Acitve_261021"
    std::string_view kind;       // the generic kind it runs on, "B_AttackUp"
    std::optional<BuffValueFrom> duration;
    std::optional<BuffValueFrom> compareKey;
    std::optional<BuffEndBy> endBy;
    BuffValueFrom value = BuffValueFrom::NONE;  // NONE: the kind's own value
    EffectChance chance = EffectChance::KIND;
    BuffValueFrom chanceField = BuffValueFrom::NONE;
    std::optional<bool> alwaysLimit;  // the effect runs out whatever the skill row's time kind says, or not
    std::optional<EffectPlacement> placement;
    bool operator==(const ActiveEffectRow&) const = default;
};

namespace active_effects {
// The row registered under that class name; null when none is.
const ActiveEffectRow* RowOf(std::string_view className);
// The kind's table row with the effect row's fields put over it (kept for the effect's life).
const BuffKindDef& KindOf(std::string_view className, const BuffKindDef& kind);
// Whether the chance of the row lands for this effect.
bool Lands(const ActiveEffectRow& row, BuffBG& effect, int field, BattleUnitCtr* caster);
}  // namespace active_effects

// A generic kind with an effect row over it.
template <class Base>
class ActiveEffect : public Base {
  protected:
    // Both found once and kept: the rows only gain entries, each stays where it is and its merged kind,
    // once made, is the one every later look-up gives.
    const ActiveEffectRow* Row() const {
        if (!row_)
            row_ = active_effects::RowOf(this->className());
        return row_;
    }
    const BuffKindDef& Kind() const override {
        if (kind_)
            return *kind_;
        if (!Row())
            return Base::Kind();
        kind_ = &active_effects::KindOf(this->className(), Base::Kind());
        return *kind_;
    }
    void OnSetValues() override {
        Base::OnSetValues();
        const ActiveEffectRow* row = Row();
        if (!row || row->value == BuffValueFrom::NONE)
            return;
        const int field = this->ValueFrom(row->value);
        if constexpr (std::is_base_of_v<StatModifierBuff, Base>) {
            StatBonusDef bonus = this->StatDef().bonuses[0];
            bonus.value = row->value;
            if (this->battleUnitCtr)
                this->SetAmount(0, BonusAmount(bonus, this->Holder()->unit(), field));
        } else if constexpr (requires(Base & b) { b.bleedingRatio; }) {
            this->bleedingRatio = static_cast<float>(field) * 0.01f;
        } else if constexpr (requires(Base & b) { b.effectValue; }) {
            using V = decltype(this->effectValue);
            if constexpr (std::is_integral_v<V>)
                this->effectValue = static_cast<V>(field);
            else
                this->effectValue = static_cast<V>(field) * 0.01f;
        }
    }
    // A row that gives a placement puts the effect object by it, over a kind that places its own (the
    // stun's rings by the holder's figure).
    void PlaceEffectObject() override {
        const ActiveEffectRow* row = Row();
        if (row && row->placement)
            BuffBG::PlaceEffectObject();
        else
            Base::PlaceEffectObject();
    }
    bool RollLanding() override {
        const ActiveEffectRow* row = Row();
        if (!row || row->chance == EffectChance::KIND)
            return Base::RollLanding();
        return active_effects::Lands(*row, *this, this->ValueFrom(row->chanceField), this->skillUseUnitCtr);
    }

  private:
    mutable const ActiveEffectRow* row_ = nullptr;
    mutable const BuffKindDef* kind_ = nullptr;
};

// The generic kinds an effect row may name, by class name.
const std::vector<std::string>& ActiveEffectKinds();
// Registers every row's class over its kind; idempotent; a name already registered keeps its class.
void RegisterActiveEffectRows(std::span<const ActiveEffectRow> rows);
