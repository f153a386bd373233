// The staging of the 211 plays on the form: the caster's skill clip with the clip queued after it and
// its loop, the camera's zoom onto the play's own point (for every use or only a main skill's, or none
// beyond the ready phase's), and the teammates faded while the targets stay shown; the outcome as the
// plain rows give it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/skills/SkillPlayForm.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/media/Camera.h"
#include "skills/tests/SkillFamilyFixture.h"

namespace {

class PlayStaging211Test : public skilltest::SkillFamilyFixture {
protected:
    void SetUp() override {
        SkillFamilyFixture::SetUp();
        caster = Unit("caster", UnitSide::PLAYER, {.position = 0, .attack = 1000});
        Figure(caster, {{"Ready", 0.3f, {}},
                        {"Skill", 1.0f, {{"Skill1", 0.3f}}},
                        {"Skill_2", 1.0f, {{"Skill1", 0.3f}}},
                        {"Skill_Back", 0.4f, {}},
                        {"Skill_2_Back", 0.4f, {}},
                        {"Idle", 1, {}},
                        {"Idle_Battle", 1, {}}});
        allies = {caster, Unit("ally1", UnitSide::PLAYER, {.position = 1, .hpRatio = 0.5f}),
                  Unit("ally2", UnitSide::PLAYER, {.position = 2})};
        Figure(allies[1], {{"Idle", 1, {}}});
        Figure(allies[2], {{"Idle", 1, {}}});
        field()->battleUnitCtrList_Main = allies;
        for (int i = 0; i < 2; ++i) foes.push_back(Unit("foe" + std::to_string(i), UnitSide::NPC, {.position = i}));
        camera = engine::GameObject::Create("BattleCamera")->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1;
        field()->battleCamera = camera;
        RememberRatios();
    }
    void TearDown() override {
        field()->battleCamera = nullptr;
        SkillFamilyFixture::TearDown();
    }

    // The caster's clip on track 0 and the one queued right after it.
    std::string Current() const { return std::string(caster->skAni->state()->CurrentName(0)); }
    std::string Queued() const {
        engine::TrackEntry* now = caster->skAni->state()->GetCurrent(0);
        return now && now->Next() ? now->Next()->Name() : "";
    }

    engine::Camera* camera = nullptr;
};

// Each play's clips, and where the camera stands once the clip's zoom has run: the ready phase's zoom
// (0.9) where the play has none of its own or keeps it for a main skill.
TEST_F(PlayStaging211Test, ThePlaysCasterClipsAndCameraAreTheirOwn) {
    struct Case {
        int id;
        bool main;
        std::string clip, then;  // the skill clip and what is queued after it
        float size;              // the camera's zoom after the clip's
        int xSign, ySign;        // of the camera's place then (0: not looked at)
    };
    const Case cases[] = {
        {211035, false, "Skill_2", "Skill_2_Back", 0.9f, 0, 0},
        {211041, false, "Skill_2", "Idle", 0.9f, -1, -1},
        {211038, false, "Skill", "Skill_Back", 0.9f, 0, 0},
        {211038, true, "Skill", "Skill_Back", 0.95f, -1, 0},
        {211064, false, "Skill", "Idle_Battle", 1.1f, 1, 0},
        {211085, false, "Skill_2", "Idle", 0.9f, 1, -1},
        {211048, true, "Skill", "Skill_Back", 0.8f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << (c.main ? " main" : ""));
        Reset();
        r_skill* skill = Skill(c.id);
        auto* logic = dynamic_cast<TableSkillInfo*>(caster->gameObject()->AddComponent("A_" + std::to_string(c.id) + "Skill"));
        ASSERT_NE(logic, nullptr);
        logic->Init(caster, skill, skill->levels, 1, c.main);
        std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        ASSERT_FALSE(targets.empty());
        bool done = false;
        logic->StartCoroutine(Drive(logic, targets, &done));
        ASSERT_TRUE(RunUntil([&] { return Current() == c.clip; }, 5));
        EXPECT_EQ(Queued(), c.then);
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        RunSeconds(0.1 + std::max(row->zoomSeconds, row->pointZoom.seconds) + 0.05);
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-3);
        const engine::Vector3 at = camera->transform()->localPosition();
        if (c.xSign) {
            EXPECT_EQ(at.x > 0 ? 1 : -1, c.xSign) << at.x;
        }
        if (c.ySign) {
            EXPECT_EQ(at.y > 0 ? 1 : -1, c.ySign) << at.y;
        }
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        RunSeconds(1);
        EXPECT_NEAR(camera->orthographicSize, 1, 1e-3);
        EXPECT_TRUE(skillscene::CameraAtRest());
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// A play that fades the caster's teammates keeps its targets shown, and shows every unit again at its end.
TEST_F(PlayStaging211Test, TheTeammatesFadeWhileTheTargetsStayShown) {
    Reset();
    TableSkillInfo* logic = Logic(211044, Skill(211044));
    ASSERT_NE(logic, nullptr);
    bool done = false;
    logic->StartCoroutine(Drive(logic, {caster, allies[1]}, &done));
    ASSERT_TRUE(RunUntil([&] { return Current() == "Skill"; }, 5));
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(allies[1]->skAni->alpha(), 1) << "a target stays shown";
    EXPECT_FLOAT_EQ(allies[2]->skAni->alpha(), 0) << "a teammate fades";
    ASSERT_TRUE(RunUntil([&] { return done; }, 15));
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(allies[2]->skAni->alpha(), 1);
    EXPECT_EQ(Held(allies[1], "B_HealOverTime"), 1);
    engine::Destroy(logic);
}

// The dashing plays: the caster runs to its play's place before the clip, strikes from there, and is
// back at its own place when the play is over.
TEST_F(PlayStaging211Test, TheCasterDashesToItsPlaysPlaceAndComesBack) {
    caster->skAni->SetSkeletonData(nullptr);
    Figure(caster, {{"Ready", 0.3f, {}}, {"Run", 0.4f, {}}, {"Skill", 1.0f, {{"Skill1", 0.3f}}}, {"Idle", 1, {}}});
    foes[0]->transform()->SetLocalPosition({300, 60, 0});
    struct Case {
        int id;
        engine::Vector3 at;  // where the caster strikes from
    };
    const Case cases[] = {
        {211034, {-150, 120, 0}},
        {211040, {0, 60, 0}},  // its own x, the target's line
        {211046, {0, 60, 0}},  // the kept play likewise
        {211094, {0, 60, 0}},  // 300 before the target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        bool done = false;
        logic->StartCoroutine(Drive(logic, {foes[0]}, &done));
        ASSERT_TRUE(RunUntil([&] { return Current() == "Run"; }, 5));
        ASSERT_TRUE(RunUntil([&] { return Current() == "Skill"; }, 2));
        EXPECT_EQ(caster->transform()->localPosition(), c.at);
        const float hp = foes[0]->unit.hp;
        ASSERT_TRUE(RunUntil([&] { return foes[0]->unit.hp < hp; }, 5));
        EXPECT_EQ(caster->transform()->localPosition(), c.at) << "it strikes from there";
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        RunSeconds(0.2);
        EXPECT_EQ(caster->transform()->localPosition(), engine::Vector3{});
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

}  // namespace
