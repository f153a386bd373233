// The unit manager's figure helpers: skins, the plain idle figure of a unit and the still-picture
// offsets. The figure data comes from the same source as the figure widget's.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Debug.h"
#include "units/UnitDataManager.h"
#include "units/widgets/SpineUnitCtr.h"

void UnitDataManager::SpineSetSkin_1(engine::SkeletonAnimation* animation, int id, int linked) {
    SpineUnitCtr::SpineSetSkin_1(animation, id, linked);
}

void UnitDataManager::SpineSetSkin_2(engine::SkeletonAnimation* animation, const p_unit& unit) {
    SpineUnitCtr::SpineSetSkin_2(animation, unit);
}

void UnitDataManager::SpineAni_Show(engine::SkeletonAnimation* animation, int unit_id) {
    if (animation == nullptr) return;
    engine::SkeletonDataPtr data = SpineUnitCtr::UnitSkeletons ? SpineUnitCtr::UnitSkeletons(unit_id) : nullptr;
    if (data == nullptr) {
        engine::Debug::LogWarning(engine::Debug::Mark("UnitDataManager", 3) + " no figure for " + std::to_string(unit_id));
        return;
    }
    animation->sortingOrder = 0;
    // A fresh skeleton and state: whatever played before is gone.
    animation->SetSkeletonData(std::move(data));
    animation->timeScale = 1;
    animation->loop = true;
    animation->SetAnimationName("Idle");
    animation->sortingOrder = 1;
}

engine::Vector3 UnitDataManager::TempGetChangeSpriteChar(int unit_id) {
    return SpineUnitCtr::TempGetChangeSpriteChar(unit_id);
}
