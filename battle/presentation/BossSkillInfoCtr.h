// BossSkillInfoCtr: the boss panel of the battle screen: portrait, attribute, an HP bar with a
// trailing second bar, the HP text and the boss's buff icons. Driven by the events the boss posts; it
// shows what the battle decided and holds no rule (the stun of a worn-down gauge is the boss's own).
#pragma once

#include <string>

#include "battle/BattleEventManager.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class UILabel;
class UIPanel;
class UIProgressBar;
class UISprite;
}  // namespace engine

class BuffIconArrayCtr;

class BossSkillInfoCtr : public engine::Component {
  public:
    void Awake() override;
    void Start() override;

    void OnEvent(BattleEventType type, engine::Component* sender, const BattleEventArgs& args);
    void ShowBossSkillInfo();
    void HideBossSkillInfo();
    void AlphaBossSkillPanel(float alpha);
    // Raises the panel above the tutorial's overlay (true) or puts it back (false).
    void PanelDepthForTutorial(bool raise);

    // The two bars move towards `target`: the front one quickly, the trailing one over about 2 s.
    static float BarStep(float current, float target, float timeLeft);

    engine::UIProgressBar* hpBar() const { return hpBar_; }
    engine::UIProgressBar* hpTrailBar() const { return hpTrailBar_; }
    engine::UILabel* hpLabel() const { return hpLabel_; }
    engine::GameObject* infoPanel() const { return infoPanel_; }
    BattleUnitCtr* bossUnit() const { return bossUnit_; }
    BuffIconArrayCtr* bossBuffArrayCtr = nullptr;

  private:
    engine::Routine BarRoutine(engine::UIProgressBar* bar, float target, float time);
    void OnHp(BattleUnitCtr* boss, const BattleEventArgs& args);
    void OnStun(BattleUnitCtr* boss, int gauge);

    engine::UIPanel* panel_ = nullptr;
    int savedDepth_ = 0;
    std::string savedSortingLayer_;
    engine::GameObject* infoPanel_ = nullptr;
    engine::UISprite* portrait_ = nullptr;
    engine::UIProgressBar* hpBar_ = nullptr;
    engine::UIProgressBar* hpTrailBar_ = nullptr;
    engine::UISprite* attributeSprite_ = nullptr;
    engine::UILabel* hpLabel_ = nullptr;
    engine::Ref<BattleUnitCtr> bossUnit_;
    engine::Coroutine hpBarRoutine_;
    engine::Coroutine hpTrailRoutine_;
};
