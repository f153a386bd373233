// The lobby page of "MainScene": binds the page's objects when it is made, then on its first enabled
// frame runs the start-up: the stored deck number, the synchronisation call, the supply slot
// notices, the figures, the banners, the scene hand-off, the tutorial or greeting, the popup chain,
// the badges and the button handlers. Other screens reach it through Ins(); none means no lobby.
//
// Its operations are spread over files by concern:
//   csLoadMainPage.cpp      creation and the start-up
//   LobbyButtons.cpp        the button handlers, badges, locks, sliding buttons, character view
//   LobbyGatePage.cpp       the gate page
//   LobbyFigures.cpp        the main unit figures, voices and gestures
//   LobbyPresentation.cpp   the banner rotation and the main buttons' entrance
//   LobbySupply.cpp         the small supply panel and the supply page
//   LobbyPopups.cpp         the start-up popup chain, the banner's event, the mailbox
//   LobbyTutorialRun.cpp    the lobby tutorials
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/lobby/LobbyTutorials.h"
#include "app/scene/ScreenCtr.h"
#include "data/player/p_content_open.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

enum class SwipeDirection { Left = 0, Right = 1 };
enum class SupplyInfoState { HIDE = 0, APPEAR = 1 };

class csLoadMainPage : public ScreenCtr<csLoadMainPage> {
  public:
    enum class State { Created, Starting, Ready };

    // The page kept in the shared field; when empty, the loaded scene is searched once.
    static csLoadMainPage* Ins();
    static void release();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Routine CoServerCommunicationIntegration();
    engine::Transform* GetCampaignTrn() const;
    engine::GameObject* GatePage() const { return gatePage_; }
    engine::GameObject* anchorCenter() const { return anchorCenter_; }

    State state() const { return state_; }

    std::optional<p_content_open> contentOpen;
    bool isSubPageOpen = false;
    bool isTodayFirst = false;
    bool isLobbyButtonsHidden = false;
    int bannerIndex = 0;
    // Whether the start-up's tutorial step started a lobby tutorial.
    bool tutorialRunning = false;
    // The world map's continent panel controller on "PF_ContinentPanel" (none until attached).
    engine::Ref<engine::Component> continentPanelCtr;
    // The lobby's equipment information popup ("EquipInfo"): the item icons of the lobby's screens
    // open it for a tapped piece.
    engine::Ref<engine::GameObject> equipInfo;

    // ---- buttons and navigation ----
    void ContentOpenCheck();
    void HideLobbyButtons();
    void ShowLobbyButtons();
    void ClickMail(engine::GameObject* touched);
    void ClickShelter(engine::GameObject* touched);
    void ClickEvent(engine::GameObject* touched);
    void ClickBanner(engine::GameObject* touched);
    void ClickShop(engine::GameObject* touched);
    void Click_Inventory(engine::GameObject* touched);
    void ClickInventoryButton(engine::GameObject* touched);
    void ClickDailyMission(engine::GameObject* touched);
    void ClickMainStoryStart(engine::GameObject* button);
    void ExeMainStoryStartBtn();
    void ClickPvP(engine::GameObject* button);
    void ClickDungeon(engine::GameObject* button);
    void ClickSideStory(engine::GameObject* button);
    void ClickIncubate(engine::GameObject* touched);
    void MoveIncubateScene(int unused);
    void ClickSimulatorRoom(engine::GameObject* touched);
    void ClickLostLibrary(engine::GameObject* touched);
    void MoveDungeonScene(engine::GameObject* touched);
    void ClickGateEventIcon(engine::GameObject* touched);
    void ClickCharacterView(engine::GameObject* touched);
    void On_Box_Collider();
    void Off_Box_Collider();
    void RefreshCheckIcon();
    void CheckShelter();
    void checkIncubate();
    void CheckEvent();
    void CheckInventoyBtnIcon();
    void CheckDailyMissionIcon();
    // The sum of the owned units' attack power, written to "TAP/Scouter/Label".
    void TotalAttackPower();
    // Loads a scene through the scene manager (screens not built yet open this way).
    void OpenSceneByName(const std::string& scene);
    // Whether a lobby button carries the grey lock look.
    bool IsLocked(engine::GameObject* button) const;

    // ---- gate page ----
    void ClickExploration(engine::GameObject* button);
    void OpenGateAction();
    void DisplayGatePage();
    engine::Routine CoGateAppear();
    void SetGateState();
    void SetGateEventIcons();
    void SetGateLockState();
    void CloseGatePage(engine::GameObject* touched);

    // ---- supply shortcuts ----
    void InitSupplySlotLock();
    void InitSmallSupplyTable();
    void checkSupplyInfo();
    void ClickSupply(engine::GameObject* touched);
    void ClickSupplyClock(engine::GameObject* touched);
    void SupplyClose(engine::GameObject* touched);
    void Reset_Small_Supply();
    void ComepleteSupplyAll();
    SupplyInfoState supplyInfoState = SupplyInfoState::HIDE;
    bool isSupplyIconTouch = false;
    float supplyInfoShowX = 0.0f;
    float supplyIconHideX = 0.0f;
    float supplyIconShowX = -800.0f;
    float supplyInfoHideX = -1600.0f;
    std::vector<engine::Ref<engine::GameObject>> smallSupplyButtons;

    // ---- figures and gestures ----
    void MainUnitSetting();
    void OnTouchMainUnit(engine::GameObject* touched);
    engine::Routine CoChangeMainUnit(SwipeDirection direction);
    void OnMainBgChar();
    void PlayGreetingVoice();
    std::vector<engine::GameObject*> mainUnitObjList;
    std::vector<engine::SkeletonAnimation*> mainUnitSkeletonList;
    int mainUnitIndex = 0;
    bool isMainUnitMoving = false;
    int lastVoiceId = 0;
    float touchStartX = 65536.0f;

    // ---- banners and entrance ----
    engine::Routine CoBannerRoll();
    engine::Routine CoMainButtonAppear();
    std::vector<int> bannerIds;

    // ---- popups and mail ----
    void OnPoupCheck();
    engine::Routine CoMakeObj();
    void MailBack(engine::GameObject* touched);
    void Turn_On_Mail_Page();
    engine::Routine CoSimpleGetMail();

    // ---- tutorials ----
    bool TutorialProgress();
    void TutorialType();
    // The third phase of the unit-purchase tutorial with the campaign guide hooks.
    void TutorialDeckSetting();
    // Runs one lobby tutorial entry.
    void RunTutorial(const lobby::LobbyTutorial& tutorial);

  private:
    engine::Routine CoStartUp();
    void ShowSupplySlotNotices();
    engine::Routine CoSupplySlotNotices(std::vector<std::string> messageKeys);
    void SetSideStoryBanner();
    void HandOffMoveState();
    void RefreshBadges();
    void BindClickHandlers();
    void LockLobbyButton(engine::GameObject* button, int conditionKind);
    void SupplyPanelShow();
    void SupplyPanelHide();
    engine::Routine CoMainStoryStart(engine::GameObject* button);
    engine::Routine CoExeMainStoryStart();
    // Attaches the continent panel when it is not yet; whether it is there now.
    bool FindContinentPanel();
    void CloseCampaignPanel(bool slideButtons);
    void GestureStep();
    void ChooseAndPlayVoice(int unitId, bool stopEvenWithoutRows);
    void OpenScene(const std::string& scene, std::function<void()> onLoaded = {});
    engine::GameObject* Center(std::string_view path) const;
    engine::GameObject* Top(std::string_view path) const;
    engine::GameObject* Gate(std::string_view path) const;
    void HoldBackKey(bool held);

    State state_ = State::Created;
    engine::GameObject* uiRoot_ = nullptr;
    engine::GameObject* anchorCenter_ = nullptr;
    engine::GameObject* anchorBottomRight_ = nullptr;
    engine::GameObject* anchorBottomLeft_ = nullptr;
    engine::GameObject* anchorTopLeft_ = nullptr;
    engine::GameObject* anchorTop_ = nullptr;
    engine::GameObject* mainBtns_ = nullptr;
    engine::GameObject* gatePage_ = nullptr;
    std::vector<engine::GameObject*> lockedButtons_;
    bool campaignOpening_ = false;
    bool backKeyHeld_ = false;  // the back key is off while the continent panel opens
};

// Registers the lobby's components by class name.
void RegisterLobbyClasses();
