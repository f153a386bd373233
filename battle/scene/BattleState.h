// The battle's phases as state objects: each has Enter and Exit, switched by
// BattleSceneManager::ChangeBattleState. Nothing in the battle runs from a per-frame update; the
// states start the routines that drive it.
#pragma once

#include "battle/BattleField.h"

class BattleSceneManager;

const char* BattleStateTypeName(BattleStateType type);

class BattleStateBase {
  public:
    virtual ~BattleStateBase() = default;
    virtual BattleStateType StateType() const = 0;
    virtual void Enter(BattleSceneManager& /*scene*/) {}
    virtual void Exit(BattleSceneManager& /*scene*/) {}
};

class InitState : public BattleStateBase {
  public:
    BattleStateType StateType() const override { return BattleStateType::STATE_INIT; }
};

// Starts the field start routine of the first field.
class FieldReadyState : public BattleStateBase {
  public:
    BattleStateType StateType() const override { return BattleStateType::STATE_FIELD_READY; }
    void Enter(BattleSceneManager& scene) override;
};

// Resets the turn control and starts the turn loop.
class InBattleState : public BattleStateBase {
  public:
    BattleStateType StateType() const override { return BattleStateType::STATE_IN_BATTLE; }
    void Enter(BattleSceneManager& scene) override;
};

// Starts the field end routine: the next field or the victory flow.
class FieldEndState : public BattleStateBase {
  public:
    BattleStateType StateType() const override { return BattleStateType::STATE_FIELD_END; }
    void Enter(BattleSceneManager& scene) override;
};

// Runs the lose flow.
class PlayerLoseState : public BattleStateBase {
  public:
    BattleStateType StateType() const override { return BattleStateType::STATE_PLAYER_LOSE; }
    void Enter(BattleSceneManager& scene) override;
};
