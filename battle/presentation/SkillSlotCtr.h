// SkillSlotCtr: a self-contained widget with a unit's portrait and two skill slots (icon, cool-time fill
// and countdown, ready glow, select mark). Its operations are its whole interface: it reads the skill
// rows, shows cool times it is told of, and posts the tool tip's open event on a long press.
#pragma once

#include <array>
#include <functional>

#include "battle/BattleEventManager.h"
#include "data/master/SkillRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

class BattleUnitCtr;

class SkillSlotCtr : public engine::Component {
  public:
    enum SlotIndex { SLOT_1 = 0, SLOT_2 = 1 };

    struct Slot {
        int index = 0;
        engine::GameObject* root = nullptr;
        engine::UISprite* icon = nullptr;
        engine::UISprite* coolTime = nullptr;
        engine::UILabel* coolTimeLabel = nullptr;
        engine::GameObject* readyGlow = nullptr;
        engine::GameObject* glowEffect = nullptr;
        engine::GameObject* selectMark = nullptr;
        const r_skill* skill = nullptr;
        const r_skill_level* level = nullptr;
        bool hasSkill = false;
        bool active = true;
        BattleUnitCtr* unit = nullptr;
    };

    void Awake() override;

    void InitSkillSlotCtr(BattleUnitCtr* unit);
    // The fraction of the cool time done.
    void UpdateSkillSlot_1_Cooltime(float done);
    void UpdateSkillSlot_2_Cooltime(float done);
    // Elapsed of total: the countdown shows what is left; the slot glows once it is ready.
    void UpdateSkillSlot_1_Cooltime(float elapsed, float total);
    void UpdateSkillSlot_2_Cooltime(float elapsed, float total);
    void SkillButtonActive(const r_skill& skill, bool active);
    void ButtonSetActiveState(bool active);
    void ButtonDeactiveForUnitDead();
    void SkillEffectPlay(int slot);
    void SkillReadyEffect();
    void SkillSlotAppear(float delay);
    void SkillSlotHide();
    void HealthLow();
    void RecoveryHealth();
    void SkillButtonClick(int slot, const r_skill* skill, const r_skill_level* level);

    const Slot& slot(int i) const { return slots_[static_cast<size_t>(i)]; }
    engine::UISprite* portrait() const { return portrait_; }
    engine::GameObject* slotEffect() const { return slotEffect_; }
    // How often a slot's skill became ready.
    int readyCount() const { return readyCount_; }

  private:
    void SetUpSlot(int index, int skillId, int level);
    void UpdateCoolTime(Slot& s, float done);
    void UpdateCoolTime(Slot& s, float elapsed, float total);
    void SetSlotActive(Slot& s, bool active);
    static void GlowOff(Slot& s);
    void OnEvent(BattleEventType type, engine::Component* sender, const BattleEventArgs& args);

    std::array<Slot, 2> slots_;
    engine::GameObject* slotEffect_ = nullptr;
    engine::UISprite* portrait_ = nullptr;
    engine::UISprite* frame_ = nullptr;
    engine::GameObject* frameDeco_ = nullptr;
    engine::GameObject* frameDeco2_ = nullptr;
    engine::GameObject* deco_ = nullptr;
    engine::UISprite* sprite_ = nullptr;
    engine::TweenPtr portraitColorTween_;
    int readyCount_ = 0;
};
