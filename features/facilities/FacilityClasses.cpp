#include "features/facilities/FacilityClasses.h"

#include "engine/core/ClassRegistry.h"
#include "features/facilities/incubation/IncubateCells.h"
#include "features/facilities/incubation/Incubate_Page_Ctr.h"
#include "features/facilities/shelter/SpiritPopupCtr.h"

void RegisterFacilityClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<Incubate_Page_Ctr>("Incubate_Page_Ctr");
    r.Register<Incubate_UnitCell_Ctr>("Incubate_UnitCell_Ctr");
    r.Register<Incubate_EquCell_Ctr>("Incubate_EquCell_Ctr");
    r.Register<Incubate_MakeEquipCounter_Ctr>("Incubate_MakeEquipCounter_Ctr");
    r.Register<Incubate_GetRewardPopup_Ctr>("Incubate_GetRewardPopup_Ctr");
    r.Register<SpiritPopupCtr>("SpiritPopupCtr");
}
