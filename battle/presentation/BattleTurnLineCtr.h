// BattleTurnLineCtr: the turn line of the turn panel, a track on which every unit in the turn order
// has an icon that moves towards the end as its unit's turn points approach the maximum. The turn
// control adds it to "Panel/Line" and calls it whenever the order changes.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
class UISprite;
}  // namespace engine

class BattleUnitCtr;
class TurnUnitIconCtr;

class BattleTurnLineCtr : public engine::Component {
  public:
    void Awake() override;

    // Rebuilds every icon, ordered by base speed (fastest first, ties in list order); enemies are
    // numbered in that order.
    void SetIcon(const std::vector<BattleUnitCtr*>& units);
    void MoveIcon();
    void MoveNextPostion(BattleUnitCtr* unit);
    // Fades the whole line in or out (0.3 s after 0.3 s), unless it is already there.
    void OnOffTurnLine(bool on);
    void TurnPanelColor(bool playerTurn);

    const std::vector<TurnUnitIconCtr*>& icons() const { return icons_; }
    engine::UISprite* lineWidget() const { return lineWidget_; }

  private:
    engine::UISprite* lineWidget_ = nullptr;
    engine::GameObject* iconTemplate_ = nullptr;
    engine::Transform* iconRoot_ = nullptr;
    engine::Transform* startPos_ = nullptr;
    engine::Transform* endPos_ = nullptr;
    std::vector<TurnUnitIconCtr*> icons_;
};
