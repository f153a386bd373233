// The MyRoom shop in the running game: the classes of the shop and storage windows and of the buy,
// sale and theme popups by name, so that a scene or template file can name them.
#include "client/GameWiring.h"
#include "engine/core/ClassRegistry.h"
#include "social/myroom/windows/BuyPopUp.h"
#include "social/myroom/windows/InventoryCtr.h"
#include "social/myroom/windows/InventoryItemScript.h"
#include "social/myroom/windows/MyRoomShopManager.h"
#include "social/myroom/windows/MyRoomThemeBuyPopupCtr.h"
#include "social/myroom/windows/MyRoomThemeDetailPopupCtr.h"
#include "social/myroom/windows/PF_MyRoomThemeItemCtr.h"
#include "social/myroom/windows/ProductionCtr.h"
#include "social/myroom/windows/SellPopUp.h"
#include "social/myroom/windows/tradePopUp.h"

namespace client {

void StartMyRoomShop() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<MyRoomShopManager>("MyRoomShopManager");
    r.Register<ProductionCtr>("ProductionCtr");
    r.Register<BuyPopUp>("BuyPopUp");
    r.Register<InventoryCtr>("InventoryCtr");
    r.Register<InventoryItemScript>("InventoryItemScript");
    r.Register<tradePopUp>("tradePopUp");
    r.Register<SellPopUp>("SellPopUp");
    r.Register<MyRoomThemeBuyPopupCtr>("MyRoomThemeBuyPopupCtr");
    r.Register<MyRoomThemeDetailPopupCtr>("MyRoomThemeDetailPopupCtr");
    r.Register<PF_MyRoomThemeItemCtr>("PF_MyRoomThemeItemCtr");
}

}  // namespace client
