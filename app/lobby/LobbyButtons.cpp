// The lobby's buttons: what each touch opens, the content locks, the badges, the sliding of the
// buttons when a page opens over the lobby, the character view and the campaign entry.
#include <cmath>
#include <string>

#include "app/lobby/LobbyServices.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace {

using engine::GameObject;

// The badge is the button's child "Check_Icon". The state is written both ways, so the checks
// below can be run again at any time.
void ShowBadge(GameObject* button, bool on) {
    engine::kit::Show(engine::kit::Child(button, "Check_Icon"), on);
}

// Runs on the SoundManager's own coroutine, not on the page's; without a manager the touch is
// silent.
void Sfx() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlaySFX(922001, 1.0f));
}

// The hook is optional. Of the callers here, only the campaign entry passes true for mainButton.
void Click(GameObject* go, bool mainButton = false) {
    if (auto& hook = lobby::Services().clickEffect)
        hook(go, mainButton);
}

// A hook of its own, used for the daily mission and the dungeon buttons in place of the normal
// click effect.
void QuietClick(GameObject* go) {
    if (auto& hook = lobby::Services().quietClickEffect)
        hook(go);
}

// Shows the top bar's back button for a page opened over the lobby. Of the pages opened here, the
// campaign also takes it off again, in CloseCampaignPanel.
void BackButtonOn() {
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->On_BackButton();
}

void BackButtonOff() {
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->Off_BackButton();
}

// BackKeyWork sits on the InitGameManager and so is shared beyond this page; go through
// HoldBackKey to keep backKeyHeld_ in step with it.
void SetBackKey(bool on) {
    if (InitGameManager* master = InitGameManager::Ins())
        master->BackKeyWork = on;
}

}  // namespace

// Held is the opposite of working: true switches the back key off. Each hold needs its release,
// which both campaign coroutines make as their opening ends.
void csLoadMainPage::HoldBackKey(bool held) {
    backKeyHeld_ = held;
    SetBackKey(!held);
}

namespace {

// The x moves of the lobby buttons when they slide out (hide) and back (show).
struct Slide {
    // Looked up below the centre anchor with Center(); an entry whose object is absent is skipped.
    const char* path;
    float hideX, hideDelay, showX, showDelay;
};
// The moves are relative, so showX must be exactly -hideX, or a button would end up shifted after
// each round. Children of "TAP" have entries besides "TAP" itself and so travel twice as far: the
// banner goes -450 within its parent while the parent goes -450, 900 in all. The four main buttons
// come back in the reverse order of their leaving: the campaign button leaves first, with delay 0,
// and returns last, with 0.15.
constexpr Slide kSlides[] = {
    {"buttonMail", 150, 0, -150, 0},
    {"buttonDMission", 150, 0.05f, -150, 0.05f},
    {"buttonInventory", 150, 0.1f, -150, 0.1f},
    {"buttonShelter", 150, 0.15f, -150, 0.15f},
    {"buttonEvent", 150, 0.2f, -150, 0.2f},
    {"buttonShop", 150, 0.25f, -150, 0.25f},
    {"TAP/buttonBanner", -450, 0, 450, 0},
    {"TAP/buttonSideStory", -450, 0, 450, 0},
    {"TAP", -450, 0, 450, 0},
    {"MainBtns/buttonCamaign", 400, 0, -400, 0.15f},
    {"MainBtns/buttonExploration", 400, 0.05f, -400, 0.1f},
    {"MainBtns/buttonPvP", 600, 0.15f, -600, 0},
    {"MainBtns/buttonDungeon", 500, 0.1f, -500, 0.05f},
};

// The objects the character view hides and shows together.
constexpr const char* kInterface[] = {"buttonMail",      "buttonShelter",    "buttonEvent",
                                      "buttonInventory", "TAP/buttonBanner", "TAP/buttonSideStory",
                                      "buttonDMission",  "MainBtns",         "buttonShop"};

}  // namespace

// Compares object pointers, so it answers for exactly the objects given to LockLobbyButton.
bool csLoadMainPage::IsLocked(GameObject* button) const {
    return std::find(lockedButtons_.begin(), lockedButtons_.end(), button) != lockedButtons_.end();
}

// Locks by look and by handler: the button turns grey, and its touch shows the text for
// conditionKind instead of opening a page. Nothing here undoes the lock.
void csLoadMainPage::LockLobbyButton(GameObject* button, int conditionKind) {
    if (!button)
        return;
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    if (auto* sprite = button->GetComponent<engine::UIWidget>())
        sprite->SetColor(grey);
    // The labels are widgets with their own colour and are greyed one by one; a button without one
    // of them is fine.
    for (const char* child : {"Label", "subTxt"}) {
        if (auto* label = engine::kit::Widget<engine::UIWidget>(button, child))
            label->SetColor(grey);
    }
    engine::kit::Show(engine::kit::Child(button, "Lock/Notice"), false);
    engine::kit::Show(engine::kit::Child(button, "Lock"), false);
    // Assigning onClick replaces the handler the button had, so binding the button again later
    // would open the page despite the lock. The lambda captures only the number, not the page, and
    // therefore does not depend on the page's lifetime.
    engine::UIEventListener::Get(button)->onClick = [conditionKind](GameObject*) {
        SceneManager* scenes = SceneManager::Ins();
        PopUpManager* popups = PopUpManager::Instance();
        if (scenes && popups)
            popups->displayerPopup_ReadyToTouch(scenes->GetContentsConditionTxt(conditionKind));
    };
    // ContentOpenCheck may run more than once; the test keeps each button in the list a single
    // time.
    if (!IsLocked(button))
        lockedButtons_.push_back(button);
}

// Reads contentOpen before the tutorial switch is tested, because ClickDungeon and the character
// view use it whether or not locks are on. Without a UserDataManager the value from before is
// kept.
void csLoadMainPage::ContentOpenCheck() {
    UserDataManager* users = UserDataManager::Ins();
    if (users)
        contentOpen = users->ContentOpen();
    if (!UserDataManager::TUTORIAL_ENABLE || !contentOpen)
        return;
    // Kind 4 is also the one ClickDungeon asks for when it refuses a touch, so the two must be
    // changed together.
    if (contentOpen->dungeon_new < 1)
        LockLobbyButton(Center("MainBtns/buttonDungeon"), 4);
    // The supply clock is no button to grey out: it is hidden altogether.
    if (contentOpen->supply == 0)
        engine::kit::Show(Top("SupplyClockIcon_Panel"), false);
    if (contentOpen->simulator_room == 0)
        LockLobbyButton(Center("MainBtns/buttonExploration"), 2);
    if (contentOpen->pvp < 1)
        LockLobbyButton(Center("MainBtns/buttonPvP"), 20);
}

// Center, Top and Gate are the three roots the paths start from. Handlers get the touched object,
// which is how several buttons can share one, as the supply slots do.
void csLoadMainPage::BindClickHandlers() {
    // Run here and dropped: each click it binds reaches this only while it stands.
    const auto bind = [this](GameObject* go, void (csLoadMainPage::*fn)(GameObject*)) {
        engine::kit::BindClick(go, this, fn);
    };
    bind(Center("buttonMail"), &csLoadMainPage::ClickMail);
    bind(Center("buttonShelter"), &csLoadMainPage::ClickShelter);
    bind(Center("buttonEvent"), &csLoadMainPage::ClickEvent);
    bind(Center("TAP/buttonBanner"), &csLoadMainPage::ClickBanner);
    for (const char* slot : {"SmallSupplyInfo/buttonSupply_01", "SmallSupplyInfo/buttonSupply_02",
                             "SmallSupplyInfo/buttonSupply_03", "SmallSupplyInfo/buttonSupply_04"}) {
        bind(Top(slot), &csLoadMainPage::ClickSupply);
    }
    bind(Center("buttonInventory"), &csLoadMainPage::Click_Inventory);
    bind(Center("buttonShop"), &csLoadMainPage::ClickShop);
    bind(Top("SupplyClockIcon_Panel"), &csLoadMainPage::ClickSupplyClock);
    bind(Center("buttonDMission"), &csLoadMainPage::ClickDailyMission);
    bind(Center("MainBtns/buttonCamaign"), &csLoadMainPage::ClickMainStoryStart);
    bind(Center("MainBtns/buttonExploration"), &csLoadMainPage::ClickExploration);
    bind(Center("MainBtns/buttonPvP"), &csLoadMainPage::ClickPvP);
    bind(Center("MainBtns/buttonDungeon"), &csLoadMainPage::ClickDungeon);
    bind(Gate("Buttons/Supply_Button"), &csLoadMainPage::ClickSupply);
    bind(Gate("Buttons/Cultivation_Button"), &csLoadMainPage::ClickIncubate);
    bind(Gate("Buttons/Simul_Room_Button"), &csLoadMainPage::ClickSimulatorRoom);
    bind(Gate("Buttons/Lost_Library_Button"), &csLoadMainPage::ClickLostLibrary);
    bind(Gate("Buttons/Dungeon_Button"), &csLoadMainPage::MoveDungeonScene);
    bind(Center("TAP/buttonSideStory"), &csLoadMainPage::ClickSideStory);
    bind(Top("SmallSupplyInfo/Dumy_Box"), &csLoadMainPage::SupplyClose);
    // The event icons sit inside gate buttons but have a handler of their own, so touching one
    // opens the event page and not the gate.
    for (const char* icon : {"Buttons/Simul_Room_Button/EventIcon", "Buttons/Lost_Library_Button/EventIcon",
                             "Buttons/Dungeon_Button/EventIcon"}) {
        bind(Gate(icon), &csLoadMainPage::ClickGateEventIcon);
    }
}

// Runs all the badge checks in one go. The mail check and the quick move check are hooks and are
// left out when not set.
void csLoadMainPage::RefreshBadges() {
    lobby::LobbyServices& services = lobby::Services();
    if (services.mailCheckNew)
        services.mailCheckNew();
    CheckEvent();
    checkSupplyInfo();
    checkIncubate();
    CheckInventoyBtnIcon();
    if (SceneManager* scenes = SceneManager::Ins(); scenes && scenes->hooks.quickMoveInitCheckIcon) {
        scenes->hooks.quickMoveInitCheckIcon();
    }
    CheckShelter();
    RefreshCheckIcon();
    CheckDailyMissionIcon();
}

// Without a hook the badge is switched off, not left as it was; the event, inventory and daily
// mission checks follow the same rule.
void csLoadMainPage::RefreshCheckIcon() {
    const auto& hook = lobby::Services().shopCheckIcon;
    ShowBadge(Center("buttonShop"), hook && hook());
}

// Asks no source: the shelter badge is simply switched off at every refresh, as the cultivation
// badge is in checkIncubate.
void csLoadMainPage::CheckShelter() {
    ShowBadge(Center("buttonShelter"), false);
}

void csLoadMainPage::checkIncubate() {
    ShowBadge(Gate("Buttons/Cultivation_Button"), false);
}

void csLoadMainPage::CheckEvent() {
    const auto& hook = lobby::Services().eventRewardWaiting;
    ShowBadge(Center("buttonEvent"), hook && hook());
}

// The hook gives a count, and the badge shows from 1 upwards. Click_Inventory runs this again
// through the callback it hands to the inventory.
void csLoadMainPage::CheckInventoyBtnIcon() {
    const auto& hook = lobby::Services().newInventoryCount;
    ShowBadge(Center("buttonInventory"), hook && hook() > 0);
}

void csLoadMainPage::CheckDailyMissionIcon() {
    const auto& hook = lobby::Services().dailyMissionReward;
    ShowBadge(Center("buttonDMission"), hook && hook());
}

// Each unit's power loses its fraction before it is added: 10.9 and 20.9 give 30, not 31. Without
// the hook the label shows a total of 0.
void csLoadMainPage::TotalAttackPower() {
    long long total = 0;
    if (SceneManager* scenes = SceneManager::Ins(); scenes && scenes->hooks.unitAttackPowers) {
        for (float power : scenes->hooks.unitAttackPowers())
            total += static_cast<long long>(std::trunc(power));
    }
    if (auto* label = engine::kit::Widget<engine::UILabel>(anchorCenter_, "TAP/Scouter/Label")) {
        label->SetText(engine::FormatNumber(total, "N0"));
    }
    // The fade starts from 0 at every call, so the whole "TAP" group blinks in again whenever the
    // total is refreshed.
    if (auto* tap = engine::kit::Widget<engine::UIWidget>(anchorCenter_, "TAP")) {
        tap->SetAlpha(0.0f);
        engine::DOFade(tap, 1.0f, 0.3f);
    }
}

// The flag matters because the moves are relative: a second run would push the buttons out by the
// same distance again.
void csLoadMainPage::HideLobbyButtons() {
    if (isLobbyButtonsHidden)
        return;
    isLobbyButtonsHidden = true;
    for (const Slide& slide : kSlides) {
        GameObject* go = Center(slide.path);
        if (!go)
            continue;
        // Finishes a slide still under way so that the new one starts from its end. A mail button
        // resting at x = 300 and caught at 380 on its way out first jumps to 450, and the -150 of
        // ShowLobbyButtons then brings it back to exactly 300.
        engine::DOComplete(go->transform());
        engine::DOLocalMoveX(go->transform(), slide.hideX, 0.3f)->SetRelative().SetDelay(slide.hideDelay);
    }
    // The list may be empty or hold a null at this index, as when no figure was loaded; the
    // buttons slide all the same.
    if (mainUnitIndex < static_cast<int>(mainUnitSkeletonList.size()) &&
        mainUnitSkeletonList[mainUnitIndex]) {
        engine::DOFade(mainUnitSkeletonList[mainUnitIndex], 0.0f, 0.3f);
    }
}

// Undoes HideLobbyButtons and does nothing unless that ran before, so closing a page that never
// slid the buttons leaves them in place.
void csLoadMainPage::ShowLobbyButtons() {
    if (!isLobbyButtonsHidden)
        return;
    isLobbyButtonsHidden = false;
    for (const Slide& slide : kSlides) {
        GameObject* go = Center(slide.path);
        if (!go)
            continue;
        engine::DOComplete(go->transform());
        engine::DOLocalMoveX(go->transform(), slide.showX, 0.3f)->SetRelative().SetDelay(slide.showDelay);
    }
    if (mainUnitIndex < static_cast<int>(mainUnitSkeletonList.size()) &&
        mainUnitSkeletonList[mainUnitIndex]) {
        // The figure starts to return 0.1 s after the first buttons.
        engine::DOFade(mainUnitSkeletonList[mainUnitIndex], 1.0f, 0.3f)->SetDelay(0.1f);
    }
}

void csLoadMainPage::ClickMail(GameObject*) {
    Sfx();
    StartCoroutine(CoMakeObj());
}

void csLoadMainPage::ClickShelter(GameObject* touched) {
    Click(touched);
    BackButtonOn();
    const auto& hook = lobby::Services().openShelter;
    if (hook)
        hook();
}

// The callback reads the event badge again, and only if the page still stands when the event panel
// calls it.
void csLoadMainPage::ClickEvent(GameObject* touched) {
    Click(touched);
    if (const auto& hook = lobby::Services().popupEventMainPanel) {
        hook(engine::kit::WhileAlive(this, [](csLoadMainPage* me) { me->CheckEvent(); }), false);
    }
}

void csLoadMainPage::ClickShop(GameObject*) {
    SceneManager* scenes = SceneManager::Ins();
    const auto& hook = lobby::Services().openShop;
    // The shop is open already: a second touch keeps it as it is (closing it for another lost what
    // the player was doing there).
    if (scenes && scenes->popupState == ScenePopupState::SHOP)
        return;
    // The open popup is closed before popupState is set to SHOP, so the state written last is the
    // one the test above finds at the next touch.
    if (scenes) {
        scenes->CloseScenePopup();
        if (scenes->hooks.quickMoveButtonImage)
            scenes->hooks.quickMoveButtonImage("ShopScene");
        scenes->popupState = ScenePopupState::SHOP;
    }
    // The shop page itself is the shop's; without it the shop scene is loaded.
    if (!hook || !hook())
        OpenScene(SceneManager::S_SHOP_SCENE);
}

// Also usable from code: with no touched object, or one that is not active in the scene, it opens
// without a sound. An inventory that is already active is left alone.
void csLoadMainPage::Click_Inventory(GameObject* touched) {
    SceneManager* scenes = SceneManager::Ins();
    if (scenes && scenes->mainInventoryActive)
        return;
    if (touched && touched->activeInHierarchy())
        Sfx();
    if (scenes)
        scenes->CloseScenePopup();
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->GachaDepth(false);
    // What was new may have been seen: the badge and the bar are read again once it closes.
    engine::Ref<csLoadMainPage> self(this);
    const auto& hook = lobby::Services().openInventory;
    if (hook) {
        // The page may be gone when the inventory calls back, so the badge goes through a Ref; the
        // top bar is looked up afresh and updated either way.
        hook([self] {
            if (auto* me = self.get())
                me->CheckInventoyBtnIcon();
            if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
                bar->Update_Topinfo();
        });
    }
}

// The lighter way in: unlike Click_Inventory it closes no scene popup, does not touch the bar's
// gacha depth and leaves the badge alone.
void csLoadMainPage::ClickInventoryButton(GameObject* touched) {
    if (touched)
        Sfx();
    const auto& hook = lobby::Services().openInventory;
    if (hook) {
        hook([] {
            if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
                bar->Update_Topinfo();
        });
    }
}

// The lobby stays loaded under the mission page, so the background and the supply clock stop
// taking touches until On_Box_Collider gives them back.
void csLoadMainPage::ClickDailyMission(GameObject* touched) {
    QuietClick(touched);
    BackButtonOn();
    if (const auto& hook = lobby::Services().openDailyMission)
        hook();
    Off_Box_Collider();
    if (SceneManager* scenes = SceneManager::Ins())
        scenes->mcState = McState::QUEST;
}

// The counterpart of Off_Box_Collider. The daily mission badge is read again here, as its rewards
// may have changed in the meantime.
void csLoadMainPage::On_Box_Collider() {
    engine::kit::SetCollider(Center("MainBG"), true);
    engine::kit::SetCollider(Top("SupplyClockIcon_Panel"), true);
    CheckDailyMissionIcon();
}

void csLoadMainPage::Off_Box_Collider() {
    engine::kit::SetCollider(Center("MainBG"), false);
    engine::kit::SetCollider(Top("SupplyClockIcon_Panel"), false);
}

// The opening takes several frames. campaignOpening_ turns away further calls and the collider
// further touches; CoMainStoryStart resets both at its end.
void csLoadMainPage::ClickMainStoryStart(GameObject* button) {
    if (campaignOpening_)
        return;
    campaignOpening_ = true;
    engine::kit::SetCollider(button, false);
    StartCoroutine(CoMainStoryStart(button));
}

// Attaches once and keeps the component for later calls. False means not found yet, not an error:
// the campaign coroutine simply asks again in the next frame.
bool csLoadMainPage::FindContinentPanel() {
    if (continentPanelCtr)
        return true;
    const auto& attach = lobby::Services().continentPanel.attach;
    if (GameObject* panel = Center("PF_ContinentPanel"); panel && attach)
        continentPanelCtr = attach(panel);
    return static_cast<bool>(continentPanelCtr);
}

// Blocks the back key, registers its action and slides the buttons out first; only then does it
// wait for the panel and open it. All of that is undone by CloseCampaignPanel(true).
engine::Routine csLoadMainPage::CoMainStoryStart(GameObject* button) {
    // The button can be destroyed during the waits, so it is held by a Ref and read again at the
    // end.
    engine::Ref<GameObject> held(button);
    Click(button, true);
    isSubPageOpen = true;
    HoldBackKey(true);
    engine::Input::SetMultiTouchEnabled(true);
    BackButtonOn();
    BackOn("CloseCampaignPanel", [](csLoadMainPage* me, GameObject*) { me->CloseCampaignPanel(true); });
    HideLobbyButtons();
    const lobby::LobbyServices::ContinentPanel& panel = lobby::Services().continentPanel;
    // A lobby without the panel object will never have one: it does not wait for it.
    const bool panelExpected = panel.open && Center("PF_ContinentPanel");
    // Tries once per frame until the panel can be attached; when none is expected the loop is
    // never entered.
    while (panelExpected && !FindContinentPanel())
        co_yield nullptr;
    // Matches the length of one slide, not of the slowest button: the shop button starts 0.25 s
    // late and needs 0.55 s in all.
    co_await engine::WaitForSeconds{0.3f};
    if (panelExpected) {
        engine::Ref<engine::Component> shown = continentPanelCtr;
        co_await panel.open(shown.get(), true);
    } else {
        // Without the world map's panel the main story scene is loaded.
        const auto& hook = lobby::Services().openContinentPanel;
        if (!hook || !hook())
            OpenScene(SceneManager::S_MAIN_STORY_SCENE);
    }
    // Both branches come here, so the back key, the button and the flag are restored whether the
    // panel or the scene was opened.
    HoldBackKey(false);
    engine::kit::SetCollider(held.get(), true);
    campaignOpening_ = false;
}

void csLoadMainPage::ExeMainStoryStartBtn() {
    StartCoroutine(CoExeMainStoryStart());
}

// The way in without a button: the lobby buttons do not slide, there is no waiting, and the panel
// gets false as its second argument. The panel is looked for just once, and if it is not there the
// hook or the story scene takes over.
engine::Routine csLoadMainPage::CoExeMainStoryStart() {
    isSubPageOpen = true;
    HoldBackKey(true);
    engine::Input::SetMultiTouchEnabled(true);
    BackButtonOn();
    // Registered under another name than the campaign button's action; CloseCampaignPanel picks
    // the name to remove by its slideButtons argument.
    BackOn("CloseContinentPanel", [](csLoadMainPage* me, GameObject*) { me->CloseCampaignPanel(false); });
    const lobby::LobbyServices::ContinentPanel& panel = lobby::Services().continentPanel;
    if (panel.open && FindContinentPanel()) {
        engine::Ref<engine::Component> shown = continentPanelCtr;
        co_await panel.open(shown.get(), false);
    } else {
        const auto& hook = lobby::Services().openContinentPanel;
        if (!hook || !hook())
            OpenScene(SceneManager::S_MAIN_STORY_SCENE);
    }
    HoldBackKey(false);
}

// slideButtons tells which way the panel was opened: true for CoMainStoryStart, which slid the
// buttons out, false for CoExeMainStoryStart. It must match, or the wrong back action is removed.
// The panel component is kept, so the next opening need not attach it again.
void csLoadMainPage::CloseCampaignPanel(bool slideButtons) {
    const auto& close = lobby::Services().continentPanel.close;
    if (close && continentPanelCtr)
        close(continentPanelCtr.get());
    if (slideButtons)
        ShowLobbyButtons();
    SceneManager* scenes = SceneManager::Ins();
    if (scenes) {
        if (scenes->quickMoveSetPanel)
            scenes->quickMoveSetPanel->SetActive(true);
        BackOff(slideButtons ? "CloseCampaignPanel" : "CloseContinentPanel");
    }
    BackButtonOff();
    isSubPageOpen = false;
    // Several touches at once are allowed only while the panel is open; both openings switch them
    // on.
    engine::Input::SetMultiTouchEnabled(false);
}

// The collider goes off so that a second touch cannot ask for the scene again. It is not switched
// back on here, unlike the campaign button's; ClickSideStory does the same.
void csLoadMainPage::ClickPvP(GameObject* button) {
    engine::kit::SetCollider(button, false);
    OpenScene(SceneManager::S_ARENA_SCENE);
}

// An unread contentOpen counts as closed. The refusal comes before the click effect, so a closed
// dungeon gives only the notice.
void csLoadMainPage::ClickDungeon(GameObject* button) {
    // The lobby's dungeon button tests "dungeon_new" even with the locks switched off.
    if (!contentOpen || contentOpen->dungeon_new < 1) {
        SceneManager* scenes = SceneManager::Ins();
        PopUpManager* popups = PopUpManager::Instance();
        if (scenes && popups)
            popups->displayerPopup_ReadyToTouch(scenes->GetContentsConditionTxt(4));
        return;
    }
    QuietClick(button);
    // A station dungeon entered from here leads back to the lobby, even after one the story map opened.
    if (SceneManager* scenes = SceneManager::Ins())
        scenes->beforeDungeonScene = std::string(1, '0');
    // The hook returns whether it opened the popup; the dungeon scene is loaded when it is absent
    // or returns false.
    const auto& hook = lobby::Services().openDungeonPopup;
    if (!hook || !hook())
        OpenScene(SceneManager::S_REAL_DUNGEON_SCENE);
}

void csLoadMainPage::ClickSideStory(GameObject* button) {
    engine::kit::SetCollider(button, false);
    OpenScene(SceneManager::S_SIDE_STORY_SCENE);
}

// With the locks on, a closed or unread content ends the touch without effect or notice. With them
// off, contentOpen is not looked at, so null is fine.
void csLoadMainPage::ClickIncubate(GameObject* touched) {
    if (UserDataManager::TUTORIAL_ENABLE && (!contentOpen || contentOpen->produce == 0))
        return;
    Click(touched);
    MoveIncubateScene(0);
}

void csLoadMainPage::MoveIncubateScene(int) {
    OpenScene(SceneManager::S_INCUBATE);
}

// The gate's dungeon tests "dungeon", not the "dungeon_new" of the lobby button, and it goes
// straight to its scene without trying a popup.
void csLoadMainPage::MoveDungeonScene(GameObject* touched) {
    if (UserDataManager::TUTORIAL_ENABLE && (!contentOpen || contentOpen->dungeon == 0))
        return;
    QuietClick(touched);
    OpenScene(SceneManager::S_DUNGEON_SCENE);
}

namespace {
// Serves both gates, with simulatorRoom choosing the flag to test and the page to open. Here the
// click effect plays before the lock test, so a locked gate still answers the touch.
void OpenExplore(csLoadMainPage& page, GameObject* touched, bool simulatorRoom) {
    SceneManager* scenes = SceneManager::Ins();
    // An explore page that already exists makes the touch void, so a second one is not opened over
    // it.
    if (engine::GameObject::Find("PF_Explore(Clone)"))
        return;
    Click(touched);
    const int flag = !page.contentOpen ? 0
                     : simulatorRoom   ? page.contentOpen->simulator_room
                                       : page.contentOpen->lost_library;
    if (UserDataManager::TUTORIAL_ENABLE && flag == 0)
        return;
    BackButtonOn();
    if (scenes)
        scenes->popupState = ScenePopupState::EXPLORE;
    const auto& hook = lobby::Services().openExplorePage;
    if (!hook || !hook(simulatorRoom))
        page.OpenSceneByName(SceneManager::S_MAIN_STORY_SCENE);
}
}  // namespace

// Lets the free function OpenExplore reach OpenScene through the page it is given.
void csLoadMainPage::OpenSceneByName(const std::string& scene) {
    OpenScene(scene);
}

void csLoadMainPage::ClickSimulatorRoom(GameObject* touched) {
    OpenExplore(*this, touched, true);
}

void csLoadMainPage::ClickLostLibrary(GameObject* touched) {
    OpenExplore(*this, touched, false);
}

// All three gate icons lead to the same event page.
void csLoadMainPage::ClickGateEventIcon(GameObject*) {
    if (const auto& hook = lobby::Services().openEventPage)
        hook(862001);
}

// Switches the interface off and on when the bar's character view button is touched. Any other
// caller, or a missing bar, always gets the interface back, whatever its state was.
void csLoadMainPage::ClickCharacterView(GameObject* touched) {
    Sfx();
    Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get();
    SceneManager* scenes = SceneManager::Ins();
    GameObject* clock = Top("SupplyClockIcon_Panel");
    // Carries the outcome to the end of the method, where the top bar, the quick move panel and
    // the "TAP" group follow it.
    bool shown = true;
    auto showInterface = [&](bool clockShown) {
        engine::kit::SetCollider(Center("MainBG"), true);
        for (const char* path : kInterface)
            engine::kit::Show(Center(path), true);
        engine::kit::Show(clock, clockShown);
        if (scenes)
            scenes->SystemChatSetActive(true);
    };
    if (bar && touched == bar->goCharacterView) {
        // The mail button stands for the whole interface: its own active flag tells whether the
        // last touch hid it. It therefore has to remain in kInterface, or the toggle would stop
        // alternating.
        GameObject* mail = Center("buttonMail");
        if (mail && mail->activeSelf()) {
            engine::kit::SetCollider(Center("MainBG"), false);
            for (const char* path : kInterface)
                engine::kit::Show(Center(path), false);
            engine::kit::Show(clock, false);
            if (scenes)
                scenes->SystemChatSetActive(false);
            shown = false;
        } else {
            showInterface(contentOpen && contentOpen->simulator_room == 1);
        }
    } else {
        showInterface(contentOpen && contentOpen->supply == 1);
        engine::kit::Show(Top("ResearchIcon_Panel"), true);
    }
    if (scenes && scenes->topInfo_Moonkindle)
        scenes->topInfo_Moonkindle->SetActive(shown);
    if (scenes && scenes->quickMoveSetPanel)
        scenes->quickMoveSetPanel->SetActive(shown);
    // Hides the rest of the group too, such as the attack power label; kInterface names only the
    // two buttons inside it.
    engine::kit::Show(Center("TAP"), shown);
}
