// The shop and the gacha in the running game: the lobby's shop button, the quick-move bar's shop and
// gacha buttons and the go-to-shop questions lay their overlays over the current scene; the scene
// manager's popup close ends them; a star reward that is a unit shows the unit completion panel; the
// badges read the rank-up rewards; the unit shop's buy question goes to the shop's check panel; a battle
// result's equipment gacha button presses the bar's. Paid store orders whose purchase never reached the
// server are delivered once the lobby is reached and the kept calls have gone.
#include "app/lobby/LobbyServices.h"
#include "app/lobby/QuickMoveSet_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleResultServices.h"
#include "boot/KeptCalls.h"
#include "client/GameWiring.h"
#include "data/InitGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/services/LocalStoreService.h"
#include "engine/services/Services.h"
#include "features/missions/Quest_Page_Ctr.h"
#include "features/shop/Buy_Complete_Panel_Ctr.h"
#include "features/shop/GachaDataManager.h"
#include "features/shop/ProduceScene_Manager.h"
#include "features/shop/ShopClasses.h"
#include "features/shop/ShopDataManager.h"
#include "features/shop/ShopPopups.h"
#include "features/shop/ShopRules.h"
#include "features/shop/ShopSceneManager.h"
#include "features/shop/ShopServices.h"
#include "features/shop/Shop_Page_Ctr.h"
#include "units/cardinven/CardInvenServices.h"
#include "world/map/MainStoryServices.h"
#include "world/story/StoryBookDataManager.h"

namespace client {
namespace {

// The shop over the current scene at a tab; an open one only changes tab.
bool OpenShopAt(int tab) {
    if (ShopSceneManager* open = ShopSceneManager::Ins()) {
        open->SetFirstTab(tab);
        return true;
    }
    engine::GameObject* parent = engine::GameObject::Find("UI Root/AnchorCenter");
    if (!parent)
        parent = engine::GameObject::Find("UI Root");
    PrefabManager* prefabs = PrefabManager::Ins();
    PrefabRef shape = prefabs && prefabs->PF_Shop_Manager
                          ? prefabs->PF_Shop_Manager
                          : PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Shop_Manager"));
    if (!shape)
        return false;
    engine::GameObject* made = engine::Instantiate(*shape, parent ? parent->transform() : nullptr);
    if (!made)
        return false;
    made->transform()->SetLocalScale({1, 1, 1});
    if (SceneManager* sm = SceneManager::Ins())
        sm->popupState = ScenePopupState::SHOP;
    ShopSceneManager* shop = made->GetComponent<ShopSceneManager>();
    if (!shop)
        return false;
    shop->SetFirstTab(tab);
    return true;
}

bool OpenShop(int tab) {
    if (PrefabManager* prefabs = PrefabManager::Ins())
        prefabs->LoadShopScenePrefab();
    return OpenShopAt(tab);
}

// The dev client's store sells the goods priced in real money.
void StockLocalStore() {
    const engine::LocalServices& locals = engine::Services::Locals();
    if (!locals.store || &engine::Services::Store() != locals.store.get())
        return;
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    if (!holder)
        return;
    for (const r_shop& good : holder->data_r_shop_List)
        if (good.price_type == shop_rules::MONEY)
            locals.store->AddProduct({std::to_string(good.shop_id), good.item_name.str(),
                                      SceneManager::GetCommaMoney(good.price_amount),
                                      static_cast<long long>(good.price_amount) * 1000000, "KRW"});
}

// Once the lobby has come up: the store's stock, then the paid orders left from an earlier run that
// were not kept (the kept ones went in the start's pass of the kept calls, just before).
engine::Routine DeliverAtStart() {
    co_await engine::WaitUntil([] {
        const SceneManager* sm = engine::Singleton<SceneManager>::Existing();
        const KeptCalls* kept = engine::Singleton<KeptCalls>::Existing();
        return sm && sm->s_currentScene == SceneManager::S_MAIN_SCENE && (!kept || kept->PassEnded());
    });
    StockLocalStore();
    if (ShopDataManager* data = ShopDataManager::Ins())
        co_await data->DeliverPendingPurchases(true);
}

}  // namespace

void StartShop() {
    static bool registered = false;
    if (!std::exchange(registered, true))
        RegisterShopClasses();
    ShopDataManager* data = ShopDataManager::Ins();
    GachaDataManager::Ins();
    if (data)
        data->StartCoroutine(DeliverAtStart());

    lobby::LobbyServices& lobby = lobby::Services();
    lobby.openShop = [] { return OpenShop(11); };
    lobby.shopCheckIcon = [] {
        const ShopDataManager* shop = engine::Singleton<ShopDataManager>::Existing();
        return shop && shop->ShopCheckIcon();
    };

    // What was bought may have moved a mission on: the quest page shown under the shop reloads its tab.
    ShopServices::Ins().questPageRefresh = [] {
        Quest_Page_Ctr* page = Quest_Page_Ctr::Current();
        if (!page || !page->gameObject()->activeInHierarchy())
            return false;
        page->RefreshData();
        return true;
    };

    QuickMoveHooks& quick = QuickMoveHooks::Ins();
    quick.shopOpen = [] { return ShopSceneManager::Ins() != nullptr; };
    quick.gachaOpen = [] { return ProduceScene_Manager::Ins() != nullptr; };
    quick.shopSetFirstTab = [](engine::GameObject* made) {
        if (auto* shop = made ? made->GetComponent<ShopSceneManager>() : nullptr)
            shop->SetFirstTab(21);
    };

    if (SceneManager* sm = SceneManager::Ins()) {
        sm->hooks.closeShop = [] {
            ShopSceneManager* shop = ShopSceneManager::Ins();
            if (!shop)
                return;
            if (SceneManager* scenes = SceneManager::Ins())
                scenes->RemoveBackAction(shop->shop_Page_Ctr.get(), "Click_Back_Button");
            shop->DestroyShop();
        };
        sm->hooks.closeGacha = [] {
            ProduceScene_Manager* gacha = ProduceScene_Manager::Ins();
            if (!gacha)
                return;
            if (SceneManager* scenes = SceneManager::Ins())
                scenes->RemoveBackAction(gacha, "SceneMove");
            gacha->DestroyGacha();
        };
    }

    if (PopUpManager* pm = PopUpManager::Instance()) {
        pm->services.shopOpen = [] { return ShopSceneManager::Ins() != nullptr; };
        pm->services.shopSetFirstTab = [](int tab) {
            if (ShopSceneManager* shop = ShopSceneManager::Ins())
                shop->SetFirstTab(tab);
        };
        pm->services.openShop = [](int tab) { OpenShopAt(tab); };
    }

    CardInvenServices::Ins().shopBuyQuestion = [](const std::string& question, const r_shop& good,
                                                  const r_unit& unit) {
        // Asked from a unit list with no shop over the scene: the shop comes up, its panel asks and buys.
        if (!ShopSceneManager::Ins())
            OpenShop(11);
        ShopSceneManager* shop = ShopSceneManager::Ins();
        if (shop && shop->check_Buy_Panel_Ctr)
            shop->check_Buy_Panel_Ctr->Init_Check_Buy_Panel(question, good, unit);
    };
    MainStoryServices::Ins().showUnitJoined = [](engine::GameObject* panel, const r_unit& unit) {
        Buy_Complete_Panel_Ctr* ctr = panel ? panel->GetComponent<Buy_Complete_Panel_Ctr>() : nullptr;
        if (!ctr)
            return;
        // The story's popups waiting for the player come once the panel is closed.
        ctr->playOpenStoryPopup = [] {
            if (StoryBookDataManager* story = StoryBookDataManager::Ins())
                story->PlayOpenStoryPopup();
        };
        ctr->Init_Buy_Complete_Panel(unit);
    };
    BattleResultServices::Ins().pressEquipGacha = [] {
        if (QuickMoveSet_Ctr* bar = QuickMoveSet_Ctr::Get())
            bar->Click_Equ_Gacha(nullptr);
    };
}

}  // namespace client
