/*
 * Enters the inventory's component classes in the global component registry, each under a string
 * equal to its class name.
 */
#include "features/inventory/InventoryClasses.h"

#include "engine/core/ClassRegistry.h"
#include "features/inventory/EquipmentBatchSellorDisassemblePopupCtr.h"
#include "features/inventory/EquipmentPanelCtr.h"
#include "features/inventory/ItemTooltipCtr.h"
#include "features/inventory/PF_Equip_Filter_New_Ctr.h"
#include "features/inventory/PF_Equip_Release_New_Ctr.h"
#include "features/inventory/PF_ItemForMainInventoryCtr.h"
#include "features/inventory/PF_ItemPopupCtr.h"
#include "features/inventory/ToolTipCtr.h"
#include "units/equip/EquipInfoCtr.h"
#include "units/equip/PF_ItemCtr.h"

// The string is what a template refers to, so renaming a class here must leave its string alone
// unless the templates change with it. Components that MainInventoryCtr::Awake adds by type, such
// as InventoryAddCtr or the sell popups, do not need an entry for that.
void RegisterInventoryClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<ToolTipCtr>("ToolTipCtr");
    r.Register<ToolTipForEquipmentCtr>("ToolTipForEquipmentCtr");
    r.Register<PF_Normal_Info_Ctr>("PF_Normal_Info_Ctr");
    r.Register<EquipInfoCtr>("EquipInfoCtr");
    r.Register<PF_ItemCtr>("PF_ItemCtr");
    r.Register<PF_ItemForMainInventoryCtr>("PF_ItemForMainInventoryCtr");
    r.Register<PF_ItemPopupCtr>("PF_ItemPopupCtr");
    r.Register<EquipmentPanelCtr>("EquipmentPanelCtr");
    r.Register<EquipmentBatchSellorDisassemblePopupCtr>("EquipmentBatchSellorDisassemblePopupCtr");
    r.Register<PF_Equip_Filter_New_Ctr>("PF_Equip_Filter_New_Ctr");
    r.Register<PF_Equip_Filter_New_Ctr2>("PF_Equip_Filter_New_Ctr2");
    r.Register<PF_Equip_Release_New_Ctr>("PF_Equip_Release_New_Ctr");
    r.Register<ItemTooltipCtr>("ItemTooltipCtr");
}
