// The program's wiring of battle preparation: the dungeon scenes a scene load opens start their
// managers and screens, and the station list opens the ready screen that starts the battle.
#include <gtest/gtest.h>

#include <string>

#include "app/lobby/LobbyServices.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/prep/DungeonLists.h"
#include "battle/prep/DungeonSceneManager.h"
#include "battle/prep/Dungeon_Page_Ctr.h"
#include "battle/prep/PF_EnemyInfo_PopupCtr.h"
#include "battle/prep/PrepServices.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "battle/prep/RealDungeonSceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "boot/Define.h"
#include "boot/tests/DevServerProcess.h"
#include "client/GameWiring.h"
#include "client/tests/WireClient.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "features/inventory/MainInventoryItemCtr.h"
#include "features/inventory/RewardItemCtr.h"
#include "units/InvenDataManager.h"
#include "units/detail/SkillDetailsInfoCtr.h"
#include "world/explore/DungeonSitePage.h"
#include "world/map/StationPanelCtr.h"
#include "world/story/StoryBookDataManager.h"
#include "world/story/StoryBookScene_Manager.h"

namespace {

class WirePrepTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_GT(server_.port(), 0);
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        // The scene switch checks the server first.
        Define::Ins().SetWebServerPath(server_.base_url());
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        client_test::WireClient(engine());
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        EngineFixture::TearDown();
        Define::shutdown();
        server_.Stop();
    }
    boot_test::DevServerProcess server_;
};

TEST_F(WirePrepTest, TheStationSceneListsItsDungeonsAndAnEntryOpensTheReadyScreen) {
    InitGameManager* tables = InitGameManager::Ins();
    r_dungeon row;
    row.dungeon_id = 3001;
    row.station_id = 321109;
    row.dungeon_type = 6;
    row.dungeon_name = "Cave";
    row.need_capsule = 2;
    tables->data_r_dungeon_list.push_back(row);
    row.dungeon_id = 3002;
    tables->data_r_dungeon_list.push_back(row);
    UserDataManager::Ins()->userData.emplace().power_capsule = 2;

    SceneManager::Ins()->LoadScene(SceneManager::S_REAL_DUNGEON_SCENE, [] {
        if (RealDungeonSceneManager* m = RealDungeonSceneManager::instance())
            m->station_id = 321109;
    });
    ASSERT_TRUE(StepUntil([] {
        RealDungeonSceneManager* m = RealDungeonSceneManager::instance();
        return m && m->started();
    }));
    RealDungeonSceneManager* scene = RealDungeonSceneManager::instance();
    EXPECT_EQ(scene->station_id, 321109);
    // The way back from a battle hands the kept station to the scene.
    SceneManager::Ins()->saveDungeonStationId = 321104;
    ASSERT_TRUE(BattleSceneServices::Ins().enterRealDungeon);
    BattleSceneServices::Ins().enterRealDungeon();
    EXPECT_EQ(scene->station_id, 321104);
    ASSERT_NE(scene->dungeonListPanelCtr(), nullptr);
    const auto& entries = scene->dungeonListPanelCtr()->entries();
    ASSERT_EQ(entries.size(), 2u);

    ReadyToBattleCtr* ready = scene->readyToBattleCtr();
    ASSERT_NE(ready, nullptr);
    EXPECT_FALSE(ready->gameObject()->activeSelf());
    engine::UICamera::Tap(entries[1].get());
    EXPECT_TRUE(ready->gameObject()->activeSelf());
    ASSERT_TRUE(ready->area.has_value());
    EXPECT_EQ(ready->area->area_id, 3002);
    EXPECT_EQ(ready->mode, ReadyMode::DUNGEON);
}

// The story map's dungeon station opens the station scene on the continent's station, with the way
// back marked as the story map's. The scene used to be told no station and listed nothing.
TEST_F(WirePrepTest, TheStoryMapsDungeonStationOpensTheSceneOnItsStation) {
    InitGameManager* tables = InitGameManager::Ins();
    r_dungeon row;
    row.dungeon_id = 3001;
    row.station_id = 321109;
    row.continent_id = 310001;
    row.dungeon_type = 6;
    tables->data_r_dungeon_list.push_back(row);
    UserDataManager::Ins()->userData.emplace();
    engine::GameObject* map = engine::GameObject::Create("StationPanel");
    auto* panel = map->AddComponent<StationPanelCtr>();
    r_continent continent;
    continent.continent_id = 310001;
    panel->InitStationPanel(continent, {});
    panel->GoToDungeonScene();
    ASSERT_TRUE(StepUntil([] {
        RealDungeonSceneManager* m = RealDungeonSceneManager::instance();
        return m && m->started();
    }));
    RealDungeonSceneManager* scene = RealDungeonSceneManager::instance();
    EXPECT_EQ(scene->station_id, 321109);
    EXPECT_EQ(SceneManager::Ins()->beforeDungeonScene, "1");
    ASSERT_NE(scene->dungeonListPanelCtr(), nullptr);
    EXPECT_EQ(scene->dungeonListPanelCtr()->entries().size(), 1u);
}

TEST_F(WirePrepTest, TheDayOfWeekSceneStartsItsPageAndReadyScreen) {
    SceneManager::Ins()->LoadScene(SceneManager::S_DUNGEON_SCENE);
    ASSERT_TRUE(StepUntil([] {
        DungeonSceneManager* m = DungeonSceneManager::Ins();
        return m && m->started();
    }));
    DungeonSceneManager* scene = DungeonSceneManager::Ins();
    EXPECT_NE(scene->dungeon_Page_Ctr(), nullptr);
    EXPECT_NE(scene->readyToBattleCtr(), nullptr);
    EXPECT_TRUE(scene->playOpenEffect());
    // A battle's way back opens the fought continent's page, without the opening effect.
    ASSERT_TRUE(BattleSceneServices::Ins().openDungeonPage);
    BattleSceneServices::Ins().openDungeonPage(322201);
    EXPECT_FALSE(scene->playOpenEffect());
}

TEST_F(WirePrepTest, AnOpenContinentOpensItsSitePageWithTheDungeonEntries) {
    InitGameManager* tables = InitGameManager::Ins();
    r_quest quest;
    quest.quest_id = 322201;
    quest.station_id = 322103;
    quest.mon = quest.tue = quest.wed = quest.thu = quest.fri = quest.sat = quest.sun = 1;
    tables->data_r_quest_list = {quest};
    for (int id : {36210101, 36210102}) {
        r_dungeon row;
        row.dungeon_id = id;
        row.quest_id = 322201;
        row.dungeon_type = 5;
        tables->data_r_dungeon_list.push_back(row);
    }
    UserDataManager::Ins()->userData.emplace().player_level = 10;
    SceneManager::Ins()->LoadScene(SceneManager::S_DUNGEON_SCENE);
    ASSERT_TRUE(StepUntil([] {
        DungeonSceneManager* m = DungeonSceneManager::Ins();
        return m && m->started();
    }));
    Dungeon_Page_Ctr* page = DungeonSceneManager::Ins()->dungeon_Page_Ctr();
    ASSERT_FALSE(page->Locked(0));
    engine::UICamera::Tap(page->Tag(0));
    engine::GameObject* forest = engine::kit::Child(page->gameObject(), "DeepForest_Page");
    ASSERT_NE(forest, nullptr);
    EXPECT_TRUE(forest->activeSelf());
    auto* site = forest->GetComponent<DungeonSitePage>();
    ASSERT_NE(site, nullptr);
    ASSERT_EQ(site->listItems.size(), 2u);
    auto* first = site->listItems[0]->GetComponent<pf_Dungeon_List_Ctr>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->row().dungeon_id, 36210101);
    EXPECT_TRUE(engine::kit::Child(site->listItems[0], "New")->activeSelf());
    EXPECT_TRUE(engine::kit::Child(site->listItems[1], "Black_Spr")->activeSelf())
        << "closed until the first is cleared";
}

TEST_F(WirePrepTest, TheLobbysDungeonButtonOpensThePopupOfStationsAndClosingKeepsIt) {
    InitGameManager* tables = InitGameManager::Ins();
    for (int station : {321109, 321104, 321109}) {
        r_dungeon row;
        row.dungeon_id = station + 1;
        row.station_id = station;
        row.dungeon_type = 6;
        tables->data_r_dungeon_list.push_back(row);
    }
    r_dungeon_drop_set drops;
    drops.station_id = 321109;
    drops.drop_sets = {111, 113, 118};
    tables->data_r_dungeon_dropset_list = {drops};  // 321104 has none: its entry is hidden
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    engine::GameObject::Create("AnchorCenter", root->transform());

    ASSERT_TRUE(lobby::Services().openDungeonPopup);
    ASSERT_TRUE(lobby::Services().openDungeonPopup());
    auto* popup = engine::GameObject::FindObjectOfType<DungeonPopupCtr>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    engine::GameObject* grid = engine::kit::Child(popup->gameObject(), "scrollView/grid");
    ASSERT_EQ(grid->transform()->childCount(), 1) << "one entry per station with a drop set";
    auto* entry = grid->transform()->GetChild(0)->gameObject()->GetComponent<PF_DungeonPopupItemCtr>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->station_id(), 321109);
    EXPECT_TRUE(entry->locked()) << "its key story area is not cleared";

    popup->ClosePopup(nullptr);
    Step(2);
    ASSERT_NE(engine::GameObject::FindObjectOfType<DungeonPopupCtr>(true), nullptr)
        << "the lobby's popup is kept";
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    ASSERT_TRUE(lobby::Services().openDungeonPopup());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(grid->transform()->childCount(), 1) << "built once";
}

// The full-bag checks read the equipment the player data brings (pieces of tag 1 only) against the
// account's slots: a bag with one free slot takes one piece. The hook used to be empty, so a full
// bag never refused a battle.
TEST_F(WirePrepTest, TheBagChecksCountThePlayersEquipmentAgainstItsSlots) {
    UserDataManager* users = UserDataManager::Ins();
    ASSERT_NE(users, nullptr);
    bool loaded = false;
    users->StartCoroutine(users->StartSceneData([&] { loaded = true; }));
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    InvenDataManager* inventory = InvenDataManager::Ins();
    // The sign-in's six pieces but the one of tag 0, which is not in the bag.
    ASSERT_EQ(inventory->data_p_equip_list.size(), 5u) << "the piece of tag 0 is not in the bag";
    constexpr int kHeld = 5;
    const auto& bagHasRoom = BattleSceneServices::Ins().checkNormalEquipSlot;
    ASSERT_TRUE(bagHasRoom);
    users->userData.emplace();  // the start-scene data carries no account record
    struct Case {
        int slots;
        int extra;
        bool room;
    };
    // Slots counted beyond the pieces held but one.
    const Case cases[] = {{2, 0, true},  {2, 1, true},  {2, 2, false}, {1, 0, false},
                          {1, 1, false}, {0, 0, false}, {4, 3, true},  {4, -1, true}};
    for (const Case& c : cases) {
        users->userData->equipment_slot = c.slots + kHeld - 1;
        EXPECT_EQ(bagHasRoom(c.extra), c.room) << c.slots << " slots, " << c.extra << " more";
    }
    users->userData.reset();
    EXPECT_FALSE(bagHasRoom(0)) << "no account, no room";
}

// Hooks whose modules are built and that the program used to leave empty: a scene switch away from
// the battle ends a repeat series, the lobby's jump names its station dungeon, a lost character-story
// battle clears the episode under way, and the ready screen's story deck reaches the story book.
TEST_F(WirePrepTest, TheBuiltModulesFillTheHooksTheyOwn) {
    SceneManager* sm = SceneManager::Ins();
    BattleDataManager* battle = BattleDataManager::Ins();
    ASSERT_TRUE(sm && battle);
    battle->isRepeat = true;
    battle->curRepeatCount = 2;
    battle->maxRepeatCount = 5;
    ASSERT_TRUE(sm->hooks.resetBattleRepeat);
    sm->hooks.resetBattleRepeat();
    EXPECT_FALSE(battle->isRepeat);
    EXPECT_EQ(battle->curRepeatCount + battle->maxRepeatCount, 0);

    StoryBookDataManager* books = StoryBookDataManager::Ins();
    books->p_character_story_battle.emplace();
    books->p_unit_battle.emplace();
    ASSERT_TRUE(BattleSceneServices::Ins().clearStoryBookBattle);
    BattleSceneServices::Ins().clearStoryBookBattle();
    EXPECT_FALSE(books->p_character_story_battle || books->p_unit_battle);

    ASSERT_TRUE(engine().scenes().LoadSceneNow("RealDungeonScene"));
    Step();
    ASSERT_NE(RealDungeonSceneManager::instance(), nullptr);
    ASSERT_TRUE(sm->hooks.realDungeonStation);
    sm->hooks.realDungeonStation(321109);
    EXPECT_EQ(RealDungeonSceneManager::instance()->station_id, 321109);

    ASSERT_TRUE(engine().scenes().LoadSceneNow("StoryBookScene"));
    Step();
    StoryBookScene_Manager* book = StoryBookScene_Manager::Ins();
    ASSERT_NE(book, nullptr);
    book->storyDeck_uid_List = {11};
    PrepServices& prep = PrepServices::Ins();
    ASSERT_TRUE(prep.storyDeckAdd && prep.storyDeckRemove);
    prep.storyDeckAdd(12);
    prep.storyDeckAdd(12);
    EXPECT_EQ(book->storyDeck_uid_List, (std::vector<int>{11, 12}));
    prep.storyDeckRemove(11);
    EXPECT_EQ(book->storyDeck_uid_List, (std::vector<int>{12}));
}

// The ready screen's reward cells, an enemy's skill and a station's enchantment item draw with the
// inventory's and the unit pages' widgets; these hooks used to be empty, so the cells stayed blank, a
// touch on an enemy's skill opened nothing and the enchantment item showed no icon and no tooltip.
TEST_F(WirePrepTest, TheReadyScreenAndTheDungeonListsDrawWithTheInventoryAndUnitPageWidgets) {
    InitGameManager* tables = InitGameManager::Ins();
    r_main_inventory_item enchant;
    enchant.item_id = 97001;
    tables->RefMainInventoryItem.push_back(enchant);
    r_skill skill;
    skill.skill_id = 271001;
    tables->data_r_skill.push_back(skill);

    // The reward cells of the ready screen.
    PrefabRef readyShape = PrefabManager::LoadTemplate("Prefab/Common/PF_ReadyToBattle");
    ASSERT_TRUE(readyShape);
    engine::GameObject* readyObject = engine::Instantiate(*readyShape, nullptr);
    r_area area;
    area.area_id = 32110101;
    area.reward1_id = 97001;
    area.reward1_amount = 3;
    ASSERT_NE(ReadyToBattleCtr::Open(readyObject, area), nullptr);
    engine::GameObject* cell =
        engine::kit::Child(readyObject, "StageInfo/Reward_Spr/Scroll View/Grid/Reward_1");
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->activeSelf());
    auto* reward = cell->GetComponent<RewardItemCtr>();
    ASSERT_NE(reward, nullptr) << "the cell is drawn as a reward item";
    EXPECT_EQ(reward->item_info, RewardItemInfo(97001, 3, false));
    EXPECT_EQ(engine::kit::Widget<engine::UILabel>(cell, "ItemCount_Label")->text(), "3");

    // An enemy's skill opens its detail sheet, every level locked.
    PrefabRef enemyShape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_EnemyInfo_Popup"));
    ASSERT_TRUE(enemyShape);
    engine::GameObject* enemyObject = engine::Instantiate(*enemyShape, nullptr);
    auto* enemyInfo = enemyObject->GetComponent<PF_EnemyInfo_PopupCtr>();
    if (!enemyInfo)
        enemyInfo = enemyObject->AddComponent<PF_EnemyInfo_PopupCtr>();
    r_unit enemy;
    enemy.unit_id = 190101;
    enemy.skill_1_id = 271001;
    enemyInfo->InitData(enemy, 3);
    engine::GameObject* sheetObject = engine::kit::Child(enemyObject, "skillPopup");
    ASSERT_NE(sheetObject, nullptr);
    EXPECT_FALSE(sheetObject->activeSelf());
    engine::UICamera::Tap(engine::kit::Child(enemyObject, "skillSpr_1"));
    EXPECT_TRUE(sheetObject->activeSelf());
    auto* sheet = sheetObject->GetComponent<Skill_Details_Info_Ctr>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->skillId(), 271001);
    EXPECT_FALSE(sheet->unit().has_value()) << "a master unit's sheet";

    // A station's enchantment item in the lobby's popup of stations: its icon, and its tooltip held.
    r_dungeon row;
    row.dungeon_id = 321110;
    row.station_id = 321109;
    row.dungeon_type = 6;
    tables->data_r_dungeon_list.push_back(row);
    r_dungeon_drop_set drops;
    drops.station_id = 321109;
    drops.drop_sets = {111};
    drops.drop_enchant = 97001;
    tables->data_r_dungeon_dropset_list = {drops};
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    engine::GameObject::Create("AnchorCenter", root->transform());
    ASSERT_TRUE(lobby::Services().openDungeonPopup());
    auto* popup = engine::GameObject::FindObjectOfType<DungeonPopupCtr>(true);
    ASSERT_NE(popup, nullptr);
    engine::GameObject* grid = engine::kit::Child(popup->gameObject(), "scrollView/grid");
    ASSERT_EQ(grid->transform()->childCount(), 1);
    engine::GameObject* enchantObject =
        engine::kit::Child(grid->transform()->GetChild(0)->gameObject(), "reward_Enchant");
    ASSERT_NE(enchantObject, nullptr);
    auto* enchantCell = enchantObject->GetComponent<MainInventoryItemCtr>();
    ASSERT_NE(enchantCell, nullptr);
    ASSERT_TRUE(enchantCell->GetRefItem().has_value());
    EXPECT_EQ(enchantCell->GetRefItem()->item_id, 97001);
    engine::GameObject* tooltip = SceneManager::Ins()->materialToolTip.get();
    ASSERT_NE(tooltip, nullptr);
    enchantCell->OnPress(true);
    RunSeconds(MainInventoryItemCtr::kHoldSeconds + 0.2);
    EXPECT_TRUE(tooltip->activeSelf()) << "held: the tooltip shows";
    enchantCell->OnPress(false);
    EXPECT_FALSE(tooltip->activeSelf()) << "released: it goes";
}

}  // namespace
