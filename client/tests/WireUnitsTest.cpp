// The program's wiring of the unit lists: the quick-move bar's deck button opens the card
// inventory, whose deck edit reaches the server once when the bar's home button leaves it, and a
// ready screen's slot opens the shared unit picker, whose pick fills that slot.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "battle/prep/ReadyToBattleUnitSlotCtr.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "client/tests/WireClient.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/cardinven/UnitListCell_Ctr.h"
#include "units/cardinven/UnitListPage_Ctr.h"
#include "world/story/StoryBookDataManager.h"

namespace {

// Runs the client's wiring against a development server process and drives it mostly as a player
// would, by tapping named objects and stepping frames. SetUp seeds UnitDataManager with three
// units and one main deck, and the tests then read the result back from the same managers the
// screens write to. Server traffic moves only while frames are stepped, so whatever depends on a
// reply is awaited with StepUntil. A hook on ended server calls counts the deck saves.
class WireUnitsTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fatal failure here ends SetUp and keeps the test body from running, so no test goes on
        // without its server.
        ASSERT_GT(server_.port(), 0);
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        // Set after the configuration is read, so calls go to this test's own server process.
        Define::Ins().SetWebServerPath(server_.base_url());
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        client_test::WireClient(engine());
        // The handler already in place is copied and called after the count, so whatever
        // WireClient or earlier code installed still runs.
        auto ended = ServerCallHooks::Ins().ended;
        ServerCallHooks::Ins().ended = [this, ended](const ServerCall& call, const ServerCallResult& result) {
            if (call.path == "api/Unit/SaveDeckEX")
                ++saves;
            if (ended)
                ended(call, result);
        };
        UserDataManager::Ins()->userData.emplace();
        units = UnitDataManager::Ins();
        for (int uid : {5001, 5002, 5003}) {
            p_unit unit;
            unit.unit_uid = uid;
            // The last digit of the uid picks the unit kind: 5001 gives 111001, 5003 gives 111003.
            unit.unit_id = 111000 + uid % 10;
            unit.origin_id = unit.unit_id;
            unit.unit_level = 10;
            units->p_Unit_List.push_back(unit);
        }
        // Slots count from 1 in this row and from 0 in the deck's slot array, so 5002 lands in
        // slot[1]. A 0 is an empty place. Unit 5003 is left out of the deck, which gives the
        // picker test a unit that is not yet placed.
        nlohmann::json deck = {{"player_uid", 7}, {"slot1", 5001}, {"slot2", 5002},  {"slot3", 0},
                               {"slot4", 0},      {"deck_no", 1},  {"deck_type", 1}, {"deck_power", 0},
                               {"d_etc1", 0},     {"d_etc2", 0},   {"d_etc3", 0}};
        ASSERT_TRUE(units->CopyAllDeckInfo({{"deck", {deck}}}));
    }
    void TearDown() override {
        // Open requests are dropped before the engine objects and the server go away, so no late
        // reply is delivered to a destroyed screen.
        engine::HttpClient::Ins().AbortAll();
        EngineFixture::TearDown();
        Define::shutdown();
        server_.Stop();
    }
    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }

    // Built with the fixture, before SetUp asks for its port. The test framework makes a new
    // fixture for each test, so server changes do not carry over.
    boot_test::DevServerProcess server_;
    UnitDataManager* units = nullptr;
    // Counts ended SaveDeckEX calls whatever their result, so it says nothing about success.
    int saves = 0;
};

TEST_F(WireUnitsTest, TheDeckButtonOpensTheCardInventoryAndLeavingPostsTheEditOnce) {
    std::string error;
    ASSERT_TRUE(engine().scenes().LoadSceneNow("MainScene", &error)) << error;
    SceneManager* scenes = SceneManager::Ins();
    // Set by hand because the scene was loaded directly; the waits below read this same field to
    // tell where the program is.
    scenes->s_currentScene = SceneManager::S_MAIN_SCENE;
    ASSERT_NE(scenes->quickMoveSetPanel, nullptr);
    scenes->quickMoveSetPanel->SetActive(true);  // as the lobby shows it once it is ready
    Step();
    // The lobby's own calls first (the day's attendance and the account read after it, which holds
    // the decks as the server does): the edit comes after them.
    int quiet = 0;
    // One idle frame is not enough, as a reply can start the next call. Any active request puts
    // the count back to 0, so this asks for 120 idle frames in a row.
    ASSERT_TRUE(StepUntil([&] {
        quiet = engine::HttpClient::Ins().ActiveCount() == 0 ? quiet + 1 : 0;
        return quiet >= 120;
    }));
    // The bar hangs under the scene manager and not under a scene's UI Root, so the same prefix
    // still finds the home button once the card inventory has replaced the lobby.
    const std::string bar = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet/";
    engine::GameObject* deckButton = Find(bar + "Deck_Button_Obj/Deck_Button");
    ASSERT_NE(deckButton, nullptr);
    engine::UICamera::Tap(deckButton);
    ASSERT_TRUE(StepUntil([] {
        SceneManager* sm = SceneManager::Ins();
        return sm->s_currentScene == SceneManager::S_CARDINVEN_SCENE && CardInvenSceneManager::Ins();
    }));
    Step(2);
    engine::GameObject* list = Find("UI Root/UnitListPage");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->activeInHierarchy()) << "the scene opens on its card list";

    engine::UICamera::Tap(Find("UI Root/UnitListPage/Bottom/Setting"));
    Step();
    // Slot2 is the second place, index 1 in the deck; tapping it takes the unit out.
    engine::UICamera::Tap(Find("UI Root/HeroDeckMain_Page/Top/DeckPage/DeckUnitPosition/UnitSlot/Slot2"));
    Step();
    EXPECT_EQ(units->player_MainDeckList.at(0).slot[1], 0) << "the second unit left the deck";

    engine::UICamera::Tap(Find(bar + "Home_Button_Obj/Home_Button"));
    ASSERT_TRUE(StepUntil([this] { return saves == 1; }));
    ASSERT_TRUE(StepUntil([] { return SceneManager::Ins()->s_currentScene == SceneManager::S_MAIN_SCENE; }));
    // Leaves time for a second save to show up, which the wait for the first one would miss.
    RunSeconds(3);
    EXPECT_EQ(saves, 1) << "sent once";
    // The count includes failed calls, so the confirmed deck is what proves the server accepted
    // the change.
    EXPECT_EQ(units->ConfirmedMainDecks().at(0).slot[1], 0) << "the server took the edit";
    EXPECT_EQ(SceneManager::Ins()->s_currentScene, SceneManager::S_MAIN_SCENE);
}

TEST_F(WireUnitsTest, AReadyScreensSlotOpensThePickerWhosePickFillsTheSlot) {
    engine::UIRoot::SetScreenSize(720, 1280);
    // No scene is loaded in this test, so the root that holds the screen and the camera that
    // delivers taps are made by hand.
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    root->AddComponent<engine::UIRoot>();
    engine::UICamera::EnsureInstalled();
    PrefabRef shape = PrefabManager::LoadTemplate("Prefab/Common/PF_ReadyToBattle");
    ASSERT_NE(shape, nullptr);
    engine::GameObject* screenObject = engine::Instantiate(*shape, root->transform());
    r_area stage;
    stage.area_id = 32110101;
    stage.area_type = r_area::AreaType::STORY_NORMAL;
    ReadyToBattleCtr* screen = ReadyToBattleCtr::Open(screenObject, stage);
    ASSERT_NE(screen, nullptr);
    Step();
    // Slots count from 0: this is the third one, and the picker must remember the same index in
    // slotNum.
    engine::UICamera::Tap(screen->slots().at(2)->gameObject());
    Step();
    auto* page = screen->GetUnitListPageCtr()->GetComponent<UnitListPage_Ctr>();
    ASSERT_NE(page, nullptr) << "the slot's tap opened the picker";
    EXPECT_EQ(page->Get_UnitList_State(), UnitListPageState::State_CardSwitch);
    EXPECT_EQ(page->slotNum, 2);
    UnitListCell_Ctr* third = nullptr;
    for (int i = 0; i < UnitListPage_Ctr::kCells; ++i) {
        UnitListCell_Ctr* cell = page->Cell(i);
        // A cell may be missing or hold no unit, so both are checked before the uid is read.
        if (cell && cell->Get_p_unit() && cell->Get_p_unit()->unit_uid == 5003)
            third = cell;
    }
    ASSERT_NE(third, nullptr);
    engine::UICamera::Tap(third->gameObject());
    Step();
    EXPECT_EQ(screen->selectedDeck.slot[2], 5003);
}

// What a growth reply hands on beyond the unit list: a unit made from its pieces brings its story
// episodes to the story book, and an incubation's account row reaches the top bar at once.
TEST_F(WireUnitsTest, GrowthRepliesReachTheStoryBookAndTheTopBar) {
    // The gem label is reached through this object at the end without another null check.
    ASSERT_TRUE(Find("_SceneManager"));
    nlohmann::json story = {{"player_uid", 7},
                            {"unit_story_id", 11101301},
                            {"unit_story_main_name", ""},
                            {"unit_id", 111013},
                            {"area_id", 0},
                            {"unit_story_reward", 0},
                            {"unit_story_reward_count", 0},
                            {"condition_unit_level", 1},
                            {"condition_unit_affinity", 0},
                            {"unit_story_dialogue", 1},
                            {"unit_story_name_tk", "STORY"},
                            {"isreward", 0},
                            {"get_date", "2026-01-01T00:00:00"}};
    StoryBookDataManager* stories = StoryBookDataManager::Ins();
    ASSERT_TRUE(stories);
    // The growth is measured against the present size, so the list need not start empty.
    const size_t before = stories->data_p_Character_Story_List.size();
    // The unit and item lists are empty, leaving the story row as the only content to pass on.
    nlohmann::json piece = {{"p_unit", nlohmann::json::array()},
                            {"p_character_story", {story}},
                            {"p_main_inventory_item", nlohmann::json::array()}};
    ASSERT_TRUE(units->ApplyUnitPiece(piece));
    ASSERT_EQ(stories->data_p_Character_Story_List.size(), before + 1);
    EXPECT_EQ(stories->data_p_Character_Story_List.back().unit_story_id, 11101301);

    // The top bar shows the account the incubation's reply carried.
    units->p_Main_Unit.emplace();
    Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get();
    ASSERT_TRUE(bar);
    std::ifstream file(std::string(CLIENT_SOURCE_DIR) +
                       "/devserver/fixtures/api/Common/getUserDataNeoEX.json");
    nlohmann::json account = nlohmann::json::parse(file)["UserData"][0];
    account["player_id"] = "7";
    // The fixture's time is the server's now, filled as it answers; read raw, it is given one here.
    account["power_capsule_time"] = "2026-12-30 06:00:00";
    // The label shows both amounts together: 1200 + 34 = 1234, written "1,234". Neither amount
    // alone could pass the check.
    account["lon"] = 1200;
    account["cash_lon"] = 34;
    // Code 2: a result that made neither a unit nor equipment still carries the account.
    nlohmann::json incubation = {{"UserData", {account}}, {"p_main_inventory_item", nlohmann::json::array()}};
    units->ApplyIncubate(incubation, 2, nullptr);
    // No frame is stepped after ApplyIncubate, so the label must already have been rewritten
    // during that call.
    engine::Transform* gems =
        Find("_SceneManager")
            ->transform()
            ->Find("pf_SceneManagerRoot(Clone)/AnchorTop/TopInfo_Moonkindle/InfoSet/Lon/Lon_Label");
    ASSERT_TRUE(gems);
    EXPECT_EQ(gems->gameObject()->GetComponent<engine::UILabel>()->text(), "1,234");
}

}  // namespace
