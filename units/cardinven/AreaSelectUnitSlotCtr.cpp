#include "units/cardinven/AreaSelectUnitSlotCtr.h"

#include "app/popup/PopupParts.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/widgets/UnitCardCtr.h"

using engine::GameObject;
using popup_parts::ChildAt;

const std::array<std::string, 5> AreaSelectUnitSlotCtr::kAttributeIcons = {
    "attribute_icon_1_l", "attribute_icon_2_l", "attribute_icon_3_l", "attribute_icon_4_l",
    "attribute_icon_5_l"};

namespace {

engine::UISprite* SpriteAt(GameObject* root, std::string_view path) {
    GameObject* go = ChildAt(root, path);
    return go ? go->GetComponent<engine::UISprite>() : nullptr;
}

}  // namespace

void AreaSelectUnitSlotCtr::Awake() {
    popup_parts::SetAlpha(ChildAt(gameObject(), "LeaderMark"), 0);
}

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
    popup_parts::SetAlpha(ChildAt(root, "Attribute"), alpha);
    popup_parts::SetAlpha(ChildAt(root, "EnhancePoint"), alpha);
    popup_parts::SetAlpha(ChildAt(root, "EnhancePoint/SubLabel"), alpha);
    if (GameObject* state = ChildAt(root, "State"))
        state->SetActive(shown);
    GameObject* stars = ChildAt(root, "StarSlot");
    const int starCount = stars ? stars->transform()->childCount() : 0;
    for (int i = 0; i < starCount && i < 6; ++i) {
        const bool lit = shown && i < unit_->rare_type;
        popup_parts::SetAlpha(stars->transform()->GetChild(i)->gameObject(), lit ? 1.0f : 0.0f);
    }
    engine::UISprite* card = SpriteAt(root, "Sprite");
    if (!shown) {
        if (card)
            card->SetSpriteName("empty");
        return;
    }
    // The unit's own picture and attribute icon, the same on every redraw.
    UnitCardCtr::Portrait(card, 'R', unit_->origin_id, unit_->link != 0);
    if (engine::UISprite* attribute = SpriteAt(root, "Attribute")) {
        const auto icon = UnitCardCtr::AttributeSprite(unit_->attribute);
        attribute->SetSpriteName(icon ? *icon : kAttributeIcons[4]);
    }
    if (auto* level = popup_parts::LabelAt(root, "State/Level"))
        level->SetText("Lv." + std::to_string(unit_->unit_level));
    if (auto* hp = popup_parts::LabelAt(root, "State/HP/Count"))
        hp->SetText(std::to_string(unit_->hp));
}
