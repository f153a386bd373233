#include "battle/skills/SP_EnemyCommonBuff.h"

engine::Routine SP_EnemyCommonBuff::SkillAction() { co_return; }
void SP_EnemyCommonBuff::InitHitEffectRoot() {}
engine::Routine SP_EnemyCommonBuff::InvokeEndAfterDelay() { co_return; }
