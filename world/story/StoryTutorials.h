// The tutorials the story scenes hand over to: the world map's and the story book's. The scene makes
// each one's template, adds the component and starts its popup; the guided steps are the tutorials'
// own, so these carry only what the scene hands them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/tutorial/TutorialPopupCtr.h"
#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Routine.h"
// The exploration contents' introductions (SimulatorRoomTutorial, ExploreTutorial, LostLibraryTutorial).
#include "world/explore/ExploreTutorials.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The three battle path tutorials: from the unit screens (or the lobby) onto the world map, to the
// first station, one of its areas, the ready screen and into the battle. One shape; each class is a
// row of its step values, lines and the area it leads to. A scene change ends the copy on screen and
// the next scene starts a new one at the step where the path goes on; the battle's result moves the
// player's tutorial on. These steps are presentation only: the battle is the ready screen's own.
class BattlePathTutorialBase : public TutorialPopupCtr {
  public:
    using TransformGetter = std::function<engine::Transform*()>;
    // The moves a step can make; a class's step values name them by its row.
    enum class Move : int {
        NONE,
        START,
        DECKSETTING_INFO,
        BATTLE_PATH_1,
        HOMEBUTTON_TOUCH,
        HOMEMOVE,
        STORYBUTTON_TOUCH,
        CONTINENT_TOUCH,
        STORYSCENE_MOVE,
        STATION_TOUCH,
        AREA_TOUCH,
        BATTLE_START,
        BATTLE_MOVE,
        BACKBUTTON_TOUCH,
        BACKBUTTON_TOUCH2,
        QUICKMENU_EXPLAIN1,
        QUICKMENU_EXPLAIN2,
        QUICKMENU_BUTTON_TOUCH,
    };
    struct Path {
        int tutorialId;
        Move moves[13];   // by step value (1 to 12)
        int next[13];     // the step value after each
        int areaIndex;    // the area list item it leads to
        float areaDelay;  // seconds before the area highlight shows
    };
    // The screens under the tutorial; the real ones unless a test sets them.
    struct Hooks {
        std::function<bool(engine::GameObject* card)> fillGuideCard;  // the owned unit 112002
        TransformGetter guideCardOnDeck, homeButton, campaignButton, firstContinentTag, station, battleStart,
            backButton, menuButton, storyButtonInMenu;
        std::function<engine::Transform*(int index)> areaItem;
        std::function<void(engine::GameObject*by)> pressCampaign, openMenu;
        std::function<void()> openFirstContinent, openStationAreas, pressBattleStart, closeEnhanceResult,
            closeEquipEnhance, runNewestBack;
        std::function<void(int index)> selectArea;
        std::function<bool()> backActionsWaiting;
        std::function<void(const std::string& scene)> loadScene;
    };
    static Hooks ScreenHooks();
    Hooks hooks = ScreenHooks();

    void NextStep(engine::GameObject* touched) override;
    int step() const { return step_; }
    Move move() const;

    engine::GameObject *homeButtonHighlight = nullptr, *backButtonHighlight = nullptr, *unitCard = nullptr,
                       *menuButtonHighlight = nullptr, *storyButtonHighlight = nullptr,
                       *campaignButtonHighlight = nullptr, *continentHighlight = nullptr,
                       *stationHighlight = nullptr, *areaHighlight = nullptr, *battleStartHighlight = nullptr;

  protected:
    virtual const Path& path() const = 0;
    void FindWidgets() override;
    void OnPopup() override;

  private:
    void Line(int order);
    void Point(engine::GameObject* highlight, const TransformGetter& target, float after = 0);
    void Leave(engine::GameObject* highlight);
    engine::Routine ShowStationLater();
    int step_ = 0;
};

class BattlePathTutorial : public BattlePathTutorialBase {
  public:
    static constexpr int kTutorialId = 891004;
    enum class Step : int {
        START = 1,
        DECKSETTING_INFO,
        BATTLE_PATH_1,
        HOMEBUTTON_TOUCH,
        HOMEMOVE,
        STORYBUTTON_TOUCH,
        STORYSCENE_MOVE,
        CONTINENT_TOUCH,
        STATION_TOUCH,
        AREA_TOUCH,
        BATTLE_START,
        BATTLE_MOVE,
    };

  protected:
    const Path& path() const override;
};

class BattlePath2Tutorial : public BattlePathTutorialBase {
  public:
    static constexpr int kTutorialId = 891006;
    enum class Step : int {
        START = 1,
        BACKBUTTON_TOUCH,
        BACKBUTTON_TOUCH2,
        HOMEBUTTON_TOUCH,
        HOMEMOVE,
        STORYBUTTON_TOUCH,
        STORYSCENE_MOVE,
        CONTINENT_TOUCH,
        STATION_TOUCH,
        AREA_TOUCH,
        BATTLE_START,
        BATTLE_MOVE,
    };

  protected:
    const Path& path() const override;
};

class BattlePath3Tutorial : public BattlePathTutorialBase {
  public:
    static constexpr int kTutorialId = 891009;
    enum class Step : int {
        START = 1,
        BACKBUTTON_TOUCH,
        BACKBUTTON_TOUCH2,
        QUICKMENU_EXPLAIN1,
        QUICKMENU_EXPLAIN2,
        QUICKMENU_BUTTON_TOUCH,
        STORYBUTTON_TOUCH,
        STORYSCENE_MOVE,
        STATION_TOUCH,
        AREA_TOUCH,
        BATTLE_START,
        BATTLE_MOVE,
    };

  protected:
    const Path& path() const override;
};

// Leads from a station through its area list to the ready screen's start button, on the story
// scene's own screens (it asks for them on the scene's bus); a touch on the start highlight reports
// the tutorial and starts the battle through its end action. It speaks no line.
class CharacterEnhanceTutorialCtr_Phase2 : public TutorialPopupCtr {
  public:
    enum class Step : int { START = 0, STATION_HIGHLIGHT = 1, AREA_HIGHLIGHT = 2, READY_TO_BATTLE_OPEN = 3 };
    static constexpr int kStationId = 321101;
    static constexpr int kAreaId = 32110102;
    using Target = std::function<engine::Transform*()>;
    Target station, stationScale, areaListItem, battleStartButton;

    void NextStep(engine::GameObject* touched) override;
    void OnClickEnd(engine::GameObject* touched) override;
    Step step() const { return step_; }
    engine::GameObject *stationHighlight = nullptr, *areaHighlight = nullptr, *battleStartHighlight = nullptr;

  protected:
    void FindWidgets() override;
    void OnPopup() override;

    // The tutorial station, its story areas, the player's rows of them, its continent and the area it
    // leads to; looked up when it opens.
    std::optional<r_station> tutorialStation;
    std::vector<r_area> stationAreas;
    std::vector<p_area> stationAreaInfos;
    std::optional<r_continent> tutorialContinent;
    std::optional<r_area> tutorialArea;

  private:
    void LookUp();
    engine::Routine ShowAreaLater();
    Step step_ = Step::START;
    bool ended_ = false;
};

// Points at the story book's character-story button; a touch on the highlight runs its end action,
// which opens that page, and the guide goes. It reports no progress.
class CharacterStoryTutorialCtr_Phase2 : public TutorialPopupCtr {
  public:
    enum class Step : int { START = 0, CHARACTER_STORY_BUTTON_HIGHLIGHT = 1 };
    std::function<engine::Transform*()> target;
    engine::GameObject* characterStoryButtonHighlight = nullptr;
    Step step() const { return step_; }
    void OnClickEnd(engine::GameObject* touched) override;

  protected:
    void FindWidgets() override;
    void OnPopup() override;

  private:
    Step step_ = Step::START;
};
