#include "skills/211/Flights211.h"
#include "skills/211/Plays211.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillStage.h"
#include "battle/skills/SkillTimeline.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"

namespace family211 {
namespace {

using engine::Ease;
using engine::Vector3;
namespace su = skillunit;

const Flight211 kFlights[] = {
    // The bolt from beside the caster onto the impact's drawn spot on the strongest enemy, 0.6 s of real
    // time; the impact shows there as it lands, with the callbacks.
    {.id = 211035,
     .child = 0,
     .launch = 0.8f,
     .from = {120, 80, 0},
     .at = {0, 75, 0},
     .scatter = {-40, 40, -45, 45},
     .realSeconds = 0.6f,
     .stepsOnLanding = true,
     .impactChild = 1},
    // One projectile to each target, arcing high on its way for its hit's time in real seconds; its burst
    // and a shake at its hit, on the battle's clock.
    {.id = 211050,
     .child = 0,
     .launch = 0.35f,
     .from = {75, 150, 0},
     .at = {0, 120, 0},
     .to = FlightTo::EACH_TARGET,
     .rise = 300,
     .impactPart = 1,
     .landShake = 20,
     .realTime = true,
     .landsAtHit = true},
    // One shot to each target, speeding up as it goes over a second of real time, bent by a drawn offset;
    // drawn over its target half a second after it sets off. At its hit, on the battle's clock, its impact
    // shows where the shot has come to, in its place.
    {.id = 211071,
     .child = 0,
     .enemyChild = 1,
     .launch = 0.8f,
     .from = {75, 90, 0},
     .at = {0, 75, 0},
     .to = FlightTo::EACH_TARGET,
     .ease = Ease::InQuad,
     .scatter = {-60, 60, -45, 60},
     .impactPart = 1,
     .targetLayerAt = 1.3f,
     .realSeconds = 1,
     .landsAtHit = true},
    // A creature for each target springs out beside the caster, waits, crouches and leaps onto its target in
    // an arc; its burst and a jolt of the camera as it lands.
    {.id = 211087,
     .child = 0,
     .launch = 1.7f,
     .from = {60, 0, 0},
     .to = FlightTo::EACH_TARGET,
     .rise = 250,
     .impactPart = 1,
     .landShake = 20,
     .showAt = 0.8f,
     .waitClip = "Idle",
     .leapClip = "Jump",
     .leapAt = 1.4f,
     .figureOver = 2,
     .handedSeconds = 1.5f},
    // The creature shows beside the caster, takes off forward and up, hovers, and dives at the target in
    // front of it and above, its moves on real time adding up.
    {.id = 211074,
     .child = 0,
     .launch = 0.7f,
     .from = {90, 0, 0},
     .at = {-45, 75, 0},
     .ease = Ease::InQuad,
     .showAt = 0.4f,
     .drifts = {{.by = {45, 0, 0}, .seconds = 0.5f, .ease = Ease::OutQuad},
                {.by = {0, 100, 0}, .seconds = 0.25f, .ease = Ease::OutSine},
                {.by = {0, -50, 0}, .seconds = 0.3f, .ease = Ease::InOutQuad, .after = 0.25f, .yoyo = true}}},
    // Two projectiles onto the target, 0.2 s apart, each bent by a drawn offset and flying 0.7 s of real
    // time (landing after its hit); each one's burst at its hit, where its flight has taken it.
    {.id = 211090,
     .child = 0,
     .enemyChild = 1,
     .launch = 0.85f,
     .from = {165, 60, 0},
     .at = {0, 75, 0},
     .ease = Ease::InCubic,
     .scatter = {-60, 60, -45, 45},
     .impactPart = 1,
     .count = 2,
     .apart = 0.2f,
     .realSeconds = 0.7f,
     .landsAtHit = true},
    // The blade flies in from beside the caster (on either side) onto a drawn spot on the target in 0.2 s
    // of real time, drawn over the caster as it sets off and over the target 0.1 s later; the hit effect
    // shows where it is at the hit.
    {.id = 211068,
     .child = 1,
     .enemyChild = 3,
     .launch = 2.2f,
     .from = {165, 70, 0},
     .at = {0, 75, 0},
     .scatter = {-60, 60, -45, 60},
     .targetLayerAt = 2.3f,
     .realSeconds = 0.2f,
     .impactChild = 2,
     .impactOrder = 4,
     .impactAtHit = true,
     .unsidedFrom = true,
     .setOffOrder = 3,
     .staysShown = true},
    // The summoned double sweeps across the whole field past the target, over 0.75 s of real time.
    {.id = 211056,
     .child = 1,
     .launch = 2.4f,
     .from = {-300, 150, 0},
     .at = {2250, 0, 0},
     .seconds = 0.75f,
     .to = FlightTo::SWEEP,
     .realTime = true},
};

int Draw(int low, int high) {
    return low < high ? PresentationRandom(PresentationStream::HitEffect).Range(low, high) : low;
}

// Flies `flyer` from where it stands to the world point `to` in `seconds`, arcing `rise` over the middle,
// then lands it; one tween of the share of the way sets the whole position, so nothing else placing it
// meanwhile bends it.
void FlyTo(engine::GameObject* flyer, Vector3 to, float seconds, Ease ease, float rise,
           std::function<void()> land, bool realTime = false, std::function<Vector3()> drift = {}) {
    engine::Transform* t = flyer->transform();
    engine::DOKill(t);
    const Vector3 start = t->position();
    engine::Ref<engine::GameObject> owner(flyer);
    if (seconds <= 0) {
        t->SetPosition(to);
        land();
        return;
    }
    auto place = [owner, start, to, rise, drift](const float& share) {
        if (!owner)
            return;
        const float half = share < 0.5f ? share * 2 : (1 - share) * 2;
        const float up = rise * (1 - (1 - half) * (1 - half));
        owner->transform()->SetPosition(start + (to - start) * share + Vector3{0, up, 0} +
                                        (drift ? drift() : Vector3::zero));
    };
    auto flight = engine::Tweens::To<float>([] { return 0.0f; }, std::move(place), 1.0f, seconds);
    flight->ChangeStartValue(0.0f);
    flight->SetEase(ease);
    flight->SetUpdate(realTime);
    flight->SetTarget(t);
    flight->SetLink(flyer);
    flight->OnComplete(std::move(land));
}

}  // namespace

std::span<const Flight211> Flights() {
    return kFlights;
}

const Flight211* FlightOf(int id) {
    for (const Flight211& f : kFlights)
        if (f.id == id)
            return &f;
    return nullptr;
}

void FlightPlay211::Awake() {
    TableSkillPlay::Awake();
    const SkillPlayRow* row = Row();
    const Flight211* flight = row ? FlightOf(row->id) : nullptr;
    if (!flight)
        return;
    // The flyers show as they set off.
    for (int child : {flight->child, flight->enemyChild, flight->impactChild})
        if (engine::GameObject* flyer = child >= 0 ? Child(child) : nullptr)
            flyer->SetActive(false);
}

void FlightPlay211::OnClipStart() {
    clipAt_ = engine::Time::timeAsDouble();
    const SkillPlayRow* row = Row();
    if (const Flight211* flight = row ? FlightOf(row->id) : nullptr)
        StartCoroutine(Fly(*flight));
}

float FlightPlay211::StepsLead() const {
    const SkillPlayRow* row = Row();
    const Flight211* flight = row ? FlightOf(row->id) : nullptr;
    if (!flight || !flight->stepsOnLanding)
        return 0;
    // Real seconds on the battle's clock at its pace now.
    return flight->realSeconds * engine::Time::timeScale();
}

void FlightPlay211::AfterHitStep() {
    const SkillPlayRow* row = Row();
    const Flight211* flight = row ? FlightOf(row->id) : nullptr;
    if (!flight || !flight->impactAtHit || flying_.empty() || !flying_.front())
        return;
    if (engine::GameObject* impact = Child(flight->impactChild)) {
        impact->transform()->SetPosition(flying_.front()->transform()->position());
        impact->transform()->SetLocalScale(Vector3::one);
        impact->SetActive(true);
    }
}

float FlightPlay211::HitMoment(size_t index) const {
    const SkillPlayRow* row = Row();
    // The timed steps begin 0.1 s after the clip; the targets of a spaced row are struck in turn.
    float at = 0.1f + (row && !row->timed.empty() ? row->timed.front().wait : 0.0f);
    if (row)
        at += static_cast<float>(index) * row->targetSpacing;
    return at;
}

engine::Routine FlightPlay211::Fly(const Flight211& flight) {
    using Kind = SkillTimeline::Kind;
    const int child = direction == -1 && flight.enemyChild >= 0 ? flight.enemyChild : flight.child;
    engine::GameObject* source = Child(child);
    const float side = static_cast<float>(direction);
    // A play object turned for the side turns its own space already.
    const SkillPlayRow* row = Row();
    const bool turned = row && std::find(row->mirrorChildren.begin(), row->mirrorChildren.end(),
                                         kPlayObject) != row->mirrorChildren.end();
    const Vector3 from{flight.from.x * (turned || flight.unsidedFrom ? 1 : side), flight.from.y, 0};
    flying_.clear();
    const size_t count = flight.to == FlightTo::EACH_TARGET ? StruckCount() : (MainTarget() ? 1 : 0);
    std::vector<engine::Ref<engine::GameObject>> flyers;
    // Times from the clip's start, each waited for from the one before.
    SkillTimeline timeline;
    auto going = [this] { return !Halted(); };
    if (flight.showAt >= 0 && source && flight.to != FlightTo::SWEEP) {
        // They wait where they set off from, each on its figure's clips.
        timeline.At(flight.showAt, Kind::TEST, going)
            .After(0, Kind::EFFECT,
                   [this, &flight, &flyers, source, from, count] {
                       for (size_t i = 0; i < count; ++i) {
                           engine::GameObject* flyer =
                               i == 0 ? source
                                      : engine::Instantiate(source, source->transform()->parent(),
                                                            {.localScale = Vector3::one});
                           flyers.emplace_back(flyer);
                           if (!flyer)
                               continue;
                           flyer->transform()->SetPosition(transform()->TransformPoint(from));
                           ShowPart(flyer, 0, true);
                           if (flight.impactPart >= 0)
                               ShowPart(flyer, flight.impactPart, false);
                           flyer->SetActive(true);
                           Loop(flyer, flight.waitClip);
                           if (!flight.drifts.empty() && i + 1 == count) {
                               driftFrom_ = static_cast<double>(engine::Time::unscaledTime());
                               drifting_ = true;
                               StartCoroutine(Drift(flight, flyers));
                           }
                           if (flight.figureOver >= 0) {
                               if (BattleUnitCtr* target =
                                       flight.to == FlightTo::EACH_TARGET ? TargetAt(i) : MainTarget())
                                   skillscene::EffectLayerSetting(flyer, target, 3);
                               FigureLayerOn(Figure(flyer), caster, flight.figureOver);
                           }
                       }
                   })
            .At(flight.leapAt, Kind::TEST, going)
            .After(0, Kind::CLIP, [&flight, &flyers] {
                for (auto& flyer : flyers)
                    Loop(flyer.get(), flight.leapClip);
            });
    }
    timeline.At(flight.launch, Kind::TEST, [this, source] { return !Halted() && source; });
    if (flight.to == FlightTo::SWEEP) {
        timeline.After(0, Kind::EFFECT, [this, &flight, source, from, side, turned] {
            source->transform()->SetPosition(transform()->TransformPoint(from));
            source->SetActive(true);
            const Vector3 way{flight.at.x * (turned ? 1 : side), flight.at.y, 0};
            const Vector3 to =
                source->transform()->position() + transform()->TransformPoint(way) - transform()->position();
            FlyTo(
                source, to, flight.seconds, flight.ease, flight.rise, [] {}, flight.realTime);
        });
        co_await timeline.Run();
        co_return;
    }
    if (flight.to == FlightTo::MAIN_TARGET && flight.count > 1) {
        // One flyer for each of the first `count` timed steps, each launched `apart` after the one before
        // and landing at its own step's moment.
        for (int k = 0; k < flight.count; ++k) {
            const float launch = flight.launch + static_cast<float>(k) * flight.apart;
            timeline.At(launch, Kind::TEST, [this, source] { return !Halted() && source; })
                .After(0, Kind::EFFECT, [this, &flight, source, from, k, launch] {
                    BattleUnitCtr* target = MainTarget();
                    engine::GameObject* flyer = target ? SetOff(source, k > 0, from, flight) : nullptr;
                    if (flyer)
                        SendOff(flyer, target, flight, StepMoment(static_cast<size_t>(k)) - launch,
                                StepMoment(static_cast<size_t>(k)));
                });
        }
        co_await timeline.Run();
        co_return;
    }
    // Each flyer lands at its target's hit moment.
    timeline.After(0, Kind::EFFECT, [this, &flight, &flyers, source, from, count] {
        const bool waited = !flyers.empty();
        flyers.resize(count);
        for (size_t i = 0; i < count; ++i) {
            BattleUnitCtr* target = flight.to == FlightTo::EACH_TARGET ? TargetAt(i) : MainTarget();
            if (!target)
                continue;
            engine::GameObject* flyer = waited ? flyers[i].get() : SetOff(source, i > 0, from, flight);
            if (!flyer)
                continue;
            flyers[i] = flyer;
            SendOff(flyer, target, flight, HitMoment(i) - flight.launch, HitMoment(i));
        }
    });
    if (flight.targetLayerAt >= 0)
        timeline.At(flight.targetLayerAt, Kind::TEST, going)
            .After(0, Kind::EFFECT, [this, &flight, &flyers, count] {
                for (size_t i = 0; i < count && i < targets.size(); ++i) {
                    BattleUnitCtr* target = flight.to == FlightTo::EACH_TARGET ? TargetAt(i) : MainTarget();
                    if (flyers[i] && target)
                        skillscene::EffectLayerSetting(flyers[i].get(), target, 3);
                }
            });
    co_await timeline.Run();
}

float FlightPlay211::StepMoment(size_t step) const {
    const SkillPlayRow* row = Row();
    float at = 0.1f;
    for (size_t k = 0; row && k <= step && k < row->timed.size(); ++k)
        at += row->timed[k].wait;
    return at;
}

engine::GameObject* FlightPlay211::SetOff(engine::GameObject* source, bool copy, Vector3 from,
                                          const Flight211& flight) {
    engine::GameObject* flyer = copy && source ? engine::Instantiate(source, source->transform()->parent(),
                                                                     {.localScale = Vector3::one})
                                               : source;
    if (!flyer)
        return nullptr;
    flyer->transform()->SetPosition(transform()->TransformPoint(from));
    ShowPart(flyer, 0, true);
    if (flight.impactPart >= 0)
        ShowPart(flyer, flight.impactPart, false);
    if (flight.setOffOrder >= 0)
        skillscene::EffectLayerSetting(flyer, caster, flight.setOffOrder);
    flyer->SetActive(true);
    flying_.emplace_back(flyer);
    return flyer;
}

void FlightPlay211::SendOff(engine::GameObject* flyer, BattleUnitCtr* target, const Flight211& flight,
                            float seconds, float hitAt) {
    if (flight.figureOver >= 0)
        FigureLayerOn(Figure(flyer), target, flight.figureOver);
    const float side = static_cast<float>(direction);
    const int dx = Draw(flight.scatter.x0, flight.scatter.x1);
    const int dy = Draw(flight.scatter.y0, flight.scatter.y1);
    const Vector3 to =
        su::TransformOf(target)->position() +
        Vector3{flight.at.x * side + static_cast<float>(dx), flight.at.y + static_cast<float>(dy), 0};
    engine::Ref<engine::GameObject> landing(flyer);
    engine::Ref<engine::GameObject> shownFx(flight.impactChild >= 0 ? Child(flight.impactChild) : nullptr);
    if (shownFx)
        skillscene::EffectLayerSetting(shownFx.get(), target, flight.impactOrder);
    // One shown at the hit does not show again as the flyer lands.
    engine::Ref<engine::GameObject> impactFx(flight.impactAtHit ? nullptr : shownFx.get());
    const int impact = flight.impactPart;
    const float shake = flight.landShake, shakeSeconds = flight.landShakeSeconds;
    const float handed = flight.handedSeconds;
    const bool stays = flight.staysShown;
    engine::Ref<engine::GameObject> on(target->gameObject());
    std::function<void()> land = [landing, impactFx, to, impact, shake, shakeSeconds, handed, stays, on] {
        if (impactFx) {
            impactFx->transform()->SetPosition(to);
            impactFx->transform()->SetLocalScale(Vector3::one);
            impactFx->SetActive(true);
        }
        if (!landing)
            return;
        if (shake > 0)
            skillscene::CameraJolt(shake, shakeSeconds);
        if (skillstage::Ready() && handed > 0 && on) {
            // It stays where it landed, under its target now.
            landing->transform()->SetParent(on->transform(), true);
            skillstage::ChildAndDestroyTime(landing.get(), on->transform(), handed, true);
        }
        if (impact < 0) {
            if (!stays)
                landing->SetActive(false);
            return;
        }
        ShowPart(landing.get(), 0, false);
        ShowPart(landing.get(), impact, true);
    };
    const bool real = flight.realSeconds > 0;
    if (flight.landsAtHit) {
        // Its hit's moment, counted from the clip's start as the row's steps count it.
        StartCoroutine(LandAt(clipAt_ + static_cast<double>(hitAt), std::move(land)));
        land = [] {};
    }
    if (drifting_) {
        // The flight moves it by its way from here; the drifts go on over it from where they stand now.
        drifting_ = false;
        const float since =
            static_cast<float>(static_cast<double>(engine::Time::unscaledTime()) - driftFrom_);
        const Vector3 base = DriftAt(flight, since);
        engine::Ref<FlightPlay211> self(this);
        const double from = driftFrom_;
        const Flight211* f = &flight;
        FlyTo(flyer, to, real ? flight.realSeconds : seconds, flight.ease, flight.rise, std::move(land), real,
              [self, f, from, base] {
                  if (!self)
                      return Vector3::zero;
                  const double now = static_cast<double>(engine::Time::unscaledTime());
                  return self->DriftAt(*f, static_cast<float>(now - from)) - base;
              });
    } else if (real)
        FlyTo(flyer, to, flight.realSeconds, flight.ease, flight.rise, std::move(land), true);
    else
        FlyTo(flyer, to, seconds, flight.ease, flight.rise, std::move(land), flight.realTime);
}

engine::Routine FlightPlay211::LandAt(double at, std::function<void()> land) {
    const double left = at - engine::Time::timeAsDouble();
    if (left > 0.0005)
        co_await engine::WaitForSeconds{static_cast<float>(left)};
    if (!Halted())
        land();
}

Vector3 FlightPlay211::DriftAt(const Flight211& flight, float seconds) const {
    const float side = static_cast<float>(direction);
    Vector3 by{};
    for (const FlightDrift& d : flight.drifts) {
        const float t = seconds - d.after;
        if (t <= 0 || d.seconds <= 0)
            continue;
        float share = 0;
        if (!d.yoyo) {
            share = engine::EaseValue(d.ease, std::min(t / d.seconds, 1.0f));
        } else {
            const float legs = t / d.seconds;
            const int leg = static_cast<int>(legs);
            const float f = legs - static_cast<float>(leg);
            share = leg % 2 == 0 ? engine::EaseValue(d.ease, f) : engine::EaseValue(d.ease, 1 - f);
        }
        by += Vector3{d.by.x * side, d.by.y, d.by.z} * share;
    }
    return transform()->TransformPoint(by) - transform()->TransformPoint(Vector3::zero);
}

engine::Routine FlightPlay211::Drift(const Flight211& flight,
                                     std::vector<engine::Ref<engine::GameObject>> flyers) {
    std::vector<Vector3> home;
    for (auto& flyer : flyers)
        home.push_back(flyer ? flyer->transform()->position() : Vector3::zero);
    // Until the flight takes them over.
    while (drifting_ && !Halted()) {
        const Vector3 by = DriftAt(
            flight, static_cast<float>(static_cast<double>(engine::Time::unscaledTime()) - driftFrom_));
        for (size_t i = 0; i < flyers.size(); ++i)
            if (flyers[i])
                flyers[i]->transform()->SetPosition(home[i] + by);
        co_await engine::NextFrame{};
    }
}

engine::GameObject* FlightPlay211::Figure(engine::GameObject* flyer) {
    return engine::kit::ChildAt(flyer, 0);
}

void FlightPlay211::Loop(engine::GameObject* flyer, std::string_view clip) {
    engine::SkeletonAnimation* figure = FigureOf(Figure(flyer));
    if (!figure || clip.empty() || !figure->FindAnimation(clip))
        return;
    figure->SetAnimation(0, clip, true);
}

void RegisterFlights() {
    auto& r = engine::ComponentRegistry::Global();
    for (const Flight211& f : kFlights) {
        // A flight whose blow strikes by its target's hp.
        if (f.id == 211068)
            r.Register<SP_211068>("SP_211068");
        else
            r.Register<FlightPlay211>("SP_" + std::to_string(f.id));
    }
}

}  // namespace family211
