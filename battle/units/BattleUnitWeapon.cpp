// The normal attack's weapon effect: the weapon a figure really swings (by origin, over the row's
// weapon), the effect template it uses, whether the attack flies or is made from the unit's place.
#include <unordered_map>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/units/UnitViews.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace {

// One row serves several origins, and its two parts act separately: the weapon may stay the unit's
// own while the positions still apply, as for 181221.
struct WeaponOverride {
    std::vector<int> origins;
    int weapon;  // -1: the unit's own weapon
    // Copied whole into attackEffectPosList by SetupWeaponEffect; an empty list leaves that one
    // empty too.
    std::vector<engine::Vector3> positions;
};

constexpr int kOwn = -1;

const std::vector<WeaponOverride>& WeaponTable() {
    using W = WeaponType;
    auto w = [](W x) { return static_cast<int>(x); };
    // Built at the first call and never changed afterwards. OverrideOf keeps pointers to these
    // rows, so the table must stay const and static.
    static const std::vector<WeaponOverride> table = {
        {{111010, 112002, 113001, 113006}, w(W::SWORD), {}},
        {{111020, 112009, 112026, 112044, 113015, 113088}, w(W::RIFLE), {}},
        {{111023}, w(W::LAZER), {}},
        {{111036, 112031, 112045, 112087, 113014, 113072}, w(W::NONE), {}},
        {{111040, 112030}, w(W::RAPIER), {}},
        {{111041, 112067, 112085, 113011, 113016, 113089}, w(W::BOOK), {}},
        {{111043, 111061}, w(W::STAFF), {}},
        {{111051}, w(W::FIRE), {}},
        {{111057, 113004, 113029}, w(W::CRAW), {}},
        {{111062}, w(W::DAGGER), {}},
        {{111065}, w(W::CRAW), {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {100, -50, 0}}},
        {{111069, 112071, 112075, 113005}, w(W::NONERANGE), {}},
        {{111070}, w(W::BLUNT), {{130, -80, 0}}},
        {{112025}, w(W::BLUNT), {{100, 0, 0}}},
        {{112066}, w(W::BLUNT), {{100, 0, 0}, {5000, 5000, 0}}},
        {{113003}, w(W::BLUNT), {{100, 0, 0}, {150, -150, 0}}},
        {{113079}, w(W::LIGHTNING), {}},
        {{181221}, kOwn, {{170, -420, 0}}},
    };
    return table;
}

// Asked for every unit a battle sets up: each origin's row, the first that names it, found at once.
const WeaponOverride* OverrideOf(int origin) {
    // Built once, at the first lookup, from the table; later calls cost one hash lookup.
    static const std::unordered_map<int, const WeaponOverride*> byOrigin = [] {
        std::unordered_map<int, const WeaponOverride*> index;
        // Taken by reference because the row's address is stored; a copy would leave the index
        // pointing at a dead local. emplace ignores an id already present, which is what lets the
        // first row win.
        for (const WeaponOverride& o : WeaponTable())
            for (int id : o.origins)
                index.emplace(id, &o);
        return index;
    }();
    const auto it = byOrigin.find(origin);
    return it == byOrigin.end() ? nullptr : it->second;
}

}  // namespace

WeaponType BattleUnitCtr::EffectiveWeaponOf(int originId, WeaponType own) {
    const WeaponOverride* o = OverrideOf(originId);
    // A row can exist and still keep the own weapon. Origin 111010 gives SWORD whatever `own` is,
    // while 181221 has a row marked kOwn and gives `own` back, as does an origin with no row.
    return o && o->weapon != kOwn ? static_cast<WeaponType>(o->weapon) : own;
}

WeaponType BattleUnitCtr::EffectiveWeapon() const {
    return EffectiveWeaponOf(unit.origin_id, unit.weapon_id);
}

// May run again on the same unit: flags, offset and position list are reset first, then the weapon
// picks the effect, and the particle list is rebuilt last from the effect's children. An effect of
// the same template is kept rather than made again.
void BattleUnitCtr::SetupWeaponEffect() {
    isProjectile = isRange = false;
    attackEffectPos = engine::Vector3::zero;
    attackEffectPosList.clear();
    // Positions come from the row even when its weapon is kOwn: 181221 gets {170, -420, 0} with
    // its own weapon.
    if (const WeaponOverride* o = OverrideOf(unit.origin_id))
        attackEffectPosList.assign(o->positions.begin(), o->positions.end());
    const int origin = unit.origin_id;
    const bool player = unit.unit_side == UnitSide::PLAYER;
    const WeaponType weapon = EffectiveWeapon();

    auto destroyEffect = [&] {
        if (attackEffect)
            engine::Object::Destroy(attackEffect);
        attackEffect = nullptr;
        // The name and the particle list describe the destroyed object, so they go with it;
        // otherwise the list would keep pointers to its children.
        attackEffectTemplate_.clear();
        attackParticle.clear();
    };
    // Makes the effect unless it already is that template; the other sides get it mirrored.
    auto make = [&](const char* name, bool reverse, bool flipParticles) {
        // Leaving here also skips the mirroring below, so an effect that is kept is not mirrored a
        // second time by this lambda.
        if (attackEffect && attackEffectTemplate_ == name)
            return;
        destroyEffect();
        SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
        attackEffect = prefabs
                           ? prefabs->CopyOf(name, transform(), engine::Vector3::zero, engine::Vector3::one)
                           : nullptr;
        // The name is recorded only for a copy that was really made. Without a prefab manager
        // attackEffect stays null, and the next set-up tries again.
        if (attackEffect)
            attackEffectTemplate_ = name;
        if (attackEffect && reverse && !player) {
            unitview::ReverseEffect(attackEffect, flipParticles, true);
        }
    };
    // Enemies without projectiles show no weapon effect at all.
    const bool others = !player;
    // The switch is skipped as well, so isRange and isProjectile stay false for such a unit, save
    // for the origins named after the switch.
    if (others && unit.shoot_count == 0) {
        destroyEffect();
    } else {
        switch (weapon) {
            // Ranged but with nothing to draw, so an effect left from an earlier set-up is
            // removed.
            case WeaponType::NONERANGE:
                isRange = true;
                destroyEffect();
                break;
            case WeaponType::SWORD:
                make("PF_SwordEffect", true, true);
                break;
            case WeaponType::DAGGER:
                make("PF_DaggerEffect", true, true);
                break;
            case WeaponType::DUST:
                make("PF_DustEffect", true, true);
                break;
            case WeaponType::RIFLE:
                isRange = true;
                make("PF_GunEffect", true, true);
                break;
            case WeaponType::WATER:
                // The one weapon whose range depends on the attack type: magical strikes from
                // afar, any other does not.
                isRange = unit.attack_type == AttackType::MAGICAL;
                make("PF_WaterEffect", true, true);
                break;
            case WeaponType::BLUNT:
                if (player) {
                    make("PF_BluntEffect", false, false);
                } else {
                    // The count is not 0 here, as that case was taken above: 1 keeps the blunt
                    // effect, and another count, such as 3, takes the dust one.
                    make(unit.shoot_count == 1 ? "PF_BluntEffect" : "PF_DustEffect", true, false);
                }
                break;
            case WeaponType::CRAW:
                make("PF_ClawEffect", true, true);
                if (others)
                    attackEffectPos = {-50, 0, 0};
                break;
            case WeaponType::RAPIER:
                if (player) {
                    make("PF_RapierEffect", false, false);
                    attackEffectPos = {0, -5, 0};
                } else {
                    make("PF_RapierEffect", true, true);
                }
                break;
            case WeaponType::STAFF:
            case WeaponType::BOOK:
            case WeaponType::FIRE:
            case WeaponType::LIGHTNING: {
                // isProjectile also makes the loop at the end switch the effect's children off.
                isRange = isProjectile = true;
                const char* name = weapon == WeaponType::STAFF  ? "PF_StaffEffect"
                                   : weapon == WeaponType::BOOK ? "PF_BookEffect"
                                   : weapon == WeaponType::FIRE ? "PF_FireEffect"
                                                                : "PF_LightningEffect";
                make(name, true, true);
                break;
            }
            case WeaponType::LAZER: {
                isRange = isProjectile = true;
                make("PF_LazerEffect", false, false);
                // One flying copy of the beam per attack event.
                if (attackEffect && attackEffect->transform()->childCount() > 1 && attackEventCount >= 2) {
                    engine::GameObject* beam = attackEffect->transform()->GetChild(1)->gameObject();
                    while (attackEffect->transform()->childCount() < attackEventCount) {
                        engine::GameObject* copy = engine::Instantiate(beam, attackEffect->transform());
                        // Without a new child the count would not grow and the loop would never
                        // end.
                        if (!copy)
                            break;
                        copy->SetActive(false);
                    }
                }
                if (player) {
                    attackEffectPos = {0, -45, 0};
                } else if (attackEffect) {
                    unitview::ReverseEffect(attackEffect, true, true);
                }
                break;
            }
            default:
                break;
        }
    }
    // Placed after the switch so that it holds whatever the weapon, even when the switch was
    // skipped.
    if (origin == 181211 || origin == 181221 || origin == 181231)
        isRange = true;
    // A kept effect did not pass through destroyEffect, so its children would otherwise be listed
    // twice.
    attackParticle.clear();
    if (attackEffect) {
        attackEffect->transform()->SetLocalPosition(engine::Vector3::zero);
        attackEffect->transform()->SetLocalScale(engine::Vector3::one);
        // Runs after the beam copies are made, so they are listed too, in child order.
        for (engine::Transform* child : attackEffect->transform()->children()) {
            attackParticle.push_back(child->gameObject());
            if (isProjectile)
                child->gameObject()->SetActive(false);
        }
    }
}

// Prepares all that the unit's attack shows: weapon effect, figure events, smoke puffs and icon
// row.
void BattleUnitCtr::SetupAttackStaging() {
    SetupWeaponEffect();
    // The figure's own events reach the unit (the "Smoke" puffs of any clip).
    if (skAni && skAni->valid()) {
        engine::Ref<BattleUnitCtr> self(this);
        // Each call adds a handler and none is removed here. It captures a Ref, tested at each
        // event, rather than a bare `this`.
        skAni->state()->Event.Add([self](engine::TrackEntry&, const engine::SkeletonEvent& e) {
            if (self)
                self->OnSkeletonEvent(e.name);
        });
    }
    if (smokeEffect)
        engine::Object::Destroy(smokeEffect);
    // Set to null before the copy is attempted, since an unshown battle or an absent manager
    // leaves it so. The list is emptied because it points at the old effect's children.
    smokeEffect = nullptr;
    smokeEffectList.clear();
    // Unshown, the puffs would show nothing: the figure's smoke events find no copy to play.
    if (SkillPrefabManagerBG* prefabs = BattleShown() ? SkillPrefabManagerBG::Ins() : nullptr)
        smokeEffect =
            prefabs->CopyOf("PF_SmokeEffect", transform(), engine::Vector3::zero, engine::Vector3::one);
    if (smokeEffect) {
        for (engine::Transform* child : smokeEffect->transform()->children()) {
            smokeEffectList.push_back(child->gameObject());
            // Each puff is mirrored by itself, not the parent that holds them.
            if (unit.unit_side != UnitSide::PLAYER)
                unitview::ReverseEffect(child->gameObject(), true, true);
        }
        // Two sorting orders above the figure, so the puffs draw in front of it.
        unitview::EffectLayer(smokeEffect, skAni, 2);
    }
    if (buffAnchorGrid)
        buffAnchorGrid->transform()->SetLocalPosition({0, -30, 0});
    // A boss's own row is hidden (the boss panel shows its buffs); the row is large for a boss.
    unitview::SetUpIconRow(*this);
}
