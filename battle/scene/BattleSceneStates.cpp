// The battle's states, the set-up routine, the field start and end routines and the turn loop.
#include <memory>

#include "app/scene/SceneManager.h"
#include "battle/BattleFacts.h"
#include "battle/data/BattleDataManager.h"
#include "battle/data/BattlePlayerState.h"
#include "battle/presentation/SkillCutInCtr.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenShortcuts.h"

const char* BattleStateTypeName(BattleStateType type) {
    switch (type) {
        case BattleStateType::STATE_INIT:
            return "STATE_INIT";
        case BattleStateType::STATE_FIELD_READY:
            return "STATE_FIELD_READY";
        case BattleStateType::STATE_IN_BATTLE:
            return "STATE_IN_BATTLE";
        case BattleStateType::STATE_FIELD_END:
            return "STATE_FIELD_END";
        case BattleStateType::STATE_PLAYER_LOSE:
            return "STATE_PLAYER_LOSE";
    }
    return "STATE_INIT";
}

void FieldReadyState::Enter(BattleSceneManager& scene) {
    scene.StartFieldStart();
}

void InBattleState::Enter(BattleSceneManager& scene) {
    if (scene.battleTurnCtr)
        scene.battleTurnCtr->InitTurnCtr(true);
    scene.StartTurnLoop();
}

void FieldEndState::Enter(BattleSceneManager& scene) {
    scene.StartFieldEnd();
}

void PlayerLoseState::Enter(BattleSceneManager& scene) {
    scene.battleOutcome = false;
    // A loss from the pause panel comes in the middle of a turn: the loop stops here.
    scene.turnLoopRoutine.Stop();
    scene.RunLoseFlow();
}

std::unique_ptr<BattleStateBase> BattleSceneManager::MakeState(BattleStateType type) const {
    switch (type) {
        case BattleStateType::STATE_INIT:
            return std::make_unique<InitState>();
        case BattleStateType::STATE_FIELD_READY:
            return std::make_unique<FieldReadyState>();
        case BattleStateType::STATE_IN_BATTLE:
            return std::make_unique<InBattleState>();
        case BattleStateType::STATE_FIELD_END:
            return std::make_unique<FieldEndState>();
        case BattleStateType::STATE_PLAYER_LOSE:
            return std::make_unique<PlayerLoseState>();
    }
    return nullptr;
}

void BattleSceneManager::ChangeBattleState(BattleStateType type) {
    if (currentState_ && currentState_->StateType() == type)
        return;
    std::unique_ptr<BattleStateBase> next = MakeState(type);
    if (!next)
        return;
    if (currentState_)
        currentState_->Exit(*this);
    // The old state object lives until the new one has entered: Enter may run code of the old one's
    // caller that still refers to it.
    std::unique_ptr<BattleStateBase> previous = std::move(currentState_);
    currentState_ = std::move(next);
    stateHistory_.push_back(type);
    currentState_->Enter(*this);
    if (onStateEntered)
        onStateEntered(*this);
    battleState_ = type;
}

BattleStateType BattleSceneManager::GetBattleStateType() const {
    return currentState_ ? currentState_->StateType() : battleState_;
}

bool BattleSceneManager::WinLoseCheck() {
    // Every unit is asked, even after one answer is false: the check also marks the dead.
    bool playersDead = true;
    for (size_t i = 0; i < 4 && i < battleUnitCtrList_Player.size(); ++i)
        if (BattleUnitCtr* u = battleUnitCtrList_Player[i])
            playersDead = u->TurnEndUnitDeadCheck() && playersDead;
    // Reinforcements are appended behind the four slots, so the whole enemy list is asked: a boss that
    // called them from a back slot does not end the field while they stand.
    bool enemiesDead = true;
    for (BattleUnitCtr* u : battleUnitCtrList_Enemy)
        if (u)
            enemiesDead = u->TurnEndUnitDeadCheck() && enemiesDead;
    if (playersDead) {
        ChangeBattleState(BattleStateType::STATE_PLAYER_LOSE);
    } else if (enemiesDead) {
        ChangeBattleState(BattleStateType::STATE_FIELD_END);
    } else {
        return false;
    }
    SetPauseButtonEnabled(false);
    return true;
}

void BattleSceneManager::StartTurnLoop() {
    turnLoopRoutine = StartCoroutine("TurnLoop", TurnLoop());
}

void BattleSceneManager::StartFieldStart() {
    StartCoroutine("FieldStart", FieldStart());
}

void BattleSceneManager::StartFieldEnd() {
    StartCoroutine("FieldEnd", FieldEnd());
}

engine::Routine BattleSceneManager::TurnLoop() {
    engine::WaitForSeconds turnStartWait{TurnStartWait};
    if (battleTurnCtr)
        battleTurnCtr->ApearTurnCtr();
    // The turn's end rings its bell, so the loop is not asked about it every frame of the turn.
    struct TurnEnd {
        bool ended = false;
        engine::Bell bell;
    };
    while (true) {
        auto turnEnded = std::allocate_shared<TurnEnd>(engine::detail::PoolAllocator<TurnEnd>());
        counterAttackList.clear();
        if (battleTurnCtr)
            battleTurnCtr->NextTurnGage();
        if (battleTurnCtr && battleTurnCtr->IsGaugeStalled()) {
            // Nobody alive can gain turn points any more, so no turn will ever come: the battle is
            // settled as not won instead of turning empty forever.
            engine::Debug::LogWarning(
                "BattleSceneManager: no living unit gains turn points; the battle ends");
            ChangeBattleState(BattleStateType::STATE_PLAYER_LOSE);
            SetPauseButtonEnabled(false);
            battleTurnCtr->BattleEnd();
            co_return;
        }
        co_await turnStartWait;
        if (battleTurnCtr) {
            battleTurnCtr->UnitColorActivation(false);
            battleTurnCtr->StartNextTurn(engine::Pooled([turnEnded] {
                turnEnded->ended = true;
                turnEnded->bell.Ring();
            }));
        } else {
            turnEnded->ended = true;
        }
        // Waits that own something are named: this compiler destroys a temporary of a co_await twice.
        engine::WaitUntilRung untilEnded(turnEnded->bell, [turnEnded] { return turnEnded->ended; });
        co_await untilEnded;
        co_await AfterTurn();
        if (battleTurnCtr)
            battleTurnCtr->TurnEndEffect();
        if (WinLoseCheck()) {
            if (battleTurnCtr)
                battleTurnCtr->BattleEnd();
            co_return;
        }
    }
}

engine::Routine BattleSceneManager::AfterTurn() {
    if (isCounterAttackActive) {
        const std::vector<CounterAttackPair> pairs = counterAttackList;
        for (const CounterAttackPair& pair : pairs)
            if (pair.counterAttacker)
                pair.counterAttacker->CounterAttackActive(pair.target);
        co_yield nullptr;
        engine::WaitWhile whileStriking([pairs] {
            for (const CounterAttackPair& pair : pairs)
                if (pair.counterAttacker && pair.counterAttacker->isSkillUseNow)
                    return true;
            return false;
        });
        co_await whileStriking;
        isCounterAttackActive = false;
    }
    if (!hitActiveSkillUnits.empty()) {
        co_await engine::WaitWhile([this] {
            for (BattleUnitCtr* u : hitActiveSkillUnits)
                if (u && u->isHitActiveUseNow)
                    return true;
            return false;
        });
        hitActiveSkillUnits.clear();
    }
}

engine::Routine BattleSceneManager::SetUpRoutine() {
    SetItemBoxCnt(0);
    isPaused = false;
    BattleDataManager* data = BattleDataManager::Ins();
    isRepeatBattle = data && data->isRepeat;
    ChangeBattleState(BattleStateType::STATE_INIT);
    RegisterBattleEvents();
    fieldCurrent = 0;
    ApplyControlLayout();
    ApplyTutorialButtonRules();
    ApplyAutoSkillSetting();
    SetList_PlayerUnitInfo();
    if (CurrentAreaType() == AreaType::ARENA)
        SetList_ArenaOppnetUnitInfo();
    else
        SetList_EnemyUnitInfo();
    LoadCommonSkillEffects();
    CreatePlayerUnits();
    if (skillCutInCtr)
        skillCutInCtr->LoadSkeletonData(playerUnitDataList);
    StartCoroutine(CurtainRoutine(true));
    co_yield nullptr;
    if (data) {
        data->SetBattleBeforeContentOpen();
        data->RecodeBattleStartTime();
    }
    if (SceneManager* scenes = SceneManager::Ins()) {
        scenes->CompleteToLoadScene();
        scenes->WaitSpr_On_Off(false, true);
    }
    ApplySpeedSwitch();
    if (enemyFieldDataList.empty()) {
        // An area without field rows has nothing to fight: that is broken battle data, never a win.
        engine::Debug::LogError("BattleSceneManager: the battle's area has no fields");
        ChangeBattleState(BattleStateType::STATE_PLAYER_LOSE);
        co_return;
    }
    ChangeBattleState(BattleStateType::STATE_FIELD_READY);
    ShowRepeatInfo();
    RegisterPauseBackKey();
}

engine::Routine BattleSceneManager::FieldStart() {
    if (fieldCurrent != 0)
        co_await CurtainRoutine(true);
    fieldCurrent += 1;
    SetWaveLabel();
    const bool last = fieldCurrent == FieldCount();
    BattleDataManager* data = BattleDataManager::Ins();
    const bool bossDialogue = data && data->battleArea && data->battleArea->boss_dialogue != 0 && last;
    if (!IsBossField() && !bossDialogue)
        PlayFieldMusic();
    UpdateBackground();
    CreateEnemyUnits();
    PostBattleFact({.kind = BattleFact::Kind::Wave, .field = fieldCurrent});
    co_await engine::WaitForSeconds{0.05f};

    // A tween still under way (the run-out of the field before) is completed first, so it cannot move the
    // unit away from where the run-in starts.
    for (BattleUnitCtr* u : battleUnitCtrList_Player) {
        if (!u)
            continue;
        engine::DOKill(u->transform(), /*complete=*/true);
        u->transform()->SetLocalPosition(u->GetOriginLocalPosition() + engine::Vector3{-700, 0, 0});
    }
    // A dungeon's boss comes in through its own cut scene.
    if (CurrentAreaType() == AreaType::DUNGEON) {
        for (BattleUnitCtr* u : battleUnitCtrList_Enemy)
            if (u && u->r_unit && u->r_unit->is_boss == 1 && u->skAni)
                u->skAni->SetAlpha(0);
    }
    co_await CurtainRoutine(false);
    SetPauseButtonEnabled(true);
    for (BattleUnitCtr* u : battleUnitCtrList_Player)
        if (u && fieldCurrent == 1)
            u->HideCharacterUI(false);
    for (BattleUnitCtr* u : battleUnitCtrList_Enemy)
        if (u)
            u->HideCharacterUI(false);
    co_await RunIn();

    for (BattleUnitCtr* u : battleUnitCtrList_Player)
        if (u)
            u->StartCoroutine(u->AppearCharacter(true));
    for (BattleUnitCtr* u : battleUnitCtrList_Enemy)
        if (u)
            u->StartCoroutine(u->AppearCharacter(true));
    co_await OpeningCutScene();

    offeringWaveStart_ = true;
    for (BattleUnitCtr* u : battleUnitCtrList_Player)
        if (u)
            u->BuffActiveBattleStart(fieldCurrent);
    for (BattleUnitCtr* u : battleUnitCtrList_Enemy)
        if (u)
            u->BuffActiveBattleStart(fieldCurrent);
    offeringWaveStart_ = false;
    // The story's record of the dialogues already played; without one, every boss dialogue plays.
    const auto& seen = BattleSceneServices::Ins().dialogueSeen;
    if (bossDialogue && !(seen && seen(data->battleArea->boss_dialogue)))
        co_await BossDialogue();
    if (CurrentAreaType() == AreaType::GUILDBOSS)
        StartCoroutine("GuildBossTimer", GuildBossTimer());
    ChangeBattleState(BattleStateType::STATE_IN_BATTLE);
    if (fieldCurrent == 2 && CurrentPlayerTutorial().tutorial == 891001)
        OpenSecondFieldTutorial();
}

engine::Routine BattleSceneManager::FieldEnd() {
    // Fields remain only while the current one is before the last (a count that differs by being
    // smaller would otherwise open fields without end).
    if (fieldCurrent < FieldCount()) {
        co_await BetweenFields();
        StartFieldStart();
        co_return;
    }
    battleOutcome = true;
    StartVictory();
}

engine::Routine BattleSceneManager::GuildBossTimer() {
    gve_timer = 0;
    while (gve_timer < 180) {
        co_await engine::WaitForSecondsRealtime{1.0f};
        gve_timer += 1;
        int multiplier = 0;
        if (gve_timer == 120)
            multiplier = 2;
        else if (gve_timer == 150)
            multiplier = 3;
        else if (gve_timer == 180)
            multiplier = 4;
        if (multiplier == 0)
            continue;
        for (BattleUnitCtr* u : battleUnitCtrList_Enemy)
            if (u)
                u->SetGuildBossBerserker(multiplier);
    }
}

engine::Routine BattleSceneManager::BossDialogue() {
    BattleDataManager* data = BattleDataManager::Ins();
    SceneManager* scenes = SceneManager::Ins();
    if (!data || !data->battleArea || !scenes || !scenes->hooks.dialogueOn) {
        PlayFieldMusic();
        co_return;
    }
    FadeBossSkillPanel(false);
    auto ended = std::make_shared<bool>(false);
    scenes->hooks.dialogueOn(data->battleArea->boss_dialogue, [ended] { *ended = true; });
    engine::WaitUntil untilEnded([ended] { return *ended; });
    co_await untilEnded;
    PlayFieldMusic();
    FadeBossSkillPanel(true);
    if (scenes->hooks.endDialogue)
        scenes->hooks.endDialogue();
}
