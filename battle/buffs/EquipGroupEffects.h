// Equipment effects by attribute group: nine behaviours (block, cure by chance, cure on a timer,
// shorten, lengthen, raise the chance to inflict, add damage, boost a stat, absorb into healing), each
// working on one of five groups of four debuff defines. The numbered effects B_EQ_242<grade><slot> of
// slots 01 to 45 are these nine with a fixed define; EquipGradeTable.h maps the slots.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "battle/buffs/BuffBG.h"

enum class EquipGroup { ATTACK, BIND, DEFFENCE, INFECTION, REPRESSION };

// The four debuff defines of a group, in the order the effects build their lists.
const std::array<BuffDefine, 4>& GroupDefines(EquipGroup group);
bool InGroup(EquipGroup group, const IBuff* buff);
bool HasGroupDebuff(EquipGroup group, const BattleUnitCtr* unit);

enum class EquipFamily {
    LIMIT_RESISTANCE,
    RESISTANCE,
    NATURAL_HEALING,
    EFFECT_DOWN,
    ENCHANT_RATIO_UP,
    EFFECT_UP,
    ADD_DAMAGE,
    BOOST,
    ABSORPTION,
};

// The define of a family's effect for a group (EQ_BOOST_BIND = 291096).
BuffDefine FamilyDefine(EquipFamily family, EquipGroup group);
// The group a define of the family names; none for a define outside the family.
std::optional<EquipGroup> GroupOfDefine(EquipFamily family, BuffDefine define);
// The define of a numbered group effect, from its skill id (else its class name "B_EQ_242101").
std::optional<BuffDefine> NumberedDefine(const r_skill* skill, std::string_view className);

// The common base: define, type BUFF, overlap RENEW, icon and message by the define's member name.
class EquipGroupBuff : public BuffBG {
  public:
    void SetBuff(BattleUnitCtr* caster, BattleUnitCtr* holder, BuffEffectDestory* effectObject,
                 const r_skill* skill, const r_skill_level* level, AfterSetAction afterSet,
                 DeleteAction onDelete) override;
    // Fixes the define (and so the group) of this effect; the base's forms stay callable.
    using BuffBG::InitBuffDefine;
    void InitBuffDefine(BuffDefine define);
    std::optional<EquipGroup> Group() const { return GroupOfDefine(Family(), buffDefine); }

  protected:
    virtual EquipFamily Family() const = 0;
    // The fields from the level row, after the common first step.
    virtual void ReadValues() {}
    virtual void AfterSet() {}
    void ShowMessage();
    // A copy of a shared battle effect on the holder, when the battle has loaded it.
    void SpawnEffect(const char* slotName);
    bool InMyGroup(const IBuff* buff) const;
};

// Removes the first value1 group debuffs that land on the holder.
class B_EQ_LimitResistance : public EquipGroupBuff {
  public:
    void Handle(BuffTriggerType trigger, IBuff* buff);
    float charges = 0;

  protected:
    EquipFamily Family() const override { return EquipFamily::LIMIT_RESISTANCE; }
    void ReadValues() override;
};

// Whenever anything lands on the holder, a value1 % chance to cure every group debuff.
class B_EQ_Resistance : public EquipGroupBuff {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff) override;
    void CureGroupDebuffs();
    float chance = 0;

  protected:
    EquipFamily Family() const override { return EquipFamily::RESISTANCE; }
    void ReadValues() override;
};

// Every value2 seconds of battle, a value1 % chance to cure every group debuff.
class B_EQ_NaturalHealing : public EquipGroupBuff {
  public:
    void CureGroupDebuffs();
    float chance = 0;
    float interval = 0;

  protected:
    EquipFamily Family() const override { return EquipFamily::NATURAL_HEALING; }
    void ReadValues() override;
    void AfterSet() override;
    engine::Routine NaturalHealingTimer();
};

// Shortens (down) or lengthens (up) each group debuff landing on the holder by value1 %.
class B_EQ_EffectDown : public EquipGroupBuff {
  public:
    void Handle(BuffTriggerType trigger, IBuff* buff);
    float ratio = 0;

  protected:
    EquipFamily Family() const override { return EquipFamily::EFFECT_DOWN; }
    void ReadValues() override;
};

class B_EQ_EffectUp : public B_EQ_EffectDown {
  protected:
    EquipFamily Family() const override { return EquipFamily::EFFECT_UP; }
    void ReadValues() override;
};

// Adds value1 % to the holder's chance of inflicting a group debuff.
class B_EQ_EnchantRatioUp : public EquipGroupBuff {
  public:
    float Handle(BuffTriggerType trigger, IBuff* debuff);
    float bonus = 0;

  protected:
    EquipFamily Family() const override { return EquipFamily::ENCHANT_RATIO_UP; }
    void ReadValues() override;
};

// value1 % more damage against a defender that carries a group debuff.
class B_EQ_AddDamage : public EquipGroupBuff {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff, int wave) override;
    float Handle(BuffTriggerType trigger, BattleUnitCtr* defender, float damage);
    float ratio = 0;

  protected:
    EquipFamily Family() const override { return EquipFamily::ADD_DAMAGE; }
    void ReadValues() override;
};

// value1 % of base attack (defence for BIND) while the holder itself carries a group debuff.
class B_EQ_Boost : public EquipGroupBuff {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff, int wave) override;
    void BuffStatApply(BattleUnitData& stats) override;
    bool HasGroupDebuff() const;
    float amount = 0;

  protected:
    EquipFamily Family() const override { return EquipFamily::BOOST; }
    void ReadValues() override;
};

// Every value2-th group debuff clears the group from the holder and heals value1 % of its max hp.
class B_EQ_Absorption : public EquipGroupBuff {
  public:
    void Handle(BuffTriggerType trigger, IBuff* buff);
    float healRatio = 0;
    int threshold = 0;
    int counter = 0;

  protected:
    EquipFamily Family() const override { return EquipFamily::ABSORPTION; }
    void ReadValues() override;
};

// A numbered effect of slots 01 to 45: the family with the define of its slot (read from its id), the
// family's trigger routed to its group's handler.
template <class Base>
class B_EQ_Numbered : public Base {
  public:
    using BuffBG::BuffTrigger;
    void SetBuff(BattleUnitCtr* caster, BattleUnitCtr* holder, BuffEffectDestory* effectObject,
                 const r_skill* skill, const r_skill_level* level, IBuff::AfterSetAction afterSet,
                 IBuff::DeleteAction onDelete) override {
        if (auto define = NumberedDefine(skill, this->className()))
            this->buffDefine = *define;
        Base::SetBuff(caster, holder, effectObject, skill, level, std::move(afterSet), std::move(onDelete));
    }
    void BuffTrigger(BuffTriggerType trigger, IBuff* buff) override {
        if constexpr (kRoutesBuff) {
            Base::Handle(trigger, buff);
        } else {
            Base::BuffTrigger(trigger, buff);
        }
    }
    float BuffTrigger(BuffTriggerType trigger, IBuff* buff, float value) override {
        if constexpr (std::is_same_v<Base, B_EQ_EnchantRatioUp>) {
            return trigger == BuffTriggerType::ENCHANT_RATIO_UP ? value + Base::Handle(trigger, buff) : value;
        } else {
            return Base::BuffTrigger(trigger, buff, value);
        }
    }
    float BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* unit, float value) override {
        if constexpr (std::is_same_v<Base, B_EQ_AddDamage>) {
            return Base::Handle(trigger, unit, value);
        } else {
            return Base::BuffTrigger(trigger, unit, value);
        }
    }

  private:
    static constexpr bool kRoutesBuff =
        std::is_same_v<Base, B_EQ_LimitResistance> || std::is_same_v<Base, B_EQ_EffectDown> ||
        std::is_same_v<Base, B_EQ_EffectUp> || std::is_same_v<Base, B_EQ_Absorption>;
};
