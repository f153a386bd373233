/*
 * Plays seven skills as coroutines: each Timeline prepares the effects found among the play's
 * children, queues waits and steps on a SkillTimeline, then awaits its run. Steps test the caster,
 * play clips, show effects, deal damage and call back into the skill logic, and a step's wait
 * counts from the step before it. Three of the plays start side coroutines that run next to the
 * main timeline and share the target list, the mark copies and the pending callback flags with it.
 * Since marks and flags are matched to targets by index, the order of the target list matters once
 * strikes have begun.
 */
#include "skills/251/OneShotPlays251.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>

#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TweenShortcuts.h"

namespace su = skillunit;
namespace ss = skillscene;
using engine::Vector3;

namespace family251 {
namespace {

using Kind = SkillTimeline::Kind;

// Takes the grade from the last digit of the unit id, so an id ending in 3 gives grade 3. A
// missing unit or unit record gives 0, which shows no grade children and reaches no tier.
int Grade(BattleUnitCtr* u) {
    return u && u->r_unit ? u->r_unit->unit_id % 10 : 0;
}

float WorldY(BattleUnitCtr* u) {
    return su::TransformOf(u)->position().y;
}

// The play's own effects wait hidden for the moments they show at, however the template holds them.
void HideUntilShown(std::initializer_list<engine::GameObject*> effects) {
    // Entries may be null when a child is absent, so they are skipped here and the callers pass
    // them on unchecked.
    for (engine::GameObject* effect : effects)
        if (effect)
            effect->SetActive(false);
}

// Grade 2 shows an effect's first optional child, grade 3 and above its second as well.
void ShowGradeChildren(engine::GameObject* effect, int grade) {
    if (!effect)
        return;
    engine::Transform* t = effect->transform();
    // Index 0 needs a grade above 1 and index 1 a grade above 2: grade 2 gives shown, hidden.
    // Grades 0 and 1 hide both. Children from index 2 on keep the state they have, and an effect
    // with fewer than two children is accepted.
    for (int i = 0; i < 2 && i < t->childCount(); ++i)
        t->GetChild(i)->gameObject()->SetActive(grade > i + 1);
}

}  // namespace

// ---- 251074 ----

void SP_251074::DealDamage(BattleUnitCtr* target, float amount) {
    // Without a target or the caster's data nothing is dealt, so pulses need no check of their
    // own.
    if (target && casterData)
        target->OnDamageForSkill(caster, *casterData, amount, true, 0, false);
}

// A charge of 0.6 s plus six seconds, then eight damage pulses. The step lambdas hold the orb and
// mark lists by reference, which works because those locals live in this coroutine's frame until
// the awaited run has ended.
engine::Routine SP_251074::Timeline() {
    engine::GameObject* orb = Child(0);
    engine::GameObject* mark = Child(1);
    ss::EffectLayerSetting(orb, caster, 60);
    ss::EffectLayerSetting(mark, caster, 61);
    const auto orbs = Copies(orb, 3, 1.5f);
    const auto marks = Copies(mark, targets.size(), 1.5f);
    SkillTimeline timeline;
    timeline.After(0, Kind::TEST, [this] { return CasterAlive(); })
        .After(0, Kind::CLIP,
               [this] {
                   Recompute();
                   Clip("Ready", "Ready_Idle");
               })
        // The caster trembles through the charge, each orb on its bone.
        .After(0.6f, Kind::EFFECT, [this, &orbs] {
            Tremble(120);
            // Orb n goes to the bone numbered n + 1, so the three copies use Effect_1 to Effect_3.
            // A copy that is gone is skipped without shifting the bones of the others.
            for (size_t n = 0; n < orbs.size(); ++n) {
                if (!orbs[n])
                    continue;
                orbs[n]->SetActive(true);
                Track(orbs[n].get(), "Effect_" + std::to_string(n + 1), 9, {}, false);
                StartCoroutine(OrbParts(orbs[n]));
            }
        });
    // The charge: the caster's hp is tested every second.
    for (int second = 0; second < 6; ++second)
        timeline.After(1.0f, Kind::TEST, [this] { return CasterAlive(); });
    timeline.After(0, Kind::CLIP, [this] { Clip("Skill_2", "Idle"); }).After(0, Kind::EFFECT, [this, &marks] {
        // Marks and targets are paired by index, and the double bound keeps a shorter list on
        // either side from being overrun.
        for (size_t i = 0; i < marks.size() && i < targets.size(); ++i)
            ShowOn(marks[i].get(), targets[i], {0, 75, 0});
    });
    // The first pulse lands with the marks and the others follow 0.3 s apart, the last at 2.1 s.
    // Eight pulses of 0.125 add up to one full attack per target, so the count and the factor must
    // change together.
    for (int pulse = 0; pulse < 8; ++pulse)
        timeline.After(pulse > 0 ? 0.3f : 0.0f, Kind::HIT, [this] {
            for (BattleUnitCtr* t : targets)
                DealDamage(t, attack * 0.125f);
        });
    timeline
        .After(0.3f, Kind::EFFECT,
               [&marks] {
                   for (const auto& m : marks)
                       StopParticles(m.get());
               })
        .Wait(1.0f);
    co_await timeline.Run();
}

// Takes its own reference to the orb by value, because it sleeps across many frames and cannot
// rely on the caller's list entry.
engine::Routine SP_251074::OrbParts(engine::Ref<engine::GameObject> orb) {
    engine::Transform* t = orb ? orb->transform() : nullptr;
    if (t && t->childCount() > 0)
        t->GetChild(0)->gameObject()->SetActive(true);
    // The second part waits for the end of the charge.
    if (t && t->childCount() > 1)
        t->GetChild(1)->gameObject()->SetActive(false);
    // Matches the six one-second tests of the charge: both start at the 0.6 s step, so the second
    // part appears as the Skill_2 clip begins. A change to the charge length has to be made in
    // both places.
    co_await engine::WaitForSeconds{6.0f};
    // The transform is fetched again after the wait, since the orb may have been destroyed in
    // those six seconds and the old pointer would then dangle.
    t = orb ? orb->transform() : nullptr;
    if (t && t->childCount() > 1)
        t->GetChild(1)->gameObject()->SetActive(true);
}

// ---- 251075 ----

engine::Routine SP_251075::Timeline() {
    engine::GameObject* charge = Child(0);
    engine::GameObject* strike = Child(1);
    ss::EffectLayerSetting(charge, caster, 61);
    ss::EffectLayerSetting(strike, caster, 60);
    HideUntilShown({charge, strike});
    SkillTimeline timeline;
    timeline.After(0, Kind::TEST, [this] { return CasterAlive(); })
        .After(0, Kind::CLIP,
               [this] {
                   Recompute();
                   Clip("Skill_1", "Idle");
               })
        .After(0.4f, Kind::EFFECT,
               [this, charge] {
                   if (!charge)
                       return;
                   charge->SetActive(true);
                   Track(charge, "Effect_1", 5, {-60, -30, 0}, false);
               })
        .After(0.7f, Kind::EFFECT, [this, strike] {
            if (!strike)
                return;
            // The place is worked out when the strike appears, from where the caster's skeleton is
            // then, and is not updated afterwards.
            strike->transform()->SetLocalPosition(su::SkeletonPlace(caster) + Vector3{-465, 420, 0});
            strike->SetActive(true);
        });
    // Each target's strike and its callback, one target after another.
    for (int pulse = 0; pulse < 5; ++pulse)
        timeline.After(0.3f, Kind::HIT, [this] {
            for (BattleUnitCtr* t : targets) {
                // Each of the five pulses deals the full attack, not a share of it, so a target
                // takes five times the attack. The callback follows the damage each time, so the
                // logic's impacts are also applied five times per target.
                DealDamage(t, attack);
                if (onTargetHit)
                    onTargetHit(t);
            }
        });
    timeline.After(0, Kind::EFFECT, [strike] { StopParticles(strike); }).Wait(1.5f);
    co_await timeline.Run();
}

// ---- 251076 ----

engine::Routine SP_251076::Timeline() {
    engine::GameObject* own[] = {Child(0), Child(1), Child(2)};
    engine::GameObject* mark = Child(3);
    ss::EffectLayerSetting(mark, caster, 60);
    for (engine::GameObject* effect : own) {
        if (!effect)
            continue;
        effect->SetActive(false);
        ss::EffectLayerSetting(effect, caster, 61);
    }
    // One mark per target, made before the run so that the strike coroutine can pick them by
    // index.
    marks_ = Copies(mark, targets.size(), 1);
    SkillTimeline timeline;
    timeline.After(0, Kind::TEST, [this] { return CasterAlive(); }).After(0, Kind::CLIP, [this] {
        Recompute();
        Clip("Skill_2", "Idle");
        // Highest on screen first; the stable sort leaves targets at equal height in their given
        // order. It has to come before the strikes start, because they copy the list as it stands
        // then.
        std::stable_sort(targets.begin(), targets.end(),
                         [](BattleUnitCtr* a, BattleUnitCtr* b) { return WorldY(a) > WorldY(b); });
    });
    // The strikes run on a timeline of their own from the first effect's moment on.
    const double begun = engine::Time::timeAsDouble();
    // The first effect waits 2.0 s and the next two 0.2 s each, so they show at 2.0, 2.2 and 2.4
    // s.
    float wait = 2.0f;
    for (size_t k = 0; k < std::size(own); ++k) {
        timeline.After(wait, Kind::EFFECT, [this, k, &own, begun] {
            if (k == 0)
                StartCoroutine(Strikes(begun + 2.0));
            if (own[k])
                own[k]->SetActive(true);
        });
        wait = 0.2f;
    }
    timeline.Wait(0.2f).Wait(3.0f);
    // Counting from the same start time that is handed to the strikes keeps the two timelines in
    // step, even when a frame ends late.
    co_await timeline.CountsFrom(begun).Run();
}

engine::Routine SP_251076::Strikes(double from) {
    // In the order the play sorted them in before it began.
    const UnitList order = targets;
    SkillTimeline timeline;
    // The strikes count from the planned 2.0 s moment rather than from the frame they were started
    // in. Target i gets its mark at 2.3 + 0.2 i seconds and its damage 0.2 s later, so the second
    // target is marked at 2.5 s and hit at 2.7 s.
    timeline.CountsFrom(from).Wait(0.3f);
    for (size_t i = 0; i < order.size(); ++i)
        timeline
            .After(0, Kind::EFFECT,
                   [this, i, &order] {
                       if (i >= marks_.size() || !marks_[i])
                           return;
                       ShowOn(marks_[i].get(), order[i]);
                       // Runs on its own so that the 1.8 s life of the mark does not hold up the
                       // next target's strike.
                       StartCoroutine(StopAfter(marks_[i], 1.8f));
                   })
            .After(0.2f, Kind::HIT, [this, i, &order] { DealDamage(order[i], attack); });
    co_await timeline.Run();
}

// ---- 251077 ----

engine::Routine SP_251077::Timeline() {
    engine::GameObject* charge = Child(0);
    engine::GameObject* sweep = Child(1);
    engine::GameObject* mark = Child(2);
    ss::EffectLayerSetting(charge, caster, 60);
    ss::EffectLayerSetting(sweep, caster, 59);
    ss::EffectLayerSetting(mark, caster, 61);
    HideUntilShown({charge, sweep});
    // Copied before the sweep sorts the targets; the copies are alike, so mark k simply goes to
    // whichever target ends up at index k.
    marks_ = Copies(mark, targets.size(), 1);
    SkillTimeline timeline;
    timeline.After(0, Kind::TEST, [this] { return CasterAlive(); })
        .After(0, Kind::CLIP,
               [this] {
                   Recompute();
                   Clip("Ready", "");
               })
        .After(0.6f, Kind::EFFECT,
               [this, charge] {
                   Tremble(40);
                   if (!charge)
                       return;
                   charge->SetActive(true);
                   Track(charge, "Effect_1", 5, {0, -15, 0}, false);
               })
        .After(1.8f, Kind::TEST, [this] { return CasterAlive(); })
        .After(0, Kind::CLIP, [this] { Clip("Skill_1", "Idle"); })
        // The sweep turns down from 220 degrees and back up; its strikes run on a timeline of their own.
        .After(0.1f, Kind::EFFECT,
               [this, sweep] {
                   StartCoroutine(Sweep());
                   if (!sweep)
                       return;
                   sweep->SetActive(true);
                   Track(sweep, "Effect_F", 5, {0, 45, 0}, true);
                   // The turns are relative: 220 degrees less 80 reaches 140 in 1.5 s, then plus
                   // 80 returns to 220 in 0.9 s. The start angle is set after Track, right before
                   // the first turn reads it.
                   sweep->transform()->SetLocalEulerAngles(Vector3{0, 0, 220});
                   engine::DOLocalRotate(sweep->transform(), Vector3{0, 0, -80}, 1.5f)->SetRelative();
               })
        .After(1.5f, Kind::EFFECT,
               [sweep] {
                   if (sweep)
                       engine::DOLocalRotate(sweep->transform(), Vector3{0, 0, 80}, 0.9f)->SetRelative();
               })
        .After(0.9f, Kind::EFFECT, [sweep] { StopParticles(sweep); })
        // The sweep is over: a second callback whose wait outlasts it comes now.
        .After(1.0f, Kind::CALLBACK, [this] {
            // This step comes 3.4 s after the sweep starts. The first target is struck 0.2 s into
            // the sweep, so its second callback is brought forward here if value2 is above about
            // 3.2. Entries already served are skipped by SecondCallback.
            for (size_t k = 0; k < secondDue_.size(); ++k)
                SecondCallback(k);
        });
    co_await timeline.Run();
}

engine::Routine SP_251077::Sweep() {
    // Lowest target first. The list is sorted in place, and the callbacks later look targets up by
    // the same index, so nothing may reorder it after this point.
    std::stable_sort(targets.begin(), targets.end(),
                     [](BattleUnitCtr* a, BattleUnitCtr* b) { return WorldY(a) < WorldY(b); });
    // Sized with the targets and cleared, so a target that has not had its first callback cannot
    // get a second one.
    secondDue_.assign(targets.size(), false);
    SkillTimeline timeline;
    for (size_t k = 0; k < targets.size(); ++k)
        timeline.After(0.2f, Kind::HIT, [this, k] {
            engine::Ref<engine::GameObject> mark =
                k < marks_.size() ? marks_[k] : engine::Ref<engine::GameObject>();
            ShowOn(mark.get(), targets[k]);
            // Later targets get a shorter factor: 2.8 for the first, 2.4 for the second, 2.0 for
            // the third. As they also start 0.2 s later each, their marks stop at 3.0, 2.8 and 2.6
            // s of the sweep.
            StartCoroutine(Pulses(targets[k], 2.8f - 0.4f * static_cast<float>(k), mark));
            StartCoroutine(Callbacks(k));
        });
    timeline.Wait(0.2f);
    co_await timeline.Run();
}

// Five strikes of a fifth of the attack make one full attack, spaced by a fifth of the factor.
// With 2.8 they come 0.56 s apart, the last at 2.24 s, and the mark stops at 2.8 s. The mark is
// held by value, so the lambda's reference stays good for the whole run.
engine::Routine SP_251077::Pulses(BattleUnitCtr* target, float factor, engine::Ref<engine::GameObject> mark) {
    SkillTimeline timeline;
    for (int pulse = 0; pulse < 5; ++pulse)
        timeline.After(pulse > 0 ? factor * 0.2f : 0.0f, Kind::HIT,
                       [this, target] { DealDamage(target, attack * 0.2f); });
    timeline.After(factor * 0.2f, Kind::EFFECT, [&mark] { StopParticles(mark.get()); });
    co_await timeline.Run();
}

engine::Routine SP_251077::Callbacks(size_t k) {
    SkillTimeline timeline;
    timeline
        .After(0, Kind::CALLBACK,
               [this, k] {
                   BattleUnitCtr* target = targets[k];
                   if (onTargetHit)
                       onTargetHit(target);
                   // Set only after the first callback has returned, so the second one cannot
                   // overtake it.
                   secondDue_[k] = true;
               })
        .After(levelRow ? static_cast<float>(levelRow->value2) : 0.0f, Kind::CALLBACK,
               [this, k] { SecondCallback(k); })
        .OneFrameAtLeast();
    co_await timeline.Run();
}

// Reached from two sides, the target's own wait and the last step of the main timeline. Whichever
// comes first clears the flag, so the logic's second callback runs at most once per target.
void SP_251077::SecondCallback(size_t k) {
    if (k >= secondDue_.size() || !secondDue_[k])
        return;
    // Cleared before the call, so that a callback leading back here would find nothing due.
    secondDue_[k] = false;
    if (onTargetHit2)
        onTargetHit2(targets[k]);
}

// ---- 251078 ----

void SP_251078::Pulse() {
    // Deals the full attack to each target on each pulse. A missing mark or particle system skips
    // the visual alone; the damage still goes out.
    for (size_t i = 0; i < targets.size(); ++i) {
        if (i < marks_.size() && marks_[i])
            if (auto* particles = marks_[i]->GetComponentInChildren<engine::ParticleSystem>(true))
                particles->Play();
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
    HideUntilShown({charge, channel});
    // The per-target copies keep the template's own state: their particle sits on a child.
    for (size_t i = 0; i < targets.size() && mark; ++i) {
        // The first target uses the template's mark itself and the others get clones of it, so one
        // target needs no clone. Without a mark the list stays empty.
        engine::GameObject* copy = i == 0 ? mark : engine::Instantiate(mark, transform());
        copy->transform()->SetLocalScale(Vector3::one);
        marks_.emplace_back(copy);
    }
    SkillTimeline timeline;
    timeline.After(0, Kind::TEST, [this] { return CasterAlive(); })
        .After(0, Kind::CLIP,
               [this, charge] {
                   // The hp share at which the channel ends, fixed before the charge so that hp
                   // lost while charging counts too. With value2 at 30 and the caster at 0.9, the
                   // channel ends once the ratio is 0.6 or less.
                   channelEndRatio = su::HpRatio(caster) - (levelRow ? levelRow->value2 : 0) * 0.01f;
                   Recompute();
                   Clip("Ready", "");
                   if (!charge)
                       return;
                   charge->SetActive(true);
                   Track(charge, "Effect_1", 5, {0, -15, 0}, false);
               })
        .After(1.8f, Kind::TEST, [this] { return CasterAlive(); })
        .After(0, Kind::CLIP, [this] { Clip("Skill_2", "Skill_2_Idle"); })
        .After(0.1f, Kind::EFFECT,
               [this, channel] {
                   if (channel) {
                       channel->transform()->SetLocalPosition(Vector3{-420, 125, 0});
                       channel->SetActive(true);
                   }
                   // The marks are put in place once, ahead of the first pulse, and do not follow
                   // a target that moves later.
                   for (size_t i = 0; i < marks_.size() && i < targets.size(); ++i)
                       if (marks_[i])
                           marks_[i]->transform()->SetPosition(su::TransformOf(targets[i])->position());
               })
        .After(0, Kind::HIT, [this] { Pulse(); })
        // How long it lasts is the battle's: the channel is a phase of its own.
        .After(0.095f, Kind::PHASE, [this] { return Channel(); })
        .After(0, Kind::TEST, [this] { return !channelFell_; })
        .After(0, Kind::CLIP,
               [this, channel] {
                   StopParticles(channel);
                   Clip("Skill_2_Back", "Idle");
               })
        .Wait(1.0f);
    co_await timeline.Run();
}

// Loops in steps of 0.095 s, checking the caster on each and pulsing on every tenth. It ends when
// the caster falls, when its hp has dropped to the set ratio, or when the pulse limit is reached.
engine::Routine SP_251078::Channel() {
    // The first pulse came as the channel opened. Each step is counted from the channel's start, so that
    // ten of them make 0.95 s whatever frames they end on.
    const double opened = engine::Time::timeAsDouble();
    // Starts at 1 because the pulse dealt before this phase counts towards the limit.
    int pulses = 1;
    for (int step = 0, steps = 0;;) {
        if (!CasterAlive()) {
            // Tells the test after the phase that the caster fell, as opposed to the channel
            // ending normally; both leave through co_return.
            channelFell_ = true;
            co_return;
        }
        if (su::HpRatio(caster) <= channelEndRatio || pulses >= kMaxPulses)
            co_return;
        // The tenth pass follows nine waits, 0.855 s after opening. With the 0.095 s that the
        // timeline waits before this phase, that is 0.95 s after the first pulse, the same gap as
        // between later ones.
        if (++step == 10) {
            step = 0;
            Pulse();
            ++pulses;
        }
        ++steps;
        // Aims at an absolute moment, so a late frame shortens the next wait instead of adding up.
        // If the moment has already passed, the wait is zero and the loop catches up.
        const double due = opened + 0.095 * steps - engine::Time::timeAsDouble();
        co_await engine::WaitForSeconds{static_cast<float>(std::max(due, 0.0))};
    }
}

// ---- 251081, 251082 ----

engine::Routine SP_251081::Timeline() {
    for (int i = 0; i < 3; ++i) {
        ShowGradeChildren(Child(i), Grade(caster));
        ss::EffectLayerSetting(Child(i), caster, 61);
    }
    HideUntilShown({Child(0), Child(1), Child(2)});
    engine::GameObject* mark = Child(3);
    ss::EffectLayerSetting(mark, caster, 60);
    // One mark per target and volley, so a later volley does not take back a mark still showing
    // from an earlier one.
    marks_ = Copies(mark, targets.size() * kVolleys, 1);
    SkillTimeline timeline;
    timeline.After(0, Kind::TEST, [this] { return CasterAlive(); });
    ReadyMoments(timeline);
    timeline.After(0, Kind::CLIP, [this] { PlayAnimation("Skill", "", IdleBattleClip); });
    // The three effects, each its own wait after the one before.
    const float waits[] = {1.0f, 0.2f, 0.2f, 0.3f};
    for (int i = 0; i < 3; ++i)
        timeline.After(waits[i], Kind::EFFECT, [this, i] { ShowChild(i); });
    // Comes 1.7 s after the clip starts and is queued ahead of the first volley, which has no wait
    // of its own, so the logic's callback precedes the damage.
    timeline.After(waits[3], Kind::CALLBACK, [this] {
        if (onSkillEnd)
            onSkillEnd();
    });
    for (int volley = 0; volley < kVolleys; ++volley)
        timeline.After(volley > 0 ? 0.4f : 0.0f, Kind::HIT, [this, volley] { Volley(volley, kVolleys); });
    timeline.Wait(0.4f).Wait(1.0f);
    co_await timeline.Run();
}

void SP_251082::Init(BattleUnitCtr* c, UnitList t, SkillInfoBG* logic, const r_skill_level* row,
                     bool mainSkill, std::function<bool(BattleUnitCtr*)> onTier) {
    // The tier call is stored before the base Init, so whatever that sets going finds it in place.
    // The base gets an empty action and 0 for its last two arguments.
    onTierTarget = std::move(onTier);
    SkillPlayBG::Init(c, std::move(t), logic, row, mainSkill, Action{}, 0);
}

engine::Routine SP_251082::Timeline() {
    const int grade = Grade(caster);
    ShowGradeChildren(Child(0), grade);
    ss::EffectLayerSetting(Child(0), caster, 61);
    HideUntilShown({Child(0)});
    engine::GameObject* mark = Child(1);
    ss::EffectLayerSetting(mark, caster, 60);
    marks_ = Copies(mark, targets.size() * kVolleys, 1);
    SkillTimeline timeline;
    timeline.After(0, Kind::TEST, [this] { return CasterAlive(); });
    ReadyMoments(timeline);
    timeline.After(0, Kind::CLIP, [this] { PlayAnimation("Skill_2", "Skill_2_Back", IdleBattleClip); })
        .After(1.0f, Kind::EFFECT, [this] { ShowChild(0); });
    // The logic's per-target callback serves when no tier call was handed over.
    for (int tier = 2; tier <= 3; ++tier)
        timeline.After(0.1f, Kind::CALLBACK, [this, tier, grade] {
            if (grade < tier)
                return;
            for (BattleUnitCtr* t : targets) {
                if (onTierTarget)
                    onTierTarget(t);
                else if (onTargetHit)
                    onTargetHit(t);
            }
        });
    for (int volley = 0; volley < kVolleys; ++volley)
        timeline.After(volley > 0 ? 0.2f : 0.1f, Kind::HIT, [this, volley] { Volley(volley, kVolleys); });
    timeline.Wait(0.2f).Wait(1.0f);
    co_await timeline.Run();
}

engine::Routine TimedStrikePlay::StopAfter(engine::Ref<engine::GameObject> effect, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    StopParticles(effect.get());
}

// Deals one volley: each target takes the attack divided by the number of volleys, so that all
// volleys together make one full attack.
void TimedStrikePlay::Volley(int volley, int volleys) {
    const size_t n = targets.size();
    for (size_t i = 0; i < n; ++i) {
        // Marks are laid out volley by volley. With three targets, target 2 in volley 1 uses slot
        // 2 + 1 * 3 = 5.
        const size_t slot = i + static_cast<size_t>(volley) * n;
        // x drawn before y.
        const int x = Offset(-60, 60);
        const int y = Offset(20, 135);
        // The offsets are drawn even when there is no mark for the slot, so the number of draws
        // depends on the targets alone.
        if (slot < marks_.size())
            ShowOn(marks_[slot].get(), targets[i], Vector3{static_cast<float>(x), static_cast<float>(y), 0});
        DealDamage(targets[i], attack / static_cast<float>(volleys));
    }
}

// The strings are the keys the plays are registered under, so each must match the name used to ask
// for the class.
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
