/*
 * Runs skill performances that are described by a row of data instead of a class of their own:
 * rows are held under "SP_" plus their id, the same component is registered under that name, and a
 * play finds its row by its class name. A one-shot play starts itself and a kept one is driven
 * through SkillAction, but both go through Perform, the caster test, Closing and the base's end
 * step. Strikes come from skeleton events or from a timeline built out of the row's timed steps,
 * and both paths meet in StrikeTarget and EndHit, which advances hitIndex and fires the callbacks
 * at the last hit. Side coroutines take a use number when they start and compare it after their
 * wait, so raising shownUse_, scrollUse_ or pastEndUse_ is what retires them. Targets are held for
 * the use and read again at each strike, because units can go away during the waits.
 */
#include "battle/skills/SkillPlayForm.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/skills/NameTable.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillStage.h"
#include "battle/skills/SkillStagingWatch.h"
#include "battle/skills/SkillTimeline.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitView.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TweenShortcuts.h"

namespace su = skillunit;
namespace ss = skillscene;
using engine::Vector3;

namespace {

// The table is built at the first call, so a registration that runs during static initialisation
// finds it ready whatever the order of the source files.
NameTable<SkillPlayRow>& Rows() {
    static NameTable<SkillPlayRow> rows;
    return rows;
}

// substr clamps to the text's length, so a text shorter than the prefix compares unequal instead
// of reading past its end. An empty prefix matches any text.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Equal bounds return at once and take no number from the HitEffect presentation stream, so a row
// with a fixed offset leaves the draws of the other effects as they were.
int Drawn(int from, int to) {
    return from == to ? from : PresentationRandom(PresentationStream::HitEffect).Range(from, to);
}

}  // namespace

namespace skill_plays {

// Hands out the address of the row inside the table, not a copy, and null for a class name without
// a row. TableSkillPlay::Row keeps that address for the life of the play.
const SkillPlayRow* RowOf(std::string_view className) {
    auto it = Rows().find(className);
    return it == Rows().end() ? nullptr : &it->second;
}

}  // namespace skill_plays

// Turns moments counted from the clip's start into the waits that TimedSteps expects. The first
// wait loses kStepsLead, because Perform counts its steps from that lead. Were the lead 0.1, the
// moments 0.5, 0.8 and 0.8 would become the waits 0.4, 0.3 and 0. The moments must come in rising
// order, or a wait turns out negative. The list is taken by value, so the caller's own stays as it
// was.
std::vector<SkillTimedHit> StepsFromClip(std::vector<SkillTimedHit> atClip) {
    float previous = TableSkillPlay::kStepsLead;
    for (SkillTimedHit& step : atClip) {
        const float at = step.wait;
        step.wait = at - previous;
        previous = at;
    }
    return atClip;
}

// Registering the same row again is harmless; a different row under a held name throws and the
// first one stays, as try_emplace does not overwrite. Rows earlier in the span are registered by
// then and remain so after the throw.
void RegisterSkillPlayRows(std::span<const SkillPlayRow> rows) {
    auto& registry = engine::ComponentRegistry::Global();
    for (const SkillPlayRow& row : rows) {
        const std::string name = "SP_" + std::to_string(row.id);
        auto [held, added] = Rows().try_emplace(name, row);
        // A second row under a taken id would make one family's play silently the other's.
        if (!added && !(held->second == row))
            throw std::invalid_argument("RegisterSkillPlayRows: " + name +
                                        " is registered twice with different rows");
        // A name the registry already holds keeps the component registered for it, which also lets
        // the same rows be passed in more than once.
        if (!registry.Contains(name))
            registry.Register<TableSkillPlay>(name);
    }
}

// Works as RegisterSkillPlayRows without the test for conflicts: the later row takes the name. Use
// it where a row is meant to be exchanged, since nothing here reports that one was held already.
void ReplaceSkillPlayRows(std::span<const SkillPlayRow> rows) {
    auto& registry = engine::ComponentRegistry::Global();
    for (const SkillPlayRow& row : rows) {
        const std::string name = "SP_" + std::to_string(row.id);
        Rows().insert_or_assign(name, row);
        if (!registry.Contains(name))
            registry.Register<TableSkillPlay>(name);
    }
}

// Looked up at the first need and remembered once found. A failed lookup is not remembered, so a
// play whose row comes later still finds it. The callers treat null as a play without a row and
// pick their own fallback.
const SkillPlayRow* TableSkillPlay::Row() const {
    if (!row_)
        row_ = skill_plays::RowOf(className());
    return row_;
}

// Decides whether a skeleton event is a strike. It has to agree with what CountHits counts, since
// a strike's share of the attack is one over that count. A timed row answers false for every name,
// because its strikes come from the timeline.
bool TableSkillPlay::IsHit(std::string_view name) const {
    const SkillPlayRow* row = Row();
    if (!row)
        return false;
    switch (row->hits) {
        case SkillHitRule::SKILL_ALIVE:
        case SkillHitRule::SKILL:
            return StartsWith(name, "Skill");
        case SkillHitRule::ANY_ALIVE:
        case SkillHitRule::ANY:
            return true;
        case SkillHitRule::NORMAL:
            // The same test the base describes for CountHitEvents, which CountHits uses for this
            // rule; changing one without the other would shift the shares and the moment of the
            // last hit.
            return !StartsWith(name, "Smoke") && !StartsWith(name, "Ready");
        case SkillHitRule::TIMED:
            return false;
    }
    return false;
}

// The result fixes both the share of a strike that comes from an event and which strike is the
// last, the one that triggers the end callbacks. A timed row has as many hits as steps and needs
// no skeleton for it; the other rules give 0 when the caster has none.
int TableSkillPlay::CountHits() {
    const SkillPlayRow* row = Row();
    if (!row)
        return 0;
    if (row->hits == SkillHitRule::TIMED)
        return static_cast<int>(row->timed.size());
    engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
    if (!sk)
        return 0;
    // A row may count by another rule than the one that strikes. When more events arrive than were
    // counted, Hit ignores the surplus. With a count of 0 OnAttackEvent strikes nothing.
    switch (row->counted.value_or(row->hits)) {
        case SkillHitRule::SKILL_ALIVE:
        case SkillHitRule::SKILL:
            return sk->CountEvents(row->clip, "Skill");
        case SkillHitRule::ANY_ALIVE:
        case SkillHitRule::ANY:
            return sk->CountEvents(row->clip, "");
        case SkillHitRule::NORMAL:
            return CountHitEvents(row->clip);
        case SkillHitRule::TIMED:
            break;
    }
    return 0;
}

// Three signs have to agree: a caster is set, it is not flagged dead, and it has hp left. The flag
// and the hp are both asked, so either one is enough to count the caster as fallen.
bool TableSkillPlay::CasterAlive() const {
    return caster && !su::IsDead(caster) && su::CurrentHp(caster) > 0;
}

// Run between Perform and Closing. It tells the base's end step whether to test the caster, and
// for a fallen one it sets stopped_, which skips Closing and keeps StartPastEndClocks from
// starting. Rows without the atEnd test go on to their closing steps whatever the caster's state.
void TableSkillPlay::TestCasterAtEnd() {
    const SkillPlayRow* row = Row();
    endTestsCaster_ = row && row->casterTests.atEnd;
    if (endTestsCaster_ && !CasterAlive())
        stopped_ = true;
}

// Asked after the waits. stopped_ halts any play; the caster's death halts a play whose row has
// the midPlay test, and also one that has no row. A row without that test lets its strikes run on
// after the caster has fallen.
bool TableSkillPlay::Halted() const {
    const SkillPlayRow* row = Row();
    return stopped_ || ((!row || row->casterTests.midPlay) && !CasterAlive());
}

// Copies the raw target pointers into handles for the length of the use. The order is kept, so
// index i means the same unit in targets, in held_ and in the pool slots.
void TableSkillPlay::HoldTargets() {
    held_.assign(targets.begin(), targets.end());
    heldMain_ = mainTarget;
}

namespace {
// A unit destroyed (or on its way out at the end of this frame) takes no more of a use.
BattleUnitCtr* Standing(BattleUnitCtr* unit) {
    return unit && View(unit)->gameObject() && !View(unit)->gameObject()->destroyPending() ? unit : nullptr;
}
}  // namespace

// With mainTargetOnly the index is ignored and the main target is returned for any value. An index
// past the list gives null, and so does a unit that is gone, so callers must test the result at
// each call and not keep it across a wait.
BattleUnitCtr* TableSkillPlay::TargetAt(size_t index) const {
    const SkillPlayRow* row = Row();
    if (row && row->mainTargetOnly)
        return MainTarget();
    // Before a use holds them (a play's own set-up), the list as it stands.
    if (held_.empty())
        return index < targets.size() ? Standing(targets[index]) : nullptr;
    return index < held_.size() ? Standing(held_[index].get()) : nullptr;
}

// The raw pointer is used just as long as nothing has been held. Once a use has started, a main
// target that has gone reads as null and no other unit takes its part.
BattleUnitCtr* TableSkillPlay::MainTarget() const {
    if (held_.empty() && !heldMain_)
        return Standing(mainTarget);
    return Standing(heldMain_.get());
}

// Goes through the units held at the start of the use, not through the base's raw list. A handle
// is read at its turn, so a unit that went away during an earlier callback is passed over. The two
// end callbacks run even when no target is left standing.
void TableSkillPlay::HeldCallbacks() {
    for (size_t i = 0; i < held_.size(); ++i) {
        BattleUnitView target = Standing(held_[i].get());
        if (!target)
            continue;
        if (onTargetHit)
            onTargetHit(target);
        if (onTargetHit2)
            onTargetHit2(target);
    }
    if (onSkillEnd)
        onSkillEnd();
    if (onSkillEnd2)
        onSkillEnd2();
}

// Rows name parts by their place among the play's direct children, so this is valid while the
// template's order stands. Moving a child into the pool shifts the indices behind it, which is why
// shown parts are bound before BuildPool does that. An index out of range gives null.
engine::GameObject* TableSkillPlay::Child(int index) const {
    engine::Transform* t = const_cast<TableSkillPlay*>(this)->transform();
    engine::GameObject* child =
        index >= 0 && index < t->childCount() ? t->GetChild(index)->gameObject() : nullptr;
    // A template without that child: the index falls on the pool's own root, which is no part to bind.
    return child && child == hitEffectRoot.gameObject() ? nullptr : child;
}

// A part number outside the effect's children, or a null effect, changes nothing, so rows for
// differently built effects can share the same calls.
void TableSkillPlay::ShowPart(engine::GameObject* effect, int part, bool shown) {
    if (effect && part >= 0 && part < effect->transform()->childCount())
        effect->transform()->GetChild(part)->gameObject()->SetActive(shown);
}

// Binding comes first: it resolves the row's indices while the template is untouched and hides
// what it binds. The other parts are switched off here too, so they stay dark until the step that
// shows them.
void TableSkillPlay::Awake() {
    BindShownChildren();
    if (const SkillPlayRow* row = Row())
        for (int index : row->hiddenChildren)
            if (engine::GameObject* part = Child(index))
                part->SetActive(false);
    // The pool's child shows at the hits only.
    const SkillPlayRow* row = Row();
    if (engine::GameObject* pooled = row && row->hitEffectChild >= 0 ? Child(row->hitEffectChild) : nullptr)
        pooled->SetActive(false);
    if (engine::GameObject* pooled =
            row && row->enemyHitEffectChild >= 0 ? Child(row->enemyHitEffectChild) : nullptr)
        pooled->SetActive(false);
}

// Rows of another kind do nothing here and wait for SkillAction. The coroutine may start before
// Init has been called, which OneShot allows for by waiting on isInit.
void TableSkillPlay::Start() {
    const SkillPlayRow* row = Row();
    if (row && row->kind == SkillPlayKind::ONE_SHOT)
        StartCoroutine(OneShot());
}

// Whether this is the first call has to be read before the base call, which makes the root. The
// pool is built after it because its copies are parented to that root. A one-shot play builds its
// pool in OneShot instead.
void TableSkillPlay::InitHitEffectRoot() {
    const bool first = !isHitEffectRootReady;
    SkillPlayBG::InitHitEffectRoot();
    const SkillPlayRow* row = Row();
    // A persistent play builds its pool once, for every later use.
    if (first && row && row->kind == SkillPlayKind::PERSISTENT)
        BuildPool();
}

// Rows are written for direction 1 and turned for -1. The index kPlayObject in mirrorChildren
// stands for the play object itself, which SideUnder looks for as well, so that a turned play does
// not have its offsets turned twice.
void TableSkillPlay::MirrorForSide() {
    const SkillPlayRow* row = Row();
    // Turning is a toggle: once per play, whatever the number of uses.
    if (!row || mirrored_ || direction != -1)
        return;
    mirrored_ = true;
    for (int index : row->mirrorChildren)
        if (engine::GameObject* object = index == kPlayObject ? gameObject() : Child(index))
            ss::ReverseEffect(object, true, true);
    if (row->turnsObject)
        ss::ReverseEffect(gameObject(), false, true);
    for (int index : row->turnedChildren)
        if (engine::GameObject* object = Child(index))
            ss::ReverseEffect(object, false, false);
}

// Gives the sign for an x offset of this effect. A direct child of a play object that has been
// turned already lives in mirrored space, so it gets 1. With direction -1 an offset of 30
// therefore stays 30 under a turned play, which shows it at -30, and becomes -30 under any other
// parent.
float TableSkillPlay::SideUnder(const engine::GameObject* effect) const {
    const SkillPlayRow* row = Row();
    const engine::Transform* parent = effect ? effect->transform()->parent() : nullptr;
    if (!row || !parent || parent != const_cast<TableSkillPlay*>(this)->transform())
        return static_cast<float>(direction);
    // The play object turned for the side, its particles flipped or not: its space faces the side already.
    const bool turned = row->turnsObject || std::find(row->mirrorChildren.begin(), row->mirrorChildren.end(),
                                                      kPlayObject) != row->mirrorChildren.end();
    return turned ? 1 : static_cast<float>(direction);
}

// Applies to direction 1 and to a caster whose link value is exactly 1. The skin name is read when
// the figure is set up, so Initialize(true) has to follow the assignment for the new skin to show.
void TableSkillPlay::LinkedSkin() {
    const SkillPlayRow* row = Row();
    if (!row || row->linkedSkin.skin.empty() || direction == -1 || !caster || su::Link(caster) != 1)
        return;
    if (engine::SkeletonAnimation* sk = FigureOf(PartAt(row->linkedSkin.path))) {
        sk->initialSkinName = std::string(row->linkedSkin.skin);
        sk->Initialize(true);
    }
}

namespace {
constexpr std::string_view kCameraSteps = "CameraSteps";
}  // namespace

Vector3 TableSkillPlay::ZoomPoint(const SkillPointZoom& zoom) const {
    if (zoom.at == SkillZoomAt::MOVE)
        return movePoint_;
    if (zoom.at == SkillZoomAt::BETWEEN && caster) {
        engine::Transform* play = const_cast<TableSkillPlay*>(this)->transform();
        // `between` is the share of the way from the caster, or from where the dash will end, to
        // the main target: from x -200 to x 300 a share of 0.5 gives x 50. Both ends are local
        // places, hence the transform into world space, taken relative to the point 120 above the
        // play's origin.
        const Vector3 from = zoom.fromGoal ? DashGoal() : su::TransformOf(caster)->localPosition();
        const Vector3 to = MainTarget() ? su::TransformOf(MainTarget())->localPosition() : from;
        const Vector3 p = from + (to - from) * zoom.between;
        return (play->TransformPoint(p) - play->TransformPoint(Vector3{0, 120, 0})) * zoom.toward;
    }
    if (zoom.at == SkillZoomAt::DASH)
        return dashPoint_;
    if (zoom.at == SkillZoomAt::OVER_PLAY) {
        if (!MainTarget())
            return Vector3::zero;
        const Vector3 over =
            const_cast<TableSkillPlay*>(this)->transform()->TransformPoint(Vector3{0, 120, 0});
        return (su::TransformOf(MainTarget())->position() - over) * zoom.toward;
    }
    if (zoom.at == SkillZoomAt::ACROSS) {
        if (!caster)
            return Vector3::zero;
        const float side = zoom.acrossSided ? static_cast<float>(direction) : 1.0f;
        // The caster's x with its sign changed: a caster at world x 2 gives -2, the matching spot
        // on the other half. With acrossSided and direction -1 the sign changes once more and the
        // result is 2.
        return Vector3{-su::TransformOf(caster)->position().x * side, 0, 0};
    }
    if (zoom.at == SkillZoomAt::PLAY_POINT) {
        Vector3 p = zoom.casterInPlay && caster ? su::TransformOf(caster)->localPosition() : zoom.playPoint;
        // A fixed point of the row is mirrored for the side, while the caster's own place is on
        // its side already and must not be.
        if (zoom.sidedPoint && !zoom.casterInPlay)
            p.x *= static_cast<float>(direction);
        return const_cast<TableSkillPlay*>(this)->transform()->TransformPoint(p) * zoom.toward;
    }
    if (zoom.at == SkillZoomAt::CAMERA_LINE)
        return Vector3{ss::CameraWorldX() * static_cast<float>(direction), movePoint_.y + 0.1f, 0};
    // CASTER and MAIN_TARGET are resolved here. A mode that matched nothing above, such as BETWEEN
    // without a caster, ends up with no unit and gives the zero point.
    BattleUnitView unit = zoom.at == SkillZoomAt::CASTER        ? caster
                          : zoom.at == SkillZoomAt::MAIN_TARGET ? MainTarget()
                                                                : nullptr;
    if (!unit)
        return Vector3::zero;
    return su::TransformOf(unit)->position() * zoom.toward;
}

// Returns true when the background needs no further step, either because the row has none or
// because it has just been switched on. False means a timed row gives it a moment of its own; the
// value goes into TimedRun::shown, and TimedSteps switches it on later.
bool TableSkillPlay::RowBackground() {
    const SkillPlayRow* row = Row();
    if (!row || row->background.color < 0)
        return true;
    if (row->hits == SkillHitRule::TIMED && row->background.at >= 0)
        return false;
    SpecialBackgroundOn(row->background.color, row->background.kind, row->background.unsided ? 1 : direction);
    return true;
}

// Starts the presentation that runs beside the clip, each coroutine with the number of the current
// use. StopRowScroll has to come before ScrollAt, because it raises scrollUse_ and would otherwise
// retire the scroll just started.
bool TableSkillPlay::ClipPresentation() {
    const bool background = RowBackground();
    if (const SkillPlayRow* row = Row(); row && !row->scroll.part.empty()) {
        StopRowScroll();
        StartCoroutine(ScrollAt(scrollUse_));
    }
    if (!shown_.empty())
        StartCoroutine(ShowChildren(shownUse_));
    if (const SkillPlayRow* row = Row(); row && row->localZoom.zoom > 0)
        StartCoroutine(LocalZoomAt(shownUse_));
    // Started under a name so that OneShot and SkillAction can stop it before the end step brings
    // the camera home.
    if (const SkillPlayRow* row = Row(); row && !row->cameraSteps.empty())
        StartCoroutine(std::string(kCameraSteps), CameraSteps(shownUse_));
    return background;
}

void TableSkillPlay::Bounce(const SkillBounce& bounce) const {
    if (bounce.distance <= 0)
        return;
    // A caster that does not face direction 1 takes enemyDirection when the row gives one; a
    // negative value there means the row's plain direction serves both sides.
    const int way = direction != 1 && bounce.enemyDirection >= 0 ? bounce.enemyDirection : bounce.direction;
    ss::CameraBounce(bounce.distance, bounce.seconds, bounce.count, way);
}

// Works on a copy of the steps, because the moments and lengths are adjusted to this use's targets
// while the row is shared by later uses. A step at 0.5 with atPerTarget 0.1 and three struck
// targets moves to 0.8.
engine::Routine TableSkillPlay::CameraSteps(int use) {
    const SkillPlayRow* row = Row();
    if (!row)
        co_return;
    std::vector<SkillCameraStep> steps = row->cameraSteps;
    const float struck = static_cast<float>(StruckCount());
    for (SkillCameraStep& step : steps) {
        step.at += step.atPerTarget * struck;
        step.seconds += step.secondsPerTarget * struck;
    }
    // The shift per target can change the order of the steps, so they are sorted after it. The
    // sort is stable, which keeps the row's order for steps that fall on one moment.
    std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    const double start = engine::Time::timeAsDouble();
    for (const SkillCameraStep& step : steps) {
        // Each step waits to its own moment since the clip started, so a frame's overshoot never adds up.
        if (const double left = start + step.at - engine::Time::timeAsDouble(); left > 1e-5)
            co_await engine::WaitForSeconds{static_cast<float>(left)};
        // A use that has ended (or a fallen caster) leaves the camera where the end step put it.
        if (use != shownUse_ || Halted())
            co_return;
        if (step.mainOnly && !isMainSkill)
            continue;
        // A step for each target is repeated in the same frame, as many times as there are targets
        // to strike, not spread over their strikes.
        const size_t times = step.eachTarget ? StruckCount() : 1;
        for (size_t k = 0; k < times; ++k)
            CameraStep(step);
    }
}

void TableSkillPlay::CameraStep(const SkillCameraStep& step) {
    float x = step.x;
    float y = step.y;
    // Subtracting the camera's x turns the wanted spot into a distance to move. With the target at
    // x 4, a share of 0.5 and the camera at 1, the move is 1.
    if (step.targetShare != 0 && MainTarget())
        x = su::TransformOf(MainTarget())->localPosition().x * step.targetShare - ss::CameraWorldX();
    const bool byTarget = step.targetX != 0 || step.targetY != 0;
    if (byTarget && MainTarget()) {
        const Vector3 at = su::TransformOf(MainTarget())->localPosition();
        x = at.x * step.targetX;
        y = at.y * step.targetY;
    }
    // A place taken from targetX or targetY is where the unit really stands, so it is not
    // mirrored; the row's own numbers are, when the step is sided.
    const float side = step.sided && !byTarget ? static_cast<float>(direction) : 1.0f;
    switch (step.kind) {
        case SkillCameraKind::ZOOM:
            ss::CameraZoom(step.seconds, step.size);
            break;
        case SkillCameraKind::MOVE:
            ss::CameraMove(Vector3{x * side, y, 0}, step.seconds);
            break;
        case SkillCameraKind::SHAKE:
            ss::CameraShake(step.size, step.seconds, step.axes, step.decay, step.count, step.step);
            break;
        case SkillCameraKind::ZOOM_AT:
            ss::CameraZoomInPos(ZoomPoint(step.point), step.seconds, step.size, step.point.raise, false);
            break;
        case SkillCameraKind::ZOOM_OUT:
            ss::CameraZoomOut(step.seconds);
            break;
        case SkillCameraKind::BOUNCE:
            Bounce(step.bounce);
            break;
        case SkillCameraKind::ZOOM_LOCAL:
            // This kind takes the row's x and y directly and does not use the values derived from
            // the target above.
            ss::CameraZoomInLocal(Vector3{step.x * side, step.y, 0}, step.seconds, step.size);
            break;
        case SkillCameraKind::JOLT:
            ss::CameraJolt(step.size, step.seconds);
            break;
    }
}

// movePoint_ is stored even when the row has no zoom, because ZoomPoint reads it later for the
// MOVE and CAMERA_LINE modes. It lies at seven tenths of the move position, so a move to x 100
// aims the camera at x 70.
void TableSkillPlay::ApproachZoom(MovePosition kind, const SkillMoveZoom& zoom) {
    movePoint_ = GetMovePosition(kind) * 0.7f;
    if (zoom.zoom > 0 && zoom.plainFirst)
        ss::CameraZoom(zoom.seconds, zoom.zoom);
    if (zoom.zoom > 0)
        ss::CameraZoomInPos(movePoint_, zoom.seconds, zoom.zoom, true, false);
}

// Puts away what the use has shown. Raising shownUse_ is the step that matters most: coroutines
// still waiting with the old number leave at their next check, so nothing appears after the parts
// have been parked.
void TableSkillPlay::ParkEffectPool() {
    StopRowScroll();
    // The copies of a child shown on the other targets were made for the use alone.
    for (auto& copy : eachCopies_)
        if (copy)
            engine::Destroy(copy.get());
    eachCopies_.clear();
    SkillPlayBG::ParkEffectPool();
    ++shownUse_;
    // What the end step left shown stays until its own moment; the rest of the use's parts go now.
    std::erase_if(pastEnd_, [this](const PastEnd& p) {
        if (p.running)
            return false;
        if (p.part)
            PutPartAway(p.part.get());
        return true;
    });
    const SkillPlayRow* row = Row();
    const size_t count = row ? row->shownChildren.size() : 0;
    for (size_t i = 0; i < shown_.size(); ++i) {
        engine::GameObject* child = shown_[i].get();
        // shown_ holds the row's children first and their enemy variants after them, so the
        // remainder leads back to the row's entry. With three children, entry 4 is the variant of
        // child 1. Both follow the same staysShown setting.
        if (!child || (count > 0 && row->shownChildren[i % count].staysShown))
            continue;
        // A part whose clock is still running is left alone; HidePastEnd puts it away when its
        // time comes.
        if (std::any_of(pastEnd_.begin(), pastEnd_.end(),
                        [child](const PastEnd& p) { return p.part.get() == child; }))
            continue;
        PutPartAway(child);
    }
}

// The part goes back under the play before its place is restored, because shownHome_ holds
// positions local to the play. A part that is not among the shown children is just switched off.
void TableSkillPlay::PutPartAway(engine::GameObject* part) {
    part->SetActive(false);
    for (size_t i = 0; i < shown_.size(); ++i) {
        if (shown_[i].get() != part)
            continue;
        // A child that stood on a unit, or was set down elsewhere, comes back to its place in the template.
        if (part->transform()->parent() != transform())
            part->transform()->SetParent(transform(), false);
        if (i < shownHome_.size())
            part->transform()->SetLocalPosition(shownHome_[i]);
        return;
    }
}

// Holds one entry per part: showing it again replaces the older entry. The clock is not started
// here but when the use ends, so `seconds` counts from that end and not from the moment the part
// appeared.
void TableSkillPlay::KeepPastEnd(engine::GameObject* part, float seconds) {
    if (!part)
        return;
    std::erase_if(pastEnd_, [part](const PastEnd& p) { return p.part.get() == part; });
    pastEnd_.push_back({engine::Ref<engine::GameObject>(part), seconds, false});
}

void TableSkillPlay::StartPastEndClocks() {
    // A use cut short leaves nothing behind: the park puts it all away.
    if (stopped_)
        return;
    ++pastEndUse_;
    for (PastEnd& p : pastEnd_) {
        if (p.running || !p.part)
            continue;
        p.running = true;
        StartCoroutine(HidePastEnd(p.part, p.seconds, pastEndUse_));
    }
}

// The clocks have to run before the base's end step begins. ParkEffectPool puts away the entries
// that are not running, so the other order would hide these parts together with the rest.
void TableSkillPlay::SkillEndReuse(float delay) {
    StartPastEndClocks();
    SkillPlayBG::SkillEndReuse(delay);
}

// Zero seconds hides the part without a wait. The entry leaves the list before the part is put
// away, so a later park treats the part like any other.
engine::Routine TableSkillPlay::HidePastEnd(engine::Ref<engine::GameObject> part, float seconds, int use) {
    if (seconds > 0)
        co_await engine::WaitForSeconds{seconds};
    // A later use has put it away already, and may be showing it again.
    if (use != pastEndUse_ || !part)
        co_return;
    std::erase_if(pastEnd_, [&part](const PastEnd& p) { return p.part.get() == part.get(); });
    PutPartAway(part.get());
}

// Called as a new use begins. Raising pastEndUse_ retires the clocks of the former use first in
// effect: one that wakes later finds a different number and cannot hide a part the new use is
// showing.
void TableSkillPlay::PutPastEndAway() {
    ++pastEndUse_;
    for (PastEnd& p : pastEnd_)
        if (p.part)
            PutPartAway(p.part.get());
    pastEnd_.clear();
}

// The scroll is stopped in both cases. A play with keepsSkillTimeScale_ set skips the base's
// handling, so anything added there does not reach such a play.
void TableSkillPlay::OnDisable() {
    StopRowScroll();
    if (!keepsSkillTimeScale_)
        SkillPlayBG::OnDisable();
}

// A different link value than 0 selects the linked clip when the row names one. The callers still
// check that the caster has the clip and fall back to IdleClip.
std::string_view TableSkillPlay::LoopClip() const {
    const SkillPlayRow* row = Row();
    if (row && !row->linkedLoopClip.empty() && caster && su::Link(caster) != 0)
        return row->linkedLoopClip;
    return row ? row->loopClip : IdleClip;
}

float TableSkillPlay::EndZoomOutSeconds() const {
    const SkillPlayRow* row = Row();
    return row ? row->endZoomOut : SkillPlayBG::EndZoomOutSeconds();
}

// Taken once and then kept. The other listed parts are given the same material, so a single
// running scroll moves them together.
void TableSkillPlay::TakeScrollMaterial() {
    const SkillPlayRow* row = Row();
    if (!row || row->scroll.part.empty() || scrollMaterial_)
        return;
    scrollMaterial_ = SkillTextureScroll::MaterialOf(PartAt(row->scroll.part));
    for (const std::vector<int>& path : row->scroll.sharing)
        SkillTextureScroll::Share(PartAt(path), scrollMaterial_);
}

// The pool's entries are copies of one child, so a path concerns them when it begins with that
// child, and the walk inside a copy starts at the second number. With hitEffectChild 2 the path 2,
// 0, 1 leads to child 0 of each copy and then to its child 1.
void TableSkillPlay::ShareScrollWithPool() {
    const SkillPlayRow* row = Row();
    if (!row || !scrollMaterial_ || row->hitEffectChild < 0)
        return;
    std::vector<std::vector<int>> paths = row->scroll.sharing;
    paths.push_back(row->scroll.part);
    for (const std::vector<int>& path : paths) {
        if (path.empty() || path.front() != row->hitEffectChild)
            continue;
        for (const auto& copy : effectPool) {
            engine::GameObject* part = copy.get();
            for (size_t k = 1; part && k < path.size(); ++k)
                part = path[k] >= 0 && path[k] < part->transform()->childCount()
                           ? part->transform()->GetChild(path[k])->gameObject()
                           : nullptr;
            SkillTextureScroll::Share(part, scrollMaterial_);
        }
    }
}

// The row's scroll is copied before the wait. StopRowScroll raises scrollUse_ even when nothing
// runs yet, and the comparison after the wait turns that into a cancel.
engine::Routine TableSkillPlay::ScrollAt(int use) {
    const SkillPlayRow* row = Row();
    if (!row)
        co_return;
    const SkillScroll scroll = row->scroll;
    if (scroll.at > 0)
        co_await engine::WaitForSeconds{scroll.at};
    // A use that has ended (or a fallen caster) before its moment does not scroll.
    if (use != scrollUse_ || isSkillEnd() || Halted())
        co_return;
    rowScroll_.Start(
        *this, scrollMaterial_,
        {.toX = scroll.toX, .toY = scroll.toY, .period = scroll.period, .unscaled = scroll.unscaled});
}

void TableSkillPlay::StopRowScroll() {
    // Counted either way, so a scroll still waiting for its moment never starts.
    ++scrollUse_;
    rowScroll_.Stop();
}

// Effects still under the play are destroyed with it. Those that Track placed under a unit are
// outside its hierarchy and need a call of their own, before the base's step.
void TableSkillPlay::OnDestroy() {
    // What still stands on a unit goes with the play, so nothing of it is left on the field.
    for (auto& effect : onUnits_)
        if (effect && !effect->transform()->IsChildOf(transform()))
            engine::Destroy(effect.get());
    onUnits_.clear();
    SkillPlayBG::OnDestroy();
}

// Lets an effect follow a bone of a unit. It does nothing without an effect, a unit, a bone name
// or a stage that is ready, so callers can pass a row's track without testing it.
void TableSkillPlay::Track(engine::GameObject* effect, const SkillTrack& track, BattleUnitCtr* on) {
    const bool staged = skillstage::Ready();
    if (!effect || !on || track.bone.empty() || !staged)
        return;
    // The bone's place is in its skeleton's space, so the effect stands under the unit while it follows.
    if (track.onTarget) {
        effect->transform()->SetParent(
            View(on)->skAni() ? View(on)->skAni()->transform() : su::TransformOf(on), true);
        onUnits_.emplace_back(effect);
    }
    std::string bone(track.bone);
    // A non-player caster can carry another name for this bone, as pelvisBone records, so rows can
    // say "Pelvis" for both sides.
    if (on == caster && bone == "Pelvis" && !pelvisBone.empty())
        bone = pelvisBone;
    // Asked after the effect may have changed its parent: under a unit it takes the caster's
    // direction, under a turned play object it takes 1.
    const float x = track.x * SideUnder(effect);
    if (track.xOnly)
        skillstage::TrackX(effect, on, bone, track.seconds, track.hideAtEnd, x, track.y, !track.scaled);
    else
        skillstage::Track(effect, on, bone, track.seconds, track.hideAtEnd, x, track.y, !track.scaled);
}

// The zoom's x is mirrored for the side. The mainOnly test stands before the wait, as the kind of
// skill does not change during a use.
engine::Routine TableSkillPlay::LocalZoomAt(int use) {
    const SkillPlayRow* row = Row();
    if (!row)
        co_return;
    const SkillLocalZoom z = row->localZoom;
    if (z.mainOnly && !isMainSkill)
        co_return;
    if (z.at > 0)
        co_await engine::WaitForSeconds{z.at};
    // A use that has ended (or a fallen caster) leaves the camera where the end step put it.
    if (use != shownUse_ || Halted())
        co_return;
    ss::CameraZoomInLocal(Vector3{z.x * static_cast<float>(direction), z.y, 0}, z.seconds, z.zoom);
}

// One zoom per clip, by precedence: a local zoom has its own coroutine and ends this at once, a
// point zoom comes next, and the row's plain zoom is used when neither is set. A beforeReady point
// zoom was done in Perform and also blocks the plain one.
void TableSkillPlay::ZoomForClip() {
    const SkillPlayRow* row = Row();
    if (!row || row->localZoom.zoom > 0)
        return;
    const SkillPointZoom& at = row->pointZoom;
    if (at.at != SkillZoomAt::NONE) {
        if (at.beforeReady)
            return;
        // A moment of up to 0.1 is taken as now, since this runs at or shortly after the clip's
        // start. A later one waits in PointZoomAt, counted from that start.
        if (at.moment > 0.1f)
            StartCoroutine(PointZoomAt(shownUse_));
        else if (!at.mainOnly || isMainSkill)
            ss::CameraZoomInPos(ZoomPoint(at), at.seconds, at.zoom, at.raise, false);
        return;
    }
    if (row->zoom > 0 && (!row->zoomMainOnly || isMainSkill))
        ss::CameraZoomInLocal(Vector3{row->zoomAt.x * static_cast<float>(direction), row->zoomAt.y, 0},
                              row->zoomSeconds, row->zoom);
}

// Runs once per hit, before the targets are struck. UNIT uses the weapon's own particle, PLACED
// replays a child of the play where it stands, and the remaining kinds send the play's particle
// through AttackFlash.
void TableSkillPlay::RowFlash() {
    const SkillPlayRow* row = Row();
    if (!row || row->flash == SkillFlash::NONE)
        return;
    if (row->flash == SkillFlash::UNIT) {
        AttackFlash(nullptr, row->flashDx);
        return;
    }
    if (row->flash == SkillFlash::PLACED) {
        engine::GameObject* placed = Child(row->flashChild);
        if (!placed)
            return;
        ss::EffectLayerSetting(placed, caster, 3);
        // Started over, so that a hit close behind the last one shows again.
        if (auto* particles = placed->GetComponent<engine::ParticleSystem>())
            particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        ss::PlayParticles(placed);
        return;
    }
    // The play's own particle flashes, but only for a caster that flashes at all.
    engine::GameObject* own = OwnFlash();
    if (own && su::AttackEffectObject(caster))
        AttackFlash(own, row->flashDx);
}

// Returns the child itself when it has a particle or has no children, and null when the row's
// child is missing.
engine::GameObject* TableSkillPlay::OwnFlash() const {
    const SkillPlayRow* row = Row();
    engine::GameObject* child = row ? Child(row->flashChild) : nullptr;
    // A muzzle that holds its flash: the particle is its first child.
    if (child && !child->GetComponent<engine::ParticleSystem>() && child->transform()->childCount() > 0)
        return child->transform()->GetChild(0)->gameObject();
    return child;
}

// Fills two parallel lists of twice the number of shown children. For n children, entry i is the
// normal part and entry n + i its enemy variant. The guard makes the later call from BuildPool
// harmless once Awake has bound them.
void TableSkillPlay::BindShownChildren() {
    const SkillPlayRow* row = Row();
    if (!row || !shown_.empty())
        return;
    // Bound and hidden before the pool takes its child, so the row's indices stay the template's.
    // The row's children, then each one's enemy-side variant (none where it has none): the side is only
    // known once the play is set up.
    shown_.reserve(2 * row->shownChildren.size());
    shownHome_.reserve(2 * row->shownChildren.size());
    for (int enemy = 0; enemy < 2; ++enemy)
        for (const SkillShownChild& c : row->shownChildren) {
            const int index = enemy ? c.enemyChild : c.child;
            engine::GameObject* child = index >= 0 ? Child(index) : nullptr;
            // `part` leads further down from the child; a step that does not exist makes the whole
            // path null.
            for (int k : c.part)
                child = child && k >= 0 && k < child->transform()->childCount()
                            ? child->transform()->GetChild(k)->gameObject()
                            : nullptr;
            if (child)
                child->SetActive(false);
            // Missing parts are stored too, so that the positions of the others still match the
            // row and shownHome_ keeps the same indices.
            shown_.emplace_back(child);
            shownHome_.push_back(child ? child->transform()->localPosition() : Vector3::zero);
        }
}

// Plays the row's shown children from one coroutine: their moments to show, hide, fade and stop
// are gathered in a list, sorted by time and worked through. Placing happens when a part shows and
// not in advance, because the units may have moved by then.
engine::Routine TableSkillPlay::ShowChildren(int use) {
    const SkillPlayRow* row = Row();
    if (!row)
        co_return;
    enum class Does { SHOW, HIDE, FADE, STOP };
    struct Moment {
        float at;
        SkillShownChild c;
        engine::Ref<engine::GameObject> child;
        Does does;
        size_t index;
    };
    std::vector<Moment> moments;
    const size_t count = row->shownChildren.size();
    for (size_t i = 0; i < count && i < shown_.size(); ++i) {
        // The enemy side uses the variant where one was bound and otherwise the normal part. The
        // index passed on stays that of the row's child in both cases.
        const bool variant = direction == -1 && count + i < shown_.size() && shown_[count + i];
        const engine::Ref<engine::GameObject>& bound = variant ? shown_[count + i] : shown_[i];
        if (!bound)
            continue;
        const SkillShownChild& c = row->shownChildren[i];
        BattleUnitView on = c.orderOnTarget ? MainTarget() : caster;
        if (c.order && on)
            ss::EffectLayerSetting(bound.get(), on, *c.order);
        moments.push_back({c.at, c, bound, Does::SHOW, i});
        // Hiding needs a moment later than the showing, while fading and stopping may share it.
        // With `at` 0.2, hideAt 0.2 is ignored but fadeAt 0.2 counts, and the stable sort keeps it
        // behind the showing because it was added after it.
        if (c.hideAt > c.at)
            moments.push_back({c.hideAt, c, bound, Does::HIDE, i});
        if (c.fadeAt >= c.at)
            moments.push_back({c.fadeAt, c, bound, Does::FADE, i});
        if (c.stopAt >= c.at)
            moments.push_back({c.stopAt, c, bound, Does::STOP, i});
    }
    // Applied after the orders above, so that a part marked overShown ends with its own fixed
    // order and not the one its parent has just received.
    if (engine::SkeletonAnimation* sk = su::SkeletonOf(caster))
        for (const SkillChildLayer& layer : row->childLayers)
            if (engine::GameObject* part = layer.overShown ? PartAt(layer.path) : nullptr)
                skillstage::LayerSetting(part, sk->sortingLayerName, layer.order);
    std::stable_sort(moments.begin(), moments.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
    const double start = engine::Time::timeAsDouble();
    for (Moment& m : moments) {
        // Each moment waits to its own time since the clip started, so a frame's overshoot never adds up.
        if (const double left = start + m.at - engine::Time::timeAsDouble(); left > 1e-5)
            co_await engine::WaitForSeconds{static_cast<float>(left)};
        // A late moment of a use that has ended shows nothing.
        if (use != shownUse_)
            co_return;
        engine::GameObject* child = m.child.get();
        if (!child)
            continue;
        if (m.does == Does::HIDE) {
            child->SetActive(false);
            continue;
        }
        if (m.does == Does::STOP) {
            if (auto* particles = child->GetComponent<engine::ParticleSystem>())
                particles->Stop();
            continue;
        }
        if (m.does == Does::FADE) {
            FadeParticles(child->transform()->childCount() > 0 ? child->transform()->GetChild(0)->gameObject()
                                                               : nullptr);
            continue;
        }
        const SkillShownChild& c = m.c;
        // Placed as it shows, so it stands on the main target of this use.
        const float side = SideUnder(child);
        // A local place may lie in the space of a turned play object, where SideUnder gives 1; the
        // other places are moved in their own terms and take the plain direction.
        const Vector3 offset{
            c.offset.x * (c.place == SkillChildPlace::LOCAL ? side : static_cast<float>(direction)),
            c.offset.y, c.offset.z};
        if (c.place == SkillChildPlace::MAIN_TARGET && MainTarget()) {
            child->transform()->SetPosition(su::TransformOf(MainTarget())->position());
            child->transform()->Translate(offset);
        } else if (c.place == SkillChildPlace::LOCAL) {
            child->transform()->SetLocalPosition(c.unsided ? c.offset : offset);
        } else if (c.place == SkillChildPlace::WORLD) {
            child->transform()->SetPosition(offset);
        } else if (c.place == SkillChildPlace::ORIGIN) {
            // Set to the world's origin first, whatever the play's own place is; the offset is
            // then added in local space on top of where that origin falls.
            child->transform()->SetPosition(Vector3::zero);
            child->transform()->SetLocalPosition(child->transform()->localPosition() +
                                                 (c.originSided ? offset : c.offset));
        } else if (c.place == SkillChildPlace::CASTER_BONE) {
            engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
            if (sk && sk->valid() && sk->HasBone(c.placeBone)) {
                const engine::BonePoint p = sk->skeleton()->BoneWorld(sk->skeleton()->FindBone(c.placeBone));
                child->transform()->SetLocalPosition(Vector3{p.x, p.y, 0});
            }
        }
        // Mirrors whatever local place the part has by now, whether from the template or from the
        // placing above: x 40 becomes -40. The depth is set to 0.
        if (c.homeTurned && direction == -1) {
            const Vector3 at = child->transform()->localPosition();
            child->transform()->SetLocalPosition({-at.x, at.y, 0});
        }
        // The older tween is killed before the scale goes to zero, or it would go on writing the
        // scale beside the new one. OutBack overshoots full size and then settles.
        if (c.springSeconds > 0 && child->transform()->childCount() > 0) {
            engine::Transform* first = child->transform()->GetChild(0);
            engine::DOKill(first);
            first->SetLocalScale(Vector3::zero);
            engine::DOScale(first, Vector3::one, c.springSeconds)->SetEase(engine::Ease::OutBack);
        }
        // Switching the part off and on again makes one that is still showing from an earlier
        // moment begin anew.
        if (c.restarts)
            child->SetActive(false);
        child->SetActive(true);
        if (c.hideAfterEnd >= 0)
            KeepPastEnd(child, c.hideAfterEnd);
        if (skillstage::Ready() && c.casterKeeps > 0 && caster)
            skillstage::ChildAndDestroyTime(child, su::TransformOf(caster), c.casterKeeps, true);
        if (c.growSeconds > 0) {
            engine::Transform* t = child->transform();
            // The part's own scale is recorded the first time it grows and reused afterwards. A
            // later use may find it in the middle of a growth, and reading the scale then would
            // make the wrong size permanent.
            const Vector3 own = ownScale_.try_emplace(child, t->localScale()).first->second;
            engine::DOKill(t);
            t->SetLocalScale(Vector3::one);
            engine::DOScale(t, own, c.growSeconds);
        }
        if (c.moveSeconds > 0)
            engine::DOLocalMove(child->transform(), Vector3{c.moveTo.x * side, c.moveTo.y, c.moveTo.z},
                                c.moveSeconds)
                ->SetEase(engine::Ease::Linear);
        if (c.turnSeconds > 0) {
            engine::DOLocalRotate(child->transform(), Vector3{0, 0, c.turnZ}, c.turnSeconds)
                ->SetRelative()
                .SetDelay(c.turnDelay)
                .SetEase(engine::Ease::Linear);
        }
        if (engine::SkeletonAnimation* figure = c.figureAfresh ? FigureOf(child) : nullptr) {
            // The flip is an initial setting, so the figure has to be initialised again for it to
            // take effect; that also clears its former animation, and the clip is set afterwards.
            figure->initialFlipX = direction == -1;
            figure->Initialize(true);
            if (!c.figureClip.empty() && figure->FindAnimation(c.figureClip))
                figure->SetAnimation(0, c.figureClip, false);
            if (c.figureFadeIn > 0) {
                // Starts invisible in the same frame. FigureAlpha also ends a fade left over from
                // an earlier use, which would otherwise overwrite the alpha.
                FigureAlpha(child, 0);
                FadeFigure(child, 1, c.figureFadeIn);
            }
        }
        if (c.figureOrder) {
            engine::Transform* t = child->transform();
            // The order goes to the child itself when it is a figure or has nothing below it, and
            // otherwise to its first child.
            FigureLayerFixed(FigureOf(child) || t->childCount() == 0 ? child : t->GetChild(0)->gameObject(),
                             *c.figureOrder);
        }
        // Follows the placing, since Track may move the part under the unit and keeps the world
        // place it has at that moment.
        Track(child, c.track, c.track.onTarget ? MainTarget() : caster);
        if (c.eachTarget && c.place == SkillChildPlace::MAIN_TARGET)
            ShowOnEachTarget(child, c);
        if (!c.targetCopy.bone.empty())
            CopyOntoMainTarget(child, c);
        OnChildShown(m.index, child);
    }
}

// Fades by tinting the particles' colour over lifetime from alpha 1 to 0 in half a second and then
// stops the system. The lambdas hold the object through a reference that goes null, because it can
// be destroyed while the tween runs.
void TableSkillPlay::FadeParticles(engine::GameObject* part) {
    engine::ParticleSystem* particles = part ? part->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!particles)
        return;
    engine::Ref<engine::GameObject> owner(part);
    auto tint = [owner](const float& alpha) {
        engine::ParticleSystem* p = owner ? owner->GetComponent<engine::ParticleSystem>() : nullptr;
        if (!p)
            return;
        const engine::Color c{1, 1, 1, alpha};
        p->colorOverLifetime = {.enabled = true, .start = c, .end = c};
    };
    auto fade = engine::Tweens::To<float>([] { return 1.0f; }, std::move(tint), 0.0f, 0.5f);
    // The getter gives a constant instead of the system's present alpha, so the start is set
    // explicitly.
    fade->ChangeStartValue(1.0f);
    fade->SetTarget(part->transform());
    fade->SetLink(part);
    fade->OnComplete([owner] {
        if (engine::ParticleSystem* p = owner ? owner->GetComponent<engine::ParticleSystem>() : nullptr)
            p->Stop();
    });
}

// Puts a second instance under the main target with a timer of its own, so neither ParkEffectPool
// nor the hiding of the original ends it. A use whose main target is the caster gets no copy.
void TableSkillPlay::CopyOntoMainTarget(engine::GameObject* child, const SkillShownChild& c) {
    if (!skillstage::Ready() || !MainTarget() || MainTarget() == caster)
        return;
    engine::Transform* on = su::TransformOf(MainTarget());
    engine::GameObject* copy = engine::Instantiate(child, on, {.localScale = Vector3::one});
    if (!copy)
        return;
    skillstaging::PartMade(this, copy);
    copy->transform()->SetLocalPosition(Vector3::zero);
    if (c.order)
        ss::EffectLayerSetting(copy, MainTarget(), *c.order);
    // One below the target's sorting order, so the first part is drawn behind the unit while the
    // copy's own order follows the row.
    if (copy->transform()->childCount() > 0)
        ss::EffectLayerOrder(copy->transform()->GetChild(0)->gameObject(),
                             su::SortingOrder(MainTarget()) - 1);
    copy->SetActive(true);
    skillstage::ChildAndDestroyTime(copy, on, c.targetCopy.seconds, true);
    SkillTrack track = c.targetCopy;
    track.onTarget = false;  // it already stands under the target, on a timer of its own
    Track(copy, track, MainTarget());
}

// The original already stands on the main target, so that unit is passed over and the others get
// copies. The copies are kept in eachCopies_, from which ParkEffectPool destroys them at the end
// of the use.
void TableSkillPlay::ShowOnEachTarget(engine::GameObject* child, const SkillShownChild& c) {
    const Vector3 offset{c.offset.x * static_cast<float>(direction), c.offset.y, c.offset.z};
    for (size_t i = 1; i < StruckCount() && i < targets.size(); ++i) {
        BattleUnitView target = TargetAt(i);
        if (!target || target == MainTarget())
            continue;
        engine::GameObject* copy =
            engine::Instantiate(child, transform(), {.localScale = child->transform()->localScale()});
        if (!copy)
            continue;
        eachCopies_.emplace_back(copy);
        if (c.order)
            ss::EffectLayerSetting(copy, c.orderOnTarget ? target : View(caster), *c.order);
        copy->transform()->SetPosition(su::TransformOf(target)->position());
        copy->transform()->Translate(offset);
        // The delay grows with the target's index: 0.1 apart shows the copy for index 2 after 0.2.
        // The copy is made and placed now but stays dark, so it appears where the target stood at
        // this moment.
        if (c.eachApart > 0) {
            copy->SetActive(false);
            StartCoroutine(ShowEachCopyLater(engine::Ref<engine::GameObject>(copy), c, KeptUnit(target),
                                             c.eachApart * static_cast<float>(i), shownUse_));
            continue;
        }
        copy->SetActive(true);
        Track(copy, c.track, c.track.onTarget ? target : View(caster));
    }
}

// The child's settings and the target handle are taken by value, because the caller's references
// are gone by the time the wait is over. The copy and the target are read again after it, as both
// may have been destroyed.
engine::Routine TableSkillPlay::ShowEachCopyLater(engine::Ref<engine::GameObject> copy, SkillShownChild c,
                                                  KeptUnit target, float delay, int use) {
    co_await engine::WaitForSeconds{delay};
    // A use that has ended shows nothing more.
    if (use != shownUse_ || !copy)
        co_return;
    copy->SetActive(true);
    Track(copy.get(), c.track, c.track.onTarget ? target.get() : caster);
}

// Follows a list of child numbers down from the play. The first goes through Child and so cannot
// land on the pool's root; an empty path or a missing step gives null.
engine::GameObject* TableSkillPlay::PartAt(const std::vector<int>& path) const {
    engine::GameObject* part = path.empty() ? nullptr : Child(path.front());
    for (size_t k = 1; part && k < path.size(); ++k)
        part = path[k] >= 0 && path[k] < part->transform()->childCount()
                   ? part->transform()->GetChild(path[k])->gameObject()
                   : nullptr;
    return part;
}

// Prepares the play's parts once. The order matters: children are bound and materials taken while
// the row's indices still fit, turning and layers come before the copies so that these inherit
// them, and the hits are counted before the pool's size depends on them.
void TableSkillPlay::BuildPool() {
    MirrorForSide();
    const SkillPlayRow* row = Row();
    if (!row || poolBuilt_)
        return;
    poolBuilt_ = true;
    if (row->playAt)
        transform()->SetLocalPosition(
            Vector3{row->playAt->x * static_cast<float>(direction), row->playAt->y, row->playAt->z});
    LinkedSkin();
    BindShownChildren();
    // The scrolled material is taken before the pool moves or copies its child.
    TakeScrollMaterial();
    // The fixed orders first, so the pool's copies take them too.
    if (engine::SkeletonAnimation* sk = su::SkeletonOf(caster))
        for (const SkillChildLayer& layer : row->childLayers)
            if (engine::GameObject* part = PartAt(layer.path))
                skillstage::LayerSetting(part, sk->sortingLayerName, layer.order);
    hitCount = CountHits();
    engine::Transform* parent = hitEffectRoot ? hitEffectRoot.get() : transform();
    SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
    if (row->hitEffectChild < 0 && !row->hitEffectTurns.empty() && prefabs) {
        // A block of the struck targets per hit, each of its hit's template; a missing one keeps its
        // place empty. A kept play lays out its blocks before it knows its targets: one for as many units
        // as a side fields, so every use finds its hit's template whatever its number of targets.
        const bool kept = row->kind == SkillPlayKind::PERSISTENT;
        // A one-shot play knows its targets by now and takes a block of that size. poolStride_ 0
        // tells PoolSlot to use the struck count, while a kept play records its fixed block.
        const size_t block = kept ? static_cast<size_t>(kMaxTargets) : std::max<size_t>(StruckCount(), 1);
        poolStride_ = kept ? block : 0;
        const size_t hits = static_cast<size_t>(std::max(hitCount, 1));
        for (size_t h = 0; h < hits; ++h) {
            const bool last = h + 1 == hits && !row->lastHitEffect.empty();
            // The templates take turns by hit: with two of them, hits 0 to 4 use the first,
            // second, first, second, first. When the row has a lastHitEffect, hit 4 of those five
            // uses that instead.
            engine::GameObject* turn = prefabs->CopyOf(
                last ? row->lastHitEffect : row->hitEffectTurns[h % row->hitEffectTurns.size()], parent);
            if (!turn) {
                // Empty entries fill the block, so the slots of the hits after it stay where
                // PoolSlot computes them. StrikeTarget finds a null there and shows no effect.
                effectPool.resize(effectPool.size() + block);
                continue;
            }
            if (row->mirror && direction == -1)
                ss::ReverseEffect(turn, true, true);
            CreateEffectPool(turn, static_cast<int>(block));
        }
        return;
    }
    engine::GameObject* first = nullptr;
    if (row->hitEffectChild >= 0) {
        // The enemy's own template is taken where the row has one; otherwise both sides share the
        // same child, turned below when the row asks for it.
        const bool enemy = direction == -1 && row->enemyHitEffectChild >= 0;
        first = Child(enemy ? row->enemyHitEffectChild : row->hitEffectChild);
        if (first)
            first->transform()->SetParent(parent, false);
    } else if (!row->hitEffect.empty()) {
        first = ss::CopySharedEffect(row->hitEffect, parent);
    }
    if (!first)
        return;
    if (row->mirror && direction == -1)
        ss::ReverseEffect(first, true, true);
    // Scaled before CreateEffectPool copies it. A value of 0 or less leaves the template's size.
    if (row->poolScale > 0)
        first->transform()->SetLocalScale(Vector3::one * row->poolScale);
    // One entry per target (and hit, unless the copies serve every hit), for as many units as a side fields.
    const int perTarget = row->pool == SkillPoolLayout::PER_HIT ? std::max(hitCount, 1) : 1;
    CreateEffectPool(first, perTarget * kMaxTargets);
    // Starts at entry 1, so the first entry keeps its part where the template has it. The others
    // get the row's place plus an offset drawn once here, which then holds for as long as the copy
    // lives.
    if (!row->copyPart.path.empty())
        for (size_t i = 1; i < effectPool.size(); ++i)
            if (engine::GameObject* part =
                    effectPool[i] ? PartUnder(effectPool[i], row->copyPart.path) : nullptr) {
                const SkillScatter& d = row->copyPart.drawn;
                const int x = Drawn(d.x0, d.x1);
                const int y = Drawn(d.y0, d.y1);
                part->transform()->SetLocalPosition(row->copyPart.at +
                                                    Vector3{static_cast<float>(x), static_cast<float>(y), 0});
            }
    ShareScrollWithPool();
}

// The whole life of a one-shot play. It idles until Init has supplied the units, and SkillEnd at
// the end destroys the play, so nothing has to be readied for another use.
engine::Routine TableSkillPlay::OneShot() {
    while (!isInit)
        co_await engine::NextFrame{};
    const SkillPlayRow* row = Row();
    // Nobody to strike: no ready phase, no hit, no callback; the play ends.
    if (!row || !mainTarget || !View(mainTarget)->gameObject() ||
        View(mainTarget)->gameObject()->destroyPending()) {
        SkillEnd(0);
        co_return;
    }
    BuildPool();
    ss::EffectTimeScale(gameObject(), !row->battleTimeEffects);
    co_await Perform();
    TestCasterAtEnd();
    if (!stopped_)
        co_await Closing();
    // The end step takes the camera home: a later moment of the row's camera work must not move it again.
    StopCoroutine(std::string_view{kCameraSteps});
    StopRowScroll();
    SkillEnd(row->endDelay);
}

// One use of a kept play. InitHitEffectRoot takes the caster's origin again and builds the pool at
// the first use. The end parks the effects for the next use instead of destroying them.
engine::Routine TableSkillPlay::SkillAction() {
    InitHitEffectRoot();
    co_await Perform();
    TestCasterAtEnd();
    if (!stopped_)
        co_await Closing();
    const SkillPlayRow* row = Row();
    StopCoroutine(std::string_view{kCameraSteps});
    StopRowScroll();
    SkillEndReuse(row ? row->endDelay : 0);
}

// Brings the caster back in view before the end step. appearsBack fades in a caster where it
// stands; fadeBack applies when the caster has really been moved, by a dash that is more than a
// zoom or by the row's move.
engine::Routine TableSkillPlay::Closing() {
    const SkillPlayRow* row = Row();
    if (row && row->appearsBack) {
        const double zoomed = engine::Time::time();
        if (isMainSkill)
            ss::CameraZoomOut(0.3f);
        ShowOtherUnits();
        if (CasterAlive())
            co_await View(caster)->AppearCharacter(false);
        // A caster without an hp bar appears at once: the zoom out still runs its course first.
        const double left = 0.3 - (engine::Time::time() - zoomed);
        if (isMainSkill && left > 0)
            co_await engine::WaitForSeconds{static_cast<float>(left)};
        co_return;
    }
    if (!row || !row->dash.fadeBack)
        co_return;
    const bool dashed = row->dash.to != SkillDashTo::NONE && !row->dash.zoomOnly;
    if (!dashed && row->move == MovePosition::None)
        co_return;
    if (!CasterAlive())
        co_return;
    if (isMainSkill || row->dash.fadeZoomAlways)
        ss::CameraZoomOut(row->dash.fadeZoomSeconds);
    co_await FadeBack();
}

engine::Routine TableSkillPlay::BackgroundOff(float delay) {
    // From the last hit's own moment (a timed step's), not from the frame it landed in.
    const double due = (strikeDueAt_ >= 0 ? strikeDueAt_ : engine::Time::timeAsDouble()) + delay;
    co_await engine::WaitForSeconds{std::max(static_cast<float>(due - engine::Time::timeAsDouble()), 0.0f)};
    SpecialBackgroundOff(0);
}

// Queues what follows the clip at the row's own moment instead of right at the clip's start. Both
// the back clip and the loop are checked on this caster, and a missing loop is replaced by
// IdleClip.
engine::Routine TableSkillPlay::QueueBackAt(float at) {
    co_await engine::WaitForSeconds{at};
    const SkillPlayRow* row = Row();
    engine::SkeletonAnimation* sk = caster ? su::SkeletonOf(caster) : nullptr;
    if (!row || !sk)
        co_return;
    const std::string_view loop = su::HasClip(caster, LoopClip()) ? LoopClip() : IdleClip;
    const bool back = !row->backClip.empty() && su::HasClip(caster, row->backClip);
    // A clip played alone holds its last pose: the back clip cuts in.
    if (row->clipAlone) {
        sk->SetAnimation(0, back ? row->backClip : loop, back ? row->backClipLoops : true);
        if (back)
            sk->AddAnimation(0, loop, true, 0);
        co_return;
    }
    if (back)
        sk->AddAnimation(0, row->backClip, row->backClipLoops, 0);
    sk->AddAnimation(0, loop, !row->loopOnce, 0);
}

// Changes the speed of the running clip at the given moments. The use number is noted here at the
// start, and a pace that comes after the end of that use is dropped.
engine::Routine TableSkillPlay::ClipPaces(engine::TrackEntryPtr entry, std::vector<SkillClipPace> paces) {
    const int use = shownUse_;
    // Each pace at its own moment since the clip started, so the frames the waits end on never add up.
    const double start = engine::Time::timeAsDouble();
    for (const SkillClipPace& pace : paces) {
        if (const double left = start + pace.at - engine::Time::timeAsDouble(); left > 1e-5)
            co_await engine::WaitForSeconds{static_cast<float>(left)};
        // A use that has ended leaves the caster's clips to the end step.
        if (use != shownUse_ || Halted())
            co_return;
        entry->SetTimeScale(pace.scale);
    }
}

// Has the other struck units play the row's clip and then return to what they were doing. The
// caster is left out, as it is playing its own clip.
engine::Routine TableSkillPlay::AllyClips(int use) {
    const SkillPlayRow* row = Row();
    if (!row)
        co_return;
    const std::string clip(row->allyClip);
    if (row->allyClipAt > 0)
        co_await engine::WaitForSeconds{row->allyClipAt};
    if (use != shownUse_ || Halted())
        co_return;
    for (size_t i = 0; i < StruckCount(); ++i) {
        BattleUnitView ally = TargetAt(i);
        engine::SkeletonAnimation* sk = ally && ally != caster ? su::SkeletonOf(ally) : nullptr;
        if (!sk || !sk->state())
            continue;
        const engine::TrackEntry* now = sk->state()->GetCurrent(0);
        // The name is copied before SetAnimation replaces the entry it belongs to. A unit without
        // the row's clip keeps its current one, which is queued again as a loop.
        const std::string playing = now && now->animation() ? now->animation()->name : std::string();
        if (su::HasClip(ally, clip))
            sk->SetAnimation(0, clip, false);
        if (!playing.empty())
            sk->AddAnimation(0, playing, true, 0);
    }
}

// For rows with a moment of their own for the attack end. LastHit and EndHit test the same
// attackEndAt and then leave the attack end to this coroutine.
engine::Routine TableSkillPlay::AttackEndAt(float at) {
    co_await engine::WaitForSeconds{at};
    su::SetSkillAttackEnd(caster);
}

// One use from the ready phase to the end of its hold. It resets the counters, holds the targets,
// shows the ready phase, moves the caster, starts the clip with its side coroutines and then
// either runs the timeline or waits while events strike. When it breaks off it sets stopped_,
// which the callers read to skip Closing.
engine::Routine TableSkillPlay::Perform() {
    const SkillPlayRow* row = Row();
    stopped_ = false;
    hitIndex = 0;
    PutPastEndAway();
    HoldTargets();
    if (!row)
        co_return;
    if (row->casterTests.atStart && !CasterAlive()) {
        stopped_ = true;
        co_return;
    }
    if (row->hideOthers)
        HideOtherUnits(!row->fadeTargets);
    if (row->cutInTime > 0)
        ss::SkillCutInHold(row->cutInTime);
    const float d = static_cast<float>(direction);
    if (row->readyZoomX != 0)
        ss::CameraZoomInLocal(Vector3{row->readyZoomX * d, 0, 0}, 0.3f, 0.9f);
    if (const SkillPointZoom& z = row->pointZoom;
        z.beforeReady && z.at != SkillZoomAt::NONE && (!z.mainOnly || isMainSkill))
        ss::CameraZoomInPos(ZoomPoint(z), z.seconds, z.zoom, z.raise, false);
    switch (row->ready) {
        case SkillReadyKind::NPC:
            co_await SkillReadyNPC("Ready", row->readyCentered);
            break;
        case SkillReadyKind::PLAYER:
            co_await SkillReady("Ready");
            break;
        case SkillReadyKind::NONE:
            break;
    }
    // The ready phase takes time, so the caster may have fallen in it. Nothing that moves the
    // caster or strikes has run yet.
    if (row->casterTests.afterReady && !CasterAlive())
        stopped_ = true;
    if (stopped_)
        co_return;
    if (row->move != MovePosition::None) {
        // Set before the move begins, so that a cancel in the middle of it also takes the caster
        // back.
        movesCaster = true;
        ApproachZoom(row->move, row->moveZoom);
        co_await MoveToPosition(row->move, "");
        StandAtGoal();
    }
    // A zoomOnly dash aims the camera at the goal and leaves the caster where it stands.
    if (row->dash.to != SkillDashTo::NONE && row->dash.zoomOnly)
        DashZoom(DashGoal());
    else if (row->dash.to != SkillDashTo::NONE)
        co_await Dash();
    if (skillSoundId != 0)
        ss::PlaySkillSFX(skillSoundId, 0);
    if (row->skillSound)
        PlaySkillSFX();
    // Noted before the clip starts, because an attack that already counts as ended would satisfy
    // the waiting loop below at its first test.
    const bool endedBefore = su::IsSkillAttackEnd(caster);
    // Counted and reset next to the clip's start, since the events of this clip are what hitIndex
    // counts. clipStartedAt_ is the zero point for UntilClipAt and for the hold.
    hitCount = CountHits();
    hitIndex = 0;
    clipStartedAt_ = engine::Time::timeAsDouble();
    engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
    if (sk && su::HasClip(caster, row->clip)) {
        trackEntry = sk->SetAnimation(0, row->clip, row->clipLoops);
        if (trackEntry && row->clipTimeScale != 1)
            trackEntry->SetTimeScale(row->clipTimeScale);
        // Timed rows do not listen to events, or their strikes would be dealt twice. The handler
        // holds the play through a reference that goes null, because the caster's track can
        // outlive the play.
        if (trackEntry && row->hits != SkillHitRule::TIMED) {
            engine::Ref<TableSkillPlay> self(this);
            trackEntry->Event.Add([self](engine::TrackEntry& e, const engine::SkeletonEvent& ev) {
                if (self)
                    self->OnAttackEvent(e, ev);
            });
        }
        if (row->backClipAt >= 0) {
            StartCoroutine(QueueBackAt(row->backClipAt));
        } else if (!row->clipAlone) {
            if (!row->backClip.empty() && su::HasClip(caster, row->backClip))
                sk->AddAnimation(0, row->backClip, row->backClipLoops, 0);
            sk->AddAnimation(0, su::HasClip(caster, LoopClip()) ? LoopClip() : IdleClip, !row->loopOnce, 0);
        }
        if (trackEntry && !row->clipPaces.empty())
            StartCoroutine(ClipPaces(trackEntry, row->clipPaces));
    }
    if (!row->allyClip.empty())
        StartCoroutine(AllyClips(shownUse_));
    const bool timed = row->hits == SkillHitRule::TIMED;
    bool backgroundShown = ClipPresentation();
    OnClipStart();
    if (row->attackEndAt >= 0)
        StartCoroutine(AttackEndAt(row->attackEndAt));
    if (row->rush.at >= 0)
        StartCoroutine(Rush());
    const double clipAt = clipStartedAt_;
    const float stepsLead = row->stepsWithClip ? 0.0f : kStepsLead;
    if (stepsLead > 0)
        co_await engine::WaitForSeconds{stepsLead};
    ZoomForClip();
    if (timed) {
        if (const float lead = StepsLead(); lead > 0) {
            // Counted from the clip's start where the steps are, so that the two waits do not add up
            // their frames.
            const float left = stepsLead + lead - static_cast<float>(engine::Time::timeAsDouble() - clipAt);
            co_await engine::WaitForSeconds{std::max(left, 0.0f)};
            if (Halted()) {
                stopped_ = true;
                co_return;
            }
        }
        // The steps' start as planned, not as the frames fell. TimedSteps adds the timeline's time
        // to it to know when a strike was due.
        stepsBegin_ = clipAt + stepsLead + StepsLead();
        if (row->poolAhead > 0 && !row->timed.empty())
            StartCoroutine(PoolAhead(shownUse_, row->timed.front().wait, TargetApart()));
        TimedRun run;
        // A negative impact means the callbacks come with the last hit and is passed on unchanged.
        // Otherwise it grows with the targets: 0.6 with 0.1 per target and three targets gives
        // 0.9. `called` starts true in the negative case, so the timeline leaves the callbacks
        // out.
        run.impact = row->impact < 0 ? row->impact
                                     : row->impact + row->impactPerTarget * static_cast<float>(StruckCount());
        run.called = run.impact < 0;
        run.shown = backgroundShown;
        // Counted from the clip's start, so that the frames the waits before them ended on never add up.
        SkillTimeline steps(SkillTimeline::Clock::REACHED);
        steps.CountsFrom(stepsBegin_);
        TimedSteps(steps, run);
        // The timeline's actions hold references to `run`, `steps` and this play's row, so the two
        // locals must stay alive until Run has finished; they live in this coroutine's frame.
        co_await steps.Run();
        // Back to negative, so that later code counts from the present again and not from an old
        // strike.
        strikeDueAt_ = -1;
        if (steps.Stopped())
            stopped_ = true;
        co_return;
    }
    const float clip = sk ? sk->AnimationDuration(row->clip) : 0.0f;
    if (row->afterAttackEnd >= 0) {
        // Until the attack has ended, by the clip's end and its half second at the latest. A caster whose
        // attack stood ended as the use began (no unit's skill routine started it) waits for the use's
        // last hit as well.
        const double until = engine::Time::timeAsDouble() + std::max(clip + 0.5f - stepsLead, 0.0f);
        auto ended = [this, endedBefore] {
            return su::IsSkillAttackEnd(caster) && (!endedBefore || (hitCount > 0 && hitIndex >= hitCount));
        };
        while (!ended() && engine::Time::timeAsDouble() < until)
            co_await engine::NextFrame{};
        if (ended())
            co_await engine::WaitForSeconds{row->afterAttackEnd};
        co_return;
    }
    // A hold in the row counts from the clip's start and replaces the clip's length. With a hold
    // of 2.0 and 0.15 gone by, 1.85 remains.
    const float hold = row->hold > 0 ? row->hold : clip + row->holdPastClip;
    co_await engine::WaitForSeconds{
        std::max(hold - static_cast<float>(engine::Time::timeAsDouble() - clipAt), 0.0f)};
}

// Sends the caster to the main target while its clip is running. The target is tested again after
// the wait and its place read then, so the caster goes to where the target stands now. The sorting
// order is taken relative to the target's.
engine::Routine TableSkillPlay::Rush() {
    const SkillPlayRow* row = Row();
    engine::Transform* t = caster ? su::TransformOf(caster) : nullptr;
    if (!row || !t || !MainTarget())
        co_return;
    const SkillRush rush = row->rush;
    if (rush.at > 0)
        co_await engine::WaitForSeconds{rush.at};
    if (Halted() || !MainTarget())
        co_return;
    movesCaster = true;
    su::SetSortingOrder(caster, su::SortingOrder(MainTarget()) + rush.order);
    su::SetHpBarDepth(caster);
    const Vector3 to = su::TransformOf(MainTarget())->localPosition() +
                       Vector3{rush.x * static_cast<float>(direction), 0, 0};
    engine::DOLocalMove(t, to, rush.seconds)->SetEase(engine::Ease::OutSine);
    ApproachZoom(MovePosition::Target_Front, rush.zoom);
}

// Each step's moment is counted from the step before (a spaced row's from its last strike), the background
// and the last hit's callbacks from the steps' start; each wait runs to its moment on the steps' own clock,
// so a wait's last frame never delays the next.
void TableSkillPlay::TimedSteps(SkillTimeline& timeline, TimedRun& run) {
    using Kind = SkillTimeline::Kind;
    using From = SkillTimeline::From;
    const SkillPlayRow* row = Row();
    if (!row)
        return;
    // Targets are struck one after another when the row gives a spacing or a lag; otherwise Hit
    // strikes them in a single frame. The actions below capture `timeline` and `run` by reference,
    // so both must outlive the run.
    const bool oneByOne = row->targetSpacing > 0 || row->targetLag > 0;
    const SkillBackground& background = row->background;
    // Each step's background, callbacks and strike (with one moment a target and the end of the hit when
    // one by one), then the hold's three.
    const size_t perStep = 3 + (oneByOne ? std::max<size_t>(StruckCount(), kMaxTargets) : 0);
    timeline.Reserve(row->timed.size() * perStep + 3);
    for (const SkillTimedHit& step : row->timed) {
        const float wait = step.wait;
        // Due before this step: the background, then the callbacks (which set the clock back to their own).
        timeline
            .FromAt(From::START, background.at, Kind::EFFECT,
                    [this, &run, &background] {
                        // An action that returns false stops the timeline, and Perform then sets
                        // stopped_. The steps behind it do not strike.
                        if (Halted())
                            return false;
                        SpecialBackgroundOn(background.color, background.kind,
                                            background.unsided ? 1 : direction);
                        run.shown = true;
                        return true;
                    })
            .When([&timeline, &run, &background, wait] {
                // Placed before the step it precedes. With the mark at 0.5 and a wait of 0.3, a
                // background at 0.7 is shown here, while one at 0.9 is left to the test of a later
                // step.
                return !run.shown && background.at <= timeline.Mark() + wait;
            });
        timeline
            .FromAt(From::START, run.impact, Kind::CALLBACK,
                    [this, &run] {
                        if (Halted())
                            return false;
                        // The callbacks run once: `called` is set here and tested before each of
                        // the following steps and in the closing part.
                        LastHit();
                        run.called = true;
                        return true;
                    })
            .When([&timeline, &run, wait] { return !run.called && run.impact <= timeline.Mark() + wait; })
            .Resets();
        // Steps of one moment strike in one frame.
        const float share = step.share;
        const int only = step.target;
        const int places = step.places;
        timeline
            .FromAt(From::MARK, wait, Kind::HIT,
                    [this, &run, &timeline, oneByOne, share, only, places] {
                        if (Halted())
                            return false;
                        // The planned moment of this strike, which BackgroundOff and HideHitPart
                        // count from in place of the frame's time.
                        strikeDueAt_ = stepsBegin_ + static_cast<double>(timeline.Reached());
                        if (!oneByOne) {
                            Hit(share, only, places);
                            return true;
                        }
                        // Steps past the counted hits strike nothing. The flag is kept in `run`
                        // because the following targets and the end of the hit are separate
                        // entries that have to know it.
                        run.striking = hitIndex < hitCount;
                        if (!run.striking)
                            return true;
                        RowFlash();
                        run.apart = TargetApart();
                        if (StruckCount() > 0)
                            StrikeTarget(0, share);
                        return true;
                    })
            .Marks();
        if (!oneByOne)
            continue;
        // Entries are laid out for at least kMaxTargets places, and the test when an entry is
        // reached drops those beyond the struck targets. Each waits `apart` from the strike before
        // it. EndHit follows as an entry of its own, so the hit is counted after its last target.
        for (size_t t = 1; t < std::max<size_t>(StruckCount(), kMaxTargets); ++t)
            timeline
                .FromAt(From::REACHED, 0, Kind::HIT,
                        [this, &timeline, t, share] {
                            strikeDueAt_ = stepsBegin_ + static_cast<double>(timeline.Reached());
                            StrikeTarget(t, share);
                        })
                .AtNow([&run] { return run.apart; })
                .When([this, &run, t] { return run.striking && t < StruckCount(); });
        timeline
            .FromAt(From::REACHED, 0, Kind::HIT,
                    [this, &timeline] {
                        strikeDueAt_ = stepsBegin_ + static_cast<double>(timeline.Reached());
                        EndHit();
                    })
            .When([&run] { return run.striking; });
        // A spaced row's next step counts from its last strike, a lagged row's from the step.
        if (row->targetSpacing > 0)
            timeline.MarksReached();
    }
    // The row's least hold after the last step, or until the row's hold (since the clip started) when later;
    // counted on from the callbacks when they come after the last step.
    timeline.FromAt(From::REACHED, 0, Kind::WAIT, [&run, &timeline, row] {
        // Worked out before a callback that comes late. With a hold of 2.0, a lead of 0.1 and 1.2
        // reached, 0.7 is left, and leastHold wins when it is longer. The waiting itself is the
        // last entry below.
        run.hold = std::max(row->leastHold,
                            row->hold - (row->stepsWithClip ? 0.0f : kStepsLead) - timeline.Reached());
    });
    timeline
        .FromAt(From::START, run.impact, Kind::CALLBACK,
                [this] {
                    // Reached when the callbacks' moment lies behind the last step, so they still
                    // run before the use ends, unless the play has been halted.
                    if (Halted())
                        return false;
                    LastHit();
                    return true;
                })
        .OneFrameAtLeast()
        .When([&run] { return !run.called; });
    timeline.FromAt(From::REACHED, 0, Kind::WAIT, [] {})
        .AtNow([&run] { return run.hold; })
        .OneFrameAtLeast()
        .When([&run] { return run.hold > 0; });
}

// The dash's end in the field's local space, read from the units' present places. BEFORE_TARGET
// adds the row's offset: a target at x 300 with -120 gives 180 for direction 1 and 420 for -1.
// TARGET_LINE keeps the caster's x and takes the target's y. Without a main target the caster's
// own place stands in for it.
Vector3 TableSkillPlay::DashGoal() const {
    const SkillPlayRow* row = Row();
    engine::Transform* t = caster ? su::TransformOf(caster) : nullptr;
    if (!row || !t)
        return Vector3::zero;
    const float side = static_cast<float>(direction);
    const Vector3 target = MainTarget() ? su::TransformOf(MainTarget())->localPosition() : t->localPosition();
    Vector3 to{row->dash.at.x * side, row->dash.at.y, 0};
    if (row->dash.to == SkillDashTo::TARGET_LINE)
        to = {t->localPosition().x, target.y, 0};
    if (row->dash.to == SkillDashTo::BEFORE_TARGET)
        to = target + to;
    return to;
}

// Computes the point of the dash's zoom and stores it before the mainOnly test, so later camera
// steps can use it even in a use that does not zoom here. With NONE nothing is stored.
void TableSkillPlay::DashZoom(Vector3 to) {
    const SkillPlayRow* row = Row();
    if (!row)
        return;
    const SkillPointZoom& z = row->dash.zoom;
    if (z.at == SkillZoomAt::NONE)
        return;
    Vector3 p = z.at == SkillZoomAt::DASH ? Vector3::zero : ZoomPoint(z);
    if (z.at == SkillZoomAt::DASH) {
        p = transform()->TransformPoint(to + Vector3{0, row->dash.zoomUp, 0}) -
            transform()->TransformPoint(Vector3{0, 120, 0});
        // Moves the point towards the main target by the given share: 0.5 puts it midway between
        // the dash's goal and the unit.
        if (row->dash.zoomOnTarget != 0 && MainTarget())
            p = p + (su::TransformOf(MainTarget())->position() - p) * row->dash.zoomOnTarget;
        p = p * z.toward;
        if (row->dash.zoomLine)
            p = {ss::CameraWorldX(), p.y, 0};
    }
    // Kept for the camera steps that come back to it once the caster stands elsewhere.
    dashPoint_ = p;
    if (z.mainOnly && !isMainSkill)
        return;
    ss::CameraZoomInPos(p, z.seconds, z.zoom, z.raise, false);
}

engine::Routine TableSkillPlay::Dash() {
    const SkillPlayRow* row = Row();
    engine::Transform* t = caster ? su::TransformOf(caster) : nullptr;
    if (!row || !t)
        co_return;
    const Vector3 to = DashGoal();
    movesCaster = true;
    if (engine::SkeletonAnimation* sk = su::SkeletonOf(caster); sk && su::HasClip(caster, RunClip))
        sk->SetAnimation(0, RunClip, true);
    DashZoom(to);
    const SkillDash& dash = row->dash;
    if (dash.cameraMoveSeconds > 0 && isMainSkill)
        ss::CameraMove(Vector3{dash.cameraMoveX, dash.cameraMoveY, 0}, dash.cameraMoveSeconds);
    // The move and the wait both run on real time, so a change of the battle's speed cannot pull
    // them apart.
    engine::DOLocalMove(t, to, 0.5f)->SetUpdate(true);
    co_await engine::WaitForSecondsRealtime{0.5f};
    // Sets the exact goal, since the wait may end a frame before the tween has written its last
    // step.
    t->SetLocalPosition(to);
    StandAtGoal();
}

// Runs after a move as well as after a dash. An order of 0 that is not relative to the target
// means no change. The hp bar's depth is set again because it goes with the sorting order.
void TableSkillPlay::StandAtGoal() {
    const SkillPlayRow* row = Row();
    if (!row || !caster)
        return;
    const SkillDash& dash = row->dash;
    if (dash.order != 0 || dash.orderOnTarget) {
        const int base = dash.orderOnTarget && MainTarget() ? su::SortingOrder(MainTarget()) : 0;
        su::SetSortingOrder(caster, base + dash.order);
        su::SetHpBarDepth(caster);
    }
}

void TableSkillPlay::OnAttackEvent(engine::TrackEntry&, const engine::SkeletonEvent& event) {
    const SkillPlayRow* row = Row();
    if (!row || stopped_ || !IsHit(event.name))
        return;
    // The two ALIVE rules drop strikes of a fallen caster; the plain ones let the events that are
    // left still strike.
    const bool aliveRule = row->hits == SkillHitRule::SKILL_ALIVE || row->hits == SkillHitRule::ANY_ALIVE;
    if (aliveRule && !CasterAlive())
        return;
    if (hitCount < 1)
        return;
    // The attack is divided evenly over the counted hits, so four hits deal a quarter each. The
    // test above also guards this division against a count of 0.
    Hit(1.0f / static_cast<float>(hitCount));
}

// Counts places in the list, not units still standing, so indices and pool slots do not shift when
// a target goes away during the use. Units that are gone are passed over when struck.
size_t TableSkillPlay::StruckCount() const {
    const SkillPlayRow* row = Row();
    const bool one = row && (row->firstTargetOnly || row->mainTargetOnly);
    return one ? std::min<size_t>(targets.size(), 1) : targets.size();
}

// One hit on the chosen targets. `only` picks a single index and a negative value means no choice.
// `places` is a set of bits by unit position: 5 strikes positions 0 and 2, and 0 means no
// restriction.
void TableSkillPlay::Hit(float share, int only, int places) {
    if (hitIndex >= hitCount)
        return;  // events past the counted ones strike nothing
    RowFlash();
    for (size_t i = 0; i < StruckCount(); ++i) {
        if (only >= 0 && static_cast<size_t>(only) != i)
            continue;
        BattleUnitView target = TargetAt(i);
        if (places != 0 && (!target || !(places & (1 << su::PositionOf(target)))))
            continue;
        StrikeTarget(i, share);
    }
    // Runs even when no target was struck, so that hitIndex still reaches hitCount and the end
    // callbacks come.
    EndHit();
}

// The time between two targets of one hit. Spacing goes before lag. A shared lag is the total for
// the targets, so 0.6 over three of them gives 0.2; the lower bound of one avoids dividing by
// zero.
float TableSkillPlay::TargetApart() const {
    const SkillPlayRow* row = Row();
    if (!row)
        return 0;
    if (row->targetSpacing > 0)
        return row->targetSpacing;
    if (!row->lagShared)
        return row->targetLag;
    return row->targetLag / static_cast<float>(std::max<size_t>(StruckCount(), 1));
}

// Shows the hit effects ahead of their strikes. With the first strike at 0.5, 0.2 between targets
// and 0.3 ahead, they appear at 0.2, 0.4 and 0.6. StrikeTarget leaves the showing out for such
// rows, so an effect is not started twice.
engine::Routine TableSkillPlay::PoolAhead(int use, float first, float apart) {
    const SkillPlayRow* row = Row();
    if (!row)
        co_return;
    // From the steps' own start, as the strikes they come ahead of.
    const double start = stepsBegin_;
    for (size_t i = 0; i < StruckCount(); ++i) {
        const float at = std::max(first + apart * static_cast<float>(i) - row->poolAhead, 0.0f);
        if (const double left = start + at - engine::Time::timeAsDouble(); left > 1e-5)
            co_await engine::WaitForSeconds{static_cast<float>(left)};
        // A use that has ended (or a fallen caster) shows nothing more.
        if (use != shownUse_ || Halted())
            co_return;
        BattleUnitView target = TargetAt(i);
        const size_t slot = PoolSlot(i);
        if (target && slot < effectPool.size() && effectPool[slot] && ShowsStrike(i))
            ShowStrike(i, target);
    }
}

// Tells whether this target is struck again later in the use. With timed steps for targets 0, 1, 0
// the second step is the last for target 1, but the first is not the last for target 0. A later
// step without a chosen target counts as striking it. For rows without timed steps the last hit
// decides.
bool TableSkillPlay::LastStrikeOf(size_t index) const {
    if (hitIndex + 1 >= hitCount)
        return true;
    // Timed steps that each strike one target: the target's last is the last that strikes it.
    const SkillPlayRow* row = Row();
    if (!row)
        return false;
    for (int k = hitIndex + 1; k < hitCount; ++k) {
        if (static_cast<size_t>(k) >= row->timed.size())
            return false;
        const int only = row->timed[static_cast<size_t>(k)].target;
        if (only < 0 || only == static_cast<int>(index))
            return false;
    }
    return true;
}

// A target that is gone takes nothing. The effect is shown first, then the damage dealt, then the
// hook and the target's callbacks run, so a callback sees the unit after its damage.
void TableSkillPlay::StrikeTarget(size_t index, float share) {
    const SkillPlayRow* row = Row();
    BattleUnitView target = TargetAt(index);
    if (!target)
        return;
    const bool shows = !row || row->pool != SkillPoolLayout::LAST_HIT || hitIndex + 1 >= hitCount;
    // Copies shown ahead of the strikes stand where they showed.
    const size_t slot = PoolSlot(index);
    const bool copy = slot < effectPool.size() && effectPool[slot];
    const bool unshown = row && std::find(row->unshownHits.begin(), row->unshownHits.end(), hitIndex) !=
                                    row->unshownHits.end();
    if (copy && shows && !unshown && (!row || row->poolAhead <= 0) && ShowsStrike(index))
        ShowStrike(index, target);
    if (!row || row->deals)
        DealDamage(target, HitAmount(target, attack * share));
    OnStrike(target);
    // Called at each strike, onTargetHit runs by itself; otherwise both target callbacks wait for
    // the last strike on this unit. LastHit knows of callbackOnStrike and does not call the
    // targets again.
    if (row && row->callbackOnStrike && row->targetCallbackEachHit) {
        if (onTargetHit)
            onTargetHit(target);
    } else if (row && row->callbackOnStrike && LastStrikeOf(index)) {
        if (onTargetHit)
            onTargetHit(target);
        if (onTargetHit2)
            onTargetHit2(target);
    }
}

// Shows the pooled effect of this hit on one target. Order and place are set before the effect is
// switched on, and following a bone or being handed over comes last, since those start from the
// place given here.
void TableSkillPlay::ShowStrike(size_t index, BattleUnitCtr* target) {
    const SkillPlayRow* row = Row();
    const size_t slot = PoolSlot(index);
    if (slot < effectPool.size() && effectPool[slot]) {
        engine::GameObject* fx = effectPool[slot];
        if (!row || !row->hitKeepsOrder)
            ss::EffectLayerSetting(fx, row && row->hitOrderOnCaster ? caster : target,
                                   row ? row->hitOrder : 3);
        if (row && row->hitPartBehind && fx->transform()->childCount() > 0)
            ss::EffectLayerOrder(fx->transform()->GetChild(0)->gameObject(),
                                 su::SortingOrder(target) - row->hitPartBelow);
        PlaceStrike(fx, index, target);
        if (row && row->hitsRestart)
            fx->SetActive(false);
        engine::GameObject* hidden =
            row && row->hitPartHiddenAfter > 0 ? PartUnder(fx, row->hitPartHidden) : nullptr;
        // Switched on again first, as an earlier showing of the same pool entry may have left this
        // part hidden.
        if (hidden)
            hidden->SetActive(true);
        fx->SetActive(true);
        if (hidden)
            StartCoroutine(HideHitPart(engine::Ref<engine::GameObject>(hidden), shownUse_));
        // The caster's own entry set at its place under the play stays there, on no bone and no timer.
        const bool keptAtCaster = row && target == caster && PlaceOf(*row, index).casterAt.has_value();
        // A kept play reuses its pool at once, so only a one-shot play's hits follow their targets.
        if (row && !keptAtCaster && row->kind == SkillPlayKind::ONE_SHOT && !row->hitTrack.bone.empty()) {
            SkillTrack track = row->hitTrack;
            track.onTarget = true;
            Track(fx, track, target);
        }
        if (skillstage::Ready() && row && !keptAtCaster && row->kind == SkillPlayKind::ONE_SHOT &&
            row->handedSeconds > 0) {
            // Its own timer ends it now, not the play.
            std::erase_if(onUnits_, [fx](const engine::Ref<engine::GameObject>& e) { return e.get() == fx; });
            // An effect still under the play goes to the target. One that Track has already placed
            // under a unit's skeleton stays with that parent.
            engine::Transform* on =
                fx->transform()->IsChildOf(transform()) ? su::TransformOf(target) : fx->transform()->parent();
            // Handed over in its parent's space: it stays where this hit put it.
            const Vector3 at = fx->transform()->position();
            skillstage::ChildAndDestroyTime(fx, on, row->handedSeconds, !row->handedGameTime);
            fx->transform()->SetPosition(at);
        }
    }
}

engine::Routine TableSkillPlay::HideHitPart(engine::Ref<engine::GameObject> part, int use) {
    const SkillPlayRow* row = Row();
    if (!row)
        co_return;
    // Counted from the strike's own moment (a timed step's, else now), not from the frame it landed in.
    const double due =
        (strikeDueAt_ >= 0 ? strikeDueAt_ : engine::Time::timeAsDouble()) + row->hitPartHiddenAfter;
    co_await engine::WaitForSeconds{std::max(static_cast<float>(due - engine::Time::timeAsDouble()), 0.0f)};
    if (part && use == shownUse_)
        part->SetActive(false);
}

// Follows child numbers below the given object. An empty path gives null and not the object
// itself, so a row without a path means no part.
engine::GameObject* TableSkillPlay::PartUnder(engine::GameObject* object, const std::vector<int>& path) {
    if (!object || path.empty())
        return nullptr;
    engine::Transform* t = object->transform();
    for (int k : path) {
        if (k < 0 || k >= t->childCount())
            return nullptr;
        t = t->GetChild(k);
    }
    return t->gameObject();
}

// The first fitting rule wins: fixed spots, then the caster's own place or bone, then an offset in
// the target's space, and last an offset from the target's position. Scale and spin are applied
// after any of them.
void TableSkillPlay::PlaceStrike(engine::GameObject* fx, size_t index, BattleUnitCtr* target) {
    const SkillPlayRow* row = Row();
    const SkillHitPlace* place = row ? &PlaceOf(*row, index) : nullptr;
    const float side = static_cast<float>(direction);
    engine::Transform* t = fx->transform();
    if (place && !place->fixed.empty() && place->fixedOnLine) {
        // Fixed spots take turns by hit: with two of them, hit 3 uses the second. Here the main
        // target gives the line, so its y is added and the row's x mirrored; the result is local
        // to the field and has to pass through the field's transform, as the effect has another
        // parent.
        const Vector3 at = place->fixed[static_cast<size_t>(std::max(hitIndex, 0)) % place->fixed.size()];
        const float y = MainTarget() ? su::TransformOf(MainTarget())->localPosition().y : 0.0f;
        const Vector3 local{at.x * side, at.y + y, at.z};
        engine::Transform* field = caster ? su::TransformOf(caster)->parent() : nullptr;
        if (field)
            t->SetPosition(field->TransformPoint(local));
        else
            t->SetLocalPosition(local);
    } else if (place && !place->fixed.empty()) {
        const Vector3 at = place->fixed[static_cast<size_t>(std::max(hitIndex, 0)) % place->fixed.size()];
        // The counterpart of the branch above: the main target gives the column instead of the
        // line, and its x is multiplied by the side.
        const float x = MainTarget() ? su::TransformOf(MainTarget())->localPosition().x * side : 0.0f;
        t->SetLocalPosition(at + Vector3{x, 0, 0});
    } else if (place && place->casterAt && target == caster) {
        t->SetLocalPosition(Vector3{place->casterAt->x * side, place->casterAt->y, place->casterAt->z});
    } else if (place && !place->casterTrack.bone.empty() && target == caster) {
        t->SetPosition(su::TransformOf(target)->position());
        Track(fx, place->casterTrack, caster);
    } else if (place && place->inTargetSpace) {
        // Goes through the target's transform, so the unit's own scale and turn affect the offset,
        // unlike the plain branch below.
        t->SetPosition(su::TransformOf(target)->TransformPoint(HitOffset(index)));
    } else {
        t->SetPosition(su::TransformOf(target)->position());
        t->Translate(HitOffset(index));
    }
    if (place && place->scale > 0)
        t->SetLocalScale(Vector3::one * place->scale);
    if (place && place->spun) {
        const Vector3 turn = t->localEulerAngles();
        t->SetLocalEulerAngles(Vector3{turn.x, turn.y, static_cast<float>(Drawn(0, 360))});
    }
}

// The last hit's place goes before the one for odd targets. Odd refers to the target's index, so
// the second and fourth targets use oddPlace.
const SkillHitPlace& TableSkillPlay::PlaceOf(const SkillPlayRow& row, size_t index) const {
    if (row.placesLast && hitIndex + 1 >= hitCount)
        return row.lastPlace;
    if (row.placesOdd && index % 2 == 1)
        return row.oddPlace;
    return row.hitPlace;
}

// Draws numbers when the place has a scatter, so call it once per strike: a second call at a hit
// that draws would give another spot. Without a row the offset is 75 upwards.
Vector3 TableSkillPlay::HitOffset(size_t index) const {
    const SkillPlayRow* row = Row();
    if (!row)
        return Vector3{0, 75, 0};
    const SkillHitPlace& place = PlaceOf(*row, index);
    Vector3 offset = place.offset;
    if (place.byPelvis && caster && !pelvisBone.empty()) {
        BattleUnitView target = TargetAt(index);
        engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
        const Vector3 pelvis = sk ? sk->BoneLocalPosition(pelvisBone) : Vector3::zero;
        // Either the caster's pelvis offset is added for whichever target is struck, or, with
        // pelvisOnCaster, just its x is, mirrored for the side and for the caster alone.
        if (!place.pelvisOnCaster)
            offset += Vector3{pelvis.x, pelvis.y, 0};
        else if (target == caster)
            offset += Vector3{pelvis.x * static_cast<float>(direction), 0, 0};
    }
    const std::vector<SkillScatter>& ranges = place.scatter;
    if (ranges.empty())
        return offset;
    if (drawnSpot_.size() <= index)
        drawnSpot_.resize(index + 1);
    // With drawEvery 3, hits 0, 3 and 6 draw and the hits between reuse the spot remembered for
    // this target. The list is widened above first, so the entry exists when it is read.
    if (place.drawEvery > 1 && std::max(hitIndex, 0) % place.drawEvery != 0)
        return offset + drawnSpot_[index];
    const SkillScatter& r = ranges[static_cast<size_t>(std::max(hitIndex, 0)) % ranges.size()];
    const int x = Drawn(r.x0, r.x1);
    const int y = Drawn(r.y0, r.y1);
    drawnSpot_[index] = Vector3{static_cast<float>(x), static_cast<float>(y), 0};
    return offset + drawnSpot_[index];
}

// Closes one hit after its targets. hitIndex still names this hit during the shake, the sounds,
// the callbacks and AfterHitStep; it is raised after them, and reaching hitCount sets off the
// steps of the last hit.
void TableSkillPlay::EndHit() {
    const SkillPlayRow* row = Row();
    const bool shakes = row && (row->pool != SkillPoolLayout::LAST_HIT || hitIndex + 1 >= hitCount);
    if (shakes && row->shake > 0) {
        if (row->jolt)
            ss::CameraJolt(row->shake, row->shakeSeconds);
        else
            ss::CameraShake(row->shake, row->shakeSeconds, 0, row->shakeDecay, 2, 0.02f);
    }
    if (row)
        Bounce(row->hitBounce);
    PlayHitSounds();
    const bool eachHit = row && row->targetCallbackEachHit;
    const bool callsEachHit = row && row->callbacksEachHit;
    if (callsEachHit) {
        if (onSkillEnd)
            onSkillEnd();
        if (onSkillEnd2)
            onSkillEnd2();
    }
    // With `callbackOnStrike` each target has been called back right after its own strike.
    if (eachHit && !row->callbackOnStrike && onTargetHit)
        for (size_t i = 0; i < held_.size(); ++i)
            if (BattleUnitView target = Standing(held_[i].get()))
                onTargetHit(target);
    AfterHitStep();
    ++hitIndex;
    if (hitIndex != hitCount)
        return;
    if (row && row->background.color >= 0 && row->background.offAfterLastHit >= 0)
        StartCoroutine(BackgroundOff(row->background.offAfterLastHit));
    // Three ways to finish. Rows that call back at each hit just end the attack here, rows with a
    // target callback per hit still owe the two end callbacks, and the remaining rows leave it to
    // LastHit unless the timeline has called it.
    if (callsEachHit) {
        // Every hit has called back already: the last one ends the attack alone.
        if (row->attackEndAt < 0 && row->lastHit != SkillLastHit::CALLBACKS_ONLY)
            su::SetSkillAttackEnd(caster);
    } else if (eachHit) {
        // A row whose last hit only ends the attack has called every target back at each hit.
        if (row->lastHit != SkillLastHit::END_ONLY) {
            if (onSkillEnd)
                onSkillEnd();
            if (onSkillEnd2)
                onSkillEnd2();
        }
        if (row->attackEndAt < 0)
            su::SetSkillAttackEnd(caster);
    } else if (!row || row->impact < 0) {
        // A row with a callback moment of its own has called back already.
        LastHit();
    }
    AfterLastHit();
}

// A sound with a delay goes through PlaySkillSFX, the others play at once. `scaled` picks the call
// without the second argument, so keep the two PlaySFX forms apart.
void TableSkillPlay::PlayHitSounds() {
    const SkillPlayRow* row = Row();
    if (!row)
        return;
    for (const SkillHitSound& sound : row->hitSounds) {
        if (sound.delay > 0)
            ss::PlaySkillSFX(sound.id, sound.delay);
        else if (sound.scaled)
            ss::PlaySFX(sound.id);
        else
            ss::PlaySFX(sound.id, 1);
    }
}

// The callbacks and the attack end of a use, in the order the row asks for. The order matters to
// the logic, which may react to the attack end before or after the callbacks. A row with
// attackEndAt leaves the attack end to AttackEndAt in every branch.
void TableSkillPlay::LastHit() {
    const SkillPlayRow* row = Row();
    const SkillLastHit order = row ? row->lastHit : SkillLastHit::CALLBACKS_THEN_END;
    if (row && row->callbackOnStrike) {
        // Each target has had its own callbacks with its strike.
        if (order == SkillLastHit::END_ONLY) {
            if (row->attackEndAt < 0)
                su::SetSkillAttackEnd(caster);
            return;
        }
        const bool endFirst = order == SkillLastHit::END_THEN_CALLBACKS && row->attackEndAt < 0;
        if (endFirst)
            su::SetSkillAttackEnd(caster);
        if (onSkillEnd)
            onSkillEnd();
        if (onSkillEnd2)
            onSkillEnd2();
        if (order == SkillLastHit::CALLBACKS_THEN_END && row->attackEndAt < 0)
            su::SetSkillAttackEnd(caster);
        return;
    }
    if (row && row->attackEndAt >= 0) {
        // The attack end comes at its own moment.
        if (order != SkillLastHit::END_ONLY)
            HeldCallbacks();
        return;
    }
    switch (order) {
        case SkillLastHit::CALLBACKS_THEN_END:
            HeldCallbacks();
            su::SetSkillAttackEnd(caster);
            break;
        case SkillLastHit::END_THEN_CALLBACKS:
            su::SetSkillAttackEnd(caster);
            HeldCallbacks();
            break;
        case SkillLastHit::CALLBACKS_ONLY:
            HeldCallbacks();
            break;
        case SkillLastHit::END_ONLY:
            su::SetSkillAttackEnd(caster);
            break;
    }
}

// The damage goes out with the caster's stats as held for this use. Without them nothing is dealt,
// although the effects and callbacks of the strike still run.
void TableSkillPlay::DealDamage(BattleUnitCtr* target, float amount) {
    if (casterData)
        su::OnDamageForSkill(target, caster, *casterData, amount, 0);
}

// Finds the pool entry for a target at the present hit. Layouts other than PER_HIT share one entry
// per target. Otherwise blocks follow each other by hit: with blocks of 3, hit 2 and target 1 give
// slot 7. poolCycle reuses the blocks, so with a cycle of 2 hit 5 takes block 1.
size_t TableSkillPlay::PoolSlot(size_t index) const {
    const SkillPlayRow* row = Row();
    if (row && row->pool != SkillPoolLayout::PER_HIT)
        return index;
    const size_t block = poolStride_ > 0 ? poolStride_ : StruckCount();
    const int hit =
        row && row->poolCycle > 0 ? std::max(hitIndex, 0) % row->poolCycle : std::max(hitIndex, 0);
    return static_cast<size_t>(hit) * block + index;
}

// Takes the caster home while it cannot be seen: it fades out, is moved and sorted back, and fades
// in again. fadedOut_ stays set for that span so that a cancel knows it has to make the caster
// visible.
engine::Routine TableSkillPlay::FadeBack() {
    if (!CasterAlive())
        co_return;
    // A cancel from here on takes it back too.
    movesCaster = true;
    fadedOut_ = true;
    co_await View(caster)->HideCharacter(false);
    su::TransformOf(caster)->SetLocalPosition(originPosition);
    su::SetSortingOrder(caster, originSortingOrder);
    su::SetHpBarDepth(caster);
    // The others come back as the caster starts to fade in, not once it has.
    ShowOtherUnits();
    co_await View(caster)->AppearCharacter(false);
    fadedOut_ = false;
}

// The caster is made visible before the base's cancel runs, because a fade back that was cut off
// would leave it hidden. The camera's running tweens are ended before the zoom out, so they do not
// pull against it.
void TableSkillPlay::OnSkillCancle() {
    if (fadedOut_ && caster)
        su::AppearCharacter(caster);
    SkillPlayBG::OnSkillCancle();
    // The base gives the camera back for a main skill only; a cancel leaves it as the end step would.
    if (!isMainSkill) {
        ss::CameraKillTweens();
        ss::CameraZoomOut(0.3f);
    }
}

engine::WaitForSeconds TableSkillPlay::UntilClipAt(float at) const {
    return engine::WaitForSeconds{
        std::max(at - static_cast<float>(engine::Time::timeAsDouble() - clipStartedAt_), 0.0f)};
}

engine::Routine TableSkillPlay::PointZoomAt(int use) {
    const SkillPlayRow* row = Row();
    if (!row)
        co_return;
    const SkillPointZoom z = row->pointZoom;
    // The row's zoom moment counts from the clip's start (this runs a lead after it).
    co_await UntilClipAt(z.moment);
    // A use that has ended (or a fallen caster) leaves the camera where the end step put it.
    if (use != shownUse_ || Halted() || (z.mainOnly && !isMainSkill))
        co_return;
    ss::CameraZoomInPos(ZoomPoint(z), z.seconds, z.zoom, z.raise, false);
}

engine::SkeletonAnimation* TableSkillPlay::FigureOf(engine::GameObject* part) {
    return part ? part->GetComponent<engine::SkeletonAnimation>() : nullptr;
}

void TableSkillPlay::FigureAlpha(engine::GameObject* figure, float alpha) {
    if (engine::SkeletonAnimation* sk = FigureOf(figure)) {
        // A fade still running would overwrite the alpha at its next step.
        engine::Tweens::Kill(sk);
        sk->SetAlpha(alpha);
    }
}

// Ends an older fade on the same figure first, as two would write the alpha in turns. The fade
// starts from the figure's present alpha, so set that before when another start is wanted.
void TableSkillPlay::FadeFigure(engine::GameObject* figure, float to, float seconds, float delay) {
    engine::SkeletonAnimation* sk = FigureOf(figure);
    if (!sk)
        return;
    engine::Tweens::Kill(sk);
    auto fade = engine::DOFade(sk, to, seconds);
    if (delay > 0)
        fade->SetDelay(delay);
}

// Places a figure in front of or behind a unit. Layer and order are read once, so a later change
// of the unit's order is not followed. A unit without a skeleton leaves the layer name as it was
// and still gives the order.
void TableSkillPlay::FigureLayerOn(engine::GameObject* figure, BattleUnitCtr* unit, int offset) {
    engine::SkeletonAnimation* sk = FigureOf(figure);
    if (!sk || !unit)
        return;
    if (engine::SkeletonAnimation* on = su::SkeletonOf(unit))
        sk->sortingLayerName = on->sortingLayerName;
    sk->sortingOrder = su::SortingOrder(unit) + offset;
}

// Takes the caster's layer but an order of its own, independent of where the caster is sorted.
// Without a caster's skeleton nothing changes, the order included.
void TableSkillPlay::FigureLayerFixed(engine::GameObject* figure, int order) const {
    engine::SkeletonAnimation* sk = FigureOf(figure);
    engine::SkeletonAnimation* own = caster ? su::SkeletonOf(caster) : nullptr;
    if (!sk || !own)
        return;
    sk->sortingLayerName = own->sortingLayerName;
    sk->sortingOrder = order;
}
