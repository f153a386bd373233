// The unit figure loaders of the asset manager as free functions, for code that also reads the master
// data (whose headers cannot meet the asset manager's in one file). nullptr without an engine.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/assets/SkeletonDataAsset.h"

// LoadAssetManager::Ins()->Unit_Sd(unitId)
SkeletonDataAssetPtr UnitSmallFigure(int32_t unitId);
// LoadAssetManager::Ins()->Unit_Sd_Full(figureName)
SkeletonDataAssetPtr UnitFullFigure(std::string_view figureName);
