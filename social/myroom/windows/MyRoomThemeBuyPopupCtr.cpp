/*
 * Drives a theme purchase as a sequence of forms chosen by popupMode. A form method fills the
 * widgets, counts the theme and sets the mode; OnPopup then shows the object, and OnBuyBtn reads
 * the mode to decide what a press means. The icon form leads to the list form, the list form to a
 * server request, and an accepted reply to the simple icon form. counts carries the theme's
 * product and quantities through these steps, so a form has to be filled before OnPopup or
 * OnBuyBtn can work.
 */
#include "social/myroom/windows/MyRoomThemeBuyPopupCtr.h"

#include <string>

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/StructureSelector.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/MyRoomShopManager.h"
#include "social/myroom/windows/WindowParts.h"

namespace {

constexpr const char* kBackName = "MyRoomThemeBuyPopup";

// Without a row the text is empty, so a form can still be filled when the count found no product
// for the theme.
std::string Text(const r_myroom_product* row, bool comment) {
    if (!row)
        return "";
    return TextTranslator::GetText(comment ? row->comment_tk.view() : row->product_name_tk.view());
}

}  // namespace

void MyRoomThemeBuyPopupCtr::Awake() {
    Parts();
}

// Ends by hiding the object and resetting the mode, so it has to run before a form is filled and
// shown.
void MyRoomThemeBuyPopupCtr::BindParts() {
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
    FindSlots(listUI);
    // One call both wires the click and returns the object at the same path, which the forms later
    // switch on and off.
    auto bind = [this, self](const char* path, void (MyRoomThemeBuyPopupCtr::*action)()) {
        engine::kit::BindButtonClick(Part<engine::UIButton>(self, path)->gameObject(), this, action);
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

// Fills the question form shared by both icon entries; they differ only in the storage flag, which
// OnBuyBtn hands on to the list form.
void MyRoomThemeBuyPopupCtr::IconForm(int theme_id, bool storage) {
    toStorage = storage;
    Relay::SetPause(true);
    // A callback left from an earlier list form must not run for this theme.
    onBought = nullptr;
    noListUI->SetActive(true);
    listUI->SetActive(false);
    popupMode = PopupMode::BUYICON;
    productImg->gameObject()->SetActive(true);
    productImg->SetSpriteName(std::to_string(theme_id));
    scrollView->gameObject()->SetActive(false);
    costObj->SetActive(false);
    // Count comes before themeProduct is read, because the texts here and the later purchase both
    // take the product from counts.
    counts.Count(theme_id);
    const r_myroom_product* theme = counts.themeProduct ? &*counts.themeProduct : nullptr;
    // The bracketed codes are label colour tags: the theme's comment gets one colour, the question
    // after it another.
    txtIcon->SetText("[b27aff]" + Text(theme, true) + "[d3d8eb]" +
                     TextTranslator::GetText("GUILD_SHOP_BUY_QUESTION"));
    titleIcon->SetText("[b]" + Text(theme, false) + "[/b]");
    buyBtnIcon->SetActive(true);
    cancelBtnIcon->SetActive(true);
    // SimpleIconPopupOpen uses the same widgets with the opposite buttons active, so all three are
    // set here each time.
    okBtn->SetActive(false);
}

void MyRoomThemeBuyPopupCtr::BuyIconPopupOpen(int theme_id) {
    IconForm(theme_id, false);
}

void MyRoomThemeBuyPopupCtr::StorageIconPopupOpen(int theme_id) {
    IconForm(theme_id, true);
}

// Reached directly or as the second step of OnBuyBtn, which passes no callback. bought runs after
// the server accepted and before the theme is applied.
void MyRoomThemeBuyPopupCtr::BuyListPopupOpen(int theme_id, bool to_storage, std::function<void()> bought) {
    // The widget pointers are null until they are bound, so this comes before their first use even
    // if Awake has not run.
    Parts();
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
    // Kept in a field because OnBuyBtn compares the same amount with the player's luna.
    totalCost = counts.TotalCost();
    costTxt->SetText(SceneManager::GetCommaNum(totalCost));
}

// Shows the theme with the ok button alone, as OnBuyComplete does after a purchase. In this mode
// OnBuyBtn does nothing.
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
        scene->BackOn(kBackName, [me] {
            if (MyRoomThemeBuyPopupCtr* p = me.get())
                p->ClosePopup();
        });
    }
    fold_.Open(gameObject(), 1.0f);
    // A purchase hides the list form without stopping its recycling, so the icon form that follows
    // has to stop that coroutine here.
    if (popupMode == PopupMode::BUYLIST)
        StartRecycle(*this);
    else
        StopCoroutine("CoRecycleScroll");
}

// Serves both buy buttons. A press is ignored while a request is under way or when the counted
// theme has no product.
void MyRoomThemeBuyPopupCtr::OnBuyBtn() {
    TestManager* scene = TestManager::instance();
    if (!scene || buying || !counts.themeProduct)
        return;
    const int theme_id = counts.themeProduct->product_id;
    if (popupMode == PopupMode::BUYICON) {
        // The icon form folds away first; the list opens at the fold's end.
        engine::Ref<MyRoomThemeBuyPopupCtr> me = this;
        // Captured by value with theme_id, so the list opens for the choice made at the press,
        // whatever the fields hold when the fold ends.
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
    // An unset luna hook counts as 0. The amount must reach the total: with 500 luna a cost of 500
    // passes and 501 is refused.
    if ((env.luna ? env.luna() : 0) < totalCost) {
        scene->OkPopUP(3);
        ClosePopup();
        return;
    }
    // The request names every product with the count the theme holds, also when all are owned: the
    // server buys what is lacking and stores the theme itself.
    std::vector<ThemeProductCount> list = counts.RequestList();
    // Hide leaves popupMode at BUYLIST and the back handler registered; a refused purchase still
    // needs that mode for the cleanup in ClosePopup.
    Hide();
    buying = true;
    engine::Ref<MyRoomThemeBuyPopupCtr> me = this;
    scene->BuyTheme(theme_id, std::move(list), [me](bool accepted) {
        if (MyRoomThemeBuyPopupCtr* p = me.get())
            p->OnBuyComplete(accepted);
    });
}

void MyRoomThemeBuyPopupCtr::OnBuyComplete(bool accepted) {
    // Cleared first, because ClosePopup returns at once while it is set and a refused purchase
    // would then leave the room paused.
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
    // A shop theme put down and now bought: its placement ends before the theme is applied.
    if (StructureCreator* creator = scene->structureCreatorObj.get();
        creator && creator->selectedStructure.get())
        creator->CancelBtnFunc(creator->gameObject());
    if (!toStorage)
        scene->StartCoroutine(scene->ChangeTheme(theme_id));
    // Leaving BUYLIST here also means that closing the result form skips the list branch of
    // ClosePopup, which would reset the floor while the new theme is being applied.
    SimpleIconPopupOpen(theme_id);
    OnPopup();
}

// Ends the popup from the cancel and ok buttons and the back action. The cleanup depends on
// popupMode, so the mode is reset only near the end.
void MyRoomThemeBuyPopupCtr::ClosePopup() {
    if (buying)
        return;
    TestManager* scene = TestManager::instance();
    if (scene) {
        scene->PlayBtnSound();
        scene->BackOff(kBackName);
    }
    if (popupMode != PopupMode::BUYLIST) {
        StopCoroutine("CoRecycleScroll");
    } else {
        StopRecycle(*this);
        // The theme's preview gives way to the floor as it is, and a shop theme's placement ends with
        // it: the room takes taps and new copies again, its characters back on free cells.
        if (StructureCreator* creator = scene ? scene->structureCreatorObj.get() : nullptr) {
            if (creator->selectedStructure.get())
                creator->CancelBtnFunc(creator->gameObject());
            creator->AllDeleteStructure();
            creator->InitStructure();
            if (creator->storageUI)
                creator->storageUI->SetActive(false);
            creator->selectedStructure = nullptr;
        }
        if (scene)
            scene->TestSetChar();
    }
    // The pause stays on while the shop window or the storage is still shown. Without a scene
    // neither counts as shown, and the pause is lifted.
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
