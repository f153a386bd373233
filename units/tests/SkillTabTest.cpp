// The skill tab of the unit detail page, its detail popup with the level table and the level-up
// request (each way it ends against the development server), and the skill tooltip.
#include <memory>

#include <gtest/gtest.h>

#include "app/prefab/PrefabManager.h"
#include "engine/core/Template.h"
#include "engine/platform/Http.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/detail/SkillDetailsInfoCtr.h"
#include "units/detail/SkillInfoTooltipCtr.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/detail/UnitInfoPageSkillCtr.h"
#include "units/tests/CardInvenTestSupport.h"
#include "units/tests/UnitServerSupport.h"

namespace {

// Runs the skill tab from the icons through the detail popup to the level-up answer, and the
// tooltip on its own. The fixture fills the master tables with two skills of four levels and their
// costs, opens the scene and hands the tables to the page; a test then makes an owned unit with
// Hero, gives it to the page and presses icons or calls the popup directly. Level-up requests go
// to the development server under a named scenario. Most results are read back as label text,
// sprite names and active flags.
constexpr const char* kTab = "UnitInfo/Bottom/Skill";
constexpr const char* kTable = "BackSprite/SkillEnhance/ScrollView/Table";
// The first skill of the development server's unit 5001, which its books raise to level 2.
constexpr int kSkill = 261037;
constexpr int kPassive = 261002;

class SkillTabTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        // The call hooks are shared by the whole process, so they are kept here and put back in
        // TearDown; what a test connects does not reach the next one.
        hooks_ = ServerCallHooks::Ins();
        // Two skills of four levels; the second carries two status effects at level 1.
        for (int id : {kSkill, kPassive}) {
            r_skill skill;
            skill.skill_id = id;
            skill.skill_type = 250001;
            skill.skill_name = "Skill" + std::to_string(id);
            skill.skill_name_tk = "SKILL_NAME_" + std::to_string(id);
            for (int level = 1; level <= 4; ++level) {
                // The same row object goes into the level table and into the skill's own list. A
                // test that edits the row through one of them therefore changes it for the other
                // too.
                auto row = std::make_shared<r_skill_level>();
                row->skill_id = id;
                row->skill_level = level;
                row->cool_time = 3;
                // The key carries no level. The popup and tooltip show it with the level added,
                // such as LV_261037_4, so a wrong row is visible in the text.
                row->explanation_tk = "LV_" + std::to_string(id);
                tables.data_r_skill_level.push_back(row);
                skill.levels.push_back(row);
            }
            tables.data_r_skill.push_back(skill);
        }
        // A cost row belongs to the level it leads to, so there is none for level 1. Reaching
        // level 2 takes 5 of item 740201, levels 3 and 4 take 10 each.
        for (int level = 2; level <= 4; ++level) {
            r_skill_exp cost;
            cost.skill_maxLevel = 4;
            cost.rare = 3;
            cost.branch = 130201;
            cost.skill_level = level;
            cost.cost1_id = 740201;
            cost.cost1_count = level == 2 ? 5 : 10;
            tables.data_r_skill_exp_list.push_back(cost);
        }
        // Five is just enough for the step from level 1 to 2 and too little for the later ones.
        Knowledge(5);
        OpenScene();
        page = CardInvenSceneManager::Ins()->unitInfoPageCtr()->GetComponent<UnitInfoPageCtr>();
        ASSERT_NE(page, nullptr);
        page->tables = &tables;
    }
    void TearDown() override {
        // Open requests are dropped first, while the hooks and the scene still exist, so no late
        // answer can reach a scene that is being taken down.
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        CardInvenFixture::TearDown();
    }
    void Knowledge(int amount) {
        p_main_inventory_item item;
        item.item_id = 740201;
        item.amound = amount;
        InvenDataManager::Ins()->ReplaceItems({item});
    }
    // Empties the owned list before adding the unit, so that its front is the unit under test. The
    // uid is the one the development server knows. The first and third icons share a skill and a
    // level, and the second has another of both, which makes a mixed-up icon noticeable.
    p_unit& Hero(int level) {
        units->p_Unit_List.clear();
        p_unit& unit = Own(1);
        unit.unit_uid = 5001;
        unit.birth_rare_type = 3;
        unit.skill_1_id = kSkill;
        unit.skill_1_lv = level;
        unit.skill_2_id = kPassive;
        unit.skill_2_lv = 3;
        unit.skill_3_id = kSkill;
        unit.skill_3_lv = level;
        return unit;
    }
    UnitInfoPageSkillCtr* Tab() { return page->skillTab(); }
    Skill_Details_Info_Ctr* Popup() { return Tab() ? Tab()->detailsPopup() : nullptr; }
    // Row i stands for level i + 2, because level 1 needs no level-up and has no row: row 0 is
    // level 2 and row 2 is level 4. Past the last row the result is null.
    engine::GameObject* RowAt(int i) {
        engine::GameObject* table = PartAt(Popup()->gameObject(), kTable);
        return table && i < table->transform()->childCount() ? table->transform()->GetChild(i)->gameObject()
                                                             : nullptr;
    }
    // Press and release are one step apart, too short for the tooltip, so the release counts as a
    // tap.
    void Tap(int slot) {
        Tab()->OnPressSkillIcon(Tab()->icon(slot), true);
        Step();
        Tab()->OnPressSkillIcon(Tab()->icon(slot), false);
    }
    // 0.6 s is long enough for the tooltip to come up before the release.
    void Hold(int slot) {
        Tab()->OnPressSkillIcon(Tab()->icon(slot), true);
        RunSeconds(0.6);
        Tab()->OnPressSkillIcon(Tab()->icon(slot), false);
    }
    // Looks at the object's own flag, not at its parents, and a path that does not exist counts as
    // not shown. A false result alone therefore does not prove that the object is there.
    bool Shown(engine::GameObject* root, std::string_view path) {
        engine::GameObject* go = PartAt(root, path);
        return go && go->activeSelf();
    }

    UnitInfoPageCtr* page = nullptr;
    ServerCallHooks hooks_;
};

TEST_F(SkillTabTest, OwnedUnitsShowTheirLevelsMasterUnitsLevelOneAndNoUnitChangesNothing) {
    p_unit& unit = Hero(2);
    page->Init(unit, {&unit});
    ASSERT_NE(Tab(), nullptr);
    engine::GameObject* tab = PartAt(page->gameObject(), kTab);
    EXPECT_TRUE(tab->activeSelf());
    EXPECT_EQ(SpriteName(tab, "Skill1/SpriteSkill"), std::to_string(kSkill));
    EXPECT_EQ(SpriteName(tab, "Skill2/SpriteSkill"), "261002");
    EXPECT_EQ(TextAt(tab, "Skill1/Label"), "Lv.2");
    EXPECT_EQ(TextAt(tab, "Skill2/Label"), "Lv.3");

    // Both entry points get null in turn, the one for owned units and the one for master rows;
    // neither may clear the labels or forget the unit.
    Tab()->Init(nullptr, true);
    Tab()->init(nullptr);
    EXPECT_EQ(TextAt(tab, "Skill2/Label"), "Lv.3") << "no unit: what the tab shows stays";
    EXPECT_TRUE(Tab()->unit().has_value());

    r_unit master;
    master.unit_id = 111777;
    master.skill_1_id = kSkill;
    master.skill_2_id = kPassive;
    master.skill_3_id = kSkill;
    // A master row has no levels of its own, so the three labels fall to 1, and the owned unit
    // held before has to go.
    Tab()->init(&master);
    for (const char* label : {"Skill1/Label", "Skill2/Label", "Skill3/Label"})
        EXPECT_EQ(TextAt(tab, label), "Lv.1");
    EXPECT_FALSE(Tab()->unit().has_value());
}

TEST_F(SkillTabTest, ATapOpensThePopupAHoldShowsTheTooltipAndItsReleaseOnlyHidesIt) {
    p_unit& unit = Hero(2);
    page->Init(unit, {&unit});
    Tap(1);
    ASSERT_TRUE(Popup()->gameObject()->activeSelf());
    EXPECT_EQ(Popup()->skillId(), kPassive) << "the second icon is the second skill";
    EXPECT_EQ(Popup()->shownLevel(), 3);
    EXPECT_EQ(Tab()->tooltip(), nullptr) << "a short tap shows no tooltip";
    Popup()->OnClickClose(nullptr);
    Settle();
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());

    // The press is written out here instead of using Hold, because the tooltip has to be looked at
    // between the press and the release.
    Tab()->OnPressSkillIcon(Tab()->icon(0), true);
    RunSeconds(0.6);
    ASSERT_NE(Tab()->tooltip(), nullptr);
    EXPECT_TRUE(Tab()->tooltip()->activeSelf());
    EXPECT_EQ(Tab()->tooltip()->transform()->parent(), Tab()->icon(0)->transform());
    Tab()->OnPressSkillIcon(Tab()->icon(0), false);
    EXPECT_FALSE(Tab()->tooltip()->activeSelf());
    EXPECT_FALSE(Popup()->gameObject()->activeSelf()) << "the release after a tooltip only hides it";
    // The tooltip object is kept after its first use, so whether a release opens the popup must
    // depend on the tooltip being active and not on it merely existing.
    Tap(2);
    EXPECT_TRUE(Popup()->gameObject()->activeSelf()) << "the kept tooltip is hidden, so the next tap opens";
    Popup()->OnClickClose(nullptr);
    Settle();

    // The same 0.6 s hold ends differently in the guild scene: the tooltip left over from before
    // must stay hidden, and the release opens the popup as a short tap would.
    sm->s_currentScene = SceneManager::S_GUILD_SCENE;
    engine::GameObject* kept = Tab()->tooltip();
    Hold(0);
    EXPECT_FALSE(kept->activeSelf()) << "no tooltip in the guild";
    EXPECT_TRUE(Popup()->gameObject()->activeSelf()) << "every release opens the popup there";
}

TEST_F(SkillTabTest, TheLevelTableMarksReachedLevelsOffersTheNextAndLocksTheRest) {
    p_unit& unit = Hero(2);
    // Level 3 costs 10, so 9 in stock turns the number red and exactly 10 leaves it white.
    const struct {
        const char* name;
        int knowledge;
        std::string nextCost;
    } cases[] = {{"short of material", 9, "[ff6473]10"}, {"enough material", 10, "[ffffff]10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Knowledge(c.knowledge);
        page->Init(unit, {&unit});
        Popup()->SetSkill(kSkill, 2, &unit, nullptr, false);
        engine::GameObject* root = Popup()->gameObject();
        EXPECT_EQ(TextAt(root, "BackSprite/SkillInfo/SkillLevel"), "Lv.2");
        // The cool time of 3 is followed by the text's key, which stands in the label because the
        // key has no text here.
        EXPECT_EQ(TextAt(root, "BackSprite/SkillInfo/Sprite/Label"), "3CARDINVEN_SKILL_SECONE");
        EXPECT_EQ(TextAt(root, "BackSprite/SkillEnhance/knowledge_1/Label"), std::to_string(c.knowledge));
        EXPECT_EQ(TextAt(root, "BackSprite/SkillEnhance/knowledge_2/Label"), "0");
        // Levels 2, 3 and 4: reached, next, later.
        ASSERT_NE(RowAt(2), nullptr);
        EXPECT_EQ(TextAt(RowAt(0), "LevelLabel"), "Lv.2");
        EXPECT_TRUE(Shown(RowAt(0), "Already"));
        EXPECT_FALSE(Shown(RowAt(0), "buttonLevelUp"));
        EXPECT_TRUE(Shown(RowAt(1), "buttonLevelUp"));
        EXPECT_EQ(SpriteName(RowAt(1), "buttonLevelUp"), "levelup_btn2");
        EXPECT_EQ(TextAt(RowAt(1), "buttonLevelUp/CountLabel1"), c.nextCost)
            << "a shortage still offers the button";
        EXPECT_EQ(SpriteName(RowAt(1), "buttonLevelUp/Sprite1"), "740201");
        // The locked level uses another sprite and a grey count in both cases, whatever the stock
        // is.
        EXPECT_EQ(SpriteName(RowAt(2), "buttonLevelUp"), "levelup_btn2_b");
        EXPECT_EQ(TextAt(RowAt(2), "buttonLevelUp/CountLabel1"), "[4d4e50]10");
        EXPECT_EQ(TextAt(RowAt(2), "Label"), "LV_" + std::to_string(kSkill) + "_4");
    }

    // A master unit: every level locked, none offered.
    r_unit master;
    // Rarity and branch match the cost rows from SetUp, so the counts can be found without an
    // owned unit.
    master.birth_rare_type = 3;
    master.branch = 130201;
    // Level 0 is shown as Lv.1. With no owned unit even the row of level 2 is locked, where an
    // owned unit at level 1 would be offered it.
    Popup()->SetSkill(kSkill, 0, nullptr, &master, false);
    EXPECT_EQ(TextAt(Popup()->gameObject(), "BackSprite/SkillInfo/SkillLevel"), "Lv.1");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SpriteName(RowAt(i), "buttonLevelUp"), "levelup_btn2_b") << i;
        EXPECT_FALSE(Shown(RowAt(i), "Already")) << i;
    }
    EXPECT_EQ(TextAt(RowAt(1), "buttonLevelUp/CountLabel1"), "[4d4e50]10");

    // The third passive skill lists levels 2 and 3 only.
    unit.passive_skill_id_3 = kSkill;
    // The limit follows from the shown skill's id being the unit's third passive id, although the
    // same id also stands in its first slot. The row of level 4 is switched off, not removed, so
    // RowAt(2) still finds it.
    Popup()->SetSkill(kSkill, 1, &unit, nullptr, false);
    EXPECT_TRUE(RowAt(1)->activeSelf());
    EXPECT_FALSE(RowAt(2)->activeSelf());

    // The collection book shows no level-up button.
    unit.passive_skill_id_3 = 0;
    sm->s_currentScene = SceneManager::S_DICTIONARY_SCENE;
    Popup()->SetSkill(kSkill, 1, &unit, nullptr, false);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Shown(RowAt(i), "buttonLevelUp")) << i;
}

// The material is there: SetUp gives 5 and level 2 costs 5. So it is the missing link that stops
// the request, and the message together with requesting() being false shows that it stopped before
// sending.
TEST_F(SkillTabTest, AnUnlinkedUnitsSecondPassiveSkillIsLockedAndSendsNothing) {
    p_unit& unit = Hero(1);
    unit.passive_skill_id_2 = kSkill;
    unit.link = 0;
    unit_server::Connect(engine());
    unit_server::ServeNothing();
    page->Init(unit, {&unit});
    Popup()->SetSkill(kSkill, 1, &unit, nullptr, false);
    Popup()->OnClickLevelUp(nullptr);
    EXPECT_EQ(PopupMessage(), "SKILL_LOCK");
    EXPECT_FALSE(Popup()->requesting());
}

TEST_F(SkillTabTest, EachWayTheLevelUpEnds) {
    unit_server::Connect(engine());
    // An unknown code ends like the plain refusal, and an unreadable record ends like a lost
    // connection. Success is the one case without a message.
    const struct {
        const char* name;
        bool lost;
        const char* scenario;
        bool raised;
        std::string popup;
    } cases[] = {
        // The server's player holds the books and gold of level 2.
        {"success", false, "unit_growth", true, ""},
        {"refused -1", false, "error", false, "POPUP_ERROR"},
        {"short of material (-3)", false, "skill_refused_3", false, "MATERIAL_LAKE"},
        {"an unknown code is a failure", false, "skill_unknown_code", false, "POPUP_ERROR"},
        {"unreadable record", false, "skill_unreadable", false, "NETWORK_ERROR"},
        {"lost", true, "", false, "NETWORK_ERROR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server object is held for the whole pass, since the request is answered only during
        // the steps further down.
        auto server = unit_server::ServeOrLose(c.lost, c.scenario);
        p_unit& unit = Hero(1);
        page->Init(unit, {&unit});
        Tap(0);
        ASSERT_TRUE(Popup()->gameObject()->activeSelf());
        // Called directly, past the question that a player would confirm.
        Popup()->SendSkillLevelUp();
        Popup()->SendSkillLevelUp();  // a second Yes while it is out sends nothing more
        EXPECT_TRUE(Popup()->requesting());
        ASSERT_TRUE(StepUntil([&] { return !Popup()->requesting(); }));
        // The end of the request is not the end of what it sets off; the extra time lets the
        // completion panel or the message appear before they are checked.
        RunSeconds(2);
        engine::GameObject* tab = PartAt(page->gameObject(), kTab);
        engine::GameObject* complete = PartAt(Popup()->gameObject(), "CompletePopup");
        if (c.raised) {
            EXPECT_EQ(Popup()->shownLevel(), 2);
            EXPECT_EQ(TextAt(Popup()->gameObject(), "BackSprite/SkillInfo/SkillLevel"), "Lv.2");
            EXPECT_EQ(TextAt(tab, "Skill1/Label"), "Lv.2") << "the tab at once, from the server's record";
            // The new level has to arrive in three places: the popup's unit, the tab's label and
            // the owned list checked after the branches.
            EXPECT_EQ(Popup()->unit()->skill_1_lv, 2);
            EXPECT_TRUE(complete->activeSelf());
            EXPECT_EQ(TextAt(complete, "Bg/LevelLabel"), "Lv.2");
            // From level 1 to 2 there is one gained level to list, so the first line is shown and
            // the second is not.
            EXPECT_TRUE(Shown(complete, "Bg/Add1"));
            EXPECT_FALSE(Shown(complete, "Bg/Add2"));
            Popup()->OnClickCompleteBackground(nullptr);
            RunSeconds(0.3);
            EXPECT_FALSE(complete->activeSelf());
        } else {
            // After a failure the popup, the tab and the owned list must all still say level 1.
            EXPECT_EQ(Popup()->shownLevel(), 1) << "the popup keeps its content";
            EXPECT_EQ(TextAt(tab, "Skill1/Label"), "Lv.1");
            EXPECT_FALSE(complete->activeSelf());
        }
        EXPECT_EQ(units->p_Unit_List.front().skill_1_lv, c.raised ? 2 : 1)
            << "the owned list is patched only on success";
        EXPECT_EQ(PopupMessage(), c.popup);
        // The popup, page and scene serve the next case too, so the message and the popup are
        // closed before it starts.
        ClearPopups();
        Popup()->OnClickClose(nullptr);
        Settle();
    }
}

// The completion panel has six lines: past level 7 they keep to the six latest levels, and the
// level just reached is always the highlighted last one shown.
TEST_F(SkillTabTest, TheCompletionLinesShowTheLatestLevelsOfALongSkill) {
    // Ten levels are more than the six lines can hold, and the skill is added to the tables before
    // the page is given a unit that uses it.
    constexpr int kLong = 261003;
    r_skill skill;
    skill.skill_id = kLong;
    skill.skill_type = 250001;
    skill.skill_name_tk = "SKILL_NAME_261003";
    for (int level = 1; level <= 10; ++level) {
        auto row = std::make_shared<r_skill_level>();
        row->skill_id = kLong;
        row->skill_level = level;
        row->cool_time = 3;
        row->explanation_tk = "LV_261003";
        tables.data_r_skill_level.push_back(row);
        skill.levels.push_back(row);
    }
    tables.data_r_skill.push_back(skill);
    const struct {
        int previous;    // the level before the level-up
        int firstShown;  // the level on line 1
        int lines;       // how many lines are shown
    } cases[] = {
        {1, 2, 1},
        {6, 2, 6},
        {7, 3, 6},
        {9, 5, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.previous);
        p_unit& unit = Hero(c.previous + 1);
        unit.skill_1_id = kLong;
        page->Init(unit, {&unit});
        Popup()->SetSkill(kLong, c.previous + 1, &unit, nullptr, false);
        // The panel is started without a request. It is given the level before the rise, while the
        // popup already holds the reached one, previous + 1, from SetSkill.
        Popup()->StartCoroutine(Popup()->ShowCompletePopup(c.previous));
        Step();
        engine::GameObject* bg = PartAt(Popup()->gameObject(), "CompletePopup/Bg");
        ASSERT_NE(bg, nullptr);
        for (int k = 1; k <= 6; ++k) {
            const std::string line = "Add" + std::to_string(k);
            ASSERT_EQ(Shown(bg, line), k <= c.lines) << line;
            if (k > c.lines)
                continue;
            EXPECT_EQ(TextAt(bg, line), "LV_261003_" + std::to_string(c.firstShown + k - 1)) << line;
            const bool highlighted =
                PartAt(bg, line)->GetComponent<engine::UILabel>()->color() != engine::Color::white;
            EXPECT_EQ(highlighted, k == c.lines) << line << ": only the level just reached";
        }
        EXPECT_EQ(TextAt(bg, "LevelLabel"), "Lv." + std::to_string(c.previous + 1));
        Popup()->OnClickCompleteBackground(nullptr);
        RunSeconds(0.3);
    }
}

TEST_F(SkillTabTest, TheTooltipListsUpgradesByLevelAndEachDistinctStatusEffect) {
    auto buff = [](int id, int type) {
        auto b = std::make_shared<r_buff>();
        b->buff_id = id;
        b->buff_type = type;
        b->name = "B" + std::to_string(id);
        return b;
    };
    // SetUp adds the four rows of kSkill first, at 0 to 3, so index 4 is the first row of
    // kPassive. The reference is to the shared row itself and stays good when the pointers are
    // swapped later on.
    r_skill_level& first = *tables.data_r_skill_level[4];  // kPassive, level 1
    // A repeated effect is hidden where it stands and the others do not move up: with the second
    // equal to the first, the third still shows in its own place.
    const struct {
        const char* name;
        int b1, b2, b3;
        bool shown[3];
    } cases[] = {
        {"three distinct", 291001, 291002, 291003, {true, true, true}},
        {"second equals first", 291001, 291001, 291003, {true, false, true}},
        {"third equals second", 291001, 291002, 291002, {true, true, false}},
        {"none", 0, 0, 0, {false, false, false}},
    };
    engine::GameObject* icon = engine::GameObject::Create("icon");
    // The tooltip call further down takes an icon and a level but no skill id; the icon's sprite
    // name, which is the id as text, tells it which skill to show.
    icon->AddComponent<engine::UISprite>()->SetSpriteName(std::to_string(kPassive));
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Skill_Info"));
    ASSERT_TRUE(shape);
    engine::GameObject* tip = engine::Instantiate(*shape, icon->transform());
    auto* ctr = tip->GetComponent<PF_Skill_Info_Ctr>();
    ASSERT_NE(ctr, nullptr);
    ctr->tables = &tables;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The id and the effect object are set together in each pass, with 0 going with a null
        // object, so nothing is left from the case before.
        first.buff1_id = c.b1;
        first.buff2_id = c.b2;
        first.buff3_id = c.b3;
        first.buff1 = c.b1 ? buff(c.b1, 1) : nullptr;
        first.buff2 = c.b2 ? buff(c.b2, 2) : nullptr;
        first.buff3 = c.b3 ? buff(c.b3, 1) : nullptr;
        ctr->Init_PF_Skill_Info(icon, 1);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Shown(tip, "Buff" + std::to_string(k + 1)), c.shown[k]) << k;
        // Two cases show the second effect, and both give it id 291002 and type 2. Type 2 takes
        // the debuff panel, while the first effect's type 1 takes the buff panel.
        if (c.shown[1]) {
            EXPECT_EQ(SpriteName(tip, "Buff1/BackSprite"), "buff_ef_panel");
            EXPECT_EQ(SpriteName(tip, "Buff2/BackSprite"), "debuff_ef_panel");
            EXPECT_EQ(TextAt(tip, "Buff2/LabelName"), "B291002");
        }
        // The place depends on the effects: with none the tooltip sits 350 above the icon, with at
        // least one it moves 220 to the side.
        if (c.b1 == 0) {
            EXPECT_FLOAT_EQ(tip->transform()->localPosition().y, 350) << "above the icon";
        } else {
            EXPECT_FLOAT_EQ(tip->transform()->localPosition().x, 220) << "beside the icon";
        }
    }
    // Levels reached are bright, the others grey; level 1 has no line.
    ctr->Init_PF_Skill_Info(icon, 3);
    // At level 3 the heading and the lines for +2 and +3 are bright and +4 is grey.
    EXPECT_EQ(
        TextAt(tip, "Skill_Up_Info/Label"),
        "[d8dced][SKILL_UPGRADE]\n[d8dced]+2:LV_261002_2\n[d8dced]+3:LV_261002_3\n[a6a6a6]+4:LV_261002_4\n");
    EXPECT_EQ(TextAt(tip, "Cool_Time_Label"), "3CARDINVEN_SKILL_SECONE");
    // The skill's level rows in another order in the table: each "+N" line is still level N's (the
    // "+3" line read the row that stood third, level 1's).
    std::vector<std::shared_ptr<r_skill_level>>& rows = tables.data_r_skill_level;
    // The places of the skill's rows are looked up instead of counted, and null entries are passed
    // over. The count of four is checked before the places are used as indices.
    std::vector<size_t> ofSkill;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && rows[i]->skill_id == kPassive)
            ofSkill.push_back(i);
    ASSERT_EQ(ofSkill.size(), 4u);
    // Swapping the first and third places puts the rows in the order 3, 2, 1, 4. The text must
    // come out the same, so each line has to find its row by skill_level and not by position.
    std::swap(rows[ofSkill[0]], rows[ofSkill[2]]);
    ctr->Init_PF_Skill_Info(icon, 3);
    EXPECT_EQ(
        TextAt(tip, "Skill_Up_Info/Label"),
        "[d8dced][SKILL_UPGRADE]\n[d8dced]+2:LV_261002_2\n[d8dced]+3:LV_261002_3\n[a6a6a6]+4:LV_261002_4\n");
    // The swap is undone, so the table is back in level order.
    std::swap(rows[ofSkill[0]], rows[ofSkill[2]]);
    // The tooltip was created under the icon, so destroying the icon takes it away as well.
    engine::Destroy(icon);
}

}  // namespace
