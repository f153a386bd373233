// UnitShow: a random heroine's small figure on a bare figure component. Kept apart from the picture
// loaders: it reads the master data, whose headers cannot meet the asset manager's in one file.
#include "app/assets/UnitFigures.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "engine/platform/Random.h"

// ---- UnitShow ----

void SceneManager::UnitShow(engine::SkeletonAnimation* figure) {
    if (!figure)
        return;
    std::vector<const r_unit*> units;
    if (InitGameManager* master = InitGameManager::Ins()) {
        for (const r_unit& unit : master->data_r_unit_list) {
            if (unit.unit_id < 120000)
                units.push_back(&unit);
        }
    }
    // Nothing to show without a heroine below 120000; the figure stays as it was.
    if (units.empty())
        return;
    const r_unit& unit =
        *units[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(units.size())))];
    figure->sortingOrder = 0;
    auto data = UnitSmallFigure(unit.unit_id);
    figure->sortingOrder = 0;
    ApplySkeletonDataAsset(figure, data);
    if (hooks.spineSetSkin1) {
        hooks.spineSetSkin1(figure, unit.spine_id, 0);
    } else if (unit.spine_id <= 119999) {
        figure->SetSkin("Char_1");
    }
    if (auto entry = figure->SetAnimation(0, "Idle", true))
        entry->SetTimeScale(1.0f);
    figure->sortingOrder = 2;
}
