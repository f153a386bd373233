// The skills of the family whose steps do not fit a row: each derives from the form's class, keeps its
// row and overrides only its own steps.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "battle/BattleRandom.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/MarkKinds.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillStage.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/master/SkillRecords.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "skills/211/Family211.h"
#include "skills/211/Flights211.h"
#include "skills/211/OlderPlays211.h"
#include "skills/211/Plays211.h"
#include "skills/TickingEffect.h"

namespace family211 {
namespace {

using UnitList = SkillInfoBG::UnitList;

// Tells a live object from one that is gone: a Ref that has become null and an object already
// marked for destruction both count as gone. PlayOn polls it to learn when its play has ended.
bool Alive(const engine::Ref<engine::GameObject>& object) {
    return object && !object->destroyPending();
}

// Compares units by pointer in a linear search, so two entries match only when they are the same
// unit object. An empty list gives false.
bool Holds(const UnitList& list, const BattleUnitCtr* u) {
    return std::find(list.begin(), list.end(), u) != list.end();
}

}  // namespace

// Replaces the base's start by a routine, because the row cannot be built until Init has given the
// play its targets. The base's own playing is reached later through OneShot.
void DrawnVolleysPlay::Start() {
    StartCoroutine(DrawThenPlay());
}

// Waits for the set-up, draws N once, builds this use's row from it and only then plays.
// Subclasses shape the result through Low, High, Gap and Steps without touching this order.
engine::Routine DrawnVolleysPlay::DrawThenPlay() {
    while (!isInit)
        co_await engine::NextFrame{};
    const SkillPlayRow* row = Row();
    // No draw for a use that strikes nobody: the one-shot road ends it at once.
    if (row && mainTarget && mainTarget->gameObject() && !mainTarget->gameObject()->destroyPending()) {
        // High() is exclusive: bounds 2 and 6 give two to five volleys, 2 and 5 give two to four.
        // The draw comes from the battle's stream, so an added or dropped draw here would shift
        // the draws that follow on it.
        drawnHits = skillunit::Random(caster).Range(Low(), High());
        // Works on a copy, so the row that Row() returned keeps its own steps for other uses.
        drawnRow_ = *row;
        drawnRow_->timed.clear();
        // The first volley at the row's first step; a use that holds on ends when the row's would.
        const float first = row->timed.empty() ? 0.3f : row->timed.front().wait;
        // Steps is virtual: SP_211054 and SP_211058 work out their own first moment and ignore
        // `first`, while the base puts its first volley there.
        drawnRow_->timed = Steps(drawnHits, first);
        // The end is worked out from the untouched row, not from the copy, so it does not move
        // with the number of volleys drawn.
        if (row->hold > 0)
            EndAt(*drawnRow_, UseEnd(*row));
        // What is handed over is a pointer into the member, so drawnRow_ must stay filled and
        // unchanged while the play uses it. A local copy would be gone too early.
        UseRow(&*drawnRow_);
    }
    // Runs in both cases: with the drawn row when a draw was made, otherwise with the row as it
    // stood.
    co_await OneShot();
}

std::vector<SkillTimedHit> DrawnVolleysPlay::Steps(int n, float first) const {
    std::vector<SkillTimedHit> steps;
    for (int i = 0; i < n; ++i)
        steps.push_back({i == 0 ? first : Gap(n), 1.0f});
    return steps;
}

// Splits N over the three stages; since (n + 1) / 2 + n / 2 is n in whole numbers, the three runs
// add up to N. For 5 they are 2, 2 and 1: 0.8, 1.0, 1.05, 1.25, 1.45. For 2 the first run is
// empty, which leaves 1.05 and 1.45.
std::vector<float> SP_211054::VolleyMoments(int n) {
    const int runs[3] = {(n + 1) / 2 - 1, n / 2, 1};
    std::vector<float> at;
    for (int s = 0; s < 3; ++s)
        for (int v = 0; v < runs[s]; ++v)
            at.push_back(kStages[s] + kGap * static_cast<float>(v));
    // Steps subtracts each moment from the next, so the list must rise or a wait would turn
    // negative. Up to N = 5 it already does; from N = 7 the first run (0.8, 1.0, 1.2) would
    // overtake the second's start at 1.05.
    std::sort(at.begin(), at.end());
    return at;
}

// Turns the moments, which count from the clip's start, into waits between steps. For N = 3 the
// moments 0.8, 1.05 and 1.45 become 0.7, 0.25 and 0.4. The row's first step plays no part, as the
// stages fix the times.
std::vector<SkillTimedHit> SP_211054::Steps(int n, float /*first*/) const {
    // The timed steps begin 0.1 s after the clip.
    std::vector<SkillTimedHit> steps;
    float clock = 0.1f;
    for (float at : VolleyMoments(n)) {
        // Subtracting the running clock gives the wait since the step before; for the first step
        // that is the 0.1 s at which the steps begin.
        steps.push_back({at - clock, 1.0f});
        clock = at;
    }
    return steps;
}

// For N = 4 the gap is 0.3 and the first wait 0.6 + 0.3 - 0.1 = 0.8, so the waves strike 0.9, 1.2,
// 1.5 and 1.8 s into the clip. Whatever N is, the last wave falls at kStorm + kSpan = 1.8 s.
std::vector<SkillTimedHit> SP_211058::Steps(int n, float /*first*/) const {
    // The timed steps begin 0.1 s after the clip.
    return DrawnVolleysPlay::Steps(n, kStorm + Gap(n) - 0.1f);
}

// The pierce is stored before the base's set-up runs, so it is in place by the time the play
// counts as initialised and DealDamage can be reached. The base is given an empty callback and 0
// for its last two arguments.
void SP_211058::Init(BattleUnitCtr* who, UnitList list, SkillInfoBG* logic, const r_skill_level* row,
                     bool mainSkill, float pierce) {
    defencePierce = pierce;
    SkillPlayBG::Init(who, std::move(list), logic, row, mainSkill, Action{}, 0);
}

// Sends the hit down the defence-piercing road with this play's share. casterData is dereferenced
// for the call, so a hit without a target or without caster data is dropped.
void SP_211058::DealDamage(BattleUnitCtr* target, float amount) {
    if (target && casterData)
        target->OnDefencePireceDamageForSkill(caster, *casterData, amount, defencePierce);
}

namespace {

// The effect plays of skill 271030 on each ally, then the speed-up of the first level's row.
class A_211023Skill : public OldParticleSkill {
  protected:
    // Gives a pointer into the list's first entry, which the list goes on owning, or null when the
    // list is empty.
    const r_skill_level* EffectLevel() override {
        return skillLevelList.empty() ? nullptr : skillLevelList.front().get();
    }
};

// A count of 1 to 3 drawn at each call.
class RandomCountSkill : public TableSkillInfo {
  public:
    // Range leaves out its upper bound, so 1 and 4 give one, two or three. Two calls in one use
    // can return different numbers of targets and take two draws from the stream, so a caller that
    // needs one stable list has to keep it.
    UnitList GetTarget() override {
        const int count = skillunit::Random(skillUseUnit).Range(1, 4);
        return GetTargetUnitList(skillUseUnit, Row()->target, count);
    }
};

// A picked unit outside the rule's targets takes the place of one of them drawn at random (at most
// three in all); a pick among them leaves the rule's list.
class PickJoinsSkill : public TableSkillInfo {
  public:
    // Without a pick it returns no list at all (nullopt), which is different from an empty list of
    // targets. With a pick, the rule's own list is fetched first and then adjusted.
    std::optional<UnitList> GetTarget(BattleUnitCtr* chosen) override {
        if (!chosen)
            return std::nullopt;
        UnitList list = GetTarget();
        if (Holds(list, chosen))
            return list;
        // Trims at random until two are left, one draw for each removal, so that the pick makes
        // three: a list of three loses one, a list of five loses three. With two or fewer nobody
        // is displaced and the pick simply joins.
        while (list.size() > 2)
            list.erase(list.begin() +
                       skillunit::Random(skillUseUnit).Range(0, static_cast<int>(list.size())));
        list.push_back(chosen);
        return list;
    }
    using TableSkillInfo::GetTarget;
};

// The picked ally and the ally with the lowest hp ratio after it.
class A_211045Skill : public TableSkillInfo {
  public:
    // The pick comes first in the list and the ally with the lowest hp ratio second. If the rule
    // names nobody but the pick, the list holds the pick alone; no pick gives nullopt.
    std::optional<UnitList> GetTarget(BattleUnitCtr* chosen) override {
        if (!chosen)
            return std::nullopt;
        UnitList others;
        for (BattleUnitCtr* u : GetTargetUnitList(skillUseUnit, Rule::ALL_ALLY_UNIT, 0))
            if (u != chosen)
                others.push_back(u);
        // A stable sort leaves allies with equal ratios in the order the rule listed them, so a
        // tie goes to the earlier one and the result is the same on each run. The ratio is
        // compared, not the hp: 300 of 1000 comes before 200 of 400.
        std::stable_sort(others.begin(), others.end(), [](BattleUnitCtr* a, BattleUnitCtr* b) {
            return skillunit::HpRatio(a) < skillunit::HpRatio(b);
        });
        UnitList list{chosen};
        if (!others.empty())
            list.push_back(others.front());
        return list;
    }
    using TableSkillInfo::GetTarget;

  private:
    using Rule = SkillTargetRule;
};

// A unit the random rule names twice is handled once.
class DistinctTargetsSkill : public TableSkillInfo {
  public:
    // Keeps the first mention of each unit and the order of the list, then hands the shortened
    // list to the base. A list of A, B, A becomes A, B. `only` goes on unchanged.
    void ApplyImpacts(const UnitList& targets, BattleUnitCtr* only, const r_skill_level* level,
                      int callback) override {
        UnitList distinct;
        for (BattleUnitCtr* u : targets)
            if (!Holds(distinct, u))
                distinct.push_back(u);
        TableSkillInfo::ApplyImpacts(distinct, only, level, callback);
    }
};

// A clean-up on each target, before its effect or after it.
template <bool Before>
class CleanUpSkill : public TableSkillInfo {
  public:
    // The clean-up is given by the subclass's constructor as a plain function on a unit, so the
    // subclasses below differ only in that function and in the moment it runs.
    explicit CleanUpSkill(std::function<void(BattleUnitCtr*)> cleanUp) : cleanUp_(std::move(cleanUp)) {}
    // Calls the base once for each target, naming it as `only`, so that the clean-up can sit
    // directly before or after that target's own effect. One call for the whole list would leave
    // no room between the targets.
    void ApplyImpacts(const UnitList& targets, BattleUnitCtr* only, const r_skill_level* level,
                      int callback) override {
        // With `only` set the loop handles that one unit. The conditional yields a list of its own
        // in both cases, so the loop does not depend on the caller's list staying unchanged while
        // effects are applied.
        for (BattleUnitCtr* target : only ? UnitList{only} : targets) {
            if (!target)
                continue;
            // Run before the effect, the clean-up cannot touch what this use is about to put on
            // the target.
            if (Before)
                cleanUp_(target);
            TableSkillInfo::ApplyImpacts(targets, target, level, callback);
            // Run after the effect, the clean-up also meets whatever this use has just put on the
            // target.
            if (!Before)
                cleanUp_(target);
        }
    }

  private:
    std::function<void(BattleUnitCtr*)> cleanUp_;
};

// Applies the effect first and cancels stat-downs afterwards, the reverse order of A_211077Skill,
// which shares its clean-up call.
class A_211039Skill : public CleanUpSkill<false> {
  public:
    A_211039Skill() : CleanUpSkill([](BattleUnitCtr* u) { u->StatDownCancellation(0); }) {}
};
// Clears debuffs first, so one that this skill's own effect applies stays on the target.
class A_211073Skill : public CleanUpSkill<true> {
  public:
    A_211073Skill() : CleanUpSkill([](BattleUnitCtr* u) { u->DebuffCancellation(); }) {}
};
// Calls DeleteBuff on the target before the effect, so a buff given by this use comes after the
// deletion.
class A_211075Skill : public CleanUpSkill<true> {
  public:
    A_211075Skill() : CleanUpSkill([](BattleUnitCtr* u) { u->DeleteBuff(); }) {}
};
// The same clean-up call as A_211039Skill but ahead of the effect, so stat-downs applied by this
// use stay.
class A_211077Skill : public CleanUpSkill<true> {
  public:
    A_211077Skill() : CleanUpSkill([](BattleUnitCtr* u) { u->StatDownCancellation(0); }) {}
};

// A template play on a copy of `slot` (an empty object of that name when the slot is empty).
class NamedTemplateSkill : public TableSkillInfo {
  protected:
    // Makes the play's object, adds and sets up the play on it, then waits until the object is
    // gone. The arguments are taken by value because the routine lives on over many frames, after
    // the caller's own variables have ended.
    engine::Routine PlayOn(std::string slot, UnitList targets, std::function<void(SkillPlayBG*)> prepare) {
        BattleUnitCtr* caster = skillUseUnit;
        if (!caster)
            co_return;
        const r_skill_level* level = UseLevel();
        SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
        engine::GameObject* made =
            prefabs && prefabs->Get(slot) ? prefabs->CopyOf(slot, caster->transform()) : nullptr;
        if (!made)
            made = engine::GameObject::Create(slot, caster->transform());
        // The Ref is what the waiting loop watches: the play's object can be destroyed between two
        // frames, and a bare pointer would not show it.
        engine::Ref<engine::GameObject> object(made);
        SkillPlayBG* play = AddPlay(made);
        skillPlayCtr = play;
        // Without a play component nothing would ever end the object, so it is destroyed here
        // instead of being left under the caster.
        if (!play) {
            engine::Destroy(made);
            co_return;
        }
        // Must come before InitPlay: what is prepared here, such as a modifier, has to be in place
        // when the play starts to run.
        if (prepare)
            prepare(play);
        InitPlay(play, targets, targets, nullptr, level);
        // Keeps the skill's routine open as long as the play lasts; the end is recognised by the
        // object's destruction, not by a callback.
        while (Alive(object))
            co_await engine::NextFrame{};
        // The play has gone with its object, so the pointer is cleared before anyone can follow
        // it.
        skillPlayCtr = nullptr;
    }
};

// The right-facing copy of the template for any side but the player's.
class A_211062Skill : public NamedTemplateSkill {
  public:
    // A missing caster counts as not being the player's and picks the _R template, but PlayOn then
    // ends before making anything. SkillPlay is no routine itself; it hands PlayOn's on to its
    // caller.
    engine::Routine SkillPlay(UnitList targets) override {
        const bool player = skillUseUnit && skillUseUnit->unit.unit_side == UnitSide::PLAYER;
        return PlayOn(player ? "PF_BS_Skill_261018" : "PF_BS_Skill_261018_R", std::move(targets), nullptr);
    }
};

}  // namespace

namespace {

// A sleeping target takes value2 % of the caster's buffed attack more.
class A_211064Skill : public NamedTemplateSkill {
  public:
    // Plays the template with a modifier hung on it. The play calls that modifier once for each
    // target as its clip starts, so a target's sleep is judged at that moment and not at each
    // meteor's strike.
    engine::Routine SkillPlay(UnitList targets) override {
        const r_skill_level* level = UseLevel();
        // The modifier is stored in the play and runs later, so it holds the skill by a Ref that
        // can be tested for null.
        engine::Ref<TableSkillInfo> self(this);
        return PlayOn("PF_BS_Skill_211064", std::move(targets), [self, level](SkillPlayBG* play) {
            // A play of another class has no modifier to set; it is then set up and played without
            // the extra power.
            auto* own = dynamic_cast<SP_211064*>(play);
            if (!own)
                return;
            own->modifier = [self, level](BattleUnitCtr* target, float amount) {
                TableSkillInfo* logic = self.get();
                if (!logic || !level || !target || !target->HasBuff(BuffDefine::SLEEP))
                    return amount;
                // With a buffed attack of 1000 and value2 = 50, an amount of 1200 becomes 1700.
                // The buffed attack is read when the modifier runs, so buffs standing on the
                // caster at that time count.
                return amount + logic->skillUseUnit->AllBuffStatApply().attack * level->value2 * 0.01f;
            };
        });
    }
};

// The guard takes each hit whole for the holder.
class B_Active_211036_A : public ActiveEffect<B_Sacrifice> {
  protected:
    // The base sets its values first and the share is then overwritten with 1, the whole hit. The
    // other way round the base could replace it again.
    void OnSetValues() override {
        ActiveEffect::OnSetValues();
        effectValue = 1;
    }
};

// Clears the holder's stat-downs and adds value2 % of its magic defence for each one cleared.
class B_Active_211051 : public ActiveEffect<B_MagicDeffenceUp> {
  protected:
    // The base has to fill amount 0 first, since the bonus is added on top of it. Without a holder
    // or a level it stops there and no stat-down is cleared.
    void OnSetValues() override {
        ActiveEffect::OnSetValues();
        BattleUnitCtr* holder = battleUnitCtr;
        if (!holder || !skillLevelInfo)
            return;
        const int cleared = holder->StatDownCancellation(0);
        // Uses the unit's own magic defence, not the buffed one. With 200 magic defence, value2 =
        // 10 and three stat-downs cleared, 200 x 10 x 0.01 x 3 = 60 is added; with none cleared
        // the amount stays as it was.
        SetAmount(0, Amount(0) + holder->unit.magic_defence * skillLevelInfo->value2 * 0.01f * cleared);
    }
};

// Debuff protection that also raises the holder's defence by value2 %.
class B_Active_211067 : public ActiveEffect<B_ProtectDebuff> {
  public:
    // Adds the stored raise on top of what the base does to the stats. The figure is fixed when
    // the values are set and is not worked out from `stats`, so it does not compound with other
    // buffs on the defence.
    void BuffStatApply(BattleUnitData& stats) override {
        ActiveEffect::BuffStatApply(stats);
        stats.defence += buffValue;
    }

  protected:
    // Fixes the raise from the unit's own defence: 400 defence and value2 = 15 give 60. Without a
    // holder or a level the raise is 0 and the effect is left with its protection alone.
    void OnSetValues() override {
        ActiveEffect::OnSetValues();
        buffValue = battleUnitCtr && skillLevelInfo
                        ? battleUnitCtr->unit.defence * skillLevelInfo->value2 * 0.01f
                        : 0;
    }

  private:
    // Written by OnSetValues and read each time the stats are worked out; 0 until then, so an
    // early reading changes nothing.
    float buffValue = 0;
};

// A bare effect that no skill applies; it only has to exist under its name.
class B_Active_211017 : public engine::Component {};

}  // namespace

// For two targets there are six small meteors 0.6 s apart: waits of 1.35 and then five times 0.6,
// on targets 0, 1, 0, 1, 0, 1, and the last blow 0.8 s later. Each target takes 3 x 0.2 + 0.4 =
// 1.0 of its power. Fall must keep the same times and order.
std::vector<SkillTimedHit> SP_211064::Strikes(int targets) {
    std::vector<SkillTimedHit> steps;
    // Without this, no targets would mean a division by zero for the gap.
    if (targets < 1)
        return steps;
    const int meteors = 3 * targets;
    const float gap = 3.6f / static_cast<float>(meteors);
    // The first meteor sets off 0.95 s into the clip and falls for 0.5 s; the steps begin at 0.1 s.
    for (int i = 0; i < meteors; ++i)
        steps.push_back({i == 0 ? 1.35f : gap, 0.2f, i % targets});
    // The large one sets off 0.2 s after the next small one would have, and falls as long.
    steps.push_back({gap + 0.2f, 0.4f, -1});
    return steps;
}

// Takes the second callback away from the base before the hits end, so that the base's closing
// finds none to call. It waits in atPlace_ until this play's own Closing.
void SP_211070::OnClipStart() {
    TableSkillPlay::OnClipStart();
    atPlace_ = std::move(onSkillEnd2);
    // Emptied explicitly, because an object that was moved from need not be empty.
    onSkillEnd2 = nullptr;
}

// The base's closing is awaited to its end first, and with it the caster's way back; the stored
// callback follows. A play stopped meanwhile does not make the call.
engine::Routine SP_211070::Closing() {
    co_await TableSkillPlay::Closing();
    if (stopped_ || !atPlace_)
        co_return;
    // Moved into a local and the member emptied before the call, so the callback cannot be found
    // and made a second time while it is running.
    const Action call = std::move(atPlace_);
    atPlace_ = nullptr;
    call();
}

// Looks the id up in a fixed table. The entries are static, so the pointer stays good after the
// call; an id without an entry gives null, which callers must check.
const Stagger* StaggerOf(int id) {
    static constexpr Stagger kStaggers[] = {
        {211079, 1.3f, 0.05f, 0.3f, 5, 3.3f, 0},
        // Each target's mark 2 s into the clip, its hits 0.125 s later; the way back 2 s after the last
        // target's mark.
        {211042, 2.125f, 0.05f, 0.2f, 5, 4.0f, 0.05f},
    };
    for (const Stagger& s : kStaggers)
        if (s.id == id)
            return &s;
    return nullptr;
}

// Goes round by round: hit h of every target, then hit h + 1. For 211079 with two targets the
// moments are 1.3, 1.35, 1.6, 1.65 and so on, which gives waits of 1.2, 0.05, 0.25, 0.05. With
// five hits each carries a share of 0.2, so a target takes 1.0 in all.
std::vector<SkillTimedHit> StaggeredStrikes::Strikes(const Stagger& stagger, int targets) {
    std::vector<SkillTimedHit> steps;
    // A side fields at most six, so a target's next hit comes after the last target's hit of this turn.
    float clock = 0.1f;
    for (int h = 0; h < stagger.hits; ++h)
        for (int i = 0; i < targets; ++i) {
            const float at =
                stagger.first + stagger.apart * static_cast<float>(i) + stagger.gap * static_cast<float>(h);
            steps.push_back({at - clock, 1.0f / static_cast<float>(stagger.hits), i});
            clock = at;
        }
    return steps;
}

void StaggeredStrikes::Start() {
    StartCoroutine(Strike());
}

// Once the play is set up, builds this use's row from the stagger table and the number of targets,
// then plays it by the usual road. Without a stagger entry or without targets the row is played as
// it stands.
engine::Routine StaggeredStrikes::Strike() {
    while (!isInit)
        co_await engine::NextFrame{};
    const SkillPlayRow* row = Row();
    const Stagger* stagger = row ? StaggerOf(row->id) : nullptr;
    if (row && stagger && !targets.empty()) {
        // Targets beyond kMaxTargets get no steps and do not lengthen the use.
        const int n = static_cast<int>(std::min<size_t>(targets.size(), kMaxTargets));
        useRow_ = *row;
        useRow_->timed = Strikes(*stagger, n);
        // Each target's callback comes on its own (OnStrike); the last hit ends the attack alone.
        useRow_->impact = -1;
        useRow_->lastHit = SkillLastHit::END_ONLY;
        useRow_->leastHold = 0;
        // The end moves with the last target: for 211042 with three targets it is 4.0 + 2 x 0.05 =
        // 4.1 s; for 211079 it stays at 3.3 s for any number.
        EndAt(*useRow_, stagger->end + stagger->endPerTarget * static_cast<float>(n - 1));
        UseRow(&*useRow_);
        // One counter for each target, set to 0 before the first hit can land. OnStrike relies on
        // its indices matching those of `targets`.
        struck_.assign(targets.size(), 0);
    }
    co_await OneShot();
}

// Counts the hits a target has taken, and on the last of its run sets off that target's callback.
// A target that is not in the list, or an id without a stagger entry, is ignored.
void StaggeredStrikes::OnStrike(BattleUnitCtr* target) {
    const auto at = std::find(targets.begin(), targets.end(), target);
    const SkillPlayRow* row = Row();
    const Stagger* stagger = row ? StaggerOf(row->id) : nullptr;
    if (at == targets.end() || !stagger)
        return;
    const size_t i = static_cast<size_t>(at - targets.begin());
    // Testing for equality, not for "at least", starts the callback a single time, on the fifth
    // hit of five.
    if (i < struck_.size() && ++struck_[i] == stagger->hits)
        StartCoroutine(CallBack(engine::Ref<BattleUnitCtr>(target), stagger->gap));
}

// Waits one more gap after the target's last hit and then reports it. The target is held by a Ref
// since it may be gone by then; a stopped play reports nothing.
engine::Routine StaggeredStrikes::CallBack(engine::Ref<BattleUnitCtr> target, float gap) {
    co_await engine::WaitForSeconds{gap};
    if (stopped_ || !target)
        co_return;
    if (onTargetHit)
        onTargetHit(target.get());
}

void SP_211064::Awake() {
    TableSkillPlay::Awake();
    // The meteor and the landing effect show only as their copies fall and land.
    for (int part : {0, 2})
        if (engine::GameObject* child = Child(part))
            child->SetActive(false);
}

void SP_211064::Start() {
    StartCoroutine(Shower());
}

// Prepares everything that depends on the number of targets before the clip: the timed steps, the
// pool of meteors and the pool of landings. Fall, MeteorFall and AfterHitStep share these by
// index, so the three must be sized together.
engine::Routine SP_211064::Shower() {
    while (!isInit)
        co_await engine::NextFrame{};
    const SkillPlayRow* row = Row();
    engine::GameObject* meteor = Child(0);
    engine::GameObject* landing = Child(2);
    if (row && !targets.empty()) {
        const int n = static_cast<int>(targets.size());
        // Fall takes its gap and its loop from this number, and its value as an index leads to the
        // large meteor in both pools.
        meteorCount = 3 * n;
        useRow_ = *row;
        useRow_->timed = Strikes(n);
        UseRow(&*useRow_);
        if (meteor) {
            if (engine::SkeletonAnimation* sk = skillunit::SkeletonOf(caster))
                skillstage::LayerSetting(meteor, sk->sortingLayerName, 100);
            engine::Transform* impact =
                meteor->transform()->childCount() > 1 ? meteor->transform()->GetChild(1) : nullptr;
            if (impact && impact->childCount() > 0)
                skillscene::EffectLayerOrder(impact->GetChild(0)->gameObject(), 5);
            // One more than the small meteors: the entry after them, at index meteorCount, is the
            // large one. For two targets that is seven copies, the large one at index 6.
            CreateEffectPool(meteor, meteorCount + 1);
        }
        // Entry 0 is the template's own landing effect, the rest are copies, meteorCount + 1 in
        // all. A landing's index is its meteor's index, which is how MeteorFall finds it.
        if (landing)
            for (int i = 0; i <= meteorCount; ++i) {
                engine::GameObject* copy = i == 0 ? landing : engine::Instantiate(landing, transform());
                copy->transform()->SetParent(transform(), false);
                copy->transform()->SetLocalScale(engine::Vector3::one);
                copy->SetActive(false);
                landingPool.emplace_back(copy);
            }
    }
    co_await OneShot();
}

// Fixes each target's power for the whole shower before the first step begins, so a target that
// wakes halfway still takes the later meteors at the power it started with.
void SP_211064::OnClipStart() {
    TableSkillPlay::OnClipStart();
    powerByTarget.clear();
    for (size_t i = 0; i < targets.size(); ++i) {
        BattleUnitCtr* target = TargetAt(i);
        // An entry is added for a missing target as well, since HitAmount looks the power up by
        // the target's place in the list.
        powerByTarget.push_back(modifier && target ? modifier(target, attack) : attack);
    }
    StartCoroutine(Fall());
}

// amount / attack gives back the step's share, which is then taken from the target's own power.
// With attack 1000, a step of 200 and an own power of 1500 it is 0.2 x 1500 = 300.
float SP_211064::HitAmount(BattleUnitCtr* target, float amount) {
    // The step's share of this target's own power.
    const auto at = std::find(targets.begin(), targets.end(), target);
    const size_t i = static_cast<size_t>(at - targets.begin());
    // An attack of 0 would divide by zero, and a target without a stored power has nothing to
    // scale by; the amount is then left alone.
    if (at == targets.end() || i >= powerByTarget.size() || attack == 0)
        return amount;
    return amount / attack * powerByTarget[i];
}

// Sends the meteors off in the order of the steps: meteor i goes to target i % n, as in Strikes.
// It only moves and shows things; the damage comes from the timed steps, which run beside it.
engine::Routine SP_211064::Fall() {
    const int n = static_cast<int>(targets.size());
    if (n == 0)
        co_return;
    const float side = static_cast<float>(direction);
    const float gap = 3.6f / static_cast<float>(meteorCount);
    // 0.95 s plus the fall of 0.5 s is 1.45 s, the moment of the first strike (0.1 + 1.35). A
    // change here needs the same change in Strikes.
    co_await engine::WaitForSeconds{0.95f};
    // The scatter and the sizes are for the eye alone, so they are drawn from a presentation
    // stream and not from the battle's.
    engine::RandomSource& draws = PresentationRandom(PresentationStream::HitEffect);
    for (int i = 0; i < meteorCount; ++i) {
        if (stopped_ || isSkillEnd())
            co_return;
        BattleUnitCtr* target = TargetAt(static_cast<size_t>(i % n));
        engine::GameObject* meteor =
            static_cast<size_t>(i) < effectPool.size() ? effectPool[static_cast<size_t>(i)].get() : nullptr;
        if (meteor && target) {
            // Puts the meteor on its target first, then shifts it by the drawn offset, so the
            // scatter lies around the target's place at this moment.
            meteor->transform()->SetPosition(skillunit::TransformOf(target)->position());
            const float x = static_cast<float>(draws.Range(-150, 150));
            const float y = static_cast<float>(draws.Range(-150, 150));
            meteor->transform()->Translate(engine::Vector3{x, y, 0});
            StartCoroutine(MeteorFall(meteor, static_cast<float>(draws.Range(8, 20)) * 0.1f, i));
        }
        // Waits also when this meteor or its target is missing, so the ones after it stay in time
        // with their strikes.
        co_await engine::WaitForSeconds{gap};
    }
    // The 0.2 s that Strikes adds to the gap before its last step; the two have to match.
    co_await engine::WaitForSeconds{0.2f};
    if (stopped_ || isSkillEnd())
        co_return;
    const size_t last = static_cast<size_t>(meteorCount);
    if (last >= effectPool.size() || !effectPool[last])
        co_return;
    engine::Transform* big = effectPool[last]->transform();
    // The large meteor belongs to no single target. It is set on the world's origin and then moved
    // 200 along its local x toward the side.
    big->SetPosition(engine::Vector3::zero);
    big->SetLocalPosition(big->localPosition() + engine::Vector3{200 * side, 0, 0});
    co_await MeteorFall(big->gameObject(), 3, meteorCount);
}

// Lets one meteor fall: its first child is the body that moves, its second the impact that
// AfterHitStep shows later. The pooled object itself stays where Fall has put it.
engine::Routine SP_211064::MeteorFall(engine::GameObject* meteor, float scale, int index) {
    engine::Transform* t = meteor->transform();
    t->SetLocalScale(engine::Vector3::one * scale);
    engine::GameObject* body = engine::kit::ChildAt(meteor, 0);
    if (t->childCount() > 1)
        t->GetChild(1)->gameObject()->SetActive(false);
    if (!body)
        co_return;
    if (body->transform()->childCount() > 0)
        body->transform()->GetChild(0)->gameObject()->SetActive(true);
    // The body's resting place is read before it is lifted, because the fall has to end exactly
    // there.
    const engine::Vector3 home = body->transform()->localPosition();
    const float side = static_cast<float>(direction);
    // The parent's scale multiplies local distances, so the offset is divided by it. At scale 2
    // the body starts 450 back and 600 up in local units, which is again 900 and 1200, so large
    // and small meteors fall the same way.
    body->transform()->SetLocalPosition(home + engine::Vector3{side * -900, 1200, 0} / scale);
    co_await engine::NextFrame{};
    if (stopped_ || isSkillEnd())
        co_return;
    engine::Ref<engine::GameObject> falling(body);
    engine::Ref<SP_211064> self(this);
    engine::DOLocalMove(body->transform(), home, 0.5f)
        ->SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .SetLink(body)
        .OnUpdate([self, falling, index] {
            // The tween can outlast the play or the meteor, so both are held by Refs and tested on
            // each update.
            if (!self || !falling)
                return;
            const size_t at = static_cast<size_t>(index);
            engine::GameObject* landing =
                at < self->landingPool.size() ? self->landingPool[at].get() : nullptr;
            if (!landing)
                return;
            const engine::Vector3 p = falling->transform()->position();
            // The landing's own active state serves as the "already landed" mark, so it is placed
            // once, at the first update that finds the body below 0.96 in world height. A body
            // that does not get that low shows no landing.
            if (!Lands(landing->activeSelf(), p.y))
                return;
            landing->transform()->SetPosition(p);
            landing->SetActive(true);
        });
    body->SetActive(true);
    meteor->SetActive(true);
    co_await engine::WaitForSeconds{0.5f};
}

// hitIndex is used directly as the pool index. That works because Strikes, Fall and the pool share
// one order, with the large meteor as the last step.
void SP_211064::AfterHitStep() {
    // Each step is a meteor's strike: it stops, its trail goes, its impact shows and the camera shakes by
    // its size. The large one deals nothing of its own: its step is the last blow on every target.
    const size_t at = static_cast<size_t>(hitIndex);
    engine::GameObject* meteor = at < effectPool.size() ? effectPool[at].get() : nullptr;
    if (!meteor)
        return;
    engine::Transform* t = meteor->transform();
    if (t->childCount() > 0) {
        engine::Transform* body = t->GetChild(0);
        if (auto* particles = body->gameObject()->GetComponent<engine::ParticleSystem>())
            particles->Stop(false);
        if (body->childCount() > 0)
            body->GetChild(0)->gameObject()->SetActive(false);
    }
    if (t->childCount() > 1)
        t->GetChild(1)->gameObject()->SetActive(true);
    // The strength follows the size: a meteor at scale 0.8 shakes by 32, the large one at scale 3
    // by 120.
    skillscene::CameraShake(t->localScale().x * 40, 0.2f, 0, 0.98f, 2, 0.02f);
}

// Stops the particles of child 1 once the last blow has fallen; the object itself is not hidden
// here.
void SP_211064::AfterLastHit() {
    if (engine::GameObject* sky = Child(1))
        if (auto* particles = sky->GetComponent<engine::ParticleSystem>())
            particles->Stop();
}

// At a quarter of its hp a target takes 1 + 0.75 x 0.33333, about 1.25 times the amount; at full
// hp just the amount, and near 0 about 1.33 times. A missing target counts as one at full hp.
float SP_211068::HitAmount(BattleUnitCtr* target, float amount) {
    const float ratio = target ? skillunit::HpRatio(target) : 1.0f;
    return amount * (1.0f + (1.0f - ratio) * 0.33333f);
}

// Gives what is still left of the way, so it ends at zero. Halfway through, OutQuad has covered
// 0.75, leaving 150 back and 150 up. Times past the end are clamped, and a flight of no length is
// at its place at once.
engine::Vector3 SP_211096::InOffset(float t, float seconds, float side) {
    const float left =
        1 - engine::EaseValue(engine::Ease::OutQuad, seconds > 0 ? std::clamp(t / seconds, 0.0f, 1.0f) : 1);
    return {-600 * side * left, 600 * left, 0};
}

// Ahead it starts fast and slows down, upward it starts slowly and speeds up: at 0.25 s it is 750
// ahead but only 300 up. It ends at 1000 and 1200 and stays there for later times.
engine::Vector3 SP_211096::OutOffset(float t, float side) {
    const float s = std::clamp(t / 0.5f, 0.0f, 1.0f);
    return {1000 * side * engine::EaseValue(engine::Ease::OutQuad, s),
            1200 * engine::EaseValue(engine::Ease::InQuad, s), 0};
}

// The charges run in a routine of their own beside the timed steps; both take their times from the
// row, so they meet without signalling each other.
void SP_211096::OnClipStart() {
    TableSkillPlay::OnClipStart();
    StartCoroutine(Charges());
}

// A static table looked up by the row's id, null for an id without an entry. AppearLater keeps a
// pointer to an entry across its wait, so the table must stay in place and unchanged while plays
// run.
const PooledFigures* PooledFiguresOf(int id) {
    static const std::vector<PooledFigures> rows = {
        // The ring's figure loops over its target, its particles, the ring and the burst over it, the ring's
        // back under it.
        // The ring shows 0.1 s after its copy, the figure (with its particles) 0.3 s later, the burst 0.3 s
        // after that.
        {211044,
         {{.path = {0}, .over = 1, .clip = "Skill", .loop = true, .at = 0.4f}},
         {{{0, 0}, 2, 0.4f}, {{1}, 2, 0.1f}, {{1, 0}, -1, 0.1f}, {{2}, 2, 0.7f}}},
        // The shield figure rises under its target, its back particles under it, its glow 0.25 s later.
        {211045, {{{}, 1, "Skill"}}, {{{0}, -1}, {{1}, 2, 0.25f}}},
        // The mark over its target plays once; its burst over it 1.3 s later, as the target flashes red; a
        // second after that the mark fades out.
        {211048, {{{0}, 2, "animation", false, 2.3f}}, {{{1}, 3, 1.3f, true}}},
        // The front figure over the target, the back one under it; the effect's particles under both.
        {211075, {{{0}, 2}, {{1}, -1}}, {{{2}, -2}}},
    };
    const auto at =
        std::find_if(rows.begin(), rows.end(), [id](const PooledFigures& r) { return r.id == id; });
    return at == rows.end() ? nullptr : &*at;
}

const PooledFigures* FigurePlay::Figures() const {
    const SkillPlayRow* row = Row();
    return row ? PooledFiguresOf(row->id) : nullptr;
}

namespace {
// Follows child indices down from the root: {1, 0} is the first child of the second child, and an
// empty path is the root itself. A missing root or an index out of range gives null, which carries
// through the rest of the path.
engine::GameObject* PartOf(engine::GameObject* root, const std::vector<int>& path) {
    for (int k : path)
        root = root && k >= 0 && k < root->transform()->childCount()
                   ? root->transform()->GetChild(k)->gameObject()
                   : nullptr;
    return root;
}
}  // namespace

// Hides the figures in the row's hit effect child as the object is made, so they cannot be seen
// before OnStrike lets them appear.
void FigurePlay::Awake() {
    TableSkillPlay::Awake();
    const PooledFigures* figures = Figures();
    const SkillPlayRow* row = Row();
    if (!figures || !row)
        return;
    for (const PooledFigure& f : figures->figures)
        FigureAlpha(PartOf(Child(row->hitEffectChild), f.path), 0);
}

// Finds the target's own copy through its place in the list and its pool slot, then sets each
// figure and part of that copy going, at once or after its wait. Without a table entry, a listed
// target or a copy nothing is shown.
void FigurePlay::OnStrike(BattleUnitCtr* target) {
    const PooledFigures* figures = Figures();
    const auto at = std::find(targets.begin(), targets.end(), target);
    if (!figures || at == targets.end())
        return;
    const size_t slot = PoolSlot(static_cast<size_t>(at - targets.begin()));
    engine::GameObject* copy = slot < effectPool.size() ? effectPool[slot].get() : nullptr;
    if (!copy)
        return;
    for (const PooledFigure& f : figures->figures) {
        engine::GameObject* figure = PartOf(copy, f.path);
        if (!FigureOf(figure))
            continue;
        if (f.at > 0) {
            // A copy that has been shown before may still stand at full alpha, so it is hidden
            // again for the length of the wait.
            FigureAlpha(figure, 0);
            StartCoroutine(
                AppearLater(engine::Ref<engine::GameObject>(figure), &f, engine::Ref<BattleUnitCtr>(target)));
        } else {
            Appear(figure, f, target);
        }
    }
    for (const PooledPart& p : figures->parts) {
        engine::GameObject* part = PartOf(copy, p.path);
        if (!part)
            continue;
        skillscene::EffectLayerSetting(part, target, p.over);
        // A part with a wait is switched off here and ShowLater switches it on; one without a wait
        // is on from the start.
        part->SetActive(p.at <= 0);
        if (p.at > 0)
            StartCoroutine(ShowLater(part, p.at, engine::Ref<BattleUnitCtr>(target), p.redHit));
        else if (p.redHit)
            skillunit::HitColorEffect(target, engine::Color::red);
    }
}

// Layers the figure on the target, makes it visible and starts its clip, with a fade to follow if
// its entry asks for one. A figure without a skeleton, or a target that has gone, leaves it as it
// is.
void FigurePlay::Appear(engine::GameObject* figure, const PooledFigure& f, BattleUnitCtr* target) {
    engine::SkeletonAnimation* sk = FigureOf(figure);
    if (!sk || !target)
        return;
    FigureLayerOn(figure, target, f.over);
    FigureAlpha(figure, 1);
    // Its own first clip: the skeleton is rebuilt, so the clip plays again from its start.
    const std::string clip(f.clip.empty() ? sk->AnimationName() : f.clip);
    // The clip's name was read before this rebuild, so the same clip can be set again after it. A
    // clip named in the table needs no rebuild.
    if (f.clip.empty())
        sk->Initialize(true);
    if (!clip.empty() && sk->FindAnimation(clip))
        sk->SetAnimation(0, clip, f.clip.empty() ? sk->loop : f.loop);
    // fadeAt counts from the moment the copy shows, but this may run f.at seconds later, so that
    // part is taken off: a fade at 2.3 s on a figure that came in at 0.4 s would wait another 1.9
    // s.
    if (f.fadeAt >= 0)
        FadeFigure(figure, 0, f.fadeFor, f.fadeAt - f.at);
}

// Holds figure and target by Refs, as either may go during the wait; `f` can be a bare pointer
// because it leads into the static table.
engine::Routine FigurePlay::AppearLater(engine::Ref<engine::GameObject> figure, const PooledFigure* f,
                                        engine::Ref<BattleUnitCtr> target) {
    co_await engine::WaitForSeconds{f->at};
    if (figure && !stopped_)
        Appear(figure.get(), *f, target.get());
}

// The part shows even when its target has gone meanwhile; only the red flash needs the target.
engine::Routine FigurePlay::ShowLater(engine::Ref<engine::GameObject> part, float at,
                                      engine::Ref<BattleUnitCtr> target, bool red) {
    co_await engine::WaitForSeconds{at};
    if (!part || stopped_)
        co_return;
    part->SetActive(true);
    if (red && target)
        skillunit::HitColorEffect(target.get(), engine::Color::red);
}

// Clamps k into 1 to 5 so that it cannot read beyond the table. Summon 2 on side -1 ends at (-240,
// 112.5): 160 and 75, mirrored and scaled by 1.5.
engine::Vector3 SP_211084::EndPoint(int k, float side) {
    static constexpr float kEnds[kSummons][2] = {{100, 150}, {160, 75}, {200, 0}, {150, -75}, {90, -150}};
    const int i = std::clamp(k, 1, kSummons) - 1;
    return engine::Vector3{kEnds[i][0] * side, kEnds[i][1], 0} * 1.5f;
}

// Works out one timetable for the five summons and gives it to each of their routines, so they run
// and attack together without waiting for one another.
void SP_211084::OnClipStart() {
    DrawnVolleysPlay::OnClipStart();
    const SkillPlayRow* row = Row();
    if (!row || row->timed.empty())
        return;
    // They come out at the row's moments and run on together kGather after the first came out, for kRun;
    // they attack as they get there, and their attack effects show kWindUp later.
    std::vector<float> appear(kSummons, 0);
    for (const SkillShownChild& c : row->shownChildren)
        if (c.child >= 0 && c.child < kSummons)
            appear[static_cast<size_t>(c.child)] = c.at;
    // The run waits for the latest summon as well, so nobody sets off before all have come out.
    // With the first at 0.3 s and the last at 1.5 s it is 2.1 s; the attack follows at 2.5 s and
    // the effects at 2.9 s.
    const float run = std::max(appear.front() + kGather, *std::max_element(appear.begin(), appear.end()));
    const float attack = run + kRun;
    const float strike = attack + kWindUp;
    for (int k = 1; k <= kSummons; ++k)
        StartCoroutine(Summon(k, appear[static_cast<size_t>(k - 1)], run, attack, strike));
    StartCoroutine(Hits());
}

// Gives the first target whose unit stands at POS_3RD. Summon and Hits both ask here, so the
// target that gets the third summon's strike is the one left out of the common hit effects.
BattleUnitCtr* SP_211084::ThirdPlace() const {
    for (BattleUnitCtr* target : targets)
        if (target && target->unit.position == FormationPosition::POS_3RD)
            return target;
    return nullptr;
}

// Shows the hit effects a single time for the whole run of volleys. It sums up the waits of the
// steps to get moments counted from the clip's start.
engine::Routine SP_211084::Hits() {
    const SkillPlayRow* row = Row();
    if (!row || row->timed.empty())
        co_return;
    // Seconds after the clip starts (the timed steps begin 0.1 s in): they go with the callbacks.
    float last = 0.1f;
    for (const SkillTimedHit& step : row->timed)
        last += step.wait;
    // With a first wait of 3.0 s the hits show at 0.1 + 3.0 - 0.2 = 2.9 s; a very early volley
    // shows them at once.
    const float show = std::max(0.1f + row->timed.front().wait - kHitsLead, 0.0f);
    // Never earlier than `show`, so the wait between the two cannot be negative.
    const float hide = std::max(row->impact >= 0 ? 0.1f + row->impact : last, show);
    if (show > 0)
        co_await engine::WaitForSeconds{show};
    if (stopped_ || isSkillEnd())
        co_return;
    BattleUnitCtr* third = ThirdPlace();
    std::vector<engine::Ref<engine::GameObject>> shown;
    for (size_t i = 0; i < StruckCount() && i < targets.size(); ++i) {
        BattleUnitCtr* target = TargetAt(i);
        const size_t slot = PoolSlot(i);
        if (!target || target == third || slot >= effectPool.size() || !effectPool[slot])
            continue;
        engine::GameObject* fx = effectPool[slot].get();
        skillscene::EffectLayerSetting(fx, target, row->hitOrder);
        fx->transform()->SetPosition(skillunit::TransformOf(target)->position());
        fx->transform()->Translate(row->hitPlace.offset);
        fx->SetActive(true);
        shown.emplace_back(fx);
    }
    co_await engine::WaitForSeconds{hide - show};
    // Hides just the copies shown above; the Refs skip any that were destroyed in the meantime.
    for (const engine::Ref<engine::GameObject>& fx : shown)
        if (fx)
            fx->SetActive(false);
}

// One summon's whole course. The times passed in count from the clip's start; `clock` holds the
// moment already reached, so each wait is the difference. After each wait the summon and the play
// are tested again, since either may have ended.
engine::Routine SP_211084::Summon(int k, float appear, float run, float attack, float strike) {
    engine::Ref<engine::GameObject> summon(Child(k - 1));
    if (!summon)
        co_return;
    engine::Transform* t = summon->transform();
    engine::GameObject* effect = engine::kit::ChildAt(summon.get(), 0);
    const float side = static_cast<float>(direction);
    float clock = 0;
    if (appear > clock)
        co_await engine::WaitForSeconds{appear - clock};
    clock = std::max(clock, appear);
    if (!summon || stopped_)
        co_return;
    const int order = skillunit::SortingOrder(caster);
    // The attack effect is drawn one below the figure and its second part one above: for summons 1
    // and 2 at -5, -6 and -4 from the caster, for the others at 5, 4 and 6.
    FigureLayerFixed(summon.get(), order + Over(k));
    if (effect) {
        skillscene::EffectLayerSetting(effect, caster, Over(k) - 1);
        if (effect->transform()->childCount() > 1)
            skillscene::EffectLayerSetting(effect->transform()->GetChild(1)->gameObject(), caster,
                                           Over(k) + 1);
        effect->SetActive(false);
    }
    if (engine::SkeletonAnimation* sk = FigureOf(summon.get())) {
        // The skin's name has to be set before Initialize, which builds the skeleton with it. The
        // alpha goes to 0 only after the rebuild, and the fade then brings the figure in.
        sk->initialSkinName = "Raccon" + std::to_string(k);
        sk->Initialize(true);
        FigureAlpha(summon.get(), 0);
        engine::DOFade(sk, 1.0f, 0.3f)->SetUpdate(true);
        if (sk->FindAnimation("Appear"))
            sk->SetAnimation(0, "Appear", false);
        // Queued behind "Appear", so the idle takes over when that clip has ended.
        if (sk->FindAnimation("Idle_" + std::to_string(k)))
            sk->AddAnimation(0, "Idle_" + std::to_string(k), true, 0);
    }
    if (run > clock)
        co_await engine::WaitForSeconds{run - clock};
    clock = std::max(clock, run);
    if (!summon || stopped_ || isSkillEnd())
        co_return;
    engine::SkeletonAnimation* sk = FigureOf(summon.get());
    if (sk && sk->FindAnimation("Run"))
        sk->SetAnimation(0, "Run", true);
    // The length of the run, with a floor of 0.05 s so that the tweens do not get an empty or
    // negative time.
    const float seconds = std::max(attack - run, 0.05f);
    engine::DOLocalMove(t, EndPoint(k, side), seconds)->SetEase(engine::Ease::Linear).SetUpdate(true);
    const float turned = side < 0 ? 180.0f : 0.0f;
    // Turned round for the other side first, so that the tween below changes the tilt alone. Tilt
    // runs from 20 degrees for summon 1 over 0 for summon 3 to -20 for summon 5.
    t->SetLocalEulerAngles({0, turned, 0});
    engine::DOLocalRotate(t, {0, turned, Tilt(k)}, seconds)->SetUpdate(true);
    if (attack > clock)
        co_await engine::WaitForSeconds{attack - clock};
    clock = std::max(clock, attack);
    if (!summon || stopped_ || isSkillEnd())
        co_return;
    const std::string clip = "Attack_" + std::to_string(k);
    if (sk && sk->FindAnimation(clip))
        sk->SetAnimation(0, clip, false);
    if (strike > clock)
        co_await engine::WaitForSeconds{strike - clock};
    if (!summon || stopped_ || isSkillEnd())
        co_return;
    // The third summon's strike lands on the target at the third place.
    BattleUnitCtr* third = ThirdPlace();
    // Only the third summon's effect has its first child treated as a landing; with the others it
    // stays null and the steps on it are skipped.
    engine::GameObject* landing = k == 3 ? engine::kit::ChildAt(effect, 0) : nullptr;
    if (effect)
        effect->SetActive(true);
    // Moves the landing to the target's x and keeps its own height. Without a target at the third
    // place it is switched off, though the rest of the effect shows.
    if (landing) {
        if (third)
            landing->transform()->SetPosition(
                {third->transform()->position().x, landing->transform()->position().y, 0});
        landing->SetActive(third != nullptr);
    }
    co_await engine::WaitForSeconds{1.6f};
    // From here on the end of the skill no longer breaks off the routine, so the summon still gets
    // to its "Disappear"; a stopped play does.
    if (!summon || stopped_)
        co_return;
    // Stops the particles 0.4 s before the whole effect is hidden. The two waits, 1.6 and 0.4,
    // make up the 2 s the effect stands.
    if (landing && third)
        if (auto* particles = landing->GetComponent<engine::ParticleSystem>())
            particles->Stop();
    co_await engine::WaitForSeconds{0.4f};
    if (!summon || stopped_)
        co_return;
    if (effect)
        effect->SetActive(false);
    if (sk && sk->FindAnimation("Disappear"))
        sk->SetAnimation(0, "Disappear", false);
}

// The idle is chosen before the base starts, because LoopClip hands out idleClip from then on. A
// link other than 0 picks "Idle_2".
void OwnIdlePlay::Start() {
    if (caster && skillunit::Link(caster) != 0)
        idleClip = "Idle_2";
    TableSkillPlay::Start();
}

// The routines are stopped first, so none of them can set another clip after the idle. A caster
// without the chosen clip falls back to IdleClip; one without a skeleton just has the routines
// stopped.
void OwnIdlePlay::BackToIdle() {
    StopAllCoroutines();
    engine::SkeletonAnimation* sk = skillunit::SkeletonOf(caster);
    if (!sk)
        return;
    sk->SetAnimation(0, skillunit::HasClip(caster, idleClip) ? std::string_view(idleClip) : IdleClip, true);
}

// Does not go on to the base's cancel, and sets its flag before the object is destroyed, so that
// the skill time scale is left alone as the play goes away.
void SP_211067::OnSkillCancle() {
    BackToIdle();
    skillscene::ClearSingleSkill();
    keepsSkillTimeScale_ = true;
    engine::Destroy(gameObject());
}

// Stops the scrolling, brings the track back to pace 1 and sets the idle, all before the base's
// cancel. BackToIdle also ends the routine that would have brought a faded caster back, hence the
// check after it.
void SP_211066::OnSkillCancle() {
    scroll_.Stop();
    if (engine::SkeletonAnimation* sk = skillunit::SkeletonOf(caster))
        sk->timeScale = 1;
    BackToIdle();
    // A caster cancelled while faded out on its way back shows again.
    if (FadedOut() && caster)
        skillunit::AppearCharacter(caster);
    SkillPlayBG::OnSkillCancle();
}

// Builds the pool from the template's own chain and its copies, hidden and scaled to 1.5.
// OnClipStart gives each its turn by its place in the pool, and Side, Rear and ChainOrder follow
// from that turn.
void SP_211066::Awake() {
    TableSkillPlay::Awake();
    engine::GameObject* chain = Child(1);
    if (!chain)
        return;
    chainPool.emplace_back(chain);
    for (int k = 1; k < kChains; ++k)
        chainPool.emplace_back(engine::Instantiate(chain, transform()));
    for (const engine::Ref<engine::GameObject>& c : chainPool) {
        c->transform()->SetParent(transform(), false);
        c->transform()->SetLocalScale(engine::Vector3::one * 1.5f);
        c->SetActive(false);
    }
    // The first line's material is given to the lines of every chain, so that one scroll in Beam
    // moves them together.
    const auto lines = chain->GetComponentsInChildren<engine::LineRenderer>(true);
    if (!lines.empty())
        chainMaterial = SkillTextureScroll::MaterialOf(lines.front()->gameObject());
    for (const engine::Ref<engine::GameObject>& c : chainPool)
        for (engine::LineRenderer* line : c->GetComponentsInChildren<engine::LineRenderer>(true))
            SkillTextureScroll::Share(line->gameObject(), chainMaterial);
}

// Takes the first entry for that child. Without a row or an entry it gives 0, which callers read
// as the clip's start.
float SP_211066::ShownAt(int child) const {
    const SkillPlayRow* row = Row();
    if (row)
        for (const SkillShownChild& c : row->shownChildren)
            if (c.child == child)
                return c.at;
    return 0;
}

void SP_211066::OnClipStart() {
    TableSkillPlay::OnClipStart();
    // The chains bind the target a second before the beam.
    const float chainsAt = std::max(ShownAt(0) - kChainLead, 0.0f);
    for (size_t k = 0; k < chainPool.size(); ++k)
        StartCoroutine(ChainRoutine(chainPool[k], static_cast<int>(k), chainsAt));
    StartCoroutine(Beam());
}

// The scroll is stopped before the base takes the object down; this also covers a play that ended
// before Beam reached its own stop.
void SP_211066::OnDestroy() {
    scroll_.Stop();
    TableSkillPlay::OnDestroy();
}

// Takes one chain through flight, sway, orb, line and thinning. The chain is tested after each
// wait, as it may be destroyed in between.
engine::Routine SP_211066::ChainRoutine(engine::Ref<engine::GameObject> chain, int turn, float at) {
    if (at > 0)
        co_await engine::WaitForSeconds{at};
    if (!chain || stopped_ || isSkillEnd())
        co_return;
    engine::Transform* t = chain->transform();
    const float side = Side(turn);
    // The place must be set before the tweens below: they start relative to it and come back to
    // it.
    t->SetLocalPosition(ChainPlace(turn));
    skillscene::EffectLayerSetting(chain.get(), caster, ChainOrder(turn));
    engine::LineRenderer* line = nullptr;
    if (t->childCount() > kLine)
        line = t->GetChild(kLine)->gameObject()->GetComponent<engine::LineRenderer>();
    // The line gets its layer and order directly, from the caster's skeleton, so that it stays
    // with its chain in front of the caster or behind.
    if (const engine::SkeletonAnimation* sk = skillunit::SkeletonOf(caster); sk && line) {
        line->sortingLayerName = sk->sortingLayerName;
        line->sortingOrder = sk->sortingOrder + ChainOrder(turn);
    }
    for (int part : {kOrb, kLine, kEnd})
        ShowPart(chain.get(), part, false);
    if (line)
        line->widthMultiplier = 0.05f;
    chain->SetActive(true);
    // In from 150 behind and 300 above.
    engine::DOLocalMoveX(t, -150, 0.5f)->From(true).SetEase(engine::Ease::InCubic).SetUpdate(true);
    engine::DOLocalMoveY(t, 300, 0.5f)->From(true).SetUpdate(true);
    co_await engine::WaitForSeconds{0.5f};
    if (!chain)
        co_return;
    // First 40 out to one side, then endlessly 75 back and forth, so for side 1 the chain sways
    // between +40 and -35 around its place. `side` mirrors this for every second chain.
    engine::DOLocalMoveX(t, 40 * side, 0.25f)->SetRelative().SetEase(engine::Ease::InOutSine).SetUpdate(true);
    engine::DOLocalMoveX(t, -75 * side, 0.5f)
        ->SetRelative()
        .SetDelay(0.25f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine)
        .SetUpdate(true);
    engine::DOLocalMoveY(t, -165 * side, 0.5f)
        ->SetRelative()
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine)
        .SetUpdate(true);
    co_await engine::WaitForSeconds{0.5f};
    if (!chain)
        co_return;
    ShowPart(chain.get(), kOrb, true);
    co_await engine::WaitForSeconds{0.5f};
    if (!chain)
        co_return;
    // The line from the chain to its end piece, set down on the target where the chain stands.
    engine::GameObject* end = t->childCount() > kEnd ? t->GetChild(kEnd)->gameObject() : nullptr;
    // The end piece takes the target's x and the chain's present height, so the line starts out
    // level.
    if (end && mainTarget)
        end->transform()->SetPosition({mainTarget->transform()->position().x, t->position().y, 0});
    ShowPart(chain.get(), kLine, true);
    ShowPart(chain.get(), kEnd, true);
    engine::Ref<engine::LineRenderer> held(line);
    const auto draw = [&] {
        if (held && end)
            held->SetPositions({t->position(), end->transform()->position()});
    };
    // The chain goes on swaying while the line stands, so both ends are set anew in each frame;
    // drawn once, the line would come loose from the chain.
    for (float waited = 0; waited < 2; waited += engine::Time::deltaTime()) {
        draw();
        co_await engine::NextFrame{};
        if (!chain)
            co_return;
    }
    // The line thins to nothing over 0.5 s while the loop below goes on drawing it; its end piece
    // is hidden at once.
    if (held)
        engine::DOValue<float>(
            held.get(), [held] { return held ? held->widthMultiplier : 0.0f; },
            [held](const float& w) {
                if (held)
                    held->widthMultiplier = w;
            },
            0.0f, 0.5f)
            ->SetUpdate(true);
    ShowPart(chain.get(), kEnd, false);
    for (float waited = 0; waited < 0.5f; waited += engine::Time::deltaTime()) {
        draw();
        co_await engine::NextFrame{};
        if (!chain)
            co_return;
    }
    // The sways loop without end, so they have to be stopped by hand.
    engine::DOKill(t);
}

// Follows the beam beside the chains: starts the shared scroll as the beam shows, reveals the core
// with the hit, and stops both scroll and hit effect at the end.
engine::Routine SP_211066::Beam() {
    const SkillPlayRow* row = Row();
    engine::GameObject* beam = Child(0);
    if (!row || !beam)
        co_return;
    const float beamAt = ShownAt(0), hitAt = ShownAt(2);
    float last = 0.1f;
    for (const SkillTimedHit& step : row->timed)
        last += step.wait;
    // Counts from the clip's start: an impact at 2.0 s gives 0.1 + 2.0 + 0.1 = 2.2 s. A negative
    // impact means the last timed step stands in for it.
    const float stopAt = (row->impact >= 0 ? 0.1f + row->impact : last) + 0.1f;
    // The core waits for the hit.
    ShowPart(beam, 1, false);
    float clock = 0;
    if (beamAt > clock)
        co_await engine::WaitForSeconds{beamAt - clock};
    clock = std::max(clock, beamAt);
    if (stopped_ || isSkillEnd())
        co_return;
    scroll_.Start(*this, chainMaterial, {.toX = 5, .period = 1, .unscaled = true});
    if (hitAt > clock)
        co_await engine::WaitForSeconds{hitAt - clock};
    clock = std::max(clock, hitAt);
    if (stopped_ || isSkillEnd())
        co_return;
    ShowPart(beam, 1, true);
    // The core's cylinder turns toward the caster's side.
    if (auto* particles =
            engine::kit::Widget<engine::ParticleSystem>(engine::kit::ChildAt(beam, 1), "add/Cylinder"))
        particles->main.startRotationYMultiplier *= static_cast<float>(direction);
    if (stopAt > clock)
        co_await engine::WaitForSeconds{stopAt - clock};
    scroll_.Stop();
    if (engine::GameObject* hit = Child(2))
        if (auto* particles = hit->GetComponent<engine::ParticleSystem>())
            particles->Stop();
}

// Links above 1 show the second look and negative ones the first, so the result can be compared
// directly with part 0 or 1.
int SP_211096::Variant(BattleUnitCtr* caster) {
    return caster ? std::clamp(skillunit::Link(caster), 0, 1) : 0;
}

// Puts the steps off by a tenth of a second for each target struck, 0.3 s for three, which gives
// the later charges time to fly in. Charges adds the same lead to its own times.
float SP_211096::StepsLead() const {
    return kApart * static_cast<float>(StruckCount());
}

// Waits for the last charges to get away before the base closes the play: three targets hold it
// 0.3 s longer.
engine::Routine SP_211096::Closing() {
    // The charges leave one after another: the way off lasts a tenth longer for each.
    co_await engine::WaitForSeconds{kApart * static_cast<float>(StruckCount())};
    if (!stopped_)
        co_await TableSkillPlay::Closing();
}

// Moves the charges through one timetable: flight in, rumble, impact with the first volley, flight
// out. One clock, counted from the clip's start, is shared by the helpers below, and each stage
// checks for a stopped or ended play.
engine::Routine SP_211096::Charges() {
    const SkillPlayRow* row = Row();
    if (!row || row->timed.empty())
        co_return;
    const float side = static_cast<float>(direction);
    std::vector<engine::Ref<engine::GameObject>> charges;
    std::vector<engine::Vector3> places;
    std::vector<float> targetX;
    for (size_t i = 0; i < StruckCount() && i < targets.size(); ++i) {
        const size_t slot = PoolSlot(i);
        BattleUnitCtr* target = TargetAt(i);
        if (!target || slot >= effectPool.size() || !effectPool[slot])
            continue;
        engine::GameObject* charge = effectPool[slot].get();
        skillscene::EffectLayerSetting(charge, target, row->hitOrder);
        for (int part = 0; part < kParts; ++part)
            ShowPart(charge, part, part == Variant(caster));
        // At its target's height, kAhead in front of the caster.
        engine::Transform* t = charge->transform();
        t->SetPosition(target->transform()->position());
        // The target's position is used just for its height: x is replaced by a fixed distance in
        // the play's own space, and kUp is added to y.
        t->SetLocalPosition({kAhead, t->localPosition().y + kUp, 0});
        // Saved in world space after the move. places, targetX and charges are filled together, so
        // index k means the same charge in all three even when a target was skipped.
        places.push_back(t->position());
        targetX.push_back(target->transform()->position().x);
        charges.emplace_back(charge);
        charge->SetActive(false);
    }
    const float count = static_cast<float>(charges.size());
    // Seconds after the clip starts: charge k sets off at kFlyIn + k x kApart; they rumble 0.5 s after the
    // last has set off, the volleys start a second later (the row's first step after the play's lead),
    // and the charges leave with the callbacks (0.1 s apart again).
    float last = 0.1f + StepsLead();
    for (const SkillTimedHit& step : row->timed)
        last += step.wait;
    const float volleys = 0.1f + StepsLead() + row->timed.front().wait;
    const float leave = row->impact >= 0 ? 0.1f + StepsLead() + row->impact : last;
    // For three charges 0.8 + 0.3 + 0.5 = 1.6 s, a tenth after the last flight has ended at 1.5 s.
    const float rumble = kFlyIn + kApart * count + kFlight;
    const auto place = [&](size_t k, engine::Vector3 way) {
        if (charges[k])
            charges[k]->transform()->SetPosition(places[k] + way);
    };
    // A shake of each charge along x: `reach` there and back in 2 x `leg` seconds, `loops` legs, on real
    // time.
    const auto shake = [&](float reach, float leg, int loops) {
        for (const engine::Ref<engine::GameObject>& charge : charges) {
            if (!charge)
                continue;
            engine::Transform* t = charge->transform();
            // Ends the charge's earlier shake first, or two tweens would pull at the same x. The
            // numbers of legs passed in are even, so the shake ends where it began: 10 legs of 0.1
            // s last 1 s, 40 of 0.05 s last 2 s.
            engine::DOKill(t);
            engine::DOLocalMoveX(t, reach, leg)
                ->SetRelative()
                .SetLoops(loops, engine::LoopType::Yoyo)
                .SetUpdate(true);
        }
    };
    // Runs the charges' flights in (or out) from `from` seconds after the clip starts, one after another.
    float clock = 0;
    // The helper routines capture this routine's locals by reference. That holds because they are
    // awaited right here, while those locals are alive; they must not be started on their own.
    const auto fly = [&](float from, bool in) -> engine::Routine {
        const float until = from + kApart * (count - 1) + kFlight;
        std::vector<bool> started(charges.size(), false);
        for (;;) {
            for (size_t k = 0; k < charges.size(); ++k) {
                const float t = clock - from - kApart * static_cast<float>(k);
                if (t < 0 || !charges[k])
                    continue;
                if (!started[k] && in)
                    charges[k]->SetActive(true);
                if (!started[k] && !in) {
                    // The hard shake may still be running and would fight with the flight for the
                    // position, so it is ended before the first step out.
                    engine::DOKill(charges[k]->transform());
                    ShowPart(charges[k].get(), kImpact, false);
                    ShowPart(charges[k].get(), kLanding, false);
                }
                started[k] = true;
                place(k, in ? InOffset(t, kFlight, side) : OutOffset(t, side));
            }
            // Tested after the charges have been placed, so the frame that reaches the end still
            // puts each at its last offset.
            if (clock >= until)
                co_return;
            co_await engine::NextFrame{};
            if (stopped_)
                co_return;
            clock += engine::Time::deltaTime();
        }
    };
    const auto waitUntil = [&](float at) -> engine::Routine {
        if (at > clock)
            co_await engine::WaitForSeconds{at - clock};
        clock = std::max(clock, at);
    };
    co_await waitUntil(kFlyIn);
    if (stopped_ || isSkillEnd())
        co_return;
    co_await fly(kFlyIn, true);
    if (stopped_ || isSkillEnd())
        co_return;
    for (size_t k = 0; k < charges.size(); ++k)
        place(k, engine::Vector3::zero);
    co_await waitUntil(rumble);
    if (stopped_ || isSkillEnd())
        co_return;
    for (const engine::Ref<engine::GameObject>& charge : charges)
        ShowPart(charge.get(), kRumble, true);
    shake(3, 0.1f, 10);
    co_await waitUntil(volleys);
    if (stopped_ || isSkillEnd())
        co_return;
    // The impacts as the first volley strikes; the landing on the ground under the charge, at its target.
    for (size_t k = 0; k < charges.size(); ++k) {
        if (!charges[k])
            continue;
        // Back to the exact place before the hard shake, which moves relative to where the charge
        // stands; a rest from the rumble would otherwise stay in it.
        place(k, engine::Vector3::zero);
        ShowPart(charges[k].get(), kImpact, true);
        ShowPart(charges[k].get(), kLanding, true);
        engine::Transform* t = charges[k]->transform();
        // The landing goes to the x its target had when the clip started, at the charge's own
        // height.
        if (t->childCount() > kLanding)
            t->GetChild(kLanding)->SetPosition({targetX[k], t->position().y, 0});
    }
    shake(10, 0.05f, 40);
    co_await waitUntil(leave);
    if (stopped_ || isSkillEnd())
        co_return;
    co_await fly(leave, false);
}

// Collects the "LightningEnd" under each of the first three children and sets it on its starting
// place. Sway moves the ends relative to that, so it has to be done first.
void SP_211098::Awake() {
    TableSkillPlay::Awake();
    engine::GameObject* lightning = Child(1);
    if (!lightning)
        return;
    for (int k = 0; k < 3 && k < lightning->transform()->childCount(); ++k) {
        engine::Transform* end = lightning->transform()->GetChild(k)->FindDeep("LightningEnd");
        if (!end)
            continue;
        end->SetLocalPosition(EndPlace(k));
        ends.emplace_back(end->gameObject());
    }
}

void SP_211098::OnClipStart() {
    TableSkillPlay::OnClipStart();
    engine::GameObject* lightning = Child(1);
    const engine::SkeletonAnimation* sk = skillunit::SkeletonOf(caster);
    if (lightning && sk)
        for (engine::LineRenderer* line : lightning->GetComponentsInChildren<engine::LineRenderer>(true)) {
            line->sortingLayerName = sk->sortingLayerName;
            // 50 above the caster's skeleton, read at the clip's start, so the lines follow
            // whatever order the caster has then.
            line->sortingOrder = sk->sortingOrder + 50;
        }
    // The sway starts as the row shows the lightning.
    const SkillPlayRow* row = Row();
    if (!row)
        return;
    // The waits come from the row's own entries, so a change of a child's moment in the row
    // carries its movement along. A child without an entry gets no routine.
    for (const SkillShownChild& c : row->shownChildren) {
        if (c.child == 1)
            StartCoroutine(Sway(c.at));
        if (c.child == 0)
            StartCoroutine(Drift(c.at));
    }
}

// Moves to fixed local places, not by distances: x to 180 in a second, then a scale of 0.7 and y
// to 60 within 0.1 s.
engine::Routine SP_211098::Drift(float at) {
    if (at > 0)
        co_await engine::WaitForSeconds{at};
    engine::GameObject* orb = Child(0);
    if (stopped_ || isSkillEnd() || !orb)
        co_return;
    engine::Transform* t = orb->transform();
    t->SetLocalScale(engine::Vector3::one);
    // The play object is turned for the side: its local x is the same either way.
    engine::DOLocalMoveX(t, 180, 1)->SetUpdate(true);
    co_await engine::WaitForSeconds{1};
    if (stopped_ || isSkillEnd() || !orb)
        co_return;
    engine::DOScale(t, 0.7f, 0.1f)->SetUpdate(true);
    engine::DOLocalMoveY(t, 60, 0.1f)->SetUpdate(true);
}

// Draws one leg length for each end and starts its sway. The list of legs is cleared first, so it
// holds this use's draws alone.
engine::Routine SP_211098::Sway(float at) {
    if (at > 0)
        co_await engine::WaitForSeconds{at};
    if (stopped_ || isSkillEnd())
        co_return;
    engine::RandomSource& draws = PresentationRandom(PresentationStream::HitEffect);
    legs.clear();
    for (size_t k = 0; k < ends.size(); ++k) {
        // Drawn before the end is tested, so a missing end still takes its draw and the others
        // keep theirs.
        const float leg = draws.Range(0.2f, 0.5f);
        legs.push_back(leg);
        if (!ends[k])
            continue;
        engine::Transform* end = ends[k]->transform();
        const float swing = Swing(static_cast<int>(k));
        // Half a swing back puts the starting place in the middle of the sway: an end at 600 with
        // a swing of 300 goes from 450 to 750. Four legs bring it back to 450; at 0.3 s a leg that
        // takes 1.2 s.
        end->SetLocalPosition(end->localPosition() - engine::Vector3{0, swing * 0.5f, 0});
        engine::DOLocalMoveY(end, swing, leg)
            ->SetRelative()
            .SetLoops(4, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine)
            .SetUpdate(true);
    }
}

// Ties the names to the classes that carry out their steps. Several names share one class where
// the difference lies in the row or in a table and not in code.
void RegisterOwnSteps() {
    auto& r = engine::ComponentRegistry::Global();
    RegisterOlderPlays();
    r.Register<A_211023Skill>("A_211023Skill");
    RegisterOldParticlePlay("SP_231002_old");
    r.Register<RandomCountSkill>("A_211034Skill");
    r.Register<RandomCountSkill>("A_211054Skill");
    r.Register<A_211039Skill>("A_211039Skill");
    r.Register<PickJoinsSkill>("A_211044Skill");
    r.Register<PickJoinsSkill>("A_211085Skill");
    r.Register<A_211045Skill>("A_211045Skill");
    r.Register<DistinctTargetsSkill>("A_211050Skill");
    r.Register<DistinctTargetsSkill>("A_211086Skill");
    r.Register<A_211062Skill>("A_211062Skill");
    r.Register<A_211064Skill>("A_211064Skill");
    r.Register<SP_211064>("SP_211064");
    r.Register<SP_211066>("SP_211066");
    r.Register<SP_211067>("SP_211067");
    // One class serves all four; what it shows comes from PooledFiguresOf by the row's id. A
    // further name needs an entry there too, or OnStrike returns without showing anything.
    for (const char* figures : {"SP_211044", "SP_211045", "SP_211048", "SP_211075"})
        r.Register<FigurePlay>(figures);
    r.Register<SP_211054>("SP_211054");
    // Both names share the class and get their times from StaggerOf. Without an entry there,
    // OnStrike would start no callback for a target.
    for (const char* staggered : {"SP_211042", "SP_211079"})
        r.Register<StaggeredStrikes>(staggered);
    r.Register<SP_211058>("SP_211058");
    r.Register<SP_211070>("SP_211070");
    r.Register<SP_211084>("SP_211084");
    r.Register<SP_211096>("SP_211096");
    r.Register<SP_211098>("SP_211098");
    RegisterFlights();
    for (const char* heal : {"SP_211052", "SP_211072", "SP_211076", "SP_211089", "SP_211095"})
        r.Register<HealPlay>(heal);
    r.Register<A_211073Skill>("A_211073Skill");
    r.Register<A_211075Skill>("A_211075Skill");
    r.Register<A_211077Skill>("A_211077Skill");
    r.Register<B_Active_211017>("B_Active_211017");
    r.Register<B_Active_211036_A>("B_Active_211036_A");
    r.Register<B_Active_211051>("B_Active_211051");
    r.Register<B_Active_211067>("B_Active_211067");
    using skill_effects::TickingEffect;
    // The bleedings only show and run out by their seconds; the freezing and the mark have no share.
    for (const char* bleeding :
         {"B_Active_211034", "B_Active_211056", "B_Active_211060", "B_Active_211070_A", "B_Active_211094"})
        r.Register<TickingEffect<B_Bleeding, skill_effects::NO_TICK>>(bleeding);
    r.Register<TickingEffect<B_Freezing, skill_effects::NO_SHARE>>("B_Active_211085");
    r.Register<TickingEffect<B_VampireMark, skill_effects::NO_SHARE>>("B_Active_211071");
}

}  // namespace family211
