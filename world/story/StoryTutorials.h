// The tutorials the story scenes hand over to: the world map's and the story book's. The scene makes
// each one's template, adds the component and starts its popup; the guided steps are the tutorials'
// own, so these carry only what the scene hands them.
#pragma once

#include <functional>

#include "app/tutorial/TutorialPopupCtr.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BattlePathTutorial : public TutorialPopupCtr {};
class BattlePath2Tutorial : public TutorialPopupCtr {};
class BattlePath3Tutorial : public TutorialPopupCtr {};
class SimulatorRoomTutorial : public TutorialPopupCtr {};
class LostLibraryTutorial : public TutorialPopupCtr {};

// Points at the station map's mode-change button and presses it for the player at its end.
class ExploreTutorial : public TutorialPopupCtr {
  public:
    engine::GameObject* target = nullptr;
};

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
