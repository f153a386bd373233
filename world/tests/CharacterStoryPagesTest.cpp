// The character-story pages on their templates: the list page's tabs, the info page's episodes and
// their reward claim against the development server, the tab pages' rows, and the story book's
// merges of the episodes it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/popup/PF_Sort_Popup_Ctr.h"
#include "app/popup/PopupClasses.h"
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/UserDataManager.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UISprite.h"
#include "units/UnitDataManager.h"
#include "world/story/CharacterStoryButtons.h"
#include "world/story/CharacterStoryPageCtr.h"
#include "world/story/CharacterStoryRarityPages.h"
#include "world/story/CharacterStoryTabPages.h"
#include "world/story/StoryBookDataManager.h"
#include "world/story/StoryBookSceneServices.h"
#include "world/story/pf_characterStoryInfoPageCtr.h"
#include "world/tests/DialogueFixture.h"

namespace {

using engine::GameObject;

// The default dialogue id, 42001011, is the one the server tests script with a single line, so an
// episode built without a dialogue id can be played to its end. An isreward of 0 is an episode
// still to be paid, 1 a paid one.
p_character_story Episode(int id, int unitId, int level, int isreward, int dialogueId = 42001011) {
    p_character_story s;
    s.unit_story_id = id;
    s.unit_id = unitId;
    s.condition_unit_level = level;
    s.isreward = isreward;
    s.unit_story_dialogue = dialogueId;
    s.unit_story_name_tk = "CHARACTER_STORY_1";
    return s;
}

// Seeds the shared data managers with a small world: three affinity levels, four owned units of
// rarity 1 to 4, and episodes for the first two units only. The tests then build pages from their
// templates and read labels, sprites and child counts back. Expected values further down, such as
// "50/1,200" or uid 2, follow from the numbers set here, so a change to this setup moves them.
class CharacterStoryPagesTest : public dialogue_test::DialogueFixture {
  protected:
    void SetUp() override {
        // Runs first because the rows below are pushed through master_, which this class inherits
        // and does not set itself.
        DialogueFixture::SetUp();
        // The battle type lives in a singleton and steers the list page: with CHARACTER it opens
        // the battle's unit instead of the plain list. NONE makes the test begin as an ordinary
        // visit, whatever ran before it.
        BattleDataManager::Ins()->s_Type = BattleDataManager::StoryType::NONE;
        data_ = StoryBookDataManager::Ins();
        // The points are running totals, not the cost of one level. Going from level 2 to level 3
        // therefore takes 1300 - 100 = 1200 points, which is the "/1,200" the info page shows.
        for (auto [level, exp] : {std::pair{1, 0}, {2, 100}, {3, 1300}}) {
            r_unit_affinity row;
            row.affinity_level = level;
            row.affinity_exp = exp;
            master_->r_unit_affinity_list.push_back(row);
        }
        // One unit per rarity. Units 110003 and 110004 get no episode below, which gives the tests
        // a tab whose unit is owned but has nothing to list.
        for (auto [unitId, rarity] : {std::pair{110001, 1}, {110002, 2}, {110003, 3}, {110004, 4}}) {
            r_unit unit;
            unit.unit_id = unitId;
            unit.origin_id = unitId;
            unit.birth_rare_type = rarity;
            unit.name = "유닛" + std::to_string(unitId);
            master_->data_r_unit_list.push_back(unit);
            p_unit owned;
            // Unit 110001 gets uid 1, 110002 uid 2 and so on, so the tests can take p_Unit_List[0]
            // for uid 1 and p_Unit_List[1] for uid 2.
            owned.unit_uid = unitId - 110000;
            owned.unit_id = unitId;
            owned.origin_id = unitId;
            owned.birth_rare_type = rarity;
            owned.affinity = 150;  // level 2
            owned.name = unit.name;
            UnitDataManager::Ins()->p_Unit_List.push_back(owned);
        }
        // Unit 110001 has two unpaid episodes that both need level 2, which its 150 points reach,
        // so only the order of payment keeps the second one shut. Unit 110002 has a single
        // episode, already paid.
        data_->ReplaceAll({Episode(11000101, 110001, 2, 0), Episode(11000102, 110001, 2, 0),
                           Episode(11000201, 110002, 1, 1)});
    }
    // Uses EXPECT and not ASSERT because a fatal assertion cannot be used in a function that
    // returns a value. A template that fails to load is therefore reported here, and the null
    // pointer still goes back to the caller.
    GameObject* Make(const char* resource) {
        GameObject* go = engine::InstantiateResource(std::string("Prefab/P_StoryBook/") + resource);
        EXPECT_TRUE(go) << resource;
        return go;
    }
    // Counts the rows a player would see. Destroyed objects stay under their parent until the
    // engine removes them, so children waiting for destruction are left out; otherwise rows of the
    // previous tab would be counted with the new ones.
    static int ActiveChildren(GameObject* table) {
        int n = 0;
        for (int i = 0; i < table->transform()->childCount(); ++i) {
            GameObject* child = table->transform()->GetChild(i)->gameObject();
            n += child->activeSelf() && !child->destroyPending() ? 1 : 0;
        }
        return n;
    }
    StoryBookDataManager* data_ = nullptr;
};

// The held episodes live in two containers, a flat list and a dictionary by unit, and a merge has
// to keep both in step. A duplicate is planted in both, so that the merge must remove two old
// copies, not just the first it meets.
TEST_F(CharacterStoryPagesTest, TheStoryBookReplacesAnEpisodeOnceAtTheEndAndAddsAUnitItDidNotHold) {
    p_character_story duplicate = Episode(11000101, 110001, 2, 0);
    data_->data_p_Character_Story_List.push_back(duplicate);
    data_->data_p_Character_Story_Dic[110001].push_back(duplicate);
    // The unit holds 11000101, 11000102, 11000101 at this point. Both old copies go and the paid
    // one is appended, leaving 11000102, 11000101: two episodes, the paid one last.
    data_->ReplaceStory(Episode(11000101, 110001, 2, 1));
    const auto& unit = data_->StoriesOf(110001);
    ASSERT_EQ(unit.size(), 2u);
    EXPECT_EQ(unit.back().unit_story_id, 11000101);
    EXPECT_EQ(unit.back().isreward, 1);
    EXPECT_EQ(
        std::count_if(data_->data_p_Character_Story_List.begin(), data_->data_p_Character_Story_List.end(),
                      [](const p_character_story& s) { return s.unit_story_id == 11000101; }),
        1);
    // Unit 110005 has no entry in the dictionary yet, so the merge has to create one.
    data_->ReplaceStory(Episode(1100051, 110005, 1, 0));
    EXPECT_EQ(data_->StoriesOf(110005).size(), 1u);
    // An empty answer is a valid one: it must empty both containers and not leave the former
    // episodes standing.
    data_->ReplaceAll({});
    EXPECT_TRUE(data_->data_p_Character_Story_Dic.empty());
    EXPECT_TRUE(data_->data_p_Character_Story_List.empty());
}

// Covers three visits on one page object: the first opening, a tab without rows, and the return
// from a story battle. The units are prepared by Init_UnitList before InitCharacterStoryList
// builds the rows from them, in that order on each visit.
TEST_F(CharacterStoryPagesTest, TheListShowsTheTabsUnitsWithStoriesAndReturnsToTheBattlesUnit) {
    GameObject* page = Make("Character_Story_Page");
    auto* list = page->GetComponent<CharacterStoryPageCtr>();
    list->Init_UnitList();
    list->InitCharacterStoryList();
    GameObject* table = engine::kit::Child(page, "StoryList/ScrollView/Table");
    EXPECT_EQ(ActiveChildren(table), 1) << "the N unit with stories";
    EXPECT_TRUE(engine::kit::Child(page, "Button_List/N/Check_Icon")->activeSelf())
        << "an open episode not yet paid";
    EXPECT_FALSE(engine::kit::Child(page, "Button_List/R/Check_Icon")->activeSelf())
        << "its only episode is paid";
    EXPECT_FALSE(engine::kit::Child(page, "StoryList/Message_Label")->activeSelf());

    list->Click_Tab(story::CharacterStoryTab::SR);  // no SR unit has stories
    Step();
    EXPECT_EQ(ActiveChildren(table), 0);
    EXPECT_TRUE(engine::kit::Child(page, "StoryList/Message_Label")->activeSelf());

    // Back from the R unit's story battle: its tab opens and its page with it.
    BattleDataManager* battle = BattleDataManager::Ins();
    // Sets what a character-story battle leaves behind. The unit at index 1 is 110002 with rarity
    // 2, hence the R tab and uid 2 expected below. Both values must be in place before the two
    // Init calls, which read them.
    battle->s_Type = BattleDataManager::StoryType::CHARACTER;
    battle->storyUnit = UnitDataManager::Ins()->p_Unit_List[1];
    list->Init_UnitList();
    list->InitCharacterStoryList();
    EXPECT_EQ(list->currentTab, story::CharacterStoryTab::R);
    Step();
    EXPECT_EQ(ActiveChildren(table), 0) << "the unit's row leaves the list";
    // The list page opens the info page itself, so the test has no pointer to it and looks it up
    // by type.
    auto* info = GameObject::FindObjectOfType<pf_characterStoryInfoPageCtr>(true);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->unit.unit_uid, 2);
}

// Works the popup as a player does: press Sort, choose a key, choose an order, confirm. The sorted
// units and the row objects are compared separately, since a right order in the list does not
// prove that the rows were rebuilt from it.
TEST_F(CharacterStoryPagesTest, TheSortPopupOrdersTheRowsByTheChosenKeyAndKeepsTiesInPlace) {
    // Four more N units with stories: uid, level, acquired on day, name key, affinity points.
    struct Unit {
        int uid, level, day;
        const char* name;
        int affinity;
    } const units[] = {
        {11, 5, 3, "NAME_C", 1400},
        {12, 9, 1, "NAME_A", 150},
        {13, 5, 2, "NAME_B", 0},
        {14, 1, 2, "NAME_A", 150},
    };
    // ReplaceAll drops what was held, so the new episodes are added to a copy of the current list;
    // otherwise the episodes of the fixture's units would be lost and uid 1 would leave the N tab.
    std::vector<p_character_story> stories = data_->data_p_Character_Story_List;
    for (const Unit& u : units) {
        p_unit owned;
        owned.unit_uid = u.uid;
        owned.unit_id = 120000 + u.uid;
        owned.birth_rare_type = 1;
        owned.unit_level = u.level;
        owned.get_date = engine::DateTime(2026, 1, u.day);
        owned.name_tk = u.name;
        owned.affinity = u.affinity;
        UnitDataManager::Ins()->p_Unit_List.push_back(owned);
        // The episode ids are built to be distinct: uid 11 gives unit 120011 and episode 1200111.
        stories.push_back(Episode((120000 + u.uid) * 10 + 1, 120000 + u.uid, 1, 1));
    }
    data_->ReplaceAll(stories);
    // The popup comes with the page's template, so its classes are registered before the page is
    // made.
    RegisterPopupClasses();
    // The N unit of the fixture (uid 1): level 0, no date, affinity 150.
    UnitDataManager::Ins()->p_Unit_List[0].name_tk = "NAME_D";
    GameObject* page = Make("Character_Story_Page");
    auto* list = page->GetComponent<CharacterStoryPageCtr>();
    list->Init_UnitList();
    list->InitCharacterStoryList();
    GameObject* popup = engine::kit::Child(page, "PF_Sort_Popup");
    ASSERT_NE(popup, nullptr) << "the page carries the sort popup";
    EXPECT_FALSE(popup->activeSelf());

    struct Case {
        const char* name;
        int top, bottom;
        // The expected uids from top to bottom. For the affinity case, 1400 points are level 3,
        // 150 points level 2 and 0 points level 1, so uid 11 leads, uids 1, 12 and 14 tie in their
        // owned order, and uid 13 ends the list.
        std::vector<int> order;
    } const cases[] = {
        {"acquired, oldest first", 0, 0, {1, 12, 13, 14, 11}},
        {"acquired, newest first; 13 and 14 tie and keep their order", 0, 1, {11, 13, 14, 12, 1}},
        {"level, lowest first; 11 and 13 tie", 1, 0, {1, 14, 11, 13, 12}},
        {"level, highest first", 1, 1, {12, 11, 13, 14, 1}},
        {"name; 12 and 14 tie", 2, 0, {12, 14, 13, 11, 1}},
        {"affinity level, highest first; 1, 12 and 14 tie", 3, 1, {11, 1, 12, 14, 13}},
    };
    engine::GameObject* sortButton = engine::kit::Child(page, "Button_List/Sort");
    // Calls the item's click handler directly. The ASSERT inside leaves only this lambda: a
    // missing item marks the test as failed, but the loop that called it goes on.
    auto click = [popup](const std::string& path) {
        GameObject* item = engine::kit::Child(popup, path);
        ASSERT_NE(item, nullptr) << path;
        engine::UIEventListener::Get(item)->onClick(item);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each choice starts from the owned order, as a fresh visit of the page would.
        list->Init_UnitList();
        list->InitCharacterStoryList();
        engine::UIButton* press = sortButton->GetComponent<engine::UIButton>();
        ASSERT_NE(press, nullptr);
        press->Click();
        Step();
        ASSERT_TRUE(popup->activeSelf());
        auto* sm = SceneManager::Ins();
        ASSERT_FALSE(sm->BackButtonList.empty());
        EXPECT_EQ(sm->BackButtonList.back().name, "OnClickClose") << "the back key closes the popup";
        click("BG/Top/Item" + std::to_string(c.top));
        click("BG/Bottom/Order" + std::to_string(c.bottom));
        // The default of -1 matches no choice, so a value that was not stored cannot pass for
        // index 0. Both reads come before the confirm button is pressed: the choice is stored when
        // it is tapped, not when it is confirmed.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("TopSortcharstorylist", -1), c.top);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("BottomSortcharstorylist", -1), c.bottom);
        click("BG/Btn");
        Step();
        EXPECT_FALSE(popup->activeSelf());
        std::vector<int> order, rows;
        for (const p_unit& u : list->unitList)
            order.push_back(u.unit_uid);
        EXPECT_EQ(order, c.order);
        // Empty references and objects without the button component are skipped. A unit whose row
        // is absent still shows, because the two vectors then differ in length.
        for (const auto& row : list->rowObjects) {
            if (auto* button = row ? row->GetComponent<pf_CharacterStoryButtonCtr>() : nullptr)
                rows.push_back(button->unit.unit_uid);
        }
        EXPECT_EQ(rows, c.order) << "the rows follow the list";
    }
    // A later visit sorts with the stored choice.
    list->Init_UnitList();
    std::vector<int> stored;
    for (const p_unit& u : list->unitList)
        stored.push_back(u.unit_uid);
    // The stored choice is the one made last in the loop, key 3 with order 1. A case added after
    // it changes what is stored, and this line and the two popup indexes at the end must then
    // follow.
    EXPECT_EQ(stored, cases[5].order);
    // A page made later, after another list used the popup, opens it on this list's stored choice.
    SceneManager::Ins()->listTopState = static_cast<int>(SortListKind::SortcardinvenList);
    SceneManager::Ins()->listBottomState = static_cast<int>(SortListKind::SortcardinvenList);
    GameObject* again = Make("Character_Story_Page");
    // Only the units are prepared here, no rows are built: this call alone must bring the popup
    // back to the list's own choice, over the other list's state left in the scene manager.
    again->GetComponent<CharacterStoryPageCtr>()->Init_UnitList();
    ASSERT_NE(again->GetComponent<CharacterStoryPageCtr>()->sortPopupCtr.get(), nullptr);
    EXPECT_EQ(again->GetComponent<CharacterStoryPageCtr>()->sortPopupCtr->topIndex, 3);
    EXPECT_EQ(again->GetComponent<CharacterStoryPageCtr>()->sortPopupCtr->bottomIndex, 1);
}

// The same page object is set up twice, first with a unit between two levels and then with one
// past the last level, so the second SetUp must overwrite what the first one wrote.
TEST_F(CharacterStoryPagesTest, TheInfoPageShowsTheAffinityAndLocksEpisodesInTurn) {
    GameObject* page = Make("pf_Character_Info_Page");
    auto* info = page->AddComponent<pf_characterStoryInfoPageCtr>();
    const p_unit unit = UnitDataManager::Ins()->p_Unit_List[0];
    info->SetUp(unit, data_->StoriesOf(unit.unit_id));
    auto label = [&](const char* path) { return TextAt(page, path); };
    // 150 points are level 2, which starts at 100 and ends at 1300: 150 - 100 = 50 points out of
    // 1,200.
    EXPECT_EQ(label("UpperUI/Affinity/Affinity2/Affinity_Label"), "[FF8DAF]50[FAF0FF]/1,200");
    EXPECT_EQ(label("UpperUI/Affinity/Affinity3/Affinity_Label"), "2");
    ASSERT_EQ(info->rewardButtons.size(), 2u);
    EXPECT_FALSE(engine::kit::Child(info->rewardButtons[0].get(), "Close_Panel_Spr")->activeSelf());
    EXPECT_TRUE(engine::kit::Child(info->rewardButtons[1].get(), "Close_Panel_Spr")->activeSelf())
        << "the first episode is not paid yet";
    // The text keys stand where the words would be; the 2 is the episode number, taken from the
    // end of id 11000102.
    EXPECT_EQ(engine::kit::Widget<engine::UILabel>(info->rewardButtons[1].get(), "Number_Label")->text(),
              "[d5d5d5]COMMON_THE [2effc6]2[d5d5d5]COMMON_EPISODE");

    // A unit at the top of the affinity rows.
    p_unit top = unit;
    // 5000 is past the last row at 1300. No next level exists to measure against, so the page
    // shows "Max", a full bar and the last level.
    top.affinity = 5000;
    info->SetUp(top, data_->StoriesOf(unit.unit_id));
    EXPECT_EQ(label("UpperUI/Affinity/Affinity2/Affinity_Label"), "[FF8DAF]Max");
    EXPECT_EQ(label("UpperUI/Affinity/Affinity3/Affinity_Label"), "3");
    EXPECT_FLOAT_EQ(
        engine::kit::Widget<engine::UISprite>(page, "UpperUI/Affinity/Affinity_Progress")->fillAmount(),
        1.0f);
}

// Takes the index page through R, S and New. Each tab page keeps its own rows and message label,
// which is why the R page can still be asked for its rows after another tab was chosen.
TEST_F(CharacterStoryPagesTest, TabPagesGiveOneRowPerOriginOfTheirRarityAndSlideThemIn) {
    auto row = [](int origin, int max) {
        p_character_affinity a;
        a.unit_origin_id = origin;
        a.max_affinity = max;
        return a;
    };
    // Units with stories: 110001 (N) and 110002 (R); 110003 has none.
    data_->data_p_Character_Affinity_List = {row(110002, 10), row(110001, 40), row(110002, 70),
                                             row(110003, 90)};
    GameObject* frame = Make("Character_Story_Frame");
    auto* index = engine::kit::Widget<Character_Story_Index_Page_Ctr>(frame, "Character_Story_Index_Page");
    ASSERT_TRUE(index);
    index->Click_Tab(CharacterStoryIndexTab::R);
    CharacterStoryTabPage* r = index->Page(CharacterStoryIndexTab::R);
    ASSERT_EQ(r->buttons.size(), 1u) << "two rows of one origin give one";
    auto* rowCtr = r->buttons[0]->GetComponent<pf_Character_Story_Button_Spr>();
    EXPECT_EQ(rowCtr->affinity.max_affinity, 70);
    EXPECT_EQ(engine::kit::Widget<engine::UILabel>(r->buttons[0].get(), "Grade_Label")->text(), "R");
    // Read before a frame has run, while the row still stands at its starting place. A Step in
    // between would let the slide begin and could make this check fail; the resting place is read
    // after the 0.35 seconds below.
    EXPECT_GT(r->buttons[0]->transform()->localPosition().x, 700.0f) << "starts off to the right";
    RunSeconds(0.35);
    EXPECT_NEAR(r->buttons[0]->transform()->localPosition().x, -1.5f, 0.01f);
    EXPECT_FALSE(r->messageLabel->activeSelf());

    index->Click_Tab(CharacterStoryIndexTab::S);
    EXPECT_TRUE(r->buttons.empty()) << "choosing another tab empties the others";
    CharacterStoryTabPage* s = index->Page(CharacterStoryIndexTab::S);
    EXPECT_TRUE(s->buttons.empty());
    EXPECT_TRUE(s->messageLabel->activeSelf());

    index->Click_Tab(CharacterStoryIndexTab::New);
    EXPECT_EQ(index->Page(CharacterStoryIndexTab::New)->buttons.size(), 2u)
        << "New takes every origin with stories";
    // The count is taken before the second click, so that rows added again would show as a larger
    // number.
    const size_t before = index->Page(CharacterStoryIndexTab::New)->buttons.size();
    index->Click_Tab(CharacterStoryIndexTab::New);
    EXPECT_EQ(index->Page(CharacterStoryIndexTab::New)->buttons.size(), before)
        << "the current tab again changes nothing";
}

// Adds a development server in its own process to the seeded world, so that claims travel as real
// requests. A test starts the server with Serve, or by hand when it needs other arguments, and the
// address is then put into Define, which SetUp must have configured first.
class CharacterStoryServerTest : public CharacterStoryPagesTest {
  protected:
    void SetUp() override {
        CharacterStoryPagesTest::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        engine::AttachPlatformServices(engine());
        // A copy of the hooks as they were. Tests put lambdas in them that refer to their own
        // local variables, so TearDown must put this copy back.
        hooks_ = ServerCallHooks::Ins();
        UserDataManager::Ins()->player_uid = 1042;
        UserDataManager::Ins()->userData = UserData{};
    }
    // Each scenario becomes a "--scenario" argument pair for the new process. The failure check on
    // the port leaves only this helper, so the server address stays unchanged if the process did
    // not start.
    void Serve(std::vector<std::string> scenarios = {}) {
        std::vector<std::string> args = {"--fixtures",
                                         std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
        for (const auto& sc : scenarios)
            args.insert(args.end(), {"--scenario", sc});
        server_ = std::make_unique<boot_test::DevServerProcess>(args);
        ASSERT_GT(server_->port(), 0);
        Define::Ins().SetWebServerPath(server_->base_url());
    }
    void TearDown() override {
        // Open requests are dropped before the server goes away, and the hooks are restored before
        // the configuration and the base fixture are taken down, so a late answer does not reach
        // lambdas whose variables are gone.
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        CharacterStoryPagesTest::TearDown();
    }
    // Stays null until a server is started; a case without one can still call reset on it.
    std::unique_ptr<boot_test::DevServerProcess> server_;
    ServerCallHooks hooks_;
};

TEST_F(CharacterStoryServerTest, AFinishedDialogueEpisodeClaimsItsRewardAndOpensTheNext) {
    Serve();
    Script({Line(42001011, 1, "")});
    GameObject* page = Make("pf_Character_Info_Page");
    auto* info = page->AddComponent<pf_characterStoryInfoPageCtr>();
    const p_unit unit = UnitDataManager::Ins()->p_Unit_List[0];
    info->SetUp(unit, data_->StoriesOf(unit.unit_id));
    Step();  // the page listens from its start
    info->rewardButtons[0]->GetComponent<pf_CharacterRewardButtonCtr>()->EpisodeSelect(nullptr);
    // Paying an episode moves it to the end of its unit's stories, so back() is the first episode
    // once it is paid. Until then back() is the unpaid second one, and the wait cannot end early.
    ASSERT_TRUE(StepUntil([&] { return data_->StoriesOf(110001).back().isreward == 1; }));
    // The page is rebuilt after the claim. The reference itself is checked as well as the count,
    // because a vector of two may still hold a destroyed button.
    ASSERT_TRUE(StepUntil([&] { return info->rewardButtons.size() == 2 && info->rewardButtons[1]; }));
    Step(3);
    EXPECT_FALSE(engine::kit::Child(info->rewardButtons[1].get(), "Close_Panel_Spr")->activeSelf())
        << "the paid first episode opens the second";
    // The episodes opened by the payment are kept apart from the full list: only 11000102 waited
    // for the first one to be paid.
    ASSERT_EQ(data_->open_p_character_story_list.size(), 1u);
    EXPECT_EQ(data_->open_p_character_story_list.front().unit_story_id, 11000102);
}

// A second tap on an episode while its dialogue played queued a second play and a second claim, which
// the server refused as already paid.
TEST_F(CharacterStoryServerTest, AnEpisodeTappedTwiceWhileItPlaysIsPlayedAndClaimedOnce) {
    Serve();
    Script({Line(42001011, 1, "")});
    std::vector<std::string> calls;
    // Notes the path of each finished call, successful or not, so the test can count plays and
    // claims. The lambda holds a reference to a local vector and is taken out of the hook at the
    // end of the test.
    ServerCallHooks::Ins().ended = [&calls](const ServerCall& call, const ServerCallResult&) {
        calls.push_back(call.path);
    };
    int rewardsShown = 0;
    // Stands in for the reward popup and only counts how often it is asked for; the callback it
    // receives is not run.
    StoryBookSceneServices::Ins().initRewardPopup =
        [&rewardsShown](const p_character_story&, std::function<void()>) { ++rewardsShown; };
    GameObject* page = Make("pf_Character_Info_Page");
    auto* info = page->AddComponent<pf_characterStoryInfoPageCtr>();
    const p_unit unit = UnitDataManager::Ins()->p_Unit_List[0];
    info->SetUp(unit, data_->StoriesOf(unit.unit_id));
    Step();
    std::vector<std::string> told;
    ServerCallHooks::Ins().failure_popup = [&told](const PopupText& text) { told.push_back(text.text); };
    auto* first = info->rewardButtons[0]->GetComponent<pf_CharacterRewardButtonCtr>();
    first->EpisodeSelect(nullptr);
    Step();
    first->EpisodeSelect(nullptr);  // the dialogue is still playing
    // Waits for the payment, the popup and the last open request together. Payment alone would be
    // too early, since the popup and other calls may still follow it.
    ASSERT_TRUE(StepUntil([&] {
        return data_->StoriesOf(110001).back().isreward == 1 && rewardsShown > 0 &&
               engine::HttpClient::Ins().ActiveCount() == 0;
    }));
    // Gives a wrongly queued second play the time to run and claim. Counting right after the first
    // claim would pass even if a second one were on its way.
    RunSeconds(30);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "api/StoryBook/Check_character_story_rewardEx"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "api/Dialogue/Dialogue_ViewWirteEX"), 1)
        << "the dialogue played once";
    EXPECT_EQ(rewardsShown, 1);
    EXPECT_TRUE(told.empty()) << (told.empty() ? "" : told.front());
    EXPECT_EQ(data_->open_p_character_story_list.size(), 1u);
    // Once the claim has ended, a tap plays the episode again; its reward is paid, so none is claimed.
    pf_CharacterRewardButtonCtr* again = nullptr;
    // The button is looked up by episode id because the paid episode has changed its place among
    // the unit's stories, so an index from before the claim no longer says which one it is.
    for (const auto& button : info->rewardButtons) {
        auto* row = button->GetComponent<pf_CharacterRewardButtonCtr>();
        if (row->story.unit_story_id == 11000101)
            again = row;
    }
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->story.isreward, 1);
    // The page ignores taps while an episode runs. This tap shows that the block is lifted once
    // the claim has ended, and the unchanged claim count below shows that a paid episode is
    // replayed without a new claim.
    again->EpisodeSelect(nullptr);
    EXPECT_TRUE(StepUntil(
        [&] { return std::count(calls.begin(), calls.end(), "api/Dialogue/Dialogue_ViewWirteEX") == 2; }));
    RunSeconds(30);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "api/StoryBook/Check_character_story_rewardEx"), 1);
    ServerCallHooks::Ins().ended = {};
    ServerCallHooks::Ins().failure_popup = {};
    StoryBookSceneServices::Ins().initRewardPopup = {};
}

// A finished episode showed its reward whatever the claim's answer, took the refusal's message off the
// screen with the episode's leftovers, and read nothing again when the answer was lost.
TEST_F(CharacterStoryServerTest, AnEpisodesRewardShowsOnlyWhenTheServerPaidIt) {
    struct Case {
        const char* name;
        std::vector<std::string> serverArgs;
        std::vector<std::string> told;  // the messages the claim left on screen
        bool rewardShown;
        // This can be 1 although no reward was shown. In the unreadable and lost cases the client
        // cannot use the claim's answer, but the episodes it reads again say paid; only the
        // refused case stays at 0.
        int isrewardAfter;  // the first episode as the client then holds it
    } const cases[] = {
        {"paid", {}, {}, true, 1},
        {"refused", {"--scenario", "error"}, {"text:error"}, false, 0},
        {"unreadable", {"--scenario", "story_unreadable"}, {"key:NETWORK_ERROR"}, false, 1},
        // The server took it and the answer was lost: the episodes read again show it paid.
        {"lost",
         {"--fault", "lose:api/StoryBook/Check_character_story_rewardEx"},
         {"key:NETWORK_ERROR"},
         false,
         1},
    };
    Script({Line(42001011, 1, "")});
    SceneManager* scenes = SceneManager::Ins();
    ASSERT_NE(scenes->topPanel.get(), nullptr);
    // Searches by id, since payment changes the order. An episode that is no longer held gives -1,
    // which no case expects, so it cannot pass for unpaid.
    auto firstEpisode = [this] {
        for (const p_character_story& s : data_->StoriesOf(110001)) {
            if (s.unit_story_id == 11000101)
                return s.isreward;
        }
        return -1;
    };
    // The account a case reads again holds other units: each case starts from the story's unit.
    const p_unit unit = UnitDataManager::Ins()->p_Unit_List[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server is started here and not through Serve because the lost case needs a "--fault"
        // argument, while Serve can only pass scenarios.
        std::vector<std::string> args = {"--fixtures",
                                         std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
        args.insert(args.end(), c.serverArgs.begin(), c.serverArgs.end());
        server_ = std::make_unique<boot_test::DevServerProcess>(args);
        ASSERT_GT(server_->port(), 0);
        Define::Ins().SetWebServerPath(server_->base_url());
        UnitDataManager::Ins()->p_Unit_List = {unit};
        data_->ReplaceAll({Episode(11000101, 110001, 1, 0), Episode(11000102, 110001, 2, 0)});
        std::vector<std::string> told;
        // As the popup manager does: the message stands on the top panel until it is touched.
        ServerCallHooks::Ins().failure_popup = [&told, scenes](const PopupText& text) {
            // The prefix tells a text key of the client from a text sent by the server: a refusal
            // carries the server's own words, an unreadable or lost answer the client's
            // NETWORK_ERROR key.
            told.push_back((text.is_key ? "key:" : "text:") + text.text);
            GameObject* popup = GameObject::Create("pfPopUpMsg(Clone)");
            popup->transform()->SetParent(scenes->topPanel->transform());
        };
        int rewardsShown = 0;
        StoryBookSceneServices::Ins().initRewardPopup =
            [&rewardsShown](const p_character_story&, std::function<void()>) { ++rewardsShown; };
        GameObject* page = Make("pf_Character_Info_Page");
        auto* info = page->AddComponent<pf_characterStoryInfoPageCtr>();
        info->SetUp(unit, data_->StoriesOf(unit.unit_id));
        Step();
        ASSERT_FALSE(info->rewardButtons.empty());
        info->rewardButtons[0]->GetComponent<pf_CharacterRewardButtonCtr>()->EpisodeSelect(nullptr);
        // The episode ends by itself; the claim, its messages and any reading again follow, on the
        // server's time.
        EXPECT_TRUE(StepUntil([&] {
            return told.size() == c.told.size() && rewardsShown == (c.rewardShown ? 1 : 0) &&
                   firstEpisode() == c.isrewardAfter && engine::HttpClient::Ins().ActiveCount() == 0 &&
                   !data_->p_character_story_battle;
        }));
        // Another second for a late message or popup, so the exact comparisons below also catch
        // one too many.
        RunSeconds(1);
        EXPECT_EQ(told, c.told);
        // Each message was hung on the top panel as a child. If the leftovers of the episode were
        // cleared after the claim instead of before the dialogue, the messages would go with them
        // and this count would be 0.
        EXPECT_EQ(scenes->topPanel->transform()->childCount(), static_cast<int>(c.told.size()))
            << "the claim's messages stay on screen";
        EXPECT_EQ(rewardsShown, c.rewardShown ? 1 : 0);
        EXPECT_EQ(firstEpisode(), c.isrewardAfter);
        // Empties the panel, removes the page and ends the requests before the server stops, then
        // runs two frames so that the destroyed page is gone before the next case. The failure
        // hook is cleared last, while the variables it refers to still exist.
        scenes->topPanel->DestroyChildren();
        engine::Object::Destroy(page);
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
        Step(2);
        ServerCallHooks::Ins().failure_popup = {};
    }
    StoryBookSceneServices::Ins().initRewardPopup = {};
}

// Runs the claim on the data manager alone, without a page, for three ways it can fail. The
// routine must also end by itself each time, or the page waiting for it would hang.
TEST_F(CharacterStoryServerTest, ARefusedUnreadableOrLostRewardClaimChangesNothing) {
    for (const char* scenario : {"error", "story_unreadable", "lost"}) {
        SCOPED_TRACE(scenario);
        if (std::string(scenario) == "lost")
            Define::Ins().SetWebServerPath("http://127.0.0.1:1/");  // nobody answers
        else
            Serve({scenario});
        const auto before = data_->data_p_Character_Story_List;
        engine::Coroutine claim = data_->StartCoroutine(data_->Check_character_story_reward(11000101, 1));
        ASSERT_TRUE(StepUntil([&] { return claim.IsDone(); }));
        ASSERT_EQ(data_->data_p_Character_Story_List.size(), before.size());
        EXPECT_EQ(data_->StoriesOf(110001).front().isreward, 0);
        EXPECT_TRUE(data_->open_p_character_story_list.empty());
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
    }
}

// Covers the other info page, which has a Get button on each row. It runs the same steps against a
// paying and a refusing server, so the button's look is tied to the answer and not to the tap.
TEST_F(CharacterStoryServerTest, TheGetButtonMarksARewardTakenOnlyWhenTheServerPaidIt) {
    for (const char* scenario : {"", "error"}) {
        SCOPED_TRACE(*scenario ? scenario : "paid");
        Serve(*scenario ? std::vector<std::string>{scenario} : std::vector<std::string>{});
        master_->data_r_character_story.clear();
        for (int id : {11000101, 11000102}) {
            r_character_story s;
            s.unit_story_id = id;
            s.unit_id = 110001;
            master_->data_r_character_story.push_back(s);
        }
        // The paid case changes the held episodes, so each case begins again with two unpaid ones.
        data_->ReplaceAll({Episode(11000101, 110001, 2, 0), Episode(11000102, 110001, 2, 0)});
        GameObject* page = Make("pf_Character_Info_Page");
        auto* unitPage = page->AddComponent<pf_Character_Info_Page_Ctr>();
        p_character_affinity affinity;
        affinity.unit_origin_id = 110001;
        unitPage->Init_PF_Character_Info_Page_Ctr(affinity);
        auto rows = page->GetComponentsInChildren<pf_Character_Reward_Button_Ctr>();
        ASSERT_EQ(rows.size(), 2u);
        // Starts the row's routine directly instead of tapping the button, which gives the test a
        // handle whose end it can wait for.
        engine::Coroutine get = rows[0]->StartCoroutine(rows[0]->GetRewardRoutine());
        ASSERT_TRUE(StepUntil([&] { return get.IsDone(); }));
        const bool paid = !*scenario;
        EXPECT_EQ(rows[0]->rewardShownTaken, paid);
        // Compares two truth values: the paid case requires the sprite "btn_6", and the refused
        // case requires a different one.
        EXPECT_EQ(engine::kit::Widget<engine::UISprite>(rows[0]->gameObject(), "Get_Button")->spriteName() ==
                      "btn_6",
                  paid);
        engine::Object::Destroy(page);
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
        Step(2);
    }
}

}  // namespace
