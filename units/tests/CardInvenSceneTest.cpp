// The card inventory scene: where it opens for the player's tutorial step, how its back keys move
// between the pages, where leaving takes the player, and the card list page's two lists.
#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UICamera.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/cardinven/CardListPageCtr.h"
#include "units/cardinven/HeroDeckMainPage_Ctr.h"
#include "units/tests/CardInvenTestSupport.h"
#include "units/tests/UnitTestSupport.h"

namespace {

// Fixture for the scene tests: it sets up the player's state, then looks at pages by their names
// under the UI root.
class CardInvenSceneTest : public cardinven_test::CardInvenFixture {
  protected:
    // The player's content-open row as its reply hands it: every content open but limit break.
    void SetContentOpen(int limitBreak) {
        // The values are strings, numbers included. Limit break is the one content the caller
        // chooses, since a tutorial case depends on it being closed or open.
        nlohmann::json row = {{"player_uid", "7"}};
        for (const char* key : {"hard",
                                "very_hard",
                                "continent",
                                "character_inhence",
                                "equipment",
                                "equipment_gacha",
                                "supply",
                                "produce",
                                "star_reward",
                                "shelter",
                                "simulator_room",
                                "character_story",
                                "explore",
                                "incubate",
                                "lost_library",
                                "skill_level_up",
                                "guild",
                                "guild_explore",
                                "pvp",
                                "dungeon",
                                "soul_link",
                                "tower",
                                "raid",
                                "gacha",
                                "dungeon_new",
                                "my_room"})
            row[key] = "1";
        row["limit_break"] = std::to_string(limitBreak);
        nlohmann::json reply = {{"p_content_open", nlohmann::json::array({row})}};
        // The row is fed to the call's own copy step, so the player data is filled from a reply
        // without a request being sent.
        UserDataManager::Ins()->GetContentOpenCall({}).copy(reply);
    }
    engine::GameObject* Page(const char* name) {
        return engine::GameObject::Find(std::string("UI Root/") + name);
    }
    // A page that does not exist counts as not shown, so a false result does not tell a hidden
    // page from one that was never made.
    bool Shown(const char* name) {
        engine::GameObject* page = Page(name);
        return page && page->activeSelf();
    }
    // Runs the handler registered last, which belongs to the page on top, then gives the engine a
    // frame. The list must not be empty, because back() on an empty container is undefined.
    void Back() {
        ASSERT_FALSE(sm->BackButtonList.empty());
        sm->BackButtonList.back().run(nullptr);
        Step();
    }
    // Without an origin the row is its own origin, a base unit. Master(111006, 1, "Variant",
    // 111001) instead names another row as its origin, which makes it a variant.
    static r_unit Master(int id, int rare, const char* name, int origin = 0, int boss = 0) {
        r_unit row;
        row.unit_id = id;
        row.origin_id = origin ? origin : id;
        row.rare_type = rare;
        row.name = name;
        row.is_boss = boss;
        row.attribute = UnitAttribute::EARTH;
        row.branch = 130201;
        return row;
    }
};

TEST_F(CardInvenSceneTest, TheTutorialStepChoosesTheFirstPage) {
    // The page depends on three inputs: the tutorial step, whether limit break is open, and
    // whether the player owns unit 111065. The two 891107 rows differ in limitBreak alone, so they
    // show that the step by itself is not enough.
    struct Case {
        const char* name;
        int step;
        int limitBreak;
        bool ownsTutorialUnit;
        bool infoPage;
    } const cases[] = {
        {"no tutorial: the card list", 0, 0, true, false},
        {"the enhancement step opens the tutorial unit's page", 891005, 0, true, true},
        {"the limit break step while limit break is closed: the card list", 891107, 0, true, false},
        {"the limit break step once it is open", 891107, 1, true, true},
        {"a step without the tutorial unit: the card list", 891007, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so units owned by the case before must go first; a leftover
        // tutorial unit would spoil the last case.
        units->p_Unit_List.clear();
        Own(5001);
        // Own returns a reference into the vector, good until the next unit is added, so the id is
        // changed at once. Its default for 5002 would have been 111002.
        if (c.ownsTutorialUnit)
            Own(5002).unit_id = 111065;
        UserDataManager* users = UserDataManager::Ins();
        // The step, the open contents and the deck are all in place before OpenScene, because the
        // scene chooses its first page while it opens.
        users->userData->tutorial = c.step;
        SetContentOpen(c.limitBreak);
        MainDecks({{5001, 0, 0, 0, 0}});
        OpenScene();
        EXPECT_EQ(Shown("UnitInfoPage"), c.infoPage);
        // Exactly one of the two pages may be visible, so both are checked against the same flag.
        EXPECT_EQ(Shown("UnitListPage"), !c.infoPage);
        EXPECT_EQ(sm->quickMoveSetPanel->activeSelf(), !c.infoPage) << "the bar hides behind a tutorial page";
        EXPECT_EQ(sm->smstate, SceneLoadState::DONE);
    }
}

TEST_F(CardInvenSceneTest, BackKeysWalkThePagesAndLeavingChoosesTheReturnScene) {
    Own(5001);
    MainDecks({{5001, 0, 0, 0, 0}});
    OpenScene();
    CardInvenSceneManager* scene = CardInvenSceneManager::Ins();
    ASSERT_NE(scene, nullptr);
    CardListPageCtr* list = scene->cardListPageCtr();
    scene->OpenDeckPage();
    EXPECT_TRUE(Shown("HeroDeckMain_Page"));
    EXPECT_FALSE(Shown("UnitListPage"));
    // A copy of the pointers, taken while the deck page is open. The comparison after Back covers
    // both the entries and their order.
    const std::vector<p_unit*> before = list->GetUnitList();
    Back();
    EXPECT_TRUE(Shown("UnitListPage"));
    EXPECT_FALSE(Shown("HeroDeckMain_Page"));
    EXPECT_EQ(list->GetUnitList(), before) << "back from the deck page does not rebuild the list";

    // A long press on a deck card opens the detail page; its back returns to the deck page.
    scene->OpenDeckPage();
    scene->unitInfoPageOpen(units->p_Unit_List[0], true);
    EXPECT_TRUE(Shown("UnitInfoPage"));
    Back();
    EXPECT_TRUE(Shown("HeroDeckMain_Page"));

    // Two things decide the return scene: the scene the player came from and whether an area is
    // readied. The story map needs both; with either one missing the player goes to the lobby.
    struct Case {
        const char* name;
        std::string before;
        bool readied;
        const std::string& target;
    } const cases[] = {
        {"from the story map with an area readied", SceneManager::S_MAIN_STORY_SCENE, true,
         SceneManager::S_MAIN_STORY_SCENE},
        {"from the story map with no area", SceneManager::S_MAIN_STORY_SCENE, false,
         SceneManager::S_MAIN_SCENE},
        {"from the lobby with an area", SceneManager::S_MAIN_SCENE, true, SceneManager::S_MAIN_SCENE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sm->s_beforeScene = c.before;
        // The hook stays installed after the loop iteration ends, so it holds its own copy of the
        // case.
        CardInvenServices::Ins().readyAreaId = [c]() -> std::optional<int> {
            return c.readied ? std::optional<int>(32110101) : std::nullopt;
        };
        // ReturnScene is static and only reports the target, so the rows can be checked one after
        // another without leaving the scene.
        EXPECT_EQ(CardInvenSceneManager::ReturnScene(), c.target);
    }
}

TEST_F(CardInvenSceneTest, TheCardListSplitsOwnedAndCollectableUnitsAndSortsBoth) {
    // The rows are given out of order so that sorting shows. Anna and Cora are owned below,
    // leaving Bea and Dana to collect; the last three rows must be filtered out. The enemy row is
    // neither boss nor variant, so its id, outside the 111 thousands, is what sets it apart.
    unittest::SetMasterUnits({Master(111003, 2, "Cora"), Master(111001, 3, "Anna"), Master(111002, 1, "Bea"),
                              Master(111004, 1, "Dana"), Master(111005, 1, "Boss", 0, 1),
                              Master(111006, 1, "Variant", 111001), Master(120001, 1, "Enemy")});
    Own(5001).unit_id = 111001;
    Own(5003).unit_id = 111003;
    MainDecks({{5001, 0, 0, 0, 0}});
    OpenScene();
    CardListPageCtr* list = CardInvenSceneManager::Ins()->cardListPageCtr();
    std::vector<int> owned, others;
    for (const p_unit* unit : list->GetUnitList())
        owned.push_back(unit->unit_uid);
    for (const r_unit* row : list->GetUnitList_Ref())
        others.push_back(row->unit_id);
    // Own dates units by uid, so 5001 is two minutes older than 5003.
    EXPECT_EQ(owned, (std::vector<int>{5001, 5003})) << "oldest first";
    // Both rows have rarity 1, so the name decides: Bea, 111002, comes before Dana, 111004.
    EXPECT_EQ(others, (std::vector<int>{111002, 111004})) << "by rarity and name; no boss, variant or enemy";

    list->OnSortConfirmed(3, 1);  // name, descending
    // The vector is reused, and the list is read again because confirming a sort reorders it.
    others.clear();
    for (const r_unit* row : list->GetUnitList_Ref())
        others.push_back(row->unit_id);
    EXPECT_EQ(others, (std::vector<int>{111004, 111002}));
    // The chosen key is saved under a name made for this list, so the choice can be found again
    // later.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TopSortcardinvenList"), 3);
}

// The Sort buttons of the card list and the deck page open the sort popup with the unit keys; a
// key and an order chosen there and confirmed reach the list.
TEST_F(CardInvenSceneTest, TheSortButtonsOpenAWorkingSortPopup) {
    unittest::SetMasterUnits(
        {Master(111001, 3, "Anna"), Master(111002, 1, "Bea"), Master(111004, 1, "Dana")});
    Own(5001).unit_id = 111001;
    MainDecks({{5001, 0, 0, 0, 0}});
    // The fixture's SetUp clears the deck page's sort keys but not these two. A choice stored by
    // another test would otherwise change the starting order.
    engine::PlayerPrefs::DeleteKey("TopSortcardinvenList");
    engine::PlayerPrefs::DeleteKey("BottomSortcardinvenList");
    OpenScene();
    engine::UICamera::EnsureInstalled();
    CardInvenSceneManager* scene = CardInvenSceneManager::Ins();
    // A key's position here is its item number in the popup and also the value that gets saved:
    // COMMON_NAME is at index 3, so Item3 is tapped and 3 is stored.
    const std::vector<std::string> keys = {"EVENT_GET",   "COMMON_LEVEL",        "COMMON_RARE",
                                           "COMMON_NAME", "COMMON_ATTACK_POWER", "AFFINITY_LEVEL"};
    // Serves both pages, as their Sort button and popup sit at the same paths below the page
    // object. A failed assertion in here leaves the lambda, not the test.
    auto choose = [&](engine::GameObject* page) {
        TouchAt(page, "Top/Sort");
        engine::GameObject* popup = PartAt(page, "PF_Sort_Popup");
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->activeInHierarchy());
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string item = "BG/Top/Item" + std::to_string(i);
            ASSERT_NE(PartAt(popup, item), nullptr) << item;
            EXPECT_TRUE(PartAt(popup, item)->activeSelf()) << item;
            // The labels are compared with the text keys themselves, not with translated words.
            EXPECT_EQ(TextAt(popup, item + "/Label"), keys[i]) << item;
        }
        // The two taps pick the key and the order; the popup is expected to close after the third
        // one, which confirms them.
        TouchAt(popup, "BG/Top/Item3");      // name
        TouchAt(popup, "BG/Bottom/Order1");  // descending
        TouchAt(popup, "BG/Btn");
        EXPECT_FALSE(popup->activeSelf()) << "the confirm closes it";
    };

    CardListPageCtr* list = scene->cardListPageCtr();
    choose(list->gameObject());
    std::vector<int> others;
    for (const r_unit* row : list->GetUnitList_Ref())
        others.push_back(row->unit_id);
    // Anna is owned and so not in this list. Descending by name puts Dana, 111004, ahead of Bea,
    // 111002, the reverse of the default order.
    EXPECT_EQ(others, (std::vector<int>{111004, 111002})) << "by name, descending";

    scene->OpenDeckPage();
    // Gives the newly opened page a frame before its controller is fetched and its button tapped.
    Step();
    HeroDeckMainPage_Ctr* deck = scene->heroDeckMainPageCtr();
    ASSERT_NE(deck, nullptr);
    choose(deck->gameObject());
    // The deck page is checked through its saved choice: 3 for the name key and 1 for descending.
    // Its preference names end differently from the card list's, so each page keeps its own
    // sorting.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TopSortcardinvendeck"), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BottomSortcardinvendeck"), 1);
}

}  // namespace
