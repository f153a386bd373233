// The plays' effect handling, over the effect manager.
#include "battle/skills/SkillStage.h"

#include "battle/presentation/EffectManager.h"

namespace skillstage {

// True while an effect manager exists. The calls below make the same test themselves, so this only
// tells a caller whether they would have any effect.
bool Ready() {
    return EffectManager::Ins() != nullptr;
}

// Passes the arguments on unchanged. With no manager the call is dropped and the effect is not
// tracked.
void Track(engine::GameObject* effect, BattleUnitCtr* unit, std::string_view bone, float seconds,
           bool hideAtEnd, float x, float y, bool unscaled) {
    if (EffectManager* effects = EffectManager::Ins())
        effects->Tracking(effect, unit, bone, seconds, hideAtEnd, x, y, unscaled);
}

void TrackX(engine::GameObject* effect, BattleUnitCtr* unit, std::string_view bone, float seconds,
            bool hideAtEnd, float x, float y, bool unscaled) {
    if (EffectManager* effects = EffectManager::Ins())
        effects->TrackingX(effect, unit, bone, seconds, hideAtEnd, x, y, unscaled);
}

void LayerSetting(engine::GameObject* effect, const std::string& sortingLayer, int sortingOrder) {
    if (EffectManager* effects = EffectManager::Ins())
        effects->EffectLayerSetting(effect, sortingLayer, sortingOrder);
}

// With no manager the effect is neither given the parent nor a lifetime here, so an effect made by
// the caller is still the caller's to remove.
void ChildAndDestroyTime(engine::GameObject* effect, engine::Transform* parent, float lifetime,
                         bool unscaled) {
    if (EffectManager* effects = EffectManager::Ins())
        effects->ChildAndDestroyTime(effect, parent, lifetime, unscaled);
}

}  // namespace skillstage
