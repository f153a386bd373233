/*
 * Runs the shop scene from its opening to its fade-out and carries each purchase made in it. Awake
 * finds and hides the popups, and Start launches StartUp, which reads the server time before
 * listing goods and then delivers store orders still pending. A purchase enters through BuyItem,
 * or through BuyWithStore, which calls BuyItem once the store has charged; CoBuyItem sends it,
 * rereads the player's data and shows the result. The buying_ flag spans that coroutine and
 * EndOfPurchase clears it. DestroyShop puts back the music and quick-move bar found on opening.
 */
#include "features/shop/ShopSceneManager.h"

#include "app/lobby/QuickMoveSet_Ctr.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/popup/PopUpManager.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "boot/Define.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/services/Services.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIPanel.h"
#include "features/shop/ShopDataManager.h"
#include "features/shop/ShopPopups.h"
#include "features/shop/ShopRules.h"
#include "features/shop/ShopServices.h"
#include "features/shop/Shop_Page_Ctr.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::EnsureWidget;
using engine::kit::OnClick;
using engine::kit::SetLabel;
using engine::kit::Show;
using engine::kit::WhileAlive;
namespace rules = shop_rules;

namespace {

// Holds the open shop as a Ref, so readers go through get() and check for null instead of keeping
// a raw pointer.
engine::Ref<ShopSceneManager>& Current() {
    static engine::Ref<ShopSceneManager> current;
    return current;
}

void Wait(bool on, bool dim) {
    if (SceneManager* sm = SceneManager::Ins())
        sm->WaitSpr_On_Off(on, dim);
}

// ShowPurchased indexes this with the store type masked to 0..3, so the table has to keep four
// entries.
const char* kStores[] = {"PlayStore", "OneStore", "AppStore", "GalaxyStore"};

// How many times the purchase rows say the good was bought.
int BoughtCount(const std::vector<p_shop>& rows, int shopId) {
    const p_shop* row = rules::PurchaseRow(rows, shopId);
    return row ? row->shop_amount : 0;
}

}  // namespace

// Null as soon as DestroyShop has begun, although the object lives on while it fades out. Callers
// therefore cannot start a purchase in a closing shop.
ShopSceneManager* ShopSceneManager::Ins() {
    if (ShopSceneManager* shop = Current().get(); shop && !shop->destroyed_ && !shop->destroyPending())
        return shop;
    return nullptr;
}

void ShopSceneManager::Awake() {
    Current() = this;
    GameObject* root = gameObject();
    shop_Page_Ctr = EnsureWidget<Shop_Page_Ctr>(root, "Shop_Page");
    check_Buy_Panel_Ctr = EnsureWidget<Check_Buy_Panel_Ctr>(root, "Check_Buy_Panel");
    detailPopupCtr = EnsureWidget<Buy_Detail_Popup_Ctr>(root, "Buy_Detail_Popup");
    buyCompletePopupCtr = EnsureWidget<Buy_Complete_Popup_Ctr>(root, "Buy_Complete_Popup");
    buyFailedPopup = Child(root, "Buy_Failed_Popup");
    // Each popup is hidden until its own Init or On call shows it. A widget that was not found
    // gives a null entry here.
    for (auto* popup :
         {check_Buy_Panel_Ctr.get() ? check_Buy_Panel_Ctr->gameObject() : nullptr,
          detailPopupCtr.get() ? detailPopupCtr->gameObject() : nullptr,
          buyCompletePopupCtr.get() ? buyCompletePopupCtr->gameObject() : nullptr, buyFailedPopup.get()})
        Show(popup, false);
    // Prefers the prefab PrefabManager already holds and loads the template by path when there is
    // none. If both fail rewardPopup stays empty, and ShowPurchased then skips the reward window.
    PrefabManager* prefabs = PrefabManager::Ins();
    PrefabRef rewardShape = prefabs && prefabs->PF_RewardPopup
                                ? prefabs->PF_RewardPopup
                                : PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_RewardPopup"));
    if (rewardShape) {
        if (GameObject* made = engine::Instantiate(*rewardShape, root->transform())) {
            auto* popup = made->GetComponent<RewardPopupCtr>();
            rewardPopup = popup ? popup : made->AddComponent<RewardPopupCtr>();
            made->SetActive(false);
        }
    }
    if (SceneManager* sm = SceneManager::Ins())
        sm->CheckInventoryAndDestroy();
    BindClick(root, "Buy_Failed_Popup/BlackBg", this, &ShopSceneManager::CloseBuyFailedPopup);
    // Alpha starts at 0 so the shop fades in over 0.3 seconds; DestroyShop plays the reverse on
    // the same panel.
    if (auto* panel = root->GetComponent<engine::UIPanel>()) {
        panel->SetAlpha(0);
        engine::DOFade(panel, 1.0f, 0.3f);
    }
}

void ShopSceneManager::Start() {
    StartCoroutine(StartUp());
}

void ShopSceneManager::OnDestroy() {
    // DestroyShop clears the reference before the fade, so another shop may have registered itself
    // by the time this one is destroyed. The comparison keeps this one from erasing it.
    if (Current().get() == this)
        Current() = nullptr;
    // Its back-key entries go with it: the list keys them by owner.
    if (engine::Singleton<SceneManager>::Existing())
        BackOff("CloseBuyFailedPopup");
}

engine::Routine ShopSceneManager::StartUp() {
    Wait(true, true);
    SceneManager* sm = SceneManager::Ins();
    // Read before the bar is switched on below; DestroyShop uses it to put the bar back as it was.
    quickMoveShown_ = sm && sm->quickMoveSetPanel && sm->quickMoveSetPanel->activeSelf();
    if (sm)
        co_await sm->Get_ServerTime();
    // The goods on sale are judged on the server's time just read.
    if (shop_Page_Ctr)
        shop_Page_Ctr->PageRefresh();
    if (SoundManager* sound = SoundManager::Instance()) {
        // The track must be saved before the shop's music starts, or closing the shop would resume
        // the shop's own music.
        previousBGM_ = sound->currentPlayBGM;
        StartCoroutine(sound->PlayBGM(kMusic));
    }
    if (PrefabManager* prefabs = PrefabManager::Ins())
        prefabs->LoadShopScenePrefab();
    if (sm && sm->topInfo_Moonkindle)
        sm->topInfo_Moonkindle->SetActive(true);
    if (sm && sm->quickMoveSetPanel)
        sm->quickMoveSetPanel->SetActive(true);
    // The wait cover is lifted before the pending orders are sent, so the player can use the shop
    // meanwhile. The page is refreshed again afterwards, because a delivery can change what it
    // lists.
    Wait(false, false);
    // Orders the store charged whose purchase never reached the server go now.
    if (ShopDataManager* data = ShopDataManager::Ins()) {
        co_await data->DeliverPendingPurchases();
        if (shop_Page_Ctr)
            shop_Page_Ctr->PageRefresh();
    }
}

// The tab code splits into a top and a sub tab, both from 0: 12 gives 12 / 10 - 1 = 0 and 12 % 10
// - 1 = 1, the second sub tab of the first top tab.
void ShopSceneManager::SetFirstTab(int tabCode) {
    const auto [top, sub] = rules::TabOf(tabCode);
    if (shop_Page_Ctr)
        shop_Page_Ctr->Init_Shop_Page(top, sub);
}

void ShopSceneManager::OnDetailPopup(const r_shop& good) {
    PopUpManager::PlaySound(922012);
    if (detailPopupCtr)
        detailPopupCtr->InitData(good);
}

void ShopSceneManager::OnBuyCompletePopup(const r_shop& good) {
    PopUpManager::PlaySound(922012);
    if (buyCompletePopupCtr)
        buyCompletePopupCtr->InitData(good);
}

void ShopSceneManager::OnBuyFailedPopup() {
    PopUpManager::PlaySound(922012);
    GameObject* popup = buyFailedPopup.get();
    if (!popup) {
        // A shop without its failed popup still says so.
        if (PopUpManager* pm = PopUpManager::Instance())
            pm->displayerPopup_ReadyToTouch(TextTranslator::GetText("SHOP_BUY_FAILED"));
        return;
    }
    BackOn("CloseBuyFailedPopup",
           [](ShopSceneManager* me, GameObject* tapped) { me->CloseBuyFailedPopup(tapped); });
    SetLabel(popup, "Window/Label", TextTranslator::GetText("SHOP_BUY_FAILED"));
    popup->SetActive(true);
    GameObject* window = engine::kit::ChildAt(popup, 1);
    GameObject* dim = engine::kit::ChildAt(popup, 0);
    if (PopUpManager* pm = PopUpManager::Instance())
        pm->PopupOpenEffect(popup, 0.7f, window, dim);
}

void ShopSceneManager::CloseBuyFailedPopup(GameObject*) {
    PopUpManager::PlaySound(922006);
    BackOff("CloseBuyFailedPopup");
    Show(buyFailedPopup.get(), false);
}

// The flag is set before the coroutine starts, so a second tap is dropped while the first purchase
// runs. orderId is empty for goods paid with in-game currency and holds the store's order id
// otherwise.
void ShopSceneManager::BuyItem(const r_shop& good, const std::string& orderId, Via via) {
    if (buying_)
        return;
    buying_ = true;
    StartCoroutine(CoBuyItem(good, orderId, via));
}

// buying_ is still false while the store's own dialog is up, because BuyItem must be able to set
// it afterwards. StorePurchaseRunning blocks a second store purchase during that time.
void ShopSceneManager::BuyWithStore(const r_shop& good, Via via) {
    ShopDataManager* data = ShopDataManager::Ins();
    if (buying_ || !data || data->StorePurchaseRunning())
        return;
    engine::Ref<ShopSceneManager> self(this);
    data->StartStorePurchase(
        good,
        [self, good, via](const engine::StorePurchase& order) {
            ShopSceneManager* me = self.get();
            // The shop closed while the store was charging: the order stays in the store and goes at
            // the next opening or start.
            if (!me || me->destroyed_)
                return;
            me->BuyItem(good, order.orderId, via);
        },
        WhileAlive(this, [](ShopSceneManager* me, engine::PurchaseFailure failure) {
            if (failure == engine::PurchaseFailure::Cancelled)
                return;
            me->OnBuyFailedPopup();
        }));
}

// Each way out of CoBuyItem has to pass through here: a missed call would leave the wait cover up
// and buying_ set, and later purchases would be ignored. `via` names the popup that started the
// purchase, which is closed without sound or effect.
void ShopSceneManager::EndOfPurchase(Via via) {
    if (via == Via::Detail && detailPopupCtr && detailPopupCtr->gameObject()->activeSelf())
        detailPopupCtr->Close(false);
    if (via == Via::CheckPanel && check_Buy_Panel_Ctr)
        check_Buy_Panel_Ctr->Close(false);
    Wait(false, false);
    buying_ = false;
}

// The good and order id are taken by value because the coroutine suspends: references to the
// caller's objects could dangle by the time it resumes.
engine::Routine ShopSceneManager::CoBuyItem(r_shop good, std::string orderId, Via via) {
    Wait(true, false);
    ShopDataManager* data = ShopDataManager::Ins();
    SceneManager* sm = SceneManager::Ins();
    // A good outside its sale times is not sold; a paid order goes whatever the time, the server decides.
    if (!data || (orderId.empty() && sm && !rules::OnSale(good, sm->server_Time))) {
        OnBuyFailedPopup();
        EndOfPurchase(via);
        co_return;
    }
    // Both values must be taken before sending. Once the rows are reread the good has a row, so a
    // first purchase would no longer be recognised and RewardList would use the standing bonus.
    const bool firstPurchase = rules::PurchaseRow(data->data_p_Shop_List, good.shop_id) == nullptr;
    const int boughtBefore = BoughtCount(data->data_p_Shop_List, good.shop_id);
    if (!data->BeginSending(orderId)) {  // the same order is on its way from the recovery
        EndOfPurchase(via);
        co_return;
    }
    // Shared ownership lets the answer outlive this call's first await; `reread` in it may be set
    // later than `lost`.
    auto answer = std::make_shared<ShopDataManager::BuyAnswer>();
    co_await data->Buying_Shopping(good.shop_id, orderId, answer);
    if (answer->lost) {
        // The server may have taken it: the player has been told, and what it holds now decides what
        // is shown. A paid order stays kept and goes again; it is finished only on the server's answer.
        engine::WaitUntil reread([answer] { return answer->reread; });
        co_await reread;
        data->EndSending(orderId, false);
        RefreshAfterPurchase();
        // The count tells whether the lost purchase went through. With 2 before, a reread count of
        // 3 shows the goods as bought, while 2 ends quietly, as the player has already been told
        // of the loss.
        if (BoughtCount(data->data_p_Shop_List, good.shop_id) <= boughtBefore) {
            EndOfPurchase(via);
            co_return;
        }
        ShowPurchased(good, firstPurchase, via);
        EndOfPurchase(via);
        co_return;
    }
    const int code = answer->code;
    // This code counts as delivered only with an order id. A purchase without one that gets the
    // same code takes the failure path below.
    const bool delivered = answer->answered && code == ShopDataManager::kOrderDelivered && !orderId.empty();
    // Runs for accepted and refused answers alike, before the branches below return, so the
    // order's state is settled on each path that has an answer.
    data->OrderAnswered(orderId, *answer);
    if (code != ShopDataManager::kAccepted && !delivered) {
        // Codes -2 and -1 have their own text only for the check panel. From the detail popup the
        // same codes open the general failed popup.
        const char* message = nullptr;
        if (via == Via::CheckPanel && code == -2)
            message = "POPUP_OVER_BUY_COUNT";
        if (via == Via::CheckPanel && code == -1)
            message = "POPUP_TO_LACK_MONEY";
        PopUpManager* pm = PopUpManager::Instance();
        if (message && pm)
            pm->displayerPopup_ReadyToTouch(TextTranslator::GetText(message));
        else
            OnBuyFailedPopup();  // any other code
        EndOfPurchase(via);
        co_return;
    }
    // The purchase rows and the player's data are both awaited before the refresh; the top bar and
    // the page would otherwise be redrawn from the old values.
    co_await data->Get_p_shop();
    if (UserDataManager* users = UserDataManager::Ins())
        co_await users->UpdateData(std::function<void()>());
    RefreshAfterPurchase();
    if (delivered) {  // the server had this order already: nothing new to show
        EndOfPurchase(via);
        co_return;
    }
    ShowPurchased(good, firstPurchase, via);
    EndOfPurchase(via);
}

void ShopSceneManager::RefreshAfterPurchase() {
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->Update_Topinfo();
    if (shop_Page_Ctr)
        shop_Page_Ctr->PageRefresh();
}

void ShopSceneManager::ShowPurchased(const r_shop& good, bool firstPurchase, Via via) {
    const std::vector<RewardItemInfo> rewards = rules::RewardList(good, firstPurchase);
    if (good.price_type == rules::MONEY) {
        const int store = static_cast<int>(Define::Ins().storeType);
        engine::Services::Analytics().LogEvent(
            "유료 상품 구매",
            {engine::AnalyticsParameter(good.item_name.str(), std::string(kStores[store & 3]))});
    }
    // Captures `rewards` by reference, which holds because the lambda is called only inside this
    // function and never stored.
    auto showRewards = [this, &rewards] {
        if (rewardPopup) {
            rewardPopup->gameObject()->SetActive(true);
            rewardPopup->InitPopup(rewards, {}, {});
        }
    };
    // The check panel leads straight to the reward window whatever the category. From the detail
    // popup the category decides: packages, monthly goods and the pass get the completion popup,
    // rank-up rewards and items the reward window.
    if (via == Via::CheckPanel) {
        showRewards();
    } else {
        switch (good.category) {
            case rules::RANK_UP_PASS:
                OnBuyCompletePopup(good);
                if (shop_Page_Ctr)
                    shop_Page_Ctr->CheckRankUpPackageBtn();
                if (QuickMoveSet_Ctr* bar = QuickMoveSet_Ctr::Get())
                    bar->Init_Check_Icon();
                break;
            case rules::RECOMMENDED:
            case rules::PACKAGES:
            case rules::MONTHLY:
                OnBuyCompletePopup(good);
                break;
            case rules::RANK_UP:
            case rules::ITEMS_1:
            case rules::ITEMS_2:
                showRewards();
                break;
            default:
                break;
        }
    }
    // Claiming a rank-up reward can clear the shop's badge, so the bar's icons are checked again
    // for either popup. The pass has done this in its own case above.
    if (good.category == rules::RANK_UP)
        if (QuickMoveSet_Ctr* bar = QuickMoveSet_Ctr::Get())
            bar->Init_Check_Icon();
}

void ShopSceneManager::DestroyShop() {
    // A second call during the fade returns here, so the cleanup and the music change happen once.
    if (destroyed_)
        return;
    SceneManager* sm = SceneManager::Ins();
    const bool lobby = sm && sm->s_currentScene == SceneManager::S_MAIN_SCENE;
    if (lobby && sm->BackButtonList.empty()) {
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->Off_BackButton();
        if (csLoadMainPage* page = csLoadMainPage::Ins())
            page->RefreshCheckIcon();
    }
    if (lobby && ShopServices::Ins().questPageRefresh)
        ShopServices::Ins().questPageRefresh();
    if (sm && sm->quickMoveSetPanel && sm->quickMoveSetPanel->activeSelf())
        if (QuickMoveSet_Ctr* bar = QuickMoveSet_Ctr::Get())
            bar->ButtonImageControl(sm->s_currentScene);
    // Started on the SoundManager because the shop's object is about to be destroyed, and its
    // coroutines would end with it.
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlayBGM(previousBGM_));
    // Set before the fade begins: from here Ins returns null, and a store charge that completes
    // now is not sent from this shop.
    destroyed_ = true;
    if (Current().get() == this)
        Current() = nullptr;
    if (sm) {
        sm->RemoveBackAction(shop_Page_Ctr.get(), "Click_Back_Button");
        sm->popupState = ScenePopupState::NONE;
        if (sm->quickMoveSetPanel)
            sm->quickMoveSetPanel->SetActive(quickMoveShown_);
    }
    GameObject* root = gameObject();
    auto* panel = root->GetComponent<engine::UIPanel>();
    // Without a panel there is nothing to fade, so the object is destroyed at once.
    if (!panel) {
        engine::Object::Destroy(root);
        return;
    }
    // The object may be destroyed by something else within the 0.2 seconds, for instance a scene
    // change, so the callback checks the Ref first.
    engine::Ref<GameObject> ref(root);
    engine::DOFade(panel, 0.0f, 0.2f)->OnComplete([ref] {
        if (GameObject* go = ref.get())
            engine::Object::Destroy(go);
    });
}
