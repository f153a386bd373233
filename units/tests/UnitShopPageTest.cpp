// The shop's unit page: its tabs and the empty table, the info section filled over its frames, the
// buy question, the skill tooltip of a held icon and the voice button's pick.
#include <gtest/gtest.h>

#include <memory>

#include "data/InitGameManager.h"
#include "units/cardinven/Unit_Page_Ctr.h"
#include "units/tests/CardInvenTestSupport.h"

namespace {

using engine::GameObject;

// Builds the shop's unit page as a bare object tree, with no scene, and runs Unit_Page_Ctr on it.
// Init_Unit_Page and OnTab are checked at once, while the info section is filled by a routine over
// several frames, so those tests step frames before they read it. The tooltip and voice tests
// first fill that section with the unit from Offered, because the icons and the voice pick depend
// on the unit on display. Button clicks and the buy question arrive through replaced service
// callbacks, which record them in the fixture.
class UnitShopPageTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        root = GameObject::Create("Shop_Page");
        GameObject* pageObject = Make(root, "Unit_Page");
        for (const char* tab : {"All_Button", "Warrior_Button", "Hunter_Button", "Scholar_Button"}) {
            Make(pageObject, std::string("Unit_Buttons/") + tab + "/Back_Spr", "UISprite");
            Make(pageObject, std::string("Unit_Buttons/") + tab + "/Label", "UILabel");
        }
        // Makes as many cells as the controller's own constant says, so the tree follows a change
        // of kCells.
        for (int i = 0; i < Unit_Page_Ctr::kCells; ++i)
            Make(pageObject, "Unit_List_Section/Unit_List_Page/Unit_Scroll View/Unit_Table/PF_ListCell (" +
                                 std::to_string(i) + ")/CardObjs/Disabled_Panel");
        // Starts inside the page and inactive; the first test expects to find it directly under
        // root and active after Init_Unit_Page.
        Make(pageObject, "Message_Label", "UILabel")->SetActive(false);
        GameObject* section = Make(pageObject, "Unit_Info_Section");
        for (const char* part :
             {"UnitNameInfoSection/New_Spr", "UnitNameInfoSection/Unit_Name_Spr/RareSprite", "Unit_Spr",
              "Unit_Stats_Panel/Unit_Branch_Spr", "Unit_Stats_Panel/UnitAttributeSpr",
              "Unit_Skill_Panel/Active_Skill_Info_Panel/Active_Skill01_Spr",
              "Unit_Skill_Panel/Active_Skill_Info_Panel/Active_Skill02_Spr",
              "Unit_Skill_Panel/Passive_Skill_Info_Panel/Passive_Skill01_Spr",
              "Unit_Skill_Panel/Passive_Skill_Info_Panel/Passive_Skill02_Spr", "Btn_Selected"})
            Make(section, part, "UISprite");
        for (const char* label :
             {"UnitNameInfoSection/Unit_Name_Spr/Label", "UnitNameInfoSection/Unit_Voice_Info_Btn/Label",
              "Unit_Stats_Panel/Level_Label", "Unit_Stats_Panel/AttackPower/Power_Label_Num",
              "Unit_Stats_Panel/Hp_Num/Label", "Unit_Stats_Panel/Critical_Num/Label",
              "Unit_Info_Panel/Unit_Story_Back_Spr/Unit_Story_Label", "BuySection/BuyButton/Label"})
            Make(section, label, "UILabel");
        // Added after the whole tree is made, so the controller finds its parts whenever it looks
        // them up.
        page = pageObject->AddComponent<Unit_Page_Ctr>();
        // Both callbacks capture this fixture, so they may be called only while the test object
        // lives.
        CardInvenServices::Ins().clickButton = [this](GameObject*) { ++clicks; };
        CardInvenServices::Ins().shopBuyQuestion = [this](const std::string& q, const r_shop&,
                                                          const r_unit&) { question = q; };
    }
    // Makes the objects of `path` under `root` as needed; the last one gets `component`.
    static GameObject* Make(GameObject* parent, const std::string& path, const char* component = nullptr) {
        // Walks the path one name at a time. For "Unit_Buttons/All_Button/Label" the first slash
        // is at 12, so start moves to 13; the next is at 23, so start moves to 24; then no slash
        // is left and Label is the last name.
        size_t start = 0;
        GameObject* at = parent;
        while (start <= path.size()) {
            const size_t slash = path.find('/', start);
            const std::string name =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            // An object that is already there is reused. Label of All_Button therefore lands
            // beside the Back_Spr made before it, not under a second All_Button.
            GameObject* next = PartAt(at, name);
            if (!next) {
                next = GameObject::Create(name);
                next->transform()->SetParent(at->transform());
            }
            at = next;
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
        // Applies to the last object alone; the objects made on the way stay plain. A component
        // already present is not added twice.
        if (component && !at->GetComponent(component))
            at->AddComponent(component);
        return at;
    }
    GameObject* Section(const std::string& path) {
        return PartAt(page->gameObject(), "Unit_Info_Section/" + path);
    }
    // The two zero skill ids stand for empty slots: the second active icon is expected to be
    // hidden, while the second passive one, 311002, gives its icon the sprite name. The name and
    // story are text keys, and the name key itself appears in the expected texts.
    static r_unit Offered() {
        r_unit unit;
        unit.unit_id = 111007;
        unit.name_tk = "UNIT_NAME_7";
        unit.story_tk = "UNIT_STORY_7";
        unit.birth_rare_type = 3;
        unit.attack = 100;
        unit.defence = 42;
        unit.magic_defence = 20;
        unit.hp = 1500;
        unit.critical = 7;
        unit.skill_1_id = 211101;
        unit.skill_2_id = 0;
        unit.passive_skill_1_id = 0;
        unit.passive_skill_2_id = 311002;
        return unit;
    }

    GameObject* root = nullptr;
    Unit_Page_Ctr* page = nullptr;
    int clicks = 0;
    std::string question;
};

TEST_F(UnitShopPageTest, TheFreshPageShowsTheAllTabAnEmptyTableAndTheMessage) {
    page->Init_Unit_Page();
    EXPECT_EQ(SpriteName(page->gameObject(), "Unit_Buttons/All_Button/Back_Spr"), "shop_tab_2");
    EXPECT_EQ(SpriteName(page->gameObject(), "Unit_Buttons/Hunter_Button/Back_Spr"), "shop_tab_2_b");
    // No shop rows were set up here, so all kCells cells must be hidden, not just the first few.
    for (int i = 0; i < Unit_Page_Ctr::kCells; ++i) {
        GameObject* cell = PartAt(
            page->gameObject(), "Unit_List_Section/Unit_List_Page/Unit_Scroll View/Unit_Table/PF_ListCell (" +
                                    std::to_string(i) + ")");
        EXPECT_FALSE(cell->activeSelf()) << i;
    }
    EXPECT_TRUE(PartAt(root, "Message_Label")->activeSelf()) << "moved out of the page and shown";

    // The first call leaves the All tab and counts a click; the second finds Hunter already
    // selected, so the count stays at 1 and the sprite stays the selected one.
    page->OnTab(Unit_Page_Ctr::Tab::Hunter);
    page->OnTab(Unit_Page_Ctr::Tab::Hunter);
    EXPECT_EQ(clicks, 1) << "a tab already selected does nothing";
    EXPECT_EQ(SpriteName(page->gameObject(), "Unit_Buttons/Hunter_Button/Back_Spr"), "shop_tab_2");
}

TEST_F(UnitShopPageTest, TheInfoSectionFillsOverItsFramesAndTheBuyAsksAboutTheUnit) {
    r_shop row;
    row.category_order = 1;
    row.price_amount = 12000;
    page->Update_Unit_Info_Section(Offered(), row);
    EXPECT_TRUE(page->infoSectionRunning());
    r_shop other;
    // This row has a default price, so the 12,000 expected on the buy button below also proves
    // that the first call's row was kept.
    page->Update_Unit_Info_Section(Offered(), other);  // ignored while the routine runs
    // Four frames are enough for the routine to finish. Reading the labels earlier could find a
    // section that is only partly filled.
    Step(4);
    EXPECT_FALSE(page->infoSectionRunning());
    EXPECT_TRUE(PartAt(page->gameObject(), "Unit_Info_Section")->activeSelf());
    EXPECT_TRUE(Section("UnitNameInfoSection/New_Spr")->activeSelf());
    EXPECT_EQ(SpriteName(PartAt(page->gameObject(), "Unit_Info_Section"),
                         "UnitNameInfoSection/Unit_Name_Spr/RareSprite"),
              "s");
    EXPECT_EQ(TextAt(PartAt(page->gameObject(), "Unit_Info_Section"),
                     "UnitNameInfoSection/Unit_Voice_Info_Btn/Label"),
              "CV UNIT_NAME_7");
    // With attack 100, defence 42 and magic defence 20 the label reads 131, which equals 100 + (42
    // + 20) / 2; the bare attack would read 100.
    EXPECT_EQ(TextAt(PartAt(page->gameObject(), "Unit_Info_Section"),
                     "Unit_Stats_Panel/AttackPower/Power_Label_Num"),
              "131");
    EXPECT_EQ(TextAt(PartAt(page->gameObject(), "Unit_Info_Section"), "Unit_Stats_Panel/Critical_Num/Label"),
              "7%");
    EXPECT_EQ(TextAt(PartAt(page->gameObject(), "Unit_Info_Section"), "BuySection/BuyButton/Label"),
              "12,000");
    EXPECT_TRUE(Section("Unit_Skill_Panel/Active_Skill_Info_Panel/Active_Skill01_Spr")->activeSelf());
    EXPECT_FALSE(Section("Unit_Skill_Panel/Active_Skill_Info_Panel/Active_Skill02_Spr")->activeSelf());
    EXPECT_EQ(SpriteName(PartAt(page->gameObject(), "Unit_Info_Section"),
                         "Unit_Skill_Panel/Passive_Skill_Info_Panel/Passive_Skill02_Spr"),
              "311002");

    // Asks about the unit last filled in, so it has to follow a finished Update_Unit_Info_Section.
    // The bracketed hex values are colour tags inside the text, and the name is set between two of
    // them.
    page->Click_Buy_Button();
    EXPECT_EQ(question, "[555555]COMMON_CHARACTER[00957e](UNIT_NAME_7)[555555]SHOP_BUY_QUESTION");
}

TEST_F(UnitShopPageTest, AHeldSkillIconShowsItsTooltipAfterHalfASecond) {
    page->Update_Unit_Info_Section(Offered(), r_shop());
    // The section must be filled before an icon is pressed, since the tooltip belongs to a skill
    // of the unit on display.
    Step(4);
    struct Case {
        const char* icon;
        double held;
        bool tip;
        float x;
    } const cases[] = {
        {"Unit_Skill_Panel/Active_Skill_Info_Panel/Active_Skill01_Spr", 0.3, false, 0},
        {"Unit_Skill_Panel/Active_Skill_Info_Panel/Active_Skill01_Spr", 0.6, true, 0},
        {"Unit_Skill_Panel/Passive_Skill_Info_Panel/Passive_Skill02_Spr", 0.6, true, -115},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        GameObject* icon = Section(c.icon);
        page->SkillIconPress(icon, true);
        // The hold times lie on both sides of the half second: 0.3 must give no tooltip and 0.6
        // must give one. The tooltip hangs on the icon, so its position is relative to it: x is 0
        // for the first active icon and -115 for the second passive one.
        RunSeconds(c.held);
        ASSERT_EQ(page->skillTip() != nullptr, c.tip);
        if (c.tip) {
            EXPECT_EQ(page->skillTip()->transform()->parent(), icon->transform());
            EXPECT_FLOAT_EQ(page->skillTip()->transform()->localPosition().x, c.x);
            EXPECT_FLOAT_EQ(page->skillTip()->transform()->localPosition().y, 380);
        }
        // Released in every row, also where no tooltip came up, so the next press starts with
        // none.
        page->SkillIconPress(icon, false);
        EXPECT_EQ(page->skillTip(), nullptr) << "the release removes it";
    }
}

TEST_F(UnitShopPageTest, TheSkillVoicePicksAmongTheSkillVoicesOnly) {
    auto row = [](VoiceType type, int id) {
        auto voice = std::make_shared<r_voice>();
        voice->unit_id = 111007;
        voice->voice_type = type;
        voice->voice_id = id;
        return voice;
    };
    // One voice of each kind, with ids 1 to 4, so the id alone tells which kind was picked: 2 and
    // 3 are the skill voices.
    InitGameManager::Ins()->data_r_voice_list[111007] = {
        row(VoiceType::NORMAL, 1), row(VoiceType::SKILL_1, 2), row(VoiceType::SKILL_2, 3),
        row(VoiceType::SETTING, 4)};
    page->Update_Unit_Info_Section(Offered(), r_shop());
    Step(4);
    // Asking for SKILL_1 may give either skill voice, so the pick is repeated to give a wrong kind
    // more chances to show. Setting lastVoice back to 0 makes a pass that plays nothing fail.
    for (int i = 0; i < 6; ++i) {
        page->lastVoice = 0;
        page->StartCoroutine(page->PlayVoiceRoutine(VoiceType::SKILL_1));
        RunSeconds(1.0);
        EXPECT_TRUE(page->lastVoice == 2 || page->lastVoice == 3) << page->lastVoice;
    }
    // Takes the unit's entry out of the shared manager, which sets up the case without voices and
    // also leaves none of this test's rows behind.
    InitGameManager::Ins()->data_r_voice_list.erase(111007);
    page->lastVoice = 0;
    page->StartCoroutine(page->PlayVoiceRoutine(VoiceType::SKILL_1));
    RunSeconds(1.0);
    EXPECT_EQ(page->lastVoice, 0) << "a unit without voices plays nothing";
}

}  // namespace
