// A unit's full figure on a skeletal animation, as the detail page, its result screens and the
// pledge window show it: the figure of that name at scale 1, idle on track 0 and its idle overlay on
// track 1 when it has one.
#pragma once

#include <optional>
#include <string>

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SkeletonDataAsset.h"
#include "engine/anim/SkeletonAnimation.h"

namespace detail_parts {

// False, with the figure left as it was, when there is no figure of that name.
inline bool ShowFullFigure(engine::SkeletonAnimation* anim, const std::string& name,
                           std::optional<float> mix = std::nullopt) {
    const LoadAssetManager* assets = LoadAssetManager::Ins();
    SkeletonDataAssetPtr data = anim && assets ? assets->Unit_Sd_Full(name) : nullptr;
    if (!data)
        return false;
    data->scale = 1.0f;
    if (mix)
        data->defaultMix = *mix;
    ApplySkeletonDataAsset(anim, data);
    anim->SetAnimation(0, "Idle", true);
    if (anim->FindAnimation("Idle_Idle"))
        anim->SetAnimation(1, "Idle_Idle", true);
    return true;
}

}  // namespace detail_parts
