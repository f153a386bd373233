// Registers by class name the components of the unit folder, so templates can carry them
// ("UnitCardCtr" on the card templates, "SpineUnitCtr" on the figure).
#pragma once

void RegisterUnitClasses();
