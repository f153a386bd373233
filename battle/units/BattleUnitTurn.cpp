// Turn points of a unit and the run of its turn: skill points gathered, skipped turns, provocation,
// panic, and the hand-over to the automatic choice or the player.
#include <algorithm>

#include "battle/BattleFacts.h"
#include "battle/BattleRandom.h"
#include "battle/StatMessageType.h"
#include "battle/buffs/IBuff.h"
#include "battle/data/BattlePlayerState.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/units/UnitTurns.h"
#include "data/master/UnitRecords.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/BlockPool.h"

namespace {
// Turn points per unit of speed in one step: speed 120 gains 0.12.
constexpr float kTurnPointStep = 0.001f;
// Seconds. Also used as the pause after buffs have acted at the start of a turn that is not
// skipped.
constexpr float kSkippedTurnWait = 0.5f;
constexpr float kMyTurnPoseWait = 0.8f;
}  // namespace

// The gain TurnPointAdd_Normal would make, without making it. The two formulas must stay equal, or
// a forecast built on this one drifts from the real gauge.
float BattleUnitCtr::TurnPointGainPerStep() {
    if (unit.is_dead)
        return 0;
    return AllBuffStatApply().speed * kTurnPointStep;
}

// Reports a full gauge but queues nothing, unlike AddSpecialTurnPoints; the caller acts on the
// result. Points above the maximum are kept until TurnRoutine sets them to 0.
bool BattleUnitCtr::TurnPointAdd_Normal() {
    if (unit.is_dead) {
        turnPoint_ = 0;
        return false;
    }
    turnPoint_ += AllBuffStatApply().speed * kTurnPointStep;
    return turnPoint_ >= unitturns::kTurnPointMax;
}

// The ratio is a share of the full gauge: 0.3 adds 30 percent of kTurnPointMax and -0.3 takes as
// much away. TurnPointAdd_Special2 takes plain points.
bool BattleUnitCtr::TurnPointAdd_Special(float ratio, bool resetIcon, bool showText) {
    if (showText)
        PopupStatMessage(ratio > 0 ? StatMessageType::TURN_POINT_GET : StatMessageType::TURN_POINT_LOST);
    return AddSpecialTurnPoints(unitturns::kTurnPointMax * ratio, resetIcon);
}

bool BattleUnitCtr::TurnPointAdd_Special2(float amount, bool resetIcon, bool showText) {
    if (showText)
        PopupStatMessage(amount > 0 ? StatMessageType::TURN_POINT_GET : StatMessageType::TURN_POINT_LOST);
    return AddSpecialTurnPoints(amount, resetIcon);
}

bool BattleUnitCtr::AddSpecialTurnPoints(float amount, bool resetIcon) {
    turnPoint_ += amount;
    // A full gauge queues the turn at once. The low end stops at 0: 20 points less 50 gives 0, not
    // -30. The icon is updated after that, so it shows the corrected value.
    if (turnPoint_ >= unitturns::kTurnPointMax) {
        unitturns::QueueTurn(this);
    } else if (turnPoint_ < 0) {
        turnPoint_ = 0;
    }
    TurnIconPointChanged(resetIcon);
    return turnPoint_ >= unitturns::kTurnPointMax;
}

void BattleUnitCtr::PopupTurnRegainMessage() {
    PopupStatMessage(StatMessageType::UNIT_GET_TURN_REGAIN);
}

void BattleUnitCtr::CounterAttackActive(BattleUnitCtr* target) {
    if (unit.is_stun || unit.is_sleep || unit.is_dead)
        return;
    engine::Ref<BattleUnitCtr> self(this);
    // Replaces the end action with a mere return to stance. MyTurnEnd does not run, so a counter
    // attack counts down no buffs.
    turnEndAction = [self] {
        if (BattleUnitCtr* u = self.get())
            u->ReturnToBattleStance();
    };
    SkillActiveNowAct(GetActiveSkillIns_1(), target);
}

void BattleUnitCtr::SetUnitCurrentTurn(Action turnEnd, Action inputReady, bool automatic) {
    PostBattleFact({.kind = BattleFact::Kind::Turn, .unit = this});
    engine::Ref<BattleUnitCtr> self(this);
    // Must be in place before the routine starts, since a skipped turn calls EndTurn from inside
    // it. The caller's action runs first and may destroy the unit, hence the reference check
    // before MyTurnEnd.
    turnEndAction = engine::Pooled([turnEnd = std::move(turnEnd), self] {
        if (turnEnd)
            turnEnd();
        if (BattleUnitCtr* u = self.get())
            u->MyTurnEnd();
    });
    StartCoroutine("TurnRoutine", TurnRoutine(std::move(inputReady), automatic));
}

engine::Routine BattleUnitCtr::TurnRoutine(Action inputReady, bool automatic) {
    ShowTurnWidgets(true);
    ++currentTurn_;
    turnPoint_ = 0;
    // Sleep and stun are read before the buffs act, so one that ends during their effects still
    // costs this turn.
    const bool asleep = unit.is_sleep;
    const bool stunned = unit.is_stun;
    // MyTurnEnd counts down just these buffs; one gained during the turn keeps its full length.
    turnBuffSnapshot = buffList;
    const bool activeEffect = AnyBuffEffectActive(turnBuffSnapshot);
    // Comes before the checks below, so a turn lost to sleep or stun still gathers skill points.
    SkillPointAdd(1, GetActiveSkillIns_1());
    SkillPointAdd(1, GetActiveSkillIns_2());
    SkillPointAdd(1, GetActiveSkillIns_3());

    BattleUnitCtr* provoker = GetProvocationBUC();
    // The buffs' effects at the start of the turn can have killed the unit, so this is checked
    // after them.
    if (unit.is_dead) {
        if (activeEffect)
            co_await engine::WaitForSeconds{kSkippedTurnWait};
        EndTurn();
        co_return;
    }
    if (asleep || stunned) {
        co_await engine::WaitForSeconds{kSkippedTurnWait};
        EndTurn();
        co_return;
    }
    // A provoked unit acts on its own even when the player controls it.
    if (provoker) {
        co_await AutomaticRoutine(activeEffect);
        co_return;
    }
    // Half of the rolls pass: 0 to 499 of 0 to 999. The roll is made only for a unit in panic, so
    // others draw no random number here. On a pass the unit turns its first skill on itself.
    if (HasPanic() && Random().Range(0, 1000) * 0.001f < 0.5f) {
        if (activeEffect)
            co_await engine::WaitForSeconds{kSkippedTurnWait};
        SetComboCount(1);
        SkillActiveNowAct(GetActiveSkillIns_1(), this);
        co_return;
    }
    if (automatic) {
        co_await AutomaticRoutine(activeEffect);
    } else {
        co_await PlayerRoutine(std::move(inputReady), activeEffect);
    }
}

void BattleUnitCtr::EndTurn() {
    // The action may start the next turn of this very unit: take it out first.
    Action end = std::move(turnEndAction);
    // A moved-from action need not be empty. Cleared, it makes a second EndTurn do nothing.
    turnEndAction = nullptr;
    if (end)
        end();
}

// Both pauses can apply: 0.5 and 0.8 seconds make 1.3 before the unit acts. A figure without the
// pose skips the second.
engine::Routine BattleUnitCtr::AutomaticRoutine(bool activeEffect) {
    if (activeEffect)
        co_await engine::WaitForSeconds{kSkippedTurnWait};
    if (MyTurnPresentation())
        co_await engine::WaitForSeconds{kMyTurnPoseWait};
    TurnBattleAutoLogic();
}

// Input opens before the pause, so the player need not wait for the buff effects. The routine
// finishes with the turn still open; EndTurn has to come from the action chosen.
engine::Routine BattleUnitCtr::PlayerRoutine(Action inputReady, bool activeEffect) {
    if (inputReady)
        inputReady();
    if (activeEffect)
        co_await engine::WaitForSeconds{kSkippedTurnWait};
    MyTurnPresentation();
}

// Returns whether the pose was played, which decides the automatic pause. Selection and icon are
// updated even for a figure without it, but such a figure speaks no line.
bool BattleUnitCtr::MyTurnPresentation() {
    CheckSelectable(true, false);
    TurnIconCurrent();
    if (!skAni || !skAni->FindAnimation("My_Turn"))
        return false;
    skAni->SetAnimation(0, "My_Turn", false);
    if (skAni->FindAnimation("Idle_Battle"))
        skAni->AddAnimation(0, "Idle_Battle", true, 0);
    const PlayerTutorialState tutorial = CurrentPlayerTutorial();
    const bool silent = !IsPlayer() || AutoSkill() || TutorialAsksSilence() ||
                        (tutorial.tutorial == 891000 && tutorial.tutorial2 == 1);
    if (!silent && !myTurnVoices.empty()) {
        // Drawn from the voice stream and not from Random(), which the panic roll uses. The upper
        // bound is exclusive: three voices give index 0 to 2.
        PlayVoice(*myTurnVoices[static_cast<size_t>(
            Presentation(PresentationStream::Voice).Range(0, static_cast<int>(myTurnVoices.size())))]);
    }
    return true;
}

void BattleUnitCtr::MyTurnEnd() {
    std::vector<IBuff*> snapshot = std::move(turnBuffSnapshot);
    turnBuffSnapshot.clear();
    // Counted down before the check below, so a unit whose stun runs out here goes back to its
    // stance at once.
    CountDownBuffs(snapshot);
    if (!unit.is_dead && !unit.is_stun && !unit.is_sleep)
        ReturnToBattleStance();
    UnitTurnEffectOff();
    TurnIconOff();
}

void BattleUnitCtr::ReturnToBattleStance() {
    if (!isBattlePose) {
        SetUnitAnimation(UnitAnimationType::IDLE_BACK, false);
        return;
    }
    if (skAni && skAni->FindAnimation(battlePoseName)) {
        if (auto entry = skAni->SetAnimation(0, battlePoseName, true))
            entry->SetMixDuration(0.2f);
    }
}

void BattleUnitCtr::UnitTurnEffectOff() {
    ShowTurnWidgets(false);
}

void BattleUnitCtr::PlayVoice(const r_voice& voice) {
    BattleFact fact;
    fact.kind = BattleFact::Kind::Voice;
    fact.unit = this;
    // The fact holds the address of the record, not a copy, so the record must live as long as the
    // fact is read.
    fact.voice = &voice;
    PostBattleFact(fact);
}

void BattleUnitCtr::SetComboCount(int count) {
    SkillDamageProp.comboCount = count;
}

bool BattleUnitCtr::AnyBuffEffectActive(const std::vector<IBuff*>& buffs) {
    bool any = false;
    // Every buff is asked: asking is what makes it act at the turn's start.
    for (IBuff* b : buffs)
        if (b && b->BuffEffectActive())
            any = true;
    return any;
}

bool BattleUnitCtr::HasPanic() const {
    for (IBuff* b : buffList)
        if (b && b->GetBuffDefine() == BuffDefine::PANIC)
            return true;
    return false;
}

void BattleUnitCtr::CountDownBuffs(const std::vector<IBuff*>& buffs) {
    for (IBuff* b : buffs) {
        // One that ended during the turn is gone from the list (and may be freed): skip it.
        if (b && std::find(buffList.begin(), buffList.end(), b) != buffList.end())
            b->BuffTurnCount();
    }
}
