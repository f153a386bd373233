// The two-slot skill widget: its slots from the unit's skills, the cool-time countdown and ready glow,
// the long press that opens the tool tip, the select mark and the unit's death.
#include <gtest/gtest.h>

#include <string>

#include "battle/presentation/SkillSlotCtr.h"
#include "battle/presentation/SkillToolTips.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "data/InitGameManager.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace {

class SkillSlotCtrTest : public unittest::UnitMechanicsFixture {
  protected:
    // The whole child tree stands before SkillSlotCtr is added, and the unit's two skill ids are
    // set before a test hands the unit over. The skill table gets a single row, 211001 with level
    // 1, so the first slot has a skill and the second has none.
    void SetUp() override {
        UnitMechanicsFixture::SetUp();
        auto level = std::make_shared<r_skill_level>();
        level->skill_id = 211001;
        level->skill_level = 1;
        r_skill skill;
        skill.skill_id = 211001;
        skill.levels = {level};
        InitGameManager::Ins()->data_r_skill = {skill};
        widget = engine::GameObject::Create("SkillSlot");
        widget->AddComponent<engine::UISprite>();
        auto child = [](engine::GameObject* parent, const char* name) {
            return engine::GameObject::Create(name, parent->transform());
        };
        for (const char* slot : {"Skill_1", "Skill_2"}) {
            engine::GameObject* s = child(widget, slot);
            child(s, "IconSprite")->AddComponent<engine::UISprite>();
            child(s, "CoolTime")->AddComponent<engine::UISprite>();
            child(s, "CoolTimeLabel")->AddComponent<engine::UILabel>();
            engine::GameObject* highlight = child(s, "Highlight");
            child(child(highlight, "Glow"), "GlowEffect");
            // The mark starts switched off, so the toggle test begins from an unselected slot.
            child(highlight, "Select")->SetActive(false);
        }
        engine::GameObject* effect = child(widget, "SlotEffect");
        child(effect, "Ring");
        child(effect, "Burst");
        child(widget, "Character")->AddComponent<engine::UISprite>();
        child(child(widget, "CharacterBG"), "Deco")->transform();
        engine::kit::Child(widget, "CharacterBG")->AddComponent<engine::UISprite>();
        child(engine::kit::Child(widget, "CharacterBG"), "Deco2");
        child(widget, "Deco");
        ctr = widget->AddComponent<SkillSlotCtr>();
        unit = MakeUnit("Hero", UnitSide::PLAYER);
        // The unit exposes its row as const, hence the casts. These ids have to be in place before
        // InitSkillSlotCtr, which every test calls after this set-up.
        const_cast<r_unit*>(unit->r_unit)->skill_1_id = 211001;
        const_cast<r_unit*>(unit->r_unit)->skill_2_id = 299999;  // no such row
    }
    void TearDown() override {
        // The table belongs to a singleton that outlives the test, so the row is removed here
        // rather than left for the next one.
        InitGameManager::Ins()->data_r_skill.clear();
        UnitMechanicsFixture::TearDown();
    }
    engine::GameObject* widget = nullptr;
    SkillSlotCtr* ctr = nullptr;
    BattleUnitCtr* unit = nullptr;
};

TEST_F(SkillSlotCtrTest, TheCountdownRunsToTheReadyGlowOnce) {
    EXPECT_FALSE(ctr->slot(0).root->activeSelf()) << "hidden until a unit is given";
    ctr->InitSkillSlotCtr(unit);
    const auto& first = ctr->slot(0);
    const auto& second = ctr->slot(1);
    ASSERT_TRUE(first.hasSkill);
    EXPECT_EQ(first.skill->skill_id, 211001);
    ASSERT_NE(first.level, nullptr);
    EXPECT_TRUE(first.icon->gameObject()->activeSelf());
    EXPECT_EQ(first.coolTime->spriteName(), "211001");
    EXPECT_FALSE(second.hasSkill);
    EXPECT_FALSE(second.icon->gameObject()->activeSelf());

    // With 1 of 3 seconds elapsed, 2 remain: the label reads "2" and the fill is 2/3. At 4 of 3
    // the remainder would be -1, yet label and fill must stay at zero, and the ready count must
    // stay at 1 because the countdown already finished in the row before. The rows therefore
    // depend on their order.
    struct Case {
        float elapsed, total;
        const char* countdown;
        float fill;
        bool glow;
        int ready;
    } cases[] = {{1, 3, "2", 2.0f / 3, false, 0}, {3, 3, "0", 0, true, 1}, {4, 3, "0", 0, true, 1}};
    for (const auto& c : cases) {
        ctr->UpdateSkillSlot_1_Cooltime(c.elapsed, c.total);
        EXPECT_EQ(first.coolTimeLabel->text(), c.countdown) << c.elapsed;
        EXPECT_NEAR(first.coolTime->fillAmount(), c.fill, 1e-5) << c.elapsed;
        EXPECT_EQ(first.readyGlow->activeSelf(), c.glow) << c.elapsed;
        EXPECT_EQ(ctr->readyCount(), c.ready) << "the ready action runs once";
    }
    ctr->UpdateSkillSlot_2_Cooltime(1, 3);
    EXPECT_FALSE(second.coolTimeLabel->gameObject()->activeSelf()) << "a slot without a skill ignores it";
    // A total of zero leaves no meaningful elapsed/total ratio; the expected result is an empty
    // fill, as for a finished countdown.
    ctr->UpdateSkillSlot_1_Cooltime(0, 0);
    EXPECT_EQ(first.coolTime->fillAmount(), 0) << "no cool time is ready at once";
}

TEST_F(SkillSlotCtrTest, ALongPressOpensTheToolTipAndTheSelectMarkFollowsTheChosenSlot) {
    ctr->InitSkillSlotCtr(unit);
    std::vector<const r_skill*> opened;
    BattleEventManager::Ins()->AddListener(
        BattleEventType::SKILL_TOOL_TIP_OPEN,
        BattleEventManager::BattleEventListener(
            [&](BattleEventType, engine::Component*, const BattleEventArgs& a) {
                opened.push_back(BattleEventArg<const r_skill*>(a, 0));
            }));
    auto* press = ctr->slot(0).root->GetComponent<SkillSlotPressAndClickCtr>();
    ASSERT_NE(press, nullptr);
    press->OnPressButton(ctr->slot(0).root, true);
    // The hold has to run between press and release, since it is the time spent pressed that opens
    // the tip. The release afterwards must not open a second one, hence the exact count of one.
    RunSeconds(0.6);
    press->OnPressButton(ctr->slot(0).root, false);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->skill_id, 211001);

    // The select event names a slot by its position, so the first slot is moved to a place of its
    // own. The position is then read back from the transform so that the event carries exactly
    // what the slot reports.
    ctr->slot(0).root->transform()->SetPosition({10, 20, 0});
    const engine::Vector3 at = ctr->slot(0).root->transform()->position();
    auto select = [&](engine::Vector3 p) {
        // The position travels as the fourth argument, index 3; the three zeros before it only
        // fill the earlier places.
        BattleEventManager::Ins()->PostNotification(BattleEventType::UNIT_SKILL_SELECT, unit, {0, 0, 0, p});
    };
    select(at);
    EXPECT_TRUE(ctr->slot(0).selectMark->activeSelf());
    EXPECT_FALSE(ctr->slot(1).selectMark->activeSelf());
    select(at);
    EXPECT_FALSE(ctr->slot(0).selectMark->activeSelf()) << "the same slot again toggles it off";
    // The mark is switched on again first, so that the next event, whose position fits no slot,
    // has something to clear.
    select(at);
    select({0, -999, 0});
    EXPECT_FALSE(ctr->slot(0).selectMark->activeSelf());
}

TEST_F(SkillSlotCtrTest, TheUnitsDeathGreysThePortraitAndStopsTheSlots) {
    ctr->InitSkillSlotCtr(unit);
    // The slide is checked relative to this starting point, so it is read before the death begins.
    const engine::Vector3 before = ctr->portrait()->transform()->localPosition();
    // The low-health pulse is started first, so the grey colour below also proves that death ended
    // it.
    ctr->HealthLow();
    ctr->ButtonDeactiveForUnitDead();
    // With the time scale at zero, anything counted in scaled time stands still, so the finished
    // 92-unit drop shows that the slide runs on real time. The scale is global and is put back
    // right after the wait.
    engine::Time::SetTimeScale(0);
    RunSeconds(1.1);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(ctr->portrait()->color(), (engine::Color{0.3f, 0.3f, 0.3f, 1})) << "the red pulse is gone";
    EXPECT_NEAR(ctr->portrait()->transform()->localPosition().y, before.y - 92, 1e-3) << "on real time";
    EXPECT_FALSE(ctr->slotEffect()->activeSelf());
    // On a live slot, 3 of 3 would empty the fill and raise the ready count to 1. Here the fill
    // stays at 1 and the count at 0.
    ctr->UpdateSkillSlot_1_Cooltime(3, 3);
    EXPECT_EQ(ctr->readyCount(), 0) << "an inactive slot ignores its cool time";
    EXPECT_EQ(ctr->slot(0).coolTime->fillAmount(), 1);
}

}  // namespace
