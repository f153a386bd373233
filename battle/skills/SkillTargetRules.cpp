// The 42 target rules and the six range lists. Every list keeps the scene's order (the player list,
// then the enemy list) unless a rule sorts; every sort is stable; every random step draws from the
// battle's stream.
#include <algorithm>
#include <functional>
#include <utility>

#include "battle/BattleRandom.h"
#include "battle/skills/SkillInfoBG.h"
#include "battle/skills/SkillUnitAccess.h"

namespace su = skillunit;
using UnitList = SkillInfoBG::UnitList;

namespace {

// The kind alone settles the side here: whatever is not PLAYER counts as the other side, so two
// units are allies when this answers the same for both.
bool IsPlayer(const BattleUnitCtr* u) {
    return su::KindOf(u) == su::Kind::PLAYER;
}
// An empty place counts as not alive, so the loops that test this need no null check of their own.
bool Alive(const BattleUnitCtr* u) {
    return u && !su::IsDead(u);
}
// Positions count from 0: 0 and 1 are the front line, 2 and up stand behind it.
bool InFront(const BattleUnitCtr* u) {
    return su::PositionOf(u) <= 1;
}
// The upper bound matters: a unit at position 5 or beyond is neither in front nor at the back by
// this test, while NotInFront does accept it.
bool AtBack(const BattleUnitCtr* u) {  // POS_3RD .. POS_5TH
    int p = su::PositionOf(u);
    return p >= 2 && p <= 4;
}

// Walks both scene lists in order and keeps what `keep` accepts; empty places are skipped.
UnitList Walk(const std::function<bool(BattleUnitCtr*)>& keep) {
    // The players come first whichever side the caster is on. This order is what the stable sorts
    // fall back on for ties and what a drawn index points into, so changing it changes who gets
    // picked.
    UnitList out;
    out.reserve(su::PlayerList().size() + su::EnemyList().size());  // one block, not one per doubling
    for (const bool players : {true, false})
        for (BattleUnitCtr* u : players ? su::PlayerList() : su::EnemyList())
            if (u && keep(u))
                out.push_back(u);
    return out;
}

// Splits by the unit's kind, not by the list it stands in, and keeps stealthed units; Targetable
// is the one that leaves them out.
UnitList Enemies(BattleUnitCtr* caster) {  // E
    const bool player = IsPlayer(caster);
    return Walk([&](BattleUnitCtr* u) { return Alive(u) && IsPlayer(u) != player; });
}
UnitList AlliesWithDead(BattleUnitCtr* caster) {
    const bool player = IsPlayer(caster);
    return Walk([&](BattleUnitCtr* u) { return IsPlayer(u) == player; });
}
// The caster is among its own allies while it lives; rules that must not pick it pass the result
// through Without.
UnitList Allies(BattleUnitCtr* caster) {  // A
    UnitList out = AlliesWithDead(caster);
    std::erase_if(out, [](BattleUnitCtr* u) { return !Alive(u); });
    return out;
}
// The caster's own side list (ALL_ALLY_UNIT and friends of the range lists walk only it). The rules
// only read the units as they walk.
const std::vector<BattleUnitCtr*>& OwnSide(BattleUnitCtr* caster) {
    return IsPlayer(caster) ? su::PlayerList() : su::EnemyList();
}
const std::vector<BattleUnitCtr*>& OpposingSide(BattleUnitCtr* caster) {
    return IsPlayer(caster) ? su::EnemyList() : su::PlayerList();
}
// With three living enemies of which one is stealthed, the other two come back; with all three
// stealthed, all three do. Stealth therefore shields a unit only while a visible one stands beside
// it, and the list is empty only when nobody on that side lives.
UnitList Targetable(BattleUnitCtr* caster) {  // T: visible enemies, else all living ones
    const std::vector<BattleUnitCtr*>& side = OpposingSide(caster);
    UnitList out;
    out.reserve(side.size());
    for (BattleUnitCtr* u : side)
        if (Alive(u) && !su::HasDefine(u, su::kStealth))
            out.push_back(u);
    // The second walk runs only when the first kept nobody, so visible and stealthed units are
    // never mixed in one result.
    if (out.empty())
        for (BattleUnitCtr* u : side)
            if (Alive(u))
                out.push_back(u);
    return out;
}

// Compares pointers and keeps the order of the rest; a unit that is not in the list leaves it
// unchanged.
UnitList Without(UnitList list, const BattleUnitCtr* who) {
    std::erase(list, who);
    return list;
}
// A count of zero or less gives no target, and a count above the size gives the whole list. Rules
// that hand their n straight to this return nothing for n = 0.
UnitList First(UnitList list, int k) {
    if (k <= 0)
        return {};
    // Only ever shortens: without this test, resize would pad a short list with null units.
    if (static_cast<int>(list.size()) > k)
        list.resize(static_cast<size_t>(k));
    return list;
}
// The key is read again at every comparison, so it must give the same value for a unit throughout
// the sort. Units with equal keys stay in the order they came in, which for an unsorted list is
// the scene's.
template <class Key, class Cmp>
UnitList SortBy(UnitList list, Key key, Cmp cmp) {
    std::stable_sort(list.begin(), list.end(),
                     [&](BattleUnitCtr* a, BattleUnitCtr* b) { return cmp(key(a), key(b)); });
    return list;
}
template <class Key>
UnitList Ascending(UnitList list, Key key) {
    return SortBy(std::move(list), key, std::less<>{});
}
template <class Key>
UnitList Descending(UnitList list, Key key) {
    return SortBy(std::move(list), key, std::greater<>{});
}
UnitList Filter(const UnitList& list, bool (*keep)(const BattleUnitCtr*)) {
    UnitList out;
    for (BattleUnitCtr* u : list)
        if (keep(u))
            out.push_back(u);
    return out;
}
// Wider than AtBack: positions from 5 up pass as well. Which of the two a line rule hands to
// LineOf decides whether such units can be hit.
bool NotInFront(const BattleUnitCtr* u) {
    return !InFront(u);
}

// One unit drawn uniformly; an empty list gives no target (not an index into nothing).
UnitList DrawOne(const UnitList& list, engine::RandomSource& draw) {
    // Returning here also leaves the battle's stream untouched, so a rule with no candidates does
    // not shift later draws.
    if (list.empty())
        return {};
    // The index relies on Range leaving out its upper bound: for three units it has to be 0, 1 or
    // 2.
    return {list[static_cast<size_t>(draw.Range(0, static_cast<int>(list.size())))]};
}
// m x 20 times: take the unit at a drawn index out and append it.
UnitList Shuffled(UnitList list, engine::RandomSource& draw) {
    // The number of draws depends on the size alone: three units take 60, an empty list none.
    // Another number of passes would shift what every later draw from the battle's stream gives.
    const int m = static_cast<int>(list.size());
    for (int i = 0; i < m * 20; ++i) {
        // The list is back at m units after each pass, so the same range stays valid. Drawing 0 on
        // A, B, C gives B, C, A.
        auto it = list.begin() + draw.Range(0, m);
        // The pointer is copied out first because erase invalidates the iterator.
        BattleUnitCtr* u = *it;
        list.erase(it);
        list.push_back(u);
    }
    return list;
}
// Sort by a key with ties at random: a fresh random second key per unit.
template <class Key>
UnitList AscendingTiesAtRandom(const UnitList& list, Key key, engine::RandomSource& draw) {
    // One value is drawn per unit in list order before sorting, even when no keys tie, so the use
    // of the stream depends on the size and not on the keys. Drawing inside the comparison would
    // give the sort an inconsistent order.
    std::vector<std::pair<BattleUnitCtr*, float>> keyed;
    for (BattleUnitCtr* u : list)
        keyed.emplace_back(u, draw.Value());
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        auto ka = key(a.first), kb = key(b.first);
        // With keys 0.5, 0.5 and 0.8 for A, B and C and draws 0.7, 0.2 and 0.1, the result is B,
        // A, C: the draw parts A and B but cannot lift C over them.
        if (ka != kb)
            return ka < kb;
        return a.second < b.second;
    });
    UnitList out;
    for (auto& [u, r] : keyed)
        out.push_back(u);
    return out;
}

// The units of `list` on the line of `decider`: the front line, else `other` (the back line 3..5 or
// every position not in front, by rule family).
UnitList LineOf(const UnitList& list, const BattleUnitCtr* decider, bool (*other)(const BattleUnitCtr*)) {
    // The decider is null when FirstOr found an empty list, so a rule with no candidates ends as
    // no target.
    if (!decider)
        return {};
    // The decider only lends its position. It need not be in the list, and it is not added to the
    // result.
    return InFront(decider) ? Filter(list, InFront) : Filter(list, other);
}
bool InFrontC(const BattleUnitCtr* u) {
    return InFront(u);
}
bool AtBackC(const BattleUnitCtr* u) {
    return AtBack(u);
}
// Front line, else the back line 3..5 (or the reverse).
UnitList FrontElseBack(const UnitList& list) {
    // Units at 1, 3 and 4 give just the one at 1; units at 3 and 4 alone give both. If everyone
    // stands beyond position 4, both filters are empty and so is the result.
    UnitList front = Filter(list, InFrontC);
    return front.empty() ? Filter(list, AtBackC) : front;
}
UnitList BackElseFront(const UnitList& list) {
    UnitList back = Filter(list, AtBackC);
    return back.empty() ? Filter(list, InFrontC) : back;
}
// Carrying the type once or several times gives the same chance, as the draw is uniform over the
// carriers. Without a carrier it is made over all living allies, the caster included.
UnitList OneWithTypeElseAny(BattleUnitCtr* caster, int type) {
    UnitList allies = Allies(caster);
    UnitList carriers;
    for (BattleUnitCtr* u : allies)
        if (su::CountOfType(u, type) > 0)
            carriers.push_back(u);
    return DrawOne(carriers.empty() ? allies : carriers, su::Random(caster));
}
BattleUnitCtr* FirstOr(const UnitList& list) {
    return list.empty() ? nullptr : list.front();
}

}  // namespace

// ---- base lists ----
UnitList SkillInfoBG::GetTarget_AllEnemyUnit(BattleUnitCtr* caster) {
    return Enemies(caster);
}
UnitList SkillInfoBG::GetTarget_AllAllyUnit(BattleUnitCtr* caster) {
    return Allies(caster);
}
UnitList SkillInfoBG::GetTarget_AllAllyUnitWithDead(BattleUnitCtr* caster) {
    return AlliesWithDead(caster);
}
// The caster plays no part; the living of both sides come back, players first.
UnitList SkillInfoBG::GetTarget_AllUnit(BattleUnitCtr*) {
    return Walk([](BattleUnitCtr* u) { return Alive(u); });
}

UnitList SkillInfoBG::FilterFrontLine(const UnitList& units) {
    return Filter(units, InFrontC);
}
// Together with FilterFrontLine this does not cover everyone: units beyond position 4 are in
// neither result.
UnitList SkillInfoBG::FilterBackLine(const UnitList& units) {
    return Filter(units, AtBackC);
}

// Orders by up to four keys: carriers of the defence-down define, the higher attribute outcome,
// the lower HP ratio, then the lower defence. The first two apply only while nobody in the list is
// close to death. Units equal in all keys keep their incoming order, and nothing is cut off;
// callers take what they need with First.
UnitList SkillInfoBG::SortByTargetPriority(BattleUnitCtr* caster, UnitList units) {
    auto hp = [](BattleUnitCtr* u) { return su::HpRatio(u); };
    auto def = [](BattleUnitCtr* u) { return su::BuffedDefence(u); };
    auto outcome = [caster](BattleUnitCtr* u) { return su::AttributeOutcome(u, caster); };
    auto carries = [](BattleUnitCtr* u) { return su::HasDefine(u, su::kDeffenceDown); };
    constexpr int kLose = 0;

    // A single unit at 5% or less switches the whole list to HP order. With A at 0.04 and outcome
    // 0 and B at 0.30 and outcome 2, A comes first; were A at 0.20, B would. A dead unit's ratio
    // of 0 would trip this too, but the rules here pass in only living units.
    const bool nearDead =
        std::any_of(units.begin(), units.end(), [&](BattleUnitCtr* u) { return hp(u) <= 0.05f; });
    // One carrier with an outcome other than kLose is enough to put all carriers ahead, even those
    // whose own outcome is kLose. If every carrier has that outcome, carrying counts for nothing.
    const bool weakened = std::any_of(units.begin(), units.end(),
                                      [&](BattleUnitCtr* u) { return carries(u) && outcome(u) != kLose; });
    // Keys are read once per unit, so the sort sees one consistent value each.
    struct Keyed {
        BattleUnitCtr* u;
        bool carrier;
        int outcome;
        float hp;
        float def;
    };
    // Each call's own list: the defence key runs the unit's stat pass through its buffs' own code,
    // which may ask for a sorted target list again.
    std::vector<Keyed> keyed;
    keyed.reserve(units.size());
    for (BattleUnitCtr* u : units)
        keyed.push_back({u, carries(u), outcome(u), hp(u), def(u)});
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        // Both flags are worked out for the whole list before the sort, so every pair is compared
        // by the same keys; deciding this per pair could make the order contradict itself.
        if (!nearDead) {
            if (weakened && a.carrier != b.carrier)
                return a.carrier;
            if (a.outcome != b.outcome)
                return a.outcome > b.outcome;
        }
        if (a.hp != b.hp)
            return a.hp < b.hp;
        // Reached only when the HP ratios are exactly equal, for instance when several units are
        // still at full HP.
        return a.def < b.def;
    });
    // The keyed list holds as many units as came in, so the sorted order is written back over the
    // caller's copy without resizing.
    for (size_t i = 0; i < keyed.size(); ++i)
        units[i] = keyed[i].u;
    return units;
}

// ---- range lists ----
UnitList SkillInfoBG::Get_Range_ALL_ENEMY_UNIT(BattleUnitCtr* caster) {
    // Leaves stealthed enemies out while a visible one lives, unlike GetTarget_AllEnemyUnit, which
    // takes them all.
    return Targetable(caster);
}
UnitList SkillInfoBG::Get_Range_ALL_ALLY_UNIT(BattleUnitCtr* caster) {
    // Goes by the caster's own scene list, where GetTarget_AllAllyUnit walks both lists and
    // compares kinds.
    UnitList out;
    for (BattleUnitCtr* u : OwnSide(caster))
        if (Alive(u))
            out.push_back(u);
    return out;
}
UnitList SkillInfoBG::Get_Range_ALL_ALLY_UNIT_WITH_DEAD(BattleUnitCtr* caster) {
    UnitList out;
    // The dead stay in, but empty places still have to be skipped, as the scene list is walked
    // directly here.
    for (BattleUnitCtr* u : OwnSide(caster))
        if (u)
            out.push_back(u);
    return out;
}
UnitList SkillInfoBG::Get_Range_MY_SELF(BattleUnitCtr* caster) {
    // The caster is returned as it is, with no test of whether it lives.
    return {caster};
}
UnitList SkillInfoBG::Get_Range_ALL_ALLY_UNIT_EXCEPT_ME(BattleUnitCtr* caster) {
    return Without(Get_Range_ALL_ALLY_UNIT(caster), caster);
}
UnitList SkillInfoBG::Get_Range_ALL_UNIT(BattleUnitCtr* caster) {
    return GetTarget_AllUnit(caster);
}

// The switch has no default: a value outside the listed kinds falls through to the empty list at
// the end.
UnitList SkillInfoBG::GetTargetRangeList(BattleUnitCtr* caster, SkillRangeKind kind) {
    switch (kind) {
        case SkillRangeKind::ALL_ENEMY_UNIT:
            return Get_Range_ALL_ENEMY_UNIT(caster);
        case SkillRangeKind::ALL_ALLY_UNIT:
            return Get_Range_ALL_ALLY_UNIT(caster);
        case SkillRangeKind::ALL_ALLY_UNIT_WITH_DEAD:
            return Get_Range_ALL_ALLY_UNIT_WITH_DEAD(caster);
        case SkillRangeKind::MY_SELF:
            return Get_Range_MY_SELF(caster);
        case SkillRangeKind::ALL_ALLY_UNIT_EXCEPT_ME:
            return Get_Range_ALL_ALLY_UNIT_EXCEPT_ME(caster);
        case SkillRangeKind::ALL_UNIT:
            return Get_Range_ALL_UNIT(caster);
    }
    return {};
}

// ---- the rules ----
UnitList SkillInfoBG::GetTarget_OneAllyUnit(BattleUnitCtr* caster) {
    // The caster can draw itself; GetTarget_OneAllyUnitExceptMe is the rule that rules this out.
    return DrawOne(Allies(caster), su::Random(caster));
}
UnitList SkillInfoBG::GetTarget_OneAllyUnitWithDead(BattleUnitCtr* caster) {
    return DrawOne(AlliesWithDead(caster), su::Random(caster));
}
UnitList SkillInfoBG::GetTarget_OneAllyUnit_StatDown(BattleUnitCtr* caster) {
    return OneWithTypeElseAny(caster, su::kStateDown);
}
UnitList SkillInfoBG::GetTarget_OneAllyUnit_Debuff(BattleUnitCtr* caster) {
    return OneWithTypeElseAny(caster, su::kDebuff);
}
UnitList SkillInfoBG::GetTarget_AttackHighestAlly(BattleUnitCtr* caster, int n) {
    // Equal attack is settled by scene order, not by a draw.
    return First(Descending(Allies(caster), su::Attack), n);
}
UnitList SkillInfoBG::GetTarget_AttackHighestEnemy(BattleUnitCtr* caster, int n) {
    return First(Descending(Enemies(caster), su::Attack), n);
}
UnitList SkillInfoBG::GetTarget_AttackHighestLineEnemy(BattleUnitCtr* caster) {
    UnitList e = Enemies(caster);
    // The sorted copy only finds the deciding unit. The filter runs on the unsorted list, so the
    // line comes back in scene order.
    return LineOf(e, FirstOr(Descending(e, su::Attack)), AtBackC);
}
UnitList SkillInfoBG::GetTarget_OneEnemyUnit(BattleUnitCtr* caster) {
    // Starts from Targetable, so a stealthed enemy is picked only when no visible one lives.
    return First(SortByTargetPriority(caster, Targetable(caster)), 1);
}
UnitList SkillInfoBG::GetTarget_OneEnemyUnit_Upperdodge(BattleUnitCtr* caster) {
    // Returns all living enemies from the highest dodge down, with no cut; GetTarget_TopDodgeEnemy
    // takes just the first of the same order.
    return Descending(Enemies(caster), su::Dodge);
}
UnitList SkillInfoBG::GetTarget_MySelf(BattleUnitCtr* caster) {
    return {caster};
}
UnitList SkillInfoBG::GetTarget_Line1AllyUnit(BattleUnitCtr* caster) {
    return FrontElseBack(Allies(caster));
}
UnitList SkillInfoBG::GetTarget_Line2AllyUnit(BattleUnitCtr* caster) {
    return BackElseFront(Allies(caster));
}
UnitList SkillInfoBG::GetTarget_twoEnemyUnit(BattleUnitCtr* caster) {
    return First(SortByTargetPriority(caster, Targetable(caster)), 2);
}
UnitList SkillInfoBG::GetTarget_RandomEnemyUnit(BattleUnitCtr* caster, int n) {
    // Nothing is drawn here: these are the first n by target priority. Stealthed enemies take
    // part, since the list comes from Enemies.
    return First(SortByTargetPriority(caster, Enemies(caster)), n);
}
UnitList SkillInfoBG::GetTarget_TopDodgeEnemy(BattleUnitCtr* caster) {
    return First(Descending(Enemies(caster), su::Dodge), 1);
}
UnitList SkillInfoBG::GetTarget_HpLowestAlly(BattleUnitCtr* caster, int n) {
    // The lower bound of 1 means n = 0 still heads for one ally, where the rules that pass n
    // unchanged would return none. Ties are broken by a draw per living ally.
    return First(AscendingTiesAtRandom(Allies(caster), su::HpRatio, su::Random(caster)), std::max(n, 1));
}
UnitList SkillInfoBG::GetTarget_HpLowestAlly_2(BattleUnitCtr* caster, int n) {
    // Differs from the rule above in two ways: the caster is left out, and ties follow scene order
    // without touching the stream.
    return First(Ascending(Without(Allies(caster), caster), su::HpRatio), std::max(n, 1));
}
UnitList SkillInfoBG::GetTarget_HpLowestAllyLine(BattleUnitCtr* caster) {
    UnitList a = Allies(caster);
    // Asking the other rule brings its random ties along: if the lowest ratio is shared by a unit
    // in front and one behind, the draw decides which line is returned.
    return LineOf(a, FirstOr(GetTarget_HpLowestAlly(caster, 1)), NotInFront);
}
UnitList SkillInfoBG::GetTarget_MyLine(BattleUnitCtr* caster) {
    // Only the caster's position is read for the line, so a dead caster still points to it without
    // being in the result.
    return LineOf(Allies(caster), caster, NotInFront);
}
UnitList SkillInfoBG::GetTarget_Line1EnemyUnit(BattleUnitCtr* caster) {
    return FrontElseBack(Enemies(caster));
}
UnitList SkillInfoBG::GetTarget_TwoAllyUnit(BattleUnitCtr* caster) {
    UnitList a = Allies(caster);
    // Two or fewer allies are returned in scene order with no draws. Four allies cost 80 draws,
    // and the first two of the shuffled list are kept.
    return a.size() <= 2 ? a : First(Shuffled(a, su::Random(caster)), 2);
}
UnitList SkillInfoBG::GetTarget_TwoAllyUnit_StatDown(BattleUnitCtr* caster) {
    UnitList a = Allies(caster);
    UnitList carriers;
    for (BattleUnitCtr* u : a)
        if (su::CountOfType(u, su::kStateDown) > 0)
            carriers.push_back(u);
    // With two or more carriers nothing is random: those with the highest count go first, so
    // counts of 1, 3 and 2 pick the second and third unit.
    if (carriers.size() >= 2)
        return First(
            Descending(carriers, [](BattleUnitCtr* u) { return su::CountOfType(u, su::kStateDown); }), 2);
    if (carriers.size() == 1) {
        UnitList out = carriers;
        // The lone carrier is taken out before the draw so that it cannot be picked twice. If it
        // is the only living ally, the draw gives nobody and the result is that one unit.
        UnitList more = DrawOne(Without(a, carriers.front()), su::Random(caster));
        out.insert(out.end(), more.begin(), more.end());
        return out;
    }
    // Nobody carries the type: up to two allies are returned as they are, and from three on two
    // are picked by shuffling.
    return a.size() < 3 ? a : First(Shuffled(a, su::Random(caster)), 2);
}
UnitList SkillInfoBG::GetTarget_TwoAllyUnit_LowTurnPoint(BattleUnitCtr* caster) {
    return First(Ascending(Allies(caster), su::TurnPoint), 2);
}
UnitList SkillInfoBG::GetTarget_TopDefenceEnemy(BattleUnitCtr* caster) {
    return First(Descending(Enemies(caster), su::Defence), 1);
}
UnitList SkillInfoBG::GetTarget_TopDefenceEnemyLine(BattleUnitCtr* caster) {
    UnitList s = Descending(Enemies(caster), su::Defence);
    // The filter runs on the sorted list, so the line comes back with the highest defence first
    // and not in scene order.
    return LineOf(s, FirstOr(s), NotInFront);
}
UnitList SkillInfoBG::GetTarget_Line2EnemyUnit(BattleUnitCtr* caster) {
    return BackElseFront(Enemies(caster));
}
UnitList SkillInfoBG::GetTarget_ThreeEnemyUnit(BattleUnitCtr* caster) {
    // Takes Enemies where the one- and two-target rules take Targetable, so stealth does not keep
    // a unit out of this one.
    return First(SortByTargetPriority(caster, Enemies(caster)), 3);
}
UnitList SkillInfoBG::GetTarget_DeffenceLowestEnemy(BattleUnitCtr* caster, int n) {
    return First(Ascending(Enemies(caster), su::Defence), n);
}
UnitList SkillInfoBG::GetTarget_MagicDeffenceLowestEnemy(BattleUnitCtr* caster, int n) {
    // Stealth counts here but not in GetTarget_DeffenceLowestEnemy, which starts from Enemies.
    return First(Ascending(Targetable(caster), su::MagicDefence), n);
}
UnitList SkillInfoBG::GetTarget_MagicDeffeceLowestLineEnemy(BattleUnitCtr* caster) {
    UnitList e = Enemies(caster);
    return LineOf(e, FirstOr(Ascending(e, su::MagicDefence)), NotInFront);
}
UnitList SkillInfoBG::GetTarget_ThreeAllyUnit_AttackHighOrder(BattleUnitCtr* caster) {
    return First(Descending(Allies(caster), su::Attack), 3);
}
UnitList SkillInfoBG::GetTarget_ThreeAllyUnit(BattleUnitCtr* caster) {
    // The others are the first two living allies in scene order, with no draw or sort. Taking the
    // caster out first keeps it from being listed twice.
    UnitList out = First(Without(Allies(caster), caster), 2);
    // Always added and always last, whether or not it lives; with one other ally the result is two
    // units.
    out.push_back(caster);
    return out;
}
UnitList SkillInfoBG::GetTarget_HpLowestEnemy(BattleUnitCtr* caster, int n) {
    return First(Ascending(Enemies(caster), su::HpRatio), n);
}
UnitList SkillInfoBG::GetTarget_HpHighestEnemy(BattleUnitCtr* caster, int n) {
    return First(Descending(Enemies(caster), su::HpRatio), n);
}
UnitList SkillInfoBG::GetTarget_MaxHpHighestEnemy(BattleUnitCtr* caster, int n) {
    return First(Descending(Enemies(caster), su::MaxHp), n);
}
UnitList SkillInfoBG::GetTarget_AllEnemyUnitAndAttackHighAlly(BattleUnitCtr* caster) {
    UnitList out = Enemies(caster);
    // The strongest ally may be the caster itself, and it goes after all the enemies. With no
    // living ally nothing is added.
    UnitList strongest = First(Descending(Allies(caster), su::Attack), 1);
    out.insert(out.end(), strongest.begin(), strongest.end());
    return out;
}
UnitList SkillInfoBG::GetTarget_AllAllyUnitExceptMe(BattleUnitCtr* caster) {
    return Without(Allies(caster), caster);
}
UnitList SkillInfoBG::GetTarget_OneAllyUnitExceptMe(BattleUnitCtr* caster) {
    return DrawOne(Without(Allies(caster), caster), su::Random(caster));
}
UnitList SkillInfoBG::GetTarget_RandomUnit(BattleUnitCtr* caster, int n) {
    UnitList all = Enemies(caster);
    UnitList a = Allies(caster);
    all.insert(all.end(), a.begin(), a.end());
    // The caster is removed before the shuffle so it cannot use up one of the n places. The
    // shuffle runs in full before the cut: nine remaining units cost 180 draws whatever n is.
    return First(Shuffled(Without(all, caster), su::Random(caster)), n);
}
UnitList SkillInfoBG::GetTarget_TurnPointHighAlly(BattleUnitCtr* caster, int n) {
    // The caster never counts here, even when its own turn points are the highest.
    return First(Descending(Without(Allies(caster), caster), su::TurnPoint), n);
}
UnitList SkillInfoBG::GetTarget_DebuffHighAlly(BattleUnitCtr* caster, int n) {
    // Both types are added with equal weight: two debuffs and one lowered stat make 3 and beat two
    // lowered stats.
    auto harmful = [](BattleUnitCtr* u) {
        return su::CountOfType(u, su::kDebuff) + su::CountOfType(u, su::kStateDown);
    };
    std::vector<std::pair<BattleUnitCtr*, float>> keyed;
    engine::RandomSource& draw = su::Random(caster);
    // As in AscendingTiesAtRandom, each ally gets its draw before the sort, tied or not. That
    // helper sorts only upward, while this rule needs the highest count first.
    for (BattleUnitCtr* u : Allies(caster))
        keyed.emplace_back(u, draw.Value());
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        int ka = harmful(a.first), kb = harmful(b.first);
        // Higher counts go first, but among equal counts the smaller draw wins. Allies with a
        // count of 0 stay in the list, so they fill up the n places when too few are afflicted.
        if (ka != kb)
            return ka > kb;
        return a.second < b.second;
    });
    UnitList out;
    for (auto& [u, r] : keyed)
        out.push_back(u);
    return First(out, n);
}

// The count n reaches only the rules that take one; the others have their size built in and ignore
// it. A value that matches no case ends at the empty list after the switch.
UnitList SkillInfoBG::GetTargetUnitList(BattleUnitCtr* caster, SkillTargetRange rule, int n) {
    using R = SkillTargetRange;
    switch (rule) {
        case R::ALL_ENEMY_UNIT:
            return GetTarget_AllEnemyUnit(caster);
        case R::ALL_ALLY_UNIT:
            return GetTarget_AllAllyUnit(caster);
        case R::ONE_ALLY_UNIT:
            return GetTarget_OneAllyUnit(caster);
        case R::ONE_ALLY_UNIT_WITH_DEAD:
            return GetTarget_OneAllyUnitWithDead(caster);
        case R::ONE_ALLY_UNIT_STAT_DOWN:
            return GetTarget_OneAllyUnit_StatDown(caster);
        case R::ONE_ALLY_UNIT_DEBUFF:
            return GetTarget_OneAllyUnit_Debuff(caster);
        case R::ATTACK_HIGHEST_ALLY:
            return GetTarget_AttackHighestAlly(caster, n);
        case R::ATTACK_HIGHEST_ENEMY:
            return GetTarget_AttackHighestEnemy(caster, n);
        case R::ATTACK_HIGHEST_LINE_ENEMY:
            return GetTarget_AttackHighestLineEnemy(caster);
        case R::ONE_ENEMY_UNIT:
            return GetTarget_OneEnemyUnit(caster);
        case R::ONE_ENEMY_UNIT_UPPERDODGE:
            return GetTarget_OneEnemyUnit_Upperdodge(caster);
        case R::MYSELF:
            return GetTarget_MySelf(caster);
        case R::LINE1_ALLY_UNIT:
            return GetTarget_Line1AllyUnit(caster);
        case R::LINE2_ALLY_UNIT:
            return GetTarget_Line2AllyUnit(caster);
        case R::TWO_ENEMY_UNIT:
            return GetTarget_twoEnemyUnit(caster);
        case R::RANDOM_ENEMY_UNIT:
            return GetTarget_RandomEnemyUnit(caster, n);
        case R::TOP_DODGE_ENEMY:
            return GetTarget_TopDodgeEnemy(caster);
        case R::HP_LOWEST_ALLY:
            return GetTarget_HpLowestAlly(caster, n);
        case R::HP_LOWEST_ALLY_2:
            return GetTarget_HpLowestAlly_2(caster, n);
        case R::HP_LOWEST_ALLY_LINE:
            return GetTarget_HpLowestAllyLine(caster);
        case R::MY_LINE:
            return GetTarget_MyLine(caster);
        case R::LINE1_ENEMY_UNIT:
            return GetTarget_Line1EnemyUnit(caster);
        case R::TWO_ALLY_UNIT:
            return GetTarget_TwoAllyUnit(caster);
        case R::TWO_ALLY_UNIT_STAT_DOWN:
            return GetTarget_TwoAllyUnit_StatDown(caster);
        case R::TWO_ALLY_UNIT_LOW_TURN_POINT:
            return GetTarget_TwoAllyUnit_LowTurnPoint(caster);
        case R::TOP_DEFFENCE_ENEMY:
            return GetTarget_TopDefenceEnemy(caster);
        case R::TOP_DEFFENCE_ENEMY_LINE:
            return GetTarget_TopDefenceEnemyLine(caster);
        case R::LINE2_ENEMY_UNIT:
            return GetTarget_Line2EnemyUnit(caster);
        case R::THREE_ENEMY_UNIT:
            return GetTarget_ThreeEnemyUnit(caster);
        case R::DEFFENCE_LOWEST_ENEMY:
            return GetTarget_DeffenceLowestEnemy(caster, n);
        case R::MAGIC_DEFFENCE_LOWEST_ENEMY:
            return GetTarget_MagicDeffenceLowestEnemy(caster, n);
        case R::MAGIC_DEFFENCE_LOWEST_ENEMY_LINE:
            return GetTarget_MagicDeffeceLowestLineEnemy(caster);
        case R::THREE_ALLY_UNIT_ATTACK_HIGH_ORDER:
            return GetTarget_ThreeAllyUnit_AttackHighOrder(caster);
        case R::THREE_ALLY_UNIT:
            return GetTarget_ThreeAllyUnit(caster);
        case R::HP_LOWEST_ENEMY:
            return GetTarget_HpLowestEnemy(caster, n);
        case R::HP_HIGHEST_ENEMY:
            return GetTarget_HpHighestEnemy(caster, n);
        case R::MAX_HP_HIGHEST_ENEMY:
            return GetTarget_MaxHpHighestEnemy(caster, n);
        case R::ALL_ENEMY_UNIT_AND_ATTACK_HIGH_ALLY:
            return GetTarget_AllEnemyUnitAndAttackHighAlly(caster);
        case R::ALL_ALLY_UNIT_EXCEPT_ME:
            return GetTarget_AllAllyUnitExceptMe(caster);
        case R::ONE_ALLY_UNIT_EXCEPT_ME:
            return GetTarget_OneAllyUnitExceptMe(caster);
        case R::RANDOM_UNIT:
            return GetTarget_RandomUnit(caster, n);
        case R::ALL_UNIT:
            return GetTarget_AllUnit(caster);
    }
    return {};
}
