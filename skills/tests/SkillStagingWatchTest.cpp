// The staging watch on the virtual clock: a stand-in row over one id's play, with one staging step of
// each kind, is told step by step at its moment after the clip starts (the clip with its speed, the
// camera step, the special background, the child shown at its place, the pooled effects at their
// targets, the back clip as it takes over, the use's end and its object's going), and nothing is told
// once the watching stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/presentation/SkillCutInCtr.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillStagingWatch.h"
#include "engine/core/Time.h"
#include "engine/media/Camera.h"
#include "skills/tests/SkillBundleTemplates.h"
#include "skills/tests/SkillFamilyFixture.h"

namespace {

constexpr int kId = 281002;  // its template holds a cast effect and a per-target effect

class SkillStagingWatchTest : public skilltest::SkillFamilyFixture {
  protected:
    void SetUp() override {
        SkillFamilyFixture::SetUp();
        auto* camera = engine::GameObject::Create("BattleCamera")->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1;
        field()->battleCamera = camera;
        engine::GameObject* cut = engine::GameObject::Create("SkillCut");
        engine::GameObject::Create("Skill_Bg", cut->transform())->SetActive(false);
        field()->skillCutInCtr = cut->AddComponent<SkillCutInCtr>();

        caster = Unit("caster", UnitSide::NPC, {.position = 0, .attack = 1000});
        Figure(caster, {{"Ready", 0.3f, {}}, {"Skill", 1.0f, {}}, {"Skill_Back", 0.4f, {}}, {"Idle", 1, {}}});
        allies = {caster};
        for (int i = 0; i < 2; ++i) {
            BattleUnitCtr* foe =
                Unit("foe" + std::to_string(i), UnitSide::PLAYER, {.position = i, .maxHp = 1000});
            foe->transform()->SetLocalPosition({300.0f + 100.0f * static_cast<float>(i), 20, 0});
            foes.push_back(foe);
        }
        RememberRatios();

        const SkillPlayRow* held = skill_plays::RowOf("SP_" + std::to_string(kId));
        ASSERT_NE(held, nullptr);
        replaced_ = *held;
        SkillPlayRow row;
        row.id = kId;
        row.ready = SkillReadyKind::NONE;
        row.clip = "Skill";
        row.clipTimeScale = 0.5f;
        row.backClip = "Skill_Back";
        row.hits = SkillHitRule::TIMED;
        row.timed = {{0.5f, 0}};
        row.deals = false;
        row.lastHit = SkillLastHit::CALLBACKS_ONLY;
        row.hold = 2.5f;
        row.zoom = 0;
        row.hitEffectChild = 1;
        row.hitPlace = {engine::Vector3{0, 0, 0}, {}};
        row.background = {.color = 1, .kind = 2, .at = 0.2f};
        row.cameraSteps = {{.at = 0.3f, .kind = SkillCameraKind::SHAKE, .seconds = 0.2f, .size = 40}};
        row.shownChildren = {
            {.child = 0, .at = 0.4f, .place = SkillChildPlace::LOCAL, .offset = {100, 50, 0}}};
        ReplaceSkillPlayRows(std::vector<SkillPlayRow>{row});
    }
    void TearDown() override {
        skillstaging::Watch({});
        if (replaced_.id)
            ReplaceSkillPlayRows(std::vector<SkillPlayRow>{replaced_});
        SkillFamilyFixture::TearDown();
    }

    struct Told {
        double at;
        std::string kind, detail;
    };
    // One use of the skill on the foes, watched; each line with its time after the use began.
    std::vector<Told> WatchedUse(bool watched = true) {
        std::vector<Told> told;
        const double start = engine::Time::timeAsDouble();
        if (watched)
            skillstaging::Watch([&](std::string_view kind, std::string_view detail) {
                told.push_back(
                    {engine::Time::timeAsDouble() - start, std::string(kind), std::string(detail)});
            });
        TableSkillInfo* logic = Logic(kId, Skill(kId));
        EXPECT_NE(logic, nullptr);
        if (!logic)
            return told;
        bool done = false;
        logic->StartCoroutine(Drive(logic, foes, &done));
        EXPECT_TRUE(RunUntil(
            [&] {
                skillstaging::Sample();
                return done;
            },
            10));
        // The end's last parts and the object's going.
        for (int i = 0; i < 30; ++i) {
            RunSeconds(1.0 / 60);
            skillstaging::Sample();
        }
        skillstaging::Watch({});
        engine::Destroy(logic);
        return told;
    }
    static const Told* Find(const std::vector<Told>& told, const std::string& kind,
                            const std::string& start) {
        for (const Told& t : told)
            if (t.kind == kind && t.detail.rfind(start, 0) == 0)
                return &t;
        return nullptr;
    }
    static std::string All(const std::vector<Told>& told) {
        std::string out;
        for (const Told& t : told)
            out += std::to_string(t.at) + " " + t.kind + " " + t.detail + "\n";
        return out;
    }

    SkillPlayRow replaced_;
    static constexpr double kFrame = 1.0 / 60 + 1e-6;
};

TEST_F(SkillStagingWatchTest, EachStepIsToldAtItsMomentWithItsPlaceAndScale) {
    skilltest::SkillBundleTemplates bundle;
    const std::vector<Told> told = WatchedUse();
    const std::string all = All(told);
    const Told* use =
        Find(told, "use", "caster SP_281002 at (0.0,0.0) targets foe0(300.0,20.0),foe1(400.0,20.0)");
    ASSERT_NE(use, nullptr) << all;
    const Told* clip = Find(told, "clip", "caster Skill speed 0.5");
    ASSERT_NE(clip, nullptr) << all;
    const double t0 = clip->at;
    // Moments after the clip starts; the timed ones count from the steps' start, 0.1 s in.
    struct Moment {
        const char* kind;
        const char* detail;
        double at;
    };
    const Moment moments[] = {
        {"background", "on color 1 kind 2 side -1", 0.1 + 0.2},
        {"camera", "shake 40 over 0.2", 0.3},
        {"shown", "SP_281002/CasterEffect at (-100.0,50.0) scale 1", 0.4},
        {"shown", "SP_281002/TargetEffect ", 0.1 + 0.5},
        // The clip at half speed lasts 2 s; the back clip follows it.
        {"clip", "caster Skill_Back speed 1", 2.0},
        {"end", "caster SP_281002", 2.5},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(std::string(m.kind) + " " + m.detail);
        const Told* t = Find(told, m.kind, m.detail);
        ASSERT_NE(t, nullptr) << all;
        EXPECT_NEAR(t->at - t0, m.at, kFrame + 0.02) << all;
    }
    // Each target's pooled effect shows on it, in one frame.
    int pooled = 0;
    for (const Told& t : told)
        if (t.kind == "shown" && t.detail.find("/TargetEffect") != std::string::npos) {
            ++pooled;
            EXPECT_NE(t.detail.find(pooled == 1 ? " at (300.0,20.0)" : " at (400.0,20.0)"), std::string::npos)
                << t.detail;
        }
    EXPECT_EQ(pooled, 2) << all;
    // The one-shot play's object goes with its parts, the cast effect still shown.
    EXPECT_EQ(Find(told, "hidden", "SP_281002/CasterEffect"), nullptr) << all;
    EXPECT_NE(Find(told, "gone", "caster SP_281002"), nullptr) << all;
}

TEST_F(SkillStagingWatchTest, NothingIsToldUnwatchedAndAWatchedUseLastsAsLong) {
    skilltest::SkillBundleTemplates bundle;
    skillstaging::Watch({});
    const double start = engine::Time::timeAsDouble();
    const std::vector<Told> unwatched = WatchedUse(false);
    EXPECT_TRUE(unwatched.empty());
    const double unwatchedFor = engine::Time::timeAsDouble() - start;
    Reset();
    const double again = engine::Time::timeAsDouble();
    const std::vector<Told> watched = WatchedUse(true);
    EXPECT_FALSE(watched.empty());
    EXPECT_NEAR(engine::Time::timeAsDouble() - again, unwatchedFor, 1e-9) << "the use lasts as long";
}

}  // namespace
