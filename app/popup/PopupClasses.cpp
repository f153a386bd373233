/*
 * Enters the popup module's component classes into the global component registry, each under a
 * string equal to its class name. Lookup is by that string, so it must match what the templates
 * spell, letter for letter, odd spellings included.
 */
#include "app/popup/PopupClasses.h"

#include "app/popup/PF_ContensOpneConditionPopupCtr.h"
#include "app/popup/PF_Open_StoryBook_Alram_Ctr.h"
#include "app/popup/PF_Sort_Popup_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/popup/PopupListTranslationCtr.h"
#include "app/popup/RewardPopupCtr.h"
#include "engine/core/ClassRegistry.h"

void RegisterPopupClasses() {
    auto& r = engine::ClassRegistry<engine::Component>::Global();
    r.Register<PopUpManager>("PopUpManager");
    r.Register<RewardPopupCtr>("RewardPopupCtr");
    r.Register<PF_Sort_Popup_Ctr>("PF_Sort_Popup_Ctr");
    r.Register<PF_Open_StoryBook_Alram_Ctr>("PF_Open_StoryBook_Alram_Ctr");
    r.Register<PopupListTranslationCtr>("PopupListTranslationCtr");
    r.Register<PF_ContensOpneConditionPopupCtr>("PF_ContensOpneConditionPopupCtr");
}
