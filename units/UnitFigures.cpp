// The unit manager's figure helpers: skins, the plain idle figure of a unit and the still-picture
// offsets. The figures come from the same source as the figure widget's.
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
    if (animation == nullptr)
        return;
    SkeletonDataAssetPtr figure = SpineUnitCtr::SmallFigure(unit_id);
    if (figure == nullptr) {
        engine::Debug::LogWarning("UnitDataManager: no figure for " + std::to_string(unit_id));
        return;
    }
    animation->sortingOrder = 0;
    // A fresh skeleton and state: whatever played before is gone.
    ApplySkeletonDataAsset(animation, figure);
    animation->timeScale = 1;
    animation->loop = true;
    animation->SetAnimationName("Idle");
    animation->sortingOrder = 1;
}

engine::Vector3 UnitDataManager::TempGetChangeSpriteChar(int unit_id) {
    return SpineUnitCtr::TempGetChangeSpriteChar(unit_id);
}
