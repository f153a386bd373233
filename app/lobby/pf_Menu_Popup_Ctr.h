// The main menu popup, opened by the quick-move bar's menu button over any scene: the road into
// every content without a button of its own (main story, simulator room, lost library, the two
// dungeons, arena, supply, lab, story book, collection book) and four small entries (attendance,
// notices, events, options). Closed contents are drawn grey with a lock from the opening on, and
// each button checks again before it leaves; two badges tell that daily entries are left.
#pragma once

#include <functional>
#include <string>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

// What the popup reaches of modules built after the lobby; unset parts do nothing.
struct MenuPopupHooks {
    std::function<engine::Routine()> refreshTeams;      // UnitDataManager::Get_p_team_List
    std::function<engine::Routine()> getDailyQuest;     // ExploreDataManager::Get_p_daily_quest
    std::function<engine::Routine()> getDailyComplete;  // ExploreDataManager::Get_p_daily_complete
    std::function<bool()> mainInventoryOpen;            // MainInventoryCtr::GetMainInventoryActive
    std::function<void()> closeMainInventory;           // its back action on "PF_MainInventory(Clone)"
    std::function<void()> clearReadyArea;               // BattleDataManager::readyArea
    static MenuPopupHooks& Ins();
};

class pf_Menu_Popup_Ctr : public ScreenCtr<pf_Menu_Popup_Ctr> {
  public:
    static constexpr int kSimulatorQuest = 352101;
    static constexpr int kLibraryQuest = 352102;

    engine::Ref<engine::GameObject> mainStoryButton, storyBookButton;
    engine::Ref<engine::GameObject> check_simul, check_library, check_storybook, check_dictionary;
    bool savedPauseInput = false;

    void Awake() override;
    void OnDestroy() override;

    engine::Transform* GetMainStroyButtonTrn() const;
    engine::Transform* GetStoryBookButtonTrn() const;

    void ClickStoryBtn(engine::GameObject* pressed);
    void Click_StoryBook_Button(engine::GameObject* pressed);
    void ClickSimulatorBtn(engine::GameObject* pressed);
    void ClickLibraryBtn(engine::GameObject* pressed);
    void ClickDungeonBtn(engine::GameObject* pressed);
    void ClickSearchBtn(engine::GameObject* pressed);
    void ClickArenaBtn(engine::GameObject* pressed);
    void ClickSupplyBtn(engine::GameObject* pressed);
    void ClickLabBtn(engine::GameObject* pressed);
    void ClickDictionaryBtn(engine::GameObject* pressed);
    void ClickAttendanceBtn(engine::GameObject* pressed);
    void ClickNoticeBtn(engine::GameObject* pressed);
    void ClickEventBtn(engine::GameObject* pressed);
    void ClickOptionBtn(engine::GameObject* pressed);
    void ClosePopup(engine::GameObject* pressed);
    // Links the guest account to a platform account; no button of the popup calls it.
    void OnSignIn();

    bool closing() const { return closing_; }

  private:
    void SetUpButtons();
    engine::Routine CoBadges();
    void Leave();
    void HandOver();
    void OpenExplore(engine::GameObject* pressed, bool simulatorRoom);
    void GiveBackInput();

    bool closing_ = false;
    bool inputGivenBack_ = false;
    bool collidersOff_ = false;
};

// Registers the menu popup's component by class name.
void RegisterMenuClasses();
