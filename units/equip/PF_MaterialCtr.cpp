#include "units/equip/PF_MaterialCtr.h"

#include <string>

#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"

using engine::GameObject;

PF_MaterialCtr* PF_MaterialCtr::Of(GameObject* slot) {
    if (!slot)
        return nullptr;
    auto* material = slot->GetComponent<PF_MaterialCtr>();
    return material ? material : slot->AddComponent<PF_MaterialCtr>();
}

void PF_MaterialCtr::init(const p_main_inventory_item& row) {
    item_ = row;
    if (auto* sprite = engine::kit::Widget<engine::UISprite>(gameObject(), "Sprite"))
        sprite->SetSpriteName(std::to_string(row.item_id));
    engine::kit::SetLabel(gameObject(), "Count/Label", std::to_string(row.amound));
}
