// MyRoom in the running game: the room's classes by name, and what the room takes from the client's
// managers: the player, the server clock, the account refresh, the player data's product rows, the
// top bar and the quick-move bar's badge, the popups and the sounds.
#include <string>

#include "app/lobby/LobbyServices.h"
#include "app/lobby/OptionManagerScript.h"
#include "app/lobby/QuickMoveSet_Ctr.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "client/GameWiring.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "social/myroom/MyRoomClasses.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/StructureSelector.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/MyRoomBoardCtr.h"
#include "social/profile/ProfileRoomInput.h"

namespace client {
namespace {

// The reward popup of the room scene, made under its centre anchor on first use.
RewardPopupCtr* RoomRewardPopup() {
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    engine::GameObject* anchor = root ? engine::kit::Child(root, "AnchorCenter") : nullptr;
    if (!anchor)
        return nullptr;
    engine::GameObject* popup = engine::kit::Child(anchor, "PF_RewardPopup");
    if (!popup) {
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_RewardPopup"));
        if (!shape)
            return nullptr;
        popup = engine::Instantiate(*shape, anchor->transform(), engine::Vector3::zero, engine::Vector3::one);
        if (!popup)
            return nullptr;
        popup->SetName("PF_RewardPopup");
    }
    RewardPopupCtr* ctr = popup->GetComponent<RewardPopupCtr>();
    return ctr ? ctr : popup->AddComponent<RewardPopupCtr>();
}

}  // namespace

void StartMyRoom() {
    RegisterMyRoomClasses();
    // The equipment gacha over the room silences its characters, and its close lets them go on.
    QuickMoveHooks::Ins().myRoomCharacterMute = [](bool mute) {
        if (TestManager* room = TestManager::instance())
            room->CharacterMute(mute);
    };
    // The top bar's chat stays closed while a structure is being placed, and closes the guestbook.
    lobby::LobbyServices& lobbyServices = lobby::Services();
    lobbyServices.roomStructureChosen = [] {
        TestManager* room = TestManager::instance();
        StructureCreator* creator = room ? room->structureCreatorObj.get() : nullptr;
        return creator && creator->selectedStructure.get() != nullptr;
    };
    lobbyServices.closeRoomBoard = [] {
        TestManager* room = TestManager::instance();
        MyRoomBoardCtr* board = room ? room->myRoomBoardWindow.get() : nullptr;
        if (board && board->gameObject()->activeInHierarchy())
            board->CloseWindow();
    };
    // The menu popup and the options page hold the room's touches while they show.
    OptionPageHooks& options = OptionPageHooks::Ins();
    options.myRoomPauseInput = [] { return Relay::Paused(); };
    options.setMyRoomPauseInput = [](bool paused) { Relay::SetPause(paused); };
    // The profile popup and page hold them as well.
    ProfileRoomInput& profile = ProfileRoomInput::Ins();
    profile.stands = [] { return Relay::instance() != nullptr; };
    profile.paused = [] { return Relay::Paused(); };
    profile.setPaused = [](bool paused) { Relay::SetPause(paused); };
    MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    env.playerUid = [] { return UserDataManager::CurrentPlayerUid(); };
    env.serverTime = [] {
        SceneManager* scene = engine::Singleton<SceneManager>::Existing();
        return scene ? scene->server_Time : engine::DateTime::MinValue;
    };
    env.updateData = []() -> engine::Routine {
        UserDataManager* users = UserDataManager::Ins();
        return users ? users->UpdateData(std::function<void()>()) : engine::Routine();
    };
    env.setPlayerProducts = [](const std::vector<nlohmann::json>& rows) {
        if (UserDataManager* users = UserDataManager::Ins())
            users->p_myRoom_Product_list = rows;
    };
    env.refreshTopBar = [] {
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->Update_Topinfo();
    };
    env.refreshBadge = [] {
        SceneManager* scene = engine::Singleton<SceneManager>::Existing();
        if (scene && scene->hooks.quickMoveMyRoomCheckIcon)
            scene->hooks.quickMoveMyRoomCheckIcon();
    };
    env.touchPopup = [](const std::string& text, std::function<void()> on_close) {
        PopUpManager* popups = PopUpManager::Instance();
        if (!popups || !popups->displayerPopup_ReadyToTouch(text, [on_close](engine::GameObject*) {
                if (on_close)
                    on_close();
            })) {
            if (on_close)
                on_close();  // no popup: nothing would lift the room's pause
        }
    };
    env.rewardPopup = [](const std::vector<std::pair<int, int>>& rewards, std::function<void()> on_close) {
        RewardPopupCtr* popup = RoomRewardPopup();
        if (!popup) {
            if (on_close)
                on_close();
            return;
        }
        std::vector<RewardItemInfo> items;
        for (const auto& [item, amount] : rewards)
            items.emplace_back(item, amount, false);
        popup->gameObject()->SetActive(true);
        popup->InitPopup(items, {}, [on_close](engine::GameObject*) {
            if (on_close)
                on_close();
        });
    };
    env.goShopQuestion = [](std::function<void()> on_close) {
        // The question is a popup of its own that holds the input while it shows.
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->Move_Go_Shop_Qustion(3);
        if (on_close)
            on_close();
    };
    env.yesNoPopup = [](const std::string& text, std::function<void(bool, bool)> answer) {
        PopUpManager* popups = PopUpManager::Instance();
        if (!popups) {
            answer(false, false);
            return;
        }
        popups->is_all_storage = 0;
        engine::GameObject* made = popups->PopUp_YesORNoForMyRoom(
            text,
            [answer](engine::GameObject*) {
                const PopUpManager* m = PopUpManager::Instance();
                answer(true, m && m->is_all_storage == 1);
            },
            [answer](engine::GameObject*) { answer(false, false); });
        if (!made)
            answer(false, false);
    };
    env.luna = [] {
        const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
        return users && users->userData ? users->userData->luna : 0;
    };
    env.playSound = [](int id) {
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySFX2(id);
    };
}

}  // namespace client
