// The lobby's menus in the composition root: the options page, the main menu popup and the
// quick-move bar, their classes, the scene manager's calls into the bar, and what they reach of
// the units, the exploration, the battle data and the world map.
#include "app/lobby/LobbyServices.h"
#include "app/lobby/OptionManagerScript.h"
#include "app/lobby/QuickMoveSet_Ctr.h"
#include "app/lobby/pf_Menu_Popup_Ctr.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "boot/Define.h"
#include "client/GameWiring.h"
#include "units/UnitDataManager.h"
#include "world/explore/ExploreDataManager.h"
#include "world/map/MissionDataManager.h"

namespace client {

void RegisterMenu() {
    RegisterOptionClasses();
    RegisterMenuClasses();
    RegisterQuickMoveClasses();
}

void StartMenu() {
    OptionPageHooks& options = OptionPageHooks::Ins();
    options.faqUrl = Define::Ins().faqAddress;
    options.communityUrl = Define::Ins().communityAddress;
    // The chat window, the guild list and the room are not part of the program yet: the page then
    // applies nothing to them, and a player whose guild list is not held may always leave.
    options.chatLogOut = [] {
        SceneManager* scene = SceneManager::Ins();
        if (scene && scene->hooks.chatLogOut)
            scene->hooks.chatLogOut();
    };

    MenuPopupHooks& menu = MenuPopupHooks::Ins();
    menu.refreshTeams = []() -> engine::Routine {
        UnitDataManager* units = UnitDataManager::Ins();
        return units ? units->Get_p_team_List() : engine::Routine();
    };
    menu.getDailyQuest = []() -> engine::Routine {
        ExploreDataManager* explore = ExploreDataManager::Ins();
        return explore ? explore->Get_p_daily_quest() : engine::Routine();
    };
    menu.getDailyComplete = []() -> engine::Routine {
        ExploreDataManager* explore = ExploreDataManager::Ins();
        return explore ? explore->Get_p_daily_complete() : engine::Routine();
    };
    menu.clearReadyArea = [] {
        if (BattleDataManager* battle = BattleDataManager::Ins())
            battle->readyArea.reset();
    };

    SceneManager* scene = SceneManager::Ins();
    if (!scene)
        return;
    if (!scene->hooks.clearPlayedAreas) {
        scene->hooks.clearPlayedAreas = [] {
            if (BattleDataManager* battle = BattleDataManager::Ins()) {
                battle->battleArea.reset();
                battle->readyArea.reset();
            }
            if (MissionDataManager* missions = MissionDataManager::Ins())
                missions->LastPlayedMainStoryAreaInfo.reset();
        };
    }
    auto onBar = [](auto action) {
        return [action](auto&&... args) {
            if (QuickMoveSet_Ctr* bar = QuickMoveSet_Ctr::Get())
                action(*bar, args...);
        };
    };
    scene->hooks.quickMoveInitCheckIcon = onBar([](QuickMoveSet_Ctr& bar) { bar.Init_Check_Icon(); });
    scene->hooks.quickMoveMyRoomCheckIcon = onBar([](QuickMoveSet_Ctr& bar) { bar.MyRoom_Check_Icon(); });
    scene->hooks.quickMoveButtonImage =
        onBar([](QuickMoveSet_Ctr& bar, const std::string& target) { bar.ButtonImageControl(target); });
    scene->hooks.quickMoveAction = onBar([](QuickMoveSet_Ctr& bar, const std::string& action) {
        if (action == "Click_Equ_Gacha")
            bar.Click_Equ_Gacha(nullptr);
        if (action == "Click_Shop")
            bar.Click_Shop(nullptr);
        if (action == "On_Profile")
            bar.On_Profile();
    });
}

}  // namespace client
