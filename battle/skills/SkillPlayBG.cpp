#include "battle/skills/SkillPlayBG.h"

#include <utility>

void SkillPlayBG::OnSkillCancle() {}
void SkillPlayBG::InitSkillSetting(HitKind, std::string, bool, MovePosition) {}
void SkillPlayBG::InvokeAction(float, float, float, bool) {}
engine::Routine SkillPlayBG::SkillAction() { co_await engine::NextFrame{}; }
void SkillPlayBG::InitHitEffectRoot() {}

void SkillPlayBG::Init(BattleUnitCtr* c, UnitList t, SkillInfoBG* logic, const r_skill_level* row, bool mainSkill,
                       Action end, int soundId) {
    caster = c;
    targets = std::move(t);
    mainTarget = targets.empty() ? nullptr : targets.front();
    skillInfo = logic;
    levelRow = row;
    isMainSkill = mainSkill;
    onSkillEnd = std::move(end);
    skillSoundId = soundId;
    isInit = true;
    isSkillEnd_ = false;
}
void SkillPlayBG::Init(BattleUnitCtr* c, UnitList t, SkillInfoBG* logic, const r_skill_level* row, bool mainSkill,
                       Action end, Action end2, int soundId) {
    onSkillEnd2 = std::move(end2);
    Init(c, std::move(t), logic, row, mainSkill, std::move(end), soundId);
}
void SkillPlayBG::Init(BattleUnitCtr* c, UnitList t, SkillInfoBG* logic, const r_skill_level* row, bool mainSkill,
                       UnitAction hit, int soundId) {
    onTargetHit = std::move(hit);
    Init(c, std::move(t), logic, row, mainSkill, Action{}, soundId);
}
void SkillPlayBG::Init(BattleUnitCtr* c, UnitList t, SkillInfoBG* logic, const r_skill_level* row, bool mainSkill,
                       UnitAction hit, UnitAction hit2, int soundId) {
    onTargetHit = std::move(hit);
    onTargetHit2 = std::move(hit2);
    Init(c, std::move(t), logic, row, mainSkill, Action{}, soundId);
}
void SkillPlayBG::Init(BattleUnitCtr* c, SkillInfoBG* logic, const r_skill_level* row, int soundId) {
    caster = c;
    skillInfo = logic;
    levelRow = row;
    skillSoundId = soundId;
    InitHitEffectRoot();
}
void SkillPlayBG::InitBuffEffectSetting(std::shared_ptr<const engine::Template> effect, float delay,
                                        std::string clipName, float end) {
    buffEffectTemplate = std::move(effect);
    effectDelay = delay;
    skillClipName = std::move(clipName);
    endDelay = end;
}
void SkillPlayBG::TargetSetting(UnitList t, Action end, Action start, Action hit, Action playEnd) {
    targets = std::move(t);
    mainTarget = targets.empty() ? nullptr : targets.front();
    onSkillEnd = std::move(end);
    onSkillStart = std::move(start);
    onHit = std::move(hit);
    onPlayEnd = std::move(playEnd);
}
void SkillPlayBG::TargetSetting(UnitList t, FloatAction dealt) {
    targets = std::move(t);
    mainTarget = targets.empty() ? nullptr : targets.front();
    onDamageDealt = std::move(dealt);
}
void SkillPlayBG::TargetSetting(UnitList t, UnitAction hit) {
    targets = std::move(t);
    mainTarget = targets.empty() ? nullptr : targets.front();
    onTargetHit = std::move(hit);
}
void SkillPlayBG::HideOtherUnits(bool) {}
void SkillPlayBG::ShowOtherUnits() {}
engine::Routine SkillPlayBG::SkillReady(std::string) { co_return; }
engine::Routine SkillPlayBG::SkillReadyNPC(std::string, bool) { co_return; }
engine::Routine SkillPlayBG::MoveToPosition(MovePosition, std::string) { co_return; }
engine::Vector3 SkillPlayBG::GetMovePosition(MovePosition) { return {}; }
void SkillPlayBG::PlayAnimation(std::string_view, std::string_view, std::string_view) {}
void SkillPlayBG::PlayAnimationThenLoop(std::string_view, std::string_view) {}
void SkillPlayBG::PlaySkillSFX() {}
int SkillPlayBG::CountHitEvents(std::string_view) { return 0; }
void SkillPlayBG::CreateEffectPool(engine::GameObject*, int) {}
void SkillPlayBG::CreateEffectPool4(engine::GameObject*, int) {}
void SkillPlayBG::SkillEnd(float) { isSkillEnd_ = true; }
void SkillPlayBG::SkillEndReuse(float) { isSkillEnd_ = true; }
engine::Routine SkillPlayBG::ReturnToOrigin() { co_return; }
engine::Routine SkillPlayBG::SkillEndRoutine(float) { co_return; }
engine::Routine SkillPlayBG::SkillEndReuseRoutine(float) { co_return; }
void SkillPlayBG::ComputeAttack(float, float) {}
void SkillPlayBG::OnDisable() {}
void SkillPlayBG::OnDestroy() {}
