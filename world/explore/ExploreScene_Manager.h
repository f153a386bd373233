// The exploration page laid over the lobby: the simulator room (quest 352101) and the lost library
// (352102), each a list of its daily areas with the entries left today, the rewards its areas drop
// and, while an event runs for it, an event icon. An open area is checked with the server, then the
// shared ready-to-battle screen opens over the page, and its start enters the battle scene.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/WorldRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/OnePress.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "units/DeckRecords.h"
#include "world/map/SceneEventBus.h"
#include "world/map/WorldEventServices.h"
#include "world/map/WorldUi.h"

class PF_GetInventoryItemRewards_Ctr;
class Explore_Page_Ctr;

enum class ExplorePageKind : int { SimulatorRoom = 0, LostLibrary = 1 };

// One daily area of a page.
class pf_DailyList_Ctr : public engine::Component {
  public:
    void Awake() override;
    void Init_PF_DailyList(const r_area& area);
    void Click_DailyList(engine::GameObject* clicked);
    bool Locked() const { return world::Shown(blackSpr); }

    std::optional<r_area> area;
    int grade = 0;
    engine::UISprite* backSpr = nullptr;
    engine::UILabel* ratingLabel = nullptr;
    engine::UISprite* deco = nullptr;
    engine::UILabel* areaNameLabel = nullptr;
    engine::GameObject* blackSpr = nullptr;
    engine::GameObject* firstReward = nullptr;
    engine::UISprite* firstRewardIcon = nullptr;
    engine::UILabel* firstRewardLabel = nullptr;
    engine::GameObject* newMark = nullptr;
    engine::GameObject* clearMark = nullptr;

  private:
    engine::Routine EnterArea(engine::kit::OnePress::Hold hold);

    engine::kit::OnePress entering_;  // the entry check on its way
};

// The simulator room's and the lost library's page: the two differ only in these.
struct DailyPageKind {
    int questId;
    const char* scrollView;
    int countSlot;  // the p_daily_quest slot of its entries today
    const char* eventIcon;
    world::StandingEvent event;
};

class DailyContentPage : public ScreenCtr<DailyContentPage> {
  public:
    explicit DailyContentPage(DailyPageKind kind) : kind_(kind) {}
    void Awake() override { Parts(); }
    // Finds the page's widgets once (its owner may need them before the page has woken).
    void InitPage(const r_quest& quest);
    void DestroyList();
    void Click_EventIcon(engine::GameObject* clicked);
    void Update_EventIcon();

    std::vector<r_area> areaList;
    std::optional<r_quest> quest;
    std::vector<engine::GameObject*> listItems;
    std::string countText;
    PF_GetInventoryItemRewards_Ctr* rewardStrip = nullptr;
    engine::UISprite* boardSprite = nullptr;
    engine::UILabel* countLabel = nullptr;
    engine::UIScrollView* scrollView = nullptr;
    engine::UIGrid* grid = nullptr;
    engine::GameObject* eventIcon = nullptr;
    const DailyPageKind& kind() const { return kind_; }

  private:
    DailyPageKind kind_;
    void BindParts() override;
};

class SimulatorRoom_Page_Ctr : public DailyContentPage {
  public:
    SimulatorRoom_Page_Ctr()
        : DailyContentPage(
              {352101, "SimulatorRoom_Scroll View", 1, "86200101", world::StandingEvent::SIMULATOR_ROOM}) {}
    void Init_SimulatorRoom_Page(const r_quest& q) { InitPage(q); }
    void Destroy_SimulatorRoom_List() { DestroyList(); }
};

class LostLibrary_Page_Ctr : public DailyContentPage {
  public:
    LostLibrary_Page_Ctr()
        : DailyContentPage(
              {352102, "LostLibrary_Scroll View", 2, "86200102", world::StandingEvent::LOST_LIBRARY}) {}
    void Init_LostLibrary_Page(const r_quest& q) { InitPage(q); }
    void Destroy_LostLibrary_List() { DestroyList(); }
    engine::Transform* GetLibraryBoardPosForTutorial() const {
        return boardSprite ? boardSprite->transform() : nullptr;
    }
};

class Explore_Page_Ctr : public ScreenCtr<Explore_Page_Ctr> {
  public:
    void Awake() override { Parts(); }
    void Change_To_SimulatorRoom();
    void Change_To_LostLibrary();

    std::optional<r_quest> simulatorQuest;
    std::optional<r_quest> libraryQuest;
    SimulatorRoom_Page_Ctr* simulatorRoomPage = nullptr;
    LostLibrary_Page_Ctr* lostLibraryPage = nullptr;

  private:
    void BindParts() override;
};

class ExploreScene_Manager : public ScreenCtr<ExploreScene_Manager> {
  public:
    static inline ExploreScene_Manager* instance = nullptr;

    // The common opening of every opener: the page over "UI Root", kept as `instance`, on one content.
    static ExploreScene_Manager* Open(ExplorePageKind kind);
    // The same for a page an opener has already made from the template.
    static ExploreScene_Manager* TakePage(engine::GameObject* page, ExplorePageKind kind);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Click_Back_Button(engine::GameObject* sender);
    void BattleReadyOff(engine::GameObject* sender);
    void BackButtonRegisterAndTitle();
    void OnEvent(ExploreEventType kind, engine::Component* sender, const ExploreEventManager::Args& args);
    // The entry of the area's battle; the hold keeps the ready screen's start until it is refused, or
    // for good once the battle loads.
    engine::Routine StartBattle(r_area area, p_deck deck, engine::kit::OnePress::Hold hold);
    // The entries left of the page shown (its fixed quest and slot, whatever the area's own quest).
    int EntriesLeft() const;

    ExplorePageKind eState = ExplorePageKind::SimulatorRoom;
    Explore_Page_Ctr* explore_Page_Ctr = nullptr;
    SimulatorRoom_Page_Ctr* simulatorRoom_Page_Ctr = nullptr;
    LostLibrary_Page_Ctr* lostLibrary_Page_Ctr = nullptr;
    engine::GameObject* readyToBattle = nullptr;
    std::optional<r_area> selectedArea;
    bool quickMoveWasOn = false;
    bool isStarted = false;

  private:
    engine::kit::OnePress starting_;                      // the battle's entry on its way
    std::optional<engine::kit::OnePress::Hold> entered_;  // an entry taken: the battle loads
    engine::Routine CoStart();
    void RegisterEvents();
};

// Two plain cells kept by name for templates; no screen makes them yet. A tap plays the click effect.
class LabListCtr : public engine::Component {
  public:
    void Awake() override;
    void Start() override;
    r_area refArea;
    std::vector<r_area> refAreaList;
};

class RuinsListCtr : public engine::Component {
  public:
    void Awake() override;
};
