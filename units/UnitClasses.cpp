#include "units/UnitClasses.h"

#include "engine/core/ClassRegistry.h"
#include "units/UnitDataManager.h"
#include "units/widgets/SpineUnitCtr.h"
#include "units/widgets/UnitCardCtr.h"

void RegisterUnitClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<UnitDataManager>("UnitDataManager");
    r.Register<UnitCardCtr>("UnitCardCtr");
    r.Register<SpineUnitCtr>("SpineUnitCtr");
}
