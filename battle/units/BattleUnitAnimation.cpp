// How a unit plays its animations, dies and comes back. Its fades around skills and cut scenes, its hit
// flash and its widgets are its views' (battle/presentation/UnitViews.cpp).
//
// The routines of the unit wait on named wait objects: a wait made inside the co_await expression that
// captured a shared handle released it twice with our compiler.
#include <algorithm>
#include <cmath>

#include "battle/AreaType.h"
#include "battle/BattleFacts.h"
#include "battle/BattleField.h"
#include "battle/BattleRandom.h"
#include "battle/buffs/IBuff.h"
#include "battle/data/BattleDataManager.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/units/UnitViews.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

namespace {

// Without a battle the state counts as STATE_INIT, so the tests for STATE_FIELD_END below let the
// unit go on.
BattleStateType StateNow(const BattleUnitCtr& unit) {
    const BattleField* battle = unit.Battle();
    return battle ? battle->State() : BattleStateType::STATE_INIT;
}

}  // namespace

// ---- animations --------------------------------------------------------------------------------

float BattleUnitCtr::SetUnitAnimation(UnitAnimationType type, bool loop) {
    // Returns the duration of the clip it starts. 0 stands for no valid skeleton, a clip the
    // skeleton lacks, a skill after the field's end, and also for the battle pose, which does
    // play.
    if (!skAni || !skAni->valid())
        return 0;
    std::string name;
    switch (type) {
        case UnitAnimationType::ATTACK:
            name = AttackClipName();
            break;
        case UnitAnimationType::DAMAGE:
            name = "Damage";
            break;
        case UnitAnimationType::DIE:
            name = "Die";
            break;
        case UnitAnimationType::IDLE:
            // The battle pose takes the place of the idle clip if the skeleton has it, and loops
            // whatever `loop` says.
            if (isBattlePose && skAni->FindAnimation(battlePoseName)) {
                if (auto e = skAni->SetAnimation(0, battlePoseName, true))
                    e->SetMixDuration(0.2f);
                return 0;
            }
            name = IdleClipName();
            break;
        case UnitAnimationType::MOVE_BACK:
            name = "Move_Back";
            break;
        case UnitAnimationType::MOVE_DASH:
            name = "Move_Dash";
            break;
        case UnitAnimationType::RUN:
            name = "Run";
            break;
        case UnitAnimationType::SKILL:
        case UnitAnimationType::SKILL_1:
        case UnitAnimationType::SKILL_2:
            if (StateNow(*this) == BattleStateType::STATE_FIELD_END)
                return 0;
            name = type == UnitAnimationType::SKILL     ? "Skill"
                   : type == UnitAnimationType::SKILL_1 ? "Skill_1"
                                                        : "Skill_2";
            break;
        case UnitAnimationType::WIN:
            name = "Win";
            break;
        case UnitAnimationType::IDLE_BACK:
            name = "End";
            break;
    }
    float duration = 0;
    if (!name.empty() && skAni->FindAnimation(name)) {
        if (auto e = skAni->SetAnimation(0, name, loop)) {
            e->SetMixDuration(0.2f);
            duration = e->Duration();
        }
    }
    // The idle clip is queued behind "End"; if the skeleton has no "End" it is still queued, and 0
    // is returned.
    if (type == UnitAnimationType::IDLE_BACK) {
        if (auto e = skAni->AddAnimation(0, IdleClipName(), true, 0))
            e->SetMixDuration(0.2f);
    }
    return duration;
}

void BattleUnitCtr::UnitHide() {
    if (skAni)
        skAni->SetAlpha(0);
}

void BattleUnitCtr::UnitShow() {
    if (skAni)
        skAni->SetAlpha(1);
}

void BattleUnitCtr::VictoryAnimationPlay() {
    if (unit.is_dead || !skAni)
        return;
    victoryAnimationPlay = true;
    if (attackEffect)
        attackEffect->SetActive(false);
    // Without a plain "Attack" clip the name depends on the unit's form: "Attack_2" for a linked
    // unit, "Attack_1" otherwise.
    std::string name = skAni->FindAnimation("Attack") ? "Attack" : IsLinked() ? "Attack_2" : "Attack_1";
    // The unit may be gone when the clip completes, so the callback holds a handle it can test.
    engine::Ref<BattleUnitCtr> self(this);
    if (auto e = skAni->SetAnimation(0, name, false)) {
        e->Complete.Add([self](engine::TrackEntry&) {
            if (self)
                self->victoryAnimationPlay = false;
        });
        e->SetMixDuration(0.3f);
    } else {
        // With no track there is no Complete event, and the flag would stay set.
        victoryAnimationPlay = false;
    }
    skAni->AddAnimation(0, IdleClipName(), true, 0);
}

engine::Routine BattleUnitCtr::FollowBone(engine::GameObject* effect, std::string bone, bool towardRight) {
    // `effect` must not be null, as it is placed and switched on before the loop first tests the
    // handle. The loop ends once the effect is switched off or gone.
    engine::Ref<engine::GameObject> ref(effect);
    auto place = [&] {
        engine::Vector3 w = skAni ? skAni->BoneWorldPosition(bone) : engine::Vector3::zero;
        // Without towardRight x is mirrored: a bone at (30, 80) puts the effect at (-30, 80). The
        // bone's depth is dropped.
        ref->transform()->SetLocalPosition({towardRight ? w.x : -w.x, w.y, 0});
    };
    // Placed once before it is switched on, so that it does not show at its old position first.
    place();
    effect->SetActive(true);
    while (ref && ref->activeSelf()) {
        place();
        co_await engine::NextFrame{};
    }
}

// ---- hit flash and death -----------------------------------------------------------------------

engine::Routine BattleUnitCtr::OnUnitDead(BattleUnitCtr* killer) {
    if (StateNow(*this) == BattleStateType::STATE_FIELD_END || unit.is_dead)
        co_return;
    // Set before the first wait, so a second call during that wait returns at the check above.
    unit.is_dead = true;
    PostBattleFact({.kind = BattleFact::Kind::Death, .unit = this});
    if (killer)
        killer->OnDefeatedEnemy(this);
    if (killer) {
        engine::Ref<BattleUnitCtr> by(killer);
        // The rest of the death waits until the killer's skill attack is over or the killer itself
        // is gone. `by` can be captured by reference because it lives in this routine's frame
        // across the wait.
        engine::WaitUntilRung killerDone(killer->isSkillAttackEnd.bell(),
                                         [&by] { return !by || by->isSkillAttackEnd; });
        co_await killerDone;
    }
    isHitActiveUseNow = false;
    unitview::PlaceTurnIcon(*this);
    if (BattleField* battle = Battle())
        battle->UnTarget(static_cast<int>(unit.position));
    selectClickHandler = nullptr;
    SetTapHandler(nullptr);

    // The death passives act before the cleanup, which could otherwise take away the buffs they
    // are looked up among.
    ActivateDeathPassive("B_Passive_241033");
    ActivateDeathPassive("B_Passive_241034");
    OnDeathBuffCleanup();
    if (buffAnchorGrid)
        buffAnchorGrid->SetActive(false);
    unitview::ShowIconRow(*this, false);

    // Stays 0 without a "Die" clip, and a player unit's fade then starts without that delay.
    float dieDuration = 0;
    if (skAni && skAni->valid()) {
        if (auto e = skAni->SetAnimation(0, "Die", false)) {
            e->SetMixDuration(0.2f);
            dieDuration = e->Duration();
        }
    }
    // Runs on its own: this routine goes on to its end without waiting for the fade.
    StartCoroutine(DeathFade(dieDuration));

    PostBattleFact({.kind = BattleFact::Kind::DeathCry, .unit = this, .voice = dieVoice.get()});

    unit.is_attacking = false;
    if (attackEffect)
        attackEffect->SetActive(false);
    if (hpBar) {
        hpBar->SetActive(false);
        BattleDataManager* data = BattleDataManager::Ins();
        if (unit.unit_side == UnitSide::BOSS && data && data->battleArea &&
            data->battleArea->area_type == AreaType::GUILDBOSS)
            hpBar->SetActive(true);  // a guild boss keeps its bar
    }
    co_await engine::NextFrame{};
}

engine::Routine BattleUnitCtr::DeathFade(float duration) {
    unitview::StopTint(*this, true);
    if (!skAni)
        co_return;
    if (unit.unit_side == UnitSide::PLAYER) {
        co_await engine::WaitForSeconds{duration};
        // Stopped again because a tint may have begun during the wait and would work against the
        // fade.
        unitview::StopTint(*this, true);
        // With a bell the routine sleeps until it rings; without one it polls `ended`. Either wait
        // takes `ended` over by move, so `faded` must not be asked again afterwards.
        if (unitview::Done faded = unitview::FadeFigure(*this, 0.0f, 0.2f); faded.bell) {
            engine::WaitUntilRung asleep(*faded.bell, std::move(faded.ended));
            co_await asleep;
        } else {
            engine::WaitUntil polled(std::move(faded.ended));
            co_await polled;
        }
        co_await engine::WaitForSeconds{0.2f};
    } else {
        // At most a second: a "Die" clip of 1.6 seconds gives 1.0, one of 0.4 stays 0.4.
        duration = std::min(duration, 1.0f);
        engine::GameObject* effect = nullptr;
        // Unshown, there is no death effect to show.
        if (SkillPrefabManagerBG* prefabs = BattleShown() ? SkillPrefabManagerBG::Ins() : nullptr)
            effect = prefabs->CopyOf("PF_DieEffect", transform(), {-15, 65, 0}, engine::Vector3::one);
        if (effect) {
            // Kept hidden until the figure is dark; then an NPC's effect is shown, and the copy is
            // destroyed 1.5 seconds later whatever the side.
            effect->SetActive(false);
            unitview::EffectLayer(effect, skAni, 2);
        }
        // Asleep until the darkening's tween rings that it is done.
        if (unitview::Done darkened = unitview::DarkenFigure(*this, duration); darkened.bell) {
            engine::WaitUntilRung asleep(*darkened.bell, std::move(darkened.ended));
            co_await asleep;
        } else {
            engine::WaitUntil polled(std::move(darkened.ended));
            co_await polled;
        }
        if (effect) {
            if (unit.unit_side == UnitSide::NPC)
                effect->SetActive(true);
            engine::Object::Destroy(effect, 1.5f);
        }
        // The flag holds the reward to one drop: OnUnitRebirth does not reset it, so a second
        // death skips this.
        if (!rewardDropped) {
            rewardDropped = true;
            DropReward();
        }
    }
    // The figure ends transparent and switched off; OnUnitRebirth has to undo both.
    skAni->SetColor(engine::Color{1, 1, 1, 0});
    skAni->gameObject()->SetActive(false);
}

void BattleUnitCtr::ActivateDeathPassive(std::string_view className) {
    if (IBuff* b = FindBuffByClass(className))
        b->ActOnHolderDeath();
}

// ---- revival -----------------------------------------------------------------------------------

void BattleUnitCtr::OnUnitRebirth(float ratio) {
    unit.hp_ratio = ratio;
    // Half of 1235 is 617.5 and becomes 618, while hp_ratio and the bar keep 0.5.
    unit.hp = std::round(unit.max_hp * ratio);  // whole, like every hp the battle writes
    hpBarValue = ratio;
    if (hpBar) {
        hpBar->SetActive(true);
        unitview::SetBarValue(hpBar, ratio);
    }
    unit.is_dead = false;
    if (buffAnchorGrid)
        buffAnchorGrid->SetActive(true);
    unitview::ShowIconRow(*this, true);
    AttachPassiveEffects();
    if (!skAni)
        return;
    skAni->gameObject()->SetActive(true);
    skAni->SetColor(engine::Color{baseColor.r, baseColor.g, baseColor.b, 0});
    // The unit already counts as alive, but its turn gauge and the UNIT_REBIRTH notice wait for
    // the end of the fade, when the unit may be gone again; hence the handle.
    engine::Ref<BattleUnitCtr> self(this);
    unitview::FadeFigure(*this, 1.0f, 0.2f, [self] {
        if (self)
            self->RebirthComplete();
    });
}

void BattleUnitCtr::RebirthComplete() {
    if (skAni) {
        skAni->SetAlpha(1);
        skAni->SetAnimation(0, IdleClipName(), true);
    }
    // The turn gauge is set up before the notice goes out, so listeners meet the unit with its new
    // value.
    TurnPointInit();
    if (auto* bus = BattleEventManager::Ins())
        bus->PostNotification(BattleEventType::UNIT_REBIRTH, this, {});
}
