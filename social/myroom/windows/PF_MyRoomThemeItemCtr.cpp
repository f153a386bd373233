/*
 * Shows one product in a theme's list and hands its detail click on to the scene. Awake and
 * SetData both go through Parts, so SetData can fill a slot that has not awoken. SetData also
 * stores the product row, which OnClickDetail later passes to TestManager.
 */
#include "social/myroom/windows/PF_MyRoomThemeItemCtr.h"

#include <string>

#include "app/scene/SceneManager.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/WindowParts.h"

void PF_MyRoomThemeItemCtr::Awake() {
    Parts();
}

void PF_MyRoomThemeItemCtr::BindParts() {
    using myroom_parts::Part;
    engine::GameObject* self = gameObject();
    nameTxt = Part<engine::UILabel>(self, "nameTxt");
    haveCountTxt = Part<engine::UILabel>(self, "haveCountTxt");
    needCountTxt = Part<engine::UILabel>(self, "Need/needCountTxt");
    needTitle = Part<engine::UILabel>(self, "Need/Title");
    costTxt = Part<engine::UILabel>(self, "costTxt");
    itemImg = Part<engine::UISprite>(self, "itemImg");
    // The callback holds a Ref instead of a bare pointer, so a click arriving after the slot is
    // gone finds null and does nothing.
    engine::Ref<PF_MyRoomThemeItemCtr> me = this;
    engine::EventDelegate::Set(Part<engine::UIButton>(self, "DetailBtn")->onClick, [me](engine::GameObject*) {
        if (PF_MyRoomThemeItemCtr* slot = me.get())
            slot->OnClickDetail();
    });
}

void PF_MyRoomThemeItemCtr::SetData(const r_myroom_product& row, int have, int to_buy) {
    Parts();
    productInfo = row;
    nameTxt->SetText(row.product_name);
    // The sprite is named by the product id in decimal, and must be set before the pixel-perfect
    // sizing, which measures the current sprite.
    itemImg->SetSpriteName(std::to_string(row.product_id));
    itemImg->MakePixelPerfect();
    itemImg->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    haveCountTxt->SetText(std::to_string(have));
    needCountTxt->SetText(std::to_string(to_buy));
    // Owning 2 with 3 to buy counts as lacking; 3 with 3 does not.
    const bool lacking = have < to_buy;
    needTitle->SetColor(lacking ? titleLackColor : titleNormalColor);
    needCountTxt->SetColor(lacking ? countLackColor : countNormalColor);
    costTxt->SetText(SceneManager::GetCommaNum(row.gold_price * to_buy));
}

// Does nothing until SetData has stored a row.
void PF_MyRoomThemeItemCtr::OnClickDetail() {
    TestManager* scene = TestManager::instance();
    if (scene && productInfo)
        scene->OnDetailInfo(*productInfo);
}
