// The gate page: five gates to the timed and daily contents, opened from the exploration button.
#include "app/lobby/LobbyGate.h"
#include "app/lobby/LobbyServices.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace {

using engine::GameObject;

// Title gradient and effect of a gate, open or locked.
void ColourTitle(GameObject* title, bool open) {
    // A missing title or label is passed over, so a gate without one needs no check by the caller.
    auto* label = title ? title->GetComponent<engine::UILabel>() : nullptr;
    if (!label)
        return;
    label->applyGradient = true;
    label->gradientTop =
        open ? engine::Color{0.863f, 0.929f, 1.0f, 1.0f} : engine::Color{0.475f, 0.545f, 0.616f, 1.0f};
    label->gradientBottom =
        open ? engine::Color{0.529f, 0.675f, 0.878f, 1.0f} : engine::Color{0.239f, 0.31f, 0.408f, 1.0f};
    label->effectStyle = open ? engine::UILabel::Effect::None : engine::UILabel::Effect::Shadow;
}

// CoGateAppear makes each of these transparent and then fades in the gates of its own entrance
// table. The two lists must name the same gates, or one left out there stays invisible.
constexpr const char* kGates[] = {"Buttons/Supply_Button", "Buttons/Cultivation_Button",
                                  "Buttons/Simul_Room_Button", "Buttons/Lost_Library_Button",
                                  "Buttons/Dungeon_Button"};

}  // namespace

// The exploration button is switched off here and on again by CoGateAppear after its first wait,
// so a second click cannot start the entrance twice in that time. The page is filled and shown
// first; the entrance then takes its alpha down to 0.
void csLoadMainPage::ClickExploration(GameObject* button) {
    if (auto& hook = lobby::Services().clickEffect)
        hook(button, true);
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->On_BackButton();
    // The same name is handed to BackOff in CloseGatePage; the two strings must stay equal.
    BackOn("CloseGatePage", [](csLoadMainPage* me, GameObject* go) { me->CloseGatePage(go); });
    engine::kit::SetCollider(Center("MainBtns/buttonExploration"), false);
    DisplayGatePage();
    StartCoroutine(CoGateAppear());
}

// Opens the page without the click effect or the entrance, so the page stays at the full alpha
// that DisplayGatePage gives it.
void csLoadMainPage::OpenGateAction() {
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->On_BackButton();
    BackOn("CloseGatePage", [](csLoadMainPage* me, GameObject* go) { me->CloseGatePage(go); });
    DisplayGatePage();
}

void csLoadMainPage::DisplayGatePage() {
    // GestureStep treats an open sub page as blocked, so swipes do not change the main unit behind
    // the gates.
    isSubPageOpen = true;
    // Runs before the page is shown, so that it appears with its counts and locks already written.
    SetGateState();
    engine::kit::SetCollider(Center("MainBG"), true);
    // The lobby buttons are switched on here even when the entrance follows; in that case
    // CoGateAppear calls HideLobbyButtons afterwards.
    for (const char* path :
         {"buttonMail", "buttonShelter", "buttonEvent", "buttonInventory", "buttonShop", "TAP/buttonBanner",
          "TAP/buttonSideStory", "buttonDMission", "MainBtns", "TAP"}) {
        engine::kit::Show(Center(path), true);
    }
    if (contentOpen && contentOpen->simulator_room == 1)
        engine::kit::Show(Top("SupplyClockIcon_Panel"), true);
    if (SceneManager* scenes = SceneManager::Ins()) {
        scenes->SystemChatSetActive(true);
        engine::kit::Show(scenes->topInfo_Moonkindle.get(), true);
        engine::kit::Show(scenes->quickMoveSetPanel.get(), true);
    }
    engine::kit::Show(gatePage_, true);
    // Needed because CloseGatePage leaves the page faded to 0.
    engine::kit::SetWidgetAndPanelAlpha(gatePage_, 1.0f);
}

engine::Routine csLoadMainPage::CoGateAppear() {
    InitGameManager* master = InitGameManager::Ins();
    // The back key is off only for the first wait of 0.3 seconds; the gates are still entering
    // when it works again.
    if (master)
        master->BackKeyWork = false;
    engine::kit::SetWidgetAndPanelAlpha(gatePage_, 0.0f);
    for (const char* gate : kGates)
        engine::kit::SetWidgetAndPanelAlpha(Gate(gate), 0.0f);
    HideLobbyButtons();
    co_await engine::WaitForSeconds{0.3f};
    if (master)
        master->BackKeyWork = true;
    engine::kit::SetCollider(Center("MainBtns/buttonExploration"), true);
    engine::kit::FadePanelOrWidget(gatePage_, 1.0f, 0.2f);
    co_await engine::WaitForSeconds{0.1f};
    struct Entrance {
        const char* gate;
        float offset, fade, wait;
    };
    // The waits overlap the slides: the last gate starts 0.1 + 0.1 + 0.1 + 0.05 = 0.35 seconds
    // after the first, while each slide takes 0.3.
    constexpr Entrance kEntrances[] = {
        {"Buttons/Supply_Button", 200, 0.5f, 0.1f},      {"Buttons/Cultivation_Button", 200, 0.3f, 0.1f},
        {"Buttons/Simul_Room_Button", -100, 0.3f, 0.1f}, {"Buttons/Lost_Library_Button", -100, 0.3f, 0.05f},
        {"Buttons/Dungeon_Button", 100, 0.3f, 0.0f},
    };
    for (const Entrance& entrance : kEntrances) {
        if (GameObject* gate = Gate(entrance.gate)) {
            // The resting place must be read before the shift, as it is the target of the slide. A
            // gate resting at x = -150 with an offset of 200 starts at 50 and moves back to -150.
            const engine::Vector3 place = gate->transform()->localPosition();
            gate->transform()->SetLocalPosition({place.x + entrance.offset, place.y, place.z});
            engine::DOLocalMove(gate->transform(), place, 0.3f)->SetEase(engine::Ease::OutSine);
            engine::kit::FadePanelOrWidget(gate, 1.0f, entrance.fade);
        }
        if (entrance.wait > 0)
            co_await engine::WaitForSeconds{entrance.wait};
    }
}

// Gathers the records into GateInputs, lets ComputeGates apply the rules and writes the view onto
// the page. The lock step hides the badges of closed rooms, and the badge lines below agree with
// it because a closed room's badge is false.
void csLoadMainPage::SetGateState() {
    checkSupplyInfo();
    SetGateEventIcons();
    SetGateLockState();
    UserDataManager* users = UserDataManager::Ins();
    InitGameManager* master = InitGameManager::Ins();
    const lobby::LobbyServices& services = lobby::Services();
    lobby::GateInputs in;
    // Without user data the level is 0, which still gives the lowest slot count, so the label
    // reads 0 of 2 when no user manager exists either.
    in.playerLevel = users && users->userData ? users->userData->player_level : 0;
    in.runningSupplies = users ? static_cast<int>(users->data_p_Supplyinfo_List.size()) : 0;
    if (contentOpen)
        in.open = *contentOpen;
    in.quests = master ? &master->data_r_quest_list : nullptr;
    if (services.dailyQuest)
        in.daily = services.dailyQuest();
    // Without a scene manager the day stays at the Sunday default of GateInputs.
    if (SceneManager* scenes = SceneManager::Ins())
        in.today = scenes->server_Time.DayOfWeek();
    const lobby::GateView view = lobby::ComputeGates(in);

    engine::kit::SetLabel(gatePage_, "Buttons/Supply_Button/Titlebox/Count", view.supplyCount);
    engine::kit::SetLabel(gatePage_, "Buttons/Simul_Room_Button/Titlebox/Count",
                          lobby::GateCountLabel(view.simulator, view.simulatorLocked));
    engine::kit::Show(Gate("Buttons/Simul_Room_Button/Check_Icon"), view.simulatorBadge);
    engine::kit::SetLabel(gatePage_, "Buttons/Lost_Library_Button/Titlebox/Count",
                          lobby::GateCountLabel(view.library, view.libraryLocked));
    engine::kit::Show(Gate("Buttons/Lost_Library_Button/Check_Icon"), view.libraryBadge);
    if (view.explorationBadge)
        engine::kit::Show(Center("MainBtns/buttonExploration/Check_Icon"), true);
    engine::kit::SetLabel(gatePage_, "Buttons/Dungeon_Button/Icon/Count",
                          lobby::GateCountLabel(view.dungeon, view.dungeonLocked));
    for (int i = 0; i < 4; ++i) {
        engine::kit::Show(Gate("Buttons/Dungeon_Button/Table/Item" + std::to_string(i)), view.dayMarkers[i]);
    }
    // Laid out after the markers are switched, since the arrangement depends on which items are
    // visible.
    if (auto* table = engine::kit::Widget<engine::UITable>(gatePage_, "Buttons/Dungeon_Button/Table")) {
        table->Reposition();
    }
    // Each name ends with a line break. On a day without dungeons the text is empty and clears
    // what the label held before.
    std::string list;
    for (const r_quest* quest : view.todaysDungeons)
        list += TextTranslator::GetText(quest->quest_name_tk) + "\n";
    engine::kit::SetLabel(gatePage_, "Buttons/Dungeon_Button/Dungeon_List_Txt", list);
}

void csLoadMainPage::SetGateEventIcons() {
    const lobby::LobbyServices& services = lobby::Services();
    SceneManager* scenes = SceneManager::Ins();
    const engine::DateTime now = scenes ? scenes->server_Time : engine::DateTime();
    struct Badge {
        lobby::GateEvent event;
        const char* path;
        const char* icon;
    };
    const Badge badges[] = {
        {lobby::GateEvent::SIMULATOR_ROOM, "Buttons/Simul_Room_Button/EventIcon", "SIMU_EVENT_ICON"},
        {lobby::GateEvent::LOST_LIBRARY, "Buttons/Lost_Library_Button/EventIcon", "LIB_EVENT_ICON"},
        {lobby::GateEvent::DUNGEON, "Buttons/Dungeon_Button/EventIcon", "DUNGEON_EVENT_ICON"},
    };
    for (const Badge& badge : badges) {
        GameObject* icon = Gate(badge.path);
        // Without the gateEvent service a default window is used in place of an answer.
        const lobby::EventWindow window =
            services.gateEvent ? services.gateEvent(badge.event) : lobby::EventWindow{};
        engine::kit::Show(icon, window.running);
        // The remaining time and the sprite are written only for a running event, so a hidden icon
        // keeps its old text until its event runs again.
        if (!window.running || !icon)
            continue;
        if (services.eventRemainText)
            engine::kit::SetLabel(icon, "Label", services.eventRemainText(now, window.end));
        if (auto* sprite = engine::kit::Widget<engine::UISprite>(icon, "Icon"))
            sprite->SetSpriteName(badge.icon);
    }
}

void csLoadMainPage::SetGateLockState() {
    SceneManager* scenes = SceneManager::Ins();
    struct Lock {
        const char* gate;
        int flag;
        int condition;
        const char* title;  // none: no title colouring
        bool hidesBadge;
    };
    const p_content_open open = contentOpen.value_or(p_content_open{});
    const Lock locks[] = {
        {"Buttons/Simul_Room_Button", open.simulator_room, 7, "Titlebox/Title", true},
        {"Buttons/Lost_Library_Button", open.lost_library, 8, "Titlebox/Title", true},
        {"Buttons/Dungeon_Button", open.dungeon, 9, "Icon/Title", false},
        {"Buttons/Cultivation_Button", open.produce, 19, nullptr, false},
        {"Buttons/Supply_Button", open.supply, 12, nullptr, false},
    };
    for (const Lock& lock : locks) {
        GameObject* gate = Gate(lock.gate);
        const bool isOpen = lock.flag != 0;
        engine::kit::Show(engine::kit::Child(gate, "Lock"), !isOpen);
        if (!isOpen) {
            // Badges are only taken away here; showing them is left to SetGateState, which knows
            // the remaining entries.
            if (lock.hidesBadge)
                engine::kit::Show(engine::kit::Child(gate, "Check_Icon"), false);
            if (scenes)
                engine::kit::SetLabel(gate, "Lock/Txt", scenes->GetContentsConditionTxt(lock.condition));
        }
        // Done for open gates as well, so a title greyed earlier gets its bright colours back once
        // the content opens.
        if (lock.title)
            ColourTitle(engine::kit::Child(gate, lock.title), isOpen);
    }
}

void csLoadMainPage::CloseGatePage(GameObject*) {
    engine::kit::Show(Gate("Buttons/Effect_Root"), false);
    BackOff("CloseGatePage");
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->Off_BackButton();
    // Cleared before the fade starts, so this flag no longer holds back GestureStep while the page
    // is still disappearing.
    isSubPageOpen = false;
    ShowLobbyButtons();
    // Hiding the page and the popup check wait for the end of the fade. Both paths below share
    // this step, so a page with nothing to fade is still hidden, at once.
    auto closed = engine::kit::WhileAlive(this, [](csLoadMainPage* me) {
        engine::kit::Show(me->GatePage(), false);
        me->OnPoupCheck();
    });
    if (auto fade = engine::kit::FadePanelOrWidget(gatePage_, 0.0f, 0.2f)) {
        fade->OnComplete(closed);
    } else {
        closed();
    }
}
