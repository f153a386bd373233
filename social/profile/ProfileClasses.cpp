/*
 * Enters the profile components in the global registry, each under a string equal to its class
 * name, so that templates can refer to them by name.
 */
#include "social/profile/ProfileClasses.h"

#include "engine/core/ClassRegistry.h"
#include "social/profile/MainUnitList.h"
#include "social/profile/PF_ProfileCtr.h"
#include "social/profile/PF_ProfileManager.h"
#include "social/profile/PF_Profile_Popup_Ctr.h"
#include "social/profile/ProfileMainCharPopupCtr.h"
#include "social/profile/RepresentChar_Select_Obj_Ctr.h"
#include "social/profile/pf_MyProfile_Ctr.h"
#include "social/profile/pf_MyProfile_Ctr2.h"
#include "social/profile/pf_OthersProfile_Ctr.h"

void RegisterProfileClasses() {
    // Taken by reference, so the entries land in the shared registry and not in a local copy.
    auto& r = engine::ComponentRegistry::Global();
    // The string is the key a template uses: renaming a class here without changing the templates
    // that name it would break the link between them.
    r.Register<pf_MyProfile_Ctr>("pf_MyProfile_Ctr");
    r.Register<pf_OthersProfile_Ctr>("pf_OthersProfile_Ctr");
    r.Register<pf_Main_Unit_Select_Ctr>("pf_Main_Unit_Select_Ctr");
    r.Register<pf_MyProfile_Ctr2>("pf_MyProfile_Ctr2");
    r.Register<PF_ProfileManager>("PF_ProfileManager");
    r.Register<PF_Profile_Popup_Ctr>("PF_Profile_Popup_Ctr");
    r.Register<ProfileMainCharPopupCtr>("ProfileMainCharPopupCtr");
    r.Register<pf_Main_Unit_ListCell_Ctr>("pf_Main_Unit_ListCell_Ctr");
    r.Register<PF_ProfileCtr>("PF_ProfileCtr");
    r.Register<RepresentChar_Select_Obj_Ctr>("RepresentChar_Select_Obj_Ctr");
}
