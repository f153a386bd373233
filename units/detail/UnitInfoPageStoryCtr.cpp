/*
 * Writes a master row's profile and story into the labels, then activates the object and slides it
 * in. An owned unit is first resolved to its master row by unit id, and both entry points end in
 * the same code.
 */
#include "units/detail/UnitInfoPageStoryCtr.h"

#include "boot/Common.h"
#include "data/TextTranslator.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "units/detail/DetailParts.h"

namespace {}  // namespace

void UnitInfoPageStoryCtr::Init(const p_unit* unit) {
    if (!unit)
        return;
    if (const r_unit* row = detail_parts::TablesOr(tables).UnitRow(unit->unit_id))
        Init(row);
}

void UnitInfoPageStoryCtr::Init(const r_unit* unit) {
    if (!unit)
        return;
    // The copy outlives the caller's row and is what shown() returns.
    row_ = *unit;
    engine::GameObject* root = gameObject();
    // The translated text carries a # where the number belongs; for age 17 it becomes 17.
    engine::kit::SetLabel(
        root, "Age/Label",
        Common::ReplaceAll(TextTranslator::GetText("CARDINVEN_YEARS"), "#", std::to_string(unit->age)));
    // The shortest plain form: 170 or 165.5.
    engine::kit::SetLabel(root, "Height/Label", engine::FormatNumber(unit->height) + "cm");
    engine::kit::SetLabel(root, "Weight/Label", engine::FormatNumber(unit->weight) + "kg");
    engine::kit::SetLabel(root, "StoryScrollView/Story_Label", unit->story);
    root->SetActive(true);
    PlayAppear();
}

void UnitInfoPageStoryCtr::PlayAppear() {
    detail_parts::AppearFromBelow(gameObject(), 200);
}
