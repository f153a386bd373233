#include "skills/251/OneShotPlays251.h"

#include <algorithm>

#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"

namespace su = skillunit;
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
    if (!CasterAlive()) co_return;
    Recompute();
    Clip("Ready", "Ready_Idle");
    co_await WaitForSeconds{0.6f};
    ShowChild(0);
    co_await WaitForSeconds{1.0f};
    // The charge: the caster's hp is tested every second.
    for (int second = 0; second < 6; ++second) {
        if (!CasterAlive()) co_return;
        if (second < 5) co_await WaitForSeconds{1.0f};
    }
    Clip("Skill_2", "Idle");
    ShowChild(1);
    for (int pulse = 0; pulse < 8; ++pulse) {
        if (pulse > 0) co_await WaitForSeconds{0.3f};
        for (BattleUnitCtr* t : targets) DealDamage(t, attack * 0.125f);
    }
    co_await WaitForSeconds{1.3f};
}

// ---- 251075 ----

engine::Routine SP_251075::Timeline() {
    if (!CasterAlive()) co_return;
    Recompute();
    Clip("Skill_1", "Idle");
    co_await WaitForSeconds{0.4f};
    ShowChild(0);
    co_await WaitForSeconds{0.7f};
    ShowChild(1);
    co_await WaitForSeconds{0.3f};
    for (int pulse = 0; pulse < 5; ++pulse) {
        if (pulse > 0) co_await WaitForSeconds{0.3f};
        for (BattleUnitCtr* t : targets) {
            DealDamage(t, attack);
            if (onTargetHit) onTargetHit(t);
        }
    }
    co_await WaitForSeconds{1.5f};
}

// ---- 251076 ----

engine::Routine SP_251076::Timeline() {
    if (!CasterAlive()) co_return;
    Recompute();
    Clip("Skill_2", "Idle");
    std::stable_sort(targets.begin(), targets.end(), [](BattleUnitCtr* a, BattleUnitCtr* b) { return WorldY(a) > WorldY(b); });
    co_await WaitForSeconds{2.0f};
    StartCoroutine(Strikes());
    for (int i = 0; i < 3; ++i) {
        ShowChild(i);
        co_await WaitForSeconds{0.2f};
    }
    co_await WaitForSeconds{3.0f};
}

engine::Routine SP_251076::Strikes() {
    co_await WaitForSeconds{0.3f};
    const UnitList order = targets;
    for (BattleUnitCtr* t : order) {
        ShowChild(3);
        co_await WaitForSeconds{0.2f};
        DealDamage(t, attack);
    }
}

// ---- 251077 ----

engine::Routine SP_251077::Timeline() {
    if (!CasterAlive()) co_return;
    Recompute();
    Clip("Ready", "");
    co_await WaitForSeconds{0.6f};
    ShowChild(0);
    co_await WaitForSeconds{1.8f};
    if (!CasterAlive()) co_return;
    Clip("Skill_1", "Idle");
    co_await WaitForSeconds{0.1f};
    ShowChild(1);
    StartCoroutine(Sweep());
    co_await WaitForSeconds{1.5f + 0.9f + 1.0f};
    // The sweep is over: a second callback whose wait outlasts it comes now.
    for (size_t k = 0; k < secondDue_.size(); ++k) SecondCallback(k);
}

engine::Routine SP_251077::Sweep() {
    std::stable_sort(targets.begin(), targets.end(), [](BattleUnitCtr* a, BattleUnitCtr* b) { return WorldY(a) < WorldY(b); });
    secondDue_.assign(targets.size(), false);
    co_await WaitForSeconds{0.2f};
    for (size_t k = 0; k < targets.size(); ++k) {
        StartCoroutine(Pulses(targets[k], 2.8f - 0.4f * static_cast<float>(k)));
        StartCoroutine(Callbacks(k));
        co_await WaitForSeconds{0.2f};
    }
}

engine::Routine SP_251077::Pulses(BattleUnitCtr* target, float factor) {
    for (int pulse = 0; pulse < 5; ++pulse) {
        if (pulse > 0) co_await WaitForSeconds{factor * 0.2f};
        DealDamage(target, attack * 0.2f);
    }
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
    for (BattleUnitCtr* t : targets) DealDamage(t, attack);
}

engine::Routine SP_251078::Timeline() {
    if (!CasterAlive()) co_return;
    channelEndRatio = su::HpRatio(caster) - (levelRow ? levelRow->value2 : 0) * 0.01f;
    Recompute();
    Clip("Ready", "");
    ShowChild(0);
    co_await WaitForSeconds{1.8f};
    if (!CasterAlive()) co_return;
    Clip("Skill_2", "Skill_2_Idle");
    co_await WaitForSeconds{0.1f};
    ShowChild(1);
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
    if (engine::GameObject* channel = Child(1)) channel->SetActive(false);
    Clip("Skill_2_Back", "Idle");
    co_await WaitForSeconds{1.0f};
}

// ---- 251081, 251082 ----

engine::Routine SP_251081::Timeline() {
    for (int i = 0; i < 3; ++i) ShowGradeChildren(Child(i), Grade(caster));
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
    for (int volley = 0; volley < 5; ++volley) {
        for (BattleUnitCtr* t : targets) DealDamage(t, attack / 5);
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
    for (int volley = 0; volley < 10; ++volley) {
        for (BattleUnitCtr* t : targets) DealDamage(t, attack / 10);
        co_await WaitForSeconds{0.2f};
    }
    co_await WaitForSeconds{1.0f};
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
