// The popup module's classes that templates name ("RewardPopupCtr", "PF_Sort_Popup_Ctr", ...).
#pragma once

void RegisterPopupClasses();
