// What the back-key check reads and does outside the holder: the popup, dialogue, nickname and scene
// state of the frame and the actions that close or leave them. The scene and popup modules fill these
// in; tests script them. An empty hook reads as false / zero / empty and does nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct BackKeyEnvironment {
    // Input and player state.
    std::function<bool()> backKeyDown;    // Escape pressed down this frame
    std::function<int()> playerTutorial;  // UserData::tutorial

    // Engine objects by name in the running scenes ("pfPopUpMsg(Clone)", ...); when empty, the
    // engine's own search.
    std::function<bool(std::string_view name)> objectExists;

    // Scene manager.
    std::function<bool()> connectionWaitActive;  // SceneManager::connectionWait is active
    std::function<bool()> accountCallOnItsWay;   // AccountCallsOnTheirWay() > 0
    std::function<bool()> switchingScenes;       // SceneManager::loadingCheck
    std::function<bool()> stateIsLoading;        // SceneManager::smstate == LOADING
    std::function<std::string()> currentScene;   // SceneManager::s_currentScene
    std::function<size_t()> backActionCount;     // SceneManager::BackButtonList
    std::function<bool()> backActionsDisabled;   // SceneManager::isBackButtonNotAble
    std::function<void()> runLastBackAction;     // the last entry of BackButtonList, with no object
    std::function<void()> sceneBackButton;       // SceneManager::BackButton; empty when none is set
    std::function<std::vector<std::string>()> sceneTopPanelChildren;  // SceneManager::topPanel
    std::function<void()> moveBack;                                   // SceneManager::MoveBack

    // The holder's screen-root objects; when empty, the holder reads and closes its own objects.
    std::function<std::vector<std::string>()> topPanelChildren;  // children of topPanelObject
    std::function<void()> destroyLastTopPanelChild;              // detach, then destroy
    std::function<bool()> connectionWaitAtRest;                  // connectionWaitObject at local y 0

    // Popup manager.
    std::function<bool()> popupOpen;                             // PopUpManager::popupObject is set
    std::function<void()> destroyPopup;                          // PopUpManager::DestroyPopup
    std::function<void(std::string_view name)> closeWithEffect;  // DestoryPopupWithEffect on that object
    std::function<void(int soundId)> playSound;
    // PopUpManager::displayerPopup_ReadyToTouch with no listener, then "pfPopUpMsg(Clone)" on "TOP_GUI".
    std::function<void(const std::string& text)> showTouchMessage;
    // PopUpManager::PopUp_YesORNoForGameExit with its yes handler.
    std::function<void(const std::string& text, std::function<void()> onYes)> openQuitPrompt;

    // Other screens.
    std::function<bool()> dialogueRunning;   // DialogueManager::PF_Dialogue active at local x 0
    std::function<void()> skipDialogue;      // DialogueManager::Click_SkipButton with no button
    std::function<bool()> nicknameOpen;      // NickNameCtr::GetISNickNamePopupOpne
    std::function<void()> battleResultBack;  // BattleResultCtr::BackKeyAction
    std::function<void()> dictionaryBack;    // Dictionary_Page_Ctr::BackButtonEvent with no object
};

// What one back-key check did.
enum class BackKeyAction {
    None,                // precondition not met or no row applied
    ClosedMessagePopup,  // "pfPopUpMsg(Clone)" with the closing effect
    ClosedCommonPopup,   // "pfCommonPopup(Clone)"
    DestroyedPopup,      // the popup manager's open popup, at once
    NoticeKept,          // maintenance or new-version notice: cannot be closed
    ClosedBuyApPopup,
    ClosedBuyApResultPopup,
    SkippedDialogue,
    RanBackAction,
    BackActionsDisabled,
    Blocked,  // nickname screen open or scene manager loading
    SceneBackButton,
    BattleResult,
    Dictionary,
    ConnectionWaiting,  // connection wait panel at rest: nothing
    GachaResultWarning,
    TooltipKept,
    ClosedTopScreen,
    MovedBack,
    QuitPrompt,
};
