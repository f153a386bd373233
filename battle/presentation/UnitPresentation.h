// The few presentation services the unit's staging asks of the effect manager and the battle camera,
// in one place. They only draw: nothing of a battle's outcome waits on them.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
}  // namespace engine

namespace unitfx {
// Sorts an effect against the figure's renderer, `offset` orders above it.
void EffectLayer(engine::GameObject* effect, const engine::SkeletonAnimation* figure, int offset);
// Mirrors an effect for a unit facing left.
void ReverseEffect(engine::GameObject* effect, bool flipParticles, bool mirrorPivot);
// Keeps an effect on a bone of the figure for the rest of the battle (game time).
void FollowBone(engine::GameObject* effect, engine::SkeletonAnimation* figure, const char* bone);
// Zooms the battle camera towards a world point.
void ZoomInPos(engine::Vector3 worldPoint, float duration, float size, bool raise, bool narrow,
               bool independent);
}  // namespace unitfx
