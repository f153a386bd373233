#include "battle/units/UnitPresentation.h"

// The effect manager and the camera land with the battle's presentation; until then the unit's
// staging draws nothing extra.
namespace unitfx {
void EffectLayer(engine::GameObject*, const engine::SkeletonAnimation*, int) {}
void ReverseEffect(engine::GameObject*, bool, bool) {}
void ZoomInPos(engine::Vector3, float, float, bool, bool, bool) {}
}  // namespace unitfx
