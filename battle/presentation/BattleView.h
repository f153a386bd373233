// BattleView: what the battle's screen reads of the battle it shows. The scene makes one and hands it to
// the fact presenter and to its widgets when it sets them up, so they never reach up for the scene; once
// the scene is gone every read is empty. What a widget asks of the scene in turn (the game has started,
// a skill plays on its own) goes through a callback the scene handed it, never through the view.
#pragma once

#include <memory>
#include <vector>

class BattleUnitCtr;
class BattleTurnCtr;
class BuffIconArrayCtr;
class SkillCutInCtr;
namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class BattleView {
  public:
    using UnitList = std::vector<BattleUnitCtr*>;  // index = position, null = empty slot

    // The time scales of play: sped up and normal.
    static constexpr float SpeedUpTimeScale = 100.0f;
    static constexpr float NormalSpeedTimeScale = 1.1f;

    virtual ~BattleView() = default;

    // The sides as they stand.
    virtual const UnitList& PlayerUnits() const = 0;
    virtual const UnitList& EnemyUnits() const = 0;
    // The battle runs at its raised speed.
    virtual bool SpedUp() const = 0;
    // The auto mode is on.
    virtual bool AutoSkill() const = 0;
    // The field's end is being played.
    virtual bool FieldEnding() const = 0;
    // The turn panel (its hp bars, its order of turns); null without one.
    virtual BattleTurnCtr* TurnPanel() const = 0;
    virtual engine::Camera* Camera() const = 0;
    // The cover darkened behind a main skill.
    virtual engine::GameObject* DarkCover() const = 0;
    // The boss panel's labels: the current hp and "/max(p%)".
    virtual engine::GameObject* BossHpLabel() const = 0;
    virtual engine::GameObject* BossMaxHpLabel() const = 0;
    // The arena season the versus screen names.
    virtual int ArenaSeason() const = 0;
    // The skill cut-in and its special backgrounds; null without one.
    virtual SkillCutInCtr* CutIn() const = 0;
    // The boss panel's effect icon row, on which a boss shows its effects; null without one.
    virtual BuffIconArrayCtr* BossBuffRow() const = 0;
    // The boss panel's three skill icons (null: none).
    virtual engine::GameObject* BossSkillIcon(int index) const = 0;
    // The berserk mark: its sprite, its turns left, and its explanation's name, text and sprite.
    struct BerserkMark {
        engine::GameObject* mark = nullptr;
        engine::GameObject* turnsLeft = nullptr;
        engine::GameObject* name = nullptr;
        engine::GameObject* text = nullptr;
        engine::GameObject* sprite = nullptr;
    };
    virtual BerserkMark Berserk() const = 0;
};

// The presentation's free functions (the fact presenter, the units' staging) have no widget to hold a
// view: the scene hands them its view at set-up and takes it back when it goes. Null outside a battle.
void SetPresentedBattle(std::shared_ptr<const BattleView> view);
const BattleView* PresentedBattle();
