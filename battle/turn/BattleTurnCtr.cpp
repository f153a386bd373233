#include "battle/turn/BattleTurnCtr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "battle/AreaType.h"
#include "battle/BattleRandom.h"
#include "battle/buffs/Passives.h"
#include "battle/data/BattleDataManager.h"
#include "battle/data/BattlePlayerState.h"
#include "battle/turn/GaugePasses.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/BlockPool.h"
#include "engine/ui/ScreenKit.h"

namespace {

constexpr int kSkillUseTutorial = 891000;
constexpr int kAdvBattleTutorial = 891001;
// Passes a single NextTurnGage counts exactly before it makes the rest at once by a product: a speed so
// small that its additions round away would otherwise never make a unit ready.
constexpr std::uint64_t kPlainPasses = 1 << 16;

bool Contains(const BattleTurnCtr::UnitList& list, const BattleUnitCtr* unit) {
    return std::any_of(list.begin(), list.end(), [unit](const auto& u) { return u.get() == unit; });
}

}  // namespace

namespace {
engine::Ref<BattleTurnCtr>& Cached() {
    static engine::Ref<BattleTurnCtr> instance;
    return instance;
}
// The control the loaded battle handed itself to: it wins over a control made since on its own.
engine::Ref<BattleTurnCtr>& Handed() {
    static engine::Ref<BattleTurnCtr> instance;
    return instance;
}
}  // namespace

BattleTurnCtr* BattleTurnCtr::Ins() {
    if (BattleTurnCtr* t = Handed().get(); t && !t->destroyPending() && t->HandedBattle())
        return t;
    BattleTurnCtr* t = Cached().get();
    return t && !t->destroyPending() ? t : nullptr;
}

void BattleTurnCtr::SetBattle(const Battle& battle, engine::Object* owner) {
    battle_ = battle;
    battleOwner_ = owner;
    Handed() = this;
}

const BattleTurnCtr::Battle* BattleTurnCtr::HandedBattle() const {
    return battleOwner_ && !battleOwner_->destroyPending() ? &battle_ : nullptr;
}

BattleContext* BattleTurnCtr::Context() const {
    if (const Battle* battle = HandedBattle(); battle && battle->context)
        return battle->context;
    return CurrentBattleContext();
}

bool BattleTurnCtr::Shown() const {
    const BattleContext* context = Context();
    return !context || context->shown;
}

void BattleTurnCtr::OnDestroy() {
    if (Cached().get() == this)
        Cached() = nullptr;
}

void BattleTurnCtr::Awake() {
    Cached() = this;
    if (isInitialized)
        return;
    isInitialized = true;
    if (BattleEventManager* bus = BattleEventManager::Ins(); bus && !listenersRegistered_) {
        listenersRegistered_ = true;
        auto listener = BattleEventManager::BattleEventListener::Bind(this, &BattleTurnCtr::OnEvent);
        bus->AddListener(BattleEventType::TURN_POINT_ADD, listener);
        bus->AddListener(BattleEventType::UNIT_REBIRTH, listener);
        bus->AddListener(BattleEventType::UNIT_GET_TURN_REGAIN, listener);
    }
}

void BattleTurnCtr::RefreshTurnUnits() {
    const int turns = grobalTurn_;
    InitTurnCtr(false);
    grobalTurn_ = turns;
}

void BattleTurnCtr::InitTurnCtr(bool resetPoints) {
    const Battle* battle = HandedBattle();
    const std::vector<BattleUnitCtr*> none;
    InitTurnCtr(battle && battle->players ? *battle->players : none,
                battle && battle->enemies ? *battle->enemies : none, resetPoints);
}

void BattleTurnCtr::InitTurnCtr(const std::vector<BattleUnitCtr*>& players,
                                const std::vector<BattleUnitCtr*>& enemies, bool resetPoints) {
    grobalTurn_ = 0;
    turnUnitList_.clear();
    for (BattleUnitCtr* u : players)
        if (u)
            turnUnitList_.emplace_back(u);
    for (BattleUnitCtr* u : enemies)
        if (u)
            turnUnitList_.emplace_back(u);
    if (resetPoints) {
        for (BattleUnitCtr* u : turnUnitList_)
            if (u)
                u->TurnPointInit();
    }
    if (onSetIcons && Shown())
        onSetIcons();
}

void BattleTurnCtr::RemoveFirst(UnitList& list, BattleUnitCtr* unit) {
    auto it = std::find_if(list.begin(), list.end(), [unit](const auto& u) { return u.get() == unit; });
    if (it != list.end())
        list.erase(it);
}

void BattleTurnCtr::SortByTurnPoints(UnitList& units, engine::RandomSource& tieKeys) {
    // Ties go in random order, decided anew at every sort.
    std::vector<SortKey>& keyed = sortKeys_;
    keyed.clear();
    keyed.reserve(units.size());
    for (auto& u : units) {
        keyed.push_back({u, u ? u->GetUnitTurnPoint() : -1.0f, tieKeys.NextUInt32()});
    }
    std::sort(keyed.begin(), keyed.end(), [](const SortKey& a, const SortKey& b) {
        if (a.points != b.points)
            return a.points > b.points;
        return a.key < b.key;
    });
    units.clear();
    for (auto& k : keyed)
        units.push_back(k.unit);
    keyed.clear();
}

bool BattleTurnCtr::ReadGains() {
    // Read once for the stall check and the passes: nothing a unit's speed after buffs depends on
    // changes between the two.
    std::vector<float>& gain = gaugeGain_;
    gain.assign(turnUnitList_.size(), 0.0f);
    bool any = false;
    for (size_t i = 0; i < turnUnitList_.size(); ++i) {
        BattleUnitCtr* u = turnUnitList_[i].get();
        if (!u || u->unit.is_dead)
            continue;
        gain[i] = u->TurnPointGainPerStep();
        if (gain[i] > 0)
            any = true;
    }
    return any;
}

void BattleTurnCtr::NextTurnGage() {
    gaugeStalled_ = false;
    const PlayerTutorialState tutorial = CurrentPlayerTutorial();
    if (tutorial.tutorial == kSkillUseTutorial && tutorial.tutorial2 == 5) {
        for (BattleUnitCtr* u : turnUnitList_)
            if (u && u->unit.origin_id == 113006)
                u->TurnPointAdd_Special(1.0f, true, false);
    } else if (tutorial.tutorial == kSkillUseTutorial && tutorial.tutorial2 == 8) {
        for (BattleUnitCtr* u : turnUnitList_) {
            if (!u)
                continue;
            float ratio = 0.1f;
            if (u->unit.origin_id == 113016)
                ratio = 0.9f;
            else if (u->unit.unit_side == UnitSide::NPC)
                ratio = 1.0f;
            u->TurnPointAdd_Special(ratio, false, false);
        }
        AdvancePlayerTutorial2();
    } else if (isTurnRegained) {
        isTurnRegained = false;
    } else if (!turnWaitList_.empty()) {
        UnitList kept;
        for (auto& u : turnWaitList_)
            if (u && u->GetUnitTurnPoint() >= TURN_POINT_MAX && !u->unit.is_dead)
                kept.push_back(u);
        turnWaitList_ = std::move(kept);
    } else if (!ReadGains()) {
        // No living unit gains points: no pass could ever make one ready.
        gaugeStalled_ = true;
    } else {
        RunGaugePasses();
        BattleContext* context = Context();
        SortByTurnPoints(turnWaitList_, context ? context->random() : BattleRandom());
    }
    MoveTurnLineIcon();
}

void BattleTurnCtr::RunGaugePasses() {
    // Nothing happens between two passes, so each unit's speed after buffs is read once; a pass then
    // is what TurnPointAdd_Normal does for every unit: the dead drop to 0, the living gain. The passes
    // until the first unit is ready are counted at once, and each living unit's points after that
    // many additions are made at once, rounded as the additions one by one round them.
    const std::vector<float>& gain = gaugeGain_;
    std::vector<std::pair<BattleUnitCtr*, float>>& living = gaugeLiving_;
    living.clear();
    // Each living unit's walk to its first ready pass. Kept by the thread rather than the turn control,
    // which lives one battle: the block is large, and each pass begins its trails afresh.
    static thread_local std::vector<gauge::Trail> trails;
    if (trails.size() < turnUnitList_.size())
        trails.resize(turnUnitList_.size());
    std::uint64_t passes = 0;  // 0: no unit is ready within kPlainPasses
    for (size_t i = 0; i < turnUnitList_.size(); ++i) {
        BattleUnitCtr* u = turnUnitList_[i].get();
        if (!u)
            continue;
        if (u->unit.is_dead) {
            u->TurnPointInit();
            continue;
        }
        const std::uint64_t ready = gauge::FirstReadyPass(u->GetUnitTurnPoint(), gain[i], TURN_POINT_MAX,
                                                          kPlainPasses, &trails[living.size()]);
        living.emplace_back(u, gain[i]);
        if (ready != 0 && (passes == 0 || ready < passes))
            passes = ready;
    }
    // Each unit's points after the passes go on from its walk's nearest mark.
    for (size_t k = 0; k < living.size(); ++k) {
        auto [u, g] = living[k];
        u->SetTurnPoints(
            gauge::AfterPasses(u->GetUnitTurnPoint(), g, passes ? passes : kPlainPasses, &trails[k]));
    }
    if (passes == 0) {
        FastForward(gain);
        return;
    }
    for (const auto& [u, g] : living)
        if (u->GetUnitTurnPoint() >= TURN_POINT_MAX)
            turnWaitList_.emplace_back(u);
}

void BattleTurnCtr::FastForward(const std::vector<float>& gain) {
    // The passes the fastest unit still needs, made at once: every living unit gains that many steps,
    // and whoever is then at the maximum is ready, as after the last of those passes.
    double fewest = -1;
    for (size_t i = 0; i < turnUnitList_.size(); ++i) {
        BattleUnitCtr* u = turnUnitList_[i].get();
        if (!u || u->unit.is_dead || gain[i] <= 0)
            continue;
        const double need = std::ceil((TURN_POINT_MAX - u->GetUnitTurnPoint()) / gain[i]);
        if (fewest < 0 || need < fewest)
            fewest = need;
    }
    if (fewest < 0)
        return;
    BattleUnitCtr* fastest = nullptr;
    for (size_t i = 0; i < turnUnitList_.size(); ++i) {
        BattleUnitCtr* u = turnUnitList_[i].get();
        if (!u || u->unit.is_dead || gain[i] <= 0)
            continue;
        u->AddTurnPoints(static_cast<float>(fewest * gain[i]));
        if (!fastest || u->GetUnitTurnPoint() > fastest->GetUnitTurnPoint())
            fastest = u;
    }
    for (BattleUnitCtr* u : turnUnitList_)
        if (u && !u->unit.is_dead && u->GetUnitTurnPoint() >= TURN_POINT_MAX)
            turnWaitList_.emplace_back(u);
    // Rounding may leave the fastest a hair short: it is the one that was due.
    if (turnWaitList_.empty() && fastest) {
        fastest->AddTurnPoints(TURN_POINT_MAX - fastest->GetUnitTurnPoint());
        turnWaitList_.emplace_back(fastest);
    }
}

void BattleTurnCtr::SetCurrentTurnUnit(Action turnEnd) {
    UnitColorActivation(false);
    StartNextTurn(std::move(turnEnd));
}

void BattleTurnCtr::StartNextTurn(Action turnEnd) {
    // The turn's callbacks and their copies lie in pool blocks: a battle chains a few every turn.
    Action end = engine::Pooled([turnEnd = std::move(turnEnd), self = engine::Ref<BattleTurnCtr>(this)] {
        if (turnEnd)
            turnEnd();
        if (BattleTurnCtr* t = self.get())
            t->RestoreSkillButtons();
    });
    currentTurnUnit_ = turnWaitList_.empty() ? nullptr : turnWaitList_.front().get();
    BattleUnitCtr* unit = currentTurnUnit_.get();
    if (!unit) {
        if (!turnWaitList_.empty())
            turnWaitList_.erase(turnWaitList_.begin());  // a removed unit
        end();
        return;
    }
    if (unit->unit.is_dead) {
        RemoveFirst(turnWaitList_, unit);
        end();
        return;
    }
    ++grobalTurn_;
    BerserkCheck();
    bool automatic = true;
    if (unit->unit.unit_side != UnitSide::PLAYER) {
        TurnPanelDeco(false);
    } else {
        TurnPanelDeco(true);
        const BattleContext* context = Context();
        automatic = context && context->autoSkill;
    }
    turnEndAction = end;
    unit->SetUnitCurrentTurn(
        std::move(end),
        engine::Pooled(engine::kit::WhileAlive(this, [](BattleTurnCtr* t) { t->isTurnWait = true; })),
        automatic);
    if (Shown())
        TurnChangeEffect();
    RemoveFirst(turnWaitList_, unit);
    PostTutorialTurnEvents(unit);
}

void BattleTurnCtr::PostTutorialTurnEvents(BattleUnitCtr* unit) {
    const PlayerTutorialState tutorial = CurrentPlayerTutorial();
    const Battle* battle = HandedBattle();
    const int field = battle && battle->field ? *battle->field : 0;
    BattleEventManager* bus = BattleEventManager::Ins();
    if (!bus)
        return;
    if (tutorial.tutorial == kAdvBattleTutorial) {
        if (tutorial.tutorial2 == 1 || (tutorial.tutorial2 == 7 && field == 2))
            bus->PostNotification(BattleEventType::TUTORIAL_ADV_BATTLE, this);
    } else if (tutorial.tutorial == kSkillUseTutorial) {
        const int step = tutorial.tutorial2;
        if (step == 1 || step == 5 || (step == 9 && unit->unit.unit_side == UnitSide::PLAYER) ||
            (step == 12 && field == 3))
            bus->PostNotification(BattleEventType::TUTORIAL_SKILL_USE, this);
    }
}

void BattleTurnCtr::AddTurnWaitUnit(BattleUnitCtr* unit) {
    if (unit && !Contains(turnWaitList_, unit))
        turnWaitList_.emplace_back(unit);
}

void BattleTurnCtr::TurnEndEffect() {
    if (!Shown()) {
        UnitColorActivation(true);
        return;
    }
    if (onTurnEndEffect)
        onTurnEndEffect();
    UnitColorActivation(true);
    HideSkillButtons();
}

void BattleTurnCtr::BattleEnd() {
    turnWaitList_.clear();
    for (BattleUnitCtr* u : turnUnitList_)
        if (u)
            u->AllActiveBuffDelete();
}

void BattleTurnCtr::BerserkCheck() {
    BattleDataManager* data = BattleDataManager::Ins();
    if (!data)
        return;
    if (!data->IsArenaMode && data->CurrentAreaType() != r_area::AreaType::GUILDBOSS)
        return;
    if (const Battle* battle = HandedBattle()) {
        auto refresh = [](BattleUnitCtr* u) {
            if (!u)
                return;
            u->PlayBuffList();
            // A copy: the icon updates may show messages that touch the unit's buffs.
            const std::vector<IBuff*> buffs = u->buffList;
            for (IBuff* buff : buffs) {
                if (auto* berserk = dynamic_cast<B_Passive_261127*>(buff)) {
                    berserk->BuffIconUpdate();
                    berserk->SkillIconUpdate();
                }
            }
        };
        for (const auto* side : {battle->players, battle->enemies})
            if (side)
                for (BattleUnitCtr* u : *side)
                    refresh(u);
    }
    if (onBerserkCheck)
        onBerserkCheck();
}

void BattleTurnCtr::MoveTurnLineIcon() {
    orderList_ = turnWaitList_;
    UnitList& rest = lineRest_;
    rest.clear();
    for (auto& u : turnUnitList_)
        if (u && !Contains(turnWaitList_, u.get()))
            rest.push_back(u);
    // Only shown: the line's ties come from a stream of their own.
    BattleContext* context = Context();
    SortByTurnPoints(rest, context ? context->presentation(PresentationStream::TurnLine)
                                   : PresentationRandom(PresentationStream::TurnLine));
    orderList_.insert(orderList_.end(), rest.begin(), rest.end());
    rest.clear();

    pushPoints_.assign(orderList_.size(), 0);
    for (size_t i = 1; i < orderList_.size(); ++i) {
        BattleUnitCtr* prev = orderList_[i - 1].get();
        BattleUnitCtr* cur = orderList_[i].get();
        if (!prev || !cur)
            continue;
        const int prevPos = static_cast<int>(prev->GetUnitTurnPoint()) - pushPoints_[i - 1];
        const int own = static_cast<int>(cur->GetUnitTurnPoint());
        pushPoints_[i] = prevPos - own > 9 ? 0 : pushPoints_[i - 1] + 10;
    }
    if (onPushPoint)
        for (size_t i = 0; i < orderList_.size(); ++i)
            if (BattleUnitCtr* u = orderList_[i].get())
                onPushPoint(u, pushPoints_[i]);
    if (onMoveIcons && Shown())
        onMoveIcons();
}

int BattleTurnCtr::PushPointOf(const BattleUnitCtr* unit) const {
    for (size_t i = 0; i < orderList_.size() && i < pushPoints_.size(); ++i)
        if (orderList_[i].get() == unit)
            return pushPoints_[i];
    return 0;
}

void BattleTurnCtr::OnEvent(BattleEventType type, engine::Component* /*sender*/,
                            const BattleEventArgs& args) {
    switch (type) {
        case BattleEventType::UNIT_REBIRTH:
            InitTurnCtr(false);
            MoveTurnLineIcon();
            break;
        case BattleEventType::UNIT_GET_TURN_REGAIN: {
            BattleUnitCtr* unit = BattleEventArg<BattleUnitCtr*>(args, 0, nullptr);
            if (!unit)
                return;
            float highest = TURN_POINT_MAX;
            for (BattleUnitCtr* u : turnUnitList_)
                if (u)
                    highest = std::max(highest, u->GetUnitTurnPoint());
            unit->TurnPointAdd_Special2(highest, false, false);
            turnWaitList_.insert(turnWaitList_.begin(), engine::Ref<BattleUnitCtr>(unit));
            unit->TurnPointAdd_Normal();
            unit->PopupTurnRegainMessage();
            isTurnRegained = true;
            break;
        }
        case BattleEventType::TURN_POINT_ADD: {
            const auto units = BattleEventArg<std::vector<BattleUnitCtr*>>(args, 0, {});
            const float ratio = BattleEventArg<float>(args, 1, 0.0f);
            for (BattleUnitCtr* u : units)
                if (u)
                    u->TurnPointAdd_Special(ratio, false, true);
            break;
        }
        default:
            break;
    }
}
