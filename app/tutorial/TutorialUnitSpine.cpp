// A unit's small figure on a tutorial's skeleton. Kept apart from the popup: it reads the master data,
// whose headers cannot meet the asset manager's in one file.
#include "app/assets/UnitFigures.h"
#include "app/scene/SceneManager.h"
#include "app/tutorial/TutorialPopupCtr.h"
#include "data/InitGameManager.h"
#include "engine/anim/SkeletonAnimation.h"

std::function<std::optional<TutorialPopupCtr::OwnedUnitFigure>(int originId)>&
TutorialPopupCtr::ownedUnitByOrigin() {
    static std::function<std::optional<OwnedUnitFigure>(int)> hook;
    return hook;
}

void TutorialPopupCtr::SetUnitSpine(engine::SkeletonAnimation* skeleton, int originId) {
    const auto& owned = ownedUnitByOrigin();
    if (const std::optional<OwnedUnitFigure> unit = owned ? owned(originId) : std::nullopt)
        ShowOwnedFigure(skeleton, *unit);
}

void TutorialPopupCtr::ShowOwnedFigure(engine::SkeletonAnimation* skeleton, const OwnedUnitFigure& unit) {
    ShowFigure(skeleton, unit.originId, unit.unitId, unit.link, true);
}

void TutorialPopupCtr::SetMasterUnitSpine(engine::SkeletonAnimation* skeleton, int originId) {
    const InitGameManager* master = InitGameManager::Ins();
    if (!master)
        return;
    if (const r_unit* unit = master->UnitOfOrigin(originId))
        SetUnitSpine(skeleton, unit);
}

void TutorialPopupCtr::SetUnitSpine(engine::SkeletonAnimation* skeleton, const r_unit* unit) {
    if (unit)
        ShowFigure(skeleton, unit->origin_id, unit->spine_id, 0, false);
}

void TutorialPopupCtr::ShowFigure(engine::SkeletonAnimation* skeleton, int originId, int skinId, int link,
                                  bool owned) {
    if (!skeleton)
        return;
    SkeletonDataAssetPtr data = UnitSmallFigure(originId);
    if (data)
        data->scale = 0.5f;
    ApplySkeletonDataAsset(skeleton, data);
    skeleton->sortingOrder = 302;
    skeleton->sortingLayerName = "GUI";
    const SceneManager* scene = SceneManager::Ins();
    if (scene && scene->hooks.spineSetSkin1)
        scene->hooks.spineSetSkin1(skeleton, skinId, link);
    else if (skinId <= 119999)
        skeleton->SetSkin(link != 0 ? "Char_2" : "Char_1");
    // A figure without a plain idle has one per skin: the linked one for a linked owned unit.
    const char* idle = skeleton->FindAnimation("Idle") ? "Idle" : (owned && link == 1 ? "Idle_2" : "Idle_1");
    skeleton->SetAnimation(0, idle, true);
}
