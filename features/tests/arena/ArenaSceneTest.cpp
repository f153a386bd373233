// "ArenaScene" as its scene file builds it, driven through its pages' buttons against the
// development server: the start, the page switch, the renew lock, the ready screen's start and the
// roads on which a call does not go through.
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIInput.h"
#include "features/arena/ArenaBattlelogPages.h"
#include "features/arena/ArenaClasses.h"
#include "features/arena/ArenaMainPanel.h"
#include "features/arena/ArenaReadyToBattle.h"
#include "features/arena/ArenaTutorial.h"
#include "features/arena/ArenaWidgets.h"
#include "features/tests/arena/ArenaFixture.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/cardinven/DeckNameChangePopup.h"
#include "world/map/WorldEventServices.h"

namespace {

using arena_test::ArenaFixture;

class ArenaSceneTest : public ArenaFixture {
  protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        RegisterArenaClasses();
        r_area arenaArea;
        arenaArea.area_id = ArenaSceneManager::kArenaAreaId;
        arenaArea.area_type = r_area::AreaType::ARENA;
        InitGameManager::Ins()->data_r_area_list = {arenaArea};
        engine::PlayerPrefs::DeleteKey("RenewTime");
    }
    // The scene from its file; its start loads the arena unless `start` is off.
    ArenaSceneManager* OpenScene(bool start = true) {
        std::string error;
        EXPECT_TRUE(engine().scenes().LoadSceneNow("ArenaScene", &error)) << error;
        ArenaSceneManager* arena = ArenaSceneManager::Ins();
        EXPECT_NE(arena, nullptr);
        if (arena)
            arena->runStartFlow = start;
        SceneManager::Ins()->s_nextScene = "ArenaScene";  // the switch that loaded it
        Step();
        return arena;
    }
    ArenaSceneManager* OpenMain() {
        ArenaSceneManager* arena = OpenScene();
        EXPECT_TRUE(StepUntil([&] { return arena->GetSceneState() == ArenaSceneState::MAIN; }));
        EXPECT_TRUE(StepUntil([&] { return OpponentRows() > 0; }));
        return arena;
    }
    // The arena guide's row and its four pages' lines ("line 1" .. "line 4").
    static void SeedTutorialPages() {
        r_tutorial row;
        row.tutorial_id = ArenaSceneManager::kArenaTutorialId;
        InitGameManager::Ins()->RefTutorials = {row};
        for (int order = 1; order <= 4; ++order) {
            r_dialogue line;
            line.dialogue_id = ArenaSceneManager::kArenaTutorialId;
            line.order_number = order;
            line.dialogue_content = "line " + std::to_string(order);
            InitGameManager::Ins()->data_r_dialogue.push_back(line);
        }
    }
    // A scene switch asked for is only recorded (requestedScene): the lobby is not loaded here.
    static void HoldSceneSwitches() { SceneManager::Ins()->smstate = SceneLoadState::LOADING; }
    // A touched popup folds away over a few frames before the next can show.
    bool NoPopupLeft() {
        return StepUntil([] { return PopUpManager::Instance()->popupObject.get() == nullptr; });
    }
    int OpponentRows() {
        engine::GameObject* grid = engine::GameObject::Find("UI Root");
        grid = grid ? engine::kit::Child(grid, "ArenaMainPanel/OpponentList/ScrollView/Grid") : nullptr;
        return grid ? grid->transform()->childCount() : 0;
    }
    static bool Press(const std::string& path) {
        engine::GameObject* root = engine::GameObject::Find("UI Root");
        engine::GameObject* go = root ? engine::kit::Child(root, path) : nullptr;
        if (!go)
            return false;
        auto* listener = engine::UIEventListener::Get(go);
        if (!listener->onClick)
            return false;
        listener->onClick(go);
        return true;
    }
    static constexpr const char* kChallenge =
        "ArenaMainPanel/OpponentList/ScrollView/Grid/PF_OpponentListItem(Clone)/RightUI/ChallengeButton";
    static constexpr const char* kStart = "ArenaReadyToBattle/BottomPanel/Bg/BattleStartButton";
};

TEST_F(ArenaSceneTest, OpensOnTheMainPanelWithTheOfferedOpponents) {
    Serve();
    ArenaSceneManager* arena = OpenMain();
    engine::GameObject* root = arena->gameObject();
    EXPECT_EQ(OpponentRows(), 2);
    EXPECT_EQ(::arena::LabelText(root, "ArenaMainPanel/OpponentList/ArenaTiket/TiketCnt"), "05");
    EXPECT_EQ(::arena::LabelText(root, "ArenaMainPanel/Panel/WinRatio/Attack/Label"), "66.67%");
    EXPECT_EQ(::arena::LabelText(root, "ArenaMainPanel/Panel/WinRatio/Defence/Label"), "0.00%");
    EXPECT_EQ(SceneManager::Ins()->s_currentScene, "ArenaScene");  // the loading screen ended
}

// The arena's standing event: its icon shows while the event manager says it runs, and a tap opens the
// standing events' page; without one it stays hidden.
TEST_F(ArenaSceneTest, TheEventIconShowsTheRunningArenaEventAndOpensItsPage) {
    world::WorldEventServices& events = world::WorldEventServices::Ins();
    const world::WorldEventServices saved = events;
    bool running = true;
    int opened = 0;
    events.eventEnd = [&running](world::StandingEvent event) -> std::optional<engine::DateTime> {
        if (!running || event != world::StandingEvent::ARENA)
            return std::nullopt;
        return engine::DateTime(2099, 1, 1);
    };
    events.openStandingEventsPage = [&opened] { return ++opened > 0; };
    Serve();
    ArenaSceneManager* arena = OpenMain();
    engine::GameObject* icon = engine::kit::Child(arena->gameObject(), "ArenaMainPanel/Panel/EventIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_TRUE(Press("ArenaMainPanel/Panel/EventIcon"));
    EXPECT_EQ(opened, 1);
    running = false;
    auto* panel = engine::kit::Child(arena->gameObject(), "ArenaMainPanel")->GetComponent<ArenaMainPanel>();
    ASSERT_NE(panel, nullptr);
    panel->RefreshEventIcon();
    EXPECT_FALSE(icon->activeSelf());
    events = saved;
}

// A start whose load does not come (lost, unreadable or refused) used to leave the loading screen up
// for ever: now it ends, says why, and the touch leads back to the lobby.
TEST_F(ArenaSceneTest, AStartWhoseLoadFailsEndsTheLoadingAndLeadsBack) {
    for (const char* scenario : {"", "arena_info_unreadable", "arena_info_refused"}) {
        SCOPED_TRACE(*scenario ? scenario : "lost");
        ASSERT_TRUE(NoPopupLeft());
        server_.reset();
        if (*scenario)
            Serve({scenario});
        else
            ServeNothing();
        SceneManager::Ins()->requestedScene.clear();
        ArenaSceneManager* arena = OpenScene();
        ASSERT_TRUE(StepUntil([] { return !TouchPopupText().empty(); }));
        EXPECT_NE(TouchPopupText().find(TextTranslator::GetText("ARENA_INFO_LOAD_FAILED")),
                  std::string::npos);
        EXPECT_EQ(SceneManager::Ins()->s_currentScene, "ArenaScene");
        EXPECT_FALSE(arena->GetSceneState().has_value());
        HoldSceneSwitches();
        ASSERT_TRUE(TouchThePopup());
        Step();
        EXPECT_EQ(SceneManager::Ins()->requestedScene, "MainScene");
    }
}

TEST_F(ArenaSceneTest, AClosedSeasonShowsItsNoticeAndLeadsBack) {
    struct Case {
        const char* scenario;
        const char* notice;
    };
    for (const Case& c : {Case{"arena_closed", "ARENA_SEASON_NON_ACTIVE"},
                          Case{"arena_preparing", "ARENA_SEASON_END_MESSAGE"}}) {
        SCOPED_TRACE(c.scenario);
        ASSERT_TRUE(NoPopupLeft());
        server_.reset();
        Serve({c.scenario});
        SceneManager::Ins()->requestedScene.clear();
        ArenaSceneManager* arena = OpenScene();
        ASSERT_TRUE(StepUntil([] { return !TouchPopupText().empty(); }));
        EXPECT_NE(TouchPopupText().find(TextTranslator::GetText(c.notice)), std::string::npos);
        EXPECT_FALSE(arena->GetSceneState().has_value());
        HoldSceneSwitches();
        ASSERT_TRUE(TouchThePopup());
        ASSERT_TRUE(StepUntil([] { return SceneManager::Ins()->requestedScene == "MainScene"; }));
    }
}

// The tutorial opens only in an open season; its end used to show the season's end notice and
// leave the arena every time.
TEST_F(ArenaSceneTest, TheTutorialsEndShowsTheSeasonNoticeOnlyWhenTheSeasonIsClosed) {
    Serve();
    ArenaSceneManager* arena = OpenMain();
    SceneManager::Ins()->requestedScene.clear();
    HoldSceneSwitches();
    arena->OnArenaTutorialClosed();
    Step(5);
    EXPECT_EQ(TouchPopupText(), "");
    EXPECT_EQ(SceneManager::Ins()->requestedScene, "");

    b_arena_state starting = *arena->data().GetArenaState;
    starting.arena_start = engine::DateTime::UtcNow().AddHours(9);  // just begun, by the game clock
    arena->data().GetArenaState = starting;
    arena->OnArenaTutorialClosed();
    ASSERT_TRUE(StepUntil([] { return !TouchPopupText().empty(); }));
    EXPECT_NE(TouchPopupText().find(TextTranslator::GetText("ARENA_SEASON_END_MESSAGE")), std::string::npos);
}

TEST_F(ArenaSceneTest, RenewLocksForThirtySecondsAndAFailedRenewUnlocksAtOnce) {
    Serve();
    ArenaSceneManager* arena = OpenMain();
    ArenaMainPanel* panel = arena->arenaMainPanelCtr;
    ASSERT_TRUE(StepUntil([&] { return panel->RenewUnlocked(); }));
    ASSERT_TRUE(Press("ArenaMainPanel/OpponentList/RenewButton"));
    ASSERT_TRUE(StepUntil([] { return !engine::PlayerPrefs::GetString("RenewTime").empty(); }));
    Step();
    EXPECT_EQ(OpponentRows(), 2);
    EXPECT_FALSE(panel->RenewUnlocked());
    EXPECT_FALSE(Press("ArenaMainPanel/OpponentList/RenewButton"));  // no handler while locked
    RunUntil([] { return false; }, 20.0);
    EXPECT_FALSE(panel->RenewUnlocked());

    // The lock is kept by the stored time, not by the list: it holds until that time has passed.
    engine::PlayerPrefs::SetString("RenewTime", engine::DateTime::UtcNow().AddHours(-1).ToString());
    panel->RefreshOpponentList(false);
    ASSERT_TRUE(StepUntil([&] { return panel->RenewUnlocked(); }));

    // A renew whose list does not come used to leave the button locked until the page was opened again.
    server_.reset();
    ServeNothing();
    ASSERT_TRUE(Press("ArenaMainPanel/OpponentList/RenewButton"));
    EXPECT_FALSE(panel->RenewUnlocked());
    ASSERT_TRUE(StepUntil([&] { return panel->RenewUnlocked(); }));
    EXPECT_EQ(OpponentRows(), 0);
}

TEST_F(ArenaSceneTest, AChallengeWithoutTicketsOffersTheRefillInsteadOfTheReadyScreen) {
    Serve({"arena_no_tickets"});
    ArenaSceneManager* arena = OpenMain();
    ASSERT_TRUE(Press(kChallenge));
    Step();
    EXPECT_EQ(arena->GetSceneState(), ArenaSceneState::MAIN);
    EXPECT_NE(PopUpManager::Instance()->popupObject.get(), nullptr);
}

TEST_F(ArenaSceneTest, TheStartSavesTheDecksSpendsATicketAndHandsTheBattleOver) {
    Serve();
    ArenaSceneManager* arena = OpenMain();
    int loads = 0;
    arena->loadBattleScene = [&loads] { ++loads; };
    ASSERT_TRUE(Press(kChallenge));
    ASSERT_EQ(arena->GetSceneState(), ArenaSceneState::READY_TO_BATTLE);
    ArenaReadyToBattle* ready = arena->arenaReadyToBattleCtr;
    EXPECT_EQ(ready->Bundle().info.nickname, "Rival");
    ASSERT_TRUE(ready->StartButtonOn());
    ASSERT_TRUE(Press(kStart));
    EXPECT_FALSE(Press(kStart));  // off while starting: one save
    ASSERT_TRUE(StepUntil([&] { return loads > 0; }));
    EXPECT_EQ(loads, 1);
}

// A start whose deck save or ticket does not go through gives the start button back (a lost save
// used to leave the screen starting for ever); a refused ticket says so first; a ticket the server
// spent before its reply was lost starts the battle once.
TEST_F(ArenaSceneTest, AStartThatDoesNotGoThroughGivesTheButtonBack) {
    struct Case {
        const char* name;
        const char* scenario;  // for the start; null: nothing listens
        std::vector<std::string> faults;
        const char* shown;  // the touch popup's text
        int tickets;        // ticket uses sent
        bool starts;        // the battle starts after all
    };
    const std::string lose = "lose:api/Arena/ArenaUseTicketEX";
    const Case cases[] = {
        {"the save lost", nullptr, {}, "NETWORK_ERROR", 0, false},
        {"the save unreadable", "arena_lists_unreadable", {}, "NETWORK_ERROR", 0, false},
        {"the save refused", "arena_deck_refused", {}, "ARENA_DECK_SAVE_REFUSED", 0, false},
        {"the ticket refused", "arena_refused", {}, "ARENA_TICKET_EMPTY", 1, false},
        // The server spent the ticket before its reply was garbled or cut: the re-read holds one
        // ticket fewer, this battle's, which starts without a second ticket.
        {"the ticket unreadable",
         "",
         {"--fault", "garble:api/Arena/ArenaUseTicketEX"},
         "NETWORK_ERROR",
         1,
         true},
        {"the ticket lost", "", {"--fault", lose}, "NETWORK_ERROR", 1, true},
        {"the ticket lost, one spent before",
         "arena_ticket_spent",
         {"--fault", lose},
         "NETWORK_ERROR",
         1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(NoPopupLeft());
        server_.reset();
        Serve();
        ArenaSceneManager* arena = OpenMain();
        int loads = 0;
        arena->loadBattleScene = [&loads] { ++loads; };
        ASSERT_TRUE(Press(kChallenge));
        ArenaReadyToBattle* ready = arena->arenaReadyToBattleCtr;
        server_.reset();
        if (c.scenario)
            Serve(*c.scenario ? std::vector<std::string>{c.scenario} : std::vector<std::string>{}, c.faults);
        else
            ServeNothing();
        int tickets = 0;
        ServerCallHooks::Ins().ended = [&tickets](const ServerCall& call, const ServerCallResult&) {
            tickets += call.path == "api/Arena/ArenaUseTicketEX";
        };
        ASSERT_TRUE(Press(kStart));
        EXPECT_TRUE(ready->starting());
        ASSERT_TRUE(StepUntil([] { return !TouchPopupText().empty(); }));
        EXPECT_NE(TouchPopupText().find(TextTranslator::GetText(c.shown)), std::string::npos)
            << TouchPopupText();
        const bool refused = std::string(c.shown) == "ARENA_TICKET_EMPTY";
        if (refused) {
            // The refusal's touch gives the start back.
            Step(5);
            EXPECT_TRUE(ready->starting());
            ASSERT_TRUE(TouchThePopup());
        }
        ASSERT_TRUE(StepUntil([&] { return !ready->starting() || loads > 0; }));
        if (c.starts) {
            EXPECT_EQ(loads, 1);
        } else {
            EXPECT_FALSE(ready->starting());
            EXPECT_TRUE(ready->StartButtonOn());
            EXPECT_EQ(loads, 0);
        }
        Step(5);
        EXPECT_EQ(tickets, c.tickets);
        ServerCallHooks::Ins().ended = nullptr;
        if (!refused) {
            ASSERT_TRUE(TouchThePopup());
        }
        Step(5);
    }
}

// The server takes the ticket, but the master data has no arena area to fight on: the player is told
// that the battle did not start, the tickets are read again, and the touch gives the start back.
TEST_F(ArenaSceneTest, AnAcceptedTicketWithoutAnAreaToFightOnIsToldAndGivesTheButtonBack) {
    Serve();
    ArenaSceneManager* arena = OpenMain();
    InitGameManager::Ins()->data_r_area_list.clear();
    int loads = 0;
    arena->loadBattleScene = [&loads] { ++loads; };
    std::vector<std::string> calls;
    ServerCallHooks::Ins().ended = [&calls](const ServerCall& call, const ServerCallResult&) {
        calls.push_back(call.path);
    };
    ASSERT_TRUE(Press(kChallenge));
    ArenaReadyToBattle* ready = arena->arenaReadyToBattleCtr;
    ASSERT_NE(ready, nullptr);
    ASSERT_TRUE(Press(kStart));
    ASSERT_TRUE(StepUntil([] { return !TouchPopupText().empty(); }));
    EXPECT_NE(TouchPopupText().find(TextTranslator::GetText("ARENA_BATTLE_NOT_STARTED")), std::string::npos)
        << TouchPopupText();
    const auto ticket = std::find(calls.begin(), calls.end(), "api/Arena/ArenaUseTicketEX") - calls.begin();
    ASSERT_LT(ticket, static_cast<std::ptrdiff_t>(calls.size()));
    ASSERT_TRUE(StepUntil([&] {
        return std::find(calls.begin() + ticket, calls.end(), "api/Arena/ArenaInfoGetEX") != calls.end();
    })) << "the tickets the server holds";
    Step(5);
    EXPECT_TRUE(ready->starting()) << "held until the message is touched";
    ASSERT_TRUE(TouchThePopup());
    ASSERT_TRUE(StepUntil([&] { return !ready->starting(); }));
    EXPECT_TRUE(ready->StartButtonOn());
    EXPECT_EQ(loads, 0);
    ServerCallHooks::Ins().ended = nullptr;
}

// A second rename from the same deck selection used to be ignored: the popup state was still current.
TEST_F(ArenaSceneTest, ASecondRenameOpensThePopupAgain) {
    Serve();
    ArenaSceneManager* arena = OpenMain();
    ASSERT_TRUE(Press(kChallenge));
    ASSERT_TRUE(Press("ArenaReadyToBattle/UnitSlot/DeckSelectButton"));
    ASSERT_EQ(arena->GetSceneState(), ArenaSceneState::DECK_SELECT_PANEL);
    ArenaEventManager* bus = ArenaEventManager::Ins();
    ASSERT_TRUE(Press("UserDeckSelectPanel/DeckSelectButton_Set/DeckName/ChangeNameBtn"));
    EXPECT_EQ(arena->deckNameChangePopup->deckIndexToRename, 0);
    bus->PostNotification(ArenaEventType::DECK_NAME_CHANGE_CLOSE, arena->deckNameChangePopup);
    ASSERT_TRUE(Press("UserDeckSelectPanel/DeckSelectButton_Set/RightBtn"));
    ASSERT_TRUE(Press("UserDeckSelectPanel/DeckSelectButton_Set/DeckName/ChangeNameBtn"));
    EXPECT_EQ(arena->deckNameChangePopup->deckIndexToRename, 1);
}

// The scene's own rename popup: its field shows the deck's name while empty, a cleaned name of
// eight characters is kept under "Deck" and the deck index and the deck selection shows it, nine are
// refused with the popup left open, and "no_button" keeps nothing.
TEST_F(ArenaSceneTest, TheScenesRenamePopupTakesANameForTheDeckSelection) {
    Serve();
    // As the client wires it: the popup's close goes back to the deck selection.
    CardInvenServices::Ins().arenaDeckNameClosed = [](engine::GameObject* popup) {
        ArenaEventManager::Ins()->PostNotification(ArenaEventType::DECK_NAME_CHANGE_CLOSE,
                                                   popup->GetComponent<DeckNameChangePopup>());
    };
    ArenaSceneManager* arena = OpenMain();
    ASSERT_TRUE(Press(kChallenge));
    ASSERT_TRUE(Press("ArenaReadyToBattle/UnitSlot/DeckSelectButton"));
    const std::string deckName = "UserDeckSelectPanel/DeckSelectButton_Set/DeckName/Txt";
    const std::string popup = "DeckNameChangePopup";
    const auto Text = [](const std::string& path) {
        return ::arena::LabelText(engine::GameObject::Find("UI Root"), path);
    };
    engine::GameObject* field =
        engine::kit::Child(arena->deckNameChangePopup->gameObject(), "NameTxt/Word_Input");
    ASSERT_NE(field, nullptr);
    const auto input = [field] { return field->GetComponent<engine::UIInput>(); };
    struct Case {
        const char* typed;
        const char* kept;  // nullptr: refused, the popup stays
        const char* field;
    };
    const Case cases[] = {
        {"Blue Team!", "BlueTeam", "BlueTeam"},
        {"Ninechars", nullptr, "Ninechars"},
        {"", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        engine::PlayerPrefs::DeleteKey("Deck0");
        ASSERT_TRUE(Press("UserDeckSelectPanel/DeckSelectButton_Set/DeckName/ChangeNameBtn"));
        ASSERT_TRUE(engine::GameObject::Find("UI Root/DeckNameChangePopup"));
        EXPECT_EQ(Text(popup + "/NameTxt/Word_Input/Label"),
                  TextTranslator::GetText("QUICK_MOVE_DECK") + "1");
        input()->SetValue(c.typed);
        ASSERT_TRUE(Press(popup + "/yes_button"));
        EXPECT_EQ(input()->value(), c.field);
        if (c.kept) {
            EXPECT_EQ(engine::PlayerPrefs::GetString("Deck0"), c.kept);
            EXPECT_EQ(engine::GameObject::Find("UI Root/DeckNameChangePopup"), nullptr) << "closed";
            EXPECT_EQ(Text(deckName), c.kept);
            continue;
        }
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("Deck0"));
        EXPECT_NE(engine::GameObject::Find("UI Root/DeckNameChangePopup"), nullptr) << "still open";
        ASSERT_TRUE(TouchThePopup());
        ASSERT_TRUE(Press(popup + "/no_button"));
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("Deck0"));
        EXPECT_EQ(Text(deckName), TextTranslator::GetText("QUICK_MOVE_DECK") + "1");
    }
    EXPECT_EQ(arena->GetSceneState(), ArenaSceneState::DECK_SELECT_PANEL);
    CardInvenServices::Ins().arenaDeckNameClosed = nullptr;
}

// A unit dragged onto another slot swaps the two; dropped anywhere else it stays, and neither
// release counts as a tap that would take the unit out.
TEST_F(ArenaSceneTest, DraggingADefenceSlotOntoAnotherSwapsTheirUnits) {
    Serve();
    ArenaSceneManager* arena = OpenMain();
    ASSERT_TRUE(Press("ArenaMainPanel/Panel/RightButtons/DefenceDeckButton"));
    const p_deck* defence = arena->data().DeckOfType(1);
    ASSERT_NE(defence, nullptr);
    ASSERT_EQ(defence->slot[0], 5001);
    ASSERT_EQ(defence->slot[1], 5002);
    engine::GameObject* root = arena->gameObject();
    auto slot = [root](int n) {
        return engine::kit::Child(root, "SetDefenceDeckPanel/UnitSlot/Slot" + std::to_string(n))
            ->GetComponent<UnitSlotCtrForArena>();
    };
    auto drag = [](UnitSlotCtrForArena* from, engine::GameObject* onto) {
        from->OnPress(true);
        from->OnSlotDrop(onto);
        from->OnPress(false);
    };
    drag(slot(1), engine::kit::Child(root, "SetDefenceDeckPanel/BottomPanel/Bg/SetDeckButton"));
    EXPECT_EQ(defence->slot[0], 5001);
    EXPECT_EQ(defence->slot[1], 5002);
    drag(slot(1), nullptr);
    EXPECT_EQ(defence->slot[0], 5001);
    drag(slot(1), slot(2)->gameObject());
    EXPECT_EQ(defence->slot[0], 5002);
    EXPECT_EQ(defence->slot[1], 5001);
    ASSERT_NE(slot(1)->SlotUnit(), nullptr);
    EXPECT_EQ(slot(1)->SlotUnit()->unit_uid, 5002);
    // Onto an empty slot: the unit moves there and its own slot empties.
    ASSERT_EQ(defence->slot[2], 0);
    drag(slot(2), slot(3)->gameObject());
    EXPECT_EQ(defence->slot[1], 0);
    EXPECT_EQ(defence->slot[2], 5001);
    // A press and release without a drag is still the tap that takes the unit out.
    engine::UICamera::Tap(slot(3)->gameObject());
    EXPECT_EQ(defence->slot[2], 0);
}

TEST_F(ArenaSceneTest, TheBattleLogListsTheAttacksAndTheDefencesByTab) {
    Serve();
    ArenaSceneManager* arena = OpenMain();
    ASSERT_TRUE(Press("ArenaMainPanel/Panel/RightButtons/RecodeButton"));
    ASSERT_EQ(arena->GetSceneState(), ArenaSceneState::BATTLELOG_LIST);
    BattlelogList* list = arena->battlelogListCtr;
    ASSERT_TRUE(StepUntil([&] { return list->loaded(); }));
    ASSERT_EQ(list->shown().size(), 2u);  // attacks, newest first, equal times in reply order
    EXPECT_EQ(list->shown()[0].log_uid, 701);
    EXPECT_EQ(list->shown()[1].log_uid, 702);
    ASSERT_TRUE(Press("ArenaBattlelog/BattlelogList/TabButtons/DefenceButton"));
    Step();  // the attack tab's rows go at the frame's end
    ASSERT_EQ(list->shown().size(), 1u);
    EXPECT_EQ(list->shown()[0].log_uid, 703);
    ASSERT_TRUE(Press("ArenaBattlelog/BattlelogList/List/Scrollview/Grid/BattleLogItem(Clone)/DetailButton"));
    EXPECT_EQ(arena->GetSceneState(), ArenaSceneState::BATTLELOG_DETAIL);
    // The attacker left the battle: the detail shows the disconnect mark and no report.
    engine::GameObject* root = arena->gameObject();
    EXPECT_TRUE(
        engine::kit::Child(root, "ArenaBattlelog/BattlelogDetail/LosePanel/Disconnect")->activeSelf());
    EXPECT_FALSE(
        engine::kit::Child(root, "ArenaBattlelog/BattlelogDetail/BottomButtons/ReportButton")->activeSelf());
    EXPECT_EQ(::arena::LabelText(root, "ArenaBattlelog/BattlelogDetail/WinPanel/LvAndNickname/Nickname"),
              "Guest");
}

// A tab pressed while its page's list is still on its way (the reply a second late) is kept, not lost:
// once the list has come the page shows the tab pressed, not the one it opens on: the battle log's
// defences rather than its attacks, the ranking's tier table rather than its ranking.
TEST_F(ArenaSceneTest, ATabPressedWhileItsListLoadsTurnsOnceTheListHasCome) {
    struct Case {
        const char* name;
        const char* fault;
        const char* open;    // the main panel's button
        const char* tab;     // pressed while the list loads
        const char* shown;   // the tab's part, shown once the list has come
        const char* hidden;  // the part of the tab it opens on
    };
    const Case cases[] = {
        {"battle log", "slow:api/Arena/GetArenaBattlelogEX", "ArenaMainPanel/Panel/RightButtons/RecodeButton",
         "ArenaBattlelog/BattlelogList/TabButtons/DefenceButton",
         "ArenaBattlelog/BattlelogList/TabButtons/DefenceButton/Highlight",
         "ArenaBattlelog/BattlelogList/TabButtons/AttackButton/Highlight"},
        {"ranking", "slow:api/Arena/GetArenaRankingEX", "ArenaMainPanel/Panel/RightButtons/TierRankButton",
         "RankingPanel/Tab/RankInfoButton", "RankingPanel/RankInfo", "RankingPanel/Ranking"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.reset();
        Serve({}, {"--fault", c.fault});
        ArenaSceneManager* arena = OpenMain();
        ASSERT_TRUE(Press(c.open));
        Step();
        ASSERT_GT(engine::HttpClient::Ins().ActiveCount(), 0) << "the press must come while the list loads";
        ASSERT_TRUE(Press(c.tab));
        ASSERT_TRUE(StepUntil([] { return engine::HttpClient::Ins().ActiveCount() == 0; }));
        Step(3);
        engine::GameObject* root = engine::GameObject::Find("UI Root");
        EXPECT_TRUE(engine::kit::Child(root, c.shown)->activeSelf());
        EXPECT_FALSE(engine::kit::Child(root, c.hidden)->activeSelf());
        if (std::string(c.name) == "battle log") {
            ASSERT_EQ(arena->battlelogListCtr->shown().size(), 1u);
            EXPECT_EQ(arena->battlelogListCtr->shown()[0].log_uid, 703);
        }
    }
}

// The battle log opened while the opponent list is still on its way: the list that comes to the hidden
// main page starts nothing there (no routine asked of a hidden page, no warning), and the main page,
// opened again, reads its list and gives the renew button back.
TEST_F(ArenaSceneTest, AnOpponentListComingAfterThePageWasLeftStartsNothingThere) {
    server_.reset();
    Serve({}, {"--fault", "slow:api/Arena/ArenaGetOpponentListEX"});
    ArenaSceneManager* arena = OpenScene();
    ASSERT_TRUE(StepUntil([&] { return arena->GetSceneState() == ArenaSceneState::MAIN; }));
    ASSERT_GT(engine::HttpClient::Ins().ActiveCount(), 0) << "the press must come while the list loads";
    // From the press on (this fixture's scene load logs lines of its own), put back however the test ends.
    std::vector<std::string> warnings;
    struct SinkBack {
        engine::Debug::Sink previous;
        ~SinkBack() { engine::Debug::SetSink(previous); }
    } sinkBack{engine::Debug::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning || level == engine::LogLevel::Error)
            warnings.emplace_back(text);
    })};
    ASSERT_TRUE(Press("ArenaMainPanel/Panel/RightButtons/RecodeButton"));
    ASSERT_EQ(arena->GetSceneState(), ArenaSceneState::BATTLELOG_LIST);
    ASSERT_TRUE(StepUntil([&] { return OpponentRows() > 0; })) << "the list came to the hidden page";
    ASSERT_TRUE(StepUntil([] { return engine::HttpClient::Ins().ActiveCount() == 0; }));
    Step(3);
    std::string logged;
    for (const std::string& line : warnings)
        logged += "\n  " + line;
    EXPECT_TRUE(warnings.empty()) << logged;

    std::vector<BackAction>& backs = SceneManager::Ins()->BackButtonList;
    ASSERT_FALSE(backs.empty());
    backs.back().run(nullptr);
    ASSERT_TRUE(StepUntil([&] { return arena->GetSceneState() == ArenaSceneState::MAIN; }));
    EXPECT_TRUE(StepUntil([&] { return arena->arenaMainPanelCtr->RenewUnlocked(); }));
}

// A log refused or not come is told in words; the page is not left waiting (it closes back to the
// main panel) and its next opening asks again (the log once had no word, no way back and no second ask).
TEST_F(ArenaSceneTest, ABattleLogNotLoadedIsToldAndLoadsAgain) {
    struct Case {
        const char* name;
        const char* scenario;
        const char* fault;
        const char* shown;
    };
    for (const Case& c : {Case{"refused", "arena_log_refused", "", "ARENA_BATTLELOG_REFUSED"},
                          Case{"lost", "", "lose:api/Arena/GetArenaBattlelogEX", "NETWORK_ERROR"},
                          Case{"unreadable", "", "garble:api/Arena/GetArenaBattlelogEX", "NETWORK_ERROR"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(NoPopupLeft());
        server_.reset();
        Serve(*c.scenario ? std::vector<std::string>{c.scenario} : std::vector<std::string>{},
              *c.fault ? std::vector<std::string>{"--fault", c.fault} : std::vector<std::string>{});
        int loads = 0;
        int lists = 0;  // the main page's opponent lists, asked for each time it opens
        ServerCallHooks::Ins().ended = [&loads, &lists](const ServerCall& call, const ServerCallResult&) {
            loads += call.path == "api/Arena/GetArenaBattlelogEX";
            lists += call.path == "api/Arena/ArenaGetOpponentListEX";
        };
        ArenaSceneManager* arena = OpenMain();
        ASSERT_TRUE(Press("ArenaMainPanel/Panel/RightButtons/RecodeButton"));
        ASSERT_EQ(arena->GetSceneState(), ArenaSceneState::BATTLELOG_LIST);
        BattlelogList* list = arena->battlelogListCtr;
        ASSERT_TRUE(StepUntil([] { return !TouchPopupText().empty(); }));
        EXPECT_NE(TouchPopupText().find(TextTranslator::GetText(c.shown)), std::string::npos)
            << TouchPopupText();
        EXPECT_EQ(loads, 1);
        EXPECT_FALSE(list->loaded());
        ASSERT_TRUE(TouchThePopup());
        ASSERT_TRUE(NoPopupLeft());
        std::vector<BackAction>& backs = SceneManager::Ins()->BackButtonList;
        ASSERT_FALSE(backs.empty());
        ASSERT_EQ(backs.back().owner, list) << "the page can be closed";
        const int listsBefore = lists;
        backs.back().run(nullptr);
        ASSERT_TRUE(StepUntil([&] { return arena->GetSceneState() == ArenaSceneState::MAIN; }));
        ASSERT_TRUE(StepUntil([&] { return lists > listsBefore; })) << "the main page's list came";
        server_.reset();
        Serve();
        ASSERT_TRUE(Press("ArenaMainPanel/Panel/RightButtons/RecodeButton"));
        ASSERT_TRUE(StepUntil([&] { return list->loaded(); }));
        EXPECT_EQ(loads, 2);
        EXPECT_EQ(list->shown().size(), 2u);
        EXPECT_EQ(TouchPopupText(), "");
        ServerCallHooks::Ins().ended = nullptr;
    }
}

}  // namespace

namespace {

// The ranking and the hall of fame, each a page whose read did not come: the player reads why (the
// page once stayed empty with nothing said), the page keeps its way back to the main panel, and its
// next opening asks again and shows what comes.
TEST_F(ArenaSceneTest, ARankingPageNotLoadedIsToldAndLoadsAgain) {
    struct Page {
        const char* name;
        const char* button;
        const char* path;  // the call
        const char* grid;  // where the loaded rows go
        int rows;          // the plain fixture's: three ranked players, two seasons
        ArenaSceneState state;
    };
    const Page pages[] = {
        {"ranking", "ArenaMainPanel/Panel/RightButtons/TierRankButton", "api/Arena/GetArenaRankingEX",
         "RankingPanel/Ranking/ScrollView/Grid", 3, ArenaSceneState::RANKING_PANEL},
        {"hall of fame", "ArenaMainPanel/Panel/RightButtons/HallofFameButton", "api/Arena/GetHallOfFameEX",
         "HallOfFame/ScrollView/Grid", 2, ArenaSceneState::HALL_OF_FAME},
    };
    struct Road {
        const char* name;
        const char* scenario;
        const char* fault;  // armed on the page's call
        const char* shown;
    };
    const Road roads[] = {{"refused", "arena_ranking_refused", "", "ARENA_RANKING_REFUSED"},
                          {"lost", "", "lose", "NETWORK_ERROR"},
                          {"unreadable", "", "garble", "NETWORK_ERROR"}};
    for (const Page& page : pages) {
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(page.name) + " " + road.name);
            ASSERT_TRUE(NoPopupLeft());
            server_.reset();
            std::vector<std::string> faults;
            if (*road.fault)
                faults = {"--fault", std::string(road.fault) + ":" + page.path};
            Serve(*road.scenario ? std::vector<std::string>{road.scenario} : std::vector<std::string>{},
                  faults);
            int loads = 0;
            int lists = 0;  // the main page's opponent lists, asked for each time it opens
            ServerCallHooks::Ins().ended = [&loads, &lists, &page](const ServerCall& call,
                                                                   const ServerCallResult&) {
                loads += call.path == page.path;
                lists += call.path == "api/Arena/ArenaGetOpponentListEX";
            };
            ArenaSceneManager* arena = OpenMain();
            engine::GameObject* grid = engine::kit::Child(arena->gameObject(), page.grid);
            ASSERT_NE(grid, nullptr);
            ASSERT_TRUE(Press(page.button));
            ASSERT_TRUE(StepUntil([&] { return arena->GetSceneState() == page.state; }));
            ASSERT_TRUE(StepUntil([] { return !TouchPopupText().empty(); }));
            EXPECT_NE(TouchPopupText().find(TextTranslator::GetText(road.shown)), std::string::npos)
                << TouchPopupText();
            EXPECT_EQ(loads, 1);
            EXPECT_EQ(grid->transform()->childCount(), 0);
            ASSERT_TRUE(TouchThePopup());
            ASSERT_TRUE(NoPopupLeft());
            std::vector<BackAction>& backs = SceneManager::Ins()->BackButtonList;
            ASSERT_FALSE(backs.empty()) << "the page can be closed";
            int listsBefore = lists;
            backs.back().run(nullptr);
            ASSERT_TRUE(StepUntil([&] { return arena->GetSceneState() == ArenaSceneState::MAIN; }));
            ASSERT_TRUE(StepUntil([&] { return lists > listsBefore; })) << "the main page's list came";
            server_.reset();
            Serve();
            ASSERT_TRUE(Press(page.button));
            ASSERT_TRUE(StepUntil([&] { return grid->transform()->childCount() == page.rows; }));
            EXPECT_EQ(loads, 2);
            EXPECT_EQ(TouchPopupText(), "");
            listsBefore = lists;
            backs.back().run(nullptr);
            ASSERT_TRUE(StepUntil([&] { return arena->GetSceneState() == ArenaSceneState::MAIN; }));
            ASSERT_TRUE(StepUntil([&] { return lists > listsBefore; }));
            ServerCallHooks::Ins().ended = nullptr;
        }
    }
}

// The main page's opponent list whose read did not come: the player reads why (it used to say
// nothing), the renew button takes a press at once, and that press shows the list that comes.
TEST_F(ArenaSceneTest, AnOpponentListNotLoadedIsToldAndTheRenewAsksAgain) {
    const char* path = "api/Arena/ArenaGetOpponentListEX";
    struct Road {
        const char* name;
        const char* scenario;
        const char* fault;
        const char* shown;
    };
    for (const Road& road :
         {Road{"refused", "arena_opponents_refused", "", "ARENA_OPPONENTS_REFUSED"},
          Road{"lost", "", "lose", "NETWORK_ERROR"}, Road{"unreadable", "", "garble", "NETWORK_ERROR"},
          Road{"rows unreadable", "arena_lists_unreadable", "", "NETWORK_ERROR"}}) {
        SCOPED_TRACE(road.name);
        ASSERT_TRUE(NoPopupLeft());
        server_.reset();
        std::vector<std::string> faults;
        if (*road.fault)
            faults = {"--fault", std::string(road.fault) + ":" + path};
        Serve(*road.scenario ? std::vector<std::string>{road.scenario} : std::vector<std::string>{}, faults);
        ArenaSceneManager* arena = OpenScene();
        ASSERT_TRUE(StepUntil([&] { return arena->GetSceneState() == ArenaSceneState::MAIN; }));
        ASSERT_TRUE(StepUntil([] { return !TouchPopupText().empty(); }));
        EXPECT_NE(TouchPopupText().find(TextTranslator::GetText(road.shown)), std::string::npos)
            << TouchPopupText();
        EXPECT_EQ(OpponentRows(), 0);
        EXPECT_TRUE(arena->arenaMainPanelCtr->RenewUnlocked());
        ASSERT_TRUE(TouchThePopup());
        ASSERT_TRUE(NoPopupLeft());
        server_.reset();
        Serve();
        ASSERT_TRUE(Press("ArenaMainPanel/OpponentList/RenewButton"));
        ASSERT_TRUE(StepUntil([&] { return OpponentRows() == 2; }));
        EXPECT_EQ(TouchPopupText(), "");
    }
}

// The guide's four pages on the player's first visit: a tap while a line types completes it, each
// further tap turns the page, and the last records the step (the local step moves on at once).
TEST_F(ArenaSceneTest, TheTutorialTurnsItsFourPagesAndRecordsTheStep) {
    Serve({"arena_tutorial"});
    SeedTutorialPages();
    ArenaSceneManager* arena = OpenMain();
    ArenaTutorial* tutorial = arena->gameObject()->GetComponentInChildren<ArenaTutorial>(true);
    ASSERT_NE(tutorial, nullptr);
    const std::string label =
        "PF_Tutorial_Arena(Clone)/AnchorBottom/Character/Infomation/InfomationText/Label";
    const std::string tap = "PF_Tutorial_Arena(Clone)/Collider";
    EXPECT_EQ(tutorial->ShownPage(), 1);
    // A slow machine may have typed the first line whole while the scene opened.
    if (tutorial->isTyping()) {
        ASSERT_TRUE(Press(tap));  // completes the first line
        EXPECT_EQ(tutorial->ShownPage(), 1);
    }
    EXPECT_EQ(::arena::LabelText(arena->gameObject(), label), "line 1");
    for (int page = 2; page <= 4; ++page) {
        ASSERT_TRUE(StepUntil([&] { return !tutorial->isTyping(); }));
        ASSERT_TRUE(Press(tap));
        EXPECT_EQ(tutorial->ShownPage(), page);
    }
    ASSERT_TRUE(StepUntil([&] { return !tutorial->isTyping(); }));
    EXPECT_EQ(::arena::LabelText(arena->gameObject(), label), "line 4");
    ASSERT_TRUE(Press(tap));
    EXPECT_FALSE(tutorial->gameObject()->activeSelf());
    ASSERT_TRUE(StepUntil([&] {
        return users->userData->tutorial == ArenaSceneManager::kArenaTutorialId + 1;
    })) << "the step the server took";
    // The end's follow-up in an open season shows nothing and stays in the arena.
    ASSERT_TRUE(StepUntil([&] { return !tutorial->isOpen(); }));
    Step(3);
    EXPECT_EQ(TouchPopupText(), "");
    EXPECT_EQ(arena->GetSceneState(), ArenaSceneState::MAIN);
}

// The tutorial's last touch reports its step; the device's step moves on only when the server takes
// it, and a report without an answer leaves it where the player read again says.
TEST_F(ArenaSceneTest, TheTutorialsStepMovesOnOnlyWhenTheServerTakesIt) {
    const struct {
        const char* name;
        std::vector<std::string> scenarios;
        std::vector<std::string> faults;
        int after;
    } cases[] = {
        {"accepted", {"arena_tutorial"}, {}, ArenaSceneManager::kArenaTutorialId + 1},
        {"refused", {"arena_tutorial,tutorial_refused"}, {}, ArenaSceneManager::kArenaTutorialId},
        {"unreadable",
         {"arena_tutorial,tutorial_arena,tutorial_unreadable"},
         {},
         ArenaSceneManager::kArenaTutorialId},
        // A refused report whose reply was lost.
        {"lost",
         {"arena_tutorial,tutorial_arena,tutorial_refused"},
         {"--fault", "lose:api/Tutorial/TutorialProgressEX"},
         ArenaSceneManager::kArenaTutorialId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.reset();
        Serve(c.scenarios, c.faults);
        SeedTutorialPages();
        int reports = 0;
        ServerCallHooks::Ins().ended = [&reports](const ServerCall& call, const ServerCallResult&) {
            reports += call.path == "api/Tutorial/TutorialProgressEX";
        };
        ArenaSceneManager* arena = OpenMain();
        ArenaTutorial* tutorial = arena->gameObject()->GetComponentInChildren<ArenaTutorial>(true);
        ASSERT_NE(tutorial, nullptr);
        const std::string tap = "PF_Tutorial_Arena(Clone)/Collider";
        for (int page = 1; page <= 4; ++page) {
            ASSERT_TRUE(StepUntil([&] { return !tutorial->isTyping(); }));
            ASSERT_TRUE(Press(tap));
        }
        ASSERT_FALSE(tutorial->gameObject()->activeSelf()) << "the last page's touch ends it";
        ASSERT_TRUE(StepUntil([&] { return reports == 1 && !tutorial->isOpen(); }));
        Step(10);
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(users->userData->tutorial, c.after);
        ServerCallHooks::Ins().ended = nullptr;
        if (!TouchPopupText().empty()) {
            ASSERT_TRUE(TouchThePopup());
        }
        ASSERT_TRUE(NoPopupLeft());
    }
}

// A representative changed while the arena is open (the profile page posts it) redraws the main
// page's card.
TEST_F(ArenaSceneTest, TheMainPageRedrawsTheRepresentativeWhenTold) {
    Serve();
    units->p_Unit_List[1].unit_id = 111002;
    units->p_Main_Unit = p_main_unit{1042, 5001, 0, 0, 0, 0, 0};
    ArenaSceneManager* arena = OpenMain();
    auto* card = engine::kit::Widget<engine::UISprite>(
        arena->gameObject(), "ArenaMainPanel/Panel/MainCharacter/UpPanel/CharacterSprite");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->spriteName(), "111001_V");
    units->p_Main_Unit->unit1_uid = 5002;
    ArenaEventManager::Ins()->PostNotification(ArenaEventType::REFRESH_TOP_UNIT_SPR, nullptr);
    EXPECT_EQ(card->spriteName(), "111002_V");
}

// Each page's bubble pops in from nothing to its size over 0.2 s of real time.
TEST_F(ArenaSceneTest, EachPagesBubblePopsIn) {
    Serve({"arena_tutorial"});
    SeedTutorialPages();
    ArenaSceneManager* arena = OpenMain();
    ArenaTutorial* tutorial = arena->gameObject()->GetComponentInChildren<ArenaTutorial>(true);
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(tutorial->goInfomation, nullptr);
    engine::Transform* bubble = tutorial->goInfomation->transform();
    ASSERT_TRUE(RunUntil([&] { return !tutorial->isTyping(); }, 2.0));
    RunSeconds(0.3);  // the first line's own pop-in over
    const float full = bubble->localScale().x;
    ASSERT_GT(full, 0.0f);
    ASSERT_TRUE(Press("PF_Tutorial_Arena(Clone)/Collider"));
    EXPECT_EQ(tutorial->ShownPage(), 2);
    EXPECT_LT(bubble->localScale().x, full * 0.5f) << "it starts from nothing";
    RunSeconds(0.1);
    EXPECT_GT(bubble->localScale().x, 0.0f);
    EXPECT_LT(bubble->localScale().x, full);
    RunSeconds(0.15);
    EXPECT_FLOAT_EQ(bubble->localScale().x, full);
}

// A start step outside the four pages used to leave a screen-covering popup with no page and nothing
// to touch: it closes, records nothing, and leaves the arena's main page to the player.
TEST_F(ArenaSceneTest, ATutorialAtAnUnknownStepCloses) {
    Serve({"arena_tutorial_step9"});
    r_tutorial row;
    row.tutorial_id = ArenaSceneManager::kArenaTutorialId;
    InitGameManager::Ins()->RefTutorials = {row};
    int progress = 0;
    ServerCallHooks::Ins().ended = [&progress](const ServerCall& call, const ServerCallResult&) {
        progress += call.path == "api/Tutorial/TutorialProgressEX";
    };
    ArenaSceneManager* arena = OpenMain();
    Step(5);
    ArenaTutorial* tutorial = arena->gameObject()->GetComponentInChildren<ArenaTutorial>(true);
    EXPECT_TRUE(tutorial == nullptr || !tutorial->gameObject()->activeInHierarchy());
    EXPECT_TRUE(tutorial == nullptr || !tutorial->isOpen());
    EXPECT_EQ(users->userData->tutorial, ArenaSceneManager::kArenaTutorialId) << "nothing recorded";
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(arena->GetSceneState(), ArenaSceneState::MAIN);
    ServerCallHooks::Ins().ended = nullptr;
}

}  // namespace

namespace {

// The defence deck page from the main panel: its slots show the defence deck, a tap takes a unit
// out, and its set button saves the arena decks before the main panel comes back.
TEST_F(ArenaSceneTest, TheDefenceDeckPageEditsAndSavesTheDefenceDeck) {
    Serve();
    const CardInvenServices kept = CardInvenServices::Ins();
    int saves = 0;
    CardInvenServices::Ins().arenaSaveDeck = [&saves](std::function<void()> done) {
        ++saves;
        if (ArenaSceneManager* scene = ArenaSceneManager::Ins())
            scene->SaveArenaDeck(std::move(done));
    };
    ArenaSceneManager* arena = OpenMain();
    ASSERT_TRUE(Press("ArenaMainPanel/Panel/RightButtons/DefenceDeckButton"));
    ASSERT_EQ(arena->GetSceneState(), ArenaSceneState::SET_DEFENCE_DECK);
    const p_deck* defence = arena->data().DeckOfType(1);
    ASSERT_NE(defence, nullptr);
    EXPECT_EQ(defence->slot[0], 5001);
    engine::UICamera::Tap(engine::kit::Child(arena->gameObject(), "SetDefenceDeckPanel/UnitSlot/Slot1"));
    EXPECT_EQ(defence->slot[0], 0);
    EXPECT_EQ(defence->slot[1], 5002);
    ASSERT_TRUE(Press("SetDefenceDeckPanel/BottomPanel/Bg/SetDeckButton"));
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(StepUntil([&] { return arena->GetSceneState() == ArenaSceneState::MAIN; }));
    // The saved decks come back as sent.
    defence = arena->data().DeckOfType(1);
    ASSERT_NE(defence, nullptr);
    EXPECT_EQ(defence->slot[0], 0);
    EXPECT_EQ(defence->slot[1], 5002);
    CardInvenServices::Ins() = kept;
}

// The set button pressed again while its save is on its way sends one save: the arena decks go to the
// server once, and the main panel comes back once the answer is in.
TEST_F(ArenaSceneTest, TheSetButtonPressedTwiceWhileItsSaveIsOnItsWaySavesOnce) {
    Serve();
    const CardInvenServices kept = CardInvenServices::Ins();
    CardInvenServices::Ins().arenaSaveDeck = [](std::function<void()> done) {
        if (ArenaSceneManager* scene = ArenaSceneManager::Ins())
            scene->SaveArenaDeck(std::move(done));
    };
    int posted = 0;
    ServerCallHooks::Ins().ended = [&posted](const ServerCall& call, const ServerCallResult&) {
        if (call.path == "api/Arena/SaveArenaDeckEX")
            ++posted;
    };
    ArenaSceneManager* arena = OpenMain();
    ASSERT_TRUE(Press("ArenaMainPanel/Panel/RightButtons/DefenceDeckButton"));
    ASSERT_TRUE(Press("SetDefenceDeckPanel/BottomPanel/Bg/SetDeckButton"));
    ASSERT_TRUE(Press("SetDefenceDeckPanel/BottomPanel/Bg/SetDeckButton"));
    ASSERT_TRUE(StepUntil([&] { return arena->GetSceneState() == ArenaSceneState::MAIN; }));
    RunSeconds(1.0);
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(arena->SavingDeck());
    ServerCallHooks::Ins().ended = nullptr;
    CardInvenServices::Ins() = kept;
}

// A refused defence deck save says why in words of the text table, and the page shows the deck the
// server keeps, still open to be set again.
TEST_F(ArenaSceneTest, ARefusedDefenceDeckSaveShowsTheDeckTheServerKeeps) {
    Serve({"arena_deck_refused"});
    const CardInvenServices kept = CardInvenServices::Ins();
    CardInvenServices::Ins().arenaSaveDeck = [](std::function<void()> done) {
        if (ArenaSceneManager* scene = ArenaSceneManager::Ins())
            scene->SaveArenaDeck(std::move(done));
    };
    ArenaSceneManager* arena = OpenMain();
    ASSERT_TRUE(Press("ArenaMainPanel/Panel/RightButtons/DefenceDeckButton"));
    engine::GameObject* root = arena->gameObject();
    auto slotUnit = [root](int n) {
        const p_unit* unit = engine::kit::Child(root, "SetDefenceDeckPanel/UnitSlot/Slot" + std::to_string(n))
                                 ->GetComponent<UnitSlotCtrForArena>()
                                 ->SlotUnit();
        return unit ? unit->unit_uid : 0;
    };
    ASSERT_EQ(slotUnit(1), 5001);
    engine::UICamera::Tap(engine::kit::Child(root, "SetDefenceDeckPanel/UnitSlot/Slot1"));
    ASSERT_EQ(slotUnit(1), 0);
    ASSERT_TRUE(Press("SetDefenceDeckPanel/BottomPanel/Bg/SetDeckButton"));
    ASSERT_TRUE(StepUntil([] { return !TouchPopupText().empty(); }));
    EXPECT_NE(TouchPopupText().find(TextTranslator::GetText("ARENA_DECK_SAVE_REFUSED")), std::string::npos)
        << TouchPopupText();
    ASSERT_TRUE(StepUntil([&] { return arena->data().DeckOfType(1)->slot[0] == 5001; }));
    Step(3);
    EXPECT_EQ(slotUnit(1), 5001);
    EXPECT_EQ(arena->GetSceneState(), ArenaSceneState::SET_DEFENCE_DECK);
    EXPECT_TRUE(TouchThePopup());
    Step(3);
    CardInvenServices::Ins() = kept;
}

}  // namespace

namespace {

// A challenge without tickets offers the refill; its yes asks the server only with ten gems or more,
// and says what the server answered, or that no answer came: then the gems and tickets are read again
// and shown as the server keeps them, and the challenge button still answers.
TEST_F(ArenaSceneTest, TheTicketRefillAsksTheServerOnlyWithEnoughGems) {
    struct Case {
        const char* name;
        int gems;
        const char* scenario;  // beside the player without tickets
        bool asked;
        const char* shown;       // a text of the popup that follows
        bool lost = false;       // the server is gone before the yes
        const char* fault = "";  // the server refills, then its reply is cut or garbled
        int kept = 0;            // the gems read again after no answer (0: not read)
        bool refilled = false;   // the main panel shows the full stock and the challenge goes ahead
    };
    const Case cases[] = {
        {"nine gems: the gem shop's question", 9, "", false, "SB_NOT_ENOUGH_GEM"},
        {"ten gems: refilled", 10, "", true, "ARENA_TICKET_RECOVERY_RESULT", false, "", 0, true},
        {"the server finds too few gems", 10, "arena_refused", true, "NOT_ENOUGH_GEM"},
        {"already full", 10, "arena_tickets_full", true, "ARENA_TICKETS_ARE_ALREADY_FULL"},
        {"refused with a code of its own", 10, "arena_refill_refused", true, "ARENA_TICKET_REFILL_REFUSED"},
        {"unreadable", 10, "arena_refill_unreadable", true, "NETWORK_ERROR", false, "", 300},
        {"lost", 10, "", true, "NETWORK_ERROR", true},
        {"refilled, the reply lost", 10, "", true, "NETWORK_ERROR", false,
         "lose:api/Arena/ArenaRefileBattleTiketForUserEX", 290, true},
        {"refilled, the reply unreadable", 10, "", true, "NETWORK_ERROR", false,
         "garble:api/Arena/ArenaRefileBattleTiketForUserEX", 290, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(NoPopupLeft());
        server_.reset();
        std::vector<std::string> scenarios = {"arena_no_tickets"};
        if (*c.scenario)
            scenarios.push_back(c.scenario);
        Serve(scenarios,
              *c.fault ? std::vector<std::string>{"--fault", c.fault} : std::vector<std::string>{});
        int refills = 0;
        ServerCallHooks::Ins().ended = [&refills](const ServerCall& call, const ServerCallResult&) {
            refills += call.path == "api/Arena/ArenaRefileBattleTiketForUserEX";
        };
        ArenaSceneManager* arena = OpenMain();
        users->userData->lon = c.gems;
        users->userData->cash_lon = 0;
        ASSERT_TRUE(Press(kChallenge));
        if (c.lost)
            server_.reset();
        engine::GameObject* question = PopUpManager::Instance()->popupObject.get();
        ASSERT_NE(question, nullptr);
        engine::GameObject* yes = engine::kit::Child(question, "CommonPopUp/yes_button");
        ASSERT_NE(yes, nullptr);
        // A handle, not the address: the popup that follows may be built where the question was.
        const engine::Ref<engine::GameObject> asked = question;
        engine::UIEventListener::Get(yes)->onClick(yes);
        std::string text = TextTranslator::GetText(c.shown);
        text = text.substr(0, text.find('#'));  // the counts stand after it
        ASSERT_TRUE(StepUntil([&] {
            engine::GameObject* now = PopUpManager::Instance()->popupObject.get();
            return now && (!asked || now != question) && TouchPopupText().find(text) != std::string::npos;
        })) << TouchPopupText();
        EXPECT_EQ(refills, c.asked ? 1 : 0);
        const std::string shown = c.shown;
        if (c.kept) {
            // Not answered: the player's gems as the server keeps them, read again.
            EXPECT_TRUE(StepUntil([&] { return users->userData->lon == c.kept; })) << users->userData->lon;
        } else if (shown != "ARENA_TICKET_RECOVERY_RESULT" && shown != "NETWORK_ERROR") {
            EXPECT_EQ(users->userData->lon, c.gems) << "nothing spent without the server's word";
        }
        EXPECT_EQ(arena->GetSceneState(), ArenaSceneState::MAIN);
        if (c.refilled) {
            EXPECT_TRUE(StepUntil([&] {
                return ::arena::LabelText(arena->gameObject(),
                                          "ArenaMainPanel/OpponentList/ArenaTiket/TiketCnt") == "10";
            })) << ::arena::LabelText(arena->gameObject(), "ArenaMainPanel/OpponentList/ArenaTiket/TiketCnt");
        }
        ServerCallHooks::Ins().ended = nullptr;
        PopUpManager::Instance()->DestroyTouch(PopUpManager::Instance()->popupObject.get());
        // The challenge is not left dead: with the stock refilled it goes ahead, without it the refill
        // is offered again.
        ASSERT_TRUE(NoPopupLeft());
        ASSERT_TRUE(Press(kChallenge));
        if (c.refilled) {
            EXPECT_EQ(arena->GetSceneState(), ArenaSceneState::READY_TO_BATTLE);
        } else if (arena->GetSceneState() == ArenaSceneState::MAIN) {
            EXPECT_NE(PopUpManager::Instance()->popupObject.get(), nullptr);
            PopUpManager::Instance()->DestroyTouch(PopUpManager::Instance()->popupObject.get());
        }
    }
}

}  // namespace
