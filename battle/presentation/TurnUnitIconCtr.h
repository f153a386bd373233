// TurnUnitIconCtr: one unit's icon on the turn line. Its place on the curve between the line's start
// and end shows how near the unit is to its turn (0 points at the start, the maximum or more at the
// end); icons of units with nearly equal points are pushed back so they do not cover each other.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

class BattleUnitCtr;
class BattleView;
namespace engine {
class UISprite;
class UILabel;
class Transform;
class GameObject;
}  // namespace engine

class TurnUnitIconCtr : public engine::Component {
  public:
    static inline const engine::Vector3 kCurveCentre{0, -1900, 0};

    BattleUnitCtr* unit = nullptr;
    engine::Transform* startPoint = nullptr;
    engine::Transform* endPoint = nullptr;
    int pushPoint = 0;
    float shownPosition = 0;  // curve parameter the icon rests at
    bool numbered = false;    // NPC icons carry a number
    // The battle whose order of turns pushes the icon back, handed in by the scene.
    std::shared_ptr<const BattleView> battle;

    engine::UISprite* frame = nullptr;
    engine::GameObject* portraitObject = nullptr;
    engine::UISprite* portrait = nullptr;
    engine::UILabel* pointLabel = nullptr;
    engine::UISprite* numberSprite = nullptr;
    engine::UILabel* numberLabel = nullptr;
    int frameDepth = 0, portraitDepth = 0, pointDepth = 0;

    void Init(BattleUnitCtr* owner, engine::Transform* start, engine::Transform* end, int& enemyCounter);
    void SetIconPos();
    void TurnPointChangeEffect(bool reset);
    void CurrentTurnUnitEffect();
    void HitUnitEffect();
    void TurnOffEffect();
    void NextUnitPos(BattleUnitCtr* next);

    float GetTurnPoint() const;
    int GetTurnPointInt() const { return static_cast<int>(GetTurnPoint()); }
    int GetTurnPointPos() const { return GetTurnPointInt() - pushPoint; }

    // Where the icon rests for its unit's points now (0..1).
    float TargetParameter() const;
    // The point of the line's curve at parameter p.
    engine::Vector3 CurveAt(float p) const;

  private:
    void FindWidgets();
    void ResetToStart();
    void ScalePulse(float to, float half, engine::Ease ease);

    engine::TweenPtr move_, shake_, scale_;
};
