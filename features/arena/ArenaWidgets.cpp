#include "features/arena/ArenaWidgets.h"

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"
#include "units/widgets/UnitCardCtr.h"

namespace kit = engine::kit;

namespace arena {

namespace {

void Hide(UnitCardCtr* card) {
    if (card)
        card->gameObject()->SetActive(false);
}

}  // namespace

void ShowCard(engine::GameObject* root, std::string_view path, const p_arena_battlelog_unit* slot) {
    UnitCardCtr* card = kit::Widget<UnitCardCtr>(root, path);
    const r_unit* unit = slot ? ::MasterUnit(slot->unit_id) : nullptr;
    if (!card || !unit)
        return Hide(card);
    card->gameObject()->SetActive(true);
    card->Update_P_S_Card_Arena(ArenaLogCardSlot{slot->unit_id, slot->unit_lv, slot->rare, slot->unit_link},
                                unit);
}

void ShowCard(engine::GameObject* root, std::string_view path, const p_arena_ranking_unit& slot) {
    UnitCardCtr* card = kit::Widget<UnitCardCtr>(root, path);
    const r_unit* unit = ::MasterUnit(slot.unit_id);
    if (!card || !unit)
        return Hide(card);
    card->gameObject()->SetActive(true);
    card->Update_P_S_Card_Arena(ArenaCardSlot{slot.unit_id, slot.unit_lv, slot.rare, slot.unit_link}, unit);
}

void SetTopUnitSpr(engine::GameObject* root, std::string_view path, int unitId, bool linked, int size) {
    auto* sprite = kit::Widget<engine::UISprite>(root, path);
    SceneManager* sm = SceneManager::Ins();
    if (!sprite || !sm)
        return;
    sm->LoadNormalSprBundle(SceneManager::SprBundleKind::CARD_V, unitId, linked ? 1 : 0, sprite, true);
    sprite->SetDimensions(size, size);
}

}  // namespace arena
