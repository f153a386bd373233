// The unit info section panel of a master unit: its figures, stats and skill slots, the hold and
// tap of a slot, the stats and story views sliding into each other, the illustration mode, the voice
// and the close by button or back key.
#include <gtest/gtest.h>

#include "app/prefab/PrefabManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "units/detail/SkillDetailsInfoCtr.h"
#include "units/detail/SkillInfoTooltipCtr.h"
#include "units/detail/UnitInfoSectionPanelCtr.h"
#include "units/tests/CardInvenTestSupport.h"

namespace {

using Panel = UnitInfoSectionPanelCtr;

// Each case gets a fresh panel built from its template under the scene manager and fed with the
// fixture's own tables. A case fills it with InitPanel and then drives it by touches, direct
// handler calls or simulated time, and reads the result back through child paths. Animated values
// are checked twice where it matters: right after the call, before a frame has run, and again once
// the animation has had time to end.
class UnitInfoSectionPanelTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        // The base goes first because sm and tables, used below, come from it.
        CardInvenFixture::SetUp();
        PrefabManager::Ins()->PrologueLoad();
        // Rows exist for these four ids alone. The unit built by Unit() also names 999999, which
        // has none, so the third active slot has to cope with a missing row.
        for (int id : {261001, 261002, 261003, 261004}) {
            r_skill skill;
            skill.skill_id = id;
            tables.data_r_skill.push_back(skill);
        }
        PrefabRef shape = PrefabManager::LoadTemplate("Prefab/P_CardInvenScene/PF_UnitInfoSectionPanel");
        // A fatal failure in SetUp makes gtest skip the test body, so no case runs on a null
        // panel.
        ASSERT_TRUE(shape);
        go = engine::Instantiate(*shape, sm->gameObject()->transform());
        panel = go->GetComponent<Panel>();
        ASSERT_NE(panel, nullptr);
        // Has to be set before the first InitPanel, which looks the skill ids up in these tables.
        panel->tables = &tables;
    }
    void TearDown() override {
        // Undone in reverse order of SetUp, while the base fixture is still standing.
        PrefabManager::Ins()->UnPrologueLoad();
        CardInvenFixture::TearDown();
    }
    // A master unit with a built-in full figure (111065) unless a case names another.
    static r_unit Unit(int unitId = 111065) {
        r_unit u;
        u.unit_id = unitId;
        // Stays 111065 whatever unitId is passed, so the record for 190001 differs from the
        // default one in its unit_id alone.
        u.spine_id = 111065;
        u.birth_rare_type = 3;
        u.name_tk = "UNIT_NAME";
        u.story_tk = "UNIT_STORY";
        u.branch = 130202;
        u.attribute = UnitAttribute::WATER;
        u.attack = 1000;
        // One more than magic_defence, so that the defence sum is odd and the power ends in .5.
        // The expected "2,000" then shows that the half is dropped and not rounded up.
        u.defence = 1001;
        u.magic_defence = 1000;
        u.hp = 5000;
        u.critical = 15;
        u.critical_damage = 150;
        u.skill_1_id = 261001;
        u.skill_2_id = 261002;
        u.skill_3_id = 999999;  // no master row
        u.passive_skill_1_id = 261003;
        u.passive_skill_2_id = 261004;
        return u;
    }
    engine::GameObject* Part(std::string_view path) { return PartAt(go, path); }
    // Asks for activeInHierarchy, so a part under a hidden parent counts as hidden even if its own
    // flag is on. A path that finds nothing also reads as not shown.
    bool Shown(std::string_view path) { return Part(path) && Part(path)->activeInHierarchy(); }
    // Dereferences the part at once, so the path must exist.
    engine::Vector3 Pos(std::string_view path) { return Part(path)->transform()->localPosition(); }
    Skill_Details_Info_Ctr* Details() { return panel->detailsPopup(); }

    engine::GameObject* go = nullptr;
    Panel* panel = nullptr;
};

TEST_F(UnitInfoSectionPanelTest, ShowsTheUnitAtLevelOneWithItsFigureOrCardPicture) {
    panel->InitPanel(Unit());
    EXPECT_EQ(TextAt(go, "Unit_Stats_Panel/Level_Label"), "LV.1");
    EXPECT_EQ(TextAt(go, "Unit_Stats_Panel/Max_Level_Label"), "/100");
    EXPECT_EQ(TextAt(go, "Unit_Stats_Panel/AttackPower/Power_Label_Num"), "2,000")
        << "1000 + (1001 + 1000) x 0.5 = 2000.5";
    // The hit points are printed plainly, while the power above carries a thousands separator.
    EXPECT_EQ(TextAt(go, "Unit_Stats_Panel/Hp_Num/Label"), "5000");
    EXPECT_EQ(TextAt(go, "Unit_Stats_Panel/Critical_Damage_Num/Label"), "150%");
    EXPECT_EQ(TextAt(go, "Unit_Stats_Panel/Critical_Num/Label"), "15%");
    EXPECT_EQ(SpriteName(go, "Unit_Stats_Panel/Unit_Branch_Spr"), "130202");
    EXPECT_EQ(SpriteName(go, "Unit_Stats_Panel/UnitWeaponSpr"), "130102");
    // The badge sprite follows birth_rare_type, which is 3 here.
    EXPECT_EQ(SpriteName(go, "UnitNameInfoSection/Unit_Name_Spr/RareSprite"), "sr");
    EXPECT_EQ(TextAt(go, "UnitNameInfoSection/Unit_Name_Spr/Label"), "UNIT_NAME");
    EXPECT_EQ(TextAt(go, "Unit_Info_Panel/Unit_Story_Back_Spr/Unit_Story_Label"), "UNIT_STORY");
    EXPECT_TRUE(Shown("Unit_Stats_Panel"));
    EXPECT_FALSE(Shown("Unit_Info_Panel"));

    // The full figure fades in at (100, 0, 0); the card picture stays hidden.
    auto* figure = Part("UnitFullSpine")->GetComponent<engine::SkeletonAnimation>();
    ASSERT_TRUE(Shown("UnitFullSpine"));
    EXPECT_FALSE(Shown("Unit_Spr"));
    EXPECT_EQ(Pos("UnitFullSpine"), (engine::Vector3{100, 0, 0}));
    // Read before any frame has run since InitPanel, so this is the start of the fade. After 0.35
    // s it must be complete.
    EXPECT_FLOAT_EQ(figure->alpha(), 0.0f);
    EXPECT_EQ(figure->AnimationName(), "Idle");
    RunSeconds(0.35);
    EXPECT_FLOAT_EQ(figure->alpha(), 1.0f);
    auto* small = Part("UnitNameInfoSection/unitPanel/CardUnit")->GetComponent<engine::SkeletonAnimation>();
    // The negative x mirrors the small figure.
    EXPECT_EQ(Part("UnitNameInfoSection/unitPanel/CardUnit")->transform()->localScale(),
              (engine::Vector3{-30, 30, 0}));
    EXPECT_EQ(small->sortingOrder, 5);

    // The badge grows, flips four times and ends at 0.5, then its decoration grows to 1.
    engine::Transform* badge = Part("UnitNameInfoSection/Unit_Name_Spr/RareSprite")->transform();
    // With the 0.35 s above, 1.85 s have now passed since InitPanel, enough for both the badge and
    // the decoration that follows it. Hence the end values, compared with a tolerance because they
    // come out of a running scale.
    RunSeconds(1.5);
    EXPECT_NEAR(badge->localScale().x, 0.5f, 1e-4);
    EXPECT_NEAR(Part("UnitNameInfoSection/Unit_Name_Spr/RareSprite/deco")->transform()->localScale().x, 1.0f,
                1e-4);

    // A unit without a full figure shows its card picture instead (not 1080 wide: scale 1.3).
    PrefabManager::Ins()->UnPrologueLoad();
    // The same panel is filled a second time, so it must also put away the figure left by the
    // first unit.
    panel->InitPanel(Unit(190001));
    EXPECT_FALSE(Shown("UnitFullSpine"));
    EXPECT_TRUE(Shown("Unit_Spr"));
    EXPECT_FLOAT_EQ(Part("Unit_Spr")->transform()->localScale().x, 1.3f);
}

TEST_F(UnitInfoSectionPanelTest, TheSkillSlotsShowTheRowsTheMasterDataHolds) {
    panel->InitPanel(Unit());
    const struct {
        Panel::Slot slot;
        // The expected name of the slot object, which the panel sets to the skill id. An id
        // without a row becomes "0": 999999 ends up as "0" in ACTIVE_3.
        const char* name;
        bool levelShown;
        float alpha;
        // Grey is not the same as empty. PASSIVE_2 has its row and a fully opaque icon, only
        // darkened and without a level, while ACTIVE_3 has no row and its icon is transparent.
        bool grey;
    } cases[] = {
        {Panel::ACTIVE_1, "261001", true, 1, false},  {Panel::ACTIVE_2, "261002", true, 1, false},
        {Panel::ACTIVE_3, "0", false, 0, false},      {Panel::PASSIVE_1, "261003", true, 1, false},
        {Panel::PASSIVE_2, "261004", false, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* slot = panel->slot(c.slot);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->name(), c.name);
        auto* icon = PartAt(slot, "Sprite")->GetComponent<engine::UISprite>();
        EXPECT_FLOAT_EQ(icon->alpha(), c.alpha);
        // The red channel stands in for the tint: below 0.6 counts as grey.
        EXPECT_EQ(icon->color().r < 0.6f, c.grey);
        // The comparison relies on the active slots coming before the passive ones in the enum.
        // The two kinds keep their level label under different paths.
        engine::GameObject* level =
            c.slot <= Panel::ACTIVE_3 ? PartAt(slot, "SkillLevel") : PartAt(slot, "Sprite/Label");
        EXPECT_EQ(level->activeSelf(), c.levelShown);
        // A hidden level label must be emptied as well, not just switched off.
        EXPECT_EQ(level->GetComponent<engine::UILabel>()->text(), c.levelShown ? "Lv1" : "");
    }
}

TEST_F(UnitInfoSectionPanelTest, AHoldShowsTheTooltipAndATapTheDetailPopup) {
    panel->InitPanel(Unit());
    engine::GameObject* slot = panel->slot(Panel::ACTIVE_2);

    // Released before 0.5 s: the detail popup on the slot's skill at level 1.
    panel->SkillSlotPress(slot, true);
    RunSeconds(0.3);
    // Drops what InitPanel and the press may have played, so that sounds.front() below is the
    // first sound of the release.
    sounds.clear();
    panel->SkillSlotPress(slot, false);
    EXPECT_EQ(panel->tooltip(), nullptr);
    EXPECT_EQ(Details()->skillId(), 261002);
    EXPECT_EQ(Details()->shownLevel(), 1);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), 922012);
    // Hidden by hand, so that the later checks on activeSelf tell whether the hold or the empty
    // slot opened it again.
    Details()->gameObject()->SetActive(false);

    // Held for 0.5 s: the tooltip on the slot; the release only takes it away.
    panel->SkillSlotPress(slot, true);
    // The two waits bracket the limit: 0.45 s is still too short, and 0.55 s in total is past it.
    RunSeconds(0.45);
    EXPECT_EQ(panel->tooltip(), nullptr) << "not before 0.5 s";
    RunSeconds(0.1);
    ASSERT_NE(panel->tooltip(), nullptr);
    EXPECT_EQ(panel->tooltip()->transform()->parent(), slot->transform());
    EXPECT_TRUE(panel->tooltip()->GetComponent<PF_Skill_Info_Ctr>());
    // Taken before the release, because afterwards the panel can no longer be asked for this
    // object. The reference tests false once the object is destroyed.
    engine::Ref<engine::GameObject> tip(panel->tooltip());
    panel->SkillSlotPress(slot, false);
    // The tooltip is checked a frame after the release, which gives the destruction time to take
    // effect.
    Step();
    EXPECT_FALSE(tip) << "destroyed";
    EXPECT_FALSE(Details()->gameObject()->activeSelf()) << "no detail popup after a hold";

    // An empty slot opens nothing.
    panel->SkillSlotPress(panel->slot(Panel::ACTIVE_3), true);
    panel->SkillSlotPress(panel->slot(Panel::ACTIVE_3), false);
    EXPECT_FALSE(Details()->gameObject()->activeSelf());
}

TEST_F(UnitInfoSectionPanelTest, TheStoryButtonSlidesTheViewsAndEveryMoveIsUndone) {
    panel->InitPanel(Unit());
    // The resting places, read before the first slide. They are compared exactly after each round,
    // so a slide that left even a small offset would show, and a repeated one would add up in the
    // second round.
    const engine::Vector3 stats = Pos("Unit_Stats_Panel"), skill = Pos("Skill"),
                          info = Pos("Unit_Info_Panel");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TouchAt(go, "Btn_Story");
        // The state changes with the touch itself, not at the end of the slide.
        EXPECT_EQ(panel->biState(), Panel::BiState::Info);
        // With the collider off, a second touch cannot start another slide while the views are
        // between places.
        EXPECT_FALSE(Part("Btn_Story")->GetComponent<engine::BoxCollider>()->enabled())
            << "held during the slide";
        EXPECT_TRUE(Shown("Btn_Selected"));
        RunSeconds(0.6);
        EXPECT_FALSE(Shown("Unit_Stats_Panel"));
        // The skill part leaves together with the stats, though it is a separate object beside
        // them.
        EXPECT_FALSE(Shown("Skill"));
        EXPECT_TRUE(Shown("Unit_Info_Panel"));
        // The button must take touches again here, as the way back starts with the next one.
        EXPECT_TRUE(Part("Btn_Story")->GetComponent<engine::BoxCollider>()->enabled());

        TouchAt(go, "Btn_Story");
        EXPECT_EQ(panel->biState(), Panel::BiState::Stats);
        EXPECT_FALSE(Shown("Btn_Selected"));
        RunSeconds(0.6);
        EXPECT_TRUE(Shown("Unit_Stats_Panel"));
        EXPECT_TRUE(Shown("Skill"));
        EXPECT_FALSE(Shown("Unit_Info_Panel"));
        EXPECT_EQ(Pos("Unit_Stats_Panel"), stats);
        EXPECT_EQ(Pos("Skill"), skill);
        EXPECT_EQ(Pos("Unit_Info_Panel"), info);
    }
    // Opened again in the middle of a slide: the views are back at their places, Stats up.
    TouchAt(go, "Btn_Story");
    RunSeconds(0.1);
    // No frame runs between this call and the checks, so InitPanel itself must put the views back
    // and cannot leave that to the end of the slide.
    panel->InitPanel(Unit());
    EXPECT_EQ(Pos("Unit_Stats_Panel"), stats);
    EXPECT_EQ(Pos("Skill"), skill);
    EXPECT_TRUE(Shown("Unit_Stats_Panel"));
    EXPECT_FALSE(Shown("Unit_Info_Panel"));
}

TEST_F(UnitInfoSectionPanelTest, TheIllustrationLeavesTheFigureUntilTheNextTouch) {
    panel->InitPanel(Unit());
    TouchAt(go, "Btn_Illustration");
    Step(3);
    for (const char* part : {"Unit_Stats_Panel", "Skill", "UnitNameInfoSection", "Btn_Illustration",
                             "Btn_Voice", "Btn_Story", "BGPanel/CloseButton"})
        EXPECT_FALSE(Shown(part)) << part;
    EXPECT_TRUE(Shown("UnitFullSpine"));
    EXPECT_TRUE(panel->illustrationOn());
    // A raw pointer press near the corner, not aimed at a button: leaving the illustration needs
    // no particular target. Press and release each get their own frames so that the panel can
    // notice both.
    engine::Input::PointerDown({10, 10});
    Step(2);
    engine::Input::PointerUp({10, 10});
    Step(2);
    EXPECT_FALSE(panel->illustrationOn());
    for (const char* part : {"Unit_Stats_Panel", "Skill", "UnitNameInfoSection", "Btn_Illustration",
                             "Btn_Voice", "Btn_Story", "BGPanel/CloseButton"})
        EXPECT_TRUE(Shown(part)) << part;
    // Coming back restores the view that was up before. The story view was hidden then and must
    // not appear along with the rest.
    EXPECT_FALSE(Shown("Unit_Info_Panel"));
}

// A template without "Skill": the older panel's four icons show the ids themselves and open the
// detail popup on a tap.
TEST_F(UnitInfoSectionPanelTest, WithoutTheSkillPartTheFourIconsAreTappedThemselves) {
    engine::Object::Destroy(Part("Skill"));
    // Destroy takes effect with the frame, so the step has to come before InitPanel; otherwise the
    // panel would still find "Skill" and use the newer slots.
    Step();
    r_unit unit = Unit();
    unit.skill_2_id = 0;
    // Looked up by path before InitPanel, so that the lookup does not depend on what the panel
    // does to the icon's name.
    engine::GameObject* older = Part("Unit_Skill_Panel/Active_Skill_Info_Panel/Active_Skill01_Spr");
    panel->InitPanel(unit);
    engine::GameObject* first = panel->slot(Panel::ACTIVE_1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, older);
    EXPECT_EQ(first->GetComponent<engine::UISprite>()->spriteName(), "261001");
    EXPECT_FALSE(panel->slot(Panel::ACTIVE_2)->activeSelf()) << "an id of 0 hides its icon";
    // This layout has two active and two passive icons, so a third active slot does not exist and
    // is null, unlike the hidden icon of a zero id.
    EXPECT_EQ(panel->slot(Panel::ACTIVE_3), nullptr);
    panel->SkillIconClick(first);
    EXPECT_EQ(Details()->skillId(), 261001);
    EXPECT_EQ(Details()->transform()->localPosition(), (engine::Vector3{1, 1, 1}));
}

TEST_F(UnitInfoSectionPanelTest, TheBackKeyClosesThePanelOnce) {
    panel->InitPanel(Unit());
    // The second call stands for opening the panel again while its back key entry is already
    // listed.
    panel->InitPanel(Unit());
    const auto count = [&] {
        int n = 0;
        for (const auto& action : sm->BackButtonList)
            if (action.name == "ClosePanel")
                ++n;
        return n;
    };
    EXPECT_EQ(count(), 1) << "listed once however often it opens";
    // The back key's action is taken from the end of the list, so the panel's entry must be the
    // last one. The assertion stops the test before some other entry is run.
    ASSERT_EQ(sm->BackButtonList.back().name, "ClosePanel");
    sm->BackButtonList.back().run(nullptr);
    EXPECT_FALSE(go->activeSelf());
    // Closing must take the entry out too, or a later back key would be spent on a panel that is
    // already gone.
    EXPECT_EQ(count(), 0);
}

}  // namespace
