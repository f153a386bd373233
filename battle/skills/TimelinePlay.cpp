/*
 * Carries a one-shot skill play from its start to its end step, and supplies the steps from which
 * derived plays build their timelines. Start launches Run, which waits for initialisation, checks
 * that there is someone to strike and then awaits the derived class's Timeline. Both ways out of
 * Run call SkillEnd(0). The helpers work on the caster and the play object, and those that are
 * handed an effect or a clip do nothing when it is missing.
 */
#include "battle/skills/TimelinePlay.h"

#include <string_view>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillStage.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitView.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TweenShortcuts.h"

namespace su = skillunit;
namespace ss = skillscene;
using engine::Vector3;

void TimelinePlay::Start() {
    StartCoroutine(Run());
}

engine::Routine TimelinePlay::Run() {
    // Start can run before Init, so the targets are not looked at until isInit is set; otherwise a
    // play still being set up could be taken for one without targets.
    while (!isInit)
        co_await engine::NextFrame{};
    // Nobody to strike: nothing shows, nothing is dealt, no callback.
    if (targets.empty() || !mainTarget || !View(mainTarget)->gameObject() ||
        View(mainTarget)->gameObject()->destroyPending()) {
        // Also reached when the main target's object still exists but is already marked for
        // destruction.
        SkillEnd(0);
        co_return;
    }
    ss::EffectTimeScale(gameObject(), true);
    co_await Timeline();
    SkillEnd(0);
}

// The end time is given as a function because it is not known while the chain is being laid out.
// The lambdas hold a bare this, so the timeline must not outlive the play.
void TimelinePlay::ReadyMoments(SkillTimeline& timeline) {
    timeline.After(0, SkillTimeline::Kind::PHASE, [this] { return SkillReadyNPC("Ready", false); })
        .EndedAt([this] { return readyEndedAt; })
        .After(0, SkillTimeline::Kind::TEST, [this] { return CasterAlive(); });
}

// When the clip is missing, the loop is not queued either and trackEntry keeps its earlier value.
// A loop name the caster lacks is replaced by IdleClip; an empty one queues nothing.
engine::TrackEntryPtr TimelinePlay::Clip(std::string_view clip, std::string_view loop) {
    engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
    if (!sk || !su::HasClip(caster, clip))
        return nullptr;
    trackEntry = sk->SetAnimation(0, clip, false);
    if (!loop.empty())
        sk->AddAnimation(0, su::HasClip(caster, loop) ? loop : IdleClip, true, 0);
    return trackEntry;
}

void TimelinePlay::Listen(const engine::TrackEntryPtr& entry) {
    if (!entry)
        return;
    // The handler may be called after the play is gone, so it holds a Ref and tests it instead of
    // capturing this.
    engine::Ref<TimelinePlay> self(this);
    entry->Event.Add([self](engine::TrackEntry& e, const engine::SkeletonEvent& ev) {
        if (self)
            self->OnAttackEvent(e, ev);
    });
}

engine::GameObject* TimelinePlay::ShowChild(int index) {
    engine::GameObject* child = Child(index);
    if (child)
        child->SetActive(true);
    return child;
}

std::vector<engine::Ref<engine::GameObject>> TimelinePlay::Copies(engine::GameObject* effect, size_t n,
                                                                  float scale) {
    std::vector<engine::Ref<engine::GameObject>> copies;
    // The original is used up as the first copy, so n = 3 instantiates two more. It too is
    // reparented, rescaled and hidden.
    for (size_t i = 0; i < n && effect; ++i) {
        engine::GameObject* copy = i == 0 ? effect : engine::Instantiate(effect, transform());
        copy->transform()->SetParent(transform(), false);
        copy->transform()->SetLocalScale(Vector3::one * scale);
        copy->SetActive(false);
        copies.emplace_back(copy);
    }
    return copies;
}

// The effect is shown last, so it never appears at its former place.
void TimelinePlay::ShowOn(engine::GameObject* effect, BattleUnitCtr* unit, Vector3 offset) {
    if (!effect || !unit)
        return;
    effect->transform()->SetPosition(su::TransformOf(unit)->position());
    effect->transform()->Translate(offset);
    effect->SetActive(true);
}

// An even count brings the caster back: 2 is up and down in 0.1 s. An odd count leaves it 15
// higher.
void TimelinePlay::Tremble(int ways) {
    if (!caster)
        return;
    engine::DOLocalMoveY(su::TransformOf(caster), 15, 0.05f)
        ->SetRelative()
        .SetLoops(ways, engine::LoopType::Yoyo);
}

void TimelinePlay::Track(engine::GameObject* effect, std::string_view bone, float seconds, Vector3 offset,
                         bool hideAtEnd) {
    const bool staged = skillstage::Ready();
    if (!effect || !caster || !staged)
        return;
    // Only x and y go on to the stage; the z of the offset has no effect. A skeleton at (0, -20)
    // with offset (5, 30) gives (5, 10).
    const Vector3 at = su::SkeletonPlace(caster) + offset;
    skillstage::Track(effect, caster, bone, seconds, hideAtEnd, at.x, at.y, true);
}

void TimelinePlay::StopParticles(engine::GameObject* effect) {
    if (!effect)
        return;
    auto* particles = effect->GetComponent<engine::ParticleSystem>();
    // The effect's own system comes first; the search below it includes inactive children.
    if (!particles)
        particles = effect->GetComponentInChildren<engine::ParticleSystem>(true);
    if (particles)
        particles->Stop();
}

// Offset(-10, 10) gives -10 to 9. The presentation stream keeps these draws from shifting outcome
// rolls.
int TimelinePlay::Offset(int from, int to) {
    return PresentationRandom(PresentationStream::EnemyPlay).Range(from, to);
}
