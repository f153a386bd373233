// The collection book: its counts and sorts, a team's total level and claim rule, what a claim gave,
// and the team reward request's roads (accepted, the buff code, refused, lost, unreadable) against
// the development server, with the claim button after each.
#include <memory>

#include <gtest/gtest.h>

#include "data/TextTranslator.h"
#include "engine/platform/Http.h"
#include "units/book/BookRules.h"
#include "units/book/DictionaryDataManager.h"
#include "units/book/DictionaryScene_Manager.h"
#include "units/book/Dictionary_Platoon_List_Ctr.h"
#include "units/book/Dictionary_UnitInfo_Ctr.h"
#include "engine/input/Input.h"
#include "units/book/TeamBuffDetailInfo.h"
#include "units/tests/CardInvenTestSupport.h"
#include "units/tests/UnitServerSupport.h"

namespace {

r_unit Master(int unit_id, int rare, std::string name_tk = "") {
    r_unit row;
    row.unit_id = unit_id;
    row.origin_id = unit_id;
    row.rare_type = rare;
    row.birth_rare_type = rare;
    row.name_tk = std::move(name_tk);
    return row;
}

p_unit Owned(int unit_id, int level, int uid) {
    p_unit unit;
    unit.unit_uid = uid;
    unit.unit_id = unit_id;
    unit.origin_id = unit_id;
    unit.unit_level = level;
    return unit;
}

std::vector<int> Ids(const std::vector<const r_unit*>& list) {
    std::vector<int> ids;
    for (const r_unit* row : list) ids.push_back(row->unit_id);
    return ids;
}

TEST(BookRules, OwnedNeverShowsAboveTotal) {
    const std::vector<r_unit> master = {Master(110001, 3), Master(110002, 2), Master(120001, 4), Master(111003, 1)};
    const struct {
        const char* name;
        std::vector<p_unit> owned;
        int owned_count;
    } cases[] = {
        {"nothing owned", {}, 0},
        {"two of one origin count once", {Owned(110001, 1, 1), Owned(110001, 5, 2)}, 1},
        {"a unit the book does not list counts nothing", {Owned(120001, 1, 1)}, 0},
        {"every listed unit", {Owned(110001, 1, 1), Owned(110002, 1, 2), Owned(111003, 1, 3), Owned(111003, 2, 4)}, 3},
    };
    for (const auto& c : cases) {
        const book::OwnedCount count = book::CountOwned(master, c.owned);
        EXPECT_EQ(count.total, 3) << c.name;
        EXPECT_EQ(count.owned, c.owned_count) << c.name;
    }
}

TEST(BookRules, SortsAreStableOverTheOrderBefore) {
    const std::vector<r_unit> master = {Master(110001, 3, "N_B"), Master(110002, 2, "N_A"), Master(110003, 3, "N_C"),
                                        Master(110004, 2, "N_D")};
    // The first order: rarity ascending, equal rarities in master order.
    auto list = book::PlayableUnits(master);
    EXPECT_EQ(Ids(list), (std::vector<int>{110002, 110004, 110001, 110003}));
    book::SortUnits(list, 1);
    EXPECT_EQ(Ids(list), (std::vector<int>{110001, 110003, 110002, 110004}));
    // Names (the texts of the keys; here the keys themselves) descending, then rarity ascending keeps
    // the name order among equal rarities.
    book::SortUnits(list, 3);
    EXPECT_EQ(Ids(list), (std::vector<int>{110004, 110003, 110001, 110002}));
    book::SortUnits(list, 0);
    EXPECT_EQ(Ids(list), (std::vector<int>{110004, 110002, 110003, 110001}));
    const struct {
        int stored, kind;
    } stored[] = {{0, 0}, {1, 1}, {3, 3}, {7, 0}, {-1, 0}};
    for (const auto& c : stored) EXPECT_EQ(book::StoredKind(c.stored), c.kind) << c.stored;
}

r_team Team() {
    r_team team;
    team.team_id = 3;
    team.team_units = {110001, 110002, 110003, 0};
    team.team_rewards = {10001, 2000, 10001, 0, 0};
    team.team_reward_counts = {5, 0, 7, 0, 0};
    team.team_reward_levels = {10, 20, 30, 0, 0};
    return team;
}

TEST(BookRules, TotalLevelAndTheClaimRule) {
    const r_team team = Team();
    // Members are matched by unit id, the key the team buff of the stat formula uses.
    p_unit linked = Owned(110002, 7, 2);
    linked.origin_id = 990002;
    const std::vector<p_unit> owned = {Owned(110001, 5, 1), linked, Owned(110001, 40, 3)};
    EXPECT_EQ(book::TotalLevel(team, owned), 12) << "the first unit of a member counts";
    EXPECT_EQ(book::TotalLevel(team, {}), 0);

    const struct {
        const char* name;
        int reward_amount, total;
        bool can;
    } cases[] = {
        {"no level", 0, 0, false},
        {"exactly the next step's level", 1, 20, true},
        {"one level short", 1, 19, false},
        {"every step claimed", 5, 500, false},
    };
    for (const auto& c : cases) EXPECT_EQ(book::CanClaim(team, c.reward_amount, c.total), c.can) << c.name;
}

TEST(BookRules, AClaimListsItsItemsOnceEach) {
    const r_team team = Team();
    const auto items = book::ClaimedItems(team, 0, 3);
    ASSERT_EQ(items.size(), 1u) << "the buff step gives no item; the same item is summed";
    EXPECT_EQ(items[0].item_id, 10001);
    EXPECT_EQ(items[0].count, 12);
    EXPECT_TRUE(book::ClaimedItems(team, 1, 2).empty());

    std::vector<r_unit> master = {Master(110001, 3), Master(110002, 2)};
    EXPECT_EQ(book::TeamUnit(master, 110002), &master[1]);
    EXPECT_EQ(book::TeamUnit(master, 0), nullptr);
    EXPECT_EQ(book::TeamUnit(master, 123456), nullptr) << "an unknown id is no unit";
}

TEST(TeamBuffDetailInfo, ConditionAndBuffLines) {
    r_team team = Team();
    team.team_name = "Coast";
    team.team_buffs = {1010, 1011, 0};
    team.team_buff_values = {5, 3, 0};
    EXPECT_EQ(TeamBuffDetailInfo::ConditionText(team), "'Coast' " + TextTranslator::GetText("DICTIONARY_TOTAL_LEVEL") +
                                                           ".20 " + TextTranslator::GetText("ACHIEVE"))
        << "the level of the buff step";
    const std::string text = TeamBuffDetailInfo::BuffText(team);
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), 3u) << "an entry without a code still has its line";
    EXPECT_NE(lines[0].find(" +5% "), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(" +3% "), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], " + " + TextTranslator::GetText("VALUE_UP"));
}

// The scene and a team row on the server's fixtures.
class CollectionBookTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        hooks_ = ServerCallHooks::Ins();
        unit_server::Connect(engine());
        tables.data_r_unit_list = {Master(110001, 3), Master(110002, 2), Master(110003, 1), Master(180001, 1)};
        tables.data_r_dictionary_platoon_reward = {Team()};
        engine::PlayerPrefs::DeleteKey("Sortdictionarylist");
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        CardInvenFixture::TearDown();
    }
    // The book scene on this test's master rows.
    DictionaryScene_Manager* OpenBook() {
        sm->s_currentScene = SceneManager::S_DICTIONARY_SCENE;
        std::string error;
        EXPECT_TRUE(engine().scenes().LoadSceneNow("DictionaryScene", &error)) << error;
        auto* book = engine::GameObject::FindObjectOfType<DictionaryScene_Manager>(true);
        if (book) book->tables = &tables;
        Step(2);
        return book;
    }
    ServerCallHooks hooks_;
};

TEST_F(CollectionBookTest, TheSceneListsThePlayableUnitsAndTheTeams) {
    units->p_Unit_List = {Owned(110001, 12, 1), Owned(110001, 30, 2), Owned(110003, 9, 3)};
    units->p_Team_List.clear();
    DictionaryScene_Manager* book = OpenBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(DictionaryScene_Manager::Ins(), book);
    ASSERT_NE(book->dictionary_Index_Page_Ctr(), nullptr);
    EXPECT_EQ(book->dictionary_Index_Page_Ctr()->counts().owned, 2);
    EXPECT_EQ(book->dictionary_Index_Page_Ctr()->counts().total, 3);
    EXPECT_EQ(Text(book->dictionary_Index_Page_Ctr()->gameObject(), "List01_Page/List01_Page_Sub/txt"),
              "[00ffcc]2[e2e2f3] / 3");
    EXPECT_EQ(Ids(book->list01_Page_Ctr()->ref_Unit_List()), (std::vector<int>{110003, 110002, 110001}));
    ASSERT_EQ(book->list02_Page_Ctr()->rows().size(), 1u);
    Dictionary_Platoon_List_Ctr* row = book->list02_Page_Ctr()->rows()[0].get();
    EXPECT_EQ(row->totalLevel(), 21) << "the first unit of each member";
    EXPECT_TRUE(row->claimEnabled()) << "no record: nothing claimed yet";
    EXPECT_EQ(row->shownUnits().size(), 3u);

    // A stored sort outside the kinds opens by rarity ascending and is stored as 0.
    engine::PlayerPrefs::SetInt("Sortdictionarylist", 7);
    book->list01_Page_Ctr()->Init_List01_Page();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Sortdictionarylist", -1), 0);
    // The back key leads home.
    ASSERT_FALSE(sm->BackButtonList.empty());
    EXPECT_EQ(sm->BackButtonList.back().name, "BackButtonEvent");
}

// A cell opens the book's unit page on its unit, over the index: the stats and skills of the master
// row, the story button toggling, swipes through the list, and the back key closing it first.
TEST_F(CollectionBookTest, ACellOpensTheUnitPageAndTheBackKeyClosesItFirst) {
    units->p_Unit_List = {Owned(110001, 12, 1)};
    DictionaryScene_Manager* book = OpenBook();
    ASSERT_NE(book, nullptr);
    Dictionary_UnitInfo_Ctr* page = book->dictionary_UnitInfo_Ctr();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->gameObject()->activeSelf());
    // The list runs 110003, 110002, 110001: the second cell is 110002.
    engine::GameObject* cells = At(book->list01_Page_Ctr()->gameObject(), "ScrollView/Table");
    std::vector<engine::GameObject*> shown;
    for (engine::Transform* t : cells->transform()->children())
        if (t->gameObject()->activeSelf()) shown.push_back(t->gameObject());
    ASSERT_EQ(shown.size(), 3u);
    Tap(shown[1]);
    ASSERT_TRUE(page->gameObject()->activeSelf());
    EXPECT_FALSE(At(book->gameObject(), "AnchorCenter/Dictionary_Page")->activeSelf());
    ASSERT_TRUE(page->currentMasterUnit());
    EXPECT_EQ(page->currentMasterUnit()->unit_id, 110002);
    EXPECT_EQ(page->mode(), UnitInfoPageMode::INFO_REF);
    engine::GameObject* root = page->gameObject();
    EXPECT_TRUE(At(root, "UnitInfo/Bottom/Stat")->activeSelf());
    EXPECT_TRUE(At(root, "UnitInfo/Bottom/Skill")->activeSelf());
    EXPECT_FALSE(At(root, "UnitInfo/Top/Info/LabelLv")->activeSelf()) << "a master row has no level to show";
    for (const char* label : {"Skill1/Label", "Skill2/Label", "Skill3/Label"})
        EXPECT_EQ(Text(At(root, "UnitInfo/Bottom/Skill"), label), "Lv.1");
    page->UnitStoryShow(nullptr);
    EXPECT_EQ(page->mode(), UnitInfoPageMode::STORY);
    EXPECT_TRUE(At(root, "UnitInfo/Bottom/Story")->activeSelf());
    EXPECT_FALSE(At(root, "UnitInfo/Bottom/Stat")->activeSelf());
    page->UnitStoryShow(nullptr);
    EXPECT_EQ(page->mode(), UnitInfoPageMode::INFO_REF) << "a second tap returns to the info";

    // The back key closes the page back to the index, then leaves the scene.
    ASSERT_FALSE(sm->BackButtonList.empty());
    sm->BackButtonList.back().run(nullptr);
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_TRUE(At(book->gameObject(), "AnchorCenter/Dictionary_Page")->activeSelf());
    EXPECT_EQ(sm->BackButtonList.back().name, "BackButtonEvent") << "still the book's own key";

    // Without a list (the gacha's preview) a swipe stays on the unit.
    page->Init(Master(110003, 1), nullptr);
    page->FigurePress(nullptr, true);
    engine::Input::PointerMove({900, 400});
    page->FigurePress(nullptr, false);
    EXPECT_EQ(page->currentMasterUnit()->unit_id, 110003);
}

TEST_F(CollectionBookTest, TeamRewardClaimRoads) {
    enum class Road { Served, Lost };
    const struct {
        const char* name;
        Road road;
        const char* scenario;
        bool claimed;
        int code;
        const char* popup;
    } cases[] = {
        {"accepted", Road::Served, "", true, 1, ""},
        {"accepted, buff popup to follow", Road::Served, "team_reward_buff", true, 2, ""},
        {"refused", Road::Served, "error", false, 0, "POPUP_NOT_GET_REWARD"},
        {"unreadable", Road::Served, "team_reward_unreadable", false, 0, ""},
        {"lost", Road::Lost, "", false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> popups;
        ServerCallHooks::Ins().failure_popup = [&popups](const PopupText& p) { popups.push_back(p.text); };
        std::unique_ptr<boot_test::DevServerProcess> server;
        if (c.road == Road::Served)
            server = unit_server::Serve(c.scenario);
        else
            unit_server::ServeNothing();
        units->p_Unit_List = {Owned(110001, 12, 1), Owned(110002, 30, 2)};
        p_team held;
        held.team_id = 3;
        held.reward_amount = 0;
        units->p_Team_List = {held};
        auto* go = engine::GameObject::Create("Row");
        auto* row = go->AddComponent<Dictionary_Platoon_List_Ctr>();
        row->tables = &tables;
        row->SetData(Team());
        ASSERT_TRUE(row->claimEnabled());
        auto* button = engine::GameObject::Create("GetRewardBtn");
        button->transform()->SetParent(go->transform());
        row->OnTap(button);
        EXPECT_TRUE(row->claimRunning());
        EXPECT_FALSE(row->claimEnabled()) << "one claim at a time";
        row->OnTap(button);  // a second tap while it runs sends nothing
        ASSERT_TRUE(StepUntil([&] { return !row->claimRunning(); }));
        ASSERT_EQ(units->p_Team_List.size(), 1u);
        EXPECT_EQ(units->p_Team_List[0].reward_amount, c.claimed ? 1 : 0) << "all or nothing";
        EXPECT_EQ(row->team()->reward_amount, c.claimed ? 1 : 0);
        if (c.claimed) {
            EXPECT_EQ(row->lastClaimCode(), c.code);
            ASSERT_EQ(row->lastClaimItems().size(), 1u);
            EXPECT_EQ(row->lastClaimItems()[0].item_id, 10001);
        }
        // After any answer the button follows the levels again: the next step (level 20) is reached.
        EXPECT_TRUE(row->claimEnabled());
        EXPECT_EQ(popups, c.popup[0] ? std::vector<std::string>{c.popup} : std::vector<std::string>{});
        engine::Destroy(go);
        Step();
    }
}

}  // namespace
