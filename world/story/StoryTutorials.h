// The tutorials the story scenes hand over to: the world map's and the story book's. The scene makes
// each one's template, adds the component and starts its popup; the guided steps are the tutorials'
// own, so these carry only what the scene hands them.
#pragma once

#include <functional>

#include "app/tutorial/TutorialPopupCtr.h"
// The exploration contents' introductions (SimulatorRoomTutorial, ExploreTutorial, LostLibraryTutorial).
#include "world/explore/ExploreTutorials.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BattlePathTutorial : public TutorialPopupCtr {};
class BattlePath2Tutorial : public TutorialPopupCtr {};
class BattlePath3Tutorial : public TutorialPopupCtr {};

// Leads from a station through its area list to the ready screen's start button.
class CharacterEnhanceTutorialCtr_Phase2 : public TutorialPopupCtr {
  public:
    using Target = std::function<engine::Transform*()>;
    Target station, stationScale, areaListItem, battleStartButton;
};

// Points at the story book's character-story button; its end action opens that page.
class CharacterStoryTutorialCtr_Phase2 : public TutorialPopupCtr {
  public:
    std::function<engine::Transform*()> target;
};
