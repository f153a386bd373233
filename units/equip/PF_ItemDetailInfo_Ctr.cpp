#include "units/equip/PF_ItemDetailInfo_Ctr.h"

#include <algorithm>
#include <functional>
#include <string>

#include "data/TextTranslator.h"
#include "engine/media/Camera.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"
#include "units/detail/DetailParts.h"
#include "units/equip/EquipPopupSupport.h"

using namespace equip_popup;

void PF_ItemDetailInfo_Ctr::BindParts() {
    engine::kit::BindClick(engine::kit::Child(gameObject(), "BlackBg"), this,
                           &PF_ItemDetailInfo_Ctr::OnClose);
}

void PF_ItemDetailInfo_Ctr::InitPopup(const r_main_inventory_item& row) {
    Parts();
    closing_ = false;
    BackOn(kBackName, &PF_ItemDetailInfo_Ctr::OnClose);
    if (SceneManager* scenes = Scenes()) {
        if (auto* picture = engine::kit::Widget<engine::UISprite>(gameObject(), "Popup/Item/ItemSprite")) {
            const std::string id = std::to_string(row.item_id);
            if (row.item_id < kFirstEquipId) {
                scenes->LoadSpriteItem(id, picture);
            } else {
                scenes->LoadSpriteEquip(id, picture);
            }
        }
    }
    engine::kit::SetLabel(gameObject(), "Popup/ItemPanel/ItemName",
                          TextTranslator::GetText(row.item_name_tk));
    engine::kit::SetLabel(gameObject(), "Popup/Explanation", TextTranslator::GetText(row.explanation_tk));
    gameObject()->SetActive(true);
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupOpenEffect(gameObject(), 0.7f);
}

void PF_ItemDetailInfo_Ctr::OnClose(GameObject* /*clicked*/) {
    BackOff(kBackName);
    if (closing_)
        return;  // a second close while the effect runs
    closing_ = true;
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    engine::Ref<GameObject> self(gameObject());
    std::function<void()> destroy = [self] {
        if (GameObject* go = self.get())
            engine::Object::Destroy(go);
    };
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups) {
        destroy();
        return;
    }
    popups->StartCoroutine(popups->PopupCloseEffect(gameObject(), std::move(destroy)));
}

void PF_ItemDetail_ToolTip_Ctr::Awake() {
    name_ = engine::kit::Child(gameObject(), "ItemName");
    explanation_ = engine::kit::Child(gameObject(), "Explanation");
}

void PF_ItemDetail_ToolTip_Ctr::Init_PF_ItemDetail_ToolTip(const r_main_inventory_item& row) {
    if (auto* label = name_ ? name_->GetComponent<engine::UILabel>() : nullptr)
        label->SetText(TextTranslator::GetText(row.item_name_tk));
    if (auto* label = explanation_ ? explanation_->GetComponent<engine::UILabel>() : nullptr)
        label->SetText(TextTranslator::GetText(row.explanation_tk));
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return;
    engine::Vector3 view = camera->WorldToViewportPoint(transform()->position());
    view.x = std::clamp(view.x, kMinViewportX, kMaxViewportX);
    transform()->SetPosition(camera->ViewportToWorldPoint(view));
}
