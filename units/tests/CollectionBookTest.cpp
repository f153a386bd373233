// The collection book: its counts and sorts, a team's total level and claim rule, what a claim gave,
// and the team reward request's roads (accepted, the buff code, refused, lost, unreadable) against
// the development server, with the claim button after each.
#include <limits>
#include <memory>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/assets/LoadAssetManager.h"
#include "app/popup/RewardPopupCtr.h"
#include "data/TextTranslator.h"
#include "engine/input/Input.h"
#include "engine/platform/Http.h"
#include "units/book/BookRules.h"
#include "units/book/DictionaryDataManager.h"
#include "units/book/DictionaryScene_Manager.h"
#include "units/book/Dictionary_Char_Info_Ctr.h"
#include "units/book/Dictionary_Platoon_List_Ctr.h"
#include "units/book/Dictionary_UnitInfo_Ctr.h"
#include "units/book/RefItemDetailInfo.h"
#include "units/book/TeamBuffDetailInfo.h"
#include "units/detail/SkillDetailsInfoCtr.h"
#include "units/tests/CardInvenTestSupport.h"
#include "units/tests/UnitServerSupport.h"

namespace {

// The row is its own origin and was born at its present rarity, so lookups by unit id and by
// origin agree unless a test changes one of them.
r_unit Master(int unit_id, int rare, std::string name_tk = "") {
    r_unit row;
    row.unit_id = unit_id;
    row.origin_id = unit_id;
    row.rare_type = rare;
    row.birth_rare_type = rare;
    row.name_tk = std::move(name_tk);
    return row;
}

// Level comes before uid in the arguments. The unit is its own origin; tests that need a grown or
// a linked unit set origin_id or link on the result.
p_unit Owned(int unit_id, int level, int uid) {
    p_unit unit;
    unit.unit_uid = uid;
    unit.unit_id = unit_id;
    unit.origin_id = unit_id;
    unit.unit_level = level;
    return unit;
}

// The list holds pointers into the master rows, so those rows must outlive it. Plain ids let a
// test compare the order in one line.
std::vector<int> Ids(const std::vector<const r_unit*>& list) {
    std::vector<int> ids;
    for (const r_unit* row : list)
        ids.push_back(row->unit_id);
    return ids;
}

TEST(BookRules, OwnedNeverShowsAboveTotal) {
    // Four rows but a total of 3: 120001 is not a unit the book lists, so it adds neither to the
    // total nor, when owned, to the count. Owned rows count by origin, which is how four owned
    // records in the last case come to 3 and not 4.
    const std::vector<r_unit> master = {Master(110001, 3), Master(110002, 2), Master(120001, 4),
                                        Master(111003, 1)};
    const struct {
        const char* name;
        std::vector<p_unit> owned;
        int owned_count;
    } cases[] = {
        {"nothing owned", {}, 0},
        {"two of one origin count once", {Owned(110001, 1, 1), Owned(110001, 5, 2)}, 1},
        {"a unit the book does not list counts nothing", {Owned(120001, 1, 1)}, 0},
        {"every listed unit",
         {Owned(110001, 1, 1), Owned(110002, 1, 2), Owned(111003, 1, 3), Owned(111003, 2, 4)},
         3},
    };
    for (const auto& c : cases) {
        const book::OwnedCount count = book::CountOwned(master, c.owned);
        EXPECT_EQ(count.total, 3) << c.name;
        EXPECT_EQ(count.owned, c.owned_count) << c.name;
    }
}

TEST(BookRules, SortsAreStableOverTheOrderBefore) {
    const std::vector<r_unit> master = {Master(110001, 3, "N_B"), Master(110002, 2, "N_A"),
                                        Master(110003, 3, "N_C"), Master(110004, 2, "N_D")};
    // The first order: rarity ascending, equal rarities in master order.
    auto list = book::PlayableUnits(master);
    // Rarity 2 comes first as 110002, 110004 and rarity 3 follows as 110001, 110003, each pair in
    // the order of the master rows.
    EXPECT_EQ(Ids(list), (std::vector<int>{110002, 110004, 110001, 110003}));
    // Kind 1 is rarity descending. The pairs change places, but inside each pair the order stays,
    // which a sort that simply reversed the list would not give.
    book::SortUnits(list, 1);
    EXPECT_EQ(Ids(list), (std::vector<int>{110001, 110003, 110002, 110004}));
    // Names (the texts of the keys; here the keys themselves) descending, then rarity ascending keeps
    // the name order among equal rarities.
    book::SortUnits(list, 3);
    EXPECT_EQ(Ids(list), (std::vector<int>{110004, 110003, 110001, 110002}));
    // Kind 3 left the names as N_D, N_C, N_B, N_A. Sorting that by rarity keeps 110004 before
    // 110002 and 110003 before 110001, the reverse of the first order. The result depends on the
    // sort before, so the steps of this test can't be moved about.
    book::SortUnits(list, 0);
    EXPECT_EQ(Ids(list), (std::vector<int>{110004, 110002, 110003, 110001}));
    // A stored number outside the known kinds, above or below, falls back to 0, so an odd value in
    // the preferences can't choose a sort that does not exist.
    const struct { int stored, kind; } stored[] = {{0, 0}, {1, 1}, {3, 3}, {7, 0}, {-1, 0}};
    for (const auto& c : stored)
        EXPECT_EQ(book::StoredKind(c.stored), c.kind) << c.stored;
}

// The team most tests here share. Step one gives 5 of item 10001 at total level 10, step two is
// the buff step at level 20 with a count of 0, step three gives 7 more of the same item at level
// 30. The zeros are an empty member slot and unused steps, which the code has to pass over.
r_team Team() {
    r_team team;
    team.team_id = 1;  // the sample's first team, the one the server knows
    team.team_units = {110001, 110002, 110003, 0};
    team.team_rewards = {10001, 2000, 10001, 0, 0};
    team.team_reward_counts = {5, 0, 7, 0, 0};
    team.team_reward_levels = {10, 20, 30, 0, 0};
    return team;
}

TEST(BookRules, EntryTextsByIdRange) {
    MasterTables tables;
    // The two options sit on either side of the change in format: up to 1009 the value is printed
    // plain, from 1010 with a percent sign. Using the same value 5 for both leaves the id as the
    // only difference.
    for (int id : {1009, 1010}) {
        r_equip_option option;
        option.option_id = id;
        option.option_name = "Opt" + std::to_string(id);
        tables.data_r_equip_option_list.push_back(option);
    }
    const struct {
        int id, value;
        std::string text;
    } cases[] = {
        {1009, 5, "Opt1009+5"},
        {1010, 5, "Opt1010+5%"},
        {1011, 5, ""},  // an option the master list lacks
        {710101, 3, TextTranslator::GetText("r_main_inventory_item_item_name_710101") + " 3"},
        {710102, 3, ""},  // not one of the three named items
        {500001, 1, ""},  // neither an item nor a skill
    };
    for (const auto& c : cases)
        EXPECT_EQ(book::IdName(tables, c.id, c.value), c.text) << c.id;
    // Codes of 0 add no text of their own. The closing word is appended once after the entries,
    // and with nothing but zeros it is all that remains, as the reward bubble test shows.
    EXPECT_EQ(book::BuffEntries(tables, {0, 1010, 0}, {0, 5, 0}),
              ",Opt1010+5%" + TextTranslator::GetText("DICTIONARY_ALWAY"));
}

TEST(BookRules, TotalLevelAndTheClaimRule) {
    const r_team team = Team();
    // Members are matched by origin: a unit grown from a member counts for it, a unit that bears a
    // member's id on another origin does not.
    p_unit grown = Owned(180002, 7, 2);
    grown.origin_id = 110002;
    p_unit other = Owned(110003, 9, 4);
    other.origin_id = 990003;
    // Of these four only two count: 110001 at level 5 and the grown unit at level 7, together 12.
    // The level 40 unit is a second one of an origin already counted, and the last bears a
    // member's id but another origin. Putting the level 40 unit first would change the sum, since
    // order decides.
    const std::vector<p_unit> owned = {Owned(110001, 5, 1), grown, Owned(110001, 40, 3), other};
    EXPECT_EQ(book::TotalLevel(team, owned), 12) << "the first unit of a member's origin counts";
    EXPECT_EQ(book::TotalLevel(team, {}), 0);

    // reward_amount is the number of steps already claimed and so also the index of the next one.
    // With 1 claimed the next step is the second, at level 20, so 20 is enough and 19 is not. With
    // 5 claimed there is no step left, and no total, however high, allows a claim.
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
    for (const auto& c : cases)
        EXPECT_EQ(book::CanClaim(team, c.reward_amount, c.total), c.can) << c.name;
}

TEST(BookRules, AClaimListsItsItemsOnceEach) {
    const r_team team = Team();
    // The range runs from the steps claimed before to the steps claimed after, the end not
    // included. Steps 0, 1 and 2 give 5, nothing and 7 of item 10001, joined into one entry of 12.
    // The range 1 to 2 below holds the buff step alone and so comes out empty.
    const auto items = book::ClaimedItems(team, 0, 3);
    ASSERT_EQ(items.size(), 1u) << "the buff step gives no item; the same item is summed";
    EXPECT_EQ(items[0].item_id, 10001);
    EXPECT_EQ(items[0].count, 12);
    EXPECT_TRUE(book::ClaimedItems(team, 1, 2).empty());

    MasterTables master;
    master.data_r_unit_list = {Master(110001, 3), Master(110002, 2)};
    // The result points into the master list itself, not at a copy, so it holds only as long as
    // that list is unchanged. An empty slot's 0 and an unknown id both give null, and callers have
    // to expect it.
    EXPECT_EQ(book::TeamUnit(master, 110002), &master.data_r_unit_list[1]);
    EXPECT_EQ(book::TeamUnit(master, 0), nullptr);
    EXPECT_EQ(book::TeamUnit(master, 123456), nullptr) << "an unknown id is no unit";
}

TEST(TeamBuffDetailInfo, ConditionAndBuffLines) {
    r_team team = Team();
    team.team_name = "Coast";
    team.team_buffs = {1010, 1011, 0};
    team.team_buff_values = {5, 3, 0};
    // The condition names level 20, the second entry of the team's levels, because that is the
    // step whose reward is the buff and not an item.
    EXPECT_EQ(TeamBuffDetailInfo::ConditionText(team), "'Coast' " +
                                                           TextTranslator::GetText("DICTIONARY_TOTAL_LEVEL") +
                                                           ".20 " + TextTranslator::GetText("ACHIEVE"))
        << "the level of the buff step";
    const std::string text = TeamBuffDetailInfo::BuffText(team);
    std::vector<std::string> lines;
    // Splits at line breaks and keeps empty pieces, which matter here. When no break is left, end
    // is npos and substr runs to the end of the text, so the last line is stored before the loop
    // stops.
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), 3u) << "an entry without a code still has its line";
    // Only the value part is looked for, with its spaces, so the check does not depend on the
    // buff's name in the text data.
    EXPECT_NE(lines[0].find(" +5% "), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(" +3% "), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "") << "a buff slot with nothing shows nothing";

    // An empty middle entry leaves its line empty and the third in its place.
    team.team_buffs = {1010, 0, 1012};
    team.team_buff_values = {5, 0, 2};
    const std::string middle = TeamBuffDetailInfo::BuffText(team);
    // A slot with code 0 must not print a bare sign. The two breaks in a row checked below are the
    // empty second line, and the third buff is searched for only after them.
    EXPECT_EQ(middle.find(" + "), std::string::npos) << middle;
    const size_t second = middle.find('\n');
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(middle.substr(second, 2), "\n\n") << middle;
    EXPECT_NE(middle.find(" +2% ", second), std::string::npos) << middle;
}

// The scene and a team row on the server's fixtures.
class CollectionBookTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        // The hooks are copied before Connect, so that what TearDown puts back is the state from
        // before this test touched the server calls.
        hooks_ = ServerCallHooks::Ins();
        unit_server::Connect(engine());
        // 180001 is not a playable book unit: the scene shows a total of 3 from these four rows.
        // The rarities 3, 2 and 1 make the opening order the reverse of the row order, so an
        // unsorted list would be noticed.
        tables.data_r_unit_list = {Master(110001, 3), Master(110002, 2), Master(110003, 1),
                                   Master(180001, 1)};
        tables.data_r_dictionary_platoon_reward = {Team()};
        // The chosen sort is kept between visits. Without this a sort stored by an earlier test
        // would decide the order in which the next one finds the list.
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
        // Checked with EXPECT because an ASSERT can't be used in a function that returns a value.
        // A failed load is recorded and the caller gets whatever was found, so each caller asserts
        // that the book is not null.
        EXPECT_TRUE(engine().scenes().LoadSceneNow("DictionaryScene", &error)) << error;
        auto* book = engine::GameObject::FindObjectOfType<DictionaryScene_Manager>(true);
        if (book)
            book->tables = &tables;
        // The tables are set between the load and these steps, so the first frames of the scene
        // already draw from the test's rows.
        Step(2);
        return book;
    }
    ServerCallHooks hooks_;
};

TEST_F(CollectionBookTest, TheSceneListsThePlayableUnitsAndTheTeams) {
    // Three owned units of two origins: the count is 2 of 3. For the team the first 110001 counts
    // with 12 and 110003 with 9, so the total is 21; the level 30 unit is a second one of its
    // origin. With no team record the next step is the first, at level 10, so the claim is open.
    units->p_Unit_List = {Owned(110001, 12, 1), Owned(110001, 30, 2), Owned(110003, 9, 3)};
    units->p_Team_List.clear();
    DictionaryScene_Manager* book = OpenBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(DictionaryScene_Manager::Ins(), book);
    ASSERT_NE(book->dictionary_Index_Page_Ctr(), nullptr);
    EXPECT_EQ(book->dictionary_Index_Page_Ctr()->counts().owned, 2);
    EXPECT_EQ(book->dictionary_Index_Page_Ctr()->counts().total, 3);
    EXPECT_EQ(TextAt(book->dictionary_Index_Page_Ctr()->gameObject(), "List01_Page/List01_Page_Sub/txt"),
              "[00ffcc]2[e2e2f3] / 3");
    EXPECT_EQ(Ids(book->list01_Page_Ctr()->ref_Unit_List()), (std::vector<int>{110003, 110002, 110001}));
    ASSERT_EQ(book->list02_Page_Ctr()->rows().size(), 1u);
    Dictionary_Platoon_List_Ctr* row = book->list02_Page_Ctr()->rows()[0].get();
    EXPECT_EQ(row->totalLevel(), 21) << "the first unit of each member";
    EXPECT_TRUE(row->claimEnabled()) << "no record: nothing claimed yet";
    EXPECT_EQ(row->shownUnits().size(), 3u);

    // A stored sort outside the kinds opens by rarity ascending and is stored as 0.
    engine::PlayerPrefs::SetInt("Sortdictionarylist", 7);
    // The page is initialised again to read the stored 7. It does not just ignore the value but
    // writes 0 back, so the next visit starts from a valid kind.
    book->list01_Page_Ctr()->Init_List01_Page();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Sortdictionarylist", -1), 0);
    // The back key leads home.
    ASSERT_FALSE(sm->BackButtonList.empty());
    EXPECT_EQ(sm->BackButtonList.back().name, "BackButtonEvent");
}

// The book's Sort button opens the sort popup with its two keys; the choice confirmed there orders
// the list and is kept for the next visit.
TEST_F(CollectionBookTest, TheSortButtonOpensTheSortPopup) {
    units->p_Unit_List.clear();
    DictionaryScene_Manager* book = OpenBook();
    ASSERT_NE(book, nullptr);
    List01_Page_Ctr* list = book->list01_Page_Ctr();
    ASSERT_EQ(Ids(list->ref_Unit_List()), (std::vector<int>{110003, 110002, 110001}));
    // Opening the scene may have played sounds of its own; clearing them leaves only what the tap
    // on the button plays.
    sounds.clear();
    TouchAt(list->gameObject(), "List01_Page_Sub/Sort");
    EXPECT_EQ(sounds, std::vector<int>{922001});
    engine::GameObject* popup = PartAt(list->gameObject(), "PF_Sort_Popup");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->activeInHierarchy());
    EXPECT_EQ(list->sortKind(), 0) << "nothing changes before the confirm";
    EXPECT_EQ(TextAt(popup, "BG/Top/Item0/Label"), "COMMON_RARE");
    EXPECT_EQ(TextAt(popup, "BG/Top/Item1/Label"), "COMMON_NAME");
    EXPECT_FALSE(PartAt(popup, "BG/Top/Item2")->activeSelf()) << "two keys";
    // Key and order are chosen apart and take effect together on the confirm button. Item 0 is
    // rarity and order 1 is descending, which makes kind 1, the same number that is then stored.
    TouchAt(popup, "BG/Top/Item0");
    TouchAt(popup, "BG/Bottom/Order1");
    TouchAt(popup, "BG/Btn");
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(list->sortKind(), 1) << "rarity, descending";
    EXPECT_EQ(Ids(list->ref_Unit_List()), (std::vector<int>{110001, 110002, 110003}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Sortdictionarylist", -1), 1);
}

// A cell shows its origin's card art, linked once the first owned unit of that origin is linked, with
// the row's branch and attribute marks.
TEST_F(CollectionBookTest, ACellShowsItsOriginsArtBranchAndAttribute) {
    for (const auto& [number, name] : {std::pair{7, "Card_R"}, std::pair{14, "Card_R_L"}}) {
        // Builds a bundle in memory with one atlas for each unit's sprite. Both bundles use the
        // same sprite names and differ in the atlas's inner name, Card_R or Card_R_L, so a cell's
        // atlas name later tells which of the two it took its art from.
        nlohmann::json manifest = {{"name", name}, {"assets", nlohmann::json::object()}};
        for (const char* sprite : {"110001_R", "110002_R", "110003_R"})
            manifest["assets"][std::string(sprite) + "Atlas"] = {
                {"kind", "atlas"},
                {"data", {{"name", name}, {"sprites", {{{"name", sprite}, {"width", 64}, {"height", 48}}}}}}};
        std::string error;
        auto bundle = engine::AssetBundle::LoadFromMemory(manifest.dump(), name, &error);
        ASSERT_TRUE(bundle) << error;
        AssetBundleInfo entry(number, name, 1, 1);
        LoadAssetManager* assets = LoadAssetManager::Ins();
        ASSERT_NE(assets, nullptr);
        // The entry goes into the asset list and the bundle into the loaded ones under the key
        // made from that same entry. Both are needed for the cell to find the art without a
        // download.
        assets->assetInfoList.push_back(entry);
        assets->loadedBundles[*LoadAssetManager::KeyOf(entry)] = {bundle, 1, *LoadAssetManager::GetUrl(name)};
    }
    tables.data_r_unit_list[0].branch = 130202;
    tables.data_r_unit_list[0].attribute = UnitAttribute::WATER;
    tables.data_r_unit_list[1].branch = 130203;
    tables.data_r_unit_list[1].attribute = UnitAttribute::WIND;
    // Only 110001 is linked, so its cell is the only one expected on the Card_R_L atlas. 110002 is
    // not owned at all and still has to show the ordinary art.
    p_unit linked = Owned(110001, 12, 1);
    linked.link = 1;
    units->p_Unit_List = {linked, Owned(110003, 5, 2)};
    DictionaryScene_Manager* book = OpenBook();
    ASSERT_NE(book, nullptr);
    engine::GameObject* table = PartAt(book->list01_Page_Ctr()->gameObject(), "ScrollView/Table");
    // Only active children count as cells; the table can hold others that are switched off. They
    // come in the order of the list, so index 0 is 110003.
    std::vector<engine::GameObject*> shown;
    for (engine::Transform* t : table->transform()->children())
        if (t->gameObject()->activeSelf())
            shown.push_back(t->gameObject());
    ASSERT_EQ(shown.size(), 3u) << "110003, 110002, 110001";
    // Written in list order, not in the order of the master rows. A null branch or attribute means
    // that the mark is not checked: 110003 was given neither above.
    const struct {
        const char* atlas;
        const char* sprite;
        const char* branch;
        const char* attribute;
    } expected[] = {{"Card_R", "110003_R", nullptr, nullptr},
                    {"Card_R", "110002_R", "type_icon_6", "type_3_L"},
                    {"Card_R_L", "110001_R", "type_icon_5", "type_1_L"}};
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(expected[i].sprite);
        auto* art = PartAt(shown[i], "PF_UnitCard_R/Unit_Spr")->GetComponent<engine::UISprite>();
        ASSERT_NE(art, nullptr);
        EXPECT_EQ(art->spriteName(), expected[i].sprite);
        ASSERT_NE(art->atlas(), nullptr);
        EXPECT_EQ(art->atlas()->name, expected[i].atlas);
        EXPECT_FLOAT_EQ(art->transform()->localScale().x, 0.7f);
        if (expected[i].branch) {
            EXPECT_EQ(
                PartAt(shown[i], "PF_UnitCard_R/Branch")->GetComponent<engine::UISprite>()->spriteName(),
                expected[i].branch);
        }
        if (expected[i].attribute) {
            EXPECT_EQ(
                PartAt(shown[i], "PF_UnitCard_R/Attribute")->GetComponent<engine::UISprite>()->spriteName(),
                expected[i].attribute);
        }
    }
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
    engine::GameObject* cells = PartAt(book->list01_Page_Ctr()->gameObject(), "ScrollView/Table");
    std::vector<engine::GameObject*> shown;
    for (engine::Transform* t : cells->transform()->children())
        if (t->gameObject()->activeSelf())
            shown.push_back(t->gameObject());
    ASSERT_EQ(shown.size(), 3u);
    // Only 110001 is owned, yet the cell of 110002 must open the page as well, since the book
    // works on master rows.
    TouchAt(shown[1]);
    ASSERT_TRUE(page->gameObject()->activeSelf());
    EXPECT_FALSE(PartAt(book->gameObject(), "AnchorCenter/Dictionary_Page")->activeSelf());
    ASSERT_TRUE(page->currentMasterUnit());
    EXPECT_EQ(page->currentMasterUnit()->unit_id, 110002);
    EXPECT_EQ(page->mode(), UnitInfoPageMode::INFO_REF);
    engine::GameObject* root = page->gameObject();
    EXPECT_TRUE(PartAt(root, "UnitInfo/Bottom/Stat")->activeSelf());
    EXPECT_TRUE(PartAt(root, "UnitInfo/Bottom/Skill")->activeSelf());
    EXPECT_FALSE(PartAt(root, "UnitInfo/Top/Info/LabelLv")->activeSelf())
        << "a master row has no level to show";
    for (const char* label : {"Skill1/Label", "Skill2/Label", "Skill3/Label"})
        EXPECT_EQ(TextAt(PartAt(root, "UnitInfo/Bottom/Skill"), label), "Lv.1");
    page->UnitStoryShow(nullptr);
    EXPECT_EQ(page->mode(), UnitInfoPageMode::STORY);
    EXPECT_TRUE(PartAt(root, "UnitInfo/Bottom/Story")->activeSelf());
    EXPECT_FALSE(PartAt(root, "UnitInfo/Bottom/Stat")->activeSelf());
    page->UnitStoryShow(nullptr);
    EXPECT_EQ(page->mode(), UnitInfoPageMode::INFO_REF) << "a second tap returns to the info";

    // The attribute mark explains itself and the illustration button leaves the figure alone; their
    // own back keys come first.
    TouchAt(root, "UnitInfo/Bottom/Stat/Attribute");
    EXPECT_TRUE(PartAt(root, "AttributeInfoPopup")->activeSelf());
    // The newest entry on the back list belongs to the popup just opened. Running it is what the
    // back key does, and the popup is checked only after Settle has given its closing time to end.
    sm->BackButtonList.back().run(nullptr);
    Settle();
    EXPECT_FALSE(PartAt(root, "AttributeInfoPopup")->activeSelf());
    TouchAt(root, "UnitInfo/Top/Button/buttonIllustration");
    EXPECT_TRUE(page->illustrationOn());
    EXPECT_FALSE(PartAt(root, "UnitInfo/Bottom")->activeSelf());
    sm->BackButtonList.back().run(nullptr);
    EXPECT_FALSE(page->illustrationOn());
    EXPECT_TRUE(PartAt(root, "UnitInfo/Bottom")->activeSelf());

    // The back key closes the page back to the index, then leaves the scene.
    ASSERT_FALSE(sm->BackButtonList.empty());
    sm->BackButtonList.back().run(nullptr);
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_TRUE(PartAt(book->gameObject(), "AnchorCenter/Dictionary_Page")->activeSelf());
    EXPECT_EQ(sm->BackButtonList.back().name, "BackButtonEvent") << "still the book's own key";

    // Without a list (the gacha's preview) a swipe stays on the unit.
    page->Init(Master(110003, 1), nullptr);
    engine::Input::PointerMove({500, 400});
    // The pointer is placed and a frame passes before the press, so the press starts from x 500
    // and not from wherever the pointer was. The drag to 900 is wide enough to turn the page where
    // there is a list, as in the member test below.
    Step();
    page->FigurePress(nullptr, true);
    engine::Input::PointerMove({900, 400});
    Step();
    page->FigurePress(nullptr, false);
    EXPECT_EQ(page->currentMasterUnit()->unit_id, 110003);
}

// In the book: a claim shows what it gave in the scene's reward popup (code 2: the buff popup follows
// its close), the buff icon opens the team's buff, and a member card opens the unit page on the members.
TEST_F(CollectionBookTest, AClaimShowsItsRewardsAndAMemberOpensTheUnitPage) {
    const struct {
        const char* name;
        const char* scenario;
        bool buffAfter;
    } cases[] = {{"accepted", "", false}, {"accepted with the buff", "team_reward_buff", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = unit_server::Serve(c.scenario);
        // Two owned members at levels 12 and 30 make a total of 42, well past the first step's
        // level 10, and the record has no claimed steps set, so the button is open in both cases.
        units->p_Unit_List = {Owned(110001, 12, 1), Owned(110002, 30, 2)};
        p_team held;
        held.team_id = 1;
        units->p_Team_List = {held};
        DictionaryScene_Manager* book = OpenBook();
        ASSERT_NE(book, nullptr);
        ASSERT_EQ(book->list02_Page_Ctr()->rows().size(), 1u);
        Dictionary_Platoon_List_Ctr* row = book->list02_Page_Ctr()->rows()[0].get();
        ASSERT_TRUE(row->claimEnabled());
        Dictionary_Index_Page_Ctr* index = book->dictionary_Index_Page_Ctr();
        // The teams are on the second tab. It has to be opened first, or the touch on the row's
        // button would not reach it.
        index->OnTab(PartAt(index->gameObject(), "Tab_Buttons/List02_Button"));
        TouchAt(row->gameObject(), "GetRewardBtn");
        ASSERT_TRUE(row->claimRunning());
        ASSERT_TRUE(StepUntil([&] { return !row->claimRunning(); }));
        ASSERT_EQ(row->lastClaimCode(), c.buffAfter ? 2 : 1) << "the claim was accepted";
        ASSERT_NE(book->rewardPopup(), nullptr);
        engine::GameObject* popup = book->rewardPopup()->gameObject();
        EXPECT_TRUE(popup->activeSelf()) << "what the claim gave";
        engine::GameObject* buff = PartAt(book->gameObject(), "AnchorCenter/BuffDetailInfo");
        EXPECT_FALSE(buff->activeSelf());
        RunSeconds(3);  // the rewards revealed
        // Closing the reward popup is what lets the buff popup appear, and only for code 2. That
        // is why the buff is checked as hidden before this line and compared with buffAfter after
        // it.
        book->rewardPopup()->OnBackKey(nullptr);
        EXPECT_FALSE(popup->activeSelf());
        EXPECT_EQ(buff->activeSelf(), c.buffAfter);
    }

    // The buff icon; a member card.
    Dictionary_Platoon_List_Ctr* row = DictionaryScene_Manager::Ins()->list02_Page_Ctr()->rows()[0].get();
    engine::GameObject* buff =
        PartAt(DictionaryScene_Manager::Ins()->gameObject(), "AnchorCenter/BuffDetailInfo");
    // The last case of the loop ended with the buff popup open. It is put away here, so that its
    // being active below can only come from the tap on the icon.
    buff->SetActive(false);
    // The icon stands on the buff step (the second), whose tap opens the buff.
    engine::GameObject* icon = PartAt(row->gameObject(), "reward2/BuffIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->transform()->localPosition(), engine::Vector3(0, 0, 0));
    row->OnStepTap(icon);
    EXPECT_TRUE(buff->activeSelf());
    engine::GameObject* card = PartAt(row->gameObject(), "Unit2/BG2");
    ASSERT_NE(card, nullptr);
    // The card is in the second member slot, so the page opens on 110002 and its list is the row's
    // members, not the whole book.
    row->OnTap(card);
    Dictionary_UnitInfo_Ctr* page = DictionaryScene_Manager::Ins()->dictionary_UnitInfo_Ctr();
    ASSERT_TRUE(page->gameObject()->activeSelf());
    EXPECT_FALSE(sm->loadingCheck) << "the claim left the screen taking presses";
    EXPECT_EQ(page->currentMasterUnit()->unit_id, 110002);
    // It pages through the members the row shows, once each.
    std::set<int> seen;
    // One look more than there are members: with three members the page is read four times.
    // Finding three different ids shows that every member is reached and that the fourth look
    // returns to one already seen.
    for (size_t i = 0; i < row->shownUnits().size() + 1; ++i) {
        seen.insert(page->currentMasterUnit()->unit_id);
        engine::Input::PointerMove({500, 400});
        Step();
        page->FigurePress(nullptr, true);
        engine::Input::PointerMove({900, 400});
        Step();
        page->FigurePress(nullptr, false);
    }
    EXPECT_EQ(seen.size(), row->shownUnits().size());
}

// The reward bubble: its title and entries, kept inside the left edge and raised over the point; a tap
// hides it.
TEST_F(CollectionBookTest, TheRewardBubbleIsFilledPlacedAndHiddenByATap) {
    DictionaryScene_Manager* book = OpenBook();
    ASSERT_NE(book, nullptr);
    engine::GameObject* bubble = PartAt(book->gameObject(), "AnchorCenter/RewardBubble");
    ASSERT_NE(bubble, nullptr);
    // All codes are 0, so the bubble has no entries to name and its text is the closing word
    // alone, under the coloured team name.
    book->SetRewardDataBuff("Team", {0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(TextAt(bubble, "Title"),
              "[59C0AB]Team[-][FFF267] " + TextTranslator::GetText("DICTIONARY_PROMOTE_COMPLETE") + "[-]");
    EXPECT_EQ(TextAt(bubble, "Text"), TextTranslator::GetText("DICTIONARY_ALWAY"));
    const engine::Vector3 far = bubble->transform()->parent()->TransformPoint({-900, 10, 0});
    // The bubble takes a world position, which is why the local point was converted first. Local x
    // of -900 is past the left edge and is held at -248, while y goes from 10 to 160, that is 150
    // above the point.
    book->SetRewardPopUP(far.x, far.y, far.z);
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_NEAR(bubble->transform()->localPosition().x, -248, 0.01);
    EXPECT_NEAR(bubble->transform()->localPosition().y, 160, 0.01);
    TouchAt(bubble);
    EXPECT_FALSE(bubble->activeSelf());
}

TEST_F(CollectionBookTest, TeamRewardClaimRoads) {
    // Served runs a development server with the case's scenario. Lost leaves nothing to answer,
    // which is how the claim ends without a reply.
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
        // The server may have granted it: the road tells the player.
        {"lost", Road::Lost, "", false, 0, "NETWORK_ERROR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> popups;
        // Popups go into a list local to this iteration, held by reference. The hook is set anew
        // at the start of each case, and TearDown puts the saved one back, so it never outlives
        // the list beyond the test.
        ServerCallHooks::Ins().failure_popup = [&popups](const PopupText& p) { popups.push_back(p.text); };
        std::unique_ptr<boot_test::DevServerProcess> server;
        if (c.road == Road::Served)
            server = unit_server::Serve(c.scenario);
        else
            unit_server::ServeNothing();
        units->p_Unit_List = {Owned(110001, 12, 1), Owned(110002, 30, 2)};
        p_team held;
        held.team_id = 1;
        held.reward_amount = 0;
        units->p_Team_List = {held};
        // The row is made bare, without the scene or its drawn parts, so the case is about the
        // claim alone. It has to accept data with none of its child objects present.
        auto* go = engine::GameObject::Create("Row");
        auto* row = go->AddComponent<Dictionary_Platoon_List_Ctr>();
        row->tables = &tables;
        row->SetData(Team());
        ASSERT_TRUE(row->claimEnabled());
        // The object carries only a name and a parent, which is enough for the row to take the tap
        // as its reward button.
        auto* button = engine::GameObject::Create("GetRewardBtn");
        button->transform()->SetParent(go->transform());
        row->OnTap(button);
        EXPECT_TRUE(row->claimRunning());
        EXPECT_FALSE(row->claimEnabled()) << "one claim at a time";
        row->OnTap(button);  // a second tap while it runs sends nothing
        ASSERT_TRUE(StepUntil([&] { return !row->claimRunning(); }));
        ASSERT_EQ(units->p_Team_List.size(), 1u);
        // The claimed count moves only on an accepted answer. A refused, unreadable or lost one
        // leaves it at 0, so the record never shows a reward the client was not told about. The
        // row's own team record must say the same as the list.
        EXPECT_EQ(units->p_Team_List[0].reward_amount, c.claimed ? 1 : 0) << "all or nothing";
        EXPECT_EQ(row->team()->reward_amount, c.claimed ? 1 : 0);
        if (c.claimed) {
            EXPECT_EQ(row->lastClaimCode(), c.code);
            // One step is claimed at a time: from 0 to 1 gives the first step only, so the single
            // item is 10001 in both accepted cases.
            ASSERT_EQ(row->lastClaimItems().size(), 1u);
            EXPECT_EQ(row->lastClaimItems()[0].item_id, 10001);
        }
        // After any answer the button follows the levels again: the next step (level 20) is reached.
        EXPECT_TRUE(row->claimEnabled());
        // An empty string in the case means that no popup may come up, not a popup without text,
        // so it becomes an empty list.
        EXPECT_EQ(popups, c.popup[0] ? std::vector<std::string>{c.popup} : std::vector<std::string>{});
        engine::Destroy(go);
        // The step after Destroy lets the row go before the next case makes another one.
        Step();
    }
}

// ---- the character page ---------------------------------------------------------------------------------

// The book with a fuller second unit (110002): stats, growth, profile, skills and voices.
class CharacterPageTest : public CollectionBookTest {
  protected:
    void SetUp() override {
        CollectionBookTest::SetUp();
        // A reference to the second master row, 110002 with rarity 2. The growth row below is
        // stored under that same 2; with another key the unit would have no growth to show at
        // level 100.
        r_unit& mina = tables.data_r_unit_list[1];
        mina.name = "Mina";
        mina.attribute = UnitAttribute::WATER;
        mina.branch = 130202;
        mina.hp = 1000;
        mina.attack = 200;
        mina.defence = 100;
        mina.magic_defence = 61;
        mina.speed = 95;
        mina.effect_accuracy = 12;
        mina.effect_immunity = 7;
        mina.critical = 15;
        mina.critical_damage = 150;
        mina.age = 19;
        mina.height = 164.5f;
        mina.weight = 50;
        mina.story_tk = "UNIT_STORY_110002";
        mina.skill_1_id = 211102;
        mina.skill_2_id = 211002;
        r_unit_growth_rate growth;
        growth.rare = 2;
        growth.hp = 0.05f;
        growth.attack = 0.04f;
        growth.defence = 0.03f;
        growth.magic_defence = 0.02f;
        tables.data_r_unit_growth_rate[2] = growth;
        for (int id : {211102, 211002}) {
            r_skill skill;
            skill.skill_id = id;
            skill.skill_type = 250004;
            auto level = std::make_shared<r_skill_level>();
            level->skill_id = id;
            level->skill_level = 1;
            level->cool_time = 3;
            tables.data_r_skill_level.push_back(level);
            // The same level record is shared by the global list and by the skill itself, so both
            // ways of looking it up lead to one object. The unit gets no third skill, which the
            // tests of the empty slot rely on.
            skill.levels.push_back(level);
            tables.data_r_skill.push_back(skill);
        }
        for (auto [id, type] :
             {std::pair{1, VoiceType::NORMAL}, {2, VoiceType::GACHA}, {3, VoiceType::NORMAL}}) {
            // Voices 1 and 3 are ordinary lines and 2 is a gacha line placed between them, so a
            // choice that ignores the type could land on it. The other units have no voice rows at
            // all.
            auto voice = std::make_shared<r_voice>();
            voice->unit_id = 110002;
            voice->voice_id = id;
            voice->voice_type = type;
            tables.data_r_voice_list[110002].push_back(voice);
        }
    }
    // The unit list's cells as shown (110003, 110002, 110001).
    std::vector<engine::GameObject*> Cells(DictionaryScene_Manager* book) {
        // Read again on each call, since the cells belong to the scene loaded last and pointers
        // from an earlier one are of no use.
        std::vector<engine::GameObject*> shown;
        for (engine::Transform* t :
             PartAt(book->list01_Page_Ctr()->gameObject(), "ScrollView/Table")->transform()->children())
            if (t->gameObject()->activeSelf())
                shown.push_back(t->gameObject());
        return shown;
    }
    // From the unit page the player is on, its button into the character page.
    Dictionary_Char_Info_Ctr* OpenCharPage(DictionaryScene_Manager* book) {
        // The unit page must already be open, because the way in is its own button. The check is
        // an EXPECT, as the function returns a value, so callers still test the page for null.
        TouchAt(book->dictionary_UnitInfo_Ctr()->gameObject(), "UnitInfo/Top/Button/buttonCharInfo");
        Dictionary_Char_Info_Ctr* page = book->dictionary_Char_Info_Ctr();
        EXPECT_TRUE(page && page->gameObject()->activeSelf());
        return page;
    }
    // The book opened, the unit page on a cell's unit, then its character page.
    Dictionary_Char_Info_Ctr* CharPageOfCell(size_t cell) {
        // Cells count from 0 in list order, so 1 is 110002, the unit with full data. Null means
        // that the book did not open.
        DictionaryScene_Manager* book = OpenBook();
        if (!book)
            return nullptr;
        TouchAt(Cells(book)[cell]);
        return OpenCharPage(book);
    }
    // Gives 0 when the page shows no unit, so a failed step appears as a wrong id in a comparison
    // and does not end the run.
    int Shown(Dictionary_Char_Info_Ctr* page) { return page->unit() ? page->unit()->unit_id : 0; }
    // Always starts at x 500. A target to the left, such as 200, goes on to the next unit. The
    // frame after each move lets the page see the new position before the press or the release.
    void Swipe(Dictionary_UnitInfo_Ctr* page, float toX) {
        engine::Input::PointerMove({500, 400});
        Step();
        page->FigurePress(nullptr, true);
        engine::Input::PointerMove({toX, 400});
        Step();
        page->FigurePress(nullptr, false);
    }
};

// Reached from the book's unit page; the same content for a unit owned or not: the master row's stats
// at level 1 and 100, its profile and its panels.
TEST_F(CharacterPageTest, ShowsTheMasterRowOwnedOrNot) {
    // The order here is the order of the expected texts below: ten for level 1, the same ten for
    // level 100, then name, rarity, weapon and branch.
    const char* stats[] = {"txt_attack_power", "txt_hp",       "txt_atk",   "txt_def", "txt_mg_def",
                           "txt_spd",          "txt_accuracy", "txt_dodge", "txt_cri", "txt_cri_dmg"};
    const struct {
        const char* name;
        std::vector<p_unit> owned;
    } cases[] = {{"not owned", {}}, {"owned at level 50 and linked", {Owned(110002, 50, 1)}}};
    std::vector<std::vector<std::string>> seen;
    // Taken by copy because the cases are const and the loop sets the link on the owned units.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        for (p_unit& unit : c.owned)
            unit.link = 1;
        units->p_Unit_List = c.owned;
        DictionaryScene_Manager* book = OpenBook();
        ASSERT_NE(book, nullptr);
        TouchAt(Cells(book)[1]);
        Dictionary_Char_Info_Ctr* page = OpenCharPage(book);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(Shown(page), 110002);
        engine::GameObject* root = page->gameObject();
        engine::GameObject* info = PartAt(root, "Details_Info/Info");
        // At level 100 hp is 1000 + 0.05 * 1000 * 99 = 5950 and attack 200 + 0.04 * 200 * 99 =
        // 992. Magic defence comes to 181.78 and is cut to 181. The power figures agree with
        // attack plus half of both defences: 200 + 161 / 2 gives 280 and 992 + 578 / 2 gives 1281.
        // Speed, accuracy, dodge and criticals are the same at both levels.
        std::vector<std::string> texts;
        for (const char* level : {"Level_Btn1", "Level_Btn2"}) {
            TouchAt(info, level);
            for (const char* stat : stats)
                texts.push_back(TextAt(info, stat));
        }
        texts.insert(texts.end(),
                     {TextAt(root, "UnitInfo/char_name"), SpriteName(root, "UnitInfo/char_rare"),
                      SpriteName(root, "UnitInfo/icon_wp_type"), SpriteName(root, "UnitInfo/icon_branch")});
        // Level 1 is the row; level 100 grows hp, attack and both defences by rate × base × 99 only.
        EXPECT_EQ(texts, (std::vector<std::string>{"280",    "1000",
                                                   "200",    "100",
                                                   "61",     "95",
                                                   "12",     "7",
                                                   "15%",    "100%",
                                                   "1281",   "5950",
                                                   "992",    "397",
                                                   "181",    "95",
                                                   "12",     "7",
                                                   "15%",    "100%",
                                                   "Mina",   "details_name_panel_r",
                                                   "130102", "130202"}));
        EXPECT_EQ(SpriteName(info, "Level_Btn2"), "lv_tab") << "the level tab shown is marked";
        EXPECT_EQ(SpriteName(info, "Level_Btn1"), "lv_tab_b");
        // The texts of both cases are kept for the comparison after the loop, where an owned,
        // linked level 50 unit must read just like one that is not owned.
        seen.push_back(texts);
    }
    EXPECT_EQ(seen[0], seen[1]) << "the page never reads the owned records";

    // Critical damage below 100 shows its value; from 100 up the page shows "100%" in red.
    Dictionary_Char_Info_Ctr* page = DictionaryScene_Manager::Ins()->dictionary_Char_Info_Ctr();
    // The red starts at exactly 100, so 99 and 100 differ in colour as well as in text, while 100
    // and 150 look the same.
    const struct {
        int value;
        std::string text;
        engine::Color colour;
    } critical[] = {{99, "99%", engine::Color(195 / 255.0f, 203 / 255.0f, 1, 1)},
                    {100, "100%", engine::Color(1, 0, 0, 1)},
                    {150, "100%", engine::Color(1, 0, 0, 1)}};
    for (const auto& c : critical) {
        // A copy of the master row, so the changed value reaches the page through SetData and the
        // table stays as SetUp made it.
        r_unit row = tables.data_r_unit_list[1];
        row.critical_damage = c.value;
        page->SetData(row);
        auto* label =
            PartAt(page->gameObject(), "Details_Info/Info/txt_cri_dmg")->GetComponent<engine::UILabel>();
        EXPECT_EQ(label->text(), c.text) << c.value;
        EXPECT_EQ(label->color(), c.colour) << c.value;
    }
}

// A master row whose stats grow past int's range shows them at the bound, the power's sum too; the
// conversion and the sum used to overflow into negative numbers.
TEST_F(CharacterPageTest, StatsPastIntsRangeShowTheirBound) {
    Dictionary_Char_Info_Ctr* page = CharPageOfCell(1);
    ASSERT_NE(page, nullptr);
    // Changed on a copy and handed over with SetData. At level 1 the four stats are at the bound
    // already, so only the power's sum can go past it; at level 100 the growth goes past it too.
    r_unit row = tables.data_r_unit_list[1];
    row.attack = row.defence = row.magic_defence = row.hp = std::numeric_limits<int>::max();
    page->SetData(row);
    engine::GameObject* info = PartAt(page->gameObject(), "Details_Info/Info");
    for (const char* level : {"Level_Btn1", "Level_Btn2"}) {
        SCOPED_TRACE(level);
        TouchAt(info, level);
        for (const char* stat : {"txt_attack_power", "txt_hp", "txt_atk", "txt_def", "txt_mg_def"})
            EXPECT_EQ(TextAt(info, stat), "2147483647") << stat;
    }
}

// Previous and next step through the list the page came from: the unit list with wrap-around, from the
// unit the unit page shows after a swipe; the team's filled slots, from the member card tapped.
TEST_F(CharacterPageTest, StepsThroughTheListItCameFrom) {
    DictionaryScene_Manager* book = OpenBook();
    ASSERT_NE(book, nullptr);
    TouchAt(Cells(book)[0]);
    Swipe(book->dictionary_UnitInfo_Ctr(), 200);  // on to the second unit
    ASSERT_EQ(book->dictionary_UnitInfo_Ctr()->currentMasterUnit()->unit_id, 110002);
    Dictionary_Char_Info_Ctr* page = OpenCharPage(book);
    ASSERT_NE(page, nullptr);
    std::vector<int> shown{Shown(page)};
    // From 110002 next leads to 110001, the end of the list, and next again wraps to 110003 at its
    // start. Previous wraps back to 110001 and then walks through 110002 to 110003, so both
    // directions cross the edge once.
    for (const char* button : {"buttonNextUnit", "buttonNextUnit", "buttonPreviousUnit", "buttonPreviousUnit",
                               "buttonPreviousUnit"}) {
        TouchAt(page->gameObject(), button);
        shown.push_back(Shown(page));
    }
    EXPECT_EQ(shown, (std::vector<int>{110002, 110001, 110003, 110001, 110002, 110003}));

    // The team 110001, 110002, 110003 and an empty fourth slot, from its first member card.
    sm->BackButtonList.back().run(nullptr);
    // The back key has closed the character page and the unit page, so the index is there again
    // and its second tab can be opened.
    Dictionary_Index_Page_Ctr* index = book->dictionary_Index_Page_Ctr();
    index->OnTab(PartAt(index->gameObject(), "Tab_Buttons/List02_Button"));
    Dictionary_Platoon_List_Ctr* row = book->list02_Page_Ctr()->rows()[0].get();
    TouchAt(row->gameObject(), "Unit1/BG1");
    EXPECT_EQ(book->list02_Page_Ctr()->selectedRow(), row);
    EXPECT_EQ(book->list02_Page_Ctr()->selectedSlot(), 0);
    page = OpenCharPage(book);
    shown = {Shown(page)};
    // From slot 0 previous goes to 110003 in slot 2: the empty fourth slot is passed over, not
    // shown. Three times next then gives 110001, 110002 and 110003.
    for (const char* button : {"buttonPreviousUnit", "buttonNextUnit", "buttonNextUnit", "buttonNextUnit"}) {
        TouchAt(page->gameObject(), button);
        shown.push_back(Shown(page));
    }
    EXPECT_EQ(shown, (std::vector<int>{110001, 110003, 110001, 110002, 110003}));
    // The list page's chosen slot follows the steps made on the character page, so both agree on
    // the member shown last.
    EXPECT_EQ(book->list02_Page_Ctr()->selectedSlot(), 2);
}

// A short press opens the skill sheet at level 1 (a slot without a skill opens none); a hold shows the
// tooltip, whose release only takes it away.
TEST_F(CharacterPageTest, ATapOpensTheSkillSheetAndAHoldTheTooltip) {
    Dictionary_Char_Info_Ctr* page = CharPageOfCell(1);
    ASSERT_NE(page, nullptr);
    engine::GameObject* icons = PartAt(page->gameObject(), "Details_Info/Skill/ActiveSkillIcon");
    EXPECT_EQ(SpriteName(icons, "Skill_1/Sprite"), "211102");
    EXPECT_EQ(SpriteName(icons, "Skill_2/Sprite"), "211002");
    EXPECT_EQ(SpriteName(icons, "Skill_3/Sprite"), "0") << "the third icon shows the skill its tap opens";
    // A press of 0.2 seconds is still a tap and one of 0.6 is a hold, so the limit lies between
    // them. A hold and a tap on the same slot, one after the other, show that the hold leaves
    // nothing behind that would block the next sheet.
    const struct {
        const char* icon;
        double heldSeconds;
        bool tooltip;
        int sheetSkill;  // 0: no sheet
    } cases[] = {
        {"Skill_1", 0.2, false, 211102},
        {"Skill_2", 0.6, true, 0},
        {"Skill_2", 0.1, false, 211002},
        {"Skill_3", 0.1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.icon) + " held " + std::to_string(c.heldSeconds));
        // The sheet may still be open from the case before; hiding it makes the check after the
        // release speak for this case alone.
        page->skill_Info_Obj()->SetActive(false);
        engine::GameObject* icon = PartAt(icons, c.icon);
        page->SkillSlotPress(icon, true);
        RunSeconds(c.heldSeconds);
        EXPECT_EQ(page->skillTooltip() != nullptr, c.tooltip);
        if (c.tooltip) {
            EXPECT_EQ(page->skillTooltip()->transform()->parent(), icon->transform());
        }
        // The release decides: after a tap it opens the sheet, after a hold it only removes the
        // tooltip. The step gives the tooltip a frame to go before it is looked for.
        page->SkillSlotPress(icon, false);
        Step();
        EXPECT_EQ(page->skillTooltip(), nullptr);
        EXPECT_EQ(page->skill_Info_Obj()->activeSelf(), c.sheetSkill != 0);
        if (c.sheetSkill == 0)
            continue;
        auto* sheet = page->skill_Info_Obj()->GetComponent<Skill_Details_Info_Ctr>();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->skillId(), c.sheetSkill);
        EXPECT_EQ(sheet->shownLevel(), 1);
        EXPECT_FALSE(sheet->unit()) << "no owned unit";
    }
    // The passive icon of a unit without a passive opens nothing either.
    page->skill_Info_Obj()->SetActive(false);
    TouchAt(page->gameObject(), "Details_Info/Skill/PassiveSkillIcon/P1");
    EXPECT_FALSE(page->skill_Info_Obj()->activeSelf());
}

// The story view, the voice, the comment and skin buttons, and the illustration view.
TEST_F(CharacterPageTest, TheViewsAndButtons) {
    Dictionary_Char_Info_Ctr* page = CharPageOfCell(1);
    ASSERT_NE(page, nullptr);
    DictionaryScene_Manager* book = DictionaryScene_Manager::Ins();
    engine::GameObject* root = page->gameObject();

    TouchAt(root, "buttonStory");
    // View 2 is the story and 0 the info with the skills. The same button leads both ways, so the
    // second tap below must restore every panel that the first one hid.
    EXPECT_EQ(page->selectedView(), 2);
    EXPECT_TRUE(PartAt(root, "Details_Info/Story")->activeSelf());
    EXPECT_FALSE(PartAt(root, "Details_Info/Info")->activeSelf());
    EXPECT_TRUE(PartAt(root, "buttonSelected")->activeSelf());
    EXPECT_EQ(TextAt(root, "Details_Info/Story/AgeNum/Label"), "19");
    EXPECT_EQ(TextAt(root, "Details_Info/Story/HeightNum/Label"), "164.5");
    EXPECT_EQ(TextAt(root, "Details_Info/Story/WeightNum/Label"), "50");
    EXPECT_EQ(TextAt(root, "Details_Info/Story/StoryScrollView/Story_Label"),
              TextTranslator::GetText("UNIT_STORY_110002"));
    TouchAt(root, "buttonStory");
    EXPECT_EQ(page->selectedView(), 0);
    EXPECT_TRUE(PartAt(root, "Details_Info/Info")->activeSelf());
    EXPECT_TRUE(PartAt(root, "Details_Info/Skill")->activeSelf());
    EXPECT_FALSE(PartAt(root, "Details_Info/Story")->activeSelf());
    EXPECT_FALSE(PartAt(root, "buttonSelected")->activeSelf());

    // Only the ordinary voice lines; a unit without voice rows says nothing.
    for (int i = 0; i < 12; ++i) {
        // Each of the twelve presses has to land on voice 1 or 3. Voice 2 is the gacha line, and
        // repeating makes it likelier that a wrong choice would show up.
        TouchAt(root, "buttonVoice");
        Step();
        EXPECT_TRUE(page->lastVoiceId() == 1 || page->lastVoiceId() == 3) << page->lastVoiceId();
    }
    SoundManager* sound = SoundManager::Instance();
    auto playing = [sound] {
        // Replaces the list with one new source, so afterwards an empty list means that the voice
        // was stopped and a size of 1 that it was left alone.
        sound->voiceList = {engine::GameObject::Create("PlayingVoice")->AddComponent<SoundSource>()};
    };
    playing();
    TouchAt(root, "buttonVoice");
    Step();
    EXPECT_TRUE(sound->voiceList.empty()) << "a new line stops the one playing";
    // Kept to show that the press on 110001, which has no voice rows, neither picks a line nor
    // clears the last id.
    const int said = page->lastVoiceId();
    playing();
    TouchAt(root, "buttonNextUnit");
    ASSERT_EQ(Shown(page), 110001);
    TouchAt(root, "buttonVoice");
    Step();
    EXPECT_EQ(page->lastVoiceId(), said);
    EXPECT_EQ(sound->voiceList.size(), 1u) << "a unit without voice rows leaves the playing voice alone";
    sound->voiceList.clear();

    for (const char* button : {"buttonComment", "buttonSkin"}) {
        TouchAt(root, button);
        EXPECT_EQ(PopupMessage(), TextTranslator::GetText("MR_POPUP_MSG_10")) << button;
        ClosePopup();
    }

    // The illustration view hides the panels, the navigation and the title until the next touch.
    const char* navigation[] = {"buttonPreviousUnit", "buttonNextUnit", "buttonVoice", "buttonStory",
                                "buttonIllustration"};
    // The title belongs to the book and not to the page, so hiding the page's own parts is not
    // enough, and it has to come back when the view ends.
    engine::GameObject* title = PartAt(book->gameObject(), "AnchorCenter/Title");
    TouchAt(root, "buttonIllustration");
    Step(3);
    EXPECT_TRUE(page->illustrationOn());
    for (const char* part : {"UnitInfo", "Details_Info"})
        EXPECT_FALSE(PartAt(root, part)->activeSelf()) << part;
    for (const char* part : navigation)
        EXPECT_FALSE(PartAt(root, part)->activeSelf()) << part;
    EXPECT_TRUE(PartAt(root, "buttonComment")->activeSelf()) << "left as it is";
    EXPECT_FALSE(title->activeSelf());
    // Press and release get a frame each, as a real touch would. The point is in a corner, so
    // ending the view must not depend on hitting a button.
    engine::Input::PointerDown({20, 20});
    Step();
    engine::Input::PointerUp({20, 20});
    Step();
    EXPECT_FALSE(page->illustrationOn());
    for (const char* part : {"UnitInfo", "Details_Info"})
        EXPECT_TRUE(PartAt(root, part)->activeSelf()) << part;
    for (const char* part : navigation)
        EXPECT_TRUE(PartAt(root, part)->activeSelf()) << part;
    EXPECT_TRUE(title->activeSelf());
}

// The back key: out of the illustration view, then the skill sheet, then the unit page and the
// character page over it back to the index; the branch popup closes by its own entry.
TEST_F(CharacterPageTest, TheBackKeyLeavesTheViewsFirst) {
    Dictionary_Char_Info_Ctr* page = CharPageOfCell(1);
    ASSERT_NE(page, nullptr);
    DictionaryScene_Manager* book = DictionaryScene_Manager::Ins();
    engine::GameObject* root = page->gameObject();
    // Runs the newest entry of the back list, as the key would, so what happens depends on which
    // view registered last. The assert inside leaves only this lambda, not the test.
    auto back = [&] {
        ASSERT_FALSE(sm->BackButtonList.empty());
        sm->BackButtonList.back().run(nullptr);
        Step();
    };

    TouchAt(root, "buttonIllustration");
    Step();
    ASSERT_FALSE(page->unitInfo_Obj()->activeSelf());
    // The view's own entry is on top here, so the key ends the view and does not close the page
    // under it.
    back();
    EXPECT_FALSE(page->illustrationOn());
    EXPECT_TRUE(page->unitInfo_Obj()->activeSelf());
    EXPECT_TRUE(root->activeSelf()) << "only the view ended";
    engine::Input::PointerDown({20, 20});  // a later touch finds no view to end
    Step();
    engine::Input::PointerUp({20, 20});
    EXPECT_TRUE(page->unitInfo_Obj()->activeSelf());

    TouchAt(root, "UnitInfo/icon_branch");
    engine::GameObject* branch = PartAt(root, "BranchInfoPopup");
    EXPECT_TRUE(branch->activeSelf());
    // The popup's entry lies above the book's. Checking its name first makes sure that the key
    // pressed next closes the popup and not the page.
    EXPECT_EQ(sm->BackButtonList.back().name, "CloseBranchInfo");
    back();
    Settle();
    EXPECT_FALSE(branch->activeSelf());

    // The sheet puts its own close on the key; the scene's key closes it too, and takes that entry away.
    page->SkillSlotPress(PartAt(root, "Details_Info/Skill/ActiveSkillIcon/Skill_1"), true);
    page->SkillSlotPress(PartAt(root, "Details_Info/Skill/ActiveSkillIcon/Skill_1"), false);
    ASSERT_TRUE(page->skill_Info_Obj()->activeSelf());
    // Calls the scene's handler itself, past the entry that the sheet put on top. The sheet has to
    // close and take its entry along, or the next key press would run a close for something
    // already gone.
    book->BackButtonEvent(nullptr);
    EXPECT_FALSE(page->skill_Info_Obj()->activeSelf());
    EXPECT_EQ(sm->BackButtonList.back().name, "BackButtonEvent");
    EXPECT_TRUE(root->activeSelf());

    // With views, popup and sheet gone, one press closes both the character page and the unit page
    // below it, so the player does not have to go back twice.
    back();
    EXPECT_FALSE(root->activeSelf()) << "the index does not keep the character page over it";
    EXPECT_FALSE(book->dictionary_UnitInfo_Ctr()->gameObject()->activeSelf());
    EXPECT_TRUE(PartAt(book->gameObject(), "AnchorCenter/Dictionary_Page")->activeSelf());
}

// A team's item step opens the item detail popup on its master row, the buff step the buff popup, an
// item the master data lacks nothing; the popup closes by its button or the back key.
// A team row draws its members' cards, frames and attributes, its gauge a step wide per interval, the
// claimed steps greyed, the team's last item after five steps and no points past its steps.
TEST_F(CollectionBookTest, ATeamRowDrawsItsMembersStepsAndGauge) {
    tables.data_r_unit_list[0].attribute = UnitAttribute::EARTH;  // 110001, rarity 3
    tables.data_r_unit_list[1].attribute = UnitAttribute::WIND;   // 110002, rarity 2
    // The same team with all five steps filled; steps four and five give one item each. The two
    // cases differ only in the steps, so any difference in the drawing comes from them.
    r_team five = Team();
    five.team_rewards = {10001, 2000, 10001, 10001, 10001};
    five.team_reward_counts = {5, 0, 7, 1, 1};
    five.team_reward_levels = {10, 20, 30, 40, 50};
    const struct {
        const char* name;
        r_team team;
        int gauge;
        bool lastShown;
    } cases[] = {{"three steps", Team(), 300, false}, {"five steps", five, 600, true}};
    // The gauge is 150 wide for each interval between steps: three steps have two intervals, so
    // 300, and five have four, so 600. Points four and five and the team's last item belong to the
    // second case only.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tables.data_r_dictionary_platoon_reward = {c.team};
        p_unit linked = Owned(110001, 12, 1);
        linked.link = 1;
        units->p_Unit_List = {linked, Owned(110002, 30, 2)};
        p_team held;
        held.team_id = 1;
        // One step claimed, so the first step's label is grey while the third stays white.
        held.reward_amount = 1;
        units->p_Team_List = {held};
        DictionaryScene_Manager* book = OpenBook();
        ASSERT_NE(book, nullptr);
        engine::GameObject* row = book->list02_Page_Ctr()->rows()[0]->gameObject();
        EXPECT_EQ(SpriteName(row, "Unit1/Rare"), "shop_card_frame_sr_1");
        EXPECT_EQ(SpriteName(row, "Unit1/BG1"), "shop_card_frame_sr");
        EXPECT_EQ(SpriteName(row, "Unit2/Rare"), "shop_card_frame_r_1");
        EXPECT_EQ(SpriteName(row, "Unit1/Attribute"), "type_2_L");
        EXPECT_EQ(SpriteName(row, "Unit2/Attribute"), "type_3_L");
        // The linked unit's card is checked by sprite name, and its place and scale just below are
        // part of the layout that goes with it.
        EXPECT_EQ(SpriteName(row, "Unit1/Unit"), "110001_C") << "the linked card art";
        engine::Transform* card = PartAt(row, "Unit1/Unit")->transform();
        EXPECT_EQ(card->localPosition(), engine::Vector3(0, 20, 0));
        EXPECT_FLOAT_EQ(card->localScale().x, 0.42f);
        EXPECT_FALSE(PartAt(row, "Unit1/Disabled_Panel")->activeSelf());
        EXPECT_TRUE(PartAt(row, "Unit3/Disabled_Panel")->activeSelf()) << "110003 is not owned";
        // The filled bar and the one behind it must have the same width, or the progress would not
        // line up with the steps.
        for (const char* gauge : {"reward_guage", "reward_guage_back"})
            EXPECT_EQ(PartAt(row, gauge)->GetComponent<engine::UISprite>()->width(), c.gauge) << gauge;
        auto* claimed = PartAt(row, "reward1/Level/txt")->GetComponent<engine::UILabel>();
        EXPECT_NEAR(claimed->color().r, 0.706f, 0.001f);
        EXPECT_EQ(PartAt(row, "reward3/Level/txt")->GetComponent<engine::UILabel>()->color(),
                  engine::Color::white);
        EXPECT_EQ(PartAt(row, "icon_point/point4")->activeSelf(), c.lastShown);
        EXPECT_EQ(PartAt(row, "icon_point/point5")->activeSelf(), c.lastShown);
        EXPECT_EQ(PartAt(row, "reward4")->activeSelf(), c.lastShown);
        if (c.lastShown) {
            EXPECT_EQ(SpriteName(row, "reward6/Icon"), "760001");
            EXPECT_FALSE(PartAt(row, "reward6/Amount")->activeSelf());
        }
        auto* label = PartAt(row, "GetRewardBtn/Label")->GetComponent<engine::UILabel>();
        EXPECT_NEAR(label->gradientTop.r, 0.916f, 0.001f) << "the enabled button's label";
    }
}

TEST_F(CollectionBookTest, ATeamsStepsOpenTheItemOrTheBuff) {
    // The popup takes its name and explanation from this master row. It is the only row in the
    // table, and steps one and three both lead to it.
    r_main_inventory_item potion;
    potion.item_id = 10001;
    potion.item_name = "Potion";
    potion.explanation = "Heals a little";
    tables.RefMainInventoryItem = {potion};
    DictionaryScene_Manager* book = OpenBook();
    ASSERT_NE(book, nullptr);
    Dictionary_Index_Page_Ctr* index = book->dictionary_Index_Page_Ctr();
    index->OnTab(PartAt(index->gameObject(), "Tab_Buttons/List02_Button"));
    Dictionary_Platoon_List_Ctr* row = book->list02_Page_Ctr()->rows()[0].get();
    engine::GameObject* item = PartAt(book->gameObject(), "AnchorCenter/ItemDetailInfo");
    engine::GameObject* buff = PartAt(book->gameObject(), "AnchorCenter/BuffDetailInfo");
    ASSERT_NE(item, nullptr);
    ASSERT_FALSE(item->activeSelf());

    TouchAt(row->gameObject(), "reward1/RewardBG");
    ASSERT_TRUE(item->activeSelf());
    EXPECT_FALSE(buff->activeSelf());
    EXPECT_EQ(SpriteName(item, "Popup/Item/ItemSprite"), "10001");
    EXPECT_EQ(TextAt(item, "Popup/ItemPanel/ItemName"), "Potion");
    EXPECT_EQ(TextAt(item, "Popup/Explanation"), "Heals a little");
    EXPECT_EQ(sm->BackButtonList.back().name, "ClosePopup");
    // The first closing is by the popup's button, the second by the back key. Both must take the
    // popup's entry off the back list, so the book's own key is on top again each time.
    TouchAt(item, "Popup/Button");
    Settle();
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(sm->BackButtonList.back().name, "BackButtonEvent");

    TouchAt(row->gameObject(), "reward3/RewardBG");
    ASSERT_TRUE(item->activeSelf());
    sm->BackButtonList.back().run(nullptr);
    Settle();
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(sm->BackButtonList.back().name, "BackButtonEvent") << "the book's key again, once";

    TouchAt(row->gameObject(), "reward2/RewardBG");
    EXPECT_TRUE(buff->activeSelf()) << "the buff step";
    EXPECT_FALSE(item->activeSelf());

    // The book holds a pointer to this table, so emptying it takes effect at once without loading
    // the scene again. The same step that opened the popup above now finds no row and leaves it
    // closed.
    tables.RefMainInventoryItem.clear();
    TouchAt(row->gameObject(), "reward1/RewardBG");
    EXPECT_FALSE(item->activeSelf()) << "an item without a master row opens nothing";
}

}  // namespace
