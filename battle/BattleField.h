// BattleField: what a battle's rules may ask of the battle they play in, and the few things they tell
// it: its phase, its turn count and its units, the cut-in that holds a skill, the skill slots of each
// side, the target marks, the guild boss's damage and hp bar, the reward boxes and the turn control's
// wait. The battle's scene answers and hands it down in the battle's context (BattleContext::field), so
// a unit or a status effect asks its own context, never a global scene.
#pragma once

#include <vector>

class BattleUnitCtr;
struct npc_reward;
namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

// The battle's phases (the scene's state objects, battle/scene/BattleState.h, carry them out).
enum class BattleStateType : int {
    STATE_INIT = 0,
    STATE_FIELD_READY = 1,
    STATE_IN_BATTLE = 2,
    STATE_FIELD_END = 3,
    STATE_PLAYER_LOSE = 4,
};

class BattleField {
  public:
    virtual ~BattleField() = default;
    // The phase the battle is in.
    virtual BattleStateType State() const = 0;
    // The units are fighting (the battle is neither setting up a field nor between fields).
    bool InBattle() const { return State() == BattleStateType::STATE_IN_BATTLE; }
    // The start of a wave is being offered to the units' effects, just before the fighting begins.
    virtual bool OfferingWaveStart() const { return false; }
    // Effects may be added: while the units fight, and while a wave's start is offered, so that what an
    // effect adds at the start of a wave (an item's speed-up, a stun on an enemy) lands.
    bool TakesEffects() const { return InBattle() || OfferingWaveStart(); }
    // Between two fields: the battle's timers stand still.
    bool AtFieldEnd() const { return State() == BattleStateType::STATE_FIELD_END; }
    // The turns the battle has played, over both sides.
    virtual int GlobalTurn() const = 0;
    // The units of one side by position (null: an empty slot).
    virtual const std::vector<BattleUnitCtr*>& Units(bool playerSide) const = 0;
    // The rest has a battle of no scene's (a test's) answer nothing and do nothing.
    // A skill cut-in plays: a skill waits for it before it starts.
    virtual bool CutInPlaying() const { return false; }
    // The object the units stand under; null: none.
    virtual engine::Transform* UnitRoot() const { return nullptr; }
    // The boss panel's hp bar, on which the guild boss shows its hp; null: none.
    virtual engine::GameObject* BossHpBar() const { return nullptr; }
    // The skill-use tutorial is talking: the units keep their turn-start voices to themselves.
    virtual bool TutorialTalking() const { return false; }

    // A unit made a skill slot for its side.
    virtual void AddSkill(engine::Component* /*slot*/, bool /*playerSide*/) {}
    // The target marks of a position (a FormationPosition) go.
    virtual void UnTarget(int /*position*/) {}
    // The guild boss lost `hp`.
    virtual void AddBossDamage(float /*hp*/) {}
    // An enemy that fell drops the reward it carried: its box pops up, and once it opens the battle
    // counts one box more.
    virtual void DropItemBox(BattleUnitCtr* /*unit*/, const npc_reward& /*reward*/) {}
    // The automatic choice has begun: the turn control stops waiting for the player.
    virtual void EndTurnWait() {}
};
