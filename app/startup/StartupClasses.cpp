/*
 * Enters the start scene's manager and three notice components in the global registry, under the
 * exact names that scene data has to use.
 */
#include "app/startup/StartupClasses.h"

#include "app/startup/Notices.h"
#include "app/startup/csStartSceneManager.h"
#include "engine/core/ClassRegistry.h"

void RegisterStartupClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<csStartSceneManager>("csStartSceneManager");
    r.Register<NoticeMaintenance>("NoticeMaintenance");
    r.Register<NoticeNewVersionArrive>("NoticeNewVersionArrive");
    r.Register<PopUpNoticeCtr>("PopUpNoticeCtr");
}
