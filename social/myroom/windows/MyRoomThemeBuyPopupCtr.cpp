#include "social/myroom/windows/MyRoomThemeBuyPopupCtr.h"

#include <string>

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/MyRoomShopManager.h"
#include "social/myroom/windows/PF_MyRoomThemeItemCtr.h"
#include "social/myroom/windows/RecycleScroll.h"
#include "social/myroom/windows/WindowParts.h"

namespace {

constexpr const char* kBackName = "MyRoomThemeBuyPopup";

std::string Text(const r_myroom_product* row, bool comment) {
    if (!row)
        return "";
    return TextTranslator::GetText(comment ? row->comment_tk.view() : row->product_name_tk.view());
}

}  // namespace

void MyRoomThemeBuyPopupCtr::Awake() {
    Create();
}

void MyRoomThemeBuyPopupCtr::Create() {
    if (created_)
        return;
    created_ = true;
    using myroom_parts::Made;
    using myroom_parts::Part;
    engine::GameObject* self = gameObject();
    noListUI = Made(self, "noListUI");
    titleIcon = Part<engine::UILabel>(self, "noListUI/titleIcon");
    txtIcon = Part<engine::UILabel>(self, "noListUI/txtIcon");
    productImg = Part<engine::UISprite>(self, "noListUI/productImg");
    listUI = Made(self, "listUI");
    titleList = Part<engine::UILabel>(self, "listUI/titleList");
    txtList = Part<engine::UILabel>(self, "listUI/txtList");
    costObj = Made(self, "listUI/costObj");
    costTxt = Part<engine::UILabel>(self, "listUI/costObj/costTxt");
    scrollView = Part<engine::UIScrollView>(self, "listUI/Scroll View");
    grid = Part<engine::UIGrid>(self, "listUI/Scroll View/Grid");
    itemSlots.clear();
    for (int i = 0; i < kSlots; ++i) {
        itemSlots.push_back(
            Part<PF_MyRoomThemeItemCtr>(self, "listUI/Scroll View/Grid/item_" + std::to_string(i)));
    }
    engine::Ref<MyRoomThemeBuyPopupCtr> me = this;
    auto bind = [&](const char* path, void (MyRoomThemeBuyPopupCtr::*action)()) {
        engine::EventDelegate::Set(Part<engine::UIButton>(self, path)->onClick,
                                   [me, action](engine::GameObject*) {
                                       if (MyRoomThemeBuyPopupCtr* p = me.get())
                                           (p->*action)();
                                   });
        return Made(self, path);
    };
    buyBtnIcon = bind("noListUI/buyBtnIcon", &MyRoomThemeBuyPopupCtr::OnBuyBtn);
    cancelBtnIcon = bind("noListUI/cancelBtnIcon", &MyRoomThemeBuyPopupCtr::ClosePopup);
    okBtn = bind("noListUI/okBtn", &MyRoomThemeBuyPopupCtr::ClosePopup);
    buyBtnList = bind("listUI/buyBtnList", &MyRoomThemeBuyPopupCtr::OnBuyBtn);
    cancelBtnList = bind("listUI/cancelBtnList", &MyRoomThemeBuyPopupCtr::ClosePopup);
    toStorage = false;
    self->SetActive(false);
    popupMode = PopupMode::NONE;
}

void MyRoomThemeBuyPopupCtr::IconForm(int theme_id, bool storage) {
    toStorage = storage;
    Relay::SetPause(true);
    onBought = nullptr;
    noListUI->SetActive(true);
    listUI->SetActive(false);
    popupMode = PopupMode::BUYICON;
    productImg->gameObject()->SetActive(true);
    productImg->SetSpriteName(std::to_string(theme_id));
    scrollView->gameObject()->SetActive(false);
    costObj->SetActive(false);
    counts.Count(theme_id);
    const r_myroom_product* theme = counts.themeProduct ? &*counts.themeProduct : nullptr;
    txtIcon->SetText("[b27aff]" + Text(theme, true) + "[d3d8eb]" +
                     TextTranslator::GetText("GUILD_SHOP_BUY_QUESTION"));
    titleIcon->SetText("[b]" + Text(theme, false) + "[/b]");
    buyBtnIcon->SetActive(true);
    cancelBtnIcon->SetActive(true);
    okBtn->SetActive(false);
}

void MyRoomThemeBuyPopupCtr::BuyIconPopupOpen(int theme_id) {
    IconForm(theme_id, false);
}

void MyRoomThemeBuyPopupCtr::StorageIconPopupOpen(int theme_id) {
    IconForm(theme_id, true);
}

void MyRoomThemeBuyPopupCtr::BuyListPopupOpen(int theme_id, bool to_storage, std::function<void()> bought) {
    Create();
    toStorage = to_storage;
    onBought = std::move(bought);
    Relay::SetPause(true);
    noListUI->SetActive(false);
    listUI->SetActive(true);
    popupMode = PopupMode::BUYLIST;
    productImg->gameObject()->SetActive(false);
    scrollView->gameObject()->SetActive(true);
    costObj->SetActive(true);
    counts.Count(theme_id);
    const r_myroom_product* theme = counts.themeProduct ? &*counts.themeProduct : nullptr;
    titleList->SetText(Text(theme, false));
    txtList->SetText(Text(theme, true));
    buyBtnList->SetActive(true);
    cancelBtnList->SetActive(true);
    okBtn->SetActive(false);
    FillSlots();
    totalCost = counts.TotalCost();
    costTxt->SetText(SceneManager::GetCommaNum(totalCost));
}

void MyRoomThemeBuyPopupCtr::FillSlots() {
    for (size_t i = 0; i < itemSlots.size(); ++i) {
        PF_MyRoomThemeItemCtr* slot = itemSlots[i].get();
        if (!slot)
            continue;
        const bool shown = i < counts.productList.size();
        slot->gameObject()->SetActive(shown);
        if (!shown)
            continue;
        const r_myroom_product& row = counts.productList[i];
        slot->SetData(row, counts.haveCount[row.product_id], counts.ToBuy(row.product_id));
    }
    grid->Reposition();
}

void MyRoomThemeBuyPopupCtr::SimpleIconPopupOpen(int theme_id) {
    Relay::SetPause(true);
    onBought = nullptr;
    noListUI->SetActive(true);
    listUI->SetActive(false);
    buyBtnIcon->SetActive(false);
    cancelBtnIcon->SetActive(false);
    okBtn->SetActive(true);
    popupMode = PopupMode::SIMPLEICON;
    productImg->gameObject()->SetActive(true);
    productImg->SetSpriteName(std::to_string(theme_id));
    scrollView->gameObject()->SetActive(false);
    costObj->SetActive(false);
    counts.Count(theme_id);
    const r_myroom_product* theme = counts.themeProduct ? &*counts.themeProduct : nullptr;
    titleIcon->SetText(Text(theme, false));
    txtIcon->SetText(Text(theme, true));
}

void MyRoomThemeBuyPopupCtr::OnPopup() {
    if (TestManager* scene = TestManager::instance()) {
        engine::Ref<MyRoomThemeBuyPopupCtr> me = this;
        scene->AddBack(kBackName, [me] {
            if (MyRoomThemeBuyPopupCtr* p = me.get())
                p->ClosePopup();
        });
    }
    fold_.Open(gameObject(), 1.0f);
    StopCoroutine("CoRecycleScroll");
    if (!(popupMode == PopupMode::BUYLIST))
        return;
    engine::Ref<MyRoomThemeBuyPopupCtr> me = this;
    RecycleScroll scroll(
        kSlots, static_cast<int>(counts.productList.size()), grid->cellHeight,
        grid->cellHeight * (kSlots / 2),
        [me](int slot, float dy) {
            MyRoomThemeBuyPopupCtr* p = me.get();
            if (!p || static_cast<size_t>(slot) >= p->itemSlots.size() ||
                !p->itemSlots[static_cast<size_t>(slot)])
                return;
            engine::Transform* at = p->itemSlots[static_cast<size_t>(slot)]->transform();
            at->SetLocalPosition(at->localPosition() + engine::Vector3{0, dy, 0});
        },
        [me](int d) {
            if (MyRoomThemeBuyPopupCtr* p = me.get())
                p->SetSlotData(d);
        });
    StartCoroutine("CoRecycleScroll", RecycleScroll::Run(std::move(scroll), scrollView));
}

void MyRoomThemeBuyPopupCtr::SetSlotData(int d) {
    if (d < 0 || itemSlots.empty())
        return;
    PF_MyRoomThemeItemCtr* slot = itemSlots[static_cast<size_t>(d) % itemSlots.size()].get();
    if (!slot)
        return;
    const bool shown = static_cast<size_t>(d) < counts.productList.size();
    slot->gameObject()->SetActive(shown);
    if (!shown)
        return;
    const r_myroom_product& row = counts.productList[static_cast<size_t>(d)];
    slot->SetData(row, counts.haveCount[row.product_id], counts.ToBuy(row.product_id));
}

void MyRoomThemeBuyPopupCtr::OnBuyBtn() {
    TestManager* scene = TestManager::instance();
    if (!scene || buying || !counts.themeProduct)
        return;
    const int theme_id = counts.themeProduct->product_id;
    if (popupMode == PopupMode::BUYICON) {
        // The icon form folds away first; the list opens at the fold's end.
        engine::Ref<MyRoomThemeBuyPopupCtr> me = this;
        const bool storage = toStorage;
        fold_.Close(gameObject(), [me, theme_id, storage] {
            if (MyRoomThemeBuyPopupCtr* p = me.get()) {
                p->BuyListPopupOpen(theme_id, storage, nullptr);
                p->OnPopup();
            }
        });
        return;
    }
    if (popupMode != PopupMode::BUYLIST)
        return;
    const MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    if ((env.luna ? env.luna() : 0) < totalCost) {
        scene->OkPopUP(3);
        ClosePopup();
        return;
    }
    // Only what is still lacking is asked for: the copies owned already are not bought again.
    std::vector<ThemeProductCount> list = counts.ToBuyList();
    Hide();
    if (list.empty()) {
        OnBuyComplete(true);
        return;
    }
    buying = true;
    engine::Ref<MyRoomThemeBuyPopupCtr> me = this;
    scene->BuyTheme(theme_id, std::move(list), [me](bool accepted) {
        if (MyRoomThemeBuyPopupCtr* p = me.get())
            p->OnBuyComplete(accepted);
    });
}

void MyRoomThemeBuyPopupCtr::OnBuyComplete(bool accepted) {
    buying = false;
    TestManager* scene = TestManager::instance();
    if (!scene || !counts.themeProduct)
        return;
    const int theme_id = counts.themeProduct->product_id;
    if (!accepted) {
        // Nothing was bought, or the reply was lost and the room read again: the theme is not applied
        // and no purchase is shown (the server's reason or the network's word is).
        ClosePopup();
        return;
    }
    if (onBought)
        onBought();
    if (!toStorage)
        scene->StartCoroutine(scene->ChangeTheme(theme_id));
    SimpleIconPopupOpen(theme_id);
    OnPopup();
}

void MyRoomThemeBuyPopupCtr::ClosePopup() {
    if (buying)
        return;
    TestManager* scene = TestManager::instance();
    if (scene) {
        scene->PlayBtnSound();
        scene->RemoveBack(kBackName);
    }
    StopCoroutine("CoRecycleScroll");
    if (popupMode == PopupMode::BUYLIST && scene) {
        // The theme's preview gives way to the floor as it is.
        if (StructureCreator* creator = scene->structureCreatorObj.get()) {
            creator->AllDeleteStructure();
            creator->InitStructure();
            if (creator->storageUI)
                creator->storageUI->SetActive(false);
            creator->selectedStructure = nullptr;
        }
        grid->Reposition();
        scrollView->ResetPosition();
    }
    const MyRoomShopManager* shop = scene ? scene->shopCtr.get() : nullptr;
    const bool windowShown = shop && shop->gameObject()->activeSelf();
    if (!windowShown && !(scene && scene->StorageShown()))
        Relay::SetPause(false);
    popupMode = PopupMode::NONE;
    Hide();
}

void MyRoomThemeBuyPopupCtr::Hide() {
    fold_.Close(gameObject());
}
