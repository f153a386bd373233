/*
 * Turns registered table rows into working skill logic, so that a plain skill needs a row and no
 * class of its own. Registration files each row under a class name; a TableSkillInfo created by
 * that name looks its row up and takes targets, play and impacts from it. SkillPlay makes or
 * reuses a play according to the row's shape and hands it two callbacks, which lead to
 * ApplyImpacts with callback number 1 or 2. Rows must be registered before a logic object is used,
 * since SkillPlay ends at once without one. The callbacks hold logic and units weakly, as either
 * may be gone by then.
 */
#include "battle/skills/SkillLogicForm.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "battle/BattleRandom.h"
#include "battle/buffs/BuffBG.h"
#include "battle/skills/NameTable.h"
#include "battle/skills/SkillPlayBG.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/units/BattleUnitView.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/BlockPool.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

namespace {

// Built at the first call, so registration does not depend on the order in which static objects
// start. RowOf hands out pointers into this table and Row() keeps them, so an entry must not move
// once it is in.
NameTable<SkillLogicRow>& Rows() {
    static NameTable<SkillLogicRow> rows;
    return rows;
}

// ApplyImpacts settles NONE and PREVIOUS before it asks for a rate, so their cases only complete
// the switch. A missing level row gives 0, which cannot beat the rate roll in RunBuffDice, so a
// diced impact then never lands.
float RateOf(const r_skill_level* level, ImpactDice dice) {
    if (!level)
        return 0;
    switch (dice) {
        case ImpactDice::NONE:
            return 100;
        case ImpactDice::BUFF1_RATE:
            return level->buff1_rate;
        case ImpactDice::BUFF2_RATE:
            return level->buff2_rate;
        case ImpactDice::BUFF3_RATE:
            return level->buff3_rate;
        case ImpactDice::VALUE2:
            return static_cast<float>(level->value2);
        case ImpactDice::BUFF1_TURN:
            return static_cast<float>(level->buff1_turn);
        case ImpactDice::PREVIOUS:
            return 0;
    }
    return 0;
}

// The index is the number in the column's name, 1 to 4. Another index or a missing level row gives
// 0; the impact is still carried out, with a zero amount.
float ValueOf(const r_skill_level* level, int index) {
    if (!level)
        return 0;
    switch (index) {
        case 1:
            return static_cast<float>(level->value1);
        case 2:
            return static_cast<float>(level->value2);
        case 3:
            return static_cast<float>(level->value3);
        case 4:
            return static_cast<float>(level->value4);
        default:
            return 0;
    }
}

// An object marked for destruction already counts as gone, so waits on it end and KeptPlay builds
// a new one without waiting for its removal.
bool Alive(const engine::Ref<engine::GameObject>& object) {
    return object && !object->destroyPending();
}

// The lists a use makes and drops: from pool blocks.
template <class T>
using ShortList = std::vector<T, engine::detail::PoolAllocator<T>>;

// A callback's units held weakly from the use's start; as it runs, those still in the field: a unit
// destroyed meanwhile takes nothing.
using HeldUnits = ShortList<KeptUnit>;
BattleUnitCtr* Standing(const KeptUnit& ref) {
    BattleUnitView unit = ref.get();
    return unit && unit->gameObject() && !unit->gameObject()->destroyPending() ? unit : nullptr;
}
// Whose roll passed in one impact, for a PREVIOUS impact after it: a few holders, so a short list.
using Rolls = ShortList<std::pair<const BattleUnitCtr*, bool>>;
bool RollOf(const Rolls& rolls, const BattleUnitCtr* holder) {
    for (const auto& [who, passed] : rolls)
        if (who == holder)
            return passed;
    return false;
}
// A holder listed more than once, as CASTER_PER_TARGET does with the caster, keeps only its last
// roll here. The separate per-position list in ApplyImpacts keeps the single results apart.
void SetRoll(Rolls& rolls, const BattleUnitCtr* holder, bool passed) {
    for (auto& [who, held] : rolls)
        if (who == holder) {
            held = passed;
            return;
        }
    rolls.emplace_back(holder, passed);
}

// The order is kept, so the first survivor moves to the front: of A, B and C with A destroyed, a
// plain callback's FIRST_TARGET impact goes to B.
SkillInfoBG::UnitList StandingOf(const HeldUnits& held) {
    SkillInfoBG::UnitList out;
    out.reserve(held.size());
    for (const KeptUnit& ref : held)
        if (BattleUnitView unit = Standing(ref))
            out.push_back(unit);
    return out;
}
}  // namespace

namespace skill_logic {

const SkillLogicRow* RowOf(std::string_view className) {
    auto it = Rows().find(className);
    return it == Rows().end() ? nullptr : &it->second;
}

}  // namespace skill_logic

void RegisterSkillLogicRows(std::span<const SkillLogicRow> rows) {
    auto& registry = engine::ComponentRegistry::Global();
    for (const SkillLogicRow& row : rows) {
        const std::string name = "A_" + std::to_string(row.id) + "Skill";
        // The table keeps its own copy of the row. Registering an equal row again changes nothing,
        // so the same list may be passed twice.
        auto [held, added] = Rows().try_emplace(name, row);
        // A second row under a taken id would make one family's skill silently the other's.
        if (!added && !(held->second == row))
            throw std::invalid_argument("RegisterSkillLogicRows: " + name +
                                        " is registered twice with different rows");
        // A class registered earlier under this name stays in charge of it; the row is stored all
        // the same and RowOf finds it.
        if (!registry.Contains(name))
            registry.Register<TableSkillInfo>(name);
    }
}

const SkillLogicRow* TableSkillInfo::Row() const {
    // A miss is not remembered: a lookup made before registration is tried again at the next call,
    // while a found row stays for the life of the object.
    if (!row_)
        row_ = skill_logic::RowOf(className());
    return row_;
}

std::string TableSkillInfo::PlayClassName(const SkillLogicRow& row) {
    // The row's own class name wins over the shape, so even a normal attack or common skill can
    // name a special play. Failing both, the name comes from the row's id and not from templateId:
    // a row with id 1234 and templateId 1200 shows the template of 1200 but runs SP_1234.
    if (!row.playClass.empty())
        return std::string(row.playClass);
    if (row.shape == SkillPlayShape::NORMAL_ATTACK)
        return "SP_NormalAttack";
    if (row.shape == SkillPlayShape::COMMON)
        return "SP_EnemyCommonSkill";
    return "SP_" + std::to_string(row.id);
}

void TableSkillInfo::SetHealSkill() {
    const SkillLogicRow* row = Row();
    isHealSkill = row && row->healSkill;
}

std::optional<TableSkillInfo::UnitList> TableSkillInfo::GetSkillRange() {
    const SkillLogicRow* row = Row();
    if (!row)
        return std::nullopt;
    // A range kind takes precedence over a range rule when a row gives both.
    if (row->range)
        return GetTargetRangeList(skillUseUnit, *row->range);
    if (row->rangeRule)
        return GetTargetUnitList(skillUseUnit, *row->rangeRule, 0);
    return std::nullopt;
}

std::optional<TableSkillInfo::UnitList> TableSkillInfo::GetTarget(BattleUnitCtr* chosen) {
    const SkillLogicRow* row = Row();
    if (!row || !chosen)
        return std::nullopt;
    switch (row->pick) {
        case SkillPick::NONE:
            return std::nullopt;
        case SkillPick::PICKED_ALONE:
            return UnitList{chosen};
        case SkillPick::PICKED_IGNORED:
            // The tap only confirms the use. The default rule is evaluated afresh here, so a rule
            // with random steps draws again and may choose other units than an earlier call did.
            return GetTarget();
    }
    return std::nullopt;
}

TableSkillInfo::UnitList TableSkillInfo::GetTarget() {
    const SkillLogicRow* row = Row();
    if (!row)
        return {};
    return GetTargetUnitList(skillUseUnit, row->target, row->count);
}

// Gives null only without a row or a parent; otherwise there is an object, from the template or
// empty. NAMED and COMMON shapes and rows with emptyObject never look for a template, so they
// cause no warning.
engine::GameObject* TableSkillInfo::MakeSkillObject(engine::Transform* parent) {
    const SkillLogicRow* row = Row();
    if (!row || !parent)
        return nullptr;
    // The template's slot and the empty object's name.
    const IdName named("PF_BS_Skill_", row->templateId ? row->templateId : row->id);
    engine::GameObject* object = nullptr;
    if (row->shape != SkillPlayShape::NAMED && row->shape != SkillPlayShape::COMMON && !row->emptyObject) {
        const std::string_view slot = named.view();
        SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
        SkillPrefabManagerBG::Slot model = prefabs ? prefabs->Get(slot) : nullptr;
        if (model) {
            object = engine::Instantiate(*model, parent, row->position, engine::Vector3::one);
            // Some rows use just one child of the template. The child must move to the new parent
            // before the copy is destroyed, or it would go with it. An index past the last child
            // leaves the object null, which leads to the warning and the empty object below.
            if (row->childIndex >= 0) {
                engine::Transform* whole = object->transform();
                engine::GameObject* child = row->childIndex < whole->childCount()
                                                ? whole->GetChild(row->childIndex)->gameObject()
                                                : nullptr;
                if (child) {
                    child->transform()->SetParent(parent, false);
                    // SetParent with false keeps the child's local values from inside the
                    // template, so position and scale are set again to match what a whole template
                    // gets.
                    child->transform()->SetLocalPosition(row->position);
                    child->transform()->SetLocalScale(engine::Vector3::one);
                }
                engine::Destroy(object);
                object = child;
            }
        }
        // Without its template the play still runs, on an empty object of the skill's name.
        if (!object)
            engine::Debug::LogWarning("TableSkillInfo: the skill template " + named.str() + " is missing");
    }
    if (!object) {
        object = engine::GameObject::Create(named.str(), parent);
        object->transform()->SetLocalPosition(row->position);
        object->transform()->SetLocalScale(engine::Vector3::one);
    }
    // Unshown, the play's figures still time its hits, but take their pose only when a bone is read.
    if (!BattleShown())
        for (engine::SkeletonAnimation* figure :
             object->GetComponentsInChildren<engine::SkeletonAnimation>(true))
            figure->poseShown = false;
    return object;
}

// A setting without a buff effect configures a hit play, one with it a buff play. A row without a
// setting leaves the play as its class made it.
void TableSkillInfo::ConfigurePlay(SkillPlayBG* play) const {
    const SkillLogicRow* row = Row();
    if (!play || !row || !row->setting)
        return;
    const SkillPlaySetting& s = *row->setting;
    if (s.buffEffect.empty()) {
        play->InitSkillSetting(s.hit, std::string(s.clip), true, s.move);
        return;
    }
    SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
    play->InitBuffEffectSetting(prefabs ? prefabs->Get(s.buffEffect) : nullptr, s.effectDelay,
                                std::string(s.clip), s.endDelay);
}

SkillPlayBG* TableSkillInfo::AddPlay(engine::GameObject* object) {
    const SkillLogicRow* row = Row();
    if (!row || !object)
        return nullptr;
    const std::string name = PlayClassName(*row);
    // The registry creates by name, so the cast is what proves that the class is a play. On null
    // the caller has to deal with the object, which stays alive here.
    auto* play = dynamic_cast<SkillPlayBG*>(object->AddComponent(name));
    if (!play)
        engine::Debug::LogWarning("TableSkillInfo: no play class " + name);
    return play;
}

// Carries out the row's impacts that belong to one callback, in row order. A given `only` narrows
// the target impacts to that unit, as the per-target hook and the one-play-per-target shape need.
// An empty target list ends it before anything happens, even for impacts on the caster, because
// the holders below read targets.front().
void TableSkillInfo::ApplyImpacts(const UnitList& targets, BattleUnitCtr* only, const r_skill_level* level,
                                  int callback) {
    const SkillLogicRow* row = Row();
    if (!row || targets.empty())
        return;
    SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
    Rolls rolled, lastRolled;
    ShortList<bool> landed, before;  // per holder, of this impact and of the one before it (withLast)
    ShortList<BattleUnitCtr*> holders;
    for (const SkillImpactRow& impact : row->impacts) {
        if (impact.callback != callback)
            continue;
        // Each impact's lists take over the last one's storage.
        std::swap(lastRolled, rolled);
        // The swaps come after the callback check, so "last" means the last impact of the same
        // callback in this call. After a swap the list holds results from two impacts ago, hence
        // the clearing. A first impact marked PREVIOUS or withLast finds empty lists and does not
        // land.
        rolled.clear();
        std::swap(before, landed);
        landed.clear();
        holders.clear();
        switch (impact.holder) {
            case ImpactHolder::TARGET:
                if (only)
                    holders.push_back(only);
                else
                    holders.assign(targets.begin(), targets.end());
                break;
            // Once per use: with the per-target hook, at the first target's call.
            case ImpactHolder::CASTER:
                if (!only || only == targets.front())
                    holders.push_back(skillUseUnit);
                break;
            case ImpactHolder::FIRST_TARGET:
                if (!only || only == targets.front())
                    holders.push_back(targets.front());
                break;
            case ImpactHolder::CASTER_PER_TARGET:
                // The caster is entered once per target, and each entry rolls for itself: three
                // targets give the caster three chances of the same effect.
                holders.assign(only ? 1 : targets.size(), skillUseUnit);
                break;
        }
        // Called only while this impact lands, so the row's name is read in place.
        const std::string_view effectClass = impact.effectClass;
        BattleUnitView::BuffClass make = [effectClass](engine::GameObject* go) -> BuffBG* {
            return dynamic_cast<BuffBG*>(go->AddComponent(effectClass));
        };
        engine::GameObject* model =
            impact.effectTemplate.empty() || !prefabs ? nullptr : prefabs->ModelOf(impact.effectTemplate);
        const float value = ValueOf(level, impact.value);
        for (size_t h = 0; h < holders.size(); ++h) {
            BattleUnitView holder = holders[h];
            // Entered before the null check so that a missing holder still takes up its place;
            // otherwise the positions a following withLast impact compares would shift.
            landed.push_back(false);
            if (!holder)
                continue;
            // withLast follows the last impact by position, PREVIOUS by unit. Say A and B are
            // targets and only A passed: a withLast impact on CASTER_PER_TARGET then reaches the
            // caster once, for A. PREVIOUS on a caster who is not a target finds no roll and
            // fails. Neither draws a number, so changing an impact between these and a die shifts
            // the battle's random stream.
            bool passes = true;
            if (impact.withLast)
                passes = h < before.size() && before[h];
            else if (impact.dice == ImpactDice::PREVIOUS)
                passes = RollOf(lastRolled, holder);
            else if (impact.dice != ImpactDice::NONE)
                passes = RunBuffDiceFromUseUnit(holder, RateOf(level, impact.dice));
            // Results taken over from the last impact are recorded too, so a chain of such impacts
            // keeps following the first roll.
            SetRoll(rolled, holder, passes);
            if (!passes)
                continue;
            landed.back() = true;
            // Turn points and healing take the value as percent: 30 becomes 0.3, or -0.3 for
            // points lost. The two strip acts pass it unscaled, as a whole number.
            switch (impact.act) {
                case ImpactAct::EFFECT:
                    View(holder)->BuffAdd(skillUseUnit, make, skillRefInfo, level, model);
                    break;
                case ImpactAct::TURN_POINTS:
                    View(holder)->TurnPointAdd_Special(value * 0.01f, holder == skillUseUnit, true);
                    break;
                case ImpactAct::TURN_POINTS_LOST:
                    View(holder)->TurnPointAdd_Special(-value * 0.01f, false, true);
                    break;
                case ImpactAct::HEAL:
                    View(holder)->HealByRatio(skillUseUnit, value * 0.01f);
                    break;
                case ImpactAct::STRIP_BUFFS:
                    View(holder)->StatUpAndBuffCancellation(static_cast<int>(value));
                    break;
                case ImpactAct::STRIP_DEBUFFS:
                    View(holder)->StatDownAndDebuffCancellation(static_cast<int>(value));
                    break;
            }
        }
    }
}

float TableSkillInfo::ExtraPower(const UnitList& /*targets*/, const r_skill_level* /*level*/) {
    const SkillLogicRow* row = Row();
    if (!row || !skillUseUnit || row->extraStat == ExtraPowerStat::NONE)
        return 0;
    // The caster's stats are read with buffs applied, at the moment of the call. A defence of 200
    // with a factor of 0.5 gives 100.
    const BattleUnitData stats = View(skillUseUnit)->AllBuffStatApply();
    switch (row->extraStat) {
        case ExtraPowerStat::NONE:
            return 0;
        case ExtraPowerStat::DEFENCE:
            return stats.defence * row->extraFactor;
        case ExtraPowerStat::MAX_HP:
            return stats.max_hp * row->extraFactor;
        case ExtraPowerStat::HP:
            return stats.hp * row->extraFactor;
    }
    return 0;
}

// Makes a callback without arguments. `only` is captured just to tell whether the callback was
// made for one unit and is never followed; the unit itself is reached through the weak `one`. The
// level row is held as a plain pointer, so the rows must outlive the play.
std::function<void()> TableSkillInfo::PlainImpact(const UnitList& captured, BattleUnitCtr* only,
                                                  const r_skill_level* level, int callback) {
    engine::Ref<TableSkillInfo> self(this);
    KeptUnit one(only);
    return engine::Pooled(
        [self, held = HeldUnits(captured.begin(), captured.end()), one, only, level, callback] {
            TableSkillInfo* logic = self.get();
            // The one unit a callback was made for is gone: nothing lands.
            BattleUnitView alone = Standing(one);
            if (!logic || (only && !alone))
                return;
            logic->ApplyImpacts(StandingOf(held), only ? alone : nullptr, level, callback);
        });
}

// Unlike PlainImpact, the struck unit arrives with each call, while the whole target list travels
// along so that ApplyImpacts can recognise the first target.
std::function<void(BattleUnitCtr*)> TableSkillInfo::TargetImpact(const UnitList& captured,
                                                                 const r_skill_level* level, int callback) {
    engine::Ref<TableSkillInfo> self(this);
    return engine::Pooled(
        [self, held = HeldUnits(captured.begin(), captured.end()), level, callback](BattleUnitCtr* u) {
            if (TableSkillInfo* logic = self.get())
                logic->ApplyImpacts(StandingOf(held), u, level, callback);
        });
}

// `targets` are the units the play shows and strikes, `captured` the ones the impacts reach; they
// differ when a row has playTargets or one play per target. The row is read unchecked, so call
// this only once a row is known to exist.
void TableSkillInfo::InitPlay(SkillPlayBG* play, UnitList targets, const UnitList& captured,
                              BattleUnitCtr* only, const r_skill_level* level) {
    const SkillLogicRow* row = Row();
    if (row->hook == ImpactHook::PER_TARGET)
        play->Init(skillUseUnit, std::move(targets), this, level, isMainSkill,
                   TargetImpact(captured, level, 1), TargetImpact(captured, level, 2), row->soundId);
    else
        play->Init(skillUseUnit, std::move(targets), this, level, isMainSkill,
                   PlainImpact(captured, only, level, 1), PlainImpact(captured, only, level, 2),
                   row->soundId);
}

void TableSkillInfo::SetTargets(SkillPlayBG* play, const UnitList& targets, const r_skill_level* level) {
    // The second callback has no TargetSetting form of its own; each use sets it afresh.
    if (Row()->hook == ImpactHook::PER_TARGET) {
        // A kept play still holds the callbacks of its last use, bound to that use's targets and
        // level. Both must be replaced together, or the second would act on the old units.
        play->TargetSetting(targets, TargetImpact(targets, level, 1));
        play->onTargetHit2 = TargetImpact(targets, level, 2);
    } else {
        play->TargetSetting(targets, PlainImpact(targets, nullptr, level, 1), nullptr, nullptr, nullptr);
        play->onSkillEnd2 = PlainImpact(targets, nullptr, level, 2);
    }
}

SkillPlayBG* TableSkillInfo::KeptPlay() {
    // For shapes that are not kept this only reports the play now running, if there is one, and
    // creates nothing.
    const SkillLogicRow* row = Row();
    SkillPlayBG* play = skillPlayCtr.get();
    if (!row || (row->shape != SkillPlayShape::KEPT && row->shape != SkillPlayShape::NORMAL_ATTACK))
        return play;
    // A kept skill is also rebuilt when its effect object is gone. A normal attack has no such
    // object, as it sits on the caster, so only a missing play counts there.
    if (!play || (row->shape == SkillPlayShape::KEPT && !Alive(goSkillPrefab)))
        play = MakeKeptPlay(UseLevel());
    return play;
}

SkillPlayBG* TableSkillInfo::MakeKeptPlay(const r_skill_level* level) {
    const SkillLogicRow* row = Row();
    if (!row || !skillUseUnit)
        return nullptr;
    engine::GameObject* object = nullptr;
    if (row->shape == SkillPlayShape::NORMAL_ATTACK) {
        object = View(skillUseUnit)->gameObject();  // the normal attack lives on the caster's own object
    } else {
        // The effect object is reused while it lives, so making a lost play again does not leave a
        // second object under the caster.
        if (!Alive(goSkillPrefab))
            goSkillPrefab = MakeSkillObject(View(skillUseUnit)->transform());
        object = goSkillPrefab.get();
    }
    SkillPlayBG* play = AddPlay(object);
    skillPlayCtr = play;
    if (!play)
        return nullptr;
    // The short Init lays out a buff play's copies from the configured effect, so the configuration comes
    // first, also for a play made again.
    ConfigurePlay(play);
    play->Init(skillUseUnit, this, level, row->soundId);
    return play;
}

// The targets come by value because the routine goes on over many frames, after the caller's list
// may be gone. One-use shapes end with their object, kept shapes with the play's own end signal.
engine::Routine TableSkillInfo::SkillPlay(UnitList targets) {
    const SkillLogicRow* row = Row();
    if (!row || !skillUseUnit)
        co_return;
    const r_skill_level* level = UseLevel();
    switch (row->shape) {
        case SkillPlayShape::TEMPLATE:
        case SkillPlayShape::NAMED:
        case SkillPlayShape::COMMON: {
            // This object serves one use. The wait below ends only when it is destroyed, and
            // nothing here does that once the play has started, so the play has to see to it.
            engine::Ref<engine::GameObject> object(MakeSkillObject(View(skillUseUnit)->transform()));
            SkillPlayBG* play = AddPlay(object.get());
            skillPlayCtr = play;
            if (!play) {
                // Without a play nobody would remove the object, and it would stay under the
                // caster.
                if (object)
                    engine::Destroy(object.get());
                co_return;
            }
            ConfigurePlay(play);
            if (row->shape == SkillPlayShape::COMMON)
                PrepareCommonPlay(play);
            // playTargets changes only what the play works on; the impacts still go to the use's
            // own targets, which is why the list is copied and not moved.
            UnitList shown =
                row->playTargets ? GetTargetUnitList(skillUseUnit, *row->playTargets, 0) : targets;
            InitPlay(play, std::move(shown), targets, nullptr, level);
            // Asked each frame where a frame's step would look, without waking the routine.
            engine::WaitWhile playing([&object] { return Alive(object); });
            co_await playing;
            OnSkillPlayEnd(targets);
            skillPlayCtr = nullptr;
            co_return;
        }
        case SkillPlayShape::PER_TARGET: {
            // One object per target, started a frame apart, so three targets start over three
            // frames. The list keeps them all, since skillPlayCtr can name only the latest. An
            // object that could not be made or got no play does not count as alive and so does not
            // hold up the end.
            std::vector<engine::Ref<engine::GameObject>> objects;
            for (BattleUnitView target : targets) {
                engine::Transform* parent =
                    row->underTarget && target ? target->transform() : View(skillUseUnit)->transform();
                engine::Ref<engine::GameObject> object(MakeSkillObject(parent));
                if (SkillPlayBG* play = AddPlay(object.get())) {
                    skillPlayCtr = play;
                    // Each play strikes its one target; the callbacks see the whole use, so an
                    // effect of the caster or the first target lands once.
                    InitPlay(play, UnitList{target}, targets, target, level);
                } else if (object) {
                    engine::Destroy(object.get());
                }
                objects.push_back(object);
                co_await engine::NextFrame{};
            }
            // Sounds once for the whole use, after the last object has been started and its frame
            // has passed, and without waiting for the plays to end.
            if (row->afterObjectsSoundId != 0)
                skillscene::PlaySFX(row->afterObjectsSoundId, 1);
            engine::WaitWhile playing(
                [&objects] { return std::any_of(objects.begin(), objects.end(), Alive); });
            co_await playing;
            skillPlayCtr = nullptr;
            co_return;
        }
        case SkillPlayShape::KEPT:
        case SkillPlayShape::NORMAL_ATTACK: {
            SkillPlayBG* play = KeptPlay();
            if (!play)
                co_return;
            // The new targets and callbacks must be in place before Invoke, or the play would run
            // with those of its last use.
            SetTargets(play, targets, level);
            Invoke(play, targets, level);
            // Held weakly: if the play is destroyed with its object during the wait, the condition
            // turns false instead of reading a dead play. skillPlayCtr is left set, because the
            // next use takes the same play again.
            engine::Ref<SkillPlayBG> held(play);
            engine::WaitWhileRung playing(play->skillEndBell(),
                                          [&held] { return held && !held->isSkillEnd(); });
            co_await playing;
            co_return;
        }
        case SkillPlayShape::NONE:
            // With no play to time them, both callbacks' impacts land at once, the first before
            // the second. They are separate calls, so an impact of the second cannot follow a roll
            // of the first.
            ApplyImpacts(targets, nullptr, level, 1);
            ApplyImpacts(targets, nullptr, level, 2);
            co_return;
    }
}
