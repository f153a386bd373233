#include "battle/skills/SP_NormalAttack.h"

engine::Routine SP_NormalAttack::SkillAction() { co_return; }
void SP_NormalAttack::InitHitEffectRoot() {}
void SP_NormalAttack::OnAnimationEvent(engine::TrackEntry&, const engine::SkeletonEvent&) {}
engine::Routine SP_NormalAttack::PlayHit() { co_return; }
void SP_NormalAttack::LoadHitEffects() {}
int SP_NormalAttack::WeaponKindFor(int, int weaponType) { return weaponType; }
int SP_NormalAttack::HitSpreadOf(int) { return 6; }
SP_NormalAttack::HitLook SP_NormalAttack::HitLookOf(int) { return {}; }
int SP_NormalAttack::HitSoundOf(int) { return 0; }
void SP_NormalAttack::EnsurePoolFor(int) {}
