// The staging of the 211 plays on the form: the caster's skill clip with the clip queued after it and
// its loop, the camera's zoom onto the play's own point (for every use or only a main skill's, or none
// beyond the ready phase's), the teammates faded (the targets kept shown or not) and shown again at the
// end or a cancel, the dashes' zooms and the cut-in holds; the outcome as the plain rows give it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/presentation/SkillCutInCtr.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/media/Camera.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UIPanel.h"
#include "skills/211/Plays211.h"
#include "skills/tests/SkillBundleTemplates.h"
#include "skills/tests/SkillFamilyFixture.h"
#include "units/p_unit.h"

namespace {

class PlayStaging211Test : public skilltest::SkillFamilyFixture {
  protected:
    // A second after a use the camera is at rest; then its logic goes, before the next case's use.
    void SettleAndRemove(engine::Object* logic) {
        RunSeconds(1);
        EXPECT_TRUE(skillscene::CameraAtRest());
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    void SetUp() override {
        SkillFamilyFixture::SetUp();
        caster = Unit("caster", UnitSide::PLAYER, {.position = 0, .attack = 1000});
        Figure(caster, {{"Ready", 0.3f, {}},
                        {"Skill", 1.0f, {{"Skill1", 0.3f}}},
                        {"Skill_2", 1.0f, {{"Skill1", 0.3f}}},
                        {"Skill_Back", 0.4f, {}},
                        {"Skill_2_Back", 0.4f, {}},
                        {"Idle", 1, {}},
                        {"Idle_1", 1, {}},
                        {"Idle_2", 1, {}},
                        {"Idle_Battle", 1, {}}});
        allies = {caster, Unit("ally1", UnitSide::PLAYER, {.position = 1, .hpRatio = 0.5f}),
                  Unit("ally2", UnitSide::PLAYER, {.position = 2})};
        Figure(allies[1], {{"Idle", 1, {}}});
        Figure(allies[2], {{"Idle", 1, {}}});
        field()->battleUnitCtrList_Main = allies;
        for (int i = 0; i < 2; ++i)
            foes.push_back(Unit("foe" + std::to_string(i), UnitSide::NPC, {.position = i}));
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
        // A generic poison is shaken off on a draw at or below value2 %: these skills' poisons land at 0.
        const bool poisons = id == 211018 || id == 211050 || id == 211086;
        // These effects run out after their value3 seconds: long enough here to outlast their plays.
        const bool counted = id == 211034 || id == 211056 || id == 211058 || id == 211060 || id == 211070 ||
                             id == 211071 || id == 211074 || id == 211082 || id == 211092 || id == 211094 ||
                             id == 211096;
        r_skill* skill = Skill(id, 120, poisons ? 0 : 100, counted ? 10 : -1);
        auto* logic = dynamic_cast<TableSkillInfo*>(
            caster->gameObject()->AddComponent("A_" + std::to_string(id) + "Skill"));
        if (logic)
            logic->Init(caster, skill, skill->levels, 1, main);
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
        float later = 0;         // seconds into the clip the play's zoom waits for
        float settle = 0;        // seconds more for a later zoom of the play's to run its course
        float pace = 1;          // the skill clip's track time scale
        bool loops = false;      // the skill clip loops
        float queuedAt = 0;      // > 0: nothing queued until then, seconds into the clip, and `late` then
        std::string late;
        bool backLoops = false;  // the back clip queued behind it loops
    };
    const Case cases[] = {
        {211035, false, "Skill_2", "Skill_2_Back", 0.9f, 0, 0},
        // At its own pace; beside the caster as the targets' effects show, 0.8 s in.
        {211041, false, "Skill_2", "Skill_2_Back", 0.9f, -1, -1, 0.8f, 0, 1.5f},
        {211038, false, "Skill", "Skill_Back", 0.9f, 0, 0},
        {211069, false, "Skill_2", "Idle", 0.9f, 0, 0},
        {211038, true, "Skill", "Skill_Back", 0.95f, -1, 0},
        // The shower's zoom as its first meteor sets off.
        {211064, false, "Skill", "Idle_Battle", 1.1f, 1, 0, 0.95f},
        // Beside the caster as the hits show on their targets, 0.7 s in, for every use.
        {211085, false, "Skill_2", "Idle", 0.9f, 1, -1, 0.7f, 0, 1.5f},
        // Onto the caster as the ready phase starts, then beside it as the marks show (0.25 s to 0.75 s).
        {211048, true, "Skill", "Skill_Back", 0.95f, 0, 0, 0, 0.15f},
        // Their zooms beside the caster are a main skill's alone.
        {211048, false, "Skill", "Skill_Back", 0.9f, 0, 0},
        {211050, false, "Skill", "Skill_Back", 0.9f, 0, 0},
        // As the cast shows, 1.45 s in, a main skill's alone.
        {211052, true, "Skill", "Idle", 0.95f, -1, 0, 1.45f},
        {211052, false, "Skill", "Idle", 0.9f, 0, 0, 1.45f},
        // The leap's and the aura's clips, each with its own clip queued after it.
        {211054, false, "Skill_2", "Skill_2_Back", 0.9f, 0, 0},
        {211057, false, "Skill_2", "Skill_2_Back", 0.9f, 0, 0, 0, 0, 1.5f},
        // The cast pose loops until its back clip is queued 1.45 s in; the strike's back clip 2.8 s in.
        {211055, false, "Skill", "", 0.9f, 0, 0, 0, 0, 1, true, 1.45f, "Skill_Back"},
        {211079, false, "Skill_2", "", 0.9f, 0, 0, 0, 0, 1, false, 2.8f, "Skill_2_Back"},
        // The dash's zoom holds as the clip starts: none of the row's own beside the caster.
        {211062, true, "Skill", "Skill_Back", 0.7f, -1, 0},
        {211070, true, "Skill", "Idle", 0.8f, -1, 0},
        // Its own zoom out as the storm starts; its back clip loops until the idle's turn.
        {211060, false, "Skill", "Skill_Back", 1.1f, 0, 0, 0, 0.4f, 1, false, 0, "", true},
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
        engine::TrackEntry* entry = caster->skAni->state()->GetCurrent(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_FLOAT_EQ(entry->TimeScale(), c.pace);
        EXPECT_EQ(entry->Loop(), c.loops);
        if (entry->Next() && !c.then.starts_with("Idle")) {
            EXPECT_EQ(entry->Next()->Loop(), c.backLoops);
        }
        const double clipStart = engine::Time::time();
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        RunSeconds(0.1 + std::max(row->zoomSeconds, row->pointZoom.seconds) + 0.05 + c.settle);
        if (c.later > 0) {
            EXPECT_NEAR(camera->orthographicSize, 0.9f, 1e-3) << "the zoom waits for its moment";
            RunSeconds(c.later + row->localZoom.seconds - 0.1);
        }
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-3);
        const engine::Vector3 at = camera->transform()->localPosition();
        if (c.xSign) {
            EXPECT_EQ(at.x > 0 ? 1 : -1, c.xSign) << at.x;
        }
        if (c.ySign) {
            EXPECT_EQ(at.y > 0 ? 1 : -1, c.ySign) << at.y;
        }
        if (c.queuedAt > 0) {
            EXPECT_EQ(Queued(), "") << "nothing queued before its moment";
            ASSERT_TRUE(RunUntil([&] { return !Queued().empty(); }, 5));
            EXPECT_NEAR(engine::Time::time() - clipStart, c.queuedAt, 0.05);
            EXPECT_EQ(Current(), c.clip);
            EXPECT_EQ(Queued(), c.late);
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
        {211044, {0, 1}, true, false}, {211072, {1}, true, false},  {211076, {0, 1, 2}, true, true},
        {211040, {}, false, false},    {211074, {}, false, false},  {211084, {}, false, false},
        {211090, {}, false, false},    {211048, {1}, false, false}, {211035, {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        std::vector<BattleUnitCtr*> targets;
        for (int i : c.allyTargets)
            targets.push_back(allies[i]);
        if (targets.empty())
            targets.push_back(foes[0]);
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
        const std::vector<BattleUnitCtr*> targets = c.id == 211044
                                                        ? std::vector<BattleUnitCtr*>{caster, allies[1]}
                                                        : std::vector<BattleUnitCtr*>{foes[0]};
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

// 211066 and 211067 leave the caster on its own idle, at their end and at a cancel alike: "Idle_2" for
// an owned unit with a link, "Idle_1" for one without or a caster with no owned unit. 211066's cancel
// gives back the skill time scale and the camera of a main skill and takes the caster home; 211067's
// leaves both as they are.
TEST_F(PlayStaging211Test, TheChainAndBuffPlaysEndOnTheCastersOwnIdle) {
    struct Case {
        int id;
        bool main;
        std::optional<int> link;  // of the caster's owned unit; none: it has no owned unit
        bool cancel;
        const char* idle;
    };
    const Case cases[] = {
        {211066, false, 1, false, "Idle_2"}, {211066, false, std::nullopt, false, "Idle_1"},
        {211067, false, 1, false, "Idle_2"}, {211067, false, 0, false, "Idle_1"},
        {211066, true, 1, true, "Idle_2"},   {211066, true, std::nullopt, true, "Idle_1"},
        {211067, true, 1, true, "Idle_2"},   {211067, true, std::nullopt, true, "Idle_1"},
    };
    const engine::Vector3 home = caster->transform()->localPosition();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << (c.main ? " main" : "") << " link "
                                        << (c.link ? *c.link : -1) << (c.cancel ? " cancelled" : ""));
        skilltest::SetOwnedLink(caster, c.link);
        Reset();
        TableSkillInfo* logic = Logic(c.id, c.main);
        ASSERT_NE(logic, nullptr);
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        ASSERT_FALSE(targets.empty());
        bool done = false;
        logic->StartCoroutine(Drive(logic, targets, &done));
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(RunUntil([&] { return Current() == row->clip; }, 5));
        if (c.cancel) {
            RunSeconds(0.3);
            auto* play = caster->GetComponentInChildren<SkillPlayBG>();
            ASSERT_NE(play, nullptr);
            engine::Time::SetTimeScale(0.5f);
            camera->orthographicSize = 0.7f;
            play->OnSkillCancle();
            EXPECT_EQ(Current(), c.idle);
            EXPECT_EQ(caster->skAni->timeScale, 1);
            const bool base = c.id == 211066;
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), base ? field()->PlayTimeScale() : 0.5f);
            ASSERT_TRUE(RunUntil([&] { return done; }, 5));
            RunSeconds(0.5);
            EXPECT_NEAR(camera->orthographicSize, base ? 1.0f : 0.7f, 1e-3);
            EXPECT_FALSE(field()->isSingleSkill);
            EXPECT_NEAR((caster->transform()->localPosition() - home).magnitude(), 0, 1e-3);
            engine::Time::SetTimeScale(1);
            camera->orthographicSize = 1;
        } else {
            ASSERT_TRUE(RunUntil([&] { return done; }, 15));
            RunSeconds(1.5);  // past the clip's end, onto what it queued
            EXPECT_EQ(Current(), c.idle);
        }
        EXPECT_EQ(caster->GetComponentInChildren<SkillPlayBG>(), nullptr);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    caster->unit.owned_unit = nullptr;
}

// The dashing plays: the caster runs to its play's place before the clip, strikes from there, and is
// back at its own place when the play is over.
TEST_F(PlayStaging211Test, TheCasterDashesToItsPlaysPlaceAndComesBack) {
    caster->skAni->SetSkeletonData(nullptr);
    Figure(caster,
           {{"Ready", 0.3f, {}}, {"Run", 0.4f, {}}, {"Skill", 1.0f, {{"Skill1", 0.3f}}}, {"Idle", 1, {}}});
    foes[0]->transform()->SetLocalPosition({300, 60, 0});
    struct Case {
        int id;
        engine::Vector3 at;  // where the caster strikes from
    };
    const Case cases[] = {
        {211034, {-150, 120, 0}},     {211040, {0, 60, 0}},  // its own x, the target's line
        {211046, {0, 60, 0}},                                // the kept play likewise
        {211094, {0, 60, 0}},                                // 300 before the target
        {211066, {0, 60, 0}},                                // its own x, the target's line
        {211062, {-390, 120, 0}},     {211070, {-240, 75, 0}},
        {211080, {300 - 500, 60, 0}},  // 500 before the target
        {211056, {0, 60, 0}},          // its own x, the target's line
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

// A dashing play's caster stands at its goal at the play's order (its own, or over its target's) while it
// strikes, then fades out there and in again at its own place and order.
TEST_F(PlayStaging211Test, ADashingCasterFadesOutAtItsGoalAndInAtItsPlace) {
    caster->skAni->SetSkeletonData(nullptr);
    Figure(caster,
           {{"Ready", 0.3f, {}}, {"Run", 0.4f, {}}, {"Skill", 1.0f, {{"Skill1", 0.3f}}}, {"Idle", 1, {}}});
    foes[0]->transform()->SetLocalPosition({300, 60, 0});
    // Its hp bar, whose fade the caster's fade waits for.
    engine::GameObject* bar = engine::GameObject::Create("hp_Bar", caster->transform());
    bar->AddComponent<engine::UIPanel>();
    caster->hpBarPanel = bar;
    const int own = skillunit::SortingOrder(caster);
    const int foe = skillunit::SortingOrder(foes[0]);
    struct Case {
        int id;
        int order;  // while it stands at its goal
    };
    const Case cases[] = {{211034, 60}, {211040, foe + 1}, {211094, foe + 2}, {211098, own},
                          {211084, 60}, {211066, 60},      {211062, 60},      {211070, 60},
                          {211058, 60}, {211056, foe + 3}, {211060, 60}};  // 211060 runs to the front centre
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, false);
        ASSERT_NE(logic, nullptr);
        bool done = false;
        logic->StartCoroutine(Drive(logic, {foes[0]}, &done));
        ASSERT_TRUE(RunUntil([&] { return Current() == "Skill"; }, 5));
        const engine::Vector3 goal = caster->transform()->localPosition();
        EXPECT_NE(goal, engine::Vector3{});
        EXPECT_EQ(skillunit::SortingOrder(caster), c.order);
        ASSERT_TRUE(RunUntil([&] { return caster->skAni->alpha() == 0; }, 8)) << "it fades out";
        EXPECT_EQ(caster->transform()->localPosition(), goal) << "where its dash took it";
        ASSERT_TRUE(RunUntil([&] { return caster->transform()->localPosition() == engine::Vector3{}; }, 2));
        EXPECT_EQ(skillunit::SortingOrder(caster), own);
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        EXPECT_FLOAT_EQ(caster->skAni->alpha(), 1) << "in again at its place";
        EXPECT_EQ(caster->transform()->localPosition(), engine::Vector3{});
        EXPECT_EQ(skillunit::SortingOrder(caster), own);
        SettleAndRemove(logic);
    }
    caster->hpBarPanel = nullptr;
    engine::Destroy(bar);
}

// The dashing plays' camera: as the caster sets off it zooms onto its share of the way from (0, 120) to the
// dash's goal, both through the play (raised 45 where the play says so; on the target's line the camera
// keeps its x), or onto a point of its own (211034: the field's middle), for every use or a main skill's
// only.
TEST_F(PlayStaging211Test, TheCameraFollowsTheDashOntoItsShareOfTheGoal) {
    caster->skAni->SetSkeletonData(nullptr);
    Figure(caster, {{"Ready", 0.3f, {}},
                    {"Run", 0.4f, {}},
                    {"Skill", 1.0f, {{"Skill1", 0.3f}}},
                    {"Skill_2", 1.0f, {{"Skill1", 0.3f}}},
                    {"Idle", 1, {}}});
    foes[0]->transform()->SetLocalPosition({300, 60, 0});
    struct Case {
        int id;
        bool main;
        float size;                 // the camera's once the dash's zoom has run
        std::optional<float> x, y;  // its place then (none: not looked at)
    };
    const Case cases[] = {
        {211040, false, 0.8f, std::nullopt, 0.7f * (60 + 80 - 120)},
        {211040, true, 0.8f, std::nullopt, 0.7f * (60 + 80 - 120)},
        {211054, true, 0.8f, 0.6f * -150, 45},
        {211054, false, 0.9f, std::nullopt, std::nullopt},  // a main skill's only: the ready phase's stays
        {211034, true, 0.95f, 0, 45},                       // the field's middle, raised
        {211066, true, 0.8f, 0, 60 - 120},
        {211066, false, 0.9f, std::nullopt, std::nullopt},
        {211062, true, 0.7f, -(0.3f * 500 + 80), 0},  // 0.6 x -390, held at the edge a zoom of 0.7 allows
        {211070, true, 0.8f, 0.6f * -240, 0.6f * (75 - 120)},
        {211070, false, 0.9f, std::nullopt, std::nullopt},
        // Onto 60 % of the way between its goal (300 before the target) and the target, less 120, for every
        // use.
        {211094, false, 0.8f, 0.6f * 150, 0.6f * (60 - 120)},
        // Onto a fifth of its goal through the play.
        {211078, true, 0.8f, 0.2f * -350, 0.2f * 120},
        {211078, false, 0.9f, std::nullopt, std::nullopt},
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
        SettleAndRemove(logic);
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
                          {211075, 3}, {211087, 4},    {211099, 3},    {211040, 0}};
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

namespace {

// On the skill bundle's templates, whose children the plays bind.
class PlayChildren211Test : public PlayStaging211Test {
  protected:
    void SetUp() override {
        PlayStaging211Test::SetUp();
        bundle_ = std::make_unique<skilltest::SkillBundleTemplates>();
    }
    void TearDown() override {
        bundle_.reset();
        PlayStaging211Test::TearDown();
    }

    engine::GameObject* PlayObject() const {
        auto* play = caster->GetComponentInChildren<SkillPlayBG>();
        return play ? play->gameObject() : nullptr;
    }
    // The play object's part of that name, wherever it stands now (under the play or a unit).
    engine::GameObject* Part(std::string_view name) const {
        for (BattleUnitCtr* u : Everyone())
            if (engine::Transform* t = u->transform()->FindDeep(name))
                return t->gameObject();
        return nullptr;
    }
    // Starts one use and runs to its skill clip.
    TableSkillInfo* StartToClip(int id, std::vector<BattleUnitCtr*> targets, bool main, bool* done) {
        TableSkillInfo* logic = Logic(id, main);
        EXPECT_NE(logic, nullptr);
        if (!logic)
            return nullptr;
        // From its idle loop, so a clip left by the case before is not taken for this one's.
        caster->skAni->SetAnimation(0, "Idle", true);
        logic->StartCoroutine(Drive(logic, std::move(targets), done));
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(id));
        EXPECT_TRUE(row && RunUntil([&] { return Current() == row->clip; }, 5));
        return logic;
    }

    std::unique_ptr<skilltest::SkillBundleTemplates> bundle_;
};

// The per-target effects' texture scrolls on their one material (each target's copy shows it too) from
// the moment they show, toward the play's way at its pace, on game time or real time; once the use has
// ended the scroll has stopped, back at (0, 0), and stays there.
TEST_F(PlayChildren211Test, TheEffectsTextureScrollsWhileTheUseRuns) {
    struct Case {
        int id;
        std::vector<std::string> parts;  // the effect's parts that show the material
        float toY, period;
        bool unscaled;
    };
    const Case cases[] = {
        {211037, {"Scroll1", "Scroll2"}, 1, 3, false},
        {211044, {"Glow"}, -5, 1, false},
        {211049, {"Scroll"}, 1, 3, true},
    };
    // The material a part shows: its mesh renderer's or its particles'.
    const auto shown = [](engine::Transform* part) -> std::shared_ptr<engine::Material> {
        if (!part)
            return nullptr;
        if (auto* mesh = part->gameObject()->GetComponent<engine::MeshRenderer>())
            return mesh->sharedMaterial();
        auto* particles = part->gameObject()->GetComponent<engine::ParticleSystem>();
        return particles ? particles->renderer.material : nullptr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        // Half speed: a scroll on game time runs half as far as one on real time.
        struct HalfSpeed {
            HalfSpeed() { engine::Time::SetTimeScale(0.5f); }
            ~HalfSpeed() { engine::Time::SetTimeScale(1); }
        } halfSpeed;
        bool done = false;
        TableSkillInfo* logic = StartToClip(c.id, {caster, allies[1]}, false, &done);
        ASSERT_NE(logic, nullptr);
        auto* play = dynamic_cast<TableSkillPlay*>(caster->GetComponentInChildren<SkillPlayBG>());
        ASSERT_NE(play, nullptr);
        const std::shared_ptr<engine::Material> material = play->RowScrollMaterial();
        ASSERT_NE(material, nullptr) << "taken from the template";
        const auto offset = [&] { return material->GetTextureTransform(engine::Material::kMainTexture); };
        RunSeconds(0.1);
        EXPECT_FALSE(play->RowScrolling()) << "not before the effects show";
        ASSERT_TRUE(
            RunUntil([&] { return play->RowScrolling(); }, 2));  // 211049's show 0.9 s in, at half speed
        RunSeconds(0.05);
        const float from = offset().offsetY;
        const double real = engine::Time::unscaledTime();
        RunSeconds(0.1);
        const double elapsed = (engine::Time::unscaledTime() - real) * (c.unscaled ? 1.0 : 0.5);
        EXPECT_NEAR(offset().offsetY - from, c.toY * elapsed / c.period, 1e-3);
        EXPECT_EQ(offset().offsetX, 0.0f);
        ASSERT_GE(play->effectPool.size(), 2u) << "a copy for each target";
        for (const std::string& name : c.parts)
            for (const auto& copy : play->effectPool) {
                SCOPED_TRACE(name);
                ASSERT_TRUE(copy);
                EXPECT_EQ(shown(copy->transform()->FindDeep(name)), material)
                    << "one material for every copy";
            }
        ASSERT_TRUE(RunUntil([&] { return done; }, 30));
        EXPECT_EQ(offset(), engine::TextureTransform{}) << "stopped with its use";
        RunSeconds(1);
        EXPECT_EQ(offset(), engine::TextureTransform{});
        EXPECT_EQ(PlayObject(), nullptr);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 211042's mark shows on every enemy it rains on, 2 s into the clip, each at its own spot, and goes with the
// play.
TEST_F(PlayChildren211Test, TheMarkShowsOnEveryTarget) {
    foes[0]->transform()->SetLocalPosition({400, 50, 0});
    foes[1]->transform()->SetLocalPosition({500, -80, 0});
    Reset();
    bool done = false;
    TableSkillInfo* logic = StartToClip(211042, {foes[0], foes[1]}, false, &done);
    ASSERT_NE(logic, nullptr);
    engine::GameObject* object = PlayObject();
    ASSERT_NE(object, nullptr);
    RunSeconds(2.05);
    std::vector<engine::Vector3> marks;
    std::function<void(engine::Transform*)> look = [&](engine::Transform* t) {
        for (int i = 0; i < t->childCount(); ++i) {
            engine::GameObject* g = t->GetChild(i)->gameObject();
            if (g->activeInHierarchy() && (g->name() == "TargetMark" || g->name() == "TargetMark(Clone)"))
                marks.push_back(g->transform()->position());
            look(g->transform());
        }
    };
    look(object->transform());
    ASSERT_EQ(marks.size(), 2u);
    for (BattleUnitCtr* foe : {foes[0], foes[1]}) {
        const engine::Vector3 at = foe->transform()->position();
        EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [&](const engine::Vector3& m) {
            return (m - at).magnitude() < 1e-2f;
        })) << foe->gameObject()->name();
    }
    ASSERT_TRUE(RunUntil([&] { return done; }, 15));
    RunSeconds(0.2);
    EXPECT_EQ(PlayObject(), nullptr);
    for (BattleUnitCtr* u : Everyone())
        EXPECT_EQ(skilltest::SkillBundleTemplates::ActiveNamed(u->transform(), "TargetMark"), 0);
    engine::Destroy(logic);
    RunSeconds(0.1);
}

// Each play's children show at their moments after its clip starts, where the play puts them, are hidden
// again where it says, and go with the play: nothing of them is left on the field.
TEST_F(PlayChildren211Test, TheChildrenShowAtTheirMomentsAndGoWithThePlay) {
    foes[0]->transform()->SetLocalPosition({400, 50, 0});
    struct Case {
        int id;
        bool allyTarget;
        std::string part;
        float hiddenAt, shownAt;               // seconds after the clip starts
        std::optional<float> hiddenAgainAt;    // hidden again before the play ends
        std::optional<engine::Vector3> local;  // where it stands then, in the play's space
        std::optional<engine::Vector3> world;  // or in the world (about the target: its place + this)
        bool aboutTarget = false;
        std::optional<int> overCaster;  // its particles drawn that far over the caster then
    };
    const Case cases[] = {
        {211034, false, "SideEffect", 0.1f, 0.25f, std::nullopt, engine::Vector3{120, 150, 0}, std::nullopt},
        {211034, false, "Sparkle", 0.1f, 0.25f, std::nullopt, std::nullopt, engine::Vector3{0, 0, 0}},
        // The bolt is in flight by then: where it sets off and lands is Flights211Test's.
        {211035, false, "Bolt", 0.75f, 0.9f, 1.5f, std::nullopt, std::nullopt},
        // The impact shows where the bolt lands, a spot drawn about the target (Flights211Test's).
        {211035, false, "Impact", 1.3f, 1.5f, std::nullopt, std::nullopt, std::nullopt},
        {211066, false, "Beam", 1.9f, 2.1f, std::nullopt, std::nullopt, std::nullopt},
        {211066, false, "HitEffect", 2.4f, 2.6f, std::nullopt, std::nullopt, engine::Vector3{0, 75, 0}, true,
         3},
        {211067, false, "DroneHolder", 0.9f, 1.0f, std::nullopt, std::nullopt, std::nullopt},
        {211076, true, "Sweep", -1, 0.05f, std::nullopt, std::nullopt, engine::Vector3{-750, 825, 0}},
        {211036, true, "Figures", -1, 0.05f, std::nullopt, std::nullopt, std::nullopt},
        {211036, true, "Opening", 0.75f, 0.9f, std::nullopt, std::nullopt, std::nullopt},
        {211044, true, "CasterEffect", 0.5f, 0.6f, std::nullopt, std::nullopt, std::nullopt},
        {211044, true, "SummonHolder", 0.5f, 0.65f, std::nullopt, std::nullopt, engine::Vector3{0, 0, 0},
         true},
        // On its way in from 0.8 s into the clip (its flight is the next test's).
        {211096, false, "Drone", 0.75f, 0.85f, std::nullopt, std::nullopt, std::nullopt},
        // The blasts behind the caster 1.5 s in and ahead of it a second later, after its dash.
        {211082, false, "CasterEffect", 1.4f, 1.55f, std::nullopt, engine::Vector3{-30, 75, 0}, std::nullopt,
         false, -1},
        {211082, false, "FrontEffect", 2.4f, 2.55f, std::nullopt, engine::Vector3{375, 0, 0}, std::nullopt,
         false, 60},
        {211085, false, "CasterEffect", 0.25f, 0.35f, std::nullopt, std::nullopt, std::nullopt, false, 3},
        {211086, false, "Sky", 0.95f, 1.05f, std::nullopt, std::nullopt, engine::Vector3{-500, 1000, 0},
         false, 60},
        {211094, false, "Slash1", 0.75f, 0.85f, std::nullopt, std::nullopt, std::nullopt, false, 2},
        {211094, false, "SlashFinal", 1.65f, 1.75f, std::nullopt, std::nullopt, std::nullopt, false, 3},
        {211098, false, "Orb", 0.95f, 1.05f, std::nullopt, std::nullopt, std::nullopt, false, 3},
        // The cast effects over the caster, their first parts just under it.
        {211063, true, "BuffEffect", 0.1f, 0.2f, std::nullopt, std::nullopt, std::nullopt, false, 3},
        {211063, true, "Front", -1, 0.2f, std::nullopt, std::nullopt, std::nullopt, false, -1},
        {211065, false, "CastEffect", 0.9f, 1.05f, std::nullopt, std::nullopt, std::nullopt, false, 3},
        {211055, true, "Aura", 0.4f, 0.5f, std::nullopt, std::nullopt, std::nullopt, false, 3},
        {211055, true, "Back", -1, 0.5f, std::nullopt, std::nullopt, std::nullopt, false, -1},
        {211061, false, "Aura", 0.55f, 0.65f, std::nullopt, std::nullopt, std::nullopt, false, 2},
        {211061, false, "Under", -1, 0.65f, std::nullopt, std::nullopt, std::nullopt, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.part);
        Reset();
        BattleUnitCtr* target = c.allyTarget ? allies[1] : foes[0];
        bool done = false;
        TableSkillInfo* logic = StartToClip(c.id, {target}, false, &done);
        ASSERT_NE(logic, nullptr);
        engine::GameObject* object = PlayObject();
        ASSERT_NE(object, nullptr);
        engine::Transform* found = object->transform()->FindDeep(c.part);
        ASSERT_NE(found, nullptr) << "the template has the part";
        engine::GameObject* part = found->gameObject();
        double clock = 0;
        if (c.hiddenAt >= 0) {
            RunSeconds(c.hiddenAt);
            clock = c.hiddenAt;
            EXPECT_FALSE(part->activeSelf()) << "not before its moment";
        }
        RunSeconds(c.shownAt - clock);
        EXPECT_TRUE(part->activeSelf()) << "shown at its moment";
        if (c.local) {
            EXPECT_NEAR(part->transform()->localPosition().x, c.local->x, 1e-3);
            EXPECT_NEAR(part->transform()->localPosition().y, c.local->y, 1e-3);
        }
        if (c.world) {
            const engine::Vector3 about = c.aboutTarget ? target->transform()->position() : engine::Vector3{};
            EXPECT_NEAR(part->transform()->position().x, about.x + c.world->x, 1e-2);
            EXPECT_NEAR(part->transform()->position().y, about.y + c.world->y, 1e-2);
        }
        if (c.overCaster) {
            const auto* particles = part->GetComponent<engine::ParticleSystem>();
            ASSERT_NE(particles, nullptr);
            EXPECT_EQ(particles->renderer.sortingOrder, skillunit::SortingOrder(caster) + *c.overCaster);
        }
        if (c.hiddenAgainAt) {
            RunSeconds(*c.hiddenAgainAt - c.shownAt);
            EXPECT_FALSE(part->activeSelf()) << "hidden again";
        }
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        RunSeconds(0.2);
        EXPECT_EQ(PlayObject(), nullptr);
        EXPECT_EQ(Part(c.part), nullptr) << "nothing left on the field";
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 211096's charge flies in from behind and above its place (225 ahead of the caster, 90 over its target)
// in the look of the caster's link, rumbles there, shakes along x over its place from the first volley to
// the last with its impact and its landing at the target, and sweeps off ahead and up without them; 211077's
// spirits rise over the field swaying, both from their moments after the clip starts.
TEST_F(PlayChildren211Test, TheChargesAndSpiritsTakeTheirWays) {
    foes[0]->transform()->SetLocalPosition({400, 50, 0});
    struct Look {
        std::optional<int> link;  // of the caster's owned unit; none: it has no owned unit
        const char* shown;
        const char* hidden;
    };
    const Look looks[] = {{std::nullopt, "Engine", "Beam"}, {0, "Engine", "Beam"}, {1, "Beam", "Engine"}};
    for (const Look& look : looks) {
        SCOPED_TRACE(testing::Message() << 211096 << " link " << (look.link ? *look.link : -1));
        skilltest::SetOwnedLink(caster, look.link);
        Reset();
        bool done = false;
        TableSkillInfo* logic = StartToClip(211096, {foes[0]}, false, &done);
        ASSERT_NE(logic, nullptr);
        engine::Transform* charge = PlayObject()->transform()->FindDeep("Drone");
        ASSERT_NE(charge, nullptr);
        const auto part = [&](const char* name) {
            engine::Transform* t = charge->Find(name);
            EXPECT_NE(t, nullptr) << name;
            return t ? t->gameObject() : nullptr;
        };
        // Its parts by index: 0 and 1 the looks, 2 the rumble, 3 the impact, 4 the landing.
        engine::GameObject* rumble = part("Muzzle");
        engine::GameObject* impact = part("LookA");
        engine::GameObject* landing = part("LookB");
        ASSERT_TRUE(rumble && impact && landing);
        const engine::Vector3 place{PlayObject()->transform()->position().x + 225,
                                    foes[0]->transform()->position().y + 90, 0};
        RunSeconds(0.75);
        EXPECT_FALSE(charge->gameObject()->activeSelf()) << "not before its moment";
        RunSeconds(0.15);
        EXPECT_TRUE(charge->gameObject()->activeSelf());
        EXPECT_TRUE(part(look.shown)->activeSelf());
        EXPECT_FALSE(part(look.hidden)->activeSelf());
        engine::Vector3 way = charge->position() - place;
        EXPECT_LT(way.x, -100) << "behind";
        EXPECT_GT(way.y, 100) << "above";
        EXPECT_FALSE(rumble->activeSelf()) << "not on its way";
        // In by 1.3 s; it rumbles from 1.4 s (half a second after the last charge set off).
        RunSeconds(0.45);
        EXPECT_NEAR((charge->position() - place).magnitude(), 0, 1e-2f) << "at its place";
        EXPECT_FALSE(rumble->activeSelf());
        RunSeconds(0.1);
        EXPECT_TRUE(rumble->activeSelf()) << "rumbling at its place";
        EXPECT_NEAR(charge->position().y, place.y, 1e-2f);
        EXPECT_LE(std::abs(charge->position().x - place.x), 3 + 1e-2f);
        RunSeconds(0.9);
        EXPECT_FALSE(impact->activeSelf()) << "before the first volley";
        RunSeconds(0.1);
        EXPECT_TRUE(impact->activeSelf());
        EXPECT_TRUE(landing->activeSelf());
        EXPECT_NEAR(landing->transform()->position().y, charge->position().y, 1e-2f);
        EXPECT_LE(std::abs(landing->transform()->position().x - foes[0]->transform()->position().x),
                  10 + 1e-2f)
            << "at the target, shaking with its charge";
        float reach = 0;
        for (int frame = 0; frame < 30; ++frame) {
            RunSeconds(0.01);
            EXPECT_NEAR(charge->position().y, place.y, 1e-2f) << "at its place for the volleys";
            reach = std::max(reach, std::abs(charge->position().x - place.x));
        }
        EXPECT_GT(reach, 3) << "shaking harder";
        EXPECT_LE(reach, 10 + 1e-2f);
        // The tenth volley at 4.2 s, the callbacks and the way off at 4.4 s.
        RunSeconds(1.5);
        EXPECT_NEAR(charge->position().y, place.y, 1e-2f) << "still there";
        RunSeconds(0.35);
        way = charge->position() - place;
        EXPECT_GT(way.x, 300) << "off ahead";
        EXPECT_GT(way.y, 100) << "and up";
        EXPECT_FALSE(impact->activeSelf());
        EXPECT_FALSE(landing->activeSelf());
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        RunSeconds(0.2);
        EXPECT_EQ(PlayObject(), nullptr);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    caster->unit.owned_unit = nullptr;
    {
        SCOPED_TRACE(211077);
        Reset();
        bool done = false;
        TableSkillInfo* logic = StartToClip(211077, {caster, allies[1]}, false, &done);
        ASSERT_NE(logic, nullptr);
        engine::Transform* spirit = PlayObject()->transform()->FindDeep("Floater1");
        ASSERT_NE(spirit, nullptr);
        RunSeconds(0.3);
        EXPECT_TRUE(spirit->gameObject()->activeSelf());
        const engine::Vector3 early = spirit->localPosition();
        RunSeconds(1.0);
        const engine::Vector3 rose = spirit->localPosition() - early;
        EXPECT_NEAR(rose.y, 900 * 1.0f / 2.5f, 10) << "900 over 2.5 s";
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        RunSeconds(0.2);
        EXPECT_EQ(PlayObject(), nullptr);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The effects a play sets on a unit follow its bone there (the pelvis, 40 up in the figure: along x alone
// or both ways, with the play's offset), and go with the play at its end or a cancel.
TEST_F(PlayChildren211Test, EffectsOnAUnitFollowItsBoneAndGoWithThePlay) {
    struct Case {
        int id;
        std::string part;
        bool onTarget;          // under the target (else the caster's own)
        engine::Vector3 local;  // its place in the unit's space as it follows
        bool cancel;
        float kept = 0;  // > 0: the target keeps it that long after it shows, past the play
    };
    const Case cases[] = {
        {211059, "Mark", true, {0, 100, 0}, false, 2},  // both ways, 60 up
        {211059, "Aura", false, {0, 40, 0}, false},     // the caster's pelvis
        {211052, "Hit", true, {0, 0, 0}, false},        // along x alone
        {211052, "Hit", true, {0, 0, 0}, true},
        {211038, "Hit", true, {5, 0, 0}, false, 5},  // 5 toward the caster's facing
        {211061, "Effect", true, {0, 0, 0}, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.part << (c.cancel ? " cancelled" : ""));
        Reset();
        bool done = false;
        TableSkillInfo* logic = StartToClip(c.id, {allies[1]}, false, &done);
        ASSERT_NE(logic, nullptr);
        BattleUnitCtr* on = c.onTarget ? allies[1] : caster;
        engine::GameObject* part = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] {
                engine::Transform* t = on->transform()->FindDeep(c.part);
                part = t && t->gameObject()->activeSelf() ? t->gameObject() : nullptr;
                return part != nullptr;
            },
            2));  // 211052's heal 1.5 s in
        const float shownAt = engine::Time::unscaledTime();
        RunSeconds(0.05);
        if (c.onTarget) {
            EXPECT_EQ(part->transform()->parent(), on->transform()) << "it stands under the target";
        }
        EXPECT_NEAR(part->transform()->localPosition().x, c.local.x, 1e-3);
        EXPECT_NEAR(part->transform()->localPosition().y, c.local.y, 1e-3);
        if (c.cancel) {
            auto* play = caster->GetComponentInChildren<SkillPlayBG>();
            ASSERT_NE(play, nullptr);
            play->OnSkillCancle();
        }
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        RunSeconds(0.2);
        if (c.kept > 0) {
            EXPECT_NE(allies[1]->transform()->FindDeep(c.part), nullptr) << "kept past the play";
            RunSeconds(std::max(0.0, shownAt + c.kept + 0.1 - engine::Time::unscaledTime()));
        }
        EXPECT_EQ(allies[1]->transform()->FindDeep(c.part), nullptr) << "nothing left on the target";
        EXPECT_EQ(PlayObject(), nullptr);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The camera's own steps of a play: a zoom onto its share of the target's place for a main skill only,
// and the zoom onto the way between the caster and its target.
TEST_F(PlayChildren211Test, TheCameraZoomsOntoTheTargetsShareForAMainSkill) {
    foes[0]->transform()->SetLocalPosition({300, 0, 0});
    allies[1]->transform()->SetLocalPosition({-200, 100, 0});
    struct Case {
        int id;
        bool main;
        bool allyTarget;
        float at;                // after the clip starts
        std::optional<float> x;  // the camera's x then (none: where the ready phase left it)
        std::optional<float> y;
    };
    const Case cases[] = {
        {211074, true, false, 1.67f, 0.3f, std::nullopt},  // the share of the target's place
        {211074, false, false, 1.5f, std::nullopt, std::nullopt},
        {211036, true, true, 0.45f, 0.7f, 0.7f},  // of the way's middle, less 120 up
        // No zoom of their own beside the caster as the clip starts.
        {211040, false, false, 0.5f, std::nullopt, std::nullopt},
        {211088, false, false, 0.5f, std::nullopt, std::nullopt},
        {211098, false, false, 0.5f, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << (c.main ? " main" : ""));
        Reset();
        BattleUnitCtr* target = c.allyTarget ? allies[1] : foes[0];
        bool done = false;
        TableSkillInfo* logic = StartToClip(c.id, {target}, c.main, &done);
        ASSERT_NE(logic, nullptr);
        const engine::Vector3 ready = camera->transform()->localPosition();
        RunSeconds(c.at);
        const engine::Vector3 at = camera->transform()->localPosition();
        const engine::Vector3 middle =
            (caster->transform()->localPosition() + allies[1]->transform()->localPosition()) * 0.5f;
        if (c.id == 211074 && c.x) {
            EXPECT_NEAR(at.x, *c.x * foes[0]->transform()->position().x, 0.5f);
        } else if (c.x) {
            EXPECT_NEAR(at.x, *c.x * middle.x, 0.5f);
        } else {
            EXPECT_NEAR(at.x, ready.x, 0.5f) << "not a main skill: the camera stays";
        }
        if (c.y) {
            EXPECT_NEAR(at.y, *c.y * (middle.y - 120), 0.5f);
        }
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        SettleAndRemove(logic);
    }
}

// 211056 dashes to its own x on its target's line, a main skill's camera zooming as it sets off; its
// double's hit lands 2.6 s into the clip, and it comes back to its place.
TEST_F(PlayChildren211Test, TheTargetLineDashKeepsTheHitsMoment) {
    foes[0]->transform()->SetLocalPosition({400, 50, 0});
    struct Case {
        int id;
        float zoom;  // what a main skill's camera zooms toward
        double hit;  // seconds into the clip
    };
    const Case cases[] = {{211056, 0.95f, 2.6}};
    for (const Case& c : cases)
        for (bool main : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.id << (main ? " main" : " not main"));
            Reset();
            const float size = camera->orthographicSize;
            bool done = false;
            TableSkillInfo* logic = StartToClip(c.id, {foes[0]}, main, &done);
            ASSERT_NE(logic, nullptr);
            const double clipAt = engine::Time::time();
            const float clipSize = camera->orthographicSize;
            RunSeconds(0.25);
            EXPECT_EQ(caster->transform()->localPosition(), (engine::Vector3{0, 50, 0}))
                << "on the target's line";
            if (main) {
                EXPECT_NEAR(camera->orthographicSize, c.zoom, 1e-3) << "zoomed as it set off";
            } else {
                EXPECT_NEAR(camera->orthographicSize, clipSize, 1e-3);
                EXPECT_NEAR(camera->orthographicSize, 0.9f, 1e-3) << "the ready phase's";
            }
            const float hp = foes[0]->unit.hp;
            ASSERT_TRUE(RunUntil([&] { return foes[0]->unit.hp < hp; }, 4));
            EXPECT_NEAR(engine::Time::time() - clipAt, c.hit, 1.5 / 60);
            ASSERT_TRUE(RunUntil([&] { return done; }, 15));
            EXPECT_EQ(caster->transform()->localPosition(), engine::Vector3{});
            RunSeconds(1);
            EXPECT_NEAR(camera->orthographicSize, size, 1e-3);
            engine::Destroy(logic);
            RunSeconds(0.1);
        }
}

// A dashing play's camera comes back to the point its dash zoomed onto as it set off, as its creature shows
// 1.35 s into the clip (211040: every use).
TEST_F(PlayChildren211Test, TheCameraComesBackToTheDashsPoint) {
    caster->skAni->SetSkeletonData(nullptr);
    Figure(caster,
           {{"Ready", 0.3f, {}}, {"Run", 0.4f, {}}, {"Skill", 1.0f, {{"Skill1", 0.3f}}}, {"Idle", 1, {}}});
    foes[0]->transform()->SetLocalPosition({300, 60, 0});
    Reset();
    bool done = false;
    TableSkillInfo* logic = StartToClip(211040, {foes[0]}, false, &done);
    ASSERT_NE(logic, nullptr);
    EXPECT_NEAR(camera->orthographicSize, 0.8f, 1e-3) << "the dash's zoom";
    RunSeconds(1.3);
    EXPECT_NEAR(camera->orthographicSize, 0.8f, 1e-3) << "until the creature shows";
    RunSeconds(0.5);
    EXPECT_NEAR(camera->orthographicSize, 0.95f, 1e-3) << "back onto its point, closer";
    ASSERT_TRUE(RunUntil([&] { return done; }, 15));
    RunSeconds(1);
    EXPECT_TRUE(skillscene::CameraAtRest());
    engine::Destroy(logic);
}

// A caster on the enemy side shows the play's own variant of a child in its place, the other stays hidden.
TEST_F(PlayChildren211Test, AnEnemySideCasterShowsTheVariantChild) {
    BattleUnitCtr* foe = foes[0];
    Figure(foe, {{"Ready", 0.3f, {}},
                 {"Skill", 1.0f, {{"Skill1", 0.3f}}},
                 {"Skill_2", 1.0f, {{"Skill1", 0.3f}}},
                 {"Idle", 1, {}}});
    struct Case {
        int id;
        std::string shown, hidden;
        double at;  // seconds into the clip the variant shows by
    };
    const Case cases[] = {{211070, "AuraMirrored", "Aura", 0.9}, {211071, "ShotMirrored", "Shot", 0.9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        r_skill* skill = Skill(c.id);
        auto* logic = dynamic_cast<TableSkillInfo*>(
            foe->gameObject()->AddComponent("A_" + std::to_string(c.id) + "Skill"));
        ASSERT_NE(logic, nullptr);
        logic->Init(foe, skill, skill->levels, 1, false);
        foe->skAni->SetAnimation(0, "Idle", true);
        bool done = false;
        logic->StartCoroutine(Drive(logic, {allies[1]}, &done));
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(
            RunUntil([&] { return std::string(foe->skAni->state()->CurrentName(0)) == row->clip; }, 5));
        RunSeconds(c.at);
        auto* play = foe->GetComponentInChildren<SkillPlayBG>();
        ASSERT_NE(play, nullptr);
        engine::Transform* shown = play->transform()->FindDeep(c.shown);
        engine::Transform* hidden = play->transform()->FindDeep(c.hidden);
        ASSERT_TRUE(shown && hidden);
        EXPECT_TRUE(shown->gameObject()->activeSelf());
        EXPECT_FALSE(hidden->gameObject()->activeSelf());
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// An enemy caster's 211066: the beam core's cylinder turns its start rotation to the caster's side as the
// core shows, and the caster, with no owned unit, ends on "Idle_1".
TEST_F(PlayChildren211Test, AnEnemyCastersBeamTurnsToItsSide) {
    BattleUnitCtr* foe = foes[0];
    Figure(foe, {{"Ready", 0.3f, {}},
                 {"Run", 0.5f, {}},
                 {"Skill", 1.0f, {{"Skill1", 0.3f}}},
                 {"Skill_Back", 0.4f, {}},
                 {"Idle", 1, {}},
                 {"Idle_1", 1, {}}});
    Reset();
    r_skill* skill = Skill(211066);
    auto* logic = dynamic_cast<TableSkillInfo*>(foe->gameObject()->AddComponent("A_211066Skill"));
    ASSERT_NE(logic, nullptr);
    logic->Init(foe, skill, skill->levels, 1, false);
    foe->skAni->SetAnimation(0, "Idle", true);
    bool done = false;
    logic->StartCoroutine(Drive(logic, {allies[1]}, &done));
    ASSERT_TRUE(RunUntil([&] { return std::string(foe->skAni->state()->CurrentName(0)) == "Skill"; }, 5));
    auto* play = foe->GetComponentInChildren<SkillPlayBG>();
    ASSERT_NE(play, nullptr);
    ASSERT_GT(play->transform()->GetChild(0)->childCount(), 1);
    engine::Transform* core = play->transform()->GetChild(0)->GetChild(1);
    engine::Transform* cylinder = core->Find("add/Cylinder");
    ASSERT_NE(cylinder, nullptr);
    const auto* particles = cylinder->gameObject()->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_FLOAT_EQ(particles->main.startRotationYMultiplier, 1) << "not before the core shows";
    ASSERT_TRUE(RunUntil([&] { return core->gameObject()->activeSelf(); }, 3));
    EXPECT_FLOAT_EQ(particles->main.startRotationYMultiplier, -1);
    ASSERT_TRUE(RunUntil([&] { return done; }, 15));
    EXPECT_EQ(std::string(foe->skAni->state()->CurrentName(0)), "Idle_1");
    engine::Destroy(logic);
    RunSeconds(0.1);
}

// An enemy caster's effects that only turn: half round about y from set-up on, their particles unflipped
// (211086's cast effect, 211094's slashes), or at their place with x turned over as they show (211075's
// cast effect, 211094's later slashes); a player caster's stay as the template has them.
TEST_F(PlayChildren211Test, AnEnemyCastersEffectsTurnWithoutMirroring) {
    BattleUnitCtr* foe = foes[0];
    Figure(foe, {{"Ready", 0.3f, {}},
                 {"Run", 0.4f, {}},
                 {"Skill", 1.0f, {{"Skill1", 0.3f}}},
                 {"Skill_2", 1.0f, {{"Skill1", 0.3f}}},
                 {"Skill_Back", 0.4f, {}},
                 {"Idle", 1, {}}});
    struct Case {
        int id;
        bool enemy;
        std::string child;
        bool turned;          // half round about y
        bool xTurned;         // its local x turned over as it shows
        double shownBy;       // seconds into the clip
        bool placed = false;  // the play sets it down itself (its place not looked at)
    };
    const Case cases[] = {
        {211075, true, "CasterEffect", false, true, 0.2},  {211075, false, "CasterEffect", false, false, 0.2},
        {211086, true, "Sky", true, false, 1.05, true},    {211094, true, "Slash1", true, false, 0.85},
        {211094, true, "Slash2", true, true, 1.35},        {211094, true, "SlashFinal", true, true, 1.75},
        {211094, false, "SlashFinal", false, false, 1.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.child << (c.enemy ? " enemy" : ""));
        Reset();
        BattleUnitCtr* by = c.enemy ? foe : caster;
        BattleUnitCtr* on = c.enemy ? allies[1] : foes[0];
        r_skill* skill = Skill(c.id);
        auto* logic = dynamic_cast<TableSkillInfo*>(
            by->gameObject()->AddComponent("A_" + std::to_string(c.id) + "Skill"));
        ASSERT_NE(logic, nullptr);
        logic->Init(by, skill, skill->levels, 1, false);
        by->skAni->SetAnimation(0, "Idle", true);
        bool done = false;
        logic->StartCoroutine(Drive(logic, {on}, &done));
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(
            RunUntil([&] { return std::string(by->skAni->state()->CurrentName(0)) == row->clip; }, 5));
        auto* play = by->GetComponentInChildren<SkillPlayBG>();
        ASSERT_NE(play, nullptr);
        engine::Transform* child = play->transform()->FindDeep(c.child);
        ASSERT_NE(child, nullptr);
        EXPECT_FALSE(child->gameObject()->activeSelf());
        EXPECT_NEAR(std::cos(child->localEulerAngles().y * 3.14159265f / 180), c.turned ? -1 : 1, 1e-4f);
        const auto* particles = child->gameObject()->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        EXPECT_FLOAT_EQ(particles->renderer.flip.x, 0) << "its particles keep their facing";
        // Set down off its template place while hidden, so a turn over of x shows.
        const engine::Vector3 before = child->localPosition();
        child->SetLocalPosition({40, 10, 5});
        RunSeconds(c.shownBy);
        ASSERT_TRUE(child->gameObject()->activeSelf());
        const engine::Vector3 want = c.xTurned ? engine::Vector3{-40, 10, 0} : engine::Vector3{40, 10, 5};
        if (!c.placed) {
            EXPECT_EQ(child->localPosition(), want);
        }
        child->SetLocalPosition(before);
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// Each pooled hit shows where its play puts it about the struck target: at its spot, or scattered within
// the play's ranges about a raised spot (each hit drawn afresh).
TEST_F(PlayChildren211Test, PooledHitsShowWithinTheirPlaysRanges) {
    foes[0]->transform()->SetLocalPosition({400, 50, 0});
    struct Case {
        int id;
        std::string part;
        float x0, x1, y0, y1;  // the range of the hit's place less the target's
    };
    const Case cases[] = {
        {211070, "HitEffect", -60, 59, 30, 134},
        {211081, "HitEffect", 0, 0, 0, 0},
        {211094, "HitEffect", -60, 59, 30, 134},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        bool done = false;
        TableSkillInfo* logic = StartToClip(c.id, {foes[0]}, false, &done);
        ASSERT_NE(logic, nullptr);
        std::vector<engine::Vector3> seen;
        std::vector<engine::GameObject*> shown;
        // Every copy of the pooled part below the play, where it stands as it shows (the caster may move it
        // afterwards on its way back).
        std::function<void(engine::Transform*)> look = [&](engine::Transform* t) {
            for (int i = 0; i < t->childCount(); ++i) {
                engine::GameObject* g = t->GetChild(i)->gameObject();
                const bool named = g->name() == c.part || g->name() == c.part + "(Clone)";
                if (named && g->activeSelf() && std::find(shown.begin(), shown.end(), g) == shown.end()) {
                    shown.push_back(g);
                    seen.push_back(g->transform()->position() - foes[0]->transform()->position());
                }
                look(g->transform());
            }
        };
        ASSERT_TRUE(RunUntil(
            [&] {
                if (engine::GameObject* object = PlayObject())
                    look(object->transform());
                return done;
            },
            15));
        ASSERT_FALSE(seen.empty()) << "the hits showed";
        for (const engine::Vector3& p : seen) {
            EXPECT_GE(p.x, c.x0 - 1e-3);
            EXPECT_LE(p.x, c.x1 + 1e-3);
            EXPECT_GE(p.y, c.y0 - 1e-3);
            EXPECT_LE(p.y, c.y1 + 1e-3);
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The drops' landings and the projectiles' launches bounce the camera that far toward their way at their
// moment after the clip starts (nothing before it), and it comes back to where it stood.
TEST_F(PlayChildren211Test, TheCameraBouncesAtTheDropsLandingAndEachLaunch) {
    foes[0]->transform()->SetLocalPosition({300, 0, 0});
    struct Case {
        int id;
        bool onCaster;
        float at;              // after the clip starts
        engine::Vector3 peak;  // the bounce's farthest offset
    };
    const Case cases[] = {
        {211088, false, 1.0f, {0, -25, 0}},
        {211089, true, 1.0f, {0, -10, 0}},
        {211090, false, 0.85f, {-15, 0, 0}},
        {211090, false, 1.05f, {-15, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " at " << c.at);
        Reset();
        bool done = false;
        TableSkillInfo* logic = StartToClip(c.id, {c.onCaster ? caster : foes[0]}, false, &done);
        ASSERT_NE(logic, nullptr);
        constexpr double kFine = 0.001;
        RunSeconds(c.at - 0.04, kFine);
        const engine::Vector3 rest = camera->transform()->localPosition();
        RunSeconds(0.02, kFine);
        EXPECT_NEAR((camera->transform()->localPosition() - rest).magnitude(), 0, 1e-3)
            << "not before its moment";
        engine::Vector3 peak{};
        for (int i = 0; i < 90; ++i) {
            RunSeconds(kFine, kFine);
            const engine::Vector3 off = camera->transform()->localPosition() - rest;
            if (off.magnitude() > peak.magnitude())
                peak = off;
        }
        EXPECT_NEAR(peak.x, c.peak.x, 0.5f);
        EXPECT_NEAR(peak.y, c.peak.y, 0.5f);
        RunSeconds(0.1, kFine);
        EXPECT_NEAR((camera->transform()->localPosition() - rest).magnitude(), 0, 1e-3)
            << "back where it stood";
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        RunSeconds(1);
        EXPECT_TRUE(skillscene::CameraAtRest());
        EXPECT_EQ(PlayObject(), nullptr);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The zooms onto points of the plays' own, each read where the play's shakes leave that axis alone (or
// early, from where the zoom began, the OutQuad share of the way by then): 211060 onto 70 % of the front
// centre it runs to, raised, for every use, done as it stands there; 211078 onto a fifth of its goal through
// the play, with its move across; 211080 onto its goal's way taken on to the target and halved; 211094 onto
// 60 % of the middle of its goal and its target, less 120, for every use (its height: it shakes across).
TEST_F(PlayChildren211Test, TheCameraZoomsOntoEachPlaysOwnPoint) {
    foes[0]->transform()->SetLocalPosition({400, 50, 0});
    const engine::Vector3 t = foes[0]->transform()->position();
    const engine::Vector3 c = caster->transform()->position();
    const float across = 200 * engine::EaseValue(engine::Ease::OutQuad, 0.6f);  // 211078's move by then
    struct Case {
        int id;
        bool main;
        float at;                    // after the clip starts
        std::optional<float> x, y;   // the zoom's point
        float from = 0, length = 0;  // length > 0: the zoom under way from that moment, that long
        bool playClock = false;      // the moments are the play's (at the battle's speed), not the test's
        float ofPlay = 0;     // > 0: the point is that share of the play's point (0, -50) as the clip starts
        bool across = false;  // x: the caster's world x turned over, where its dash took it
    };
    const Case cases[] = {
        {211060, false, 0.09f, 0.7f * 60, 45},
        {211078, true, 0.6f, 0.2f * c.x - 70 + across, std::nullopt},
        {211080, true, 0.7f, 0.5f * t.x - 50, std::nullopt},
        {211094, false, 0.7f, std::nullopt, 0.6f * (t.y - 120)},
        {211094, true, 0.7f, std::nullopt, 0.6f * (t.y - 120)},
        // Beside the caster at their moments: 211048 and 211050 a main skill's alone, 211084 every use's on
        // no side; 211082 onto the field's far side from where its dash took the caster, 2.5 s in, a main
        // skill's.
        {211048, true, 0.8f, 75, 0, 0, 0, true},
        {211050, true, 0.9f, 45, 0, 0, 0, true},
        {211084, false, 1.99f, 80, std::nullopt, 1.9f, 1, true},
        // ... and before that, with its clip, onto 70 % of the play's point below the caster, every use's.
        {211084, false, 0.3f, std::nullopt, std::nullopt, 0, 0.5f, true, 0.7f},
        {211082, true, 2.59f, std::nullopt, std::nullopt, 2.5f, 0.3f, true, 0, true},
    };
    constexpr double kFine = 0.001;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.id << (k.main ? " main" : ""));
        Reset();
        TableSkillInfo* logic = Logic(k.id, k.main);
        ASSERT_NE(logic, nullptr);
        caster->skAni->SetAnimation(0, "Idle", true);
        bool done = false;
        logic->StartCoroutine(Drive(logic, {foes[0]}, &done));
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(k.id));
        ASSERT_TRUE(row && RunUntil([&] { return Current() == row->clip; }, 5, kFine));
        std::optional<float> x = k.x, y = k.y;
        if (k.across)
            x = std::clamp(-caster->transform()->position().x, -105.0f, 105.0f);
        if (k.ofPlay > 0) {
            ASSERT_NE(PlayObject(), nullptr);
            const engine::Vector3 p = PlayObject()->transform()->TransformPoint({0, -50, 0}) * k.ofPlay;
            // Within the camera's bounds at its zoom of 0.8.
            x = std::clamp(p.x, -180.0f, 180.0f);
            y = std::clamp(p.y, -340.0f, 340.0f);
        }
        // The play's own clock runs at the battle's speed.
        const double speed = k.playClock ? engine::Time::timeScale() : 1;
        RunSeconds(k.from / speed, kFine);
        const engine::Vector3 from = camera->transform()->localPosition();
        RunSeconds((k.at - k.from) / speed, kFine);
        const engine::Vector3 at = camera->transform()->localPosition();
        const float share =
            k.length > 0 ? engine::EaseValue(engine::Ease::OutQuad, (k.at - k.from) / k.length) : 1;
        if (x) {
            EXPECT_NEAR(at.x, from.x + (*x - from.x) * share, 1);
        }
        if (y) {
            EXPECT_NEAR(at.y, from.y + (*y - from.y) * share, 1);
        }
        if (k.id == 211060) {
            auto* play = caster->GetComponentInChildren<SkillPlayBG>();
            ASSERT_NE(play, nullptr);
            const engine::Vector3 front = play->GetMovePosition(SkillPlayBG::MovePosition::Center_Front);
            EXPECT_NEAR(caster->transform()->position().x, front.x, 1e-3) << "it stands at the front centre";
            EXPECT_NEAR(front.x, 60, 1e-3);
        }
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        RunSeconds(1);
        EXPECT_TRUE(skillscene::CameraAtRest());
        EXPECT_NEAR(camera->orthographicSize, 1, 1e-3);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

}  // namespace

// The shower: three small meteors a target, one every 3.6 s / their number, each striking its target for
// 0.2 of its power as it lands 0.5 s after it set off; then the large one and the last blow of 0.4 on
// every target. A falling body shows its landing effect once, as it goes below the ground line; a body
// that stays above it shows none.
TEST_F(PlayChildren211Test, TheMeteorsFallInTurnAndStrikeAsTheyLand) {
    engine::ComponentRegistry::Global().Register<skilltest::Recording<family211::SP_211064>>("SP_211064");
    foes[0]->transform()->SetPosition({400, -400, 0});
    foes[1]->transform()->SetPosition({500, 600, 0});
    Reset();
    times.clear();
    bool done = false;
    TableSkillInfo* logic = StartToClip(211064, {foes[0], foes[1]}, false, &done);
    ASSERT_NE(logic, nullptr);
    const double clip = engine::Time::time();
    auto* play = dynamic_cast<family211::SP_211064*>(caster->GetComponentInChildren<SkillPlayBG>());
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->meteorCount, 6);
    ASSERT_EQ(play->effectPool.size(), 7u);
    ASSERT_EQ(play->landingPool.size(), 7u);
    const float power = play->attack;

    // The first meteor on its way down, its trail behind it.
    RunSeconds(0.95 + 0.2);
    engine::Transform* first = play->effectPool[0]->transform();
    engine::Transform* body = first->Find("Body");
    ASSERT_NE(body, nullptr);
    engine::GameObject* trail = body->Find("Trail") ? body->Find("Trail")->gameObject() : nullptr;
    engine::GameObject* impact = first->Find("Impact") ? first->Find("Impact")->gameObject() : nullptr;
    ASSERT_NE(trail, nullptr);
    ASSERT_NE(impact, nullptr);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_TRUE(trail->activeSelf());
    EXPECT_FALSE(impact->activeSelf());
    EXPECT_GT(body->position().y, first->position().y) << "still above its landing point";
    EXPECT_FALSE(play->effectPool[1]->activeSelf()) << "the second has not set off";
    EXPECT_TRUE(hits.empty());
    RunSeconds(0.4);
    EXPECT_FALSE(trail->activeSelf());
    EXPECT_TRUE(impact->activeSelf());
    EXPECT_NEAR((body->position() - first->position()).magnitude(), 0, 1e-2f);
    const engine::Vector3 landed = play->landingPool[0]->transform()->position();
    EXPECT_TRUE(play->landingPool[0]->activeSelf());

    // Past the last blow: each meteor on the low target showed its landing once, where its body first
    // went below the line; none on the high one did.
    RunSeconds(5.5 - (engine::Time::time() - clip));
    EXPECT_NEAR((play->landingPool[0]->transform()->position() - landed).magnitude(), 0, 1e-3f)
        << "shown once";
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(play->landingPool[i]->activeSelf(), i % 2 == 0);
    }
    // The large one came down beside the field's middle, toward the caster's facing, three times the size.
    engine::Transform* big = play->effectPool[6]->transform();
    EXPECT_FLOAT_EQ(big->localScale().x, 3);
    EXPECT_GT(big->position().x, 0);
    EXPECT_TRUE(big->Find("Impact")->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return done; }, 15));
    // Six strikes, 0.6 s apart, by turns on each target, then the last blow on both.
    ASSERT_EQ(hits.size(), 8u);
    for (size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE(i);
        const bool last = i >= 6;
        const double at = last ? 5.25 : 1.45 + 0.6 * static_cast<double>(i);
        EXPECT_NEAR(times[i] - clip, at, 0.05);
        if (!last) {
            EXPECT_EQ(hits[i].first, (i % 2 == 0 ? foes[0] : foes[1])->gameObject()->name());
        }
        EXPECT_NEAR(hits[i].second / power, last ? 0.4f : 0.2f, 1e-4f);
    }
    RunSeconds(0.3);
    EXPECT_EQ(PlayObject(), nullptr);
    engine::Destroy(logic);
    RunSeconds(0.1);
}

namespace {

// 211098's orb shows a second into the clip at (120, 90) beside the caster and drifts on to x 180 over a
// second, then shrinks to 0.7 and sinks to y 60 in 0.1 s. Its lightning ends stand high, level and low far
// ahead of the orb until the lightning shows, 2.1 s in; then each is shifted back by half its swing and
// sways over and back on its own drawn leg. Its lines are drawn over the caster; nothing of them is left
// once the play ends.
// A caster fallen as the clip starts: 211037 tests it again with its callbacks 0.9 s in and ends there;
// 211039 tests it only before its end step and plays on to it.
TEST_F(PlayChildren211Test, AFallenCasterEndsTheUseWhereItsPlayTestsIt) {
    struct Case {
        int id;
        double ends;  // seconds after the clip starts
    };
    for (const Case& c : {Case{211037, 0.9}, Case{211039, 1.8}}) {
        SCOPED_TRACE(c.id);
        Reset();
        bool done = false;
        TableSkillInfo* logic = StartToClip(c.id, {allies[1]}, false, &done);
        ASSERT_NE(logic, nullptr);
        const double clip = engine::Time::timeAsDouble();
        caster->unit.hp = 0;
        ASSERT_TRUE(RunUntil([&] { return done; }, 10));
        EXPECT_NEAR(engine::Time::timeAsDouble() - clip, c.ends, 0.1);
        caster->unit.hp = caster->unit.max_hp;
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// A caster fallen as the clip starts: the plays that test it at their end leave it as it fell (its order
// and its figure's pace as they stood), while one that does not (211036) puts them back at its end step.
TEST_F(PlayChildren211Test, APlayThatTestsItsCasterAtItsEndLeavesAFallenOneAsItFell) {
    struct Case {
        int id;
        bool onAlly, onSelf;
        bool leftAsItFell;
    };
    const Case cases[] = {{211035, false, false, true},
                          {211037, true, false, true},
                          {211039, true, false, true},
                          {211093, false, true, true},
                          {211036, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        const int order = skillunit::SortingOrder(caster);
        bool done = false;
        BattleUnitCtr* target = c.onSelf ? caster : c.onAlly ? allies[1] : foes[0];
        TableSkillInfo* logic = StartToClip(c.id, {target}, false, &done);
        ASSERT_NE(logic, nullptr);
        caster->unit.hp = 0;
        skillunit::SetSortingOrder(caster, order + 40);
        caster->skAni->timeScale = 0.5f;
        ASSERT_TRUE(RunUntil([&] { return done; }, 10));
        EXPECT_EQ(skillunit::SortingOrder(caster), c.leftAsItFell ? order + 40 : order);
        EXPECT_EQ(caster->skAni->timeScale, c.leftAsItFell ? 0.5f : 1.0f);
        caster->unit.hp = caster->unit.max_hp;
        caster->skAni->timeScale = 1;
        skillunit::SetSortingOrder(caster, order);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 211074's creature takes off as it shows, 0.4 s into the clip: forward 45 over half a second and up 100
// over a quarter, then hovers down and up 50 every 0.3 s; its moves add up (on real time).
TEST_F(PlayChildren211Test, TheCreatureTakesOffAndHoversBeforeItDives) {
    Reset();
    bool done = false;
    TableSkillInfo* logic = StartToClip(211074, {foes[0]}, false, &done);
    ASSERT_NE(logic, nullptr);
    auto* play = caster->GetComponentInChildren<TableSkillPlay>();
    ASSERT_NE(play, nullptr);
    engine::Transform* creature = play->transform()->Find("Figure");
    ASSERT_NE(creature, nullptr);
    const double clip = engine::Time::time();
    const auto to = [&](double t) {
        while (engine::Time::time() - clip < t)
            Step();
    };
    ASSERT_TRUE(RunUntil([&] { return creature->gameObject()->activeInHierarchy(); }, 2));
    const double shown = engine::Time::time() - clip;
    EXPECT_NEAR(shown, 0.4, 2.0 / 60);
    const engine::Vector3 home = creature->localPosition();
    // A quarter second on: risen in full, forward by 45 x OutQuad(0.5).
    to(shown + 0.25);
    engine::Vector3 at = creature->localPosition() - home;
    EXPECT_NEAR(at.y, 100, 4);
    EXPECT_NEAR(at.x, 45 * 0.75f, 3);
    // The hover has begun: down from the top, still forward.
    to(shown + 0.29);
    at = creature->localPosition() - home;
    EXPECT_LT(at.y, 100);
    EXPECT_GT(at.x, 45 * 0.75f);
    ASSERT_TRUE(RunUntil([&] { return done; }, 15));
    engine::Destroy(logic);
    RunSeconds(0.1);
}

// 211092's strikes after the first reach down from far ends of their own, high above and drawn across
// the field; the first keeps its template's.
TEST_F(PlayChildren211Test, TheStrikesCopiesReachFromTheirOwnFarEnds) {
    Reset();
    bool done = false;
    TableSkillInfo* logic = StartToClip(211092, {foes[0]}, false, &done);
    ASSERT_NE(logic, nullptr);
    auto* play = caster->GetComponentInChildren<TableSkillPlay>();
    ASSERT_NE(play, nullptr);
    ASSERT_GE(play->effectPool.size(), 3u);
    const auto farEnd = [&](size_t k) -> engine::Transform* {
        engine::Transform* strike = play->effectPool[k]->transform();
        return strike->childCount() > 0 && strike->GetChild(0)->childCount() > 0
                   ? strike->GetChild(0)->GetChild(0)
                   : nullptr;
    };
    ASSERT_NE(farEnd(0), nullptr);
    EXPECT_LT(farEnd(0)->localPosition().y, 1500) << "the first keeps its template's";
    std::vector<float> xs;
    for (size_t k = 1; k < play->effectPool.size(); ++k) {
        SCOPED_TRACE(k);
        engine::Transform* end = farEnd(k);
        ASSERT_NE(end, nullptr);
        const engine::Vector3 at = end->localPosition();
        EXPECT_EQ(at.y, 1500);
        EXPECT_GE(at.x, -300);
        EXPECT_LT(at.x, 300);
        EXPECT_EQ(at.x, std::round(at.x)) << "a whole number";
        xs.push_back(at.x);
    }
    EXPECT_NE(*std::min_element(xs.begin(), xs.end()), *std::max_element(xs.begin(), xs.end()))
        << "each drawn on its own";
    ASSERT_TRUE(RunUntil([&] { return done; }, 15));
    engine::Destroy(logic);
    RunSeconds(0.1);
}

TEST_F(PlayChildren211Test, TheLightningsEndsSwayAcrossTheField) {
    Reset();
    bool done = false;
    TableSkillInfo* logic = StartToClip(211098, {foes[0], foes[1]}, false, &done);
    ASSERT_NE(logic, nullptr);
    auto* play = dynamic_cast<family211::SP_211098*>(caster->GetComponentInChildren<SkillPlayBG>());
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(play->ends.size(), 3u);
    const engine::SkeletonAnimation* sk = skillunit::SkeletonOf(caster);
    ASSERT_NE(sk, nullptr);
    const auto lines = play->gameObject()->GetComponentsInChildren<engine::LineRenderer>(true);
    ASSERT_EQ(lines.size(), 3u);
    for (const engine::LineRenderer* line : lines) {
        EXPECT_EQ(line->sortingLayerName, sk->sortingLayerName);
        EXPECT_EQ(line->sortingOrder, sk->sortingOrder + 50);
    }
    const auto y = [&](size_t k) { return play->ends[k]->transform()->localPosition().y; };
    engine::Transform* orb = play->transform()->Find("Orb");
    ASSERT_NE(orb, nullptr);
    const double clip = engine::Time::time();
    // On the play's clock, which runs at the battle's speed (the drift and the sway on real time).
    const auto to = [&](double t) {
        while (engine::Time::time() - clip < t)
            Step();
    };
    to(0.95);
    EXPECT_FALSE(orb->gameObject()->activeSelf()) << "not before its moment";
    to(1.05);
    EXPECT_TRUE(orb->gameObject()->activeSelf());
    EXPECT_NEAR(orb->localPosition().y, 90, 1e-3f);
    EXPECT_GE(orb->localPosition().x, 120 - 1e-3f);
    EXPECT_LT(orb->localPosition().x, 180) << "on its way";
    to(2.05);
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const engine::Vector3 place = family211::SP_211098::EndPlace(static_cast<int>(k));
        EXPECT_NEAR((play->ends[k]->transform()->localPosition() - place).magnitude(), 0, 1e-3f) << "still";
    }
    // From the lightning's moment: each end between its shifted place and its swing's far side, reaching
    // both within its first two legs.
    std::vector<float> low(3, 1e9f), high(3, -1e9f);
    for (int frame = 0; frame < 66; ++frame) {
        RunSeconds(1.0 / 60);
        for (size_t k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], y(k));
            high[k] = std::max(high[k], y(k));
        }
    }
    // The orb has drifted on, shrunk and sunk by then.
    EXPECT_NEAR(orb->localPosition().x, 180, 1e-2f);
    EXPECT_NEAR(orb->localPosition().y, 60, 1e-2f);
    EXPECT_NEAR(orb->localScale().x, 0.7f, 1e-3f);
    ASSERT_EQ(play->legs.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GE(play->legs[k], 0.2f);
        EXPECT_LE(play->legs[k], 0.5f);
        const float from = family211::SP_211098::EndPlace(static_cast<int>(k)).y;
        const float swing = family211::SP_211098::Swing(static_cast<int>(k));
        EXPECT_NEAR(std::min(low[k], high[k]), from - std::abs(swing) * 0.5f, 5) << "down to half its swing";
        EXPECT_NEAR(std::max(low[k], high[k]), from + std::abs(swing) * 0.5f, 5) << "up to half its swing";
    }
    EXPECT_NE(play->legs[0], play->legs[1]) << "each end draws its own leg";
    ASSERT_TRUE(RunUntil([&] { return done; }, 15));
    RunSeconds(0.2);
    EXPECT_EQ(PlayObject(), nullptr);
    EXPECT_EQ(Part("LightningEnd"), nullptr) << "nothing left on the field";
    engine::Destroy(logic);
    RunSeconds(0.1);
}

}  // namespace

namespace {

// 211066's four chains bind its target a second before the beam, 1 s into the clip: each flies in from
// behind and above to its own place (ahead or behind the caster, above or below), shows its orb, then its
// line and its end piece at the target, layered over or under the caster by its turn. Their lines share one
// material, which scrolls on real time from the beam's moment (2 s in) until just after the callbacks; the
// beam's core shows with the hit half a second after the beam. Nothing of the chains is left once the play
// ends.
TEST_F(PlayChildren211Test, TheChainsBindTheTargetAndTheBeamScrollsTheirMaterial) {
    using family211::SP_211066;
    foes[0]->transform()->SetLocalPosition({400, 50, 0});
    Reset();
    bool done = false;
    TableSkillInfo* logic = StartToClip(211066, {foes[0]}, false, &done);
    ASSERT_NE(logic, nullptr);
    const double clip = engine::Time::time();
    // Runs on to `t` seconds after the clip started.
    const auto to = [&](double t) { RunSeconds(t - (engine::Time::time() - clip)); };
    auto* play = dynamic_cast<SP_211066*>(caster->GetComponentInChildren<SkillPlayBG>());
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(play->chainPool.size(), 4u);
    ASSERT_NE(play->chainMaterial, nullptr);
    const engine::SkeletonAnimation* sk = skillunit::SkeletonOf(caster);
    ASSERT_NE(sk, nullptr);
    const auto part = [&](size_t k, int index) {
        return play->chainPool[k]->transform()->GetChild(index)->gameObject();
    };
    const auto line = [&](size_t k) {
        return part(k, SP_211066::kLine)->GetComponent<engine::LineRenderer>();
    };
    // The beam's child 1, which holds "add/Cylinder".
    ASSERT_GT(play->transform()->GetChild(0)->childCount(), 1);
    engine::Transform* core = play->transform()->GetChild(0)->GetChild(1);
    ASSERT_NE(core->Find("add/Cylinder"), nullptr);
    const auto offset = [&] {
        return play->chainMaterial->GetTextureTransform(engine::Material::kMainTexture);
    };

    to(0.95);
    for (size_t k = 0; k < 4; ++k)
        EXPECT_FALSE(play->chainPool[k]->activeSelf()) << "not with the clip " << k;
    to(1.1);
    EXPECT_FALSE(play->Scrolling()) << "not before the beam";
    EXPECT_FALSE(core->gameObject()->activeSelf());
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        engine::GameObject* chain = play->chainPool[k].get();
        EXPECT_TRUE(chain->activeSelf());
        EXPECT_NEAR(chain->transform()->localScale().x, 1.5f, 1e-4f);
        const engine::Vector3 place = SP_211066::ChainPlace(static_cast<int>(k));
        const engine::Vector3 at = chain->transform()->localPosition();
        EXPECT_LT(at.x, place.x - 1) << "coming from behind";
        EXPECT_GT(at.y, place.y + 100) << "and from above";
        for (int p : {SP_211066::kOrb, SP_211066::kLine, SP_211066::kEnd})
            EXPECT_FALSE(part(k, p)->activeSelf()) << p;
        ASSERT_NE(line(k), nullptr);
        EXPECT_EQ(line(k)->material, play->chainMaterial) << "one material for the four";
        EXPECT_NEAR(line(k)->widthMultiplier, 0.05f, 1e-4f);
        EXPECT_EQ(line(k)->sortingOrder, sk->sortingOrder + SP_211066::ChainOrder(static_cast<int>(k)));
        const auto* orb = part(k, SP_211066::kOrb)->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(orb, nullptr);
        EXPECT_EQ(orb->renderer.sortingOrder, sk->sortingOrder + SP_211066::ChainOrder(static_cast<int>(k)));
    }
    to(1.95);
    EXPECT_FALSE(play->Scrolling()) << "not before the beam";
    to(2.05);
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(part(k, SP_211066::kOrb)->activeSelf());
        EXPECT_FALSE(part(k, SP_211066::kLine)->activeSelf());
    }
    EXPECT_TRUE(play->Scrolling()) << "from the beam's moment";
    const float from = offset().offsetX;
    const double real = engine::Time::unscaledTime();
    to(2.15);
    EXPECT_NEAR(offset().offsetX - from, 5 * (engine::Time::unscaledTime() - real), 1e-3);
    to(2.45);
    EXPECT_FALSE(core->gameObject()->activeSelf()) << "the core waits for the hit";
    to(2.55);
    EXPECT_TRUE(core->gameObject()->activeSelf()) << "with the hit";
    const auto* cylinder = core->Find("add/Cylinder")->gameObject()->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(cylinder, nullptr);
    EXPECT_FLOAT_EQ(cylinder->main.startRotationYMultiplier, 1) << "a player caster's side";
    const float targetX = foes[0]->transform()->position().x;
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        engine::GameObject* end = part(k, SP_211066::kEnd);
        EXPECT_TRUE(part(k, SP_211066::kLine)->activeSelf());
        EXPECT_TRUE(end->activeSelf());
        EXPECT_NEAR(end->transform()->position().x, targetX, 30) << "at the target, swaying with its chain";
        ASSERT_EQ(line(k)->positionCount(), 2);
        EXPECT_NEAR((line(k)->GetPosition(1) - end->transform()->position()).magnitude(), 0, 30);
    }
    // The scroll stops 0.1 s after the callbacks, back at (0, 0).
    ASSERT_TRUE(RunUntil([&] { return !play->Scrolling(); }, 3));
    EXPECT_NEAR(engine::Time::time() - clip, 4.6 + 0.1, 0.05);
    EXPECT_EQ(offset(), engine::TextureTransform{});
    ASSERT_TRUE(RunUntil([&] { return done; }, 15));
    RunSeconds(0.2);
    EXPECT_EQ(PlayObject(), nullptr);
    EXPECT_EQ(Part("Drone"), nullptr) << "nothing left on the field";
    engine::Destroy(logic);
    RunSeconds(0.1);
}

// A main skill's 211096 zooms in as its charges set off and out with their rumble, which waits a tenth of a
// second more for every charge: 1.4 s into the clip with one, 1.5 s with two.
TEST_F(PlayChildren211Test, TheChargesCameraWaitsForEveryCharge) {
    for (size_t struck : {1u, 2u}) {
        SCOPED_TRACE(struck);
        Reset();
        bool done = false;
        std::vector<BattleUnitCtr*> targets(foes.begin(), foes.begin() + static_cast<std::ptrdiff_t>(struck));
        TableSkillInfo* logic = StartToClip(211096, targets, true, &done);
        ASSERT_NE(logic, nullptr);
        const double clip = engine::Time::time();
        // On the play's clock, which runs at the battle's speed.
        const auto to = [&](double t) {
            while (engine::Time::time() - clip < t)
                Step();
        };
        const double out = 1.3 + 0.1 * static_cast<double>(struck);
        to(0.75);
        const float before = camera->orthographicSize;
        to(1.0);
        EXPECT_GT(std::abs(camera->orthographicSize - before), 1e-3) << "zooming in as the charges set off";
        to(out - 0.08);
        const float in = camera->orthographicSize;
        to(out - 0.02);
        EXPECT_NEAR(camera->orthographicSize, in, 1e-4) << "held until the rumble";
        to(out + 0.05);
        EXPECT_GT(std::abs(camera->orthographicSize - in), 1e-3) << "out with the rumble";
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        SettleAndRemove(logic);
    }
}

// On either side, 211096's charges stand 225 ahead of the caster toward its facing, each 90 over its own
// target, once they have flown in; as the volleys begin, a main skill's camera moves 100 toward the
// player's side's front, whichever side casts.
TEST_F(PlayChildren211Test, TheChargesStandAheadOfTheCasterAndTheCameraMovesOneWay) {
    BattleUnitCtr* foe = foes[0];
    Figure(foe, {{"Ready", 0.3f, {}}, {"Skill", 1.0f, {{"Skill1", 0.3f}}}, {"Idle", 1, {}}});
    struct Case {
        BattleUnitCtr* caster;
        std::vector<BattleUnitCtr*> targets;
        float side;
    };
    // The enemy first, before any use has struck it.
    const Case cases[] = {{foe, {allies[1], allies[2]}, -1}, {caster, {foes[0], foes[1]}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caster->gameObject()->name());
        Reset();
        r_skill* skill = Skill(211096);
        auto* logic = dynamic_cast<TableSkillInfo*>(c.caster->gameObject()->AddComponent("A_211096Skill"));
        ASSERT_NE(logic, nullptr);
        logic->Init(c.caster, skill, skill->levels, 1, true);
        c.caster->skAni->SetAnimation(0, "Idle", true);
        bool done = false;
        logic->StartCoroutine(Drive(logic, c.targets, &done));
        ASSERT_TRUE(
            RunUntil([&] { return std::string(c.caster->skAni->state()->CurrentName(0)) == "Skill"; }, 5));
        auto* play = c.caster->GetComponentInChildren<SkillPlayBG>();
        ASSERT_NE(play, nullptr);
        const double clip = engine::Time::time();
        // On the play's clock, which runs at the battle's speed.
        const auto to = [&](double t) {
            while (engine::Time::time() - clip < t)
                Step();
        };
        to(1.45);  // both in (the second by 1.4 s), not yet rumbling
        ASSERT_GE(play->effectPool.size(), c.targets.size());
        for (size_t i = 0; i < c.targets.size(); ++i) {
            SCOPED_TRACE(i);
            const engine::Vector3 at = play->effectPool[i]->transform()->position();
            EXPECT_NEAR(at.x, play->transform()->position().x + 225 * c.side, 1e-2f);
            EXPECT_NEAR(at.y, c.targets[i]->transform()->position().y + 90, 1e-2f);
        }
        const double volleys = 2.3 + 0.1 * static_cast<double>(c.targets.size());
        to(volleys - 0.02);
        const float from = camera->transform()->localPosition().x;
        to(volleys + 0.35);
        // The shake that starts with it swings less than half the move.
        EXPECT_GT(camera->transform()->localPosition().x - from, 50);
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        SettleAndRemove(logic);
    }
}

// A main skill's 211050 zooms beside the caster as its projectiles set off, 0.35 s into the clip, over
// half their flights' time: 0.5 s for one projectile, 0.65 s for three. With its callbacks the camera zooms
// out over 0.3 s and the caster's appear routine runs (its hp bar's 0.3 s of real time); the use ends then.
TEST_F(PlayChildren211Test, TheProjectilesZoomLastsHalfTheirFlights) {
    foes.push_back(Unit("foe2", UnitSide::NPC, {.position = 2}));
    for (BattleUnitCtr* foe : foes)
        foe->unit.max_hp = 1e7f;  // standing for the callbacks
    RememberRatios();
    engine::GameObject* bar = engine::GameObject::Create("hp_Bar", caster->transform());
    bar->AddComponent<engine::UIPanel>();
    caster->hpBarPanel = bar;
    for (size_t struck : {1u, 3u}) {
        SCOPED_TRACE(struck);
        Reset();
        bool done = false;
        std::vector<BattleUnitCtr*> targets(foes.begin(), foes.begin() + static_cast<std::ptrdiff_t>(struck));
        TableSkillInfo* logic = StartToClip(211050, targets, true, &done);
        ASSERT_NE(logic, nullptr);
        const double clip = engine::Time::time();
        // On the play's clock, which runs at the battle's speed.
        const auto to = [&](double t) {
            while (engine::Time::time() - clip < t)
                Step(1, 0.001);
        };
        const double seconds = (0.85 + 0.15 * static_cast<double>(struck)) * 0.5;
        to(0.35);
        const float from = camera->transform()->localPosition().x;
        to(0.35 + 0.4);
        const float share = engine::EaseValue(engine::Ease::OutQuad, static_cast<float>(0.4 / seconds));
        EXPECT_NEAR(camera->transform()->localPosition().x, from + (45 - from) * share, 1);
        ASSERT_TRUE(RunUntil([&] { return Held(targets[0], "B_Poison") > 0; }, 5));
        const float called = engine::Time::unscaledTime();
        ASSERT_TRUE(RunUntil([&] { return PlayObject() == nullptr; }, 5));
        EXPECT_NEAR(engine::Time::unscaledTime() - called, 0.3, 2.5 / 60)
            << "gone once the caster has appeared";
        EXPECT_NEAR(camera->orthographicSize, 1, 1e-3) << "zoomed out by then";
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        SettleAndRemove(logic);
    }
    caster->hpBarPanel = nullptr;
    engine::Destroy(bar);
}

// The plays whose courses run long before their strikes: on the virtual clock from the clip's start, the
// moment each hit deals its share to each target, the moment the callbacks bring the skill's effect and
// the moment the play's object is gone, with nothing of it left on the field. 211066 strikes 2.5 s in,
// three times 0.7 s apart, after its chains (1 s) and its beam (2 s). 211096's charges set off 0.8 s in,
// a tenth apart, fly for half a second and rumble for a second: its ten volleys 0.2 s apart begin 2.3 s
// in and a tenth later for every charge, the callbacks 0.2 s after the tenth; the charges leave a tenth
// apart and the play ends a second after the last has gone. 211084's drawn volleys spread over 1.2 s from
// 3.1 s in, after its summons have come out, run and attacked. 211048 deals nothing: its marks show
// 0.25 s in, their callbacks 1.3 s later, and it ends 3.25 s in. 211050's projectiles set off 0.35 s in
// and fly 0.85 s, each 0.15 s longer than the one before; the callbacks come a second after the flights'
// 0.85 s and 0.15 s for every projectile, and the play ends with them. 211099 deals nothing: its main
// effect shows 1.3 s in, the hits and the callbacks 0.5 s later, and it ends a second after them. 211097's
// buffs show on its allies with their callbacks 0.65 s in; it ends 2 s later. 211098's five volleys
// come 0.2 s apart from 2.1 s in, with its lightning, the callbacks 0.2 s after the fifth. The shorter
// plays of one step: 211049's barriers and their callbacks 0.9 s in, the end a second later; 211052's cast
// 1.45 s in and its heal 1.5 s in, the end 4 s in; 211053's cast 1.45 s in, its marks' callbacks 1.5 s in,
// the end 3 s in; 211063's buff 0.15 s in, its callbacks a second later, the end 2.35 s in; 211069's
// target effects with their callbacks 0.7 s in, the end 2.7 s in; 211077's status effects 0.2 s in, their
// callbacks 0.7 s in, the end 2.7 s in; 211081's cast 0.5 s in, its hits 1.7 s in, the end 3.2 s in;
// 211083's buffs 0.7 s in, their callbacks 1.2 s in, the end 3.2 s in; 211095's heal effect and callbacks
// 0.95 s in, the end 2.45 s in. 211071's shots set off 0.8 s in and strike 1.8 s in; it ends 3 s in.
// 211062's slashes show 1.6 s and 2.6 s in and strike 0.2 s later each. 211070's slash shows 0.8 s in, its
// ten volleys come 0.2 s apart from 1.6 s in, the callbacks a second after the tenth's wait. 211075's
// figures show 0.15 s in, the callbacks 2 s later, the end 3.15 s in. 211079's strike effect shows 0.3 s
// in; from 1.3 s each target in turn, 0.05 s after the one before, takes five hits 0.3 s apart and its
// callback 0.3 s after its fifth; it ends 3.3 s in. 211080's slash shows 1.2 s in and strikes 1.85 s and
// 3 s in; the callbacks and the end come a second later.
// 211082 dashes, shows its blasts 1.5 s and 2.5 s in and strikes ten volleys 0.17 s apart from 2.6 s in,
// its targets sharing each volley's first 0.12 s; the callbacks 0.05 s after the tenth volley's share.
// 211085's hits show on their targets from 0.7 s in, a tenth apart, and strike 0.4 s later, each target's
// callbacks with its hit; the end a second after the last hit's tenth. 211086's cast effect shows a second
// in, each target's hit half a second later and a tenth after the one before's, its ten hits 0.3 s apart
// from 0.1 s after that; the callbacks 3 s after the last target's hit has shown, the end with them.
// 211087's creatures show 0.8 s in and land 2.6 s in, a tenth apart, each with its target's callbacks; the
// end 2.8 s in. 211094 dashes and slashes 0.8, 1.3 and 1.7 s in, the callbacks with the last.
TEST_F(PlayChildren211Test, TheLongCoursesStrikeAtTheirSteps) {
    struct Case {
        int id;
        size_t struck;       // the first foes struck
        double first;        // the first hit's moment
        double gap;          // between hits; drawn plays: the span the drawn volleys spread over
        int count;           // the hits each target takes; 0: drawn; < 0: none (the play only shows)
        const char* effect;  // what the callbacks leave on each target; none: not looked at
        double callbacks;
        std::optional<double> gone;  // the play's object gone; none: after a staged way back
        const char* part;            // a staged part of the play's, first shown at `shown`
        double shown;
        double apart = 0;                   // each further target struck that much later
        bool onAllies = false;              // the caster's teammates are the targets
        bool calledApart = false;           // each further target's callback `apart` later too
        std::vector<double> moments = {};   // the hits' own moments, where they are not evenly spaced
        std::optional<double> healed = {};  // the first target healed then
    };
    const Case cases[] = {
        {211066, 1, 2.5, 0.7, 3, "B_Active_211066", 4.6, std::nullopt, "Beam", 2.0},
        {211096, 1, 2.4, 0.2, 10, "B_Active_211096", 4.4, 5.5, "Drone", 0.8},
        {211096, 2, 2.5, 0.2, 10, "B_Active_211096", 4.5, 5.7, "Drone", 0.8},
        {211084, 2, 3.1, 1.2, 0, nullptr, 0, std::nullopt, "Creature1", 0.2},
        {211082, 3, 2.6, 0.17, 10, "B_Active_211082", 4.3, std::nullopt, "CasterEffect", 1.5, 0.04},
        {211082, 1, 2.6, 0.17, 10, "B_Active_211082", 4.3, std::nullopt, "FrontEffect", 2.5},
        {211085, 3, 1.1, 0, 1, "B_Active_211085", 1.1, 2.4, "TargetEffect", 0.7, 0.1},
        {211085, 1, 1.1, 0, 1, "B_Active_211085", 1.1, 2.2, "CasterEffect", 0.3},
        {211086, 3, 1.6, 0.3, 10, "B_Poison", 4.8, 4.8, "Sky", 1.0, 0.1},
        {211086, 1, 1.6, 0.3, 10, "B_Poison", 4.6, 4.6, "Hit", 1.5},
        {211087, 2, 2.6, 0, 1, "B_Active_211087", 2.6, 2.8, "Leaper", 0.8, 0.1},
        {211094,
         1,
         0,
         0,
         3,
         "B_Active_211094",
         1.7,
         std::nullopt,
         "Slash2",
         1.3,
         0,
         false,
         false,
         {0.8, 1.3, 1.7}},
        {211048, 2, 0, 0, -1, "B_Active_211048_A", 1.55, 3.25, "Mark", 0.25},
        {211050, 1, 1.2, 0, 1, "B_Poison", 2.35, 2.35, "Hit", 0.35},
        {211050, 3, 1.2, 0, 1, "B_Poison", 2.65, 2.65, "Hit", 0.35, 0.15},
        {211099, 2, 0, 0, -1, "B_Active_211099", 1.8, 2.8, "MainEffect", 1.3},
        {211099, 2, 0, 0, -1, "B_Active_211099", 1.8, 2.8, "HitEffect", 1.8},
        {211097, 2, 0, 0, -1, "B_Active_211097", 0.65, 2.65, "BuffEffect", 0.65, 0, true},
        {211098, 2, 2.1, 0.2, 5, "B_Active_211098", 3.1, std::nullopt, "Lightning", 2.1},
        {211049, 2, 0, 0, -1, "B_Barrier", 0.9, 1.9, "Hit", 0.9, 0, true},
        {211052, 1, 0, 0, -1, nullptr, 0, 4.0, "Cast", 1.45, 0, true},
        {211052, 1, 0, 0, -1, nullptr, 0, 4.0, "Hit", 1.5, 0, true},
        {211053, 2, 0, 0, -1, "B_ProtectStatDown", 1.5, 3.0, "CastEffect", 1.45, 0, true},
        {211055, 1, 0, 0, -1, "B_EvasionUp", 0.45, 2.95, "Aura", 0.45, 0, true},
        {211056, 1, 2.6, 0, 1, "B_Active_211056", 2.6, 4.6, "Runner", 2.4},
        {211056, 1, 2.6, 0, 1, "B_Active_211056", 2.6, 4.6, "Cast", 0.6},
        {211057, 1, 0, 0, -1, "B_SpeedUp", 1.6, 2.2, "Burst", 0.4, 0, true},
        {211057, 1, 0, 0, -1, "B_SpeedUp", 1.6, 2.2, "BuffEffect", 1.6, 0, true},
        {211059, 2, 0, 0, -1, "B_AttackUp", 0.6, 2.1, "Aura", 0.6, 0, true},
        {211060, 2, 0.7, 0.2, 8, "B_Active_211060", 2.3, 2.8, "Aura", 0.7},
        {211061, 2, 0, 0, -1, "B_DeffenceDown", 1.1, 2.1, "Aura", 0.6},
        {211062, 2, 1.8, 1.0, 2, nullptr, 0, std::nullopt, "Wave1", 1.6},
        {211062, 2, 1.8, 1.0, 2, nullptr, 0, std::nullopt, "Wave2", 2.6},
        {211063, 1, 0, 0, -1, "B_AttackUp", 1.15, 2.35, "BuffEffect", 0.15, 0, true},
        {211065, 2, 0, 0, -1, "B_Active_211065", 2.0, 5.0, "FieldEffect", 1.0},
        {211069, 2, 0, 0, -1, "B_Active_211069_A", 0.7, 2.7, "TargetEffect", 0.7},
        {211070, 2, 1.6, 0.2, 10, "B_Active_211070_A", 4.6, std::nullopt, "Aura", 0.8},
        {211075, 1, 0, 0, -1, "B_MagicDeffenceDown", 2.15, 3.15, "TargetEffect", 0.15},
        {211077, 2, 0, 0, -1, "B_Active_211077", 0.7, 2.7, "TargetEffect", 0.2, 0, true},
        {211079, 3, 1.3, 0.3, 5, "B_Active_211079", 2.8, 3.3, "StrikeEffect", 0.3, 0.05, false, true},
        {211080, 1, 1.85, 1.15, 2, nullptr, 0, 4.0, "SlashEffect", 1.2},
        {211081, 2, 1.7, 0, 1, "B_Active_211081", 1.7, 3.2, "CastEffect", 0.5},
        {211071, 2, 1.8, 0, 1, "B_Active_211071", 1.8, 3.0, "Shot", 0.8},
        {211083, 2, 0, 0, -1, "B_Active_211083", 1.2, 3.2, "Mark", 0.7, 0, true},
        {211095, 1, 0, 0, -1, "B_Active_211095", 0.95, 2.45, "HealEffect", 0.95, 0, true},
        {211034,
         1,
         0,
         0,
         10,
         "B_Active_211034",
         1.7,
         std::nullopt,
         "SideEffect",
         0.2,
         0,
         false,
         false,
         {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.7}},
        {211035, 1, 0, 0, -1, "B_Active_211035", 1.4, 2.0, "Bolt", 0.8},
        {211036, 1, 0, 0, -1, "B_Active_211036_A", 0.23, 1.93, "Opening", 0.83, 0, true},
        {211037, 2, 0, 0, -1, "B_ProtectDebuff", 0.9, 1.5, "AllyEffect", 0.9, 0, true},
        {211038, 2, 0, 0, -1, nullptr, 0, 1.8, "Hit", 0.3, 0, true},
        {211039, 1, 0, 0, -1, "B_SpeedUp", 0.6, 1.8, "AllyEffect", 0.3, 0, true},
        // Its two hits at 3.75 s fall in one frame.
        {211040,
         1,
         0,
         0,
         4,
         "B_Active_211040",
         3.85,
         std::nullopt,
         "Effect1",
         0.75,
         0,
         false,
         false,
         {2.6, 3.2, 3.75, 3.85}},
        {211041, 2, 0, 0, -1, "B_AttackUp", 1.2, 2.3, "TargetEffect", 0.8, 0, true},
        {211042, 2, 2.125, 0.2, 5, "B_Active_211042", 3.125, std::nullopt, "TargetMark", 2.0, 0.05, false,
         true},
        {211043, 2, 0, 0, -1, "B_MagicDeffenceDown", 1.4, 2.4, "FieldEffect", 1.0},
        {211044, 2, 0, 0, -1, "B_HealOverTime", 1.26, 4.96, "CasterEffect", 0.56, 0, true},
        {211045, 2, 0, 0, -1, "B_Barrier", 0.9, 1.9, "ShieldFigure", 0.4, 0, true},
        {211047, 2, 0, 0, -1, "B_AttackUp", 0.8, 1.3, "TargetEffect", 0.5, 0, true},
        {211051, 2, 0, 0, -1, "B_Active_211051", 0.4, 1.9, "TargetEffect", 0.4, 0, true},
        {211067, 1, 0, 0, -1, "B_Active_211067", 0.95, 3.1, "DroneHolder", 0.95, 0, true},
        {211068, 1, 2.4, 0, 1, "B_Active_211068", 2.4, 2.9, "CastSlash", 1.6},
        {211073, 1, 0, 0, -1, "B_Barrier", 0.15, 1.15, "Shield", 0.15, 0, true},
        {211078, 1, 0.7, 0.1, 5, "B_Active_211078", 1.2, std::nullopt, "AuraEffect", 0},
        {211072, 2, 0, 0, -1, nullptr, 0, 1.65, "CasterEffect", 0.15, 0, true, false, {}, 0.15},
        {211074, 1, 1.7, 0, 1, "B_Active_211074", 1.7, 3.7, "Figure", 0.4},
        {211076, 2, 0, 0, -1, nullptr, 0, 2.8, "FieldEffect", 0.2, 0, true, false, {}, 0.3},
        {211088, 2, 0, 0, -1, nullptr, 0, 2.3, "Landing", 1.0},
        {211088, 2, 0, 0, -1, nullptr, 0, 2.3, "DropEffect", 0.8},
        {211089, 1, 0, 0, -1, "B_Active_211089", 1.0, 2.3, "Landing", 1.0, 0, true, false, {}, 1.0},
        {211090, 1, 1.45, 0.2, 2, "B_Paralysis", 1.45, 2.35, "Projectile", 0.85},
        {211091, 2, 0, 0, -1, "B_AttackUp", 0.3, 1.8, "Cast", 0.2, 0, true},
        {211092, 1, 0.9, 0.2, 3, "B_Active_211092", 0.9, 2.0, "StrikeEffect", 0.9},
        {211093, 1, 0, 0, -1, "B_SpeedUp", 1.2, 2.2, "CastEffect", 0.1, 0, true},
    };
    constexpr double kFrame = 1.0 / 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " on " << c.struck);
        // Enough hit points for every hit to land on a standing target.
        while (foes.size() < c.struck)
            foes.push_back(Unit("foe" + std::to_string(foes.size()), UnitSide::NPC,
                                {.position = static_cast<int>(foes.size())}));
        for (BattleUnitCtr* foe : foes)
            foe->unit.max_hp = 1e7f;
        RememberRatios();
        Reset();
        const std::vector<BattleUnitCtr*>& side =
            c.onAllies ? std::vector<BattleUnitCtr*>(allies.begin() + 1, allies.end()) : foes;
        ASSERT_GE(side.size(), c.struck);
        std::vector<BattleUnitCtr*> targets(side.begin(),
                                            side.begin() + static_cast<std::ptrdiff_t>(c.struck));
        bool done = false;
        TableSkillInfo* logic = StartToClip(c.id, targets, false, &done);
        ASSERT_NE(logic, nullptr);
        const double clip = engine::Time::time();
        std::vector<std::vector<double>> hits(targets.size());
        // Room for a heal.
        if (c.healed)
            targets[0]->unit.hp = targets[0]->unit.max_hp / 2;
        std::vector<float> hp;
        for (BattleUnitCtr* t : targets)
            hp.push_back(t->unit.hp);
        std::optional<double> called, gone, shown, healed;
        std::vector<std::optional<double>> calledOn(targets.size());
        while (!done && engine::Time::time() - clip < 15) {
            Step();
            const double now = engine::Time::time() - clip;
            if (engine::GameObject* part = shown ? nullptr : Part(c.part); part && part->activeInHierarchy())
                shown = now;
            for (size_t i = 0; i < targets.size(); ++i) {
                if (targets[i]->unit.hp < hp[i])
                    hits[i].push_back(now);
                if (!healed && i == 0 && targets[i]->unit.hp > hp[i])
                    healed = now;
                hp[i] = targets[i]->unit.hp;
            }
            if (!called && c.effect && Held(targets[0], c.effect) > 0)
                called = now;
            for (size_t i = 0; i < targets.size(); ++i)
                if (!calledOn[i] && c.effect && Held(targets[i], c.effect) > 0)
                    calledOn[i] = now;
            if (!gone && PlayObject() == nullptr)
                gone = now;
        }
        ASSERT_TRUE(done);
        ASSERT_TRUE(shown.has_value()) << c.part;
        EXPECT_NEAR(*shown, c.shown, 1.5 * kFrame) << c.part;
        const size_t count = c.count > 0 ? static_cast<size_t>(c.count) : c.count < 0 ? 0 : hits[0].size();
        const double gap = c.count > 0 ? c.gap : c.gap / static_cast<double>(count);
        for (size_t i = 0; i < targets.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(hits[i].size(), count);
            for (size_t h = 0; h < count; ++h) {
                const double at =
                    h < c.moments.size() ? c.moments[h] : c.first + gap * static_cast<double>(h);
                EXPECT_NEAR(hits[i][h], at + c.apart * static_cast<double>(i), 1.5 * kFrame) << "hit " << h;
            }
        }
        if (c.effect) {
            ASSERT_TRUE(called.has_value());
            EXPECT_NEAR(*called, c.callbacks, 1.5 * kFrame);
            for (BattleUnitCtr* t : targets)
                EXPECT_EQ(Held(t, c.effect), 1) << t->gameObject()->name();
            for (size_t i = 0; c.calledApart && i < targets.size(); ++i) {
                ASSERT_TRUE(calledOn[i].has_value()) << i;
                EXPECT_NEAR(*calledOn[i], c.callbacks + c.apart * static_cast<double>(i), 1.5 * kFrame) << i;
            }
        }
        if (c.healed) {
            ASSERT_TRUE(healed.has_value());
            EXPECT_NEAR(*healed, *c.healed, 1.5 * kFrame);
        }
        ASSERT_TRUE(gone.has_value());
        if (c.gone) {
            EXPECT_NEAR(*gone, *c.gone, 2.5 * kFrame);
        }
        RunSeconds(0.2);
        EXPECT_EQ(PlayObject(), nullptr);
        std::function<int(engine::Transform*)> left = [&](engine::Transform* t) {
            int n = 0;
            for (int k = 0; k < t->childCount(); ++k) {
                engine::GameObject* g = t->GetChild(k)->gameObject();
                n += (g->name().find("PF_BS_Skill") != std::string::npos && !g->destroyPending()) +
                     left(g->transform());
            }
            return n;
        };
        for (BattleUnitCtr* u : Everyone())
            EXPECT_EQ(left(u->transform()), 0) << "nothing left on " << u->gameObject()->name();
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 211054's three slash stages show 0.8 s, 1.05 s and 1.45 s into the clip, each starting a run of volleys
// 0.2 s apart, (N + 1) / 2 - 1, N / 2 and one of them: each target takes its N drawn full hits at the
// moments of N's row, every target at once.
TEST_F(PlayChildren211Test, TheLeapsStagesStrikeInTheirRuns) {
    const std::vector<double> moments[] = {
        {1.05, 1.45},                  // N = 2: the first stage strikes nothing
        {0.8, 1.05, 1.45},             // 3
        {0.8, 1.05, 1.25, 1.45},       // 4
        {0.8, 1.0, 1.05, 1.25, 1.45},  // 5
    };
    const std::pair<const char*, double> stages[] = {{"Slash_0", 0.8}, {"Slash_1", 1.05}, {"Slash_2", 1.45}};
    constexpr double kFrame = 1.0 / 60;
    for (BattleUnitCtr* foe : foes)
        foe->unit.max_hp = 1e7f;
    RememberRatios();
    bool seen[4] = {};
    for (int use = 0; use < 40 && !(seen[0] && seen[1] && seen[2] && seen[3]); ++use) {
        Reset();
        bool done = false;
        TableSkillInfo* logic = StartToClip(211054, foes, false, &done);
        ASSERT_NE(logic, nullptr);
        const double clip = engine::Time::time();
        auto* play = caster->GetComponentInChildren<family211::SP_211054>();
        ASSERT_NE(play, nullptr);
        const int n = play->drawnHits;
        ASSERT_GE(n, 2);
        ASSERT_LE(n, 5);
        SCOPED_TRACE(testing::Message() << "N = " << n);
        seen[n - 2] = true;
        std::vector<std::vector<double>> hits(foes.size());
        std::vector<float> hp;
        for (BattleUnitCtr* t : foes)
            hp.push_back(t->unit.hp);
        std::vector<std::optional<double>> shown(3);
        while (!done && engine::Time::time() - clip < 10) {
            Step();
            const double now = engine::Time::time() - clip;
            for (size_t k = 0; k < 3; ++k)
                if (engine::GameObject* part = shown[k] ? nullptr : Part(stages[k].first);
                    part && part->activeInHierarchy())
                    shown[k] = now;
            for (size_t i = 0; i < foes.size(); ++i) {
                if (foes[i]->unit.hp < hp[i])
                    hits[i].push_back(now);
                hp[i] = foes[i]->unit.hp;
            }
        }
        ASSERT_TRUE(done);
        for (size_t k = 0; k < 3; ++k) {
            ASSERT_TRUE(shown[k].has_value()) << stages[k].first;
            EXPECT_NEAR(*shown[k], stages[k].second, 1.5 * kFrame) << stages[k].first;
        }
        const std::vector<double>& want = moments[n - 2];
        for (size_t i = 0; i < foes.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(hits[i].size(), want.size());
            for (size_t h = 0; h < want.size(); ++h)
                EXPECT_NEAR(hits[i][h], want[h], 1.5 * kFrame) << "hit " << h;
        }
        RunSeconds(0.2);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(seen[k]) << "N = " << k + 2 << " came up";
}

// 211070's targets take their effect with the hits' end, a second after the tenth volley's wait; the
// caster takes its own only once its way back has it at its place again, faded in.
TEST_F(PlayChildren211Test, TheSlashersOwnEffectComesOnceItIsBack) {
    for (BattleUnitCtr* foe : foes)
        foe->unit.max_hp = 1e7f;
    RememberRatios();
    // Its hp bar, whose fade the caster's fade waits for.
    engine::GameObject* bar = engine::GameObject::Create("hp_Bar", caster->transform());
    bar->AddComponent<engine::UIPanel>();
    caster->hpBarPanel = bar;
    Reset();
    bool done = false;
    TableSkillInfo* logic = StartToClip(211070, {foes[0]}, false, &done);
    ASSERT_NE(logic, nullptr);
    const double clip = engine::Time::time();
    std::optional<double> onTarget, onCaster;
    bool away = false;
    while (!done && engine::Time::time() - clip < 12) {
        Step();
        const double now = engine::Time::time() - clip;
        away = away || caster->transform()->localPosition() != engine::Vector3{};
        if (!onTarget && Held(foes[0], "B_Active_211070_A") > 0)
            onTarget = now;
        if (!onCaster && Held(caster, "B_Active_211070_B") > 0) {
            onCaster = now;
            EXPECT_EQ(caster->transform()->localPosition(), engine::Vector3{}) << "at its place";
            EXPECT_FLOAT_EQ(caster->skAni->alpha(), 1) << "faded in";
        }
    }
    ASSERT_TRUE(done);
    EXPECT_TRUE(away) << "it dashed off";
    ASSERT_TRUE(onTarget.has_value());
    ASSERT_TRUE(onCaster.has_value());
    EXPECT_NEAR(*onTarget, 4.6, 1.5 / 60);
    EXPECT_GT(*onCaster, *onTarget + 0.1) << "after its way back";
    RunSeconds(0.2);
    engine::Destroy(logic);
    RunSeconds(0.1);
    caster->hpBarPanel = nullptr;
    engine::Destroy(bar);
}

// 211058's storm shows 0.6 s into the clip and its N drawn waves follow 1.2 s / N apart from 1.2 s / N
// after it, each showing a hit on every target and striking each with a full hit: the last 1.8 s in
// whatever N, every target struck N times.
TEST_F(PlayChildren211Test, TheStormsWavesSpreadOverItsDrawnCount) {
    constexpr double kFrame = 1.0 / 60;
    // Enough hit points for every wave to land on a standing target.
    for (BattleUnitCtr* foe : foes)
        foe->unit.max_hp = 1e7f;
    RememberRatios();
    bool seen[4] = {};
    for (int use = 0; use < 40 && !(seen[0] && seen[1] && seen[2] && seen[3]); ++use) {
        Reset();
        std::vector<float> hp;
        for (BattleUnitCtr* foe : foes)
            hp.push_back(foe->unit.hp);
        std::vector<std::vector<double>> struck(foes.size());
        bool done = false;
        TableSkillInfo* logic = StartToClip(211058, foes, false, &done);
        ASSERT_NE(logic, nullptr);
        const double clip = engine::Time::time();
        auto* play = caster->GetComponentInChildren<family211::SP_211058>();
        ASSERT_NE(play, nullptr);
        const int n = play->drawnHits;
        ASSERT_GE(n, 2);
        ASSERT_LE(n, 5);
        SCOPED_TRACE(testing::Message() << "N = " << n);
        seen[n - 2] = true;
        std::vector<double> waves;
        std::optional<double> storm;
        size_t shownBefore = 0;
        while (!done && engine::Time::time() - clip < 10) {
            Step();
            const double now = engine::Time::time() - clip;
            if (engine::GameObject* part = storm ? nullptr : Part("VolleyField");
                part && part->activeInHierarchy())
                storm = now;
            // The pool goes with the play's object.
            size_t shown = 0;
            if (PlayObject() != nullptr)
                for (const auto& fx : play->effectPool)
                    shown += fx && fx->activeSelf();
            if (shown > shownBefore) {
                EXPECT_EQ(shown, shownBefore + foes.size()) << "every target's at once";
                waves.push_back(now);
            }
            shownBefore = std::max(shownBefore, shown);
            for (size_t i = 0; i < foes.size(); ++i) {
                if (foes[i]->unit.hp < hp[i])
                    struck[i].push_back(now);
                hp[i] = foes[i]->unit.hp;
            }
            if (PlayObject() == nullptr)
                break;
        }
        ASSERT_TRUE(storm.has_value());
        EXPECT_NEAR(*storm, 0.6, 1.5 * kFrame);
        ASSERT_EQ(waves.size(), static_cast<size_t>(n));
        for (size_t i = 0; i < foes.size(); ++i) {
            SCOPED_TRACE(foes[i]->gameObject()->name());
            EXPECT_EQ(struck[i], waves) << "struck once at every wave";
        }
        // A wait of 0.24 s or 0.4 s ends on the frame after it, so each wave may come a frame later than
        // the one before.
        for (int k = 0; k < n; ++k)
            EXPECT_NEAR(waves[static_cast<size_t>(k)], 0.6 + 1.2 * (k + 1) / n, (1.5 + k) * kFrame)
                << "wave " << k;
        ASSERT_TRUE(RunUntil([&] { return done; }, 10));
        RunSeconds(0.2);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(seen[k]) << "N = " << k + 2 << " came up";
}

}  // namespace

namespace {

// The shakes that come with the strikes, on the clip's clock, whether the skill is a main one or not:
// 211094's at each of its three slashes (the last the hardest), 211082's long one as its volleys begin,
// 211087's jolt as each of its creatures lands.
TEST_F(PlayChildren211Test, TheStrikesShakeTheCameraWithThem) {
    using Kind = skillscene::CameraCall::Kind;
    struct Shake {
        double at;
        float size, seconds;
    };
    struct Case {
        int id;
        size_t struck;
        Kind kind;
        std::vector<Shake> shakes;
    };
    const Case cases[] = {
        {211094, 1, Kind::SHAKE, {{0.8, 100, 0.3f}, {1.3, 100, 0.3f}, {1.7, 150, 0.5f}}},
        {211082, 2, Kind::SHAKE, {{2.6, 50, 2}}},
        {211087, 2, Kind::JOLT, {{2.6, 20, 0.15f}, {2.7, 20, 0.15f}}},
        // A jolt at each of the rain's waves, each at its own moment: they do not drift a frame apiece.
        {211034,
         1,
         Kind::JOLT,
         {{0.2, 15, 0.1f},
          {0.3, 15, 0.1f},
          {0.4, 15, 0.1f},
          {0.5, 15, 0.1f},
          {0.6, 15, 0.1f},
          {0.7, 15, 0.1f},
          {0.8, 15, 0.1f},
          {0.9, 15, 0.1f},
          {1.0, 15, 0.1f},
          {1.7, 35, 0.4f}}},
        {211046,
         1,
         Kind::JOLT,
         {{0.48, 15, 0.1f},
          {0.58, 15, 0.1f},
          {0.68, 15, 0.1f},
          {0.78, 15, 0.1f},
          {0.88, 15, 0.1f},
          {0.98, 15, 0.1f},
          {1.08, 15, 0.1f},
          {1.58, 35, 0.4f}}},
        {211040, 1, Kind::SHAKE, {{2.6, 120, 0.3f}, {3.2, 125, 0.3f}, {3.75, 160, 0.5f}}},
        {211090, 1, Kind::SHAKE, {{1.45, 100, 0.2f}, {1.65, 100, 0.2f}}},
        {211092, 1, Kind::SHAKE, {{0.9, 100, 0.2f}, {1.1, 100, 0.2f}, {1.3, 100, 0.2f}}},
        {211056, 1, Kind::JOLT, {{2.6, 30, 0.2f}}},
        {211068, 1, Kind::SHAKE, {{1.6, 5, 0.6f}, {2.4, 45, 0.5f}}},
    };
    struct Seen {
        double at;
        skillscene::CameraCall call;
    };
    std::vector<Seen> seen;
    skillscene::WatchCamera([&seen](const skillscene::CameraCall& call) {
        seen.push_back({engine::Time::time(), call});
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        while (foes.size() < c.struck)
            foes.push_back(Unit("foe" + std::to_string(foes.size()), UnitSide::NPC,
                                {.position = static_cast<int>(foes.size())}));
        for (BattleUnitCtr* foe : foes)
            foe->unit.max_hp = 1e7f;
        RememberRatios();
        Reset();
        // At the battle's own speed, whose frames are not a whole number of the steps' gaps.
        engine::Time::SetTimeScale(1.1f);
        bool done = false;
        TableSkillInfo* logic = StartToClip(
            c.id,
            std::vector<BattleUnitCtr*>(foes.begin(), foes.begin() + static_cast<std::ptrdiff_t>(c.struck)),
            false, &done);
        ASSERT_NE(logic, nullptr);
        const double clip = engine::Time::time();
        seen.clear();
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        std::vector<Seen> shakes;
        for (const Seen& s : seen)
            if (s.call.kind == c.kind)
                shakes.push_back(s);
        ASSERT_EQ(shakes.size(), c.shakes.size());
        for (size_t k = 0; k < shakes.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(shakes[k].at - clip, c.shakes[k].at, 1.5 / 60);
            EXPECT_FLOAT_EQ(shakes[k].call.size, c.shakes[k].size);
            EXPECT_FLOAT_EQ(shakes[k].call.seconds, c.shakes[k].seconds);
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
        engine::Time::SetTimeScale(1);
    }
    skillscene::WatchCamera(nullptr);
}

// A main skill's camera goes home at the play's own step: 211052's 1.5 s after its heal, 211050's and
// 211086's with their callbacks. The end step's zoom out that follows finds it home, even for a caster
// without an hp bar, whose appear routine has nothing to wait for.
TEST_F(PlayChildren211Test, TheCameraGoesHomeAtThePlaysOwnStep) {
    using Kind = skillscene::CameraCall::Kind;
    struct Case {
        int id;
        size_t struck;
        bool onAllies;
        double home;           // the play's own zoom out
        float seconds = 0.3f;  // how long it runs
        bool waited = true;    // the end step comes once it has run (else with a caster's fades alone)
    };
    const Case cases[] = {{211052, 1, true, 3.0},
                          {211050, 1, false, 2.35},
                          {211086, 3, false, 4.8},
                          {211080, 1, false, 4.0, 0.5f, false}};
    struct Seen {
        double at;
        float seconds;
        bool home;
    };
    std::vector<Seen> outs;
    skillscene::WatchCamera([&](const skillscene::CameraCall& call) {
        if (call.kind == Kind::ZOOM_OUT)
            outs.push_back({engine::Time::time(), call.seconds,
                            skillscene::CameraAtRest() && std::abs(camera->orthographicSize - 1) < 1e-3f});
    });
    ASSERT_EQ(caster->hpBarPanel, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        while (foes.size() < c.struck)
            foes.push_back(Unit("foe" + std::to_string(foes.size()), UnitSide::NPC,
                                {.position = static_cast<int>(foes.size())}));
        for (BattleUnitCtr* foe : foes)
            foe->unit.max_hp = 1e7f;
        RememberRatios();
        Reset();
        const std::vector<BattleUnitCtr*>& side =
            c.onAllies ? std::vector<BattleUnitCtr*>(allies.begin() + 1, allies.end()) : foes;
        bool done = false;
        TableSkillInfo* logic = StartToClip(
            c.id,
            std::vector<BattleUnitCtr*>(side.begin(), side.begin() + static_cast<std::ptrdiff_t>(c.struck)),
            true, &done);
        ASSERT_NE(logic, nullptr);
        const double clip = engine::Time::time();
        outs.clear();
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        ASSERT_EQ(outs.size(), 2u) << "the play's own and the end step's";
        EXPECT_NEAR(outs[0].at - clip, c.home, 1.5 / 60);
        EXPECT_FLOAT_EQ(outs[0].seconds, c.seconds);
        EXPECT_FALSE(outs[0].home) << "zoomed in until then";
        EXPECT_FLOAT_EQ(outs[1].seconds, 0.5f);
        if (c.waited) {
            EXPECT_TRUE(outs[1].home) << "the play's zoom out has run its course";
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
        engine::Time::SetTimeScale(1);
    }
    skillscene::WatchCamera(nullptr);
}

// The per-target copies as their plays draw them: 211097's buffs at one and a half times their size over
// each ally, their under-layer just below it; 211098's hits at two and a half times theirs, well over the
// caster whatever their target; 211085's hits over each target, their under-layer below it; 211071's shots
// over the caster as they set off and over their own targets half a second later.
TEST_F(PlayChildren211Test, TheCopiesTakeTheirPlaysScaleAndLayers) {
    for (BattleUnitCtr* foe : foes) {
        Figure(foe, {{"Idle", 1, {}}});  // to draw over
        foe->unit.max_hp = 1e7f;         // standing through every case
    }
    RememberRatios();
    struct Case {
        int id;
        bool onAllies;
        const char* part;  // the first target's copy
        double at;         // seconds after the clip starts it is looked at
        float scale;
        bool overCaster;  // drawn over the caster's order, not its target's
        int over;
        int under = 0;  // its first child's order below its target's; 0: not looked at
    };
    const Case cases[] = {
        {211097, true, "BuffEffect", 0.7, 1.5f, false, 3, 1},
        {211098, false, "HitEffect", 2.15, 2.5f, true, 53},
        {211085, false, "TargetEffect", 0.75, 1, false, 3, 1},
        {211071, false, "Shot", 0.9, 1, true, 3},
        {211071, false, "Shot", 1.35, 1, false, 3},
        {211081, false, "HitEffect", 1.75, 1.5f, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " at " << c.at);
        Reset();
        const std::vector<BattleUnitCtr*> targets = c.onAllies
                                                        ? std::vector<BattleUnitCtr*>{allies[1], allies[2]}
                                                        : std::vector<BattleUnitCtr*>{foes[0], foes[1]};
        // Apart, so the copies' orders tell whose they are.
        skillunit::SetSortingOrder(targets[0], 20);
        skillunit::SetSortingOrder(targets[1], 30);
        ASSERT_EQ(skillunit::SortingOrder(targets[0]), 20);
        ASSERT_NE(skillunit::SortingOrder(caster), 20);
        bool done = false;
        TableSkillInfo* logic = StartToClip(c.id, targets, false, &done);
        ASSERT_NE(logic, nullptr);
        RunSeconds(c.at);
        engine::GameObject* copy = Part(c.part);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_NEAR(copy->transform()->localScale().x, c.scale, 1e-4);
        const auto* particles = copy->GetComponentInChildren<engine::ParticleSystem>(true);
        ASSERT_NE(particles, nullptr);
        const int base = skillunit::SortingOrder(c.overCaster ? caster : targets[0]);
        EXPECT_EQ(particles->renderer.sortingOrder, base + c.over);
        if (c.under) {
            ASSERT_GT(copy->transform()->childCount(), 0);
            const auto* below =
                copy->transform()->GetChild(0)->gameObject()->GetComponentInChildren<engine::ParticleSystem>(
                    true);
            ASSERT_NE(below, nullptr);
            EXPECT_EQ(below->renderer.sortingOrder, skillunit::SortingOrder(targets[0]) - c.under);
        }
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 211069's cast effect springs up 0.2 s into the clip (its first part from nothing, over half a second,
// overshooting) and is the caster's from then on for 3.5 s of real time, past the play's end; 1.5 s after
// the callbacks its particles fade out, their one colour over their lifetime going from opaque white to
// clear over half a second, and stop.
TEST_F(PlayChildren211Test, TheCastEffectSpringsUpAndFadesOutAfterTheCallbacks) {
    Reset();
    bool done = false;
    TableSkillInfo* logic = StartToClip(211069, {foes[0]}, false, &done);
    ASSERT_NE(logic, nullptr);
    const double clip = engine::Time::time();
    const auto to = [&](double t) {
        while (engine::Time::time() - clip < t)
            Step();
    };
    engine::GameObject* object = PlayObject();
    ASSERT_NE(object, nullptr);
    engine::Transform* cast = object->transform()->GetChild(0);
    ASSERT_GT(cast->childCount(), 0);
    engine::Transform* first = cast->GetChild(0);
    auto* particles = first->gameObject()->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    const std::string name = cast->gameObject()->name();
    to(0.3);
    EXPECT_TRUE(cast->gameObject()->activeSelf());
    EXPECT_GT(first->localScale().x, 0.05f);
    EXPECT_LT(first->localScale().x, 0.95f) << "springing up";
    EXPECT_EQ(cast->parent(), caster->transform()) << "the caster's now";
    to(0.75);
    EXPECT_NEAR(first->localScale().x, 1, 1e-3);
    to(2.15);
    EXPECT_FALSE(particles->colorOverLifetime.enabled && particles->colorOverLifetime.start.a < 1)
        << "not yet";
    to(2.45);
    EXPECT_TRUE(particles->colorOverLifetime.enabled);
    EXPECT_GT(particles->colorOverLifetime.start.a, 0.2f);
    EXPECT_LT(particles->colorOverLifetime.start.a, 0.8f);
    EXPECT_FLOAT_EQ(particles->colorOverLifetime.start.a, particles->colorOverLifetime.end.a);
    ASSERT_TRUE(RunUntil([&] { return done; }, 15));
    to(2.8);
    EXPECT_EQ(PlayObject(), nullptr);
    ASSERT_NE(caster->transform()->Find(name), nullptr) << "it outlives the play";
    EXPECT_FLOAT_EQ(particles->colorOverLifetime.start.a, 0);
    EXPECT_FALSE(particles->isEmitting()) << "stopped";
    to(3.85);
    EXPECT_EQ(caster->transform()->Find(name), nullptr) << "gone after its 3.5 s";
    engine::Destroy(logic);
    RunSeconds(0.1);
}

// An enemy caster's 211098 turns its play object for its side: its lightning reaches across the field
// toward the player's side and its orb stands ahead of the caster, as a player's caster's do toward the foes.
TEST_F(PlayChildren211Test, AnEnemyCastersLightningReachesTheOtherSide) {
    BattleUnitCtr* foe = foes[0];
    Figure(foe,
           {{"Ready", 0.3f, {}}, {"Run", 0.5f, {}}, {"Skill", 1.0f, {{"Skill1", 0.3f}}}, {"Idle", 1, {}}});
    for (BattleUnitCtr* by : {caster, foe}) {
        const bool enemy = by == foe;
        SCOPED_TRACE(enemy);
        Reset();
        r_skill* skill = Skill(211098);
        auto* logic = dynamic_cast<TableSkillInfo*>(by->gameObject()->AddComponent("A_211098Skill"));
        ASSERT_NE(logic, nullptr);
        logic->Init(by, skill, skill->levels, 1, false);
        by->skAni->SetAnimation(0, "Idle", true);
        bool done = false;
        logic->StartCoroutine(Drive(logic, {enemy ? allies[1] : foes[1]}, &done));
        ASSERT_TRUE(RunUntil([&] { return std::string(by->skAni->state()->CurrentName(0)) == "Skill"; }, 5));
        auto* play = dynamic_cast<family211::SP_211098*>(by->GetComponentInChildren<SkillPlayBG>());
        ASSERT_NE(play, nullptr);
        ASSERT_EQ(play->ends.size(), 3u);
        const float side = enemy ? -1.0f : 1.0f;
        RunSeconds(1.05);
        engine::Transform* orb = play->transform()->Find("Orb");
        ASSERT_NE(orb, nullptr);
        const float x = play->transform()->position().x;
        EXPECT_GT((orb->position().x - x) * side, 100) << "ahead of the caster";
        EXPECT_GT((play->ends[1]->transform()->position().x - x) * side, 1000) << "across the field";
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

}  // namespace

namespace {

// The per-target effects whose figures carry skeletons of their own: as each target's copy shows there,
// each figure is drawn over (or under) the target by its offset at full alpha and plays its clip from the
// start; the particle parts that wait show their moment later. Nothing is left once the play ends.
TEST_F(PlayChildren211Test, ThePerTargetFiguresPlayTheirClipsOnTheirTargets) {
    foes[0]->transform()->SetLocalPosition({400, 50, 0});
    for (BattleUnitCtr* foe : foes)
        Figure(foe, {{"Idle", 1, {}}});  // to flash
    struct Figure {
        const char* part;
        std::string data;
        int over;  // its order over the target's
        std::string clip;
        float fadesAt = -1;   // >= 0: it fades out over half a second from that long after the copy shows
        float appearsAt = 0;  // > 0: unseen until that long after the copy shows
    };
    struct Later {
        const char* part;
        float at;          // seconds after the copy shows
        bool red = false;  // its target flashes red as it shows
    };
    struct Case {
        int id;
        bool allies;
        std::vector<Figure> figures;
        std::vector<Later> later;
        float outlives = 0;  // > 0: the copies stay on their targets that long after showing, past the play
    };
    const Case cases[] = {
        // The ring shows 0.1 s after the copy, the figure and its particles 0.3 s later, the burst 0.3 s
        // after that.
        {211044,
         true,
         {{"Figure", "BS_Skill_261006_Figure", 1, "Skill", -1, 0.4f}},
         {{"Glow", 0.1f}, {"Effect", 0.4f}, {"Burst", 0.7f}}},
        {211045,
         true,
         {{"ShieldFigure", "BS_Skill_211045_Shield", 1, "Skill"}},
         {{"Particles1", 0.25f}},
         2.9f},
        {211048, false, {{"Mark", "BS_Skill_261048_Mark", 2, "animation", 2.3f}}, {{"Burst", 1.3f, true}}},
        {211075,
         false,
         {{"Figure1", "BS_Skill_261086_Figure", 2, "Idle"},
          {"Figure2", "BS_Skill_261086_Figure", -1, "Idle"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        bool done = false;
        const std::vector<BattleUnitCtr*> targets = c.allies ? std::vector<BattleUnitCtr*>{caster, allies[1]}
                                                             : std::vector<BattleUnitCtr*>{foes[0], foes[1]};
        TableSkillInfo* logic = StartToClip(c.id, targets, false, &done);
        ASSERT_NE(logic, nullptr);
        auto* play = dynamic_cast<family211::FigurePlay*>(caster->GetComponentInChildren<SkillPlayBG>());
        ASSERT_NE(play, nullptr);
        ASSERT_FALSE(play->effectPool.empty());
        engine::GameObject* first = play->effectPool[0].get();
        ASSERT_TRUE(RunUntil([&] { return first->activeSelf(); }, 2));
        const float shownAt = engine::Time::unscaledTime();
        const size_t shown = std::min(targets.size(), play->effectPool.size());
        const auto partOf = [&](size_t i, const char* name) {
            engine::GameObject* copy = play->effectPool[i].get();
            return copy->name().rfind(name, 0) == 0 ? copy->transform() : copy->transform()->FindDeep(name);
        };
        // The parts that wait are hidden, the figures that wait unseen, as the copies show.
        for (size_t i = 0; i < shown; ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(play->effectPool[i]->activeSelf()) << "on every target";
            for (const Later& l : c.later) {
                engine::Transform* part = partOf(i, l.part);
                ASSERT_NE(part, nullptr) << l.part;
                EXPECT_FALSE(part->gameObject()->activeSelf()) << l.part << " waits";
            }
            for (const Figure& f : c.figures)
                if (f.appearsAt > 0) {
                    engine::Transform* part = partOf(i, f.part);
                    ASSERT_NE(part, nullptr);
                    EXPECT_NEAR(TableSkillPlay::FigureOf(part->gameObject())->alpha(), 0, 1e-4f) << f.part;
                }
        }
        // Then each at its moment after the copy showed, in turn.
        struct Moment {
            float at;
            const Figure* figure;
            const Later* later;
        };
        std::vector<Moment> moments;
        for (const Later& l : c.later)
            moments.push_back({l.at, nullptr, &l});
        for (const Figure& f : c.figures)
            moments.push_back({f.appearsAt, &f, nullptr});
        std::stable_sort(moments.begin(), moments.end(),
                         [](const Moment& a, const Moment& b) { return a.at < b.at; });
        for (const Moment& m : moments) {
            if (m.figure) {
                const Figure& f = *m.figure;
                SCOPED_TRACE(f.part);
                if (f.appearsAt > 0)
                    RunSeconds(std::max(0.0, shownAt + f.appearsAt + 0.01 - engine::Time::unscaledTime()));
                for (size_t i = 0; i < shown; ++i) {
                    SCOPED_TRACE(i);
                    engine::Transform* part = partOf(i, f.part);
                    ASSERT_NE(part, nullptr);
                    engine::SkeletonAnimation* sk = TableSkillPlay::FigureOf(part->gameObject());
                    ASSERT_NE(sk, nullptr) << "the figure has its skeleton";
                    EXPECT_EQ(sk->skeletonDataName, f.data);
                    EXPECT_EQ(sk->sortingOrder, skillunit::SortingOrder(targets[i]) + f.over);
                    EXPECT_NEAR(sk->alpha(), 1, 1e-4f);
                    engine::TrackEntry* now = sk->state()->GetCurrent(0);
                    ASSERT_NE(now, nullptr);
                    EXPECT_EQ(now->Name(), f.clip);
                    EXPECT_LT(now->TrackTime(), 0.05) << "from its start";
                }
                continue;
            }
            const Later& l = *m.later;
            RunSeconds(std::max(0.0, shownAt + l.at - 0.02 - engine::Time::unscaledTime()));
            for (size_t i = 0; i < shown; ++i) {
                EXPECT_FALSE(partOf(i, l.part)->gameObject()->activeSelf())
                    << l.part << " not before its moment";
                EXPECT_NEAR(targets[i]->skAni->color().g, 1, 1e-4) << "not yet red";
            }
            RunSeconds(0.04);
            for (size_t i = 0; i < shown; ++i) {
                EXPECT_TRUE(partOf(i, l.part)->gameObject()->activeSelf()) << l.part << " " << i;
                const engine::Color now = targets[i]->skAni->color();
                if (l.red) {
                    EXPECT_GT(now.r, 0.9f) << i;
                    EXPECT_LT(now.g, 0.2f) << i;
                } else {
                    EXPECT_NEAR(now.g, 1, 1e-4) << i;
                }
            }
        }
        for (const Figure& f : c.figures) {
            if (f.fadesAt < 0)
                continue;
            SCOPED_TRACE(f.part);
            const auto alpha = [&](size_t i) {
                return TableSkillPlay::FigureOf(
                           play->effectPool[i]->transform()->FindDeep(f.part)->gameObject())
                    ->alpha();
            };
            RunSeconds(shownAt + f.fadesAt - 0.03 - engine::Time::unscaledTime());
            for (size_t i = 0; i < shown; ++i)
                EXPECT_NEAR(alpha(i), 1, 1e-4) << "not yet fading " << i;
            RunSeconds(0.3);
            for (size_t i = 0; i < shown; ++i)
                EXPECT_LT(alpha(i), 0.7f) << "fading " << i;
            RunSeconds(0.3);
            for (size_t i = 0; i < shown; ++i)
                EXPECT_NEAR(alpha(i), 0, 1e-4) << "gone " << i;
        }
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        RunSeconds(0.2);
        EXPECT_EQ(PlayObject(), nullptr);
        if (c.outlives > 0) {
            EXPECT_NE(Part(c.figures.front().part), nullptr) << "past the play";
            RunSeconds(shownAt + c.outlives + 0.05 - engine::Time::unscaledTime());
        }
        EXPECT_EQ(Part(c.figures.front().part), nullptr) << "nothing left on the field";
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 211036's cast effect leaves a copy on the ally it shields, under that ally for 5 s of real time, past the
// play; a caster shielding itself gets none.
TEST_F(PlayChildren211Test, TheCastEffectsCopyStaysOnTheShieldedAlly) {
    for (BattleUnitCtr* target : {allies[1], caster}) {
        SCOPED_TRACE(target->name());
        Reset();
        bool done = false;
        TableSkillInfo* logic = StartToClip(211036, {target}, false, &done);
        ASSERT_NE(logic, nullptr);
        const float shownAt = engine::Time::unscaledTime();
        RunSeconds(0.05);
        engine::Transform* found = target->transform()->FindDeep("Field(Clone)");
        if (target == caster) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            engine::Ref<engine::GameObject> copy(found->gameObject());
            EXPECT_TRUE(copy->activeInHierarchy());
            ASSERT_TRUE(RunUntil([&] { return done; }, 15));
            RunSeconds(0.2);
            EXPECT_EQ(PlayObject(), nullptr);
            ASSERT_TRUE(copy) << "past the play";
            ASSERT_TRUE(RunUntil([&] { return !copy; }, 6));
            EXPECT_NEAR(engine::Time::unscaledTime() - shownAt, 5, 0.05f);
        }
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 211045's shields stay on their targets by their own 2.9 s of real time once shown, past a play that
// goes before them; a target that leaves the field takes its shield with it.
TEST_F(PlayChildren211Test, TheShieldsOutliveThePlayByTheirOwnTimer) {
    BattleUnitCtr* leaving = Unit("ally3", UnitSide::PLAYER, {.position = 3});
    Figure(leaving, {{"Idle", 1, {}}});
    Reset();
    bool done = false;
    TableSkillInfo* logic = StartToClip(211045, {caster, leaving}, false, &done);
    ASSERT_NE(logic, nullptr);
    auto* play = caster->GetComponentInChildren<SkillPlayBG>();
    ASSERT_NE(play, nullptr);
    ASSERT_GE(play->effectPool.size(), 2u);
    engine::Ref<engine::GameObject> kept(play->effectPool[0].get()), taken(play->effectPool[1].get());
    ASSERT_TRUE(RunUntil([&] { return kept->activeSelf(); }, 2));
    const float shownAt = engine::Time::unscaledTime();
    EXPECT_TRUE(kept->transform()->IsChildOf(caster->transform()));
    EXPECT_TRUE(taken->transform()->IsChildOf(leaving->transform()));
    RunSeconds(0.5);
    play->OnSkillCancle();
    ASSERT_TRUE(RunUntil([&] { return done; }, 5));
    EXPECT_EQ(PlayObject(), nullptr);
    ASSERT_TRUE(kept && taken) << "past the play";
    EXPECT_TRUE(kept->activeInHierarchy());
    engine::Destroy(leaving->gameObject());
    RunSeconds(0.1);
    EXPECT_FALSE(taken) << "gone with its target";
    // Its timer runs on real time: a slowed battle does not keep it longer.
    engine::Time::SetTimeScale(0.5f);
    ASSERT_TRUE(RunUntil([&] { return !kept; }, 3));
    EXPECT_NEAR(engine::Time::unscaledTime() - shownAt, 2.9f, 0.05f);
    engine::Time::SetTimeScale(1);
    engine::Destroy(logic);
    RunSeconds(0.1);
}

// 211058's camera steps 50 to the left as its dash sets off, half a second before its clip, a main
// skill's alone; nothing moves it so as the clip starts.
TEST_F(PlayChildren211Test, TheStormsCameraStepsAsideAsItsDashSetsOff) {
    using Kind = skillscene::CameraCall::Kind;
    struct Seen {
        double at;
        engine::Vector3 by;
        float seconds;
    };
    std::vector<Seen> moves;
    skillscene::WatchCamera([&](const skillscene::CameraCall& call) {
        if (call.kind == Kind::MOVE)
            moves.push_back({engine::Time::time(), call.point, call.seconds});
    });
    for (bool main : {true, false}) {
        SCOPED_TRACE(main ? "main" : "not main");
        Reset();
        moves.clear();
        bool done = false;
        TableSkillInfo* logic = StartToClip(211058, {foes[0]}, main, &done);
        ASSERT_NE(logic, nullptr);
        const double clip = engine::Time::time();
        RunSeconds(0.3);
        std::vector<Seen> early;
        for (const Seen& m : moves)
            if (m.at < clip + 0.3)
                early.push_back(m);
        if (main) {
            ASSERT_EQ(early.size(), 1u);
            EXPECT_NEAR(early[0].at - clip, -0.5, 1.5 / 60);
            EXPECT_EQ(early[0].by, (engine::Vector3{-50, 0, 0}));
            EXPECT_FLOAT_EQ(early[0].seconds, 0.4f);
        } else {
            EXPECT_TRUE(early.empty());
        }
        ASSERT_TRUE(RunUntil([&] { return done; }, 8));
        engine::Destroy(logic);
        RunSeconds(0.1);
        engine::Time::SetTimeScale(1);
    }
    skillscene::WatchCamera(nullptr);
}

// 211065's dial in its field shows with the field a second into the clip and, 0.2 s later, turns back by
// 120 degrees about z over 3 s at an even pace. The field stands 200 across and 125 up from the world
// origin in the play's space (so the other way across for an enemy caster, whose play is turned, and not
// turned twice), drawn 60 over its caster, its clock at the fixed order 6 whatever the caster's; the cast
// effect's first part just under the caster.
TEST_F(PlayChildren211Test, TheSleepFieldsDialTurnsAThirdBack) {
    Figure(foes[0], {{"Ready", 0.3f, {}}, {"Skill_2", 1.0f, {{"Skill1", 0.3f}}}, {"Idle", 1, {}}});
    for (bool enemy : {false, true}) {
        SCOPED_TRACE(enemy ? "enemy caster" : "player caster");
        Reset();
        BattleUnitCtr* by = enemy ? foes[0] : caster;
        skillunit::SetSortingOrder(by, 20);
        bool done = false;
        TableSkillInfo* logic = nullptr;
        if (enemy) {
            r_skill* skill = Skill(211065);
            logic = dynamic_cast<TableSkillInfo*>(by->gameObject()->AddComponent("A_211065Skill"));
            ASSERT_NE(logic, nullptr);
            logic->Init(by, skill, skill->levels, 1, false);
            by->skAni->SetAnimation(0, "Idle", true);
            logic->StartCoroutine(Drive(logic, {allies[1], allies[2]}, &done));
            ASSERT_TRUE(
                RunUntil([&] { return std::string(by->skAni->state()->CurrentName(0)) == "Skill_2"; }, 5));
        } else {
            logic = StartToClip(211065, {foes[0], foes[1]}, false, &done);
        }
        ASSERT_NE(logic, nullptr);
        auto* play = by->GetComponentInChildren<SkillPlayBG>();
        ASSERT_NE(play, nullptr);
        engine::Transform* field = play->transform()->FindDeep("FieldEffect");
        ASSERT_NE(field, nullptr);
        engine::Transform* clock = field->Find("Clock");
        engine::Transform* dial = field->Find("Clock/Hand/Dial");
        ASSERT_NE(clock, nullptr);
        ASSERT_NE(dial, nullptr);
        auto turned = [&] {  // degrees about z, in (-180, 180]
            const float z = dial->localEulerAngles().z;
            return z > 180 ? z - 360 : z;
        };
        struct Moment {
            double at;  // seconds into the clip
            float z;
        };
        const Moment moments[] = {{1.05, 0}, {1.2, 0}, {2.7, -60}, {4.2, -120}, {4.6, -120}};
        double now = 0;
        for (const Moment& m : moments) {
            SCOPED_TRACE(m.at);
            RunSeconds(m.at - now);
            now = m.at;
            EXPECT_TRUE(dial->gameObject()->activeInHierarchy());
            EXPECT_NEAR(turned(), m.z, 1.0f);  // within a frame's turn
        }
        EXPECT_NEAR(field->position().x, enemy ? -200 : 200, 1e-2);
        EXPECT_NEAR(field->position().y, 125, 1e-2);
        EXPECT_EQ(field->gameObject()->GetComponent<engine::ParticleSystem>()->renderer.sortingOrder,
                  20 + 60);
        for (engine::Transform* part : {clock, dial}) {
            SCOPED_TRACE(part->gameObject()->name());
            EXPECT_EQ(part->gameObject()->GetComponent<engine::ParticleSystem>()->renderer.sortingOrder, 6);
        }
        engine::Transform* glow = play->transform()->FindDeep("CastEffect");
        ASSERT_NE(glow, nullptr);
        ASSERT_GT(glow->childCount(), 0);
        glow = glow->GetChild(0);
        EXPECT_EQ(glow->gameObject()->GetComponent<engine::ParticleSystem>()->renderer.sortingOrder, 20 - 1)
            << "the cast effect's first part just under its caster";
        ASSERT_TRUE(RunUntil([&] { return done; }, 8));
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The effects a play hands to its targets stand under them and go by their own timers of real time,
// past the play's end where that comes first: 211059's buffs 2 s, 211061's debuffs 4 s, 211075's target
// effect 3 s (as its play ends).
TEST_F(PlayChildren211Test, TheTargetsKeepTheirEffectsPastThePlay) {
    struct Case {
        int id;
        bool onAllies;
        float seconds;
        bool outlives;  // the play ends first
    };
    const Case cases[] = {{211059, true, 2, true}, {211061, false, 4, true}, {211075, false, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        BattleUnitCtr* target = c.onAllies ? allies[1] : foes[0];
        bool done = false;
        TableSkillInfo* logic = StartToClip(c.id, {target}, false, &done);
        ASSERT_NE(logic, nullptr);
        auto* play = caster->GetComponentInChildren<SkillPlayBG>();
        ASSERT_NE(play, nullptr);
        ASSERT_FALSE(play->effectPool.empty());
        engine::Ref<engine::GameObject> handed(play->effectPool[0].get());
        ASSERT_TRUE(RunUntil([&] { return handed && handed->activeSelf(); }, 2));
        const float shownAt = engine::Time::unscaledTime();
        EXPECT_TRUE(handed->transform()->IsChildOf(target->transform()));
        ASSERT_TRUE(RunUntil([&] { return done || !handed; }, 8));
        if (c.outlives) {
            EXPECT_EQ(PlayObject(), nullptr);
            ASSERT_TRUE(handed) << "past the play";
            EXPECT_TRUE(handed->activeInHierarchy());
        }
        ASSERT_TRUE(RunUntil([&] { return !handed; }, c.seconds + 1));
        EXPECT_NEAR(engine::Time::unscaledTime() - shownAt, c.seconds, 0.05f);
        ASSERT_TRUE(RunUntil([&] { return done; }, 8));
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 211062's two slashes strike each target through its one copy of the play's hit effect, placed afresh
// about its target at each (scattered within the play's ranges, 60 up), its particles started over.
TEST_F(PlayChildren211Test, EachTargetsOneCopyShowsBothSlashes) {
    for (BattleUnitCtr* foe : foes)
        foe->unit.max_hp = 1e7f;
    RememberRatios();
    Reset();
    bool done = false;
    TableSkillInfo* logic = StartToClip(211062, {foes[0], foes[1]}, false, &done);
    ASSERT_NE(logic, nullptr);
    auto* play = caster->GetComponentInChildren<SkillPlayBG>();
    ASSERT_NE(play, nullptr);
    auto shownCopies = [&] {
        std::vector<engine::GameObject*> shown;
        for (const auto& e : play->effectPool)
            if (e && e->activeSelf())
                shown.push_back(e.get());
        return shown;
    };
    for (int strike = 0; strike < 2; ++strike) {
        SCOPED_TRACE(strike);
        const float hp = foes[0]->unit.hp;
        ASSERT_TRUE(RunUntil([&] { return foes[0]->unit.hp < hp; }, 5));
        const std::vector<engine::GameObject*> shown = shownCopies();
        ASSERT_EQ(shown.size(), 2u) << "one copy a target";
        for (size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(shown[k], play->effectPool[k].get());
            if (k == 0) {
                EXPECT_EQ(shown[k]->name(), "HitEffect") << "the play's child 2";
            }
            const engine::Vector3 d = shown[k]->transform()->position() - foes[k]->transform()->position();
            EXPECT_TRUE(d.x >= -60 && d.x < 60 && d.y >= 15 && d.y < 120) << d.x << ", " << d.y;
            // Its particles start over at each slash.
            const auto* particles = shown[k]->GetComponent<engine::ParticleSystem>();
            ASSERT_NE(particles, nullptr);
            EXPECT_TRUE(particles->isPlaying());
            EXPECT_LT(particles->time(), 0.05f);
        }
    }
    ASSERT_TRUE(RunUntil([&] { return done; }, 8));
    engine::Destroy(logic);
    RunSeconds(0.1);
}

}  // namespace

namespace {

// 211084's five summons come out 0.2 s apart from 0.2 s into the clip in their own looks, fading in on
// real time; 2 s in they run together to their end points, tilted toward the field, attack as they get
// there (2.4 s) and show their attack effects 0.4 s later, before the first volley (3.1 s): the third's
// strike lands on the target at the third place, or stays hidden when nobody stands there. The hits show
// once, 2.9 s in, 75 above every target but the one at the third place, and stay through the volleys until
// the callbacks (4.6 s). Nothing of them is left once the play ends.
TEST_F(PlayChildren211Test, TheSummonsRunOnAndAttackBeforeTheFirstVolley) {
    using family211::SP_211084;
    BattleUnitCtr* third = Unit("foe2", UnitSide::NPC, {.position = 2});
    Figure(third, {{"Idle", 1, {}}});
    third->transform()->SetLocalPosition({-350, 20, 0});
    RememberRatios();
    struct Case {
        bool thirdPlace;  // a target stands at the third place
    };
    for (const Case& c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.thirdPlace ? "a target at the third place" : "nobody at the third place");
        Reset();
        bool done = false;
        std::vector<BattleUnitCtr*> targets = {foes[0], foes[1]};
        if (c.thirdPlace)
            targets.push_back(third);
        TableSkillInfo* logic = StartToClip(211084, targets, false, &done);
        ASSERT_NE(logic, nullptr);
        auto* play = dynamic_cast<SP_211084*>(caster->GetComponentInChildren<SkillPlayBG>());
        ASSERT_NE(play, nullptr);
        const int order = skillunit::SortingOrder(caster);
        std::vector<engine::Transform*> summons;
        for (int k = 1; k <= SP_211084::kSummons; ++k) {
            engine::Transform* s = play->transform()->Find("Creature" + std::to_string(k));
            ASSERT_NE(s, nullptr) << k;
            summons.push_back(s);
        }
        const double clip = engine::Time::time();
        // Runs on to `t` seconds after the clip started.
        const auto to = [&](double t) { RunSeconds(t - (engine::Time::time() - clip)); };
        to(0.15);
        EXPECT_FALSE(summons[0]->gameObject()->activeSelf()) << "not with the clip";
        to(0.25);
        engine::SkeletonAnimation* first = TableSkillPlay::FigureOf(summons[0]->gameObject());
        ASSERT_NE(first, nullptr) << "the summon has its skeleton";
        EXPECT_GT(first->alpha(), 0);
        EXPECT_LT(first->alpha(), 1) << "fading in";
        to(0.95);
        EXPECT_FALSE(summons[4]->gameObject()->activeSelf()) << "the last comes out 1 s in";
        to(1.95);
        for (int k = 1; k <= SP_211084::kSummons; ++k) {
            engine::SkeletonAnimation* sk =
                TableSkillPlay::FigureOf(summons[static_cast<size_t>(k - 1)]->gameObject());
            ASSERT_NE(sk, nullptr);
            EXPECT_NE(std::string(sk->state()->CurrentName(0)), "Run") << "waiting for the others " << k;
        }
        to(2.1);  // all on their way
        for (int k = 1; k <= SP_211084::kSummons; ++k) {
            SCOPED_TRACE(k);
            engine::SkeletonAnimation* sk =
                TableSkillPlay::FigureOf(summons[static_cast<size_t>(k - 1)]->gameObject());
            ASSERT_NE(sk, nullptr);
            EXPECT_EQ(sk->skeleton()->Skin(), "Raccon" + std::to_string(k));
            EXPECT_EQ(sk->sortingOrder, order + SP_211084::Over(k));
            EXPECT_EQ(std::string(sk->state()->CurrentName(0)), "Run");
        }
        to(2.5);  // past the attack clip's moment
        for (int k = 1; k <= SP_211084::kSummons; ++k) {
            SCOPED_TRACE(k);
            engine::Transform* s = summons[static_cast<size_t>(k - 1)];
            engine::SkeletonAnimation* sk = TableSkillPlay::FigureOf(s->gameObject());
            EXPECT_EQ(std::string(sk->state()->CurrentName(0)), "Attack_" + std::to_string(k));
            EXPECT_NEAR((s->localPosition() - SP_211084::EndPoint(k, 1)).magnitude(), 0, 1e-2f);
            EXPECT_NEAR(std::remainder(s->localEulerAngles().z - SP_211084::Tilt(k), 360.0f), 0, 1e-2f);
            EXPECT_FALSE(s->GetChild(0)->gameObject()->activeSelf())
                << "the attack effect waits for its wind-up";
        }
        const float hp = foes[0]->unit.hp;
        to(2.85);  // the attack effects, before the first volley
        EXPECT_EQ(foes[0]->unit.hp, hp) << "the volleys follow the summons' attack";
        for (int k = 1; k <= SP_211084::kSummons; ++k)
            EXPECT_TRUE(summons[static_cast<size_t>(k - 1)]->GetChild(0)->gameObject()->activeSelf()) << k;
        engine::GameObject* landing = summons[2]->GetChild(0)->GetChild(0)->gameObject();
        EXPECT_EQ(landing->activeSelf(), c.thirdPlace);
        if (c.thirdPlace) {
            EXPECT_NEAR(landing->transform()->position().x, third->transform()->position().x, 1e-2f);
        }
        // Each target's hit (the pool holds one a target), shown or not.
        const auto hitsShown = [&] {
            std::vector<bool> on;
            for (size_t i = 0; i < targets.size(); ++i)
                on.push_back(i < play->effectPool.size() && play->effectPool[i] &&
                             play->effectPool[i]->activeSelf());
            return on;
        };
        const std::vector<bool> none(targets.size(), false);
        EXPECT_EQ(hitsShown(), none) << "the hits wait for the shake";
        std::vector<bool> shown(targets.size(), true);
        if (c.thirdPlace)
            shown.back() = false;  // the third summon's strike is its hit
        for (double t : {2.95, 3.15, 4.55}) {
            SCOPED_TRACE(t);
            to(t);
            EXPECT_EQ(hitsShown(), shown);
            for (size_t i = 0; i < targets.size(); ++i) {
                if (!shown[i])
                    continue;
                engine::Transform* hit = play->effectPool[i]->transform();
                EXPECT_NEAR(
                    (hit->position() - targets[i]->transform()->position() - engine::Vector3{0, 75, 0})
                        .magnitude(),
                    0, 1e-2f);
                EXPECT_NEAR(hit->localScale().x, 1.5f, 1e-4f);
            }
        }
        to(4.65);
        EXPECT_EQ(hitsShown(), none) << "gone with the callbacks";
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        RunSeconds(0.2);
        EXPECT_EQ(PlayObject(), nullptr);
        EXPECT_EQ(Part("Creature1"), nullptr) << "nothing left on the field";
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

}  // namespace
