/*
 * Replaces the shared master-data holder's unit list with the rows a test passes.
 */
#include "units/tests/UnitTestSupport.h"

#include "data/InitGameManager.h"

namespace unittest {

void SetMasterUnits(std::vector<r_unit> units) {
    InitGameManager::Ins()->data_r_unit_list = std::move(units);
}

}  // namespace unittest
