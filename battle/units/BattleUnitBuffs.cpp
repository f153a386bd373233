// A unit's buffs: the stats they make, how a new one is added, accepted or refused, renewed and
// removed, the cancelling operations, and the permanent effects made by class name.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "app/prefab/PrefabManager.h"
#include "battle/BattleFacts.h"
#include "battle/BattleField.h"
#include "battle/BattleRandom.h"
#include "battle/buffs/BuffBG.h"
#include "battle/buffs/BuffEffectDestory.h"
#include "battle/buffs/OverTimeEffectSystem.h"
#include "battle/units/BarrierSystem.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/units/BuffSnapshot.h"
#include "battle/units/DamageResult.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace {

// AllActiveBuffDelete, both renewal steps and the counted cancellations use this test to end timed
// buffs and leave permanent effects alone.
bool IsLimit(const IBuff* b) {
    return b->GetBuffTime() == BuffTimeKind::LIMIT;
}

bool OfType(const IBuff* b, std::initializer_list<BuffType> types) {
    return std::find(types.begin(), types.end(), b->GetBuffType()) != types.end();
}

// Gives back a new list, so a caller can delete what it gets while OnBuffDeleted shrinks buffList.
// The order is kept, which puts the buff added earliest at the front.
template <class Pred>
std::vector<IBuff*> Matching(const std::vector<IBuff*>& list, Pred pred) {
    std::vector<IBuff*> out;
    for (IBuff* b : list) {
        if (pred(b))
            out.push_back(b);
    }
    return out;
}

// Does nothing when the buff is absent, so OnBuffDeleted can call it on several lists without
// looking first.
void Remove(std::vector<IBuff*>& list, IBuff* buff) {
    list.erase(std::remove(list.begin(), list.end(), buff), list.end());
}

// Deletes every buff of a copy taken beforehand: each deletion takes its buff out of the live list.
int DeleteAll(const std::vector<IBuff*>& copy) {
    for (IBuff* b : copy)
        b->BuffDelete();
    // The number comes from the copy, since the live list has shrunk by now. Callers return it or
    // use it to decide on a message.
    return static_cast<int>(copy.size());
}

// The first `n` of the list (all of them when n is 0).
std::vector<IBuff*> FirstOf(std::vector<IBuff*> list, int n) {
    // Of five buffs, n = 2 keeps the first two and n = 9 keeps all five. A negative n fails the
    // first test and keeps all too.
    if (n > 0 && static_cast<size_t>(n) < list.size())
        list.resize(static_cast<size_t>(n));
    return list;
}

// A few buffs on the stack, more on the heap: a stat pass runs many times a turn and should not
// allocate for the handful a unit carries.
class BuffScratch {
  public:
    explicit BuffScratch(size_t capacity) {
        if (capacity > kLocal) {
            heap_.reserve(capacity);
            items_ = heap_.data();
        }
    }
    // items_ may point into the object's own local_ array, so a copied scratch would go on reading
    // the array of the one it came from.
    BuffScratch(const BuffScratch&) = delete;
    BuffScratch& operator=(const BuffScratch&) = delete;
    void push_back(IBuff* b) { items_[size_++] = b; }  // within the capacity given
    IBuff** begin() { return items_; }
    IBuff** end() { return items_ + size_; }
    size_t size() const { return size_; }

  private:
    static constexpr size_t kLocal = 24;
    IBuff* local_[kLocal];
    std::vector<IBuff*> heap_;
    IBuff** items_ = local_;
    size_t size_ = 0;
};

// Asked of the battle the unit was handed, as its effects ask it.
bool TakesEffects(const BattleUnitCtr& unit) {
    // Without a context or a field the answer is false, so BuffAdd gives nothing to a unit that
    // stands in no battle.
    const BattleContext* context = unit.Context();
    return context && context->field && context->field->TakesEffects();
}

}  // namespace

const std::string& BattleUnitCtr::BuffClassName(const IBuff* buff) {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::string empty;
    const engine::Component* c = buff ? buff->AsComponent() : nullptr;
    return c ? c->className() : empty;
}

bool BattleUnitCtr::HasBuff(BuffDefine define) const {
    return std::any_of(buffList.begin(), buffList.end(),
                       [&](IBuff* b) { return b->GetBuffDefine() == define; });
}

std::vector<IBuff*> BattleUnitCtr::BuffsOf(BuffDefine define) const {
    return Matching(buffList, [&](IBuff* b) { return b->GetBuffDefine() == define; });
}

// Null when the unit has no buff of the kind. The comparison is strict: keys 20, 35, 35 give the
// second buff, the earlier of the equals.
IBuff* BattleUnitCtr::StrongestBuff(BuffDefine define) const {
    IBuff* best = nullptr;
    for (IBuff* b : buffList) {
        if (b->GetBuffDefine() != define)
            continue;
        if (!best || b->GetCompareKey() > best->GetCompareKey())
            best = b;
    }
    return best;
}

IBuff* BattleUnitCtr::FindBuffByClass(std::string_view className) const {
    for (IBuff* b : buffList) {
        if (BuffClassName(b) == className)
            return b;
    }
    return nullptr;
}

// ---- stats with buffs --------------------------------------------------------------------------

BattleUnitData BattleUnitCtr::AllBuffStatApply() {
    // The buffs act on a copy, so unit keeps its own values and repeated passes do not pile the
    // same bonus up.
    BattleUnitData stats(unit);
    // The list as it stood when the pass began.
    BuffScratch buffs(buffList.size());
    for (IBuff* b : buffList)
        buffs.push_back(b);
    // Permanent effects come first, so the timed ones below act on stats that already hold them.
    // Swapping the two passes could change the result wherever an amount depends on the value it
    // finds.
    for (IBuff* b : buffs) {
        if (b->GetBuffTime() == BuffTimeKind::PASSIVE)
            b->BuffStatApply(stats);
    }
    // Of several timed buffs of one kind only the strongest acts (the earliest among equals); the kinds
    // act in the order they first occur.
    BuffScratch chosen(buffs.size());
    for (IBuff* b : buffs) {
        if (!IsLimit(b))
            continue;
        // Three buffs of one kind with keys 10, 30, 30: the first opens a slot, the second
        // replaces it in that slot, the third is not greater and is passed over. Replacing in
        // place keeps the kind's turn in the order.
        auto same = std::find_if(chosen.begin(), chosen.end(),
                                 [&](IBuff* c) { return c->GetBuffDefine() == b->GetBuffDefine(); });
        if (same == chosen.end()) {
            chosen.push_back(b);
        } else if (b->GetCompareKey() > (*same)->GetCompareKey()) {
            *same = b;
        }
    }
    for (IBuff* b : chosen)
        b->BuffStatApply(stats);
    // The limits are applied once, after the last buff. Clamping in between could cut off part of
    // a bonus that a later penalty would have used up.
    stats.ClampStats();
    return stats;
}

// ---- adding and accepting ----------------------------------------------------------------------

IBuff* BattleUnitCtr::BuffAdd(BattleUnitCtr* caster, const BuffClass& buffClass, const r_skill* skill,
                              const r_skill_level* level, engine::GameObject* effectTemplate) {
    // Nothing has been created yet, so these early returns leave nothing to clean up.
    if (!TakesEffects(*this) || unit.is_dead || !buffClass)
        return nullptr;
    // A stunned boss takes no second stun from the stun effect.
    if (unit.unit_side == UnitSide::BOSS && unit.is_stun && effectTemplate &&
        effectTemplate->name() == "PF_Stun")
        return nullptr;

    // The buff's object hangs under the unit's buff anchor, or under the unit itself when the
    // figure has no such part.
    engine::Transform* anchor = buffAnchorGrid ? buffAnchorGrid->transform() : transform();
    engine::GameObject* holder = nullptr;
    if (PrefabManager* prefabs = PrefabManager::Ins(); prefabs && prefabs->PF_Buff)
        holder = engine::Instantiate(*prefabs->PF_Buff, anchor, engine::Vector3::zero, engine::Vector3::one);
    if (!holder)
        holder = engine::GameObject::Create("PF_Buff(Clone)", anchor);
    // A class made by BuffClassNamed gives null when the added component is no BuffBG. The holder
    // is then destroyed, or it would stay behind under the anchor.
    BuffBG* buff = buffClass(holder);
    if (!buff) {
        engine::Object::Destroy(holder);
        return nullptr;
    }

    engine::GameObject* effect = nullptr;
    // Unshown, the effect's look is not copied: its object stands in for it, as for an effect without one.
    if (effectTemplate && BattleShown()) {
        engine::InstantiateOptions options;
        effect = engine::Instantiate(effectTemplate, transform(), options);
        if (effect) {
            effect->transform()->SetLocalPosition(engine::Vector3::zero);
            effect->transform()->SetLocalScale(engine::Vector3::one);
        }
    }
    // Also reached when Instantiate gives nothing. Each buff made here thus has an object for its
    // BuffEffectDestory, which OnBuffDeleted ends together with the buff.
    if (!effect)
        effect = engine::GameObject::Create("BuffEffect", transform());
    auto* effectHolder = effect->AddComponent<BuffEffectDestory>();
    // Holds the template and not the copy made from it: BuffCopy reads it back to give the new
    // buff the same look.
    effectHolder->GetOriginObject = effectTemplate;

    IBuff* added = buff;
    // The buff is listed before SetBuff hands out the callbacks. A refusal in CheckBuffAdd deletes
    // it through the same path as any listed buff, and OnBuffRemoved must find the new buff here
    // when an older one of its kind goes, or it would lower the flag.
    buffList.push_back(added);
    // The first callback decides through CheckBuffAdd whether the buff stays, the second tidies up
    // after its deletion. Both hold the unit by plain pointer, so they must not be called once the
    // unit is gone.
    added->SetBuff(
        caster, this, effectHolder, skill, level, [this](BattleUnitCtr* c, IBuff* b) { CheckBuffAdd(c, b); },
        [this, added] { OnBuffDeleted(added); });
    // A result that is not null tells that the buff was made, not that CheckBuffAdd let it stay.
    return added;
}

// The new buff gets the same class, caster, skill, level and look, and nothing else of the
// source's state is passed on. It goes through BuffAdd, so this unit's protections and blocks are
// asked about it like any other.
IBuff* BattleUnitCtr::BuffCopy(IBuff* buff) {
    if (!buff)
        return nullptr;
    BuffEffectDestory* effect = buff->GetBuffEffectDestory();
    return BuffAdd(buff->GetSkillUseUnitCtr(), BuffClassNamed(BuffClassName(buff)), buff->GetRefSkill(),
                   buff->GetSkillLevelInfo(), effect ? effect->GetOriginObject : nullptr);
}

// The name is moved into the function object, which stays usable after this call has returned. The
// component itself is made only when BuffAdd calls it with a holder.
BattleUnitCtr::BuffClass BattleUnitCtr::BuffClassNamed(std::string className) {
    return [className = std::move(className)](engine::GameObject* go) -> BuffBG* {
        return dynamic_cast<BuffBG*>(go->AddComponent(className));
    };
}

// The first rule that applies decides: attribute resistance, protection from harm, the block on
// helpful buffs, then the overloaded passive. Each path ends in either one deletion or one
// AcceptBuff.
void BattleUnitCtr::CheckBuffAdd(BattleUnitCtr* caster, IBuff* buff) {
    const BuffType type = buff->GetBuffType();
    const bool harmful = IsHarmful(type);
    // The refused buff never entered toldLanded, so its deletion posts no EffectRemoved for an
    // effect that was never announced. A null messageOf refuses it without a message.
    auto refuse = [&](IBuff* messageOf) {
        if (messageOf)
            PopupBuffMessage(messageOf);
        buff->BuffDelete();
        PlayBuffList();
    };
    auto accept = [&] {
        AcceptBuff(buff, caster);
        PlayBuffList();
    };

    // Attribute resistance: a caster of the other side that stands at a disadvantage against this unit,
    // and whose hit on it was a mismatch, lands no harmful buff on it.
    if (caster && caster->unit.unit_side != unit.unit_side && harmful && SkillDamageProp.isMismatch &&
        AttriButeVsCheck(caster) == AttributeMatchup::LOSE)
        return refuse(nullptr);

    if (harmful) {
        std::vector<IBuff*> protects = BuffsOf(BuffDefine::PROTECT_DEBUFF);
        if (!protects.empty()) {
            // B_Passive_281118 wards off sleep, stun and panic alone. While it is the only
            // protection, a harmful SILENCE is accepted and a harmful STUN refused; with any other
            // protection beside it, every harmful buff is refused.
            bool onlyLimited = std::all_of(protects.begin(), protects.end(),
                                           [](IBuff* p) { return BuffClassName(p) == "B_Passive_281118"; });
            if (!onlyLimited)
                return refuse(protects.front());
            BuffDefine d = buff->GetBuffDefine();
            if (d == BuffDefine::SLEEP || d == BuffDefine::STUN || d == BuffDefine::PANIC)
                return refuse(protects.front());
            // Returns at once, so the overloaded passive further down is not asked about a harmful
            // buff that got past the limited protection.
            return accept();
        }
    }
    if (IsHelpful(type)) {
        std::vector<IBuff*> blocks = BuffsOf(BuffDefine::BUFF_BLOCK);
        if (!blocks.empty())
            return refuse(blocks.front());
    }
    // The passive's message appears for each buff that gets this far, but only a harmful one is
    // dropped. The others go on to accept().
    if (IBuff* overload = OverloadedPassive()) {
        PopupBuffMessage(overload);
        if (harmful) {
            buff->BuffDelete();
            PlayBuffList();
            return;
        }
    }
    accept();
}

// The new buff's own overlap rule decides here. Unless it is RENEW, older buffs stay beside it as
// far as this step is concerned.
void BattleUnitCtr::RenewBuffs(IBuff* buff) {
    if (buff->GetBuffOverlap() != BuffOverlap::RENEW)
        return;
    std::vector<IBuff*> older =
        Matching(buffList, [&](IBuff* b) { return b != buff && IsLimit(b) && b->ComparerBuffType(buff); });
    for (IBuff* b : older) {
        // The new buff is handed the older one while that still exists, so this has to come before
        // BuffDelete.
        buff->RenewBuff(b);
        Remove(turnBuffSnapshot, b);
        b->BuffDelete();
    }
}

// Differs from RenewBuffs in two ways: the kind alone has to match, and it is the older buff's
// overlap rule that is asked. An older timed buff of the kind without RENEW therefore stays.
void BattleUnitCtr::RemoveSameDefineBuffs(IBuff* buff) {
    std::vector<IBuff*> older = Matching(buffList, [&](IBuff* b) {
        return b != buff && b->GetBuffDefine() == buff->GetBuffDefine() && IsLimit(b) &&
               b->GetBuffOverlap() == BuffOverlap::RENEW;
    });
    for (IBuff* b : older) {
        Remove(turnBuffSnapshot, b);
        b->BuffDelete();
    }
}

void BattleUnitCtr::AcceptBuff(IBuff* buff, BattleUnitCtr* caster) {
    // Posted before any older buff is renewed away, so a listener hears of the new effect first
    // and of the old one's removal after it.
    PostBattleFact({.kind = BattleFact::Kind::EffectAdded, .unit = this, .effect = buff});
    // Marks the arrival as announced. OnBuffDeleted posts EffectRemoved only for buffs it finds
    // here, which keeps the two facts in pairs.
    toldLanded.push_back(buff);
    RenewBuffs(buff);
    PopupBuffMessage(buff);
    switch (buff->GetBuffDefine()) {
        case BuffDefine::STUN:
        case BuffDefine::FREEZING:
            // Freezing and stun share is_stun, but this call compares exact kinds: a new freeze
            // does not end a stun that is still running.
            RemoveSameDefineBuffs(buff);
            unit.is_stun = true;
            OnStun();
            break;
        // From here to OBLIVION the kinds do not call RemoveSameDefineBuffs, so several of one
        // kind can run side by side unless RenewBuffs has replaced the older ones.
        case BuffDefine::SLEEP:
            unit.is_sleep = true;
            OnStun();
            break;
        case BuffDefine::PARALYSIS:
            unit.is_paralysis = true;
            break;
        case BuffDefine::SILENCE:
            unit.is_silence = true;
            break;
        case BuffDefine::BLEEDING:
            unit.is_bleeding = true;
            break;
        case BuffDefine::SACRIFICE:
            unit.is_sacrifice = true;
            break;
        case BuffDefine::ENDURANCE:
            unit.is_endurance = true;
            break;
        case BuffDefine::OBLIVION:
            unit.is_oblivion = true;
            break;
        case BuffDefine::PROVOCATION:
            RemoveSameDefineBuffs(buff);
            unit.is_provocation = true;
            break;
        case BuffDefine::REFLECT_DAMAGE:
            RemoveSameDefineBuffs(buff);
            unit.is_reflect_damage = true;
            break;
        default:
            RemoveSameDefineBuffs(buff);
            break;
    }
    // The barrier and the deep wound are drawn on the hp bar, so it is refreshed although hp has
    // not changed.
    if (buff->GetBuffDefine() == BuffDefine::BARRIER || buff->GetBuffDefine() == BuffDefine::DEEP_WOUND)
        StartCoroutine(UpdateHpBar(nullptr, {}));
    // Runs after the flags are set and the replaced buffs are gone, so the effects react to the
    // finished state. The new buff is in the list too and hears of its own arrival. The walk
    // avoids the live list because a trigger may add or end buffs.
    for (IBuff* b : BuffSnapshot(buffList))
        b->BuffTrigger(BuffTriggerType::BUFF_ADD_IMMEDIATELY, buff);
    // The caster's effects answer after the holder's. When a unit buffs itself, its effects are
    // asked twice, once with each trigger type.
    if (caster) {
        for (IBuff* b : BuffSnapshot(caster->buffList))
            b->BuffTrigger(BuffTriggerType::BUFF_ADD_TARGET, buff);
    }
}

void BattleUnitCtr::OnBuffDeleted(IBuff* buff) {
    if (const auto told = std::find(toldLanded.begin(), toldLanded.end(), buff); told != toldLanded.end()) {
        toldLanded.erase(told);
        PostBattleFact({.kind = BattleFact::Kind::EffectRemoved, .unit = this, .effect = buff});
    }
    // Has to come before OnBuffRemoved, whose HasBuff would otherwise still find the ending buff
    // and leave its flag set.
    Remove(buffList, buff);
    // A buff that ended mid-turn must not be counted down at the turn's end: its object is gone by then.
    Remove(turnBuffSnapshot, buff);
    Remove(expiredProvocations, buff);
    OnBuffRemoved(buff);
    if (BuffEffectDestory* effect = buff->GetBuffEffectDestory())
        effect->BuffDestory(false);
    PlayBuffList();
}

// A flag stands for all buffs of its kind, so it falls only with the last. Of two SILENCE buffs,
// the first removal leaves is_silence true and the second clears it.
void BattleUnitCtr::OnBuffRemoved(IBuff* buff) {
    auto noneLeft = [&](BuffDefine d) { return !HasBuff(d); };
    switch (buff->GetBuffDefine()) {
        case BuffDefine::STUN:
        case BuffDefine::FREEZING:
            // Both kinds must be gone: a unit that is frozen and stunned stays marked when only
            // one of them ends.
            if (noneLeft(BuffDefine::STUN) && noneLeft(BuffDefine::FREEZING))
                unit.is_stun = false;
            break;
        case BuffDefine::SLEEP:
            unit.is_sleep = !noneLeft(BuffDefine::SLEEP);
            break;
        case BuffDefine::PARALYSIS:
            unit.is_paralysis = !noneLeft(BuffDefine::PARALYSIS);
            break;
        case BuffDefine::SILENCE:
            unit.is_silence = !noneLeft(BuffDefine::SILENCE);
            break;
        case BuffDefine::BLEEDING:
            unit.is_bleeding = !noneLeft(BuffDefine::BLEEDING);
            break;
        // These two were cleared on any removal, which left a unit under a second provocation or
        // sacrifice unmarked; they follow the same rule as the others.
        case BuffDefine::PROVOCATION:
            unit.is_provocation = !noneLeft(BuffDefine::PROVOCATION);
            break;
        case BuffDefine::SACRIFICE:
            unit.is_sacrifice = !noneLeft(BuffDefine::SACRIFICE);
            break;
        case BuffDefine::REFLECT_DAMAGE:
            unit.is_reflect_damage = !noneLeft(BuffDefine::REFLECT_DAMAGE);
            break;
        case BuffDefine::ENDURANCE:
            unit.is_endurance = !noneLeft(BuffDefine::ENDURANCE);
            break;
        case BuffDefine::OBLIVION:
            unit.is_oblivion = !noneLeft(BuffDefine::OBLIVION);
            break;
        case BuffDefine::BARRIER:
        case BuffDefine::DEEP_WOUND:
            if (gameObject()->activeInHierarchy())
                StartCoroutine(UpdateHpBar(nullptr, {}));
            break;
        default:
            break;
    }
}

// ---- counting and cancelling -------------------------------------------------------------------

void BattleUnitCtr::PlayBuffList() {
    BattleFact fact;
    fact.kind = BattleFact::Kind::EffectsListed;
    fact.unit = this;
    PostBattleFact(fact);
}

// Permanent effects count as well, so the number can be higher than what
// StatDownAndDebuffCancellation is able to remove.
int BattleUnitCtr::GetDebuffCnt() const {
    return static_cast<int>(Matching(buffList, [](IBuff* b) { return IsHarmful(b->GetBuffType()); }).size());
}

int BattleUnitCtr::GetbuffCnt() const {
    return static_cast<int>(Matching(buffList, [](IBuff* b) { return IsHelpful(b->GetBuffType()); }).size());
}

// Takes the BUFF type alone, so a STATE_UP stays. The message appears only if something was
// deleted.
void BattleUnitCtr::DeleteBuff() {
    if (DeleteAll(Matching(buffList, [](IBuff* b) { return b->GetBuffType() == BuffType::BUFF; })) > 0)
        PopupStatMessage(StatMessageType::BUFF_DELETE);
}

// The list is read anew for each kind, since deleting one kind may have changed it. The message is
// shown even when nothing matched.
void BattleUnitCtr::DeleteBuff(const std::vector<BuffDefine>& defines) {
    for (BuffDefine d : defines)
        DeleteAll(BuffsOf(d));
    PopupStatMessage(StatMessageType::BUFF_DELETE);
}

void BattleUnitCtr::AllActiveBuffDelete() {
    DeleteAll(Matching(buffList, IsLimit));
}

// Timed STATE_DOWN effects are left to StatDownCancellation. Returns how many were deleted and
// shows no message.
int BattleUnitCtr::DebuffCancellation() {
    int n = DeleteAll(
        Matching(buffList, [](IBuff* b) { return IsLimit(b) && b->GetBuffType() == BuffType::DEBUFF; }));
    PlayBuffList();
    return n;
}

// The earliest matches go first, and a count of 0 takes all of them. With timed STATE_UP, DEBUFF,
// BUFF, BUFF and a count of 2, the STATE_UP and the first BUFF go and the result is 2.
int BattleUnitCtr::StatUpAndBuffCancellation(int count) {
    int n =
        DeleteAll(FirstOf(Matching(buffList,
                                   [](IBuff* b) {
                                       return IsLimit(b) && OfType(b, {BuffType::STATE_UP, BuffType::BUFF});
                                   }),
                          count));
    if (n > 0)
        PopupStatMessage(StatMessageType::BUFF_DELETE);
    PlayBuffList();
    return n;
}

int BattleUnitCtr::StatDownCancellation(int count) {
    int n = DeleteAll(FirstOf(
        Matching(buffList, [](IBuff* b) { return IsLimit(b) && b->GetBuffType() == BuffType::STATE_DOWN; }),
        count));
    PlayBuffList();
    return n;
}

int BattleUnitCtr::StatDownAndDebuffCancellation(int count) {
    int n = DeleteAll(FirstOf(
        Matching(buffList, [](IBuff* b) { return IsLimit(b) && IsHarmful(b->GetBuffType()); }), count));
    if (n > 0)
        PopupStatMessage(StatMessageType::DEBUFF_CANCEL);
    PlayBuffList();
    return n;
}

// A count of 0 removes nothing here, unlike the operations that use FirstOf. With two candidates
// and a count of 5, two rounds delete, the third finds none, and the result is 2.
int BattleUnitCtr::DeleteRamdomOnDebuff(int count) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        // Looked up again in each round, because one deletion may take further buffs out of the
        // list and a pointer to one of those must not be drawn.
        std::vector<IBuff*> candidates =
            Matching(buffList, [](IBuff* b) { return IsLimit(b) && IsHarmful(b->GetBuffType()); });
        if (candidates.empty())
            break;
        // The index relies on Range leaving out its upper bound.
        candidates[static_cast<size_t>(Random().Range(0, static_cast<int>(candidates.size())))]->BuffDelete();
        ++n;
    }
    PlayBuffList();
    return n;
}

int BattleUnitCtr::DeleteRamdomDebuffAndStatDown(int count) {
    return DeleteRamdomOnDebuff(count);
}

void BattleUnitCtr::DeleteRandomDeBuff() {
    std::vector<IBuff*> candidates =
        Matching(buffList, [](IBuff* b) { return IsLimit(b) && b->GetBuffType() == BuffType::DEBUFF; });
    if (candidates.empty())
        return;
    candidates[static_cast<size_t>(Random().Range(0, static_cast<int>(candidates.size())))]->BuffDelete();
}

void BattleUnitCtr::DeleteRandomBuff(int count) {
    std::vector<IBuff*> candidates = Matching(buffList, [](IBuff* b) {
        return IsLimit(b) && OfType(b, {BuffType::BUFF, BuffType::STATE_UP});
    });
    if (candidates.empty())
        return;
    // Each round moves one random candidate to the end, which shuffles the list: index 0 turns A,
    // B, C into B, C, A. All twenty draws are taken from Random() even for a single candidate, so
    // another number of rounds would shift the later draws from that source.
    for (int i = 0; i < 20; ++i) {
        auto at = candidates.begin() + Random().Range(0, static_cast<int>(candidates.size()));
        IBuff* moved = *at;
        candidates.erase(at);
        candidates.push_back(moved);
    }
    // A negative count becomes 0 and deletes nothing; a count beyond the list takes every
    // candidate.
    candidates.resize(std::min(candidates.size(), static_cast<size_t>(std::max(count, 0))));
    DeleteAll(candidates);
}

// OnUnitDeadForBuff is called while the list is still whole. The timed buffs then go by the normal
// deletion, so OnBuffDeleted clears their flags and posts their removal, and only the rest is
// dropped in silence.
void BattleUnitCtr::OnDeathBuffCleanup() {
    if (OnUnitDeadForBuff)
        OnUnitDeadForBuff();
    AllActiveBuffDelete();
    // Permanent effects leave the list without being deleted; a rebirth makes them anew.
    buffList.clear();
    // These lists hold pointers to the same buffs, so they are emptied together with buffList.
    // Otherwise the turn's end could still count down an effect the unit no longer has.
    toldLanded.clear();
    turnBuffSnapshot.clear();
    PlayBuffList();
}

void BattleUnitCtr::BuffEffectOnOff(bool on) {
    for (IBuff* b : BuffSnapshot(buffList))
        b->BuffEffectOnOff(on);
}

// ---- permanent effects by name -----------------------------------------------------------------

void BattleUnitCtr::AttachPassiveEffects() {
    // Walks a copy of the entries, so the loop holds even if attaching an effect changes the
    // unit's own list.
    for (const PassiveSkillEntry& e : std::vector<PassiveSkillEntry>(passiveSkillEntries))
        AttachPassiveEffect(e.Skill, e.SkillLevel, e.Kind);
    PlayBuffList();
}

// EQUIP with skill id 1234 gives B_EQ_1234. Kinds other than EQUIP and TEAM fall to the B_Passive_
// prefix. The result must match the registered class name exactly.
std::string PassiveEffectClassName(PassiveSkillKind kind, int skillId) {
    const char* prefix = kind == PassiveSkillKind::EQUIP  ? "B_EQ_"
                         : kind == PassiveSkillKind::TEAM ? "B_Team_"
                                                          : "B_Passive_";
    return prefix + std::to_string(skillId);
}

// These effects do not pass CheckBuffAdd, so no protection or block can refuse them, and no
// EffectAdded is posted for them.
void BattleUnitCtr::AttachPassiveEffect(const r_skill* skill, int level, PassiveSkillKind kind) {
    if (!skill || level <= 0)
        return;
    // Levels count from 1: level 3 reads levels[2]. A level past the end of the list attaches
    // nothing.
    const SkillLevelList& levels = skill->levels;
    if (levels.empty() || static_cast<size_t>(level) > levels.size())
        return;
    // The registry is asked before any object is made, so a skill without an effect class of its
    // own is passed over and leaves nothing behind.
    const std::string className = PassiveEffectClassName(kind, skill->skill_id);
    if (!engine::ComponentRegistry::Global().Contains(className))
        return;

    engine::Transform* anchor = buffAnchorGrid ? buffAnchorGrid->transform() : transform();
    engine::GameObject* holder = nullptr;
    if (PrefabManager* prefabs = PrefabManager::Ins(); prefabs && prefabs->PF_Buff)
        holder = engine::Instantiate(*prefabs->PF_Buff, anchor, engine::Vector3::zero, engine::Vector3::one);
    if (!holder)
        holder = engine::GameObject::Create("PF_Buff(Clone)", anchor);
    auto* effect = dynamic_cast<BuffBG*>(holder->AddComponent(className));
    if (!effect) {
        engine::Object::Destroy(holder);
        return;
    }
    IBuff* buff = effect;
    buff->SetBuff(
        this, this, nullptr, skill, levels[static_cast<size_t>(level - 1)].get(),
        [this](BattleUnitCtr*, IBuff* b) {
            // The effect that lowers cool times at the start acts on its holder at once.
            if (b->GetBuffDefine() == BuffDefine::COOL_TIME_REDUCE_BY_START)
                b->BuffTrigger(this);
        },
        [] {});
    // Writes into the unit itself and not into a copy, so the change lasts, and AllBuffStatApply
    // starts from it. It must run once for each attachment.
    buff->BuffStatApplyAtStart(unit);
    buffList.push_back(buff);
}

// The unit's ticker of its effects over time, made on first use.
OverTimeEffectSystem& BattleUnitCtr::GetOverTimeEffectSystem() {
    if (!overTimeEffectSystem_)
        overTimeEffectSystem_ = std::make_shared<OverTimeEffectSystem>();
    return *overTimeEffectSystem_;
}
