/*
 * Ties the mission and event components to the names by which they are looked up, and lists the
 * event ids that have a page. RegisterMissionClasses fills the global component registry, while
 * EventPageIds serves a fixed list that mirrors the EVENT_ entries of that registration. Nothing
 * links the two but upkeep by hand, so a new event page needs its Register line and its id in the
 * list.
 */
#include "features/missions/MissionClasses.h"

#include "engine/core/ClassRegistry.h"
#include "features/missions/AchievementPageCtr.h"
#include "features/missions/AttendanceCheckPopupCtr.h"
#include "features/missions/DailyMissionListItemScript.h"
#include "features/missions/DailyMissionPageCtr.h"
#include "features/missions/EVENT_860000.h"
#include "features/missions/EVENT_860001.h"
#include "features/missions/EVENT_860004.h"
#include "features/missions/EVENT_860005.h"
#include "features/missions/EVENT_860006.h"
#include "features/missions/EVENT_860007.h"
#include "features/missions/EVENT_860008.h"
#include "features/missions/EVENT_860009.h"
#include "features/missions/EVENT_860010.h"
#include "features/missions/EVENT_862001.h"
#include "features/missions/EventMainPanel.h"
#include "features/missions/Quest_Page_Ctr.h"
#include "features/missions/ResearchCtr.h"

const std::vector<int>& EventPageIds() {
    // Built on the first call and kept for the rest of the run, so callers may hold the returned
    // reference without copying it.
    static const std::vector<int> ids = {860000, 860001, 860002, 860003, 860004, 860005,
                                         860006, 860007, 860008, 860009, 860010, 862001};
    return ids;
}

void RegisterMissionClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<DailyMissionListItemScript>("DailyMissionListItemScript");
    r.Register<DailyMissionPageCtr>("DailyMissionPageCtr");
    r.Register<Quest_Page_Ctr>("Quest_Page_Ctr");
    r.Register<AchievementPageCtr>("AchievementPageCtr");
    r.Register<AttendanceCheckPopupCtr>("AttendanceCheckPopupCtr");
    r.Register<AttendanceCheckRewardCtr>("AttendanceCheckRewardCtr");
    r.Register<EventMainPanel>("EventMainPanel");
    r.Register<EventMainPanelItem>("EventMainPanelItem");
    // Each id of EventPageIds has its key here as "EVENT_" plus the number, for example 862001 and
    // "EVENT_862001".
    r.Register<EVENT_860000>("EVENT_860000");
    r.Register<EVENT_860001>("EVENT_860001");
    r.Register<EVENT_860002>("EVENT_860002");
    r.Register<EVENT_860003>("EVENT_860003");
    r.Register<EVENT_862001>("EVENT_862001");
    r.Register<EVENT_860004>("EVENT_860004");
    r.Register<EVENT_860005>("EVENT_860005");
    r.Register<EVENT_860006>("EVENT_860006");
    r.Register<EVENT_860007>("EVENT_860007");
    r.Register<EVENT_860008>("EVENT_860008");
    r.Register<EVENT_860009>("EVENT_860009");
    r.Register<EVENT_860010>("EVENT_860010");
    r.Register<ResearchCtr>("ResearchCtr");
}
