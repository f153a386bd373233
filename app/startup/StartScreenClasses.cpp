/*
 * Enters four screen controllers in the global component registry, each under its own type name,
 * so it has to run before anything looks them up by name.
 */
#include "app/startup/StartScreenClasses.h"

#include "app/startup/NickNameCtr.h"
#include "app/startup/PermissionCtr.h"
#include "app/startup/PermissionsRationaleDialog.h"
#include "app/startup/TermsCtr.h"
#include "engine/core/ClassRegistry.h"

void RegisterStartScreenClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<NickNameCtr>("NickNameCtr");
    r.Register<TermsCtr>("TermsCtr");
    r.Register<PermissionCtr>("PermissionCtr");
    r.Register<PermissionsRationaleDialog>("PermissionsRationaleDialog");
}
