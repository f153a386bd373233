#include "skills/211/Flights211.h"

#include <algorithm>
#include <functional>
#include <string>

#include "battle/BattleRandom.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

namespace family211 {
namespace {

using engine::Ease;
using engine::Vector3;
namespace su = skillunit;

const Flight211 kFlights[] = {
    // The bolt from beside the caster onto the impact's spot on the strongest enemy.
    {.id = 211035, .child = 0, .launch = 0.1f, .from = {120, 80, 0}, .at = {0, 75, 0},
     .scatter = {-40, 40, -45, 45}},
    // One projectile to each target, arcing high on its way; its burst and a shake as it lands.
    {.id = 211050, .child = 0, .launch = 0.35f, .from = {75, 150, 0}, .at = {0, 120, 0},
     .to = FlightTo::EACH_TARGET, .rise = 300, .impactPart = 1, .landShake = 20, .appearsToEnd = true},
    // One shot to each target, speeding up as it goes, bent by a drawn offset.
    {.id = 211071, .child = 0, .enemyChild = 1, .launch = 0.8f, .from = {75, 90, 0}, .at = {0, 75, 0},
     .to = FlightTo::EACH_TARGET, .ease = Ease::InQuad, .scatter = {-60, 60, -45, 60}},
    // The creature takes off beside the caster and dives at the target, in front of it and above.
    {.id = 211074, .child = 0, .launch = 0, .from = {90, 0, 0}, .at = {-45, 75, 0}, .ease = Ease::InQuad},
    // The projectile onto the target, bent by a drawn offset; its burst as it lands.
    {.id = 211090, .child = 0, .enemyChild = 1, .launch = 0.1f, .from = {165, 60, 0}, .at = {0, 75, 0},
     .ease = Ease::InCubic, .scatter = {-60, 60, -45, 45}, .impactPart = 1},
    // The summoned double sweeps across the whole field past the target.
    {.id = 211056, .child = 1, .launch = 2.4f, .from = {-300, 150, 0}, .at = {2250, 0, 0}, .seconds = 0.75f,
     .to = FlightTo::SWEEP},
};

int Draw(int low, int high) {
    return low < high ? PresentationRandom(PresentationStream::HitEffect).Range(low, high) : low;
}

// Flies `flyer` from where it stands to the world point `to` in `seconds`, arcing `rise` over the middle,
// then lands it; one tween of the share of the way sets the whole position, so nothing else placing it
// meanwhile bends it.
void FlyTo(engine::GameObject* flyer, Vector3 to, float seconds, Ease ease, float rise, std::function<void()> land) {
    engine::Transform* t = flyer->transform();
    engine::DOKill(t);
    const Vector3 start = t->position();
    engine::Ref<engine::GameObject> owner(flyer);
    if (seconds <= 0) {
        t->SetPosition(to);
        land();
        return;
    }
    auto place = [owner, start, to, rise](const float& share) {
        if (!owner) return;
        const float half = share < 0.5f ? share * 2 : (1 - share) * 2;
        const float up = rise * (1 - (1 - half) * (1 - half));
        owner->transform()->SetPosition(start + (to - start) * share + Vector3{0, up, 0});
    };
    auto flight = engine::Tweens::To<float>([] { return 0.0f; }, std::move(place), 1.0f, seconds);
    flight->ChangeStartValue(0.0f);
    flight->SetEase(ease);
    flight->SetTarget(t);
    flight->SetLink(flyer);
    flight->OnComplete(std::move(land));
}

}  // namespace

std::span<const Flight211> Flights() { return kFlights; }

const Flight211* FlightOf(int id) {
    for (const Flight211& f : kFlights)
        if (f.id == id) return &f;
    return nullptr;
}

void FlightPlay211::Awake() {
    TableSkillPlay::Awake();
    const SkillPlayRow* row = Row();
    const Flight211* flight = row ? FlightOf(row->id) : nullptr;
    if (!flight) return;
    // The flyers show as they set off.
    for (int child : {flight->child, flight->enemyChild})
        if (engine::GameObject* flyer = child >= 0 ? Child(child) : nullptr) flyer->SetActive(false);
}

void FlightPlay211::OnClipStart() {
    const SkillPlayRow* row = Row();
    if (const Flight211* flight = row ? FlightOf(row->id) : nullptr) StartCoroutine(Fly(*flight));
}

engine::Routine FlightPlay211::Closing() {
    const SkillPlayRow* row = Row();
    const Flight211* flight = row ? FlightOf(row->id) : nullptr;
    if (!flight || !flight->appearsToEnd) {
        co_await TableSkillPlay::Closing();
        co_return;
    }
    if (isMainSkill) skillscene::CameraZoomOut(0.3f);
    ShowOtherUnits();
    if (CasterAlive()) co_await caster->AppearCharacter(false);
}

float FlightPlay211::HitMoment(size_t index) const {
    const SkillPlayRow* row = Row();
    // The timed steps begin 0.1 s after the clip; the targets of a spaced row are struck in turn.
    float at = 0.1f + (row && !row->timed.empty() ? row->timed.front().wait : 0.0f);
    if (row) at += static_cast<float>(index) * row->targetSpacing;
    return at;
}

engine::Routine FlightPlay211::Fly(const Flight211& flight) {
    if (flight.launch > 0) co_await engine::WaitForSeconds{flight.launch};
    if (stopped_ || !CasterAlive()) co_return;
    const int child = direction == -1 && flight.enemyChild >= 0 ? flight.enemyChild : flight.child;
    engine::GameObject* source = Child(child);
    if (!source) co_return;
    const float side = static_cast<float>(direction);
    // A play object turned for the side turns its own space already.
    const SkillPlayRow* row = Row();
    const bool turned = row && std::find(row->mirrorChildren.begin(), row->mirrorChildren.end(), kPlayObject) !=
                                   row->mirrorChildren.end();
    const Vector3 from{flight.from.x * (turned ? 1 : side), flight.from.y, 0};
    if (flight.to == FlightTo::SWEEP) {
        source->transform()->SetPosition(transform()->TransformPoint(from));
        source->SetActive(true);
        const Vector3 way{flight.at.x * (turned ? 1 : side), flight.at.y, 0};
        const Vector3 to = source->transform()->position() + transform()->TransformPoint(way) - transform()->position();
        FlyTo(source, to, flight.seconds, flight.ease, flight.rise, [] {});
        co_return;
    }
    const size_t count = flight.to == FlightTo::EACH_TARGET ? StruckCount() : (mainTarget ? 1 : 0);
    for (size_t i = 0; i < count; ++i) {
        BattleUnitCtr* target = flight.to == FlightTo::EACH_TARGET ? targets[i] : mainTarget;
        if (!target) continue;
        engine::GameObject* flyer = source;
        if (i > 0) {
            flyer = engine::Instantiate(source, source->transform()->parent(), {.localScale = Vector3::one});
            if (!flyer) continue;
        }
        flyer->transform()->SetPosition(transform()->TransformPoint(from));
        ShowPart(flyer, 0, true);
        if (flight.impactPart >= 0) ShowPart(flyer, flight.impactPart, false);
        flyer->SetActive(true);
        const int dx = Draw(flight.scatter.x0, flight.scatter.x1);
        const int dy = Draw(flight.scatter.y0, flight.scatter.y1);
        const Vector3 to = su::TransformOf(target)->position() +
                           Vector3{flight.at.x * side + static_cast<float>(dx), flight.at.y + static_cast<float>(dy), 0};
        engine::Ref<engine::GameObject> landing(flyer);
        const int impact = flight.impactPart;
        const float shake = flight.landShake, shakeSeconds = flight.landShakeSeconds;
        std::function<void()> land = [landing, impact, shake, shakeSeconds] {
            if (!landing) return;
            if (shake > 0) skillscene::CameraJolt(shake, shakeSeconds);
            if (impact < 0) {
                landing->SetActive(false);
                return;
            }
            ShowPart(landing.get(), 0, false);
            ShowPart(landing.get(), impact, true);
        };
        FlyTo(flyer, to, HitMoment(i) - flight.launch, flight.ease, flight.rise, std::move(land));
    }
}

void RegisterFlights() {
    auto& r = engine::ComponentRegistry::Global();
    for (const Flight211& f : kFlights) r.Register<FlightPlay211>("SP_" + std::to_string(f.id));
}

}  // namespace family211
