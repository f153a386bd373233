/*
 * Fills one shop entry from a product row and turns its buttons into calls on the scene. SetData
 * stores the row, picks the theme or the normal form and ends with SetHaveCount, and the click
 * handlers act on that stored row. Until SetData has run they return without doing anything, as
 * they do when there is no TestManager. Buying goes through the scene's popups, while placing
 * creates the structure directly through StructureCreator.
 */
#include "social/myroom/windows/ProductionCtr.h"

#include <string>

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Singleton.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/WindowParts.h"

namespace {

constexpr int kGift = 4;
constexpr int kTheme = 5;

}  // namespace

void ProductionCtr::Awake() {
    Parts();
}

void ProductionCtr::BindParts() {
    using myroom_parts::Made;
    using myroom_parts::Part;
    engine::GameObject* self = gameObject();
    produtionName = Part<engine::UILabel>(self, "produtionName");
    newIcon = Made(self, "newIcon");
    normalUI = Made(self, "normalUI");
    normalIcon = Part<engine::UISprite>(self, "normalUI/normalIcon");
    coinTxtNormal = Part<engine::UILabel>(self, "normalUI/coinTxtNormal");
    btnLabel = Part<engine::UILabel>(self, "normalUI/buttonBuyNormal/btnLabel");
    themeUI = Made(self, "themeUI");
    themeIcon = Part<engine::UISprite>(self, "themeUI/themeIcon");
    coinTxtTheme = Part<engine::UILabel>(self, "themeUI/coinTxtTheme");
    // The grid is made here but not kept in a field; SetData looks it up again by its path when
    // the icons need laying out.
    Part<engine::UIGrid>(self, "gridIcon");
    resIcon = Made(self, "gridIcon/resIcon");
    charIcon = Made(self, "gridIcon/charIcon");
    haveCountTxt1 = Part<engine::UILabel>(self, "haveCountTxt1");
    haveCountTxt2 = Part<engine::UILabel>(self, "haveCountTxt2");
    engine::Ref<ProductionCtr> me = this;
    // Ties a button to a member function. The closure copies the Ref and the member pointer, so it
    // stays valid after BindParts returns and ignores clicks once the entry is gone.
    auto bind = [&](const char* path, void (ProductionCtr::*action)()) {
        engine::EventDelegate::Set(Part<engine::UIButton>(self, path)->onClick,
                                   [me, action](engine::GameObject*) {
                                       if (ProductionCtr* p = me.get())
                                           (p->*action)();
                                   });
    };
    bind("normalUI/buttonBuyNormal", &ProductionCtr::OnClickBuy);
    bind("themeUI/buttonBuyTheme", &ProductionCtr::OnClickBuy);
    bind("normalUI/buttonLocateNormal", &ProductionCtr::OnClickLocate);
    bind("themeUI/buttonLocateTheme", &ProductionCtr::OnClickLocate);
    bind("buttonDetail", &ProductionCtr::OnClickDetail);
}

// May be called again with another product: both forms, the icons and the icon scale are set each
// time, so nothing of those carries over from the row shown before.
void ProductionCtr::SetData(const r_myroom_product& row) {
    Parts();
    // Both icons go off first because the theme branch never touches them; without this a theme
    // could keep the icons of a normal product shown earlier.
    resIcon->SetActive(false);
    charIcon->SetActive(false);
    // A view_order of 0 is what marks a product as new.
    newIcon->SetActive(row.view_order == 0);
    productionInformation = row;
    const std::string picture = std::to_string(row.product_id);
    if (row.product_type == kTheme) {
        normalUI->SetActive(false);
        themeUI->SetActive(true);
        themeIcon->SetSpriteName(picture);
        coinTxtTheme->SetText(SceneManager::GetCommaNum(row.gold_price));
    } else {
        normalUI->SetActive(true);
        themeUI->SetActive(false);
        btnLabel->SetText(
            TextTranslator::GetText(row.product_type == kGift ? "MYROOM_GIFT_BUY" : "MYROOM_LOTATE_BUY"));
        normalIcon->SetSpriteName(picture);
        normalIcon->MakePixelPerfect();
        coinTxtNormal->SetText(SceneManager::GetCommaNum(row.gold_price));
        charIcon->SetActive(row.mition_count > 0);
        resIcon->SetActive(row.is_function > 0);
        // The grid is laid out only after both icons have their final state, so that the placing
        // matches what is visible.
        if (auto* icons = engine::kit::Widget<engine::UIGrid>(gameObject(), "gridIcon"))
            icons->Reposition();
    }
    // Gift pictures are drawn at twice the size. The 1.0 for other types is needed too, since it
    // undoes the doubling when an entry changes from a gift to something else.
    const float scale = row.product_type == kGift ? 2.0f : 1.0f;
    normalIcon->transform()->SetLocalScale({scale, scale, scale});
    produtionName->SetText(row.product_name);
    // Has to follow the storing of the row above, because it reads productionInformation and not
    // the parameter.
    SetHaveCount();
}

// Refreshes only the count texts, so it can be called alone when the number of owned copies
// changes. Before SetData has stored a row it leaves the texts alone.
void ProductionCtr::SetHaveCount() {
    Parts();
    if (!productionInformation)
        return;
    const int id = productionInformation->product_id;
    // Owned copies are found by walking all of the scene's room products: three records with this
    // product id give "3". With no scene the text is "0". Gifts skip the count.
    if (productionInformation->product_type != kGift) {
        int owned = 0;
        if (TestManager* scene = TestManager::instance()) {
            for (const auto& [uid, record] : scene->room_product_List)
                owned += record->product_id == id ? 1 : 0;
        }
        haveCountTxt1->SetText(std::to_string(owned));
    }
    // The entry's own copy of the row is only the fallback; the master table's present value wins
    // when the product is found there. A buy_count of 5 shows as "/5".
    int limit = productionInformation->buy_count;
    if (const InitGameManager* master = engine::Singleton<InitGameManager>::Existing()) {
        if (auto row = master->RefMyRoomProduct.find(id); row != master->RefMyRoomProduct.end())
            limit = row->second.buy_count;
    }
    haveCountTxt2->SetText("/" + std::to_string(limit));
}

// Asks the scene for the product's row by id and does not use the entry's stored copy. No scene or
// no such row counts as not buyable.
bool ProductionCtr::CanBuyMore(int product_id) {
    TestManager* scene = TestManager::instance();
    const r_myroom_product* row = scene ? scene->MasterRow(product_id) : nullptr;
    return row && row->buy_count > 0;
}

// No method of this class assigns myRoomShopObject, so whoever creates the entry has to; while it
// is null, hiding does nothing.
void ProductionCtr::HideShop() {
    if (engine::GameObject* shop = myRoomShopObject.get())
        shop->SetActive(false);
}

// Three paths: a theme opens its own popup and leaves the shop showing, a gift goes straight to
// the buy popup, and the other types must first pass the limit and the price.
void ProductionCtr::OnClickBuy() {
    TestManager* scene = TestManager::instance();
    if (!scene || !productionInformation)
        return;
    const r_myroom_product& row = *productionInformation;
    if (row.product_type == kTheme) {
        scene->OnBuyThemePopup(row.product_id, true);
        return;
    }
    if (row.product_type != kGift) {
        if (!CanBuyMore(row.product_id)) {
            scene->OkPopUP(2);
            return;
        }
        const MyRoomEnvironment& env = MyRoomEnvironment::Ins();
        // An unset luna callback counts as a balance of 0. Having exactly the price is enough: 500
        // against 500 passes, 499 brings up popup 3.
        if ((env.luna ? env.luna() : 0) < row.gold_price) {
            scene->OkPopUP(3);
            return;
        }
    }
    HideShop();
    scene->OnBuyPopUp(row.product_id);
}

// Runs the same two checks as OnClickBuy, in the same order, but for every product type and with
// the button sound first.
void ProductionCtr::OnClickLocate() {
    TestManager* scene = TestManager::instance();
    if (!scene || !productionInformation)
        return;
    scene->PlayBtnSound();
    const int id = productionInformation->product_id;
    if (!CanBuyMore(id)) {
        scene->OkPopUP(2);
        return;
    }
    const MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    if ((env.luna ? env.luna() : 0) < productionInformation->gold_price) {
        scene->OkPopUP(3);
        return;
    }
    // The creator and the master row are both fetched before anything changes, so if either is
    // absent the shop stays open and nothing is placed.
    StructureCreator* creator = scene->structureCreatorObj.get();
    const r_myroom_product* row = scene->MasterRow(id);
    if (!creator || !row)
        return;
    // A copy is handed over, so the creator's argument does not refer into the scene's master data
    // while it works.
    const r_myroom_product copy = *row;
    creator->CreateStructure(copy);
    HideShop();
}

// Themes are opened by id alone, other products by their whole stored row.
void ProductionCtr::OnClickDetail() {
    TestManager* scene = TestManager::instance();
    if (!scene || !productionInformation)
        return;
    if (productionInformation->product_type == kTheme) {
        scene->ThemeDetailPopupOpen(productionInformation->product_id);
    } else {
        scene->OnDetailInfo(*productionInformation);
    }
}
