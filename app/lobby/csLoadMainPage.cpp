#include "app/lobby/csLoadMainPage.h"

#include <memory>
#include <string>

#include "app/lobby/Help_Popup_Ctr.h"
#include "app/lobby/LobbyServices.h"
#include "app/lobby/LobbySync.h"
#include "app/lobby/MainButtonEffectRect.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "boot/AndroidSystemUi.h"
#include "boot/ServerCall.h"
#include "data/NotificationManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace lobby {
LobbyServices& Services() {
    static LobbyServices services;
    return services;
}
}  // namespace lobby

namespace {

csLoadMainPage* s_ins = nullptr;

// The supply slots that open with the player's level, in the order their notices are shown.
struct SupplySlotNotice {
    int aboveLevel;
    const char* storedKey;
    const char* messageKey;
};
constexpr SupplySlotNotice kSupplySlotNotices[] = {
    {39, "Supply3UnRock", "SUPPLYSLOTOPEN2TO3"},
    {59, "Supply4UnRock", "SUPPLYSLOTOPEN3TO4"},
};

}  // namespace

csLoadMainPage* csLoadMainPage::Ins() {
    if (!s_ins)
        s_ins = engine::GameObject::FindObjectOfType<csLoadMainPage>();
    return s_ins;
}

void csLoadMainPage::release() {
    s_ins = nullptr;
}

engine::GameObject* csLoadMainPage::Center(std::string_view path) const {
    return engine::kit::Child(anchorCenter_, path);
}
engine::GameObject* csLoadMainPage::Top(std::string_view path) const {
    return engine::kit::Child(anchorTop_, path);
}
engine::GameObject* csLoadMainPage::Gate(std::string_view path) const {
    return engine::kit::Child(gatePage_, path);
}

void csLoadMainPage::Awake() {
    // The page sits on the scene's "UI Root"; while the scene before is still being taken down, a
    // look-up by name could find that scene's root.
    uiRoot_ = gameObject()->name() == "UI Root" ? gameObject() : engine::GameObject::Find("UI Root");
    anchorCenter_ = engine::kit::Child(uiRoot_, "AnchorCenter");
    anchorBottomRight_ = engine::kit::Child(uiRoot_, "AnchorBottomRight");
    anchorBottomLeft_ = engine::kit::Child(uiRoot_, "AnchorBottomLeft");
    anchorTopLeft_ = engine::kit::Child(uiRoot_, "AnchorTopLeft");
    anchorTop_ = engine::kit::Child(uiRoot_, "AnchorTop");
    mainBtns_ = Center("MainBtns");
    gatePage_ = Center("Gate_Page");
    equipInfo = engine::Ref<engine::GameObject>(Center("EquipInfo"));
    if (engine::GameObject* check = Center("MainBtns/buttonExploration/Check_Icon"))
        check->SetActive(false);
    if (engine::GameObject* dialogue = Center("DialogueSubPanel"))
        dialogue->SetActive(false);
    if (engine::GameObject* guildSupply = Top("SmallSupplyInfo/buttonGuildSupply"))
        guildSupply->SetActive(false);
    if (engine::GameObject* effects = Gate("Buttons/Effect_Root"))
        effects->SetActive(false);
    // The gate names, set once.
    const std::pair<const char*, const char*> gateNames[] = {
        {"Buttons/Supply_Button/Txt", "GATE_SUPPLY_TXT"},
        {"Buttons/Cultivation_Button/Txt", "GATE_INCUBATE_TXT"},
        {"Buttons/Simul_Room_Button/Txt", "GATE_SIMULATOR_TXT"},
        {"Buttons/Lost_Library_Button/Txt", "GATE_LIBRARY_TXT"},
    };
    for (const auto& [path, key] : gateNames) {
        if (auto* label = engine::kit::Widget<engine::UILabel>(gatePage_, path)) {
            label->SetText("「" + TextTranslator::GetText(key) + "」");
        }
    }
    FindContinentPanel();
    if (SceneManager* scenes = SceneManager::Ins())
        (void)scenes->ContrainUIRoot(uiRoot_);
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get(); bar && bar->goCharacterView) {
        engine::UIEventListener::Get(bar->goCharacterView)->onClick = engine::kit::WhileAlive(
            this, [](csLoadMainPage* me, engine::GameObject* go) { me->ClickCharacterView(go); });
    }
    bannerIndex = 1;
}

void csLoadMainPage::Start() {
    // The continent panel is shown and at once hidden again, so that it has woken; while the scene is
    // being made, its objects are not active yet and showing it would wake nothing.
    if (engine::GameObject* continent = Center("PF_ContinentPanel")) {
        continent->SetActive(true);
        continent->SetActive(false);
    }
    state_ = State::Starting;
    StartCoroutine(CoStartUp());
}

void csLoadMainPage::Update() {
    GestureStep();
}

void csLoadMainPage::OnDestroy() {
    // A continent chosen while the panel still opened leaves the lobby before the opening's end: the
    // back key comes back with the lobby's going, as it would have at that end.
    if (backKeyHeld_)
        HoldBackKey(false);
    mainUnitSkeletonList.clear();
    if (s_ins == this)
        s_ins = nullptr;
}

engine::Transform* csLoadMainPage::GetCampaignTrn() const {
    engine::GameObject* button = Center("MainBtns/buttonCamaign");
    return button ? button->transform() : nullptr;
}

engine::Routine csLoadMainPage::CoStartUp() {
    if (!engine::PlayerPrefs::HasKey("Current_deck_no"))
        engine::PlayerPrefs::SetInt("Current_deck_no", 1);
    SceneManager* scenes = SceneManager::Ins();
    lobby::LobbyServices& services = lobby::Services();
    if (scenes) {
        if (scenes->hooks.clearPlayedAreas)
            scenes->hooks.clearPlayedAreas();
        scenes->s_currentScene = "MainScene";
    }
    // A story-book battle's type left behind would make a later main-story victory post no stars.
    if (services.clearStoryBattle)
        services.clearStoryBattle();
    if (PrefabManager* prefabs = PrefabManager::Ins()) {
        prefabs->LoadMainScenePrefab();
        prefabs->LoadSupplyScenePrefab();
    }
    if (services.mailCheckNew)
        services.mailCheckNew();

    co_await CoServerCommunicationIntegration();

    UserDataManager* users = UserDataManager::Ins();
    contentOpen.reset();
    if (users)
        contentOpen = users->ContentOpen();
    InitSupplySlotLock();
    if (scenes && scenes->hooks.quickMoveMyRoomCheckIcon)
        scenes->hooks.quickMoveMyRoomCheckIcon();
    if (services.eventInit)
        services.eventInit();
    StartCoroutine(CoBannerRoll());
    if (scenes) {
        scenes->ReSetAnchorTopLeft(anchorTopLeft_);
        scenes->ReSetAnchorBottomRight(anchorBottomRight_);
        scenes->ReSetAnchorBottomLeft(anchorBottomLeft_);
    }
    ShowSupplySlotNotices();
    SetSideStoryBanner();
    MainUnitSetting();
    Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get();
    if (bar)
        bar->AppearSetting();
    if (users) {
        users->Check_p_myroom_Res_Full_Time([](int minutes) {
            if (NotificationManager* notifications = NotificationManager::Ins())
                notifications->AddMyRoomNotification(minutes);
        });
    }
    supplyInfoShowX = -460.0f;
    supplyIconHideX = -460.0f;
    HandOffMoveState();
    // The main buttons come in with the page.
    if (mainBtns_)
        mainBtns_->SetActive(true);
    StartCoroutine(CoMainButtonAppear());
    InitSmallSupplyTable();
    // A switch away from the lobby asked for while the synchronisation ran is not this scene's load.
    if (scenes && (scenes->s_nextScene.empty() || scenes->s_nextScene == SceneManager::S_MAIN_SCENE)) {
        scenes->CompleteToLoadScene();
    }

    tutorialRunning = false;
    if (UserDataManager::TUTORIAL_ENABLE && users && users->userData && users->userData->tutorial != 0) {
        tutorialRunning = TutorialProgress();
    } else {
        PlayGreetingVoice();
        if (SoundManager* sound = SoundManager::Instance())
            sound->StartCoroutine(sound->PlayBGM(921002));
    }
    if (scenes && scenes->goChat)
        scenes->goChat->SetActive(true);
    if (services.initDungeonPopup)
        services.initDungeonPopup();
    isTodayFirst = users && users->p_attendance_data && users->p_attendance_data->receiveGoods == 0;
    if (!tutorialRunning)
        OnPoupCheck();
    RefreshBadges();
    if (bar && bar->goCharacterView) {
        engine::UIEventListener::Get(bar->goCharacterView)->onClick = engine::kit::WhileAlive(
            this, [](csLoadMainPage* me, engine::GameObject* go) { me->ClickCharacterView(go); });
    }
    TotalAttackPower();
    engine::Debug::LogDebug("csLoadMainPage: total attack power shown");
    AndroidSystemUi::HideSystemBars();
    engine::Debug::LogDebug("csLoadMainPage: system bars hidden");
    BindClickHandlers();
    ContentOpenCheck();
    state_ = State::Ready;
}

engine::Routine csLoadMainPage::CoServerCommunicationIntegration() {
    UserDataManager* users = UserDataManager::Ins();
    if (!users)
        co_return;
    // A refusal is offered again from the network popup like a lost reply, a few times; then the
    // lobby goes on with what it holds.
    for (int refused = 0;;) {
        auto outcome = std::make_shared<ServerCallResult::Outcome>(ServerCallResult::Outcome::Success);
        // Named: GCC 12 destroys a temporary of an awaited expression twice (here the callback's
        // shared outcome with it).
        ServerCall call =
            lobby::LobbySyncCall(*users, [outcome](const ServerCallResult& r) { *outcome = r.outcome; });
        co_await RunServerCall(std::move(call));
        const auto& popup = ServerCallHooks::Ins().retry_popup;
        if (*outcome != ServerCallResult::Outcome::Failure || !popup)
            co_return;
        if (++refused >= lobby::kSyncTries) {
            ServerCallHooks::Popup(PopupText::Key("NETWORK_ERROR"));
            co_return;
        }
        auto touched = std::make_shared<bool>(false);
        popup([touched] { *touched = true; });
        // Named: GCC 12 destroys the captures of an awaited temporary twice.
        engine::WaitUntil untilTouched([touched] { return *touched; });
        co_await untilTouched;
    }
}

void csLoadMainPage::ShowSupplySlotNotices() {
    UserDataManager* users = UserDataManager::Ins();
    if (!users || !users->userData)
        return;
    // Every notice that falls due is kept; each one after the first opens when the one before closes,
    // since the popup manager shows one such popup at a time.
    std::vector<std::string> due;
    for (const SupplySlotNotice& notice : kSupplySlotNotices) {
        if (users->userData->player_level > notice.aboveLevel &&
            !engine::PlayerPrefs::HasKey(notice.storedKey)) {
            engine::PlayerPrefs::SetInt(notice.storedKey, 1);
            due.emplace_back(notice.messageKey);
        }
    }
    if (!due.empty())
        StartCoroutine(CoSupplySlotNotices(std::move(due)));
}

engine::Routine csLoadMainPage::CoSupplySlotNotices(std::vector<std::string> messageKeys) {
    for (const std::string& key : messageKeys) {
        auto closed = std::make_shared<bool>(false);
        // A notice asked for while another popup is open waits its turn.
        PopUpManager* popups = PopUpManager::Instance();
        if (!popups)
            co_return;
        popups->displayerPopup_NonButton1ReadyToTouch(TextTranslator::GetText("SUPPLYSLOTOPEN"),
                                                      TextTranslator::GetText(key),
                                                      [closed](engine::GameObject*) { *closed = true; });
        while (!*closed)
            co_yield nullptr;
        co_yield nullptr;  // the touched popup is gone by the next frame
    }
}

void csLoadMainPage::SetSideStoryBanner() {
    engine::GameObject* scouter = Center("TAP/Scouter");
    engine::GameObject* sideStory = Center("TAP/buttonSideStory");
    const lobby::LobbyServices& services = lobby::Services();
    const std::optional<int> first =
        services.firstSideStoryEvent ? services.firstSideStoryEvent() : std::nullopt;
    if (!first) {
        if (scouter)
            scouter->transform()->SetLocalPosition({0, -200, 0});
        if (sideStory) {
            sideStory->SetActive(false);
            if (auto* box = sideStory->GetComponent<engine::BoxCollider>())
                box->SetEnabled(false);
        }
        return;
    }
    if (scouter)
        scouter->transform()->SetLocalPosition({0, 0, 0});
    if (!sideStory)
        return;
    sideStory->SetActive(true);
    if (SceneManager* scenes = SceneManager::Ins()) {
        scenes->LoadNormalSprBundle(SceneManager::SprBundleKind::LOBBY_BANNER, *first,
                                    sideStory->GetComponent<engine::UISprite>(), true);
    }
}

void csLoadMainPage::HandOffMoveState() {
    SceneManager* scenes = SceneManager::Ins();
    if (!scenes)
        return;
    switch (scenes->moveState) {
        case 1:
            // The inventory page clears it when it opens.
            ClickInventoryButton(nullptr);
            break;
        case 2:
            scenes->moveState = 0;
            MoveDungeonScene(nullptr);
            break;
        case 3:
            scenes->moveState = 0;
            MoveIncubateScene(0);
            break;
        default:
            break;
    }
}

void csLoadMainPage::OpenScene(const std::string& scene, std::function<void()> onLoaded) {
    if (SceneManager* scenes = SceneManager::Ins())
        scenes->LoadScene(scene, std::move(onLoaded));
}

void RegisterLobbyClasses() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<csLoadMainPage>("csLoadMainPage");
    registry.Register<Topinfo_Moonkindle_Ctr>("Topinfo_Moonkindle_Ctr");
    registry.Register<Help_Popup_Ctr>("Help_Popup_Ctr");
    registry.Register<Help_Button_Ctr>("Help_Button_Ctr");
    registry.Register<MainButtonEffectRect>("MainButtonEffectRect");
}
