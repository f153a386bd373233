// How a unit plays its animations, fades in and out around skills and cut scenes, flashes when hit and
// dies.
//
// The routines of the unit wait on named wait objects: a wait made inside the co_await expression that
// captured a shared handle released it twice with our compiler.
#include <algorithm>
#include <cmath>

#include "app/sound/SoundManager.h"
#include "battle/BattleRandom.h"
#include "battle/buffs/IBuff.h"
#include "battle/data/BattleDataManager.h"
#include "battle/presentation/UnitPresentation.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/presentation/BuffIconArrayCtr.h"
#include "battle/presentation/TurnUnitIconCtr.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "battle/BattleFacts.h"

namespace {

BattleStateType StateNow() {
    BattleSceneManager* scene = BattleSceneManager::Existing();
    return scene ? scene->GetBattleStateType() : BattleStateType::STATE_INIT;
}

engine::UIPanel* PanelOf(engine::GameObject* go) { return go ? go->GetComponent<engine::UIPanel>() : nullptr; }

void SetPanelAlpha(engine::GameObject* go, float alpha) {
    if (auto* p = PanelOf(go)) p->SetAlpha(alpha);
}

engine::TweenPtr FadePanel(engine::GameObject* go, float to, float duration) {
    auto* p = PanelOf(go);
    if (!p) return nullptr;
    auto t = engine::DOFade(p, to, duration);
    t->SetUpdate(true);
    return t;
}

// A fade no step waits on: unshown, it lands at once.
void FadeShown(const BattleContext* context, engine::GameObject* go, float to, float duration) {
    if (context && !context->shown) {
        SetPanelAlpha(go, to);
        return;
    }
    FadePanel(go, to, duration);
}

void FadeShown(const BattleContext* context, engine::SkeletonAnimation* skeleton, float to, float duration) {
    if (context && !context->shown) {
        skeleton->SetAlpha(to);
        return;
    }
    auto t = engine::DOFade(skeleton, to, duration);
    t->SetUpdate(true);
}

engine::Color FromRgba(std::uint32_t rgba) {
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f, static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, static_cast<float>(rgba & 0xFF) / 255.0f};
}

}  // namespace

// ---- animations --------------------------------------------------------------------------------

float BattleUnitCtr::SetUnitAnimation(UnitAnimationType type, bool loop) {
    if (!skAni || !skAni->valid()) return 0;
    std::string name;
    switch (type) {
        case UnitAnimationType::ATTACK: name = AttackClipName(); break;
        case UnitAnimationType::DAMAGE: name = "Damage"; break;
        case UnitAnimationType::DIE: name = "Die"; break;
        case UnitAnimationType::IDLE:
            if (isBattlePose && skAni->FindAnimation(battlePoseName)) {
                if (auto e = skAni->SetAnimation(0, battlePoseName, true)) e->mixDuration = 0.2f;
                return 0;
            }
            name = IdleClipName();
            break;
        case UnitAnimationType::MOVE_BACK: name = "Move_Back"; break;
        case UnitAnimationType::MOVE_DASH: name = "Move_Dash"; break;
        case UnitAnimationType::RUN: name = "Run"; break;
        case UnitAnimationType::SKILL:
        case UnitAnimationType::SKILL_1:
        case UnitAnimationType::SKILL_2:
            if (StateNow() == BattleStateType::STATE_FIELD_END) return 0;
            name = type == UnitAnimationType::SKILL ? "Skill" : type == UnitAnimationType::SKILL_1 ? "Skill_1" : "Skill_2";
            break;
        case UnitAnimationType::WIN: name = "Win"; break;
        case UnitAnimationType::IDLE_BACK: name = "End"; break;
    }
    float duration = 0;
    if (!name.empty() && skAni->FindAnimation(name)) {
        if (auto e = skAni->SetAnimation(0, name, loop)) {
            e->mixDuration = 0.2f;
            duration = e->Duration();
        }
    }
    if (type == UnitAnimationType::IDLE_BACK) {
        if (auto e = skAni->AddAnimation(0, IdleClipName(), true, 0)) e->mixDuration = 0.2f;
    }
    return duration;
}

engine::Routine BattleUnitCtr::HideCharacter(bool onlyWidgets) {
    if (unit.hp <= 0) co_return;
    if (colorTween) colorTween->Kill(true);
    BuffEffectOnOff(false);
    if (buffIconArray) buffIconArray->HideArray();
    if (!onlyWidgets) {
        if (attackEffect) attackEffect->SetActive(false);
        if (skAni) FadeShown(Context(), skAni, 0.0f, 0.3f);
    }
    // The step waits on the bar's fade, shown or not.
    engine::TweenPtr bar = FadePanel(hpBarPanel, 0, 0.3f);
    FadeShown(Context(), targetUiPanel, 0, 0.3f);
    if (bar) {
        engine::WaitUntil faded([t = bar.get()] { return t->IsDone(); });
        co_await faded;
    }
}

engine::Routine BattleUnitCtr::AppearCharacter(bool onlyWidgets) {
    if (unit.hp <= 0) co_return;
    if (!onlyWidgets && skAni) FadeShown(Context(), skAni, 1.0f, 0.3f);
    // The step waits on the bar's fade, shown or not.
    appearTween = FadePanel(hpBarPanel, 1, 0.3f);
    FadeShown(Context(), targetUiPanel, 1, 0.3f);
    engine::TweenPtr fadeIn = appearTween;
    if (fadeIn) {
        engine::WaitUntil shown([t = fadeIn.get()] { return t->IsDone(); });
        co_await shown;
    }
    if (!onlyWidgets && attackEffect) attackEffect->SetActive(true);
    if (buffIconArray) buffIconArray->ShowArray();
    BuffEffectOnOff(true);
}

void BattleUnitCtr::HideCharacterUI(bool show) {
    if (unit.hp <= 0) return;
    if (!show) {
        SetPanelAlpha(hpBarPanel, 0);
        SetPanelAlpha(targetUiPanel, 0);
        if (buffIconArray) buffIconArray->HideArray();
        return;
    }
    if (StateNow() != BattleStateType::STATE_IN_BATTLE) return;
    SetPanelAlpha(hpBarPanel, 1);
    SetPanelAlpha(targetUiPanel, 1);
    if (buffIconArray) buffIconArray->ShowArray();
}

void BattleUnitCtr::UnitHide() {
    if (skAni) skAni->SetAlpha(0);
}

void BattleUnitCtr::UnitShow() {
    if (skAni) skAni->SetAlpha(1);
}

void BattleUnitCtr::VictoryAnimationPlay() {
    if (unit.is_dead || !skAni) return;
    victoryAnimationPlay = true;
    if (attackEffect) attackEffect->SetActive(false);
    std::string name = skAni->FindAnimation("Attack") ? "Attack" : IsLinked() ? "Attack_2" : "Attack_1";
    engine::Ref<BattleUnitCtr> self(this);
    if (auto e = skAni->SetAnimation(0, name, false)) {
        e->Complete.Add([self](engine::TrackEntry&) {
            if (self) self->victoryAnimationPlay = false;
        });
        e->mixDuration = 0.3f;
    } else {
        victoryAnimationPlay = false;
    }
    skAni->AddAnimation(0, IdleClipName(), true, 0);
}

engine::Routine BattleUnitCtr::FollowBone(engine::GameObject* effect, std::string bone, bool towardRight) {
    engine::Ref<engine::GameObject> ref(effect);
    auto place = [&] {
        engine::Vector3 w = skAni ? skAni->BoneWorldPosition(bone) : engine::Vector3::zero;
        ref->transform()->SetLocalPosition({towardRight ? w.x : -w.x, w.y, 0});
    };
    place();
    effect->SetActive(true);
    while (ref && ref->activeSelf()) {
        place();
        co_await engine::NextFrame{};
    }
}

// ---- hit flash and death -----------------------------------------------------------------------

void BattleUnitCtr::HitColorEffect(std::uint32_t rgba) {
    if (unit.is_dead || !skAni) return;
    if (const BattleContext* context = Context(); context && !context->shown) return;
    if (colorTween) colorTween->Kill(true);
    const engine::Color from = FromRgba(rgba);
    skAni->SetColor(from);
    auto t = engine::DOColor(skAni, baseColor, 0.5f);
    t->SetEase(engine::Ease::InQuad);
    t->SetUpdate(true);
    colorTween = t;
}

engine::Routine BattleUnitCtr::OnUnitDead(BattleUnitCtr* killer) {
    if (StateNow() == BattleStateType::STATE_FIELD_END || unit.is_dead) co_return;
    unit.is_dead = true;
    PostBattleFact({.kind = BattleFact::Kind::Death, .unit = this});
    if (killer) killer->OnDefeatedEnemy(this);
    if (killer) {
        engine::Ref<BattleUnitCtr> by(killer);
        engine::WaitUntil killerDone([&by] { return !by || by->isSkillAttackEnd; });
        co_await killerDone;
    }
    isHitActiveUseNow = false;
    if (turnUnitIconCtr) turnUnitIconCtr->SetIconPos();
    if (BattleSceneManager* scene = BattleSceneManager::Existing()) scene->UnTargetting(unit.position);
    selectClickHandler = nullptr;
    tapHandler = nullptr;

    ActivateDeathPassive("B_Passive_241033");
    ActivateDeathPassive("B_Passive_241034");
    OnDeathBuffCleanup();
    if (buffAnchorGrid) buffAnchorGrid->SetActive(false);
    if (buffIconArray) buffIconArray->HideArray();

    float dieDuration = 0;
    if (skAni && skAni->valid()) {
        if (auto e = skAni->SetAnimation(0, "Die", false)) {
            e->mixDuration = 0.2f;
            dieDuration = e->Duration();
        }
    }
    StartCoroutine(DeathFade(dieDuration));

    if (unit.unit_side == UnitSide::PLAYER) {
        if (dieVoice && !VoicePlaying(dieVoice->unit_id)) {
            if (SoundManager* sound = SoundManager::Instance()) sound->aLoadAndVoiceSFX(dieVoice->voice_id, dieVoice->unit_id);
        }
    } else if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX2(922037);
    }

    unit.is_attacking = false;
    if (attackEffect) attackEffect->SetActive(false);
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
    if (colorTween) colorTween->Kill(true);
    if (!skAni) co_return;
    if (unit.unit_side == UnitSide::PLAYER) {
        co_await engine::WaitForSeconds{duration};
        if (colorTween) colorTween->Kill(true);
        auto fade = engine::DOFade(skAni, 0.0f, 0.2f);
        engine::WaitUntil faded([t = fade.get()] { return t->IsDone(); });
        co_await faded;
        co_await engine::WaitForSeconds{0.2f};
    } else {
        duration = std::min(duration, 1.0f);
        engine::GameObject* effect = nullptr;
        if (SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins())
            effect = prefabs->CopyOf("PF_DieEffect", transform(), {-15, 65, 0}, engine::Vector3::one);
        if (effect) {
            effect->SetActive(false);
            unitfx::EffectLayer(effect, skAni, 2);
        }
        auto dark = engine::DOColor(skAni, engine::Color{0, 0, 0, skAni->color().a}, duration);
        dark->SetEase(engine::Ease::InCubic);
        engine::WaitUntil darkened([t = dark.get()] { return t->IsDone(); });
        co_await darkened;
        if (effect) {
            if (unit.unit_side == UnitSide::NPC) effect->SetActive(true);
            engine::Object::Destroy(effect, 1.5f);
        }
        if (!rewardDropped) {
            rewardDropped = true;
            DropReward();
        }
    }
    skAni->SetColor(engine::Color{1, 1, 1, 0});
    skAni->gameObject()->SetActive(false);
}

void BattleUnitCtr::ActivateDeathPassive(std::string_view className) {
    if (IBuff* b = FindBuffByClass(className)) ActivatePassiveOnDeath(b);
}

// ---- revival -----------------------------------------------------------------------------------

void BattleUnitCtr::OnUnitRebirth(float ratio) {
    unit.hp_ratio = ratio;
    unit.hp = std::round(unit.max_hp * ratio);  // whole, like every hp the battle writes
    hpBarValue = ratio;
    if (hpBar) {
        hpBar->SetActive(true);
        if (auto* bar = hpBar->GetComponent<engine::UIProgressBar>()) bar->SetValue(ratio);
    }
    unit.is_dead = false;
    if (buffAnchorGrid) buffAnchorGrid->SetActive(true);
    if (buffIconArray) buffIconArray->ShowArray();
    AttachPassiveEffects();
    if (!skAni) return;
    skAni->gameObject()->SetActive(true);
    skAni->SetColor(engine::Color{baseColor.r, baseColor.g, baseColor.b, 0});
    engine::Ref<BattleUnitCtr> self(this);
    engine::DOFade(skAni, 1.0f, 0.2f)->OnComplete([self] {
        if (self) self->RebirthComplete();
    });
}

void BattleUnitCtr::RebirthComplete() {
    if (skAni) {
        skAni->SetAlpha(1);
        skAni->SetAnimation(0, IdleClipName(), true);
    }
    TurnPointInit();
    if (auto* bus = BattleEventManager::Ins()) bus->PostNotification(BattleEventType::UNIT_REBIRTH, this, {});
}
