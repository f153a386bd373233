/*
 * Leads the player through three tutorials that end in starting a battle, all run by one step
 * machine. Each tutorial is a table that gives every step a move and the step after it; OnPopup
 * sets the first step and NextStep carries out one move per call. A move usually points a
 * highlight at a button of the live screen, and the touch on that highlight brings the next call.
 * The screens are reached only through the hooks that ScreenHooks fills. Steps that change the
 * scene end the run there, and a later popup picks the path up again at popupStep_.
 */
#include <algorithm>

#include "app/lobby/LobbyServices.h"
#include "app/lobby/QuickMoveSet_Ctr.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/scene/SceneManager.h"
#include "app/tutorial/TutorialSteps.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIPanel.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/cardinven/HeroDeckMainPage_Ctr.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/widgets/UnitCardCtr.h"
#include "world/map/AreaListPanelCtr.h"
#include "world/map/ContinentPanelCtr.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/StationPanelCtr.h"
#include "world/story/StoryTutorials.h"

using engine::GameObject;
using engine::Transform;
using namespace tutorial_steps;
using Move = BattlePathTutorialBase::Move;

namespace {

// The unit whose card the deck step shows, as long as the player owns it.
constexpr int kGuideUnitId = 112002;
constexpr float kLineHeight = 580.0f;

// The step's line: only the steps that speak have one.
int LineOf(Move move, int tutorialId) {
    switch (move) {
        case Move::START:
            return 1;
        case Move::DECKSETTING_INFO:
            return 2;
        case Move::BATTLE_PATH_1:
            return 3;
        case Move::QUICKMENU_EXPLAIN1:
            // Line numbers count within one tutorial: the third speaks its second line here, while
            // the first uses 2 for its deck step.
            return tutorialId == BattlePath3Tutorial::kTutorialId ? 2 : 0;
        default:
            return 0;
    }
}

// Lets the hooks pass on a missing object as a null target instead of reading its transform.
Transform* Of(GameObject* go) {
    return go ? go->transform() : nullptr;
}

MainStorySceneManager* Story() {
    return MainStorySceneManager::Ins();
}

// Null until the story scene has its ready-to-battle object, so the battle start hooks do nothing
// before then.
ReadyToBattleCtr* ReadyScreen() {
    MainStorySceneManager* story = Story();
    return story && story->readyToBattle ? story->readyToBattle->GetComponent<ReadyToBattleCtr>() : nullptr;
}

}  // namespace

// Binds the hooks to the real screens. Each lambda finds its manager when it is called, not here,
// because the steps cross scene changes and a pointer kept from setup would go stale. When a
// screen is absent, getters answer null and actions do nothing.
BattlePathTutorialBase::Hooks BattlePathTutorialBase::ScreenHooks() {
    Hooks h;
    h.fillGuideCard = [](GameObject* card) {
        UnitDataManager* units = UnitDataManager::Ins();
        auto* widget = card ? card->GetComponent<UnitCardCtr>() : nullptr;
        if (!units || !card)
            return false;
        // The card object may come without its controller, so one is added on first use and found
        // again afterwards.
        if (!widget)
            widget = card->AddComponent<UnitCardCtr>();
        // The first owned row of the guide unit fills the card. A player without that unit gets
        // false and the card is left unfilled.
        for (const p_unit& unit : units->p_Unit_List) {
            if (unit.unit_id != kGuideUnitId)
                continue;
            widget->Update_Player_R_Card(&unit, true);
            return true;
        }
        return false;
    };
    h.guideCardOnDeck = []() -> Transform* {
        CardInvenSceneManager* scene = CardInvenSceneManager::Ins();
        HeroDeckMainPage_Ctr* deck = scene ? scene->heroDeckMainPageCtr() : nullptr;
        return deck ? deck->TutorialCardTrn() : nullptr;
    };
    h.homeButton = []() -> Transform* {
        QuickMoveSet_Ctr* bar = QuickMoveSet_Ctr::Get();
        return bar ? bar->GetHomeButtonTrn() : nullptr;
    };
    h.menuButton = []() -> Transform* {
        QuickMoveSet_Ctr* bar = QuickMoveSet_Ctr::Get();
        return bar ? bar->GetMenuButtonTrn() : nullptr;
    };
    h.openMenu = [](GameObject* by) {
        if (QuickMoveSet_Ctr* bar = QuickMoveSet_Ctr::Get())
            bar->Click_Menu(by);
    };
    h.storyButtonInMenu = []() -> Transform* {
        QuickMoveSet_Ctr* bar = QuickMoveSet_Ctr::Get();
        return bar ? Of(engine::kit::Child(bar->menuObj.get(), "Back_Spr/Contents/Story_Btn")) : nullptr;
    };
    h.campaignButton = []() -> Transform* {
        csLoadMainPage* lobby = csLoadMainPage::Ins();
        return lobby ? lobby->GetCampaignTrn() : nullptr;
    };
    h.pressCampaign = [](GameObject* by) {
        if (csLoadMainPage* lobby = csLoadMainPage::Ins())
            lobby->ClickMainStoryStart(by);
    };
    h.firstContinentTag = []() -> Transform* {
        csLoadMainPage* lobby = csLoadMainPage::Ins();
        const auto& tag = lobby::Services().continentPanel.firstTag;
        // The lobby gives the tag through a service function that may not be set, so the function
        // and the panel are both checked before the call.
        return lobby && tag && lobby->continentPanelCtr ? tag(lobby->continentPanelCtr.get()) : nullptr;
    };
    h.openFirstContinent = [] {
        MainStorySceneManager* story = Story();
        if (story && story->continentPanelCtr)
            story->continentPanelCtr->StationOpen();
    };
    h.station = []() -> Transform* {
        MainStorySceneManager* story = Story();
        return story && story->stationPanelCtr ? story->stationPanelCtr->GetTutorialStationTrn() : nullptr;
    };
    h.openStationAreas = [] {
        MainStorySceneManager* story = Story();
        if (story && story->stationPanelCtr)
            story->stationPanelCtr->AreaOpenTutorial();
    };
    h.areaItem = [](int index) -> Transform* {
        MainStorySceneManager* story = Story();
        return story && story->areaListPanelCtr ? story->areaListPanelCtr->GetTutorialAreaListItemTrn(index)
                                                : nullptr;
    };
    h.selectArea = [](int index) {
        MainStorySceneManager* story = Story();
        if (story && story->areaListPanelCtr)
            story->areaListPanelCtr->ReadyToBattleOpenTutorial(index);
    };
    h.battleStart = []() -> Transform* {
        ReadyToBattleCtr* ready = ReadyScreen();
        return ready ? Of(ready->GetBattleStartButtonTrn()) : nullptr;
    };
    h.pressBattleStart = [] {
        if (ReadyToBattleCtr* ready = ReadyScreen())
            ready->ClickBattleStartButton(nullptr);
    };
    h.backButton = []() -> Transform* {
        Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get();
        return bar ? Of(bar->goBackButton) : nullptr;
    };
    h.closeEnhanceResult = [] {
        if (UnitInfoPageCtr* page = UnitInfoPageCtr::OfScene())
            page->CompleteOff();
    };
    h.closeEquipEnhance = [] {
        if (UnitInfoPageCtr* page = UnitInfoPageCtr::OfScene())
            page->TutorialBattlePath3Start();
    };
    h.runNewestBack = [] {
        SceneManager* scenes = SceneManager::Ins();
        if (!scenes || scenes->BackButtonList.empty())
            return;
        // Taken as a copy, so that an action that removes itself from BackButtonList does not
        // destroy the function while it is running. The hook itself removes nothing from the list.
        const BackAction newest = scenes->BackButtonList.back();
        if (newest.run)
            newest.run(nullptr);
    };
    h.backActionsWaiting = [] {
        SceneManager* scenes = SceneManager::Ins();
        return scenes && !scenes->BackButtonList.empty();
    };
    h.loadScene = [](const std::string& scene) {
        if (SceneManager* scenes = SceneManager::Ins())
            scenes->LoadScene(scene);
    };
    return h;
}

void BattlePathTutorialBase::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    auto find = [this](const char* path) { return engine::kit::Child(gameObject(), path); };
    homeButtonHighlight = find("Contents/HomeButton");
    backButtonHighlight = find("Contents/Backbutton");
    unitCard = find("Contents/PF_UnitCard_R");
    menuButtonHighlight = find("Contents/MenuButton");
    storyButtonHighlight = find("Contents/Story_Btn");
    campaignButtonHighlight = find("Contents/CampaignButton");
    continentHighlight = find("Contents/ContinentSelect");
    stationHighlight = find("Contents/StationSelect");
    areaHighlight = find("Contents/AreaSelect");
    battleStartHighlight = find("Contents/BattleStartButton");
    // Keeps the popup invisible until OnPopup has centred it and sets the alpha back to 1.
    if (panel)
        panel->SetAlpha(0);
}

void BattlePathTutorialBase::OnPopup() {
    transform()->SetLocalPosition({0, 0, 0});
    if (panel)
        panel->SetAlpha(1);
    // popupStep_ counts only when the current row belongs to this path; otherwise step_ keeps the
    // value it had.
    if (tutorial_.tutorial_id == path().tutorialId)
        step_ = popupStep_;
    // Another tutorial's row or a start step that names none of the steps would leave a cover with
    // nothing to touch.
    if (move() == Move::NONE)
        return CloseUnstarted();
    // The first step runs without a touch.
    NextStep(nullptr);
}

Move BattlePathTutorialBase::move() const {
    // The tables have 13 entries with index 0 unused, so any step outside 1 to 12 reads as NONE
    // instead of running past the array.
    return step_ >= 1 && step_ <= 12 ? path().moves[step_] : Move::NONE;
}

// Called only from the four moves for which LineOf gives a number, so the 0 of the silent steps is
// not passed on.
void BattlePathTutorialBase::Line(int order) {
    ShowGuideLine(order, kLineHeight);
}

// Places a highlight over its target and makes it the way on to the next step. The target is
// looked up at once even when `after` is positive; the delay holds back only the showing. Whatever
// creates the target must therefore have run before this call.
void BattlePathTutorialBase::Point(GameObject* highlight, const TransformGetter& target, float after) {
    Track(highlight, target ? target() : nullptr);
    if (after > 0) {
        Show(highlight, false);
        StartCoroutine(ShowAfter(highlight, after));
    } else {
        Show(highlight, true);
    }
    Advance(highlight);
}

// A step that leaves the scene (or starts the battle) takes its handler off: a second touch before
// the scene has changed must not load it, or press the start, again.
void BattlePathTutorialBase::Leave(GameObject* highlight) {
    engine::kit::OnClick(highlight, {});
}

engine::Routine BattlePathTutorialBase::ShowStationLater() {
    // The wait comes before Point, not as its `after`, because the continent has only just been
    // opened and the station should be looked up once the wait is over.
    co_await engine::WaitForSeconds{0.2f};
    Point(stationHighlight, hooks.station);
}

void BattlePathTutorialBase::NextStep(GameObject* touched) {
    // A touch while a line is still being typed only completes the line; the step stays the same
    // and needs another touch.
    if (isTyping()) {
        SkipTyping();
        return;
    }
    // The move is read before step_ goes forward, so the call acts on the step being left. On the
    // first path at step 4 it runs HOMEBUTTON_TOUCH and stores 5, and the next touch runs
    // HOMEMOVE.
    const Move now = move();
    if (now == Move::NONE)
        return;
    const Path& row = path();
    step_ = row.next[step_];
    const bool third = row.tutorialId == BattlePath3Tutorial::kTutorialId;
    switch (now) {
        case Move::START:
            Line(LineOf(now, row.tutorialId));
            Advance(goCollider);
            break;
        case Move::DECKSETTING_INFO:
            Click();
            if (unitCard) {
                if (hooks.fillGuideCard)
                    hooks.fillGuideCard(unitCard);
                // The card is filled, placed over its counterpart in the deck and scaled before it
                // is shown.
                Track(unitCard, hooks.guideCardOnDeck ? hooks.guideCardOnDeck() : nullptr);
                unitCard->transform()->SetLocalScale({1.425f, 1.425f, 1.425f});
                Show(unitCard, true);
            }
            Line(LineOf(now, row.tutorialId));
            break;
        case Move::BATTLE_PATH_1:
            Click();
            Show(unitCard, false);
            Line(LineOf(now, row.tutorialId));
            break;
        case Move::BACKBUTTON_TOUCH:
            if (!third)
                Click();
            Show(goCharacter, false);
            Point(backButtonHighlight, hooks.backButton);
            // The third path goes back at once, closing the equipment view first. The second only
            // points at the button here and goes back in BACKBUTTON_TOUCH2, after the touch.
            if (third) {
                if (hooks.closeEquipEnhance)
                    hooks.closeEquipEnhance();
                if (hooks.runNewestBack)
                    hooks.runNewestBack();
            }
            // START let the collider move the tutorial on. With its action emptied, the
            // highlighted button is what continues it.
            SetColliderAction({});
            break;
        case Move::BACKBUTTON_TOUCH2:
            Click();
            // The result view is closed before the back action runs. The back highlight stays up,
            // since the next step uses it once more.
            if (hooks.closeEnhanceResult)
                hooks.closeEnhanceResult();
            if (hooks.runNewestBack)
                hooks.runNewestBack();
            break;
        case Move::HOMEBUTTON_TOUCH:
            Click();
            // The second path arrives with the back highlight still showing and one more back
            // action to run. The first path has no back step and skips this.
            if (backButtonHighlight && backButtonHighlight->activeSelf()) {
                if (hooks.runNewestBack)
                    hooks.runNewestBack();
                Show(backButtonHighlight, false);
                engine::kit::OnClick(backButtonHighlight, {});
            }
            Show(goCharacter, false);
            Point(homeButtonHighlight, hooks.homeButton);
            SetColliderAction({});
            break;
        case Move::HOMEMOVE:
            // Step 5 leads to itself, so a further touch would load the scene again if the handler
            // stayed.
            Leave(homeButtonHighlight);
            if (hooks.loadScene)
                hooks.loadScene("MainScene");
            break;
        case Move::STORYBUTTON_TOUCH:
            // The target is found now, but the highlight appears 0.7 seconds later.
            Point(campaignButtonHighlight, hooks.campaignButton, 0.7f);
            Show(goCharacter, false);
            break;
        case Move::CONTINENT_TOUCH:
            Show(campaignButtonHighlight, false);
            engine::kit::OnClick(campaignButtonHighlight, {});
            // The campaign press has to come before Point, which asks for the continent tag at
            // once; the half second delays only the highlight.
            if (hooks.pressCampaign)
                hooks.pressCampaign(campaignButtonHighlight);
            Point(continentHighlight, hooks.firstContinentTag, 0.5f);
            SetDim(0);
            break;
        case Move::STORYSCENE_MOVE:
            // The first two paths come here from the continent highlight and the third from the
            // story button in the menu, so both handlers are taken off.
            Leave(continentHighlight);
            Leave(storyButtonHighlight);
            if (hooks.loadScene)
                hooks.loadScene("MainStoryScene");
            break;
        case Move::STATION_TOUCH:
            SetDim(0);
            Show(continentHighlight, false);
            // The continent is opened first because the station panel must be up before
            // ShowStationLater looks for the station.
            if (hooks.openFirstContinent)
                hooks.openFirstContinent();
            StartCoroutine(ShowStationLater());
            break;
        case Move::AREA_TOUCH: {
            Click();
            Show(stationHighlight, false);
            engine::kit::OnClick(stationHighlight, {});
            SetDim(0.5f);
            // The area list has to be open before Point asks for one of its items.
            if (hooks.openStationAreas)
                hooks.openStationAreas();
            const int index = row.areaIndex;
            // Point wants a getter without arguments, so the lambda binds the path's area index:
            // 0, 1 or 2 for the three paths.
            Point(
                areaHighlight, [this, index] { return hooks.areaItem ? hooks.areaItem(index) : nullptr; },
                row.areaDelay);
            break;
        }
        case Move::BATTLE_START:
            Click();
            // Selecting the area opens the ready screen on which the battleStart hook then looks
            // for its button. The index must be the one AREA_TOUCH highlighted.
            if (hooks.selectArea)
                hooks.selectArea(row.areaIndex);
            Show(areaHighlight, false);
            engine::kit::OnClick(areaHighlight, {});
            Point(battleStartHighlight, hooks.battleStart);
            break;
        case Move::BATTLE_MOVE:
            Leave(battleStartHighlight);
            // The third path clears its dimming and hides its own object before the battle start
            // is pressed.
            if (third) {
                SetDim(0);
                gameObject()->SetActive(false);
            }
            Click();
            if (hooks.pressBattleStart)
                hooks.pressBattleStart();
            break;
        case Move::QUICKMENU_EXPLAIN1:
            Click();
            Show(backButtonHighlight, false);
            engine::kit::OnClick(backButtonHighlight, {});
            // BACKBUTTON_TOUCH has already run one back action on this path; a second runs only if
            // one is still waiting.
            if (hooks.backActionsWaiting && hooks.backActionsWaiting() && hooks.runNewestBack)
                hooks.runNewestBack();
            Line(LineOf(now, row.tutorialId));
            // START's collider action was emptied at the back button, so it is set again for this
            // spoken step.
            Advance(goCollider);
            break;
        case Move::QUICKMENU_EXPLAIN2:
            Click();
            Show(goCharacter, false);
            Point(menuButtonHighlight, hooks.menuButton);
            SetColliderAction({});
            break;
        case Move::QUICKMENU_BUTTON_TOUCH:
            // The menu must open first, because the story button is looked up inside it.
            if (hooks.openMenu)
                hooks.openMenu(menuButtonHighlight);
            Show(menuButtonHighlight, false);
            engine::kit::OnClick(menuButtonHighlight, {});
            Point(storyButtonHighlight, hooks.storyButtonInMenu);
            break;
        case Move::NONE:
            break;
    }
    (void)touched;
}

// ---- the three paths -------------------------------------------------------------------------------

namespace {

using M = Move;
// From the lobby's story button on, the three share their steps (values 6 to 12 for the first two).
constexpr BattlePathTutorialBase::Path kPath1{
    BattlePathTutorial::kTutorialId,
    {M::NONE, M::START, M::DECKSETTING_INFO, M::BATTLE_PATH_1, M::HOMEBUTTON_TOUCH, M::HOMEMOVE,
     M::STORYBUTTON_TOUCH, M::STORYSCENE_MOVE, M::CONTINENT_TOUCH, M::STATION_TOUCH, M::AREA_TOUCH,
     M::BATTLE_START, M::BATTLE_MOVE},
    {0, 2, 3, 4, 5, 5, 8, 7, 7, 10, 11, 12, 12},
    0,
    0.1f};
// The `next` row is not in counting order: 6 leads to 8, 8 to 7, and 7 to itself. Steps 5, 7 and
// 12 repeat because they leave the scene or start the battle. No entry leads to 6 or 9, so those
// are reached only through popupStep_ once the lobby or the story scene is up. The last two values
// are the area index and the delay of its highlight; a change to `moves` must keep `next` in line
// with it.
constexpr BattlePathTutorialBase::Path kPath2{
    BattlePath2Tutorial::kTutorialId,
    {M::NONE, M::START, M::BACKBUTTON_TOUCH, M::BACKBUTTON_TOUCH2, M::HOMEBUTTON_TOUCH, M::HOMEMOVE,
     M::STORYBUTTON_TOUCH, M::STORYSCENE_MOVE, M::CONTINENT_TOUCH, M::STATION_TOUCH, M::AREA_TOUCH,
     M::BATTLE_START, M::BATTLE_MOVE},
    {0, 2, 3, 4, 5, 5, 8, 7, 7, 10, 11, 12, 12},
    1,
    0.2f};
// Its back-button step goes straight on to the menu's explanation; the story scene is reached
// through the main menu, not the lobby.
constexpr BattlePathTutorialBase::Path kPath3{
    BattlePath3Tutorial::kTutorialId,
    {M::NONE, M::START, M::BACKBUTTON_TOUCH, M::NONE, M::QUICKMENU_EXPLAIN1, M::QUICKMENU_EXPLAIN2,
     M::QUICKMENU_BUTTON_TOUCH, M::NONE, M::STORYSCENE_MOVE, M::STATION_TOUCH, M::AREA_TOUCH, M::BATTLE_START,
     M::BATTLE_MOVE},
    {0, 2, 4, 3, 5, 6, 8, 7, 8, 10, 11, 12, 12},
    2,
    0.3f};

}  // namespace

// The tables are constants, so the reference NextStep holds stays valid through the whole step.
const BattlePathTutorialBase::Path& BattlePathTutorial::path() const {
    return kPath1;
}
const BattlePathTutorialBase::Path& BattlePath2Tutorial::path() const {
    return kPath2;
}
// This path runs 1, 2, 4, 5, 6, 8 and, after the scene change, 9 to 12. Its slots 3 and 7 are
// NONE, so a popup that starts on one of them closes at once.
const BattlePathTutorialBase::Path& BattlePath3Tutorial::path() const {
    return kPath3;
}
