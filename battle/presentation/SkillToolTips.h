// The skill buttons' press handling and the skill tool tip, and the banner that announces a skill:
// - SkillSlotPressAndClickCtr tells a tap from a press held for half a second of real time: a tap
//   runs its click action, a held press its long-press action, and every release closes the tool tip;
// - SkillToolTipCtr shows a skill's name, cool time or kind, explanation and the status effects it
//   applies, driven only by SKILL_TOOL_TIP_OPEN and SKILL_TOOL_TIP_CLOSE;
// - ActiveSkillInfoPanelCtr slides in with a skill's icon and name on ACTIVE_SKILL_INFO_PANEL.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "battle/BattleEventManager.h"
#include "data/master/SkillRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class UILabel;
class UIPanel;
class UISprite;
}  // namespace engine

class SkillSlotPressAndClickCtr : public engine::Component {
  public:
    static constexpr float kLongPressSeconds = 0.5f;
    void Init(engine::GameObject* button, std::function<void(engine::GameObject*)> onClick,
              std::function<void()> onLongPress);
    // The button's press (true) and release (false).
    void OnPressButton(engine::GameObject* button, bool pressed);
    float holdTime() const { return holdTime_; }

  private:
    engine::Routine Hold();
    engine::Ref<engine::GameObject> button_;
    std::function<void(engine::GameObject*)> onClick_;
    std::function<void()> onLongPress_;
    float holdTime_ = 0;
    engine::Coroutine holdRoutine_;
};

class SkillToolTipCtr : public engine::Component {
  public:
    void Awake() override;
    void OnEvent(BattleEventType type, engine::Component* sender, const BattleEventArgs& args);

    // The rows to show for a level: row 1 when buff1 is set, row 2 when it differs from row 1, row 3
    // when all three differ (the tool tip never shows one effect twice).
    static std::array<bool, 3> BuffRowsShown(const r_skill_level& level);
    // The cool-time line: the kind for a skill without a cool time, else the turns.
    static std::string CoolTimeText(const r_skill& skill, const r_skill_level& level);

    engine::UILabel* labelName() const { return labelName_; }
    engine::UILabel* labelCoolTime() const { return labelCoolTime_; }
    engine::UILabel* labelExplanation() const { return labelExplanation_; }
    engine::GameObject* buffRow(int i) const { return rows_[i].root; }

  private:
    void Fill();
    struct BuffRow {
        engine::GameObject* root = nullptr;
        engine::UISprite* back = nullptr;
        engine::UISprite* icon = nullptr;
        engine::UILabel* name = nullptr;
        engine::UILabel* text = nullptr;
    };
    engine::UILabel* labelName_ = nullptr;
    engine::UILabel* labelExplanation_ = nullptr;
    engine::UILabel* labelCoolTime_ = nullptr;
    std::array<BuffRow, 3> rows_;
    const r_skill* skill_ = nullptr;
    const r_skill_level* level_ = nullptr;
};

class ActiveSkillInfoPanelCtr : public engine::Component {
  public:
    void Awake() override;
    void OnEvent(BattleEventType type, engine::Component* sender, const BattleEventArgs& args);

  private:
    engine::Routine Show(const r_skill* skill);
    engine::Vector3 homePosition_;
    engine::UIPanel* panel_ = nullptr;
    engine::UISprite* background_ = nullptr;
    engine::UISprite* typeSprite_ = nullptr;
    engine::UISprite* icon_ = nullptr;
    engine::UILabel* name_ = nullptr;
    engine::Coroutine showRoutine_;
    engine::TweenPtr fadeInTween_;
    engine::TweenPtr moveTween_;
};
