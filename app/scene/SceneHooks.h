// What the scene manager asks of modules that come after it (popups, sound, player data, chat, the
// lobby bar, the asset loader). Each module fills its hooks when it starts; an empty hook does nothing
// and a routine hook that is empty has nothing to wait for.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

// The popups the scene manager opens. The popup manager replaces the default, which only logs and
// records what it was asked to show (tests read `shown`).
class ScenePopups {
  public:
    virtual ~ScenePopups() = default;

    // The network popup: a slot of its own; a second one is refused while one is open. Touching its
    // button runs `onTouch` and closes it.
    virtual void displayerPopup_Network(const std::string& text, std::function<void()> onTouch);
    // Removes the network popup, if one is open.
    virtual void DestroyPopup2();
    // Whether a network popup is open, whoever opened it.
    virtual bool NetworkPopupShown() const { return networkPopupOpen; }
    virtual void displayerPopup_ReadyToTouch(const std::string& text);
    virtual void GameServerError(const std::string& text);
    // The yes/no question in the main slot; each button runs its action and closes it.
    virtual void PopUp_YesORNo(const std::string& text, std::function<void()> yes, std::function<void()> no);
    // The touch popup of bundles that could not be had; touching it runs `onRetry`.
    virtual void BundleFailure(const std::string& text, std::function<void()> onRetry);

    // The default's record.
    struct Shown {
        std::string kind;  // "network", "touch", "server_error", "bundle_failure"
        std::string text;
    };
    std::vector<Shown> shown;
    bool networkPopupOpen = false;
    std::function<void()> networkPopupAction;
    // The default's last question: its two answers (tests press them).
    std::function<void()> questionYes;
    std::function<void()> questionNo;
    // Presses the open network popup's button (tests, drivers); false when none is open.
    bool TouchNetworkPopup();
    std::function<void()> bundleFailureAction;
    // Touches the open bundle-failure popup; false when none is open.
    bool TouchBundleFailure();
};

struct SceneHooks {
    // Sound.
    std::function<void()> destroyVoice;                      // SoundManager::DestroyVoice
    std::function<void(int soundId, float volume)> playSfx;  // SoundManager::PlaySFX
    std::function<void()> destroyVoiceChildren;              // every child of SoundManager::goVoice

    // Player data; awaited by the switch.
    std::function<engine::Routine()> startSceneData;  // UserDataManager::StartSceneData
    std::function<engine::Routine()> updateData;      // UserDataManager::UpdateData
    // The account record from a "UserData" row of the server-state check.
    std::function<void(const nlohmann::json& row)> setUserData;
    // The signed-in player's id (UserDataManager::player_uid); 0 when unknown.
    std::function<int()> playerUid;
    // The player's tutorial step (UserData "tutorial"); 0 when unknown.
    std::function<int()> playerTutorial;
    // Attack power of every owned unit (UnitDataManager::AttackPowerValue); empty when none.
    std::function<std::vector<float>()> unitAttackPowers;
    // Content-open flags of the player by key ("character_story", "pvp", ...).
    std::function<int(std::string_view key)> playerContentOpen;

    // UnitDataManager::SpineSetSkin_1 (figure, spine id, link). Unset: spine ids up to 119999 take
    // "Char_1", or "Char_2" when linked.
    std::function<void(engine::SkeletonAnimation* figure, int spineId, int link)> spineSetSkin1;

    // Other screens and services the switch touches.
    std::function<void()> saveEditedDeck;  // CardInvenSceneManager::DeackSave
    std::function<void()> endDialogue;     // DialogueManager::DialogueEnd
    // DialogueManager::Dialogue_On: plays a dialogue and calls `onEnd` when it ends.
    std::function<void(int dialogueId, std::function<void()> onEnd)> dialogueOn;
    std::function<void()> clearTutorial2;               // the player's tutorial2 := 0
    std::function<void()> tutorialProgress;             // UserDataManager::TutorialProgress, no callback
    std::function<void()> clearPlayedAreas;             // last main-story area, battle and ready areas
    std::function<void()> resetBattleRepeat;            // BattleDataManager repeat flag and counts
    std::function<void()> chatReconnect;                // P_Chat::Connect unless connected
    std::function<void(bool battle)> chatSceneChanged;  // depth, position, background mode
    std::function<void()> chatLogOut;                   // ChatManager::LogOut
    std::function<void()> platformSignOut;              // platform sign-in: sign out and clear
    std::function<void(bool on)> systemChatSetActive;   // ChatManager::goChatSystem

    // The quick-move bar and the top information bar.
    std::function<void()> quickMoveInitCheckIcon;
    std::function<void()> quickMoveMyRoomCheckIcon;
    std::function<void(const std::string& target)> quickMoveButtonImage;
    std::function<void(const std::string& target)> topInfoUpdate;
    std::function<void()> topInfoBackButton;
    std::function<void()> topInfoProfileButton;

    // The asset loader.
    std::function<engine::Routine()> skillLoad;  // LoadAssetManager::SkillLoad
    std::function<void()> loadReset;             // LoadAssetManager::LoadReset
    std::function<void()> bundleWaitingInit;     // BundleWatingCtr::init

    // Scene-like popups that CloseScenePopup closes when their screen still exists.
    std::function<void()> closeGacha;    // ProduceScene_Manager: SceneMove off the back list, DestroyGacha
    std::function<void()> closeShop;     // ShopSceneManager: Click_Back_Button off the back list, DestroyShop
    std::function<void()> closeExplore;  // ExploreScene_Manager::Click_Back_Button of "PF_Explore(Clone)"

    // Go-to jumps (DeepMove). The lobby's actions after "MainScene" opens, by name ("OpenGateAction",
    // "Click_Inventory", "ExeMainStoryStartBtn", "ClickSupply", "DungeonPopup"); the quick-move
    // bar's ("Click_Equ_Gacha", "Click_Shop"); the explore page's switch (true: simulator room, false:
    // lost library) on the page just made; the real dungeon's station once its scene opens.
    std::function<void(const std::string& action)> lobbyAction;
    std::function<void(const std::string& action)> quickMoveAction;
    std::function<void(engine::GameObject* page, bool simulatorRoom)> explorePage;
    std::function<void(int stationId)> realDungeonStation;
    // Whether the player's area list holds `areaId` with its first mission value above 0.
    std::function<bool(int areaId)> playerAreaCleared;
};
