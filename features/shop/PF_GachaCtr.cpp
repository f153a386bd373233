/*
 * Fills one equipment-gacha entry from its row and answers a tap on it. SetInfo must come first,
 * as ClickBuy works on the row it keeps and does nothing without it. The checks on a tap run in a
 * fixed order, bag room and then diamonds, and the first that fails puts its own question in place
 * of the purchase question.
 */
#include "features/shop/PF_GachaCtr.h"

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "units/InvenDataManager.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::OnClick;
using engine::kit::SetLabel;
using engine::kit::SetSprite;
using engine::kit::Show;
using engine::kit::Widget;

void PF_GachaCtr::Awake() {
    BindClick(gameObject(), this, &PF_GachaCtr::ClickBuy);
    OnClick(gameObject(), "buttonPercentage", [](GameObject*) { PopUpManager::PlaySound(922001); });
}

void PF_GachaCtr::SetInfo(const r_gacha& row) {
    gachaInfo = row;
    if (row.gacha_id == 110 || row.gacha_id == 210)
        SetSprite(gameObject(), "", "gacha_list2");
    // An id outside these four leaves the entry's own sprite as it was.
    if (row.gacha_id == 120 || row.gacha_id == 220)
        SetSprite(gameObject(), "", "gacha_list2_1");
    if (engine::UISprite* picture = Widget<engine::UISprite>(gameObject(), "Sprite")) {
        // The name is set first, so that the pixel-perfect size is taken from the new picture.
        picture->SetSpriteName(std::to_string(row.gacha_id));
        picture->MakePixelPerfect();
    }
    SetLabel(gameObject(), "NameLabel", TextTranslator::GetText(row.gacha_name_tk));
    SetLabel(gameObject(), "Cost/Label", engine::FormatNumber(row.price, "N0"));
    Show(gameObject(), "buttonPercentage", true);
}

void PF_GachaCtr::ClickBuy(GameObject*) {
    PopUpManager* pm = PopUpManager::Instance();
    if (!gachaInfo || !pm)
        return;
    const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
    // Missing inventory data counts as a full bag.
    const bool room = inventory && inventory->CheckNormalEquipSlot(1);
    if (!room) {
        pm->PopUp_YesORNo(TextTranslator::GetText("EQUIPMENT_SLOT_NOT_ENOUGH"),
                          [](GameObject*) {
                              if (SceneManager* sm = SceneManager::Ins())
                                  sm->StartCoroutine(sm->DeepMove(2));
                          },
                          {});
        return;
    }
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    // Both diamond balances count together, and missing user data counts as 0. With 300 and 200, a
    // price of 500 goes on to the purchase question, while 501 leads to the shop question.
    const int diamonds = users && users->userData ? users->userData->lon + users->userData->cash_lon : 0;
    if (diamonds < gachaInfo->price) {
        pm->Move_Go_Shop_Qustion(1);
        return;
    }
    // The confirmed purchase sends nothing: no equipment draw is offered from this entry.
    pm->PopUp_YesORNo(
        TextTranslator::GetText(gachaInfo->gacha_name_tk) + TextTranslator::GetText("SHOP_BUY_QUESTION"),
        [](GameObject*) {}, {});
}
