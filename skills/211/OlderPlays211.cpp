/*
 * Plays ten older skills, each through a coroutine of steps picked from a table by the number in
 * the play's class name. OlderPlaySkill::SkillPlay makes the play objects and fills them through
 * InitByForm; Start runs the row's steps, which wait for isInitialized before they use the caster
 * or the targets. The steps order their effects, sounds, hits and heals on a SkillTimeline and
 * finish with End, which destroys the play object. SkillPlay waits for that destruction, so steps
 * that never reach End would keep the skill from finishing. SlowMotionOn and SlowMotionOff must
 * pair, and OnDisable covers a play cut short.
 */
#include "skills/211/OlderPlays211.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "battle/BattleRandom.h"
#include "battle/presentation/SkillCutInCtr.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillStagingWatch.h"
#include "battle/skills/SkillTimeline.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/master/SkillRecords.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIWidget.h"

namespace family211 {
namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Ref;
using engine::Vector3;
using UnitList = OlderPlay::UnitList;
using Kind = SkillTimeline::Kind;

// Pi / 180. Multiplying turns degrees into radians, which the particles' startRotation takes;
// dividing turns the results of acos and atan2 into degrees.
constexpr float kDegToRad = 0.017453292f;
// The templates' distances and jitters were made for a world of two units per screen height; ours is
// in UI pixels.
constexpr float kPixelsPerUnit = 640;
constexpr int kCapacity = 5;  // the parts each template holds per target

// An object already marked for destruction counts as gone, although the pointer to it is still
// set.
bool Present(BattleUnitCtr* u) {
    return u && u->gameObject() && !u->gameObject()->destroyPending();
}
bool Alive(const Ref<GameObject>& g) {
    return g && !g->destroyPending();
}
// A missing particle system counts as finished, so a timeline that waits for it goes on at once
// instead of waiting for ever.
bool Playing(ParticleSystem* ps) {
    return ps && ps->IsAlive();
}
// Templates may lack a part, so the steps play their effects through this and carry on without the
// ones that aren't there.
void PlayPart(ParticleSystem* ps) {
    if (ps)
        ps->Play();
}
// The counter-clockwise angle in degrees from straight up to the direction from `from` to `to`
// (359.9 minus it for a direction to the right).
float ContAngle(Vector3 from, Vector3 to) {
    const Vector3 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Two equal points have no direction; returning here also avoids a division by zero.
    if (len <= 0)
        return 0;
    // acos gives 0 to 180 degrees and can't tell left from right, which the sign of d.x then does:
    // straight left gives 90, straight right 359.9 - 90 = 269.9. The clamp keeps a rounding error
    // just past 1 from turning the angle into NaN.
    const float angle = std::acos(std::clamp(d.y / len, -1.0f, 1.0f)) / kDegToRad;
    return d.x < 0 ? angle : 359.9f - angle;
}

// Moves a part under `parent` at the parent's world position, then `up` higher in its local position.
void PlaceAt(GameObject* part, engine::Transform* at, float up, bool reparent) {
    if (!part || !at)
        return;
    // With `reparent` the part hangs on `at` and follows it from now on; without it the part stays
    // under its own parent and is merely moved there once. `up` is added in the part's local
    // space, so the scale of its parent counts for it.
    if (reparent)
        part->transform()->SetParent(at, true);
    part->transform()->SetPosition(at->position());
    part->transform()->SetLocalPosition(part->transform()->localPosition() + Vector3{0, up, 0});
}

// ---- SP_211001: a wolf in the middle of the field strikes every enemy once ----

void Prepare211001(OlderPlay& p) {
    // Runs from Awake, before the strike plays these effects, so each of them shows 0.15 s after
    // its hit.
    GameObject* hits = p.Part("HitEffect");
    for (int i = 0; i < kCapacity; ++i)
        if (GameObject* fx = engine::kit::ChildAt(hits, i))
            if (auto* ps = fx->GetComponent<ParticleSystem>())
                ps->main.startDelay = 0.15f;
}

engine::Routine Steps211001(OlderPlay& p) {
    // It leaves the caster for the top of the scene on its first frame, before Init is awaited.
    engine::Transform* t = p.transform();
    // Without a parent the local position is the world position, so the zero on the next line puts
    // the play at the scene's origin.
    t->SetParent(nullptr, false);
    t->SetLocalPosition({0, 0, 0});
    while (!p.isInitialized)
        co_await engine::NextFrame{};
    OlderPlay* play = &p;
    auto* wolf = engine::kit::Widget<engine::SkeletonAnimation>(p.gameObject(), "Wolf/SkeletonRenderer");
    // Strikes every target still on the field for the full power. The damage doesn't depend on the
    // effect: for a target without a part of its own, PlaceAt and the check on fx skip the picture
    // and the hit still lands.
    auto strike = [play] {
        GameObject* hits = play->Part("HitEffect");
        for (size_t i = 0; i < play->targets.size(); ++i) {
            BattleUnitCtr* target = play->targets[i];
            if (!Present(target))
                continue;
            GameObject* fx = engine::kit::ChildAt(hits, static_cast<int>(i));
            PlaceAt(fx, target->transform(), 100, false);
            skillscene::PlaySFX(950005);
            play->Hit(target, 1);
            if (fx)
                PlayPart(fx->GetComponent<ParticleSystem>());
        }
    };
    // Shared with the handler on the wolf's track, which can then set it without relying on this
    // coroutine's frame.
    auto ended = std::make_shared<bool>(false);
    SkillTimeline timeline;
    // The play ends 0.5 s after the wolf's "end" clip is complete. The hit itself isn't timed
    // here: it hangs on the start of the "attack" clip.
    timeline
        .After(0, Kind::CLIP,
               [play, wolf] {
                   if (wolf && play->caster && play->caster->unit.unit_side == UnitSide::PLAYER)
                       wolf->SetFlipX(!wolf->flipX());
                   play->SlowMotionOn();
                   if (wolf)
                       wolf->timeScale = play->SlowScale();
                   play->CutInTime();
                   skillscene::PlaySFX(950002);
               })
        // The wolf strikes as its attack clip starts.
        .After(0, Kind::HIT,
               [wolf, strike, ended] {
                   // Both clips are needed: "attack" sets off the strike and "end" sets the flag
                   // that the timeline waits for. If either is missing, the fallback below does
                   // both at once.
                   if (wolf && wolf->FindAnimation("attack") && wolf->FindAnimation("end")) {
                       wolf->SetAnimation(0, "start", false);
                       // Queued behind "start" on the same track, so it begins when that clip is
                       // over, and its Start event marks the moment of the strike.
                       engine::TrackEntryPtr attack = wolf->AddAnimation(0, "attack", false, 0);
                       engine::TrackEntryPtr end = wolf->AddAnimation(0, "end", false, 0);
                       attack->Start += [strike](engine::TrackEntry&) { strike(); };
                       end->Complete += [ended](engine::TrackEntry&) { *ended = true; };
                       return;
                   }
                   // A template without its wolf still strikes, at once.
                   engine::Debug::LogWarning("SP_211001----------------------------------- no wolf");
                   strike();
                   *ended = true;
               })
        .After(0, Kind::EFFECT, [play] { play->SlowMotionOff(); })
        .Until([ended] { return *ended; })
        .After(0.5f, Kind::CALLBACK, [play] { play->End(); });
    co_await timeline.Run();
}

// ---- SP_211002 and SP_211004: one strike after another, the blast 0.2 s after its bolt ----

// The two parts of target i's strike and the sounds of the bolt and the blast.
struct StrikeParts {
    // Null when the template has no such part for this target; the strike then goes without it.
    GameObject* bolt = nullptr;
    GameObject* blast = nullptr;
    // Local heights over the target: 100 and 20 for 211002, 5 and 2 for 211004.
    float boltY = 0, blastY = 0;
    // The bolt's sound alone; StrikeOne plays the same blast sound for both skills.
    int boltSound = 0;
};

// Finds the parts by the skill's template. 211002 keeps its slots as children of "Attack", taken
// by index; 211004 names them "Attack1" to "Attack5", so target 0 gets "Attack1". A sixth target
// of 211004 gets no parts, but StrikeOne hits it all the same.
StrikeParts PartsOf(OlderPlay& p, size_t i) {
    const int id = p.Row()->id;
    if (id == 211002) {
        GameObject* slot = engine::kit::ChildAt(p.Part("Attack"), static_cast<int>(i));
        return {slot ? engine::kit::Child(slot, "LightingBolt") : nullptr,
                slot ? engine::kit::Child(slot, "Explo") : nullptr, 100, 20, 950006};
    }
    GameObject* slot = i < kCapacity ? p.Part("Attack" + std::to_string(i + 1)) : nullptr;
    return {slot ? engine::kit::Child(slot, "AttackEffect") : nullptr,
            slot ? engine::kit::Child(slot, "HitEffect") : nullptr, 5, 2, 950002};
}

// One target's strike, run beside the others. The arguments are copies held in this coroutine's
// frame, which lasts until Run returns, so the lambdas may capture them by reference.
engine::Routine StrikeOne(OlderPlay* p, size_t i, Ref<BattleUnitCtr> target, StrikeParts parts) {
    SkillTimeline timeline;
    timeline
        .After(
            0, Kind::EFFECT,
            [i, &target, &parts] {
                const float fi = static_cast<float>(i);
                // Shifts the bolt sideways by up to 3, so that the bolts don't all fall in the
                // same way; the blast stays at x 0.
                const float r = PresentationRandom(PresentationStream::HitEffect).Range(-3.0f, 3.0f);
                // The depth goes down by one with each strike: for i = 2 the bolt lies at z -2 and
                // the blast at -3, the depth of the next strike's bolt.
                for (const auto& [part, at] : {std::pair{parts.bolt, Vector3{r, parts.boltY, -fi}},
                                               std::pair{parts.blast, Vector3{0, parts.blastY, -(fi + 1)}}}) {
                    if (!part || !target)
                        continue;
                    // Under the target the parts move with it. The parent's change keeps the local
                    // values, so scale and position are set afresh afterwards.
                    part->transform()->SetParent(target.get()->transform(), false);
                    part->transform()->SetLocalScale(Vector3::one);
                    part->transform()->SetLocalPosition(at);
                }
                if (parts.bolt)
                    PlayPart(parts.bolt->GetComponent<ParticleSystem>());
                skillscene::PlaySFX(parts.boltSound);
            })
        // A target taken off the field meanwhile is struck no more.
        .After(0.2f, Kind::HIT, [p, &target, &parts] {
            skillscene::PlaySFX(950005);
            // The blast hangs on the target by now and may have been marked for destruction along
            // with it.
            if (parts.blast && !parts.blast->destroyPending())
                PlayPart(parts.blast->GetComponent<ParticleSystem>());
            if (target)
                p->Hit(target.get(), 1);
        });
    co_await timeline.Run();
}

// Runs both 211002 and 211004, told apart by the row's id. The first waits 0.5 s before its
// strikes and sets them 0.15 s apart; the second starts at once, 0.1 s apart.
engine::Routine StepsStrikes(OlderPlay& p) {
    while (!p.isInitialized)
        co_await engine::NextFrame{};
    const bool bolts = p.Row()->id == 211002;
    // Each target's parts, found before any of them is lent to its target.
    std::vector<StrikeParts> parts;
    // References and not plain pointers, because a part lent to a target can go away with it
    // before it is fetched back. There are two entries per target, the missing parts included;
    // Alive sorts those out at the end.
    std::vector<Ref<GameObject>> lent;
    for (size_t i = 0; i < p.targets.size(); ++i) {
        parts.push_back(PartsOf(p, i));
        lent.emplace_back(parts.back().bolt);
        lent.emplace_back(parts.back().blast);
    }
    OlderPlay* play = &p;
    SkillTimeline timeline;
    timeline.After(0, Kind::EFFECT, [play, bolts] {
        if (bolts && play->caster && play->caster->unit.unit_side == UnitSide::PLAYER)
            skillscene::CameraZoomOut(0.3f);
        play->SlowMotionOn();
        play->CutInTime();
    });
    if (bolts)
        timeline.Wait(0.5f);
    // One strike after another, each on a timeline of its own.
    const float apart = bolts ? 0.15f : 0.1f;
    // With three targets 211002 strikes at 0.5, 0.65 and 0.8 s. The wait after the loop takes it
    // to 0.95 s and the closing step comes at 2.15 s, well after the last blast at 1.0 s.
    for (size_t i = 0; i < p.targets.size(); ++i)
        timeline.After(i == 0 ? 0.0f : apart, Kind::HIT, [play, i, &parts] {
            // The strikes run as coroutines of the play, so the play has to outlast them; the 1.2
            // s below leave the last one time for its blast.
            play->StartCoroutine(StrikeOne(play, i, Ref<BattleUnitCtr>(play->targets[i]), parts[i]));
        });
    if (!p.targets.empty())
        timeline.Wait(apart);
    // Parts left on the targets would outlive the play and stay on the units, so they return
    // before End destroys the object.
    timeline
        .After(1.2f, Kind::EFFECT,
               [play, bolts, &lent] {
                   if (bolts)
                       skillscene::CameraZoomOut(0.3f);
                   play->SlowMotionOff();
                   // Every part back under the play's object, so that it goes with it.
                   for (const Ref<GameObject>& part : lent)
                       if (Alive(part))
                           part->transform()->SetParent(play->transform(), false);
               })
        .After(0, Kind::CALLBACK, [play] { play->End(); });
    co_await timeline.Run();
}

// ---- SP_211003: a charge, then three volleys of shots at every enemy ----

// `inFlight` counts this shot from before it starts until it lands.
engine::Routine Shot(OlderPlay* p, int k, Ref<BattleUnitCtr> target, std::shared_ptr<int> inFlight) {
    // `k` is the shot's place among the children of both "Shoot" and "Explo". Without such a child
    // the shot isn't seen and counts its way from the play's own position, but it still waits and
    // hits.
    GameObject* shot = engine::kit::ChildAt(p->Part("Shoot"), k);
    auto* shotPs = shot ? shot->GetComponent<ParticleSystem>() : nullptr;
    const Vector3 from = shot ? shot->transform()->position() : p->transform()->position();
    const Vector3 at = target.get()->transform()->position();
    engine::RandomSource& draws = PresentationRandom(PresentationStream::HitEffect);
    // 0.05 * 640 = 32 pixels at most, to either side and up or down.
    const float jitter = 0.05f * kPixelsPerUnit;
    const Vector3 aim = at + Vector3{draws.Range(-jitter, jitter), draws.Range(-jitter, jitter), 0};
    // The flight lasts as long as the way to the target itself: where the shot is aimed only shows.
    const Vector3 way = at - from;
    // 0.2 s for each 640 pixels: a target 1280 pixels away is reached after 0.4 s.
    const float flight = std::sqrt(way.x * way.x + way.y * way.y) / kPixelsPerUnit * 0.2f;
    if (shotPs) {
        // Set before Play, since a particle takes its rotation as it is emitted. The angle becomes
        // negated radians: a shot straight to the left has 90 degrees and gets about -1.571.
        shotPs->main.startRotation = ContAngle(from, aim) * -kDegToRad;
        shotPs->Play();
        engine::DOMove(shot->transform(), aim, flight)->SetEase(engine::Ease::Linear).SetUpdate(true);
    }
    // Real time, like the tween above with SetUpdate(true). If one of the two followed the
    // battle's time scale, the hit would no longer come as the shot arrives.
    co_await engine::WaitForSecondsRealtime{flight};
    if (GameObject* blast = engine::kit::ChildAt(p->Part("Explo"), k)) {
        // The blast shows at the jittered aim, where the shot was seen to go, and not at the
        // target's exact place.
        blast->transform()->SetPosition(aim);
        if (auto* ps = blast->GetComponent<ParticleSystem>())
            ps->Emit(1);
    }
    if (shotPs) {
        shotPs->Stop();
        shot->transform()->SetLocalPosition({0, 0, 0});
    }
    skillscene::PlaySFX(940108);
    // The target may have left during the flight; the blast and the sound still come, the damage
    // doesn't.
    if (target)
        p->Hit(target.get(), 1);
    // Comes last, after the hit, and runs whether or not the target is still there. Volleys211003
    // waits for the count to reach zero, so a way out of this routine that skipped it would leave
    // the play hanging.
    --*inFlight;
}

// Three volleys, one shot at each target on the field 0.05 s after the one before, then the landings.
engine::Routine Volleys211003(OlderPlay* p) {
    // Shared by this routine and the shots, which run as coroutines of their own.
    auto inFlight = std::make_shared<int>(0);
    bool started = false;
    for (int v = 0; v < 3; ++v)
        for (size_t i = 0; i < p->targets.size(); ++i) {
            // Checked anew for each shot, so a target that leaves during the first volley isn't
            // shot at in the later ones.
            BattleUnitCtr* target = p->targets[i];
            if (!Present(target))
                continue;
            // Each volley has its own five parts: target 1 in the third volley (v = 2) takes child
            // 1 + 5 * 2 = 11. From the sixth target on there is none, and the call below passes 1
            // << 20, an index far past the children.
            const int k = i < kCapacity ? static_cast<int>(i) + kCapacity * v : -1;
            // Counted before the shot starts, so the wait below can't see zero while a shot is
            // still to land.
            ++*inFlight;
            p->StartCoroutine(Shot(p, k < 0 ? 1 << 20 : k, Ref<BattleUnitCtr>(target), inFlight));
            started = true;
            co_await engine::WaitForSeconds{0.05f};
        }
    // With nobody left to shoot at, the closing pause is skipped as well.
    if (!started)
        co_return;
    while (*inFlight > 0)
        co_await engine::NextFrame{};
    co_await engine::WaitForSeconds{0.5f};
}

engine::Routine Steps211003(OlderPlay& p) {
    while (!p.isInitialized)
        co_await engine::NextFrame{};
    // Keeps the world placement while changing the parent, then goes to the root's own origin.
    // Without a "UI Root" the play stays under the caster.
    if (GameObject* uiRoot = GameObject::Find("UI Root")) {
        p.transform()->SetParent(uiRoot->transform(), true);
        p.transform()->SetLocalPosition({0, 0, 0});
    }
    p.SlowMotionOn();
    p.CutInTime();
    skillscene::PlaySFX(950022);
    ParticleSystem* sub1 = p.Particles("Ready/Sub1");
    PlayPart(sub1);
    OlderPlay* play = &p;
    // "Ready/Sub1" is the charge: the volleys don't begin before it is over. Volleys211003 is
    // handed over as a phase because its length depends on how many targets are still there.
    SkillTimeline timeline;
    timeline.After(0, Kind::EFFECT, [play] { PlayPart(play->Particles("Ready/Sub2")); })
        .Until([sub1] { return !Playing(sub1); })
        // The volleys shoot at the targets still on the field, so how long they take is the field's.
        .After(1.0f, Kind::PHASE, [play] { return Volleys211003(play); })
        .After(0, Kind::EFFECT, [play] { play->SlowMotionOff(); })
        .After(0, Kind::CALLBACK, [play] { play->End(); });
    co_await timeline.Run();
}

// ---- SP_211005: ten quick hits on the one enemy it sits under ----

engine::Routine Steps211005(OlderPlay& p) {
    while (!p.isInitialized)
        co_await engine::NextFrame{};
    p.SlowMotionOn();
    p.CutInTime();
    // The array lives in this coroutine's frame, so the timeline's wait may refer to it until Run
    // returns.
    ParticleSystem* subs[] = {p.Particles("Sub1"), p.Particles("Sub2"), p.Particles("Sub3")};
    for (ParticleSystem* ps : subs)
        PlayPart(ps);
    OlderPlay* play = &p;
    SkillTimeline timeline;
    // Ten hits of a tenth each add up to one full hit: with a power of 500 it is ten times 50. The
    // play ends once none of the three effects is still running.
    for (int n = 0; n < 10; ++n)
        timeline.After(0.1f, Kind::HIT, [play] {
            skillscene::PlaySFX(950011);
            // ONE_TARGET turns an empty list into a single null target, so mainTarget can be null
            // here; the sounds then play without damage.
            if (play->mainTarget)
                play->Hit(play->mainTarget, 0.1f);
        });
    timeline.After(0, Kind::EFFECT, [play] { play->SlowMotionOff(); })
        .Until([&subs] { return std::none_of(std::begin(subs), std::end(subs), Playing); })
        .After(0, Kind::CALLBACK, [play] { play->End(); });
    co_await timeline.Run();
}

// ---- SP_211006: a bullet drops from above the caster onto one enemy ----

void Prepare211006(OlderPlay& p) {
    // The blast is part of the template and would show from the start; the hit switches it on.
    if (GameObject* explo = p.Part("Explo"))
        explo->SetActive(false);
}

engine::Routine Steps211006(OlderPlay& p) {
    while (!p.isInitialized)
        co_await engine::NextFrame{};
    p.SlowMotionOn();
    p.CutInTime();
    // The whole play object travels, bullet and blast together, so the blast needs no placing when
    // it lands. The goal is read once: a target that moves in these 0.5 s isn't followed.
    if (p.mainTarget)
        engine::DOMove(p.transform(), p.mainTarget->transform()->position(), 0.5f)
            ->SetEase(engine::Ease::Linear)
            .SetUpdate(true);
    OlderPlay* play = &p;
    SkillTimeline timeline;
    // The bullet strikes with no power of its own.
    timeline
        .After(0.5f, Kind::HIT,
               [play] {
                   if (GameObject* bullet = play->Part("Bullet"))
                       bullet->SetActive(false);
                   if (GameObject* explo = play->Part("Explo"))
                       explo->SetActive(true);
                   skillscene::PlaySFX(940112);
                   // A share of 0 still sends an amount of 0 through OnDamageForSkill, so the
                   // target is struck as far as that call goes.
                   if (play->mainTarget)
                       play->Hit(play->mainTarget, 0);
                   play->SlowMotionOff();
               })
        .Realtime()
        .After(1.0f, Kind::CALLBACK, [play] { play->End(); });
    co_await timeline.Run();
}

// ---- SP_211008: the caster turns into a bird that fires a bullet at every enemy ----

void Prepare211008(OlderPlay& p) {
    if (GameObject* bird = p.Part("Bird/SkeletonAnimation")) {
        // Set up while its object is still active; the next step hides the bird until the caster
        // turns into it.
        if (auto* sk = bird->GetComponent<engine::SkeletonAnimation>())
            sk->Initialize();
        bird->SetActive(false);
    }
    GameObject* root = p.Part("Bird/BulletRoot");
    // Bullets stay hidden until Bullet places and turns them, so they aren't seen waiting at the
    // root.
    for (int i = 0; i < kCapacity; ++i)
        if (GameObject* bullet = engine::kit::ChildAt(root, i))
            bullet->SetActive(false);
}

// One bullet's flight and hit. A target past the fifth has no bullet to show, yet its damage comes
// at the same moment as the others'.
engine::Routine Bullet(OlderPlay* p, size_t i, Ref<BattleUnitCtr> target, std::shared_ptr<int> inFlight) {
    GameObject* bullet =
        i < kCapacity ? engine::kit::ChildAt(p->Part("Bird/BulletRoot"), static_cast<int>(i)) : nullptr;
    const Vector3 to = target ? target.get()->transform()->position() : Vector3{};
    if (bullet) {
        engine::Transform* t = bullet->transform();
        // Starts 50 ahead of the caster: to the right for the player side, to the left otherwise.
        t->SetLocalPosition(t->localPosition() + Vector3{50 * p->SideSign(), 0, 0});
        const Vector3 from = t->position();
        // Counted from the positive x axis, unlike ContAngle, which counts from straight up. The
        // sprite takes it in degrees, the particles as negated radians.
        const float angle = std::atan2(to.y - from.y, to.x - from.x) / kDegToRad;
        if (GameObject* sprite = engine::kit::Child(bullet, "Sprite"))
            sprite->transform()->SetLocalEulerAngles({0, 0, angle});
        if (auto* ps = engine::kit::Widget<ParticleSystem>(bullet, "BulletEffect"))
            ps->main.startRotation = angle * -kDegToRad;
        bullet->SetActive(true);
        // Flies 30% past the target: from x 0 to a target at 1000 it ends at 1300. InCubic makes
        // it slow at first; it passes the target after about 0.46 of the 0.5 s, just before the
        // hit.
        engine::DOMove(t, to + (to - from) * 0.3f, 0.5f)->SetEase(engine::Ease::InCubic).SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime{0.5f};
    skillscene::PlaySFX(950005);
    if (target)
        p->Hit(target.get(), 1);
    // Counted down once per target, hit or not. The play's end waits for this count, while the
    // cleanup below doesn't hold it up.
    --*inFlight;
    if (bullet && !bullet->destroyPending()) {
        // The sprite vanishes at once, but the object stays for one particle lifetime so that the
        // trail can fade instead of being cut off.
        if (auto* sprite = engine::kit::Widget<engine::UIWidget>(bullet, "Sprite"))
            sprite->SetAlpha(0);
        auto* ps = engine::kit::Widget<ParticleSystem>(bullet, "BulletEffect");
        engine::Destroy(bullet, ps ? ps->main.startLifetime : 0.0f);
    }
}

engine::Routine Steps211008(OlderPlay& p) {
    while (!p.isInitialized)
        co_await engine::NextFrame{};
    // Shared with the bullets' routines, which run on the play as long as it does.
    auto inFlight = std::make_shared<int>(static_cast<int>(p.targets.size()));
    GameObject* birdObject = p.Part("Bird/SkeletonAnimation");
    auto* bird = birdObject ? birdObject->GetComponent<engine::SkeletonAnimation>() : nullptr;
    // The bird is mirrored for a caster who isn't on the player side. The sign is turned, not set,
    // so the template's own scale is kept.
    if (birdObject && p.caster && p.caster->unit.unit_side != UnitSide::PLAYER) {
        Vector3 s = birdObject->transform()->localScale();
        birdObject->transform()->SetLocalScale({-s.x, s.y, s.z});
    }
    p.SlowMotionOn();
    p.CutInTime();
    const float scale = p.SlowScale();
    const float d = p.caster ? p.caster->SetUnitAnimation(UnitAnimationType::SKILL, false) : 0;
    if (p.caster && p.caster->skAni)
        p.caster->skAni->timeScale = scale;
    OlderPlay* play = &p;
    // `fire` is called from the bird's clip and again by the timeline, and this flag lets the
    // bullets leave once.
    auto fired = std::make_shared<bool>(false);
    std::shared_ptr<int> flying = inFlight;
    auto fire = [play, fired, flying] {
        if (*fired)
            return;
        *fired = true;
        for (size_t i = 0; i < play->targets.size(); ++i)
            play->StartCoroutine(Bullet(play, i, Ref<BattleUnitCtr>(play->targets[i]), flying));
    };
    auto ended = std::make_shared<bool>(false);
    SkillTimeline timeline;
    // The caster becomes the bird as its skill clip, played in slow motion, is over.
    timeline
        .After(d * 0.0001f, Kind::CLIP,
               [play, birdObject, bird, scale] {
                   if (play->caster)
                       play->caster->UnitHide();
                   if (birdObject)
                       birdObject->SetActive(true);
                   if (bird)
                       bird->timeScale = scale;
                   PlayPart(play->Particles("Bird/Effect"));
               })
        .OneFrameAtLeast()
        // It shoots at the third "Effect" of its clip.
        .After(0, Kind::CLIP,
               [bird, fire, ended] {
                   if (bird && bird->FindAnimation("end2")) {
                       auto effects = std::make_shared<int>(0);
                       engine::TrackEntryPtr entry = bird->SetAnimation(0, "end2", false);
                       // Counts events by name: the first two "Effect" events do nothing, the
                       // third fires. The counter is shared because the handler outlives this
                       // lambda.
                       entry->Event += [fire, effects](engine::TrackEntry&, const engine::SkeletonEvent& e) {
                           if (e.name == "Effect" && ++*effects == 3)
                               fire();
                       };
                       entry->Complete += [ended](engine::TrackEntry&) { *ended = true; };
                       return;
                   }
                   // Without the clip no Complete would ever come, so the flag is set here; the
                   // bullets then leave through the timeline's own call to `fire`.
                   engine::Debug::LogWarning("SP_211008----------------------------------- no bird");
                   *ended = true;
               })
        // A clip with fewer than three shots still fires them as it ends.
        .After(0, Kind::HIT,
               [play, birdObject, fire] {
                   fire();
                   if (birdObject)
                       engine::Destroy(birdObject);
                   if (play->caster) {
                       // The idle clip is set before the caster is shown again, so that it doesn't
                       // reappear in its skill pose.
                       play->caster->SetUnitAnimation(UnitAnimationType::IDLE_BACK, false);
                       play->caster->UnitShow();
                   }
               })
        .Until([ended] { return *ended; })
        .After(0, Kind::EFFECT, [play] { play->SlowMotionOff(); })
        .Until([inFlight] { return *inFlight < 1; })
        .After(0, Kind::CALLBACK, [play] { play->End(); });
    co_await timeline.Run();
}

// ---- SP_211024, SP_211025, SP_213001: heals ----

// Moves "Fire" 95 ahead of the caster.
void FireAhead(OlderPlay& p) {
    // Added to where the template has it, so it must be called once per play: a second call would
    // move it another 95.
    if (GameObject* fire = p.Part("Fire"))
        fire->transform()->SetLocalPosition(fire->transform()->localPosition() +
                                            Vector3{95 * p.SideSign(), 0, 0});
}

engine::Routine Steps211024(OlderPlay& p) {
    while (!p.isInitialized)
        co_await engine::NextFrame{};
    p.SlowMotionOn();
    // Comes after SlowMotionOn, which sets its own scale on the same skeleton, so this is the
    // value that stays. It also applies when the skill isn't a main one and SlowMotionOn does
    // nothing.
    if (p.caster && p.caster->skAni)
        p.caster->skAni->timeScale = p.SlowScale();
    p.CutInTime();
    if (p.caster)
        p.caster->SetUnitAnimation(UnitAnimationType::SKILL_1, false);
    skillscene::PlaySFX(950033);
    OlderPlay* play = &p;
    // The effect started last stands for them all: the play waits for it alone before it ends. It
    // stays null when no effect was started, which counts as finished.
    ParticleSystem* last = nullptr;
    SkillTimeline timeline;
    // The steps add up: "Ready" at 0.5 s, "Fire" at 0.875 s, the heals at 1.875 s.
    timeline
        .After(0.5f, Kind::EFFECT,
               [play] {
                   FireAhead(*play);
                   PlayPart(play->Particles("Ready"));
               })
        .After(0.375f, Kind::EFFECT, [play] { PlayPart(play->Particles("Fire")); })
        .After(1.0f, Kind::HIT,
               [play, &last] {
                   GameObject* heals = play->Part("Sub");
                   for (size_t i = 0; i < play->targets.size(); ++i) {
                       BattleUnitCtr* target = play->targets[i];
                       if (!target)
                           continue;
                       // The effect's index is the target's own, so a null target leaves its
                       // effect unused instead of shifting the rest. A target without an effect is
                       // healed just the same.
                       if (GameObject* fx = engine::kit::ChildAt(heals, static_cast<int>(i))) {
                           PlaceAt(fx, target->transform(), 111, false);
                           last = fx->GetComponent<ParticleSystem>();
                           PlayPart(last);
                       }
                       skillscene::PlaySFX(950034);
                       play->Heal(target);
                   }
               })
        .After(0, Kind::EFFECT, [play] { play->SlowMotionOff(); })
        .Until([&last] { return !Playing(last); })
        .After(0.5f, Kind::CALLBACK, [play] { play->End(); });
    co_await timeline.Run();
}

// Uses no slow motion, in line with its row, and heals 1.42 + 0.5 = 1.92 s after the timeline
// starts.
engine::Routine Steps211025(OlderPlay& p) {
    while (!p.isInitialized)
        co_await engine::NextFrame{};
    p.CutInTime();
    FireAhead(p);
    if (p.caster)
        p.caster->SetUnitAnimation(UnitAnimationType::SKILL_2, false);
    skillscene::PlaySFX(950033);
    OlderPlay* play = &p;
    ParticleSystem* heal = nullptr;
    bool played = false;
    SkillTimeline timeline;
    timeline.After(1.42f, Kind::EFFECT, [play] { PlayPart(play->Particles("Fire")); })
        .After(0.5f, Kind::HIT,
               [play, &heal, &played] {
                   // The template has a single "Heal" effect, moved to each target in turn; with
                   // several targets it would be seen at the last one, though all are healed.
                   heal = play->Particles("Heal");
                   for (BattleUnitCtr* target : play->targets) {
                       if (!target)
                           continue;
                       if (heal) {
                           PlaceAt(heal->gameObject(), target->transform(), 111, false);
                           heal->Play();
                           played = true;
                       }
                       skillscene::PlaySFX(950034);
                       play->Heal(target);
                   }
               })
        .Wait(0)
        .Until([&heal, &played] { return !played || !Playing(heal); })
        .After(0.5f, Kind::CALLBACK, [play] { play->End(); });
    co_await timeline.Run();
}

engine::Routine Steps213001(OlderPlay& p) {
    while (!p.isInitialized)
        co_await engine::NextFrame{};
    Ref<GameObject> holder(p.Part("SkillUserEffect"));
    // Looked up now, because the holder moves under the caster just below and the path no longer
    // leads to it from the play object.
    ParticleSystem* sub1 = p.Particles("SkillUserEffect/Sub1");
    ParticleSystem* sub2 = p.Particles("SkillUserEffect/Sub2");
    if (holder && p.caster)
        PlaceAt(holder.get(), p.caster->transform(), 5, true);
    skillscene::PlaySFX(950033);
    PlayPart(sub1);
    OlderPlay* play = &p;
    std::vector<Ref<GameObject>> marks;
    ParticleSystem* last = nullptr;
    SkillTimeline timeline;
    timeline.After(0, Kind::EFFECT, [sub2] { PlayPart(sub2); })
        .Until([sub1] { return !Playing(sub1); })
        .After(0, Kind::HIT,
               [play, &marks, &last] {
                   // All five marks are looked up before the first one is moved, while their paths
                   // still start at the play object.
                   for (int i = 0; i < kCapacity; ++i)
                       marks.emplace_back(play->Part("SkillTargetEffect/Target" + std::to_string(i + 1)));
                   for (size_t i = 0; i < play->targets.size(); ++i) {
                       BattleUnitCtr* target = play->targets[i];
                       if (!target)
                           continue;
                       if (i < marks.size() && Alive(marks[i])) {
                           // The mark hangs on its target, so it follows it, and it has to be
                           // fetched back before the play ends.
                           PlaceAt(marks[i].get(), target->transform(), 4, true);
                           last = marks[i]->GetComponent<ParticleSystem>();
                           PlayPart(last);
                       }
                       skillscene::PlaySFX(950034);
                       play->Heal(target);
                   }
               })
        .Until([sub2] { return !Playing(sub2); })
        // The emptied holder goes with the play rather than staying on the caster.
        .After(0, Kind::EFFECT,
               [play, sub1, sub2, &marks, &holder] {
                   // Taken out of the holder first, since destroying the holder would take its
                   // children along.
                   for (ParticleSystem* ps : {sub1, sub2})
                       if (ps && !ps->gameObject()->destroyPending())
                           ps->transform()->SetParent(play->transform(), false);
                   for (const Ref<GameObject>& mark : marks)
                       if (Alive(mark))
                           mark->transform()->SetParent(play->transform(), false);
                   if (Alive(holder))
                       engine::Destroy(holder.get());
               })
        .Until([&last] { return !Playing(last); })
        .After(0, Kind::CALLBACK, [play] { play->End(); });
    co_await timeline.Run();
}

}  // namespace

// The rows are a static array, so pointers to them, like the one Row keeps, stay valid.
std::span<const OlderPlayRow> OlderPlayRows() {
    using I = OlderInit;
    using T = OlderTime;
    using S = OlderSlow;
    // A null last field means that Awake has nothing to prepare. 211002 and 211004 share their
    // steps. 213001 has a cut-in of -1 and both flags off, so CutInTime would do nothing for it
    // and End leaves the single skill alone.
    static const OlderPlayRow rows[] = {
        {211001, I::TARGETS, T::BY_MAIN, S::HIDING, 1.5f, false, true, Steps211001, Prepare211001},
        {211002, I::TARGETS, T::BY_MAIN, S::HIDING, 2, false, true, StepsStrikes, nullptr},
        {211003, I::TARGETS, T::BY_MAIN, S::HIDING, 3, false, true, Steps211003, nullptr},
        {211004, I::TARGETS, T::BY_MAIN, S::HIDING, 2, false, true, StepsStrikes, nullptr},
        {211005, I::ONE_TARGET, T::UNSCALED, S::HIDING, 2, false, true, Steps211005, nullptr},
        {211006, I::ONE_TARGET, T::UNSCALED, S::HIDING, 2, false, true, Steps211006, Prepare211006},
        {211008, I::SHORT, T::BY_MAIN, S::HIDING, 3, false, true, Steps211008, Prepare211008},
        {211024, I::SHORT, T::BY_MAIN, S::SHOWING, 3, false, true, Steps211024, nullptr},
        {211025, I::SHORT, T::TEMPLATE, S::NONE, 3.5f, true, true, Steps211025, nullptr},
        {213001, I::SHORT, T::TEMPLATE, S::NONE, -1, false, false, Steps213001, nullptr},
    };
    return rows;
}

// Gives null for an id that isn't in the table, and the methods of OlderPlay allow for that.
const OlderPlayRow* OlderRowOf(int id) {
    for (const OlderPlayRow& r : OlderPlayRows())
        if (r.id == id)
            return &r;
    return nullptr;
}

// ---- the form ----

const OlderPlayRow* OlderPlay::Row() const {
    // Looked up at the first call and kept. The number comes from the class name: "SP_211005"
    // gives 211005. A name that doesn't start with "SP_" or has no row leaves it null, and the
    // next call looks again.
    if (!row_) {
        const std::string& name = className();
        if (name.rfind("SP_", 0) == 0)
            row_ = OlderRowOf(std::atoi(name.c_str() + 3));
    }
    return row_;
}

void OlderPlay::Init(BattleUnitCtr* c, UnitList list, SkillInfoBG* info, const r_skill_level* level,
                     bool mainSkill) {
    caster = c;
    targets = std::move(list);
    // Read from the member, since `list` has just been moved from. An empty list gives a null main
    // target.
    mainTarget = targets.empty() ? nullptr : targets.front();
    skillInfo = info;
    skillLevel = level;
    isMainSkill = mainSkill;
    const OlderPlayRow* row = Row();
    const OlderTime time = row ? row->time : OlderTime::BY_MAIN;
    // TEMPLATE leaves the effects' clock as the template has it. Otherwise the flag is true for
    // UNSCALED, and for BY_MAIN just when this is a main skill.
    if (time != OlderTime::TEMPLATE)
        skillscene::EffectTimeScale(gameObject(), time == OlderTime::UNSCALED || isMainSkill);
    // Set once the fields above are filled, because the steps poll it and use the caster and the
    // targets as soon as they see it.
    isInitialized = true;
    skillstaging::UseBegins(this, "SP_" + std::to_string(row ? row->id : 0), caster, targets, isMainSkill);
}

void OlderPlay::Init(BattleUnitCtr* c, BattleUnitCtr* target, SkillInfoBG* info, const r_skill_level* level,
                     bool mainSkill) {
    // A null target makes a list with one null entry, not an empty one, so steps that loop over
    // the targets have to test each entry.
    Init(c, UnitList{target}, info, level, mainSkill);
}

void OlderPlay::Init(BattleUnitCtr* c, UnitList list, SkillInfoBG* info, bool mainSkill) {
    // Without a skill info there is no level, which makes Power 0 and Heal do nothing.
    Init(c, std::move(list), info, info ? info->GetRefSkillLevel() : nullptr, mainSkill);
}

void OlderPlay::InitByForm(BattleUnitCtr* c, const UnitList& list, SkillInfoBG* info,
                           const r_skill_level* level, bool mainSkill) {
    const OlderPlayRow* row = Row();
    // Each skill is filled through the overload its row names; a play without a row takes the full
    // list.
    switch (row ? row->init : OlderInit::TARGETS) {
        case OlderInit::TARGETS:
            Init(c, list, info, level, mainSkill);
            break;
        case OlderInit::ONE_TARGET:
            Init(c, list.empty() ? nullptr : list.front(), info, level, mainSkill);
            break;
        case OlderInit::SHORT:
            // The level passed in isn't used on this way: this overload takes it from the skill
            // info.
            Init(c, list, info, mainSkill);
            break;
    }
}

void OlderPlay::Awake() {
    // StartPlay adds the component before it calls InitByForm, so a prepare function may touch the
    // template's parts but not the caster or the targets.
    if (const OlderPlayRow* row = Row(); row && row->prepare)
        row->prepare(*this);
}

void OlderPlay::Start() {
    StartCoroutine(Run());
}

engine::Routine OlderPlay::Run() {
    const OlderPlayRow* row = Row();
    if (row && row->steps) {
        co_await row->steps(*this);
        co_return;
    }
    engine::Debug::LogWarning(className() + "----------------------------------- no steps");
    // A play without steps would never reach End; destroying the object here lets SkillPlay
    // finish.
    engine::Destroy(gameObject());
}

// The object going away mid-play (a battle that ends, a cancel) gives back what the slow motion took.
void OlderPlay::OnDisable() {
    // Does nothing when the steps have already ended the slow motion, so the usual end of a play
    // passes through here without effect.
    SlowMotionOff();
}

GameObject* OlderPlay::Part(std::string_view path) const {
    return engine::kit::Child(gameObject(), path);
}

ParticleSystem* OlderPlay::Particles(std::string_view path) const {
    return engine::kit::Widget<ParticleSystem>(gameObject(), path);
}

float OlderPlay::Power() const {
    // value1 is a percentage: an attack of 200 with a value1 of 150 gives 300. Without a caster or
    // a level it is 0.
    return caster && skillLevel ? caster->unit.attack * static_cast<float>(skillLevel->value1) * 0.01f : 0;
}

void OlderPlay::Hit(BattleUnitCtr* target, float share) {
    // `share` splits the power: 1 is a full hit, 0.1 one of the ten hits of 211005.
    if (target)
        DealDamage(target, Power() * share);
}

void OlderPlay::DealDamage(BattleUnitCtr* target, float amount) {
    skillunit::OnDamageForSkill(target, caster, caster->unit, amount, 0);
}

void OlderPlay::Heal(BattleUnitCtr* target) {
    // The same value1 read as a ratio: 30 gives 0.3. What it is a ratio of is up to HealByRatio.
    if (target && skillLevel)
        target->HealByRatio(caster, static_cast<float>(skillLevel->value1) * 0.01f);
}

float OlderPlay::SideSign() const {
    // +1 for the player side, -1 for the other and also when there is no caster; steps multiply
    // their x offsets by it.
    return caster && caster->unit.unit_side == UnitSide::PLAYER ? 1.0f : -1.0f;
}

void OlderPlay::SlowMotionOn() {
    const OlderPlayRow* row = Row();
    // Slow motion belongs to main skills whose row asks for it. A second call is ignored, so one
    // SlowMotionOff is enough to undo it.
    if (!isMainSkill || !row || row->slow == OlderSlow::NONE || slowed_)
        return;
    slowed_ = true;
    BattleSceneManager* scene = BattleSceneManager::Ins();
    // The clock stays frozen while the battle's cut-in shows; with none showing nothing would give it back.
    if (scene && scene->skillCutInCtr && scene->skillCutInCtr->isCutInNow())
        engine::Time::SetTimeScale(SkillCutInCtr::kFreezeTimeScale);
    if (row->slow == OlderSlow::HIDING && scene && caster) {
        scene->BattleUnitHide_Player(caster, true);
        // Remembered so that SlowMotionOff brings the units back just when this play hid them;
        // with SHOWING they were never hidden.
        hid_ = true;
    }
    if (caster && caster->skAni)
        caster->skAni->timeScale = kSlowSkeletonScale;
}

void OlderPlay::SlowMotionOff() {
    if (!slowed_)
        return;
    // Cleared before the rest, so a later call, such as the one from OnDisable, returns at once.
    slowed_ = false;
    BattleSceneManager* scene = BattleSceneManager::Ins();
    if (hid_ && scene && caster)
        scene->BattleUnitHide_Player(caster, false);
    hid_ = false;
    // The battle's own speed (its normal one or the speed-up), not a bare 1.
    skillscene::SkillTimeScaleReset();
    if (caster && caster->skAni)
        caster->skAni->timeScale = 1;
}

void OlderPlay::CutInTime() {
    const OlderPlayRow* row = Row();
    // A negative cut-in in the row means no hold.
    if (!row || row->cutIn < 0)
        return;
    // 211003 is held 0.5 s as a main skill and 3 s otherwise; 211025 sets cutInAlways and gets 3.5
    // s either way.
    skillscene::SkillCutInHold(isMainSkill && !row->cutInAlways ? 0.5f : row->cutIn);
}

void OlderPlay::End() {
    const OlderPlayRow* row = Row();
    if (!row || row->singleSkill)
        skillscene::ClearSingleSkill();
    // As every play's end step: a main skill leaves the battle at its own speed.
    if (isMainSkill)
        skillscene::SkillTimeScaleReset();
    // SkillPlay sees the object as gone from here on, and its wait ends.
    engine::Destroy(gameObject());
}

// ---- the logic ----

GameObject* OlderPlaySkill::StartPlay(engine::Transform* parent, const UnitList& list,
                                      const r_skill_level* level) {
    const SkillLogicRow* row = Row();
    GameObject* object = MakeSkillObject(parent);
    const std::string name = PlayClassName(*row);
    // Made by its registered name, so RegisterOlderPlays has to run before a skill is used. The
    // cast rejects a class of that name which isn't an OlderPlay.
    auto* play = dynamic_cast<OlderPlay*>(object->AddComponent(name));
    if (!play) {
        engine::Debug::LogWarning("OlderPlaySkill----------------------------------- no play " + name);
        engine::Destroy(object);
        // The object is returned although it was just destroyed: Alive is false for it, so
        // SkillPlay doesn't wait for it.
        return object;
    }
    play->InitByForm(skillUseUnit, list, this, level, isMainSkill);
    return object;
}

engine::Routine OlderPlaySkill::SkillPlay(UnitList targets) {
    const SkillLogicRow* row = Row();
    if (!row || !skillUseUnit)
        co_return;
    const r_skill_level* level = UseLevel();
    std::vector<Ref<GameObject>> objects;
    if (row->shape == SkillPlayShape::PER_TARGET) {
        for (BattleUnitCtr* target : targets) {
            // 211005 goes under its target, 211006 under the caster. A null target also falls back
            // to the caster, so there is always a parent.
            engine::Transform* parent =
                row->underTarget && target ? target->transform() : skillUseUnit->transform();
            objects.emplace_back(StartPlay(parent, UnitList{target}, level));
            // Leaves a frame between two objects, so with five targets the plays start over five
            // frames.
            co_await engine::NextFrame{};
        }
        if (row->afterObjectsSoundId != 0)
            skillscene::PlaySFX(row->afterObjectsSoundId, 1);
    } else {
        objects.emplace_back(StartPlay(skillUseUnit->transform(), targets, level));
    }
    // References turn empty when their object is gone, so it doesn't matter in which order the
    // plays end.
    while (std::any_of(objects.begin(), objects.end(), Alive))
        co_await engine::NextFrame{};
}

// Registers a play class and a skill class for each row: 211001 gives "SP_211001" and
// "A_211001Skill". The number after "SP_" is what Row reads back. A name that is already
// registered is left alone, so a second call changes nothing.
void RegisterOlderPlays() {
    auto& r = engine::ComponentRegistry::Global();
    for (const OlderPlayRow& row : OlderPlayRows()) {
        const std::string id = std::to_string(row.id);
        if (!r.Contains("SP_" + id))
            r.Register<OlderPlay>("SP_" + id);
        if (!r.Contains("A_" + id + "Skill"))
            r.Register<OlderPlaySkill>("A_" + id + "Skill");
    }
}

}  // namespace family211
