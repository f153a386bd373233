// SkillStage: what the skill plays ask of the battle's effect handling: an effect that follows a unit's
// bone, an effect's sorting layer, an effect handed to a unit for a while. Only shown: none of it
// decides an outcome. battle/presentation answers it (SkillStage.cpp, over the effect manager), so the
// play form needs no presentation header.
#pragma once

#include <string>
#include <string_view>

class BattleUnitCtr;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace skillstage {

// Whether the effect handling is there (not outside an engine); without it a play places nothing.
bool Ready();
// The effect follows `bone` of `unit` (both axes, or only x) for `seconds`, offset by (x, y).
void Track(engine::GameObject* effect, BattleUnitCtr* unit, std::string_view bone, float seconds,
           bool hideAtEnd, float x, float y, bool unscaled);
void TrackX(engine::GameObject* effect, BattleUnitCtr* unit, std::string_view bone, float seconds,
            bool hideAtEnd, float x, float y, bool unscaled);
// Every particle renderer below `effect` takes the layer and the order.
void LayerSetting(engine::GameObject* effect, const std::string& sortingLayer, int sortingOrder);
// The effect moves under `parent` and goes after `lifetime` seconds.
void ChildAndDestroyTime(engine::GameObject* effect, engine::Transform* parent, float lifetime,
                         bool unscaled);

}  // namespace skillstage
