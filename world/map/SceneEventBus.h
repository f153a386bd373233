// The main-story and the exploration scenes' notification buses (MainStoryEventManager,
// ExploreEventManager): the dungeon scenes' kind of bus, with their own event kinds.
#pragma once

#include "units/SceneEventBus.h"

// Kinds posted on the main-story bus. The star reward panel, for one, posts GET_STAR_REWARD_FINISH
// with the claimed reward as its argument.
enum class MainStoryEventType : int {
    OPEN_CONTINENT = 0,
    OPEN_STATION = 1,
    OPEN_STATION_TUTORIAL = 2,
    OPEN_AREALIST = 3,
    READY_TO_BATTLE = 4,
    BATTLE_START = 5,
    AREA_STAR_REWARD_INFO_PANEL = 6,
    AREA_REWARD_INFO_PANEL = 7,
    GET_STAR_REWARD_FINISH = 8,
    MODE_CHANGE = 9,
    TUTO_STATION_SPINE_DEPTH_UP = 10,
    TUTO_STATION_SPINE_DEPTH_DOWN = 11,
    TUTO_REDAY_TO_BATTLE_SPINE_DEPTH_UP = 12,
    TUTO_REDAY_TO_BATTLE_SPINE_DEPTH_DOWN = 13,
};

enum class ExploreEventType : int { READY_TO_BATTLE = 0, BATTLE_START = 1 };

// Naming itself as a template argument gives this bus a base class of its own, separate from the
// explore bus's.
class MainStoryEventManager
    : public SceneEventBus<MainStoryEventType, MainStoryEventManager, DropDuringPost::ENDS_POST> {
  public:
    // The SceneEventBus:: qualifier is needed: this Ins takes no argument and hides the base's one
    // that takes a name.
    static MainStoryEventManager* Ins() { return SceneEventBus::Ins("@MainStoryEventManager"); }
};

class ExploreEventManager
    : public SceneEventBus<ExploreEventType, ExploreEventManager, DropDuringPost::ENDS_POST> {
  public:
    static ExploreEventManager* Ins() { return SceneEventBus::Ins("@ExploreEventManager"); }
};
