// What a unit does with the battle events that concern it: the animation events of its normal attack
// (weapon effects and sounds), attack ends, its own death, a skill chosen for it and smoke puffs; and
// the normal attack's staging.
#include <algorithm>
#include <cctype>

#include "battle/BattleFacts.h"
#include "battle/BattleRandom.h"
#include "battle/buffs/IBuff.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/units/DamageResult.h"
#include "battle/units/UnitViews.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

// Turns battle events that reach a unit into effects, sounds and skill requests, and stages its
// normal attack. OnAttack stores the hit, sets hit_index to 0, brings a melee unit to its target
// and plays the clip. Attack effect events then go through OnEvent to OnAttackEffectEvent, which
// picks a particle and a position and raises hit_index for the next one. Smoke takes a detour:
// OnSkeletonEvent posts it on the bus, and OnEvent hands it to OnSmokeEvent when the unit itself
// was the sender. EventIndexOf turns the number in an event's name into a list index for both
// kinds.
int BattleUnitCtr::EventIndexOf(std::string_view name) {
    std::string digits;
    for (char c : name) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
    }
    if (digits.empty())
        return 0;
    long long n = 0;
    for (char c : digits) {
        n = n * 10 + (c - '0');
        // Stopping past a million keeps a long run of digits from overflowing: n is then at most
        // 10000009, which still fits an int.
        if (n > 1000000)
            break;
    }
    // Names count from 1 and lists from 0: "Attack_3" gives 2, while "Attack_0" and a name without
    // digits give 0. Digits are joined wherever they stand, so "Ready1_2" reads as 12 and gives
    // 11.
    return n < 1 ? 0 : static_cast<int>(n - 1);
}

// A result of 0 means the weapon has no sound, and OnAttackEffectEvent then posts nothing.
int BattleUnitCtr::WeaponSoundOf(WeaponType weapon) {
    switch (weapon) {
        case WeaponType::SWORD:
            return 922046;
        case WeaponType::BLUNT:
            return 922047;
        case WeaponType::CRAW:
            return 922048;
        case WeaponType::RIFLE:
            return 922049;
        case WeaponType::STAFF:
        case WeaponType::BOOK:
            return 922050;
        case WeaponType::LAZER:
            return 923160;
        default:
            return 0;
    }
}

// Effect, death and smoke events count only when this unit sent them. A skill choice names its
// unit in the first argument instead, and an attack end is handled whoever sent it.
void BattleUnitCtr::OnEvent(BattleEventType type, engine::Component* sender, const BattleEventArgs& args) {
    switch (type) {
        case BattleEventType::UNIT_ATTACK_EFFECT:
            if (sender == this)
                OnAttackEffectEvent(BattleEventArg<std::string>(args, 0));
            break;
        case BattleEventType::UNIT_ATTACK_END:
            // The unit clears its own damage values even when another unit's attack ended. The
            // buff trigger gets the unit that ended it, or null if the sender is no BattleUnitCtr.
            ResetDamageProp();
            OnUnitTurnFinishBuffTriger(dynamic_cast<BattleUnitCtr*>(sender));
            break;
        case BattleEventType::UNIT_DEAD:
            // The is_dead test keeps a repeated death event from starting the death routine again
            // once the unit is marked dead.
            if (sender == this && !unit.is_dead && gameObject()->activeInHierarchy())
                StartCoroutine(OnUnitDead(BattleEventArg<BattleUnitCtr*>(args, 0)));
            break;
        case BattleEventType::UNIT_SKILL_SELECT: {
            if (BattleEventArg<BattleUnitCtr*>(args, 0) != this)
                break;
            // Slot 0 reserves the first active skill and slot 1 the second. Any other value, such
            // as the fallback -1, still posts a reservation, but with a null skill.
            const int slot = BattleEventArg<int>(args, 2, -1);
            PostSkillReservation(slot == 0   ? GetActiveSkillIns_1()
                                 : slot == 1 ? GetActiveSkillIns_2()
                                             : nullptr);
            break;
        }
        case BattleEventType::UNIT_SMOKE_EFFECT:
            if (sender == this)
                OnSmokeEvent(BattleEventArg<std::string>(args, 0));
            break;
        default:
            break;
    }
}

// "Ready" names only prepare a particle and let it follow the weapon bone. "Attack" names place or
// switch particles, count the hit and play the sound.
void BattleUnitCtr::OnAttackEffectEvent(const std::string& name) {
    const bool player = unit.unit_side == UnitSide::PLAYER;
    const int particles = static_cast<int>(attackParticle.size());
    if (name.starts_with("Ready") && particles > 0) {
        attackEffectIdx = EventIndexOf(name);
        // An index past the list falls back to the first particle: "Ready_5" with three particles
        // gives 4, then 0.
        if (attackEffectIdx >= particles)
            attackEffectIdx = 0;
        engine::GameObject* p = attackParticle[static_cast<size_t>(attackEffectIdx)];
        if (p)
            unitview::EffectLayer(p, skAni, 2);
        if (p && skAni && skAni->HasBone("Effect") && gameObject()->activeInHierarchy())
            StartCoroutine(FollowBone(p, "Effect", player));
    }
    if (!name.starts_with("Attack"))
        return;
    if (particles > 0) {
        if (attackEffect)
            attackEffect->SetActive(true);
        attackEffectIdx = player ? EventIndexOf(name) : 0;
        if (attackEffectIdx >= particles)
            attackEffectIdx = 0;
        // hit_index still holds the number of earlier hits here, so the first hit takes entry 0.
        // Past the end of the list, the last position chosen stays in use.
        if (!attackEffectPosList.empty() && unit.hit_index >= 0 &&
            static_cast<size_t>(unit.hit_index) < attackEffectPosList.size())
            attackEffectPos = attackEffectPosList[static_cast<size_t>(unit.hit_index)];
        // Units that are not the player's mirror the bone's x: 40 becomes -40 for them.
        const float side = player ? 1.0f : -1.0f;
        if (isProjectile) {
            if (EffectiveWeapon() == WeaponType::LAZER) {
                engine::GameObject* first = attackParticle[0];
                // A laser whose first particle is showing hands over to the second: the second
                // takes its place before the first is hidden. Otherwise the particle at hit_index
                // + 1 is shown, so hit 0 uses entry 1.
                if (first && first->activeSelf() && particles > 1 && attackParticle[1]) {
                    attackParticle[1]->transform()->SetPosition(first->transform()->position());
                    first->SetActive(false);
                    attackParticle[1]->SetActive(true);
                } else if (static_cast<size_t>(unit.hit_index + 1) < attackParticle.size()) {
                    engine::Vector3 at{0, 150, 0};
                    if (skAni && skAni->HasBone("Effect")) {
                        engine::Vector3 bone = skAni->BoneWorldPosition("Effect");
                        at = {bone.x * side, bone.y, 0};
                    }
                    engine::GameObject* p = attackParticle[static_cast<size_t>(unit.hit_index + 1)];
                    p->transform()->SetLocalPosition(at);
                    p->SetActive(true);
                }
            } else if (attackParticle[static_cast<size_t>(attackEffectIdx)]) {
                // Other projectile weapons hide their particle at this moment instead of placing
                // one.
                attackParticle[static_cast<size_t>(attackEffectIdx)]->SetActive(false);
            }
        } else if (engine::GameObject* p = attackParticle[static_cast<size_t>(attackEffectIdx)]) {
            engine::Vector3 at{};
            if (skAni && skAni->HasBone("Effect")) {
                engine::Vector3 bone = skAni->BoneWorldPosition("Effect");
                // The hit's own offset is added to the bone's place. Without an "Effect" bone the
                // pelvis serves, 45 higher; with neither bone the offset is not used at all.
                at = engine::Vector3{bone.x * side, bone.y, 0} + attackEffectPos;
            } else if (skAni && skAni->HasBone("Pelvis")) {
                engine::Vector3 bone = skAni->BoneWorldPosition("Pelvis");
                at = engine::Vector3{bone.x * side, bone.y + 45, 0} + attackEffectPos;
            }
            unitview::EffectLayer(p, skAni, 2);
            p->transform()->SetLocalPosition(at);
            p->transform()->SetLocalScale(engine::Vector3::one);
            p->SetActive(true);
            PostBattleFact({.kind = BattleFact::Kind::EffectStaged,
                            .unit = this,
                            .stage = BattleFact::Stage::Play,
                            .object = p,
                            .flag = true});
        }
        // Counted only for units with particles, and only after the position and the laser
        // particle were chosen from the old value.
        ++unit.hit_index;
    }
    if (int sound = WeaponSoundOf(unit.weapon_id); sound != 0)
        PostBattleFact({.kind = BattleFact::Kind::WeaponSound, .unit = this, .message = sound});
}

void BattleUnitCtr::OnSmokeEvent(const std::string& name) {
    if (!skAni)
        return;
    // "Pelvis" is preferred over "bone"; a skeleton with neither shows no smoke.
    const char* bone = skAni->HasBone("Pelvis") ? "Pelvis" : skAni->HasBone("bone") ? "bone" : nullptr;
    if (!bone)
        return;
    const size_t index = static_cast<size_t>(EventIndexOf(name));
    // Unlike the attack particles, an index outside the list shows nothing rather than falling
    // back to the first.
    if (index >= smokeEffectList.size() || !smokeEffectList[index])
        return;
    engine::GameObject* smoke = smokeEffectList[index];
    // Only x follows the bone; the height stays at 65 whatever the pose.
    smoke->transform()->SetLocalPosition({skAni->BoneWorldPosition(bone).x, 65, 0});
    smoke->transform()->SetLocalScale(engine::Vector3::one);
    smoke->SetActive(true);
    PostBattleFact({.kind = BattleFact::Kind::EffectStaged,
                    .unit = this,
                    .stage = BattleFact::Stage::Play,
                    .object = smoke,
                    .flag = true});
}

void BattleUnitCtr::OnSkeletonEvent(const std::string& name) {
    if (!name.starts_with("Smoke"))
        return;
    if (auto* bus = BattleEventManager::Ins())
        bus->PostNotification(BattleEventType::UNIT_SMOKE_EFFECT, this, {name});
}

void BattleUnitCtr::PostSkillReservation(ActiveSkillInfoBG* skill) {
    if (auto* bus = BattleEventManager::Ins())
        bus->PostNotification(BattleEventType::UNIT_RESERVATION_SKILL_ADD, this, {skill});
}

// ---- normal attack -----------------------------------------------------------------------------

std::string BattleUnitCtr::AttackClipName() {
    if (skAni && skAni->FindAnimation("Attack"))
        return "Attack";
    // This unit's clip number is drawn anew on each call, so two calls may name different clips.
    if (unit.origin_id == 181211)
        return "Attack_" + std::to_string(Presentation(PresentationStream::Clip).Range(1, 4));
    return IsLinked() ? "Attack_2" : "Attack_1";
}

std::string BattleUnitCtr::IdleClipName() {
    if (skAni && skAni->FindAnimation("Idle"))
        return "Idle";
    return IsLinked() ? "Idle_2" : "Idle_1";
}

bool BattleUnitCtr::IsLinked() const {
    return unit.owned_unit && unit.owned_unit->link == 1;
}

engine::Routine BattleUnitCtr::OnAttack(BattleUnitCtr* target, const DamageResult& hit) {
    // A stunned, sleeping or frozen unit leaves at once, while the refusals below first wait a
    // frame. In both cases the attack state stays untouched.
    if (HasBuff(BuffDefine::STUN) || HasBuff(BuffDefine::SLEEP) || HasBuff(BuffDefine::FREEZING))
        co_return;
    if (unit.is_dead || unit.is_attacking || !target || target->unit.is_dead) {
        co_await engine::NextFrame{};
        co_return;
    }
    // The target may be gone after any of the waits below, so it is held by a Ref and tested again
    // before each later use.
    engine::Ref<BattleUnitCtr> defender(target);
    defenderUnitInfo = target;
    damageProperties = hit;
    // Still true when this routine ends; AutoSkillActive starts no skill while it is set.
    unit.is_attacking = true;
    unit.hit_index = 0;

    const bool player = unit.unit_side == UnitSide::PLAYER;
    // The attacker stops beside the target, on its left for the player's units and on its right
    // for others: with the target at x 300, that is 50 or 700.
    const engine::Vector3 stand =
        target->transform()->localPosition() + engine::Vector3{player ? -250.0f : 400.0f, 0, 0};
    unitview::ZoomInPos(transform()->position() * 0.3f, 0.2f, 0.9f, true, true, false);

    // A ranged unit skips the run and attacks from where it stands.
    if (!isRange) {
        co_await engine::WaitForSeconds{0.2f};
        SetOrderInLayer(60);
        if (skAni && skAni->FindAnimation("Go")) {
            skAni->SetAnimation(0, "Go", true);
            co_await engine::WaitForSeconds{0.1f};
        }
        // The move is asked for first and awaited only after the zoom, so the camera closes in
        // while the unit is still running.
        engine::WaitUntil arrived(unitview::MoveTo(*this, stand, 0.5f));
        if (defender) {
            engine::Vector3 mid = (stand + defender->transform()->localPosition()) * 0.5f;
            engine::Transform* parent = transform()->parent();
            // The midpoint comes from local positions, so the parent converts it to the world
            // position the zoom takes.
            unitview::ZoomInPos(parent ? parent->TransformPoint(mid) : mid, 0.5f, 0.85f, true, false, false);
        }
        co_await arrived;
        // On arrival the run's fixed order 60 gives way to one just above the target's, so the
        // attacker is drawn in front of it.
        if (defender)
            SetOrderInLayer(defender->OrderInLayer() + 5);
    }

    if (skAni) {
        skAni->SetAnimation(0, AttackClipName(), false);
        // Idle is queued behind the attack clip, so the unit returns to it without this routine
        // waiting for the clip's end.
        skAni->AddAnimation(0, IdleClipName(), true, 0);
    }
    attackEffectIdx = 0;
    co_await engine::NextFrame{};
}
