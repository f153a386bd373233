// The staging of the 211 plays on the form: the caster's skill clip with the clip queued after it and
// its loop, the camera's zoom onto the play's own point (for every use or only a main skill's, or none
// beyond the ready phase's), the teammates faded (the targets kept shown or not) and shown again at the
// end or a cancel, the dashes' zooms and the cut-in holds; the outcome as the plain rows give it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/presentation/SkillCutInCtr.h"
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

    using SkillFamilyFixture::Logic;
    // The logic of that id on the caster, as a main skill or not.
    TableSkillInfo* Logic(int id, bool main) {
        r_skill* skill = Skill(id);
        auto* logic = dynamic_cast<TableSkillInfo*>(caster->gameObject()->AddComponent("A_" + std::to_string(id) + "Skill"));
        if (logic) logic->Init(caster, skill, skill->levels, 1, main);
        return logic;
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
        TableSkillInfo* logic = Logic(c.id, c.main);
        ASSERT_NE(logic, nullptr);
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

// Which teammates fade as the clip plays: the buff and heal plays keep their targets shown, the others
// fade every teammate (a teammate that is a target too); all are shown again at the end.
TEST_F(PlayStaging211Test, EachPlayFadesItsOwnTeammates) {
    struct Case {
        int id;
        std::vector<int> allyTargets;  // indexes into allies; empty: the first foe
        bool ally1Shown, ally2Shown;   // while the clip plays
    };
    const Case cases[] = {
        {211044, {0, 1}, true, false}, {211072, {1}, true, false},      {211076, {0, 1, 2}, true, true},
        {211040, {}, false, false},    {211074, {}, false, false},      {211084, {}, false, false},
        {211090, {}, false, false},    {211048, {1}, false, false},     {211035, {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        std::vector<BattleUnitCtr*> targets;
        for (int i : c.allyTargets) targets.push_back(allies[i]);
        if (targets.empty()) targets.push_back(foes[0]);
        bool done = false;
        logic->StartCoroutine(Drive(logic, targets, &done));
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(RunUntil([&] { return Current() == row->clip; }, 5));
        RunSeconds(0.1);
        EXPECT_FLOAT_EQ(allies[1]->skAni->alpha(), c.ally1Shown ? 1 : 0);
        EXPECT_FLOAT_EQ(allies[2]->skAni->alpha(), c.ally2Shown ? 1 : 0);
        EXPECT_FLOAT_EQ(caster->skAni->alpha(), 1) << "the caster is never faded";
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        RunSeconds(0.5);
        EXPECT_FLOAT_EQ(allies[1]->skAni->alpha(), 1);
        EXPECT_FLOAT_EQ(allies[2]->skAni->alpha(), 1);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// A play cancelled as its clip runs shows the teammates it faded again, a main skill's or not, and
// leaves nothing of itself under the caster.
TEST_F(PlayStaging211Test, ACancelledPlayShowsTheTeammatesItFaded) {
    struct Case {
        int id;
        bool main;
    };
    const Case cases[] = {{211040, false}, {211040, true}, {211044, false}, {211084, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << (c.main ? " main" : ""));
        Reset();
        TableSkillInfo* logic = Logic(c.id, c.main);
        ASSERT_NE(logic, nullptr);
        const std::vector<BattleUnitCtr*> targets =
            c.id == 211044 ? std::vector<BattleUnitCtr*>{caster, allies[1]} : std::vector<BattleUnitCtr*>{foes[0]};
        bool done = false;
        logic->StartCoroutine(Drive(logic, targets, &done));
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(RunUntil([&] { return Current() == row->clip; }, 5));
        ASSERT_TRUE(RunUntil([&] { return allies[2]->skAni->alpha() == 0; }, 2)) << "faded before the cancel";
        auto* play = caster->GetComponentInChildren<SkillPlayBG>();
        ASSERT_NE(play, nullptr);
        play->OnSkillCancle();
        ASSERT_TRUE(RunUntil([&] { return done; }, 5));
        RunSeconds(0.5);
        EXPECT_FLOAT_EQ(allies[1]->skAni->alpha(), 1);
        EXPECT_FLOAT_EQ(allies[2]->skAni->alpha(), 1);
        EXPECT_EQ(caster->GetComponentInChildren<SkillPlayBG>(), nullptr);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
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

// The dashing plays' camera: as the caster sets off it zooms onto its share of the way from (0, 120) to the
// dash's goal, both through the play (raised 45 where the play says so; on the target's line the camera
// keeps its x), for every use or a main skill's only.
TEST_F(PlayStaging211Test, TheCameraFollowsTheDashOntoItsShareOfTheGoal) {
    caster->skAni->SetSkeletonData(nullptr);
    Figure(caster, {{"Ready", 0.3f, {}}, {"Run", 0.4f, {}}, {"Skill", 1.0f, {{"Skill1", 0.3f}}}, {"Idle", 1, {}}});
    foes[0]->transform()->SetLocalPosition({300, 60, 0});
    struct Case {
        int id;
        bool main;
        float size;                // the camera's once the dash's zoom has run
        std::optional<float> x, y;  // its place then (none: not looked at)
    };
    const Case cases[] = {
        {211040, false, 0.8f, std::nullopt, 0.7f * (60 + 80 - 120)},
        {211040, true, 0.8f, std::nullopt, 0.7f * (60 + 80 - 120)},
        {211054, true, 0.8f, 0.6f * -150, 45},
        {211054, false, 0.9f, std::nullopt, std::nullopt},  // a main skill's only: the ready phase's stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << (c.main ? " main" : ""));
        Reset();
        TableSkillInfo* logic = Logic(c.id, c.main);
        ASSERT_NE(logic, nullptr);
        bool done = false;
        logic->StartCoroutine(Drive(logic, {foes[0]}, &done));
        ASSERT_TRUE(RunUntil([&] { return Current() == "Run"; }, 5));
        RunSeconds(0.45);
        ASSERT_EQ(Current(), "Run") << "still on its way";
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-3);
        const engine::Vector3 at = camera->transform()->localPosition();
        if (c.x) {
            EXPECT_NEAR(at.x, *c.x, 0.5f);
        }
        if (c.y) {
            EXPECT_NEAR(at.y, *c.y, 0.5f);
        }
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        RunSeconds(1);
        EXPECT_TRUE(skillscene::CameraAtRest());
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The plays that hold the cut-in longer set it before their ready phase; the hold goes with the play.
TEST_F(PlayStaging211Test, ThePlaysHoldTheCutInTheirOwnTime) {
    engine::GameObject* cut = engine::GameObject::Create("SkillCut");
    SkillCutInCtr* cutIn = cut->AddComponent<SkillCutInCtr>();
    field()->skillCutInCtr = cutIn;
    struct Case {
        int id;
        float hold;  // 0: the play leaves it
    };
    const Case cases[] = {{211035, 4}, {211037, 3.5f}, {211043, 5.5f}, {211061, 4.5f},
                          {211075, 3},  {211087, 4},    {211099, 3},    {211040, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        bool done = false;
        logic->StartCoroutine(Drive(logic, {foes[0]}, &done));
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(RunUntil([&] { return Current() == row->clip; }, 5));
        EXPECT_FLOAT_EQ(cutIn->holdTime(), c.hold);
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        RunSeconds(1.5);
        EXPECT_FLOAT_EQ(cutIn->holdTime(), 0) << "no hold is left for the next play";
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    field()->skillCutInCtr = nullptr;
    engine::Destroy(cut);
}

}  // namespace
