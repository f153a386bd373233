#include "units/equip/PF_MaterialInfo_ToolTip_Ctr.h"

#include <algorithm>

#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"
#include "units/equip/EquipPopupSupport.h"

using namespace equip_popup;

PF_MaterialInfo_ToolTip_Ctr* PF_MaterialInfo_ToolTip_Ctr::OfScene() {
    SceneManager* scenes = Scenes();
    GameObject* go = scenes ? scenes->materialToolTip.get() : nullptr;
    if (!go)
        return nullptr;
    auto* tip = go->GetComponent<PF_MaterialInfo_ToolTip_Ctr>();
    return tip ? tip : go->AddComponent<PF_MaterialInfo_ToolTip_Ctr>();
}

void PF_MaterialInfo_ToolTip_Ctr::BindParts() {
    GameObject* frame = engine::kit::Child(gameObject(), "MaterialInfoToolTip");
    const auto* sprite = frame ? frame->GetComponent<engine::UISprite>() : nullptr;
    if (!sprite)
        return;
    frameHeight_ = transform()->localScale().y * static_cast<float>(sprite->height()) *
                   frame->transform()->localScale().y;
    frameWidth_ = transform()->localScale().x * static_cast<float>(sprite->width()) *
                  frame->transform()->localScale().x;
}

void PF_MaterialInfo_ToolTip_Ctr::OnToolTip(const r_main_inventory_item& item, engine::Vector3 position,
                                            float width, float height) {
    OnToolTip(item.item_name, item.explanation, position, width, height);
}

void PF_MaterialInfo_ToolTip_Ctr::OnToolTip(const std::string& title, const std::string& text,
                                            engine::Vector3 position, float, float height) {
    Parts();
    engine::kit::SetLabel(gameObject(), "MaterialInfoToolTip/Title_Label", title);
    engine::kit::SetLabel(gameObject(), "MaterialInfoToolTip/Label", text);
    SetToolTipPostion(position, height, 0);
}

void PF_MaterialInfo_ToolTip_Ctr::HideToolTip() {
    gameObject()->SetActive(false);
}

void PF_MaterialInfo_ToolTip_Ctr::SetToolTipPostion(engine::Vector3 position, float offset, float) {
    Parts();
    transform()->SetPosition(position);
    engine::Vector3 local = transform()->localPosition();
    local.y += offset + 40.0f;
    const float edge = kScreenWidth / 2.0f - frameWidth_ / 2.0f;
    local.x = std::clamp(local.x, -edge, edge);
    transform()->SetLocalPosition(local);
    gameObject()->SetActive(true);
}
