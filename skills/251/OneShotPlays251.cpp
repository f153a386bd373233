#include "skills/251/OneShotPlays251.h"

#include <algorithm>
#include <string>

#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TweenShortcuts.h"

namespace su = skillunit;
namespace ss = skillscene;
using engine::Vector3;
using engine::WaitForSeconds;

namespace family251 {
namespace {

int Grade(BattleUnitCtr* u) { return u && u->r_unit ? u->r_unit->unit_id % 10 : 0; }

float WorldY(BattleUnitCtr* u) { return su::TransformOf(u)->position().y; }

// Grade 2 shows an effect's first optional child, grade 3 and above its second as well.
void ShowGradeChildren(engine::GameObject* effect, int grade) {
    if (!effect) return;
    engine::Transform* t = effect->transform();
    for (int i = 0; i < 2 && i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(grade > i + 1);
}

}  // namespace

// ---- 251074 ----

void SP_251074::DealDamage(BattleUnitCtr* target, float amount) {
    if (target && casterData) target->OnDamageForSkill(caster, *casterData, amount, true, 0, false);
}

engine::Routine SP_251074::Timeline() {
    engine::GameObject* orb = Child(0);
    engine::GameObject* mark = Child(1);
    ss::EffectLayerSetting(orb, caster, 60);
    ss::EffectLayerSetting(mark, caster, 61);
    const auto orbs = Copies(orb, 3, 1.5f);
    const auto marks = Copies(mark, targets.size(), 1.5f);
    if (!CasterAlive()) co_return;
    Recompute();
    Clip("Ready", "Ready_Idle");
    co_await WaitForSeconds{0.6f};
    // The caster trembles through the charge, each orb on its bone.
    Tremble(120);
    for (size_t n = 0; n < orbs.size(); ++n) {
        if (!orbs[n]) continue;
        orbs[n]->SetActive(true);
        Track(orbs[n].get(), "Effect_" + std::to_string(n + 1), 9, {}, false);
        StartCoroutine(OrbParts(orbs[n]));
    }
    co_await WaitForSeconds{1.0f};
    // The charge: the caster's hp is tested every second.
    for (int second = 0; second < 6; ++second) {
        if (!CasterAlive()) co_return;
        if (second < 5) co_await WaitForSeconds{1.0f};
    }
    Clip("Skill_2", "Idle");
    for (size_t i = 0; i < marks.size() && i < targets.size(); ++i) ShowOn(marks[i].get(), targets[i], {0, 75, 0});
    for (int pulse = 0; pulse < 8; ++pulse) {
        if (pulse > 0) co_await WaitForSeconds{0.3f};
        for (BattleUnitCtr* t : targets) DealDamage(t, attack * 0.125f);
    }
    co_await WaitForSeconds{0.3f};
    for (const auto& m : marks) StopParticles(m.get());
    co_await WaitForSeconds{1.0f};
}

engine::Routine SP_251074::OrbParts(engine::Ref<engine::GameObject> orb) {
    engine::Transform* t = orb ? orb->transform() : nullptr;
    if (t && t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(true);
    // The second part waits for the end of the charge.
    if (t && t->childCount() > 1) t->GetChild(1)->gameObject()->SetActive(false);
    co_await WaitForSeconds{6.0f};
    t = orb ? orb->transform() : nullptr;
    if (t && t->childCount() > 1) t->GetChild(1)->gameObject()->SetActive(true);
}

// ---- 251075 ----

engine::Routine SP_251075::Timeline() {
    engine::GameObject* charge = Child(0);
    engine::GameObject* strike = Child(1);
    ss::EffectLayerSetting(charge, caster, 61);
    ss::EffectLayerSetting(strike, caster, 60);
    if (!CasterAlive()) co_return;
    Recompute();
    Clip("Skill_1", "Idle");
    co_await WaitForSeconds{0.4f};
    if (charge) {
        charge->SetActive(true);
        Track(charge, "Effect_1", 5, {-60, -30, 0}, false);
    }
    co_await WaitForSeconds{0.7f};
    if (strike) {
        strike->transform()->SetLocalPosition(su::SkeletonPlace(caster) + Vector3{-465, 420, 0});
        strike->SetActive(true);
    }
    co_await WaitForSeconds{0.3f};
    for (int pulse = 0; pulse < 5; ++pulse) {
        if (pulse > 0) co_await WaitForSeconds{0.3f};
        for (BattleUnitCtr* t : targets) {
            DealDamage(t, attack);
            if (onTargetHit) onTargetHit(t);
        }
    }
    StopParticles(strike);
    co_await WaitForSeconds{1.5f};
}

// ---- 251076 ----

engine::Routine SP_251076::Timeline() {
    engine::GameObject* own[] = {Child(0), Child(1), Child(2)};
    engine::GameObject* mark = Child(3);
    ss::EffectLayerSetting(mark, caster, 60);
    for (engine::GameObject* effect : own) {
        if (!effect) continue;
        effect->SetActive(false);
        ss::EffectLayerSetting(effect, caster, 61);
    }
    marks_ = Copies(mark, targets.size(), 1);
    if (!CasterAlive()) co_return;
    Recompute();
    Clip("Skill_2", "Idle");
    std::stable_sort(targets.begin(), targets.end(), [](BattleUnitCtr* a, BattleUnitCtr* b) { return WorldY(a) > WorldY(b); });
    co_await WaitForSeconds{2.0f};
    StartCoroutine(Strikes());
    for (engine::GameObject* effect : own) {
        if (effect) effect->SetActive(true);
        co_await WaitForSeconds{0.2f};
    }
    co_await WaitForSeconds{3.0f};
}

engine::Routine SP_251076::Strikes() {
    co_await WaitForSeconds{0.3f};
    const UnitList order = targets;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i < marks_.size() && marks_[i]) {
            ShowOn(marks_[i].get(), order[i]);
            StartCoroutine(StopAfter(marks_[i], 1.8f));
        }
        co_await WaitForSeconds{0.2f};
        DealDamage(order[i], attack);
    }
}

// ---- 251077 ----

engine::Routine SP_251077::Timeline() {
    engine::GameObject* charge = Child(0);
    engine::GameObject* sweep = Child(1);
    engine::GameObject* mark = Child(2);
    ss::EffectLayerSetting(charge, caster, 60);
    ss::EffectLayerSetting(sweep, caster, 59);
    ss::EffectLayerSetting(mark, caster, 61);
    marks_ = Copies(mark, targets.size(), 1);
    if (!CasterAlive()) co_return;
    Recompute();
    Clip("Ready", "");
    co_await WaitForSeconds{0.6f};
    Tremble(40);
    if (charge) {
        charge->SetActive(true);
        Track(charge, "Effect_1", 5, {0, -15, 0}, false);
    }
    co_await WaitForSeconds{1.8f};
    if (!CasterAlive()) co_return;
    Clip("Skill_1", "Idle");
    co_await WaitForSeconds{0.1f};
    StartCoroutine(Sweep());
    // The sweep turns down from 220 degrees and back up.
    if (sweep) {
        sweep->SetActive(true);
        Track(sweep, "Effect_F", 5, {0, 45, 0}, true);
        sweep->transform()->SetLocalEulerAngles(Vector3{0, 0, 220});
        engine::DOLocalRotate(sweep->transform(), Vector3{0, 0, -80}, 1.5f)->SetRelative();
    }
    co_await WaitForSeconds{1.5f};
    if (sweep) engine::DOLocalRotate(sweep->transform(), Vector3{0, 0, 80}, 0.9f)->SetRelative();
    co_await WaitForSeconds{0.9f};
    StopParticles(sweep);
    co_await WaitForSeconds{1.0f};
    // The sweep is over: a second callback whose wait outlasts it comes now.
    for (size_t k = 0; k < secondDue_.size(); ++k) SecondCallback(k);
}

engine::Routine SP_251077::Sweep() {
    std::stable_sort(targets.begin(), targets.end(), [](BattleUnitCtr* a, BattleUnitCtr* b) { return WorldY(a) < WorldY(b); });
    secondDue_.assign(targets.size(), false);
    co_await WaitForSeconds{0.2f};
    for (size_t k = 0; k < targets.size(); ++k) {
        engine::Ref<engine::GameObject> mark = k < marks_.size() ? marks_[k] : engine::Ref<engine::GameObject>();
        ShowOn(mark.get(), targets[k]);
        StartCoroutine(Pulses(targets[k], 2.8f - 0.4f * static_cast<float>(k), mark));
        StartCoroutine(Callbacks(k));
        co_await WaitForSeconds{0.2f};
    }
}

engine::Routine SP_251077::Pulses(BattleUnitCtr* target, float factor, engine::Ref<engine::GameObject> mark) {
    for (int pulse = 0; pulse < 5; ++pulse) {
        if (pulse > 0) co_await WaitForSeconds{factor * 0.2f};
        DealDamage(target, attack * 0.2f);
    }
    co_await WaitForSeconds{factor * 0.2f};
    StopParticles(mark.get());
}

engine::Routine SP_251077::Callbacks(size_t k) {
    BattleUnitCtr* target = targets[k];
    if (onTargetHit) onTargetHit(target);
    secondDue_[k] = true;
    co_await WaitForSeconds{levelRow ? static_cast<float>(levelRow->value2) : 0.0f};
    SecondCallback(k);
}

void SP_251077::SecondCallback(size_t k) {
    if (k >= secondDue_.size() || !secondDue_[k]) return;
    secondDue_[k] = false;
    if (onTargetHit2) onTargetHit2(targets[k]);
}

// ---- 251078 ----

void SP_251078::Pulse() {
    for (size_t i = 0; i < targets.size(); ++i) {
        if (i < marks_.size() && marks_[i])
            if (auto* particles = marks_[i]->GetComponentInChildren<engine::ParticleSystem>(true)) particles->Play();
        DealDamage(targets[i], attack);
    }
}

engine::Routine SP_251078::Timeline() {
    engine::GameObject* charge = Child(0);
    engine::GameObject* channel = Child(1);
    engine::GameObject* mark = Child(2);
    ss::EffectLayerSetting(charge, caster, 60);
    ss::EffectLayerSetting(channel, caster, 60);
    ss::EffectLayerSetting(mark, caster, 61);
    // The per-target copies keep the template's own state: their particle sits on a child.
    for (size_t i = 0; i < targets.size() && mark; ++i) {
        engine::GameObject* copy = i == 0 ? mark : engine::Instantiate(mark, transform());
        copy->transform()->SetLocalScale(Vector3::one);
        marks_.emplace_back(copy);
    }
    if (!CasterAlive()) co_return;
    channelEndRatio = su::HpRatio(caster) - (levelRow ? levelRow->value2 : 0) * 0.01f;
    Recompute();
    Clip("Ready", "");
    if (charge) {
        charge->SetActive(true);
        Track(charge, "Effect_1", 5, {0, -15, 0}, false);
    }
    co_await WaitForSeconds{1.8f};
    if (!CasterAlive()) co_return;
    Clip("Skill_2", "Skill_2_Idle");
    co_await WaitForSeconds{0.1f};
    if (channel) {
        channel->transform()->SetLocalPosition(Vector3{-420, 125, 0});
        channel->SetActive(true);
    }
    for (size_t i = 0; i < marks_.size() && i < targets.size(); ++i)
        if (marks_[i]) marks_[i]->transform()->SetPosition(su::TransformOf(targets[i])->position());
    Pulse();
    int pulses = 1;
    co_await WaitForSeconds{0.095f};
    for (int step = 0;;) {
        if (!CasterAlive()) co_return;
        if (su::HpRatio(caster) <= channelEndRatio || pulses >= kMaxPulses) break;
        if (++step == 10) {
            step = 0;
            Pulse();
            ++pulses;
        }
        co_await WaitForSeconds{0.095f};
    }
    StopParticles(channel);
    Clip("Skill_2_Back", "Idle");
    co_await WaitForSeconds{1.0f};
}

// ---- 251081, 251082 ----

engine::Routine SP_251081::Timeline() {
    for (int i = 0; i < 3; ++i) {
        ShowGradeChildren(Child(i), Grade(caster));
        ss::EffectLayerSetting(Child(i), caster, 61);
    }
    engine::GameObject* mark = Child(3);
    ss::EffectLayerSetting(mark, caster, 60);
    marks_ = Copies(mark, targets.size() * kVolleys, 1);
    if (!CasterAlive()) co_return;
    co_await SkillReadyNPC("Ready", false);
    if (!CasterAlive()) co_return;
    PlayAnimation("Skill", "", IdleBattleClip);
    co_await WaitForSeconds{1.0f};
    const float waits[] = {0.2f, 0.2f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        ShowChild(i);
        co_await WaitForSeconds{waits[i]};
    }
    if (onSkillEnd) onSkillEnd();
    for (int volley = 0; volley < kVolleys; ++volley) {
        Volley(volley, kVolleys);
        co_await WaitForSeconds{0.4f};
    }
    co_await WaitForSeconds{1.0f};
}

void SP_251082::Init(BattleUnitCtr* c, UnitList t, SkillInfoBG* logic, const r_skill_level* row, bool mainSkill,
                     std::function<bool(BattleUnitCtr*)> onTier) {
    onTierTarget = std::move(onTier);
    SkillPlayBG::Init(c, std::move(t), logic, row, mainSkill, Action{}, 0);
}

engine::Routine SP_251082::Timeline() {
    const int grade = Grade(caster);
    ShowGradeChildren(Child(0), grade);
    ss::EffectLayerSetting(Child(0), caster, 61);
    engine::GameObject* mark = Child(1);
    ss::EffectLayerSetting(mark, caster, 60);
    marks_ = Copies(mark, targets.size() * kVolleys, 1);
    if (!CasterAlive()) co_return;
    co_await SkillReadyNPC("Ready", false);
    if (!CasterAlive()) co_return;
    PlayAnimation("Skill_2", "Skill_2_Back", IdleBattleClip);
    co_await WaitForSeconds{1.0f};
    ShowChild(0);
    co_await WaitForSeconds{0.1f};
    for (int tier = 2; tier <= 3; ++tier) {
        // The logic's per-target callback serves when no tier call was handed over.
        if (grade >= tier)
            for (BattleUnitCtr* t : targets) {
                if (onTierTarget)
                    onTierTarget(t);
                else if (onTargetHit)
                    onTargetHit(t);
            }
        co_await WaitForSeconds{0.1f};
    }
    for (int volley = 0; volley < kVolleys; ++volley) {
        Volley(volley, kVolleys);
        co_await WaitForSeconds{0.2f};
    }
    co_await WaitForSeconds{1.0f};
}

engine::Routine TimedStrikePlay::StopAfter(engine::Ref<engine::GameObject> effect, float seconds) {
    co_await WaitForSeconds{seconds};
    StopParticles(effect.get());
}

void TimedStrikePlay::Volley(int volley, int volleys) {
    const size_t n = targets.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t slot = i + static_cast<size_t>(volley) * n;
        // x drawn before y.
        const int x = Offset(-60, 60);
        const int y = Offset(20, 135);
        if (slot < marks_.size()) ShowOn(marks_[slot].get(), targets[i], Vector3{static_cast<float>(x), static_cast<float>(y), 0});
        DealDamage(targets[i], attack / static_cast<float>(volleys));
    }
}

void RegisterOneShotPlays() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<SP_251074>("SP_251074");
    r.Register<SP_251075>("SP_251075");
    r.Register<SP_251076>("SP_251076");
    r.Register<SP_251077>("SP_251077");
    r.Register<SP_251078>("SP_251078");
    r.Register<SP_251081>("SP_251081");
    r.Register<SP_251082>("SP_251082");
}

}  // namespace family251
