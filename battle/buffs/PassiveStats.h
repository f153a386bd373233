// Stat passives: permanent effects a unit carries from its set-up that raise one or two stats, always
// or while a condition holds (its hp ratio on one side of a threshold, the kind of battle area, certain
// units in the battle). One behaviour, PassiveStatBuff, and one table of every such passive id; a
// passive that reuses a template is a row with the template's define, text key and formula.
#pragma once

#include <cstddef>
#include <span>

#include "battle/buffs/StatKinds.h"

enum class PassiveCondition {
    ALWAYS,
    HP_AT_LEAST,     // base hp ratio >= value1 %, remembered and re-checked after damage
    HP_AT_MOST,      // base hp ratio <= value1 %, remembered and re-checked after damage
    HP_AT_MOST_NOW,  // base hp ratio <= value1 %, tested at every stat build
    AREA_STORY,      // the battle area is a story area (normal, hard, very hard)
    AREA_DUNGEON,
    AREA_HIDDEN_SPACE,
    AREA_HIDDEN_OR_DUNGEON,
    NEVER,                      // the area these serve is not settled: they add nothing
    SIDE_HAS_112069_OR_112010,  // a unit of the battle of the holder's kind, dead or alive, has one of them
    ALLIES_HAVE_112065_OR_112069,  // a living ally, the holder included, has one of them
    ALLIES_HAVE_112010_OR_112065,
};

enum class WaveMessage { AT_WAVE_1, WHEN_MET_AT_WAVE_1, NONE };

struct PassiveStatRow {
    int id;
    StatKindDef stat;
    PassiveCondition condition = PassiveCondition::ALWAYS;
    WaveMessage wave = WaveMessage::AT_WAVE_1;
};

class PassiveStatBuff : public StatModifierBuff {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff, int wave) override;
    bool GetPassiveIconShow() const override;
    bool CheckPassiveState() override;
    // Whether the passive's condition holds at this moment.
    bool IsPassiveConditionMet() const;
    bool isActivated = false;
    float hpRatioThreshold = 0;

    virtual const PassiveStatRow& Row() const = 0;

  protected:
    const StatKindDef& StatDef() const override { return Row().stat; }
    void OnSetValues() override;
    bool BonusActive(const BattleUnitData& stats) const override;

  private:
    bool RemembersState() const;
};

// Every stat passive ("B_Passive_<id>"), in id order.
std::span<const PassiveStatRow> PassiveStatRows();
// The eight team buffs ("B_Team_<id>"): max hp and two more stats, announced at wave 1.
std::span<const PassiveStatRow> TeamBuffRows();

using PassiveStatTable = std::span<const PassiveStatRow> (*)();

// The class of row I of a table.
template <PassiveStatTable Table, size_t I>
class PassiveStatAt final : public PassiveStatBuff {
  public:
    const PassiveStatRow& Row() const override { return Table()[I]; }
};

inline constexpr size_t PassiveStatRowCount = 64;
inline constexpr size_t TeamBuffRowCount = 8;
