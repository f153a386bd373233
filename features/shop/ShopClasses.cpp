/*
 * Fills the process-wide component registry with the shop's and the gacha's component types, each
 * under a text name equal to its class name. Nothing here creates a component; the registry only
 * learns which type belongs to which name, so the registration has to run before a template that
 * uses one of these names is built.
 */
#include "features/shop/ShopClasses.h"

#include "engine/core/ClassRegistry.h"
#include "features/shop/Buy_Complete_Panel_Ctr.h"
#include "features/shop/CardFlipCtr.h"
#include "features/shop/GachaCtr.h"
#include "features/shop/GachaRatioCtr.h"
#include "features/shop/GachaResultCtr.h"
#include "features/shop/Incubate_EquipGachaList_Ctr.h"
#include "features/shop/PF_GachaCtr.h"
#include "features/shop/ProduceScene_Manager.h"
#include "features/shop/ShopCells.h"
#include "features/shop/ShopPopups.h"
#include "features/shop/ShopSceneManager.h"
#include "features/shop/Shop_Page_Ctr.h"

// A new component that a template names needs its include above and a line here. The string is the
// key and is not derived from the type, so renaming a class without its string still compiles.
void RegisterShopClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<ShopSceneManager>("ShopSceneManager");
    r.Register<Shop_Page_Ctr>("Shop_Page_Ctr");
    r.Register<PF_Shop_Item_Ctr>("PF_Shop_Item_Ctr");
    r.Register<PF_Shop_Fixed_Charge_Ctr>("PF_Shop_Fixed_Charge_Ctr");
    r.Register<PF_RankUp_Item_Ctr>("PF_RankUp_Item_Ctr");
    r.Register<ShopPairValue>("ShopPairValue");
    r.Register<PF_Shop_Contents_Ctr>("PF_Shop_Contents_Ctr");
    r.Register<Buy_Detail_Popup_Ctr>("Buy_Detail_Popup_Ctr");
    r.Register<Check_Buy_Panel_Ctr>("Check_Buy_Panel_Ctr");
    r.Register<Buy_Complete_Popup_Ctr>("Buy_Complete_Popup_Ctr");
    r.Register<CardFlipCtr>("CardFlipCtr");
    r.Register<Buy_Complete_Panel_Ctr>("Buy_Complete_Panel_Ctr");
    r.Register<ProduceScene_Manager>("ProduceScene_Manager");
    r.Register<GachaCtr>("GachaCtr");
    r.Register<GachaResultCtr>("GachaResultCtr");
    r.Register<GachaRatioCtr>("GachaRatioCtr");
    r.Register<PF_GachaCtr>("PF_GachaCtr");
    r.Register<Incubate_EquipGachaList_Ctr>("Incubate_EquipGachaList_Ctr");
    r.Register<Incubate_EquipGachaRatio_Ctr>("Incubate_EquipGachaRatio_Ctr");
}
