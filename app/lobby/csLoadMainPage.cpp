#include "app/lobby/csLoadMainPage.h"

#include <memory>
#include <string>

#include "app/lobby/LobbySync.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "boot/ServerCall.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/ClassRegistry.h"
#include "engine/platform/PlayerPrefs.h"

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
    if (!s_ins) s_ins = engine::GameObject::FindObjectOfType<csLoadMainPage>();
    return s_ins;
}

void csLoadMainPage::release() { s_ins = nullptr; }

void csLoadMainPage::Awake() {
    // The page sits on the scene's "UI Root"; while the scene before is still being taken down, a
    // look-up by name could find that scene's root.
    uiRoot_ = gameObject()->name() == "UI Root" ? gameObject() : engine::GameObject::Find("UI Root");
    anchorCenter_ = engine::FindChild(uiRoot_, "AnchorCenter");
    anchorBottomRight_ = engine::FindChild(uiRoot_, "AnchorBottomRight");
    anchorBottomLeft_ = engine::FindChild(uiRoot_, "AnchorBottomLeft");
    anchorTopLeft_ = engine::FindChild(uiRoot_, "AnchorTopLeft");
    anchorTop_ = engine::FindChild(uiRoot_, "AnchorTop");
    mainBtns_ = engine::FindChild(anchorCenter_, "MainBtns");
    gatePage_ = engine::FindChild(anchorCenter_, "Gate_Page");
    if (engine::GameObject* check = engine::FindChild(anchorCenter_, "MainBtns/buttonExploration/Check_Icon")) {
        check->SetActive(false);
    }
    if (engine::GameObject* dialogue = engine::FindChild(anchorCenter_, "DialogueSubPanel")) dialogue->SetActive(false);
    if (engine::GameObject* guildSupply = engine::FindChild(anchorTop_, "SmallSupplyInfo/buttonGuildSupply")) {
        guildSupply->SetActive(false);
    }
    if (SceneManager* scenes = SceneManager::Ins()) (void)scenes->ContrainUIRoot(uiRoot_);
    bannerIndex = 1;
}

void csLoadMainPage::Start() {
    state_ = State::Starting;
    StartCoroutine(CoStartUp());
}

void csLoadMainPage::OnDestroy() {
    if (s_ins == this) s_ins = nullptr;
}

engine::Transform* csLoadMainPage::GetCampaignTrn() const {
    engine::GameObject* button = engine::FindChild(anchorCenter_, "MainBtns/buttonCamaign");
    return button ? button->transform() : nullptr;
}

engine::Routine csLoadMainPage::CoStartUp() {
    if (!engine::PlayerPrefs::HasKey("Current_deck_no")) engine::PlayerPrefs::SetInt("Current_deck_no", 1);
    SceneManager* scenes = SceneManager::Ins();
    if (scenes) {
        if (scenes->hooks.clearPlayedAreas) scenes->hooks.clearPlayedAreas();
        scenes->s_currentScene = "MainScene";
    }

    co_await CoServerCommunicationIntegration();

    UserDataManager* users = UserDataManager::Ins();
    contentOpen.reset();
    if (users) contentOpen = users->ContentOpen();
    if (scenes) {
        scenes->ReSetAnchorTopLeft(anchorTopLeft_);
        scenes->ReSetAnchorBottomRight(anchorBottomRight_);
        scenes->ReSetAnchorBottomLeft(anchorBottomLeft_);
    }
    ShowSupplySlotNotices();
    // The main buttons come in with the page (their entrance motion is the buttons' own).
    if (mainBtns_) mainBtns_->SetActive(true);
    if (scenes) scenes->CompleteToLoadScene();
    isTodayFirst = users && users->p_attendance_data && users->p_attendance_data->receiveGoods == 0;
    state_ = State::Ready;
}

engine::Routine csLoadMainPage::CoServerCommunicationIntegration() {
    UserDataManager* users = UserDataManager::Ins();
    if (!users) co_return;
    co_await RunServerCall(lobby::LobbySyncCall(*users, {}));
}

void csLoadMainPage::ShowSupplySlotNotices() {
    UserDataManager* users = UserDataManager::Ins();
    if (!users || !users->userData) return;
    // Every notice that falls due is kept; each one after the first opens when the one before closes,
    // since the popup manager shows one such popup at a time.
    std::vector<std::string> due;
    for (const SupplySlotNotice& notice : kSupplySlotNotices) {
        if (users->userData->player_level > notice.aboveLevel && !engine::PlayerPrefs::HasKey(notice.storedKey)) {
            engine::PlayerPrefs::SetInt(notice.storedKey, 1);
            due.emplace_back(notice.messageKey);
        }
    }
    if (!due.empty()) StartCoroutine(CoSupplySlotNotices(std::move(due)));
}

engine::Routine csLoadMainPage::CoSupplySlotNotices(std::vector<std::string> messageKeys) {
    for (const std::string& key : messageKeys) {
        auto closed = std::make_shared<bool>(false);
        // A notice asked for while another popup is open is asked for again on the next frame.
        for (;;) {
            PopUpManager* popups = PopUpManager::Instance();
            if (!popups) co_return;
            if (popups->displayerPopup_NonButton1ReadyToTouch(TextTranslator::GetText("SUPPLYSLOTOPEN"),
                                                              TextTranslator::GetText(key),
                                                              [closed](engine::GameObject*) { *closed = true; })) {
                break;
            }
            co_yield nullptr;
        }
        while (!*closed) co_yield nullptr;
        co_yield nullptr;  // the touched popup is gone by the next frame
    }
}

void RegisterLobbyClasses() {
    engine::ComponentRegistry::Global().Register<csLoadMainPage>("csLoadMainPage");
}
