/*
 * Draws one unit slot from its own copy of the unit, or as an empty frame. InitSlot replaces the
 * copy and calls Refresh, which sets every part for either case, so a slot can be reused for
 * another unit or emptied.
 */
#include "units/cardinven/AreaSelectUnitSlotCtr.h"

#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"
#include "units/widgets/UnitCardCtr.h"

using engine::GameObject;

// Refresh takes the last entry for a unit whose attribute has no sprite name of its own.
const std::array<std::string, 5> AreaSelectUnitSlotCtr::kAttributeIcons = {
    "attribute_icon_1_l", "attribute_icon_2_l", "attribute_icon_3_l", "attribute_icon_4_l",
    "attribute_icon_5_l"};

namespace {}  // namespace

void AreaSelectUnitSlotCtr::Awake() {
    engine::kit::SetAlpha(engine::kit::Child(gameObject(), "LeaderMark"), 0);
}

// Null empties the slot. initialised_ becomes true in that case too: it tells that the slot was
// set, not that it holds a unit.
void AreaSelectUnitSlotCtr::InitSlot(const p_unit* unit) {
    unit_.reset();
    if (unit)
        unit_ = *unit;
    initialised_ = true;
    Refresh();
}

void AreaSelectUnitSlotCtr::Refresh() {
    GameObject* root = gameObject();
    const bool shown = unit_.has_value();
    const float alpha = shown ? 1.0f : 0.0f;
    // These widgets are hidden by alpha 0 and stay active, while the State group is switched off
    // as a whole.
    engine::kit::SetAlpha(engine::kit::Child(root, "Attribute"), alpha);
    engine::kit::SetAlpha(engine::kit::Child(root, "EnhancePoint"), alpha);
    engine::kit::SetAlpha(engine::kit::Child(root, "EnhancePoint/SubLabel"), alpha);
    if (GameObject* state = engine::kit::Child(root, "State"))
        state->SetActive(shown);
    GameObject* stars = engine::kit::Child(root, "StarSlot");
    const int starCount = stars ? stars->transform()->childCount() : 0;
    for (int i = 0; i < starCount && i < 6; ++i) {
        // Rarity 4 lights the children 0 to 3 and clears the others, up to six stars. Testing
        // `shown` first keeps an empty unit_ from being read.
        const bool lit = shown && i < unit_->rare_type;
        engine::kit::SetAlpha(stars->transform()->GetChild(i)->gameObject(), lit ? 1.0f : 0.0f);
    }
    engine::UISprite* card = engine::kit::Widget<engine::UISprite>(root, "Sprite");
    // The empty slot ends here, because everything below reads unit_.
    if (!shown) {
        if (card)
            card->SetSpriteName("empty");
        return;
    }
    // The unit's own picture and attribute icon, the same on every redraw.
    UnitCardCtr::Portrait(card, 'R', unit_->origin_id, unit_->link != 0);
    if (engine::UISprite* attribute = engine::kit::Widget<engine::UISprite>(root, "Attribute")) {
        const auto icon = UnitCardCtr::AttributeSprite(unit_->attribute);
        attribute->SetSpriteName(icon ? *icon : kAttributeIcons[4]);
    }
    if (auto* level = engine::kit::LabelAt(root, "State/Level"))
        level->SetText("Lv." + std::to_string(unit_->unit_level));
    if (auto* hp = engine::kit::LabelAt(root, "State/HP/Count"))
        hp->SetText(std::to_string(unit_->hp));
}
