// The staging of the 271 and 281 plays on the virtual clock: the camera turned before the ready phase,
// the zoom onto where the caster walks, the weapon's flash at each hit, the special background from the
// climax to just after the last hit, the slam before 281108's caster, the fade of 271002's caster back
// to its place, the spin of the thrown projectiles; each put away by the end (or a cancel), with the
// hits where they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/sound/SoundManager.h"
#include "battle/presentation/CameraControlManager.h"
#include "battle/presentation/SkillCutInCtr.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioPlayLog.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/UIPanel.h"
#include "skills/271-281/Plays271.h"
#include "skills/271-281/Plays281.h"
#include "skills/tests/SkillBundleTemplates.h"
#include "skills/tests/SkillFamilyFixture.h"

namespace {

// Where a row's hits show: x drawn in [xFrom, xTo), y in [yFrom, yTo) raised by `up`; an empty range is its
// value.
struct Placement {
    int xFrom, xTo, yFrom, yTo;
    float up;
};

class Plays271_281Test : public skilltest::SkillFamilyFixture {
  protected:
    void SetUp() override {
        SkillFamilyFixture::SetUp();
        camera = engine::GameObject::Create("BattleCamera")->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1;
        field()->battleCamera = camera;
        engine::GameObject* cut = engine::GameObject::Create("SkillCut");
        background = engine::GameObject::Create("Skill_Bg", cut->transform());
        field()->skillCutInCtr = cut->AddComponent<SkillCutInCtr>();
        background->SetActive(false);

        caster = Unit("caster", UnitSide::PLAYER, {.position = 0, .attack = 1000});
        Figure(caster, {{"Ready", 0.3f, {}},
                        {"Attack", 0.6f, {{"Hit", 0.2f}}},
                        {"Skill", 1.0f, {{"Skill1", 0.3f}, {"Skill2", 0.5f}}},
                        {"Skill_1", 1.0f, {{"Skill1", 0.3f}, {"Skill2", 0.5f}}},
                        {"Skill_2", 1.0f, {{"Skill1", 0.3f}, {"Skill2", 0.5f}}},
                        {"Skill2", 1.0f, {{"Skill1", 0.3f}, {"Skill2", 0.5f}}},
                        {"Idle", 1, {}}});
        engine::GameObject* weapon = engine::GameObject::Create("Weapon", caster->transform());
        flash = engine::GameObject::Create("Flash", weapon->transform());
        flash->AddComponent<engine::ParticleSystem>();
        caster->attackEffect = weapon;
        caster->attackParticle = {flash};
        allies = {caster, Unit("ally1", UnitSide::PLAYER, {.position = 1, .hpRatio = 0.5f})};
        for (int i = 0; i < 3; ++i)
            foes.push_back(Unit("foe" + std::to_string(i), UnitSide::NPC,
                                {.position = i, .defence = 0, .maxHp = 1000000}));
        RememberRatios();
    }

    // What one use showed, frame by frame, from its start: the first and last hit on any foe, the moments
    // the background went on and off, the flash's scale the frame before the first hit and at it, the
    // camera a quarter second in, and its zoom once the caster had walked 30 units.
    struct Trace {
        double firstHit = -1, lastHit = -1, backgroundOn = -1, backgroundOff = -1;
        float flashBefore = 0, flashAtHit = 0;
        engine::Vector3 cameraEarly;
        float zoomEarly = 1, zoomWalking = 1;
        bool walked = false;
    };
    Trace UseAndTrace(SkillInfoBG* logic, std::vector<BattleUnitCtr*> targets) {
        Trace trace;
        std::map<BattleUnitCtr*, float> hp;
        for (BattleUnitCtr* u : foes)
            hp[u] = u->unit.hp;
        const engine::Vector3 home = caster->transform()->localPosition();
        flash->transform()->SetLocalScale({3, 3, 3});
        const double start = engine::Time::time();
        bool done = false;
        logic->StartCoroutine(Drive(logic, std::move(targets), &done));
        EXPECT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time() - start;
                const bool struck = AnyStruck(hp);
                if (struck) {
                    if (trace.firstHit < 0) {
                        trace.firstHit = now;
                        trace.flashAtHit = flash->transform()->localScale().x;
                    }
                    trace.lastHit = now;
                } else if (trace.firstHit < 0) {
                    trace.flashBefore = flash->transform()->localScale().x;
                }
                if (background->activeSelf() && trace.backgroundOn < 0)
                    trace.backgroundOn = now;
                if (!background->activeSelf() && trace.backgroundOn >= 0 && trace.backgroundOff < 0)
                    trace.backgroundOff = now;
                if (now <= 0.25) {
                    trace.cameraEarly = camera->transform()->localPosition();
                    trace.zoomEarly = camera->orthographicSize;
                }
                const engine::Vector3 at = caster->transform()->localPosition();
                if (!trace.walked && std::fabs(at.x - home.x) + std::fabs(at.y - home.y) > 30) {
                    trace.walked = true;
                    trace.zoomWalking = camera->orthographicSize;
                }
                return done;
            },
            20));
        return trace;
    }
    // Whether any foe has lost hit points since the last call; `hp` keeps what each had.
    bool AnyStruck(std::map<BattleUnitCtr*, float>& hp) const {
        bool struck = false;
        for (BattleUnitCtr* u : foes) {
            if (u->unit.hp < hp[u])
                struck = true;
            hp[u] = u->unit.hp;
        }
        return struck;
    }
    // A second after the use: the camera at rest, the background gone, the caster at its place and shown.
    void ExpectPutAway(const engine::Vector3& home) {
        RunSeconds(1.0);
        EXPECT_NEAR(camera->orthographicSize, 1, 1e-3);
        EXPECT_LT(camera->transform()->localPosition().magnitude(), 1e-3f);
        EXPECT_FALSE(background->activeSelf());
        EXPECT_EQ(caster->transform()->localPosition(), home);
        EXPECT_FLOAT_EQ(caster->skAni->alpha(), 1);
    }

    engine::Camera* camera = nullptr;
    engine::GameObject* background = nullptr;
    engine::GameObject* flash = nullptr;
    static constexpr double kFrame = 0.05;  // the tolerance of a moment on the clock
};

// Each play shows its staging at its moment, and the end puts it away.
TEST_F(Plays271_281Test, EachPlayStagesItsUseAtItsMomentAndTheEndPutsItAway) {
    enum class Look { READY_ZOOM, NO_READY_ZOOM, MOVE_ZOOM, FLASH, BACKGROUND };
    struct Case {
        int id;
        Look look;
        double lead = 0;       // BACKGROUND: seconds it shows before the first hit
        double offWithin = 0;  // BACKGROUND: seconds after the last hit by which it has gone
    };
    const Case cases[] = {
        // The camera turns to the caster's own side before the ready phase; a buff play without that step
        // leaves it at rest.
        {271012, Look::READY_ZOOM},
        {281002, Look::READY_ZOOM},
        {281005, Look::NO_READY_ZOOM},
        // The camera zooms onto where the caster walks as it sets off.
        {281001, Look::MOVE_ZOOM},
        {281006, Look::MOVE_ZOOM},
        {281105, Look::MOVE_ZOOM},
        {281107, Look::MOVE_ZOOM},
        {281114, Look::MOVE_ZOOM},
        // The caster's weapon flashes at the hit.
        {271008, Look::FLASH},
        {281012, Look::FLASH},
        {281018, Look::FLASH},
        {281021, Look::FLASH},
        {281024, Look::FLASH},
        {281027, Look::FLASH},
        {281039, Look::FLASH},
        {281048, Look::FLASH},
        {281051, Look::FLASH},
        {281107, Look::FLASH},
        {281114, Look::FLASH},
        // The special background from the climax to just after the last hit.
        {281053, Look::BACKGROUND, 0, 0.25},
        {281059, Look::BACKGROUND, 0.8, 0.8},
        // 281074's goes 0.5 s after its callbacks, 2.6 s after its waves begin: with no one in the fourth
        // place, 0.8 s after the third wave's last blow.
        {281073, Look::BACKGROUND, 0.3, 0.5},
        {281074, Look::BACKGROUND, 0.3, 0.8},
        {281082, Look::BACKGROUND, 0, 0.25},
        // 281083's goes half a second after its callbacks, which come 0.1 s after its fifth hit.
        {281083, Look::BACKGROUND, 0.5, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        const engine::Vector3 home = caster->transform()->localPosition();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        const Trace t = UseAndTrace(logic, logic->GetTarget());
        switch (c.look) {
            case Look::READY_ZOOM:
                EXPECT_LT(t.cameraEarly.x, 0) << "towards the caster's side";
                EXPECT_LT(t.zoomEarly, 1);
                break;
            case Look::NO_READY_ZOOM:
                EXPECT_LT(t.cameraEarly.magnitude(), 1e-3f);
                EXPECT_FLOAT_EQ(t.zoomEarly, 1);
                break;
            case Look::MOVE_ZOOM:
                EXPECT_TRUE(t.walked);
                EXPECT_LT(t.zoomWalking, 1);
                EXPECT_GT(t.firstHit, 0);
                break;
            case Look::FLASH:
                EXPECT_FLOAT_EQ(t.flashBefore, 3) << "no flash before the hit";
                EXPECT_FLOAT_EQ(t.flashAtHit, 1) << "the flash played at the hit";
                break;
            case Look::BACKGROUND:
                ASSERT_GE(t.backgroundOn, 0);
                ASSERT_GE(t.firstHit, 0);
                EXPECT_NEAR(t.firstHit - t.backgroundOn, c.lead, kFrame);
                ASSERT_GE(t.backgroundOff, 0);
                EXPECT_GT(t.backgroundOff, t.lastHit);
                EXPECT_LE(t.backgroundOff, t.lastHit + c.offWithin + kFrame);
                break;
        }
        ExpectPutAway(home);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// Each pooled hit shows where its row places it at its target: spread about the middle, along the feet,
// or on the spot; the spreads drawn anew for each hit.
TEST_F(Plays271_281Test, PooledHitsShowWhereTheirRowPlacesThem) {
    skilltest::SkillBundleTemplates bundle;
    struct Case {
        int id;
        Placement placement;
    };
    const Case cases[] = {
        {271008, {-60, 60, -45, 60, 75}}, {281012, {-60, 60, -45, 60, 75}}, {281044, {-60, 60, -15, 15, 0}},
        {281059, {-60, 60, 20, 135, 0}},  {281053, {0, 0, 0, 0, 0}},        {281108, {0, 0, 0, 0, 0}},
        {271012, {0, 0, 0, 0, 0}},        {281026, {-45, -45, 45, 45, 0}},
    };
    const engine::Vector3 at = foes[0]->transform()->position();
    for (BattleUnitCtr* u : foes)
        ASSERT_EQ(u->transform()->position(), at) << "the foes share one spot";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        std::map<engine::GameObject*, engine::Vector3> shown;  // each entry where it first showed
        bool done = false;
        logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                if (SkillPlayBG* play = logic->skillPlayCtr.get())
                    for (const auto& entry : play->effectPool)
                        if (entry && entry->activeSelf() && !shown.count(entry.get()))
                            shown[entry.get()] = entry->transform()->position() - at;
                return done;
            },
            20));
        ASSERT_FALSE(shown.empty());
        std::set<std::pair<float, float>> distinct;
        for (const auto& [entry, offset] : shown) {
            const Placement& p = c.placement;
            const float y = offset.y - p.up;
            EXPECT_GE(offset.x, static_cast<float>(p.xFrom));
            EXPECT_GE(y, static_cast<float>(p.yFrom));
            if (p.xFrom == p.xTo) {
                EXPECT_FLOAT_EQ(offset.x, static_cast<float>(p.xFrom));
            } else {
                EXPECT_LT(offset.x, static_cast<float>(p.xTo)) << "the upper bound is never drawn";
            }
            if (p.yFrom == p.yTo) {
                EXPECT_FLOAT_EQ(y, static_cast<float>(p.yFrom));
            } else {
                EXPECT_LT(y, static_cast<float>(p.yTo));
            }
            distinct.insert({offset.x, offset.y});
        }
        EXPECT_EQ(distinct.size() > 1, c.placement.xFrom != c.placement.xTo) << "drawn anew for each hit";
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 281002's rally shows each ally its effect, and the effect's fourth part only on the caster itself; its
// cast effect shows with the clip, not before.
TEST_F(Plays271_281Test, TheRallyShowsItsCastersOwnPartOnlyOnTheCaster) {
    skilltest::SkillBundleTemplates bundle;
    TableSkillInfo* logic = Logic(281002, Skill(281002));
    ASSERT_NE(logic, nullptr);
    const std::vector<BattleUnitCtr*> targets = {allies[1], caster};
    std::map<std::string, bool> ownPart;  // by target, the fourth part as the effect showed
    bool castEarly = false, castShown = false, clipStarted = false;
    bool done = false;
    logic->StartCoroutine(Drive(logic, targets, &done));
    ASSERT_TRUE(RunUntil(
        [&] {
            if (SkillPlayBG* play = logic->skillPlayCtr.get())
                if (engine::Transform* cast = play->transform()->Find("CasterEffect")) {
                    clipStarted =
                        clipStarted || std::string(caster->skAni->state()->CurrentName(0)) == "Skill_2";
                    if (cast->gameObject()->activeInHierarchy())
                        (clipStarted ? castShown : castEarly) = true;
                }
            if (SkillPlayBG* play = logic->skillPlayCtr.get())
                for (size_t i = 0; i < targets.size() && i < play->effectPool.size(); ++i) {
                    engine::GameObject* entry = play->effectPool[i].get();
                    if (entry && entry->activeSelf() && !ownPart.count(targets[i]->gameObject()->name()))
                        ownPart[targets[i]->gameObject()->name()] =
                            entry->transform()->GetChild(3)->gameObject()->activeSelf();
                }
            return done;
        },
        20));
    EXPECT_EQ(ownPart, (std::map<std::string, bool>{{"ally1", false}, {"caster", true}}));
    EXPECT_FALSE(castEarly) << "not before the clip";
    EXPECT_TRUE(castShown);
}

// 281032's sky shows 650 above the caster 1.2 s before the first strike, the rain 0.2 s before it from
// its place above the field; both go with the play.
TEST_F(Plays271_281Test, TheSkyAndTheRainShowAheadOfTheStrikes) {
    skilltest::SkillBundleTemplates bundle;
    TableSkillInfo* logic = Logic(281032, Skill(281032));
    ASSERT_NE(logic, nullptr);
    std::map<BattleUnitCtr*, float> hp;
    for (BattleUnitCtr* u : foes)
        hp[u] = u->unit.hp;
    double skyOn = -1, rainOn = -1, firstHit = -1;
    engine::Vector3 skyAt, rainAt;
    engine::Ref<engine::GameObject> sky, rain;
    bool done = false;
    const double start = engine::Time::time();
    logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
    ASSERT_TRUE(RunUntil(
        [&] {
            const double now = engine::Time::time() - start;
            if (auto* play = dynamic_cast<family281::SP_281032*>(logic->skillPlayCtr.get())) {
                sky = play->sky;
                rain = play->rain;
            }
            if (sky && sky->activeSelf() && skyOn < 0) {
                skyOn = now;
                skyAt = sky->transform()->localPosition();
            }
            if (rain && rain->activeSelf() && rainOn < 0) {
                rainOn = now;
                rainAt = rain->transform()->position();
            }
            for (BattleUnitCtr* u : foes)
                if (u->unit.hp < hp[u] && firstHit < 0)
                    firstHit = now;
            return done;
        },
        20));
    ASSERT_GE(firstHit, 0);
    EXPECT_NEAR(firstHit - skyOn, 1.2, kFrame);
    EXPECT_NEAR(firstHit - rainOn, 0.2, kFrame);
    EXPECT_EQ(skyAt, (engine::Vector3{0, 650, 0}));
    EXPECT_GT(rainAt.y, 0) << "above the field";
    RunSeconds(0.5);
    EXPECT_FALSE(sky) << "gone with the play";
    EXPECT_FALSE(rain);
}

// 281060's layers show under the blue shine from the moment they call back, and it goes with the end.
TEST_F(Plays271_281Test, TheLayersShowUnderTheShineFromTheirCallBack) {
    const engine::Vector3 home = caster->transform()->localPosition();
    TableSkillInfo* logic = Logic(281060, Skill(281060));
    ASSERT_NE(logic, nullptr);
    auto* play = dynamic_cast<TableSkillPlay*>(logic->KeptPlay());
    ASSERT_NE(play, nullptr);
    double calledAt = -1;
    const double start = engine::Time::time();
    SkillPlayBG::Action called = [&] { calledAt = engine::Time::time() - start; };
    play->TargetSetting({caster}, called, nullptr, nullptr, nullptr);
    play->InvokeAction(0, 0, 0, false);
    double shownAt = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (background->activeSelf() && shownAt < 0)
                shownAt = engine::Time::time() - start;
            return play->isSkillEnd();
        },
        10));
    ASSERT_GE(calledAt, 0);
    EXPECT_NEAR(shownAt, calledAt, kFrame);
    ExpectPutAway(home);
}

// 271002's caster recoils at each hit, then fades out where the recoils took it and fades in again at
// its place; a cancel while it is faded shows it again at its place.
TEST_F(Plays271_281Test, TheRecoilingCasterFadesBackToItsPlace) {
    // The fade waits for the caster's bar, as on the battle field.
    caster->hpBarPanel = engine::GameObject::Create("HpBar", caster->transform());
    caster->hpBarPanel->AddComponent<engine::UIPanel>();
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        Reset();
        const engine::Vector3 home = caster->transform()->localPosition();
        TableSkillInfo* logic = Logic(271002, Skill(271002));
        ASSERT_NE(logic, nullptr);
        bool done = false;
        float leastAlpha = 1;
        bool backUnseen = false;  // at its place while still faded out
        double fadedAt = -1, lastHit = -1;
        const float hp = foes[0]->unit.hp;
        float seen = hp;
        const double start = engine::Time::time();
        logic->StartCoroutine(Drive(logic, {foes[0]}, &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time() - start;
                if (foes[0]->unit.hp < seen)
                    lastHit = now;
                seen = foes[0]->unit.hp;
                const float alpha = caster->skAni->alpha();
                leastAlpha = std::min(leastAlpha, alpha);
                if (alpha < 0.2f && caster->transform()->localPosition() == home)
                    backUnseen = true;
                if (alpha < 0.5f && fadedAt < 0) {
                    fadedAt = now;
                    // Faded where the recoils took it: two hits, 150 each.
                    EXPECT_NEAR(caster->transform()->localPosition().x, home.x - 300, 1);
                    if (cancel) {
                        if (auto* play = logic->skillPlayCtr.get())
                            play->OnSkillCancle();
                        return true;
                    }
                }
                return done;
            },
            15));
        ASSERT_GE(fadedAt, 0);
        EXPECT_GT(fadedAt, lastHit) << "after the hits";
        RunSeconds(1.0);
        EXPECT_FLOAT_EQ(caster->skAni->alpha(), 1);
        EXPECT_EQ(caster->transform()->localPosition(), home);
        if (!cancel) {
            EXPECT_LT(leastAlpha, 0.05f);
            EXPECT_TRUE(backUnseen) << "put back while unseen";
        }
        EXPECT_LT(foes[0]->unit.hp, hp);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 281108's slam stands before its caster, turned to face its foes, made once for every use; its
// particles play at each hit event, and the blow lands on the targets 0.2 s after its slam.
TEST_F(Plays271_281Test, TheSlamStandsBeforeItsCasterAndItsBlowFollows) {
    TableSkillInfo* logic = Logic(281108, Skill(281108));
    ASSERT_NE(logic, nullptr);
    auto* play = dynamic_cast<family281::SP_281108*>(logic->KeptPlay());
    ASSERT_NE(play, nullptr);
    engine::GameObject* slam = play->slam.get();
    ASSERT_NE(slam, nullptr);
    EXPECT_EQ(slam->transform()->parent(), play->transform());
    EXPECT_EQ(slam->transform()->localPosition(), (engine::Vector3{80, 150, 0}));
    EXPECT_EQ(slam->transform()->localScale(), engine::Vector3::one * 1.5f);
    EXPECT_FLOAT_EQ(slam->transform()->localEulerAngles().y, 180);
    auto* particles = slam->transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    RunSeconds(2);  // what the copy played as it was made is over
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        Reset();
        const float hp = foes[0]->unit.hp;
        double slammed = -1, struck = -1, attackEnd = -1;
        bool done = false;
        caster->isSkillAttackEnd = false;
        const double start = engine::Time::time();
        logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time() - start;
                if (slammed < 0 && particles->isPlaying())
                    slammed = now;
                if (struck < 0 && foes[0]->unit.hp < hp)
                    struck = now;
                if (attackEnd < 0 && caster->isSkillAttackEnd)
                    attackEnd = now;
                return done;
            },
            15));
        ASSERT_GE(slammed, 0);
        ASSERT_GE(struck, 0);
        EXPECT_NEAR(struck - slammed, family281::SP_281108::kSlamLead, kFrame) << "the slam, then its blow";
        EXPECT_GE(attackEnd, struck) << "the attack ends with the last blow, not with its slam";
        EXPECT_EQ(play->slam.get(), slam) << "made once";
        EXPECT_TRUE(slam->activeSelf()) << "kept on between uses";
        RunSeconds(1);
    }
}

// 281006 on its borrowed template: the bolt charges before the caster ahead of the waves, the lightning
// lines show with the first wave, their ends from 100 below (even) or above (odd) their place sweeping
// the other way, and go a wave's wait (0.4 s) after the last wave.
TEST_F(Plays271_281Test, TheLightningLinesSweepFromTheFirstWaveUntilAWaitAfterTheLast) {
    skilltest::SkillBundleTemplates bundle;
    const engine::Vector3 home = caster->transform()->localPosition();
    TableSkillInfo* logic = Logic(281006, Skill(281006));
    ASSERT_NE(logic, nullptr);
    std::map<BattleUnitCtr*, float> hp;
    for (BattleUnitCtr* u : foes)
        hp[u] = u->unit.hp;
    double firstHit = -1, lastHit = -1, chargeOn = -1, linesOn = -1, linesOff = -1;
    engine::Vector3 chargeAt;
    std::vector<float> endsAtFirst, endsLater;
    const auto ends = [](engine::GameObject* lines) {
        std::vector<float> y;
        for (int k = 0; k < lines->transform()->childCount(); ++k)
            y.push_back(lines->transform()->GetChild(k)->FindDeep("LightningEnd")->localPosition().y);
        return y;
    };
    bool done = false;
    const double start = engine::Time::time();
    logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
    ASSERT_TRUE(RunUntil(
        [&] {
            const double now = engine::Time::time() - start;
            for (BattleUnitCtr* u : foes) {
                if (u->unit.hp < hp[u]) {
                    if (firstHit < 0)
                        firstHit = now;
                    lastHit = now;
                }
                hp[u] = u->unit.hp;
            }
            auto* play = dynamic_cast<family281::SP_281006*>(logic->skillPlayCtr.get());
            if (!play || !play->charge || !play->lightning)
                return done;
            if (play->charge->activeSelf() && chargeOn < 0) {
                chargeOn = now;
                chargeAt = play->charge->transform()->localPosition();
            }
            if (play->lightning->activeSelf()) {
                if (linesOn < 0) {
                    linesOn = now;
                    endsAtFirst = ends(play->lightning.get());
                } else if (endsLater.empty() && now >= linesOn + 0.1) {
                    endsLater = ends(play->lightning.get());
                }
            } else if (linesOn >= 0 && linesOff < 0) {
                linesOff = now;
            }
            return done;
        },
        20));
    ASSERT_GE(firstHit, 0);
    ASSERT_GE(chargeOn, 0);
    EXPECT_LT(chargeOn, firstHit - 0.5) << "the bolt charges ahead of the waves";
    EXPECT_NEAR(chargeAt.y, 90, 1e-3);
    EXPECT_LE(chargeAt.x, -120 + 1e-3);
    EXPECT_GE(chargeAt.x, -180 - 1e-3);
    EXPECT_NEAR(linesOn, firstHit, kFrame);
    EXPECT_NEAR(linesOff, lastHit + 0.4, kFrame);
    EXPECT_GT(lastHit - firstHit, 4 * 0.4 - kFrame) << "five waves 0.4 s apart";
    ASSERT_EQ(endsAtFirst.size(), 5u);
    ASSERT_EQ(endsLater.size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const float place = 750.0f - 375.0f * static_cast<float>(k);
        const bool even = k % 2 == 0;
        EXPECT_NEAR(endsAtFirst[k], even ? place - 100 : place + 100, 15);
        if (even) {
            EXPECT_GT(endsLater[k], endsAtFirst[k]);
        } else {
            EXPECT_LT(endsLater[k], endsAtFirst[k]);
        }
    }
    ExpectPutAway(home);
}

// 281074's and 281082's hits keep one copy per target for every hit; the particles of exactly the
// struck targets' copies stop 0.5 s (281074, after its own target's last blow) and 0.25 s (281082) after
// the last hit, and every copy goes with the end.
TEST_F(Plays271_281Test, TheKeptHitCopiesStopTheirParticlesAfterTheLastHit) {
    skilltest::SkillBundleTemplates bundle;
    const std::pair<int, double> cases[] = {{281074, 0.5}, {281077, 0.5}, {281082, 0.25}};
    for (const auto& [id, stopAfter] : cases) {
        SCOPED_TRACE(id);
        Reset();
        ASSERT_GE(foes.size(), 3u);
        TableSkillInfo* logic = Logic(id, Skill(id));
        ASSERT_NE(logic, nullptr);
        auto* play = dynamic_cast<TableSkillPlay*>(logic->KeptPlay());
        ASSERT_NE(play, nullptr);
        const std::vector<BattleUnitCtr*> targets = {foes[0], foes[1], foes[2]};
        std::map<BattleUnitCtr*, float> hp;
        for (BattleUnitCtr* u : foes)
            hp[u] = u->unit.hp;
        std::map<size_t, std::vector<engine::Vector3>> placed;  // by entry, where it stood at each hit
        std::map<size_t, double> stopped;                       // by entry, when it stopped emitting
        std::map<size_t, double> lastHit;                       // by target, when last struck
        std::map<size_t, int> hits;                             // by target
        bool done = false;
        const double start = engine::Time::time();
        logic->StartCoroutine(Drive(logic, targets, &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time() - start;
                // Looping particles, so only a stop ends their emission.
                for (const auto& entry : play->effectPool)
                    if (auto* particles =
                            entry ? entry->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr)
                        if (!entry->activeSelf())
                            particles->main.loop = true;
                std::set<size_t> struck;
                for (size_t i = 0; i < targets.size(); ++i)
                    if (targets[i]->unit.hp < hp[targets[i]]) {
                        struck.insert(i);
                        lastHit[i] = now;
                        ++hits[i];
                    }
                for (BattleUnitCtr* u : foes)
                    hp[u] = u->unit.hp;
                for (size_t i = 0; i < play->effectPool.size(); ++i) {
                    engine::GameObject* entry = play->effectPool[i].get();
                    if (!entry || (!placed.count(i) && !entry->activeSelf()))
                        continue;
                    if (struck.count(i))
                        placed[i].push_back(entry->transform()->position());
                    // Stopped, or put away as the use ends at that moment.
                    auto* particles = entry->GetComponentInChildren<engine::ParticleSystem>(true);
                    const bool over = !entry->activeSelf() || (particles && !particles->isEmitting());
                    if (over && !stopped.count(i))
                        stopped[i] = now;
                }
                return done;
            },
            20));
        const double end = engine::Time::time() - start;
        for (const auto& [i, at] : placed)
            if (!stopped.count(i) && !play->effectPool[i]->activeSelf())
                stopped[i] = end;
        EXPECT_EQ(play->effectPool.size(), static_cast<size_t>(TableSkillPlay::kMaxTargets))
            << "a copy per target";
        ASSERT_EQ(placed.size(), targets.size()) << "the struck targets' entries alone";
        for (size_t i = 0; i < targets.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(placed[i].size(), static_cast<size_t>(hits[i])) << "the same copy at every hit";
            EXPECT_EQ(hits[i], id == 281082 ? 8 : 5) << "every blow on each target";
            EXPECT_FLOAT_EQ(placed[i].back().x, targets[i]->transform()->position().x) << "at its own target";
            ASSERT_TRUE(stopped.count(i));
            EXPECT_NEAR(stopped[i] - lastHit[i], stopAfter, kFrame);
        }
        for (const auto& entry : play->effectPool)
            EXPECT_FALSE(entry->activeSelf()) << "off with the end";
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The three-muzzle plays on their templates: the muzzles light together (281082) or 0.2 s apart
// (281083) ahead of the hits while the caster trembles; 281082's second effects follow a second after,
// 281083's beams fire 1.6 s after each muzzle, their burn point flying out with the line's end on it;
// every muzzle is off once the use ends, and the caster stands where it began.
TEST_F(Plays271_281Test, TheMuzzlesLightAheadOfTheHitsAndGoWithTheEnd) {
    skilltest::SkillBundleTemplates bundle;
    struct Case {
        int id;
        double apart;      // between the muzzles
        double ahead;      // from the first muzzle to the first hit
        const char* next;  // the part each muzzle shows next, and when
        double nextAfter;
    };
    const Case cases[] = {{281082, 0, 1.0, "Second", 1.0}, {281083, 0.2, 2.1, "beam", 1.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        const engine::Vector3 home = caster->transform()->localPosition();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        auto* play = dynamic_cast<family281::MuzzlePlay*>(logic->KeptPlay());
        ASSERT_NE(play, nullptr);
        ASSERT_EQ(play->muzzleEffects.size(), 3u);
        for (const auto& muzzle : play->muzzleEffects)
            EXPECT_FALSE(muzzle->activeSelf());
        std::map<BattleUnitCtr*, float> hp;
        for (BattleUnitCtr* u : foes)
            hp[u] = u->unit.hp;
        std::vector<double> lit(3, -1), next(3, -1);
        double firstHit = -1;
        float highest = home.y;
        bool lineOnBurn = false;
        double beamOn = -1;
        std::vector<std::pair<double, engine::Color>> fade;  // the first beam's ends from when it shows
        bool done = false;
        const double start = engine::Time::time();
        logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time() - start;
                for (BattleUnitCtr* u : foes)
                    if (u->unit.hp < hp[u] && firstHit < 0)
                        firstHit = now;
                highest = std::max(highest, caster->transform()->localPosition().y);
                for (size_t k = 0; k < 3; ++k) {
                    engine::GameObject* muzzle = play->muzzleEffects[k].get();
                    if (muzzle->activeSelf() && lit[k] < 0)
                        lit[k] = now;
                    engine::Transform* part = muzzle->transform()->FindDeep(c.next);
                    if (part && part->gameObject()->activeInHierarchy() && next[k] < 0)
                        next[k] = now;
                    engine::Transform* burn = muzzle->transform()->FindDeep("burn");
                    auto* line = part ? part->gameObject()->GetComponent<engine::LineRenderer>() : nullptr;
                    // The line follows the point a frame behind, its middle halfway out.
                    if (line && burn && line->GetPosition(2).x < -100 &&
                        (line->GetPosition(2) - burn->localPosition()).magnitude() < 100 &&
                        (line->GetPosition(1) * 2 - line->GetPosition(2)).magnitude() < 1e-3f)
                        lineOnBurn = true;
                    if (k == 0 && line && part->gameObject()->activeInHierarchy()) {
                        if (beamOn < 0)
                            beamOn = now;
                        EXPECT_EQ(line->startColor, line->endColor) << "both ends alike";
                        fade.emplace_back(now - beamOn, line->endColor);
                    }
                }
                return done;
            },
            20));
        ASSERT_GE(firstHit, 0);
        for (size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            ASSERT_GE(lit[k], 0);
            EXPECT_NEAR(lit[k] - lit[0], static_cast<double>(k) * c.apart, kFrame);
            EXPECT_NEAR(next[k] - lit[k], c.nextAfter, kFrame);
            EXPECT_FALSE(play->muzzleEffects[k]->activeSelf()) << "off with the end";
        }
        EXPECT_NEAR(firstHit - lit[0], c.ahead, kFrame);
        EXPECT_GT(highest, home.y + 1) << "the caster trembles";
        if (c.id == 281083) {
            EXPECT_TRUE(lineOnBurn) << "the beam ends on its flying point";
            EXPECT_NEAR(play->muzzleEffects[0]->transform()->FindDeep("burn")->localPosition().x, -1200,
                        1e-3);
            // The beam fades from white to clear over its second, slowly at first.
            ASSERT_FALSE(fade.empty());
            for (const auto& [after, colour] : fade) {
                SCOPED_TRACE(after);
                EXPECT_FLOAT_EQ(colour.r, 1);
                if (after < 0.5) {
                    EXPECT_GT(colour.a, 0.9f);
                }
                if (after > 1 + kFrame) {
                    EXPECT_FLOAT_EQ(colour.a, 0);
                }
            }
            EXPECT_GT(fade.back().first, 0.8);
            EXPECT_LT(fade.back().second.a, 0.9f) << "fading by the end of the use";
        }
        ExpectPutAway(home);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The timed strikes of 281110 to 281117 on their templates: 281110's projectiles fly in the 0.3 s before
// the hit and burst with it; 281111's caster moves at a fifth of its speed from half a second before the
// blow to half a second after; 281116's projectiles spin out in the half second before the hit and give
// way to their bursts about each target; 281117's strike shows a quarter second ahead, turning from 110°
// to 170° over 1.2 s. Every part is off soon after the use has ended. The first hit lands so long after the
// clip starts, and 281116 calls back and ends its attack 0.2 s before its bursts; the use ends so long
// after the clip starts.
TEST_F(Plays271_281Test, TheTimedStrikesStageTheirProjectilesBlowsAndStrike) {
    skilltest::SkillBundleTemplates bundle;
    struct Case {
        int id;
        double hitAt, endAt;
    };
    const Case cases[] = {{281110, 1.1, 2.1}, {281111, 1.6, 3.1}, {281116, 1.0, 1.8}, {281117, 0.45, 2.2}};
    for (const auto& [id, hitAt, endAt] : cases) {
        SCOPED_TRACE(id);
        Reset();
        const engine::Vector3 home = caster->transform()->localPosition();
        TableSkillInfo* logic = Logic(id, Skill(id));
        ASSERT_NE(logic, nullptr);
        auto* play = dynamic_cast<TableSkillPlay*>(logic->KeptPlay());
        ASSERT_NE(play, nullptr);
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        // The moving part of each target: the pool entry (281110), the projectile (281116), the strike.
        const auto mover = [&, id = id](size_t i) -> engine::GameObject* {
            if (id == 281110)
                return i < play->effectPool.size() ? play->effectPool[i].get() : nullptr;
            if (auto* thrower = dynamic_cast<family281::SP_281116*>(play))
                return i < thrower->projectiles.size() ? thrower->projectiles[i].get() : nullptr;
            if (id == 281117 && i == 0)
                return play->transform()->FindDeep("StrikeEffect")->gameObject();
            return nullptr;
        };
        std::map<BattleUnitCtr*, float> hp;
        for (BattleUnitCtr* u : foes)
            hp[u] = u->unit.hp;
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(id));
        ASSERT_NE(row, nullptr);
        double hit = -1, moverOn = -1, slowFrom = -1, slowTo = -1, clipStart = -1, called = -1, useEnd = -1;
        float turnAtShow = 0, turnLater = 0;
        bool moverOffAtHit = false;
        bool done = false;
        const double start = engine::Time::time();
        caster->isSkillAttackEnd = false;
        logic->StartCoroutine(Drive(logic, targets, &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time() - start;
                if (clipStart < 0 && caster->skAni->state()->CurrentName(0) == row->clip)
                    clipStart = now;
                if (called < 0 && caster->isSkillAttackEnd)
                    called = now;  // the attack's end follows the callbacks
                if (useEnd < 0 && play->isSkillEnd())
                    useEnd = now;
                for (BattleUnitCtr* u : foes)
                    if (u->unit.hp < hp[u] && hit < 0) {
                        hit = now;
                        if (engine::GameObject* m = mover(0))
                            moverOffAtHit = !m->activeInHierarchy();
                    }
                const float scale = caster->skAni->timeScale;
                if (scale < 0.5f && slowFrom < 0)
                    slowFrom = now;
                if (scale > 0.5f && slowFrom >= 0 && slowTo < 0)
                    slowTo = now;
                if (engine::GameObject* m = mover(0)) {
                    if (m->activeInHierarchy() && moverOn < 0) {
                        moverOn = now;
                        turnAtShow = m->transform()->localEulerAngles().z;
                    }
                    if (moverOn >= 0 && now <= moverOn + 0.6)
                        turnLater = m->transform()->localEulerAngles().z;
                }
                return done;
            },
            20));
        ASSERT_GE(hit, 0);
        ASSERT_GE(clipStart, 0);
        EXPECT_NEAR(hit - clipStart, hitAt, kFrame) << "the first hit's moment";
        EXPECT_NEAR(useEnd - clipStart, endAt, kFrame) << "the use's end";
        if (id == 281116) {
            ASSERT_GE(called, 0);
            EXPECT_NEAR(hit - called, 0.2, kFrame) << "ended its attack before the bursts";
        }
        switch (id) {
            case 281110:
                EXPECT_NEAR(hit - moverOn, 0.3, kFrame);
                for (size_t i = 0; i < targets.size(); ++i) {
                    engine::GameObject* entry = play->effectPool[i].get();
                    const engine::Vector3 above =
                        targets[i]->transform()->position() + engine::Vector3{0, 75, 0};
                    EXPECT_LT((entry->transform()->position() - above).magnitude(), 1e-3f)
                        << "75 above its target";
                    EXPECT_FALSE(entry->transform()->FindDeep("Flight")->gameObject()->activeSelf());
                    EXPECT_TRUE(entry->transform()->FindDeep("Burst")->gameObject()->activeSelf());
                }
                break;
            case 281111: {
                EXPECT_NEAR(hit - slowFrom, 0.5, kFrame);
                EXPECT_NEAR(slowTo - slowFrom, 1.0, kFrame);
                // The blows are put away half a second after the use has ended.
                ASSERT_FALSE(play->effectPool.empty());
                engine::GameObject* blow = play->effectPool[0].get();
                EXPECT_TRUE(blow->activeSelf());
                RunSeconds(0.4);
                EXPECT_TRUE(blow->activeSelf()) << "still shown before the end's delay";
                RunSeconds(0.2);
                EXPECT_FALSE(blow->activeSelf()) << "put away after the end's delay";
                break;
            }
            case 281116: {
                EXPECT_NEAR(hit - moverOn, 0.5, kFrame);
                EXPECT_TRUE(moverOffAtHit) << "the projectile gives way to its burst";
                const float turned = std::fmod(turnLater - turnAtShow + 720.0f, 360.0f);
                EXPECT_GE(turned, 120 - 0.5f);
                EXPECT_LT(turned, 240);
                for (size_t i = 0; i < targets.size(); ++i) {
                    const engine::Vector3 off =
                        play->effectPool[i]->transform()->position() - targets[i]->transform()->position();
                    EXPECT_GE(off.x, -100);
                    EXPECT_LT(off.x, 100);
                    EXPECT_GE(off.y, -30);
                    EXPECT_LT(off.y, 30);
                }
                break;
            }
            case 281117:
                EXPECT_NEAR(hit - moverOn, 0.25, kFrame);
                EXPECT_NEAR(turnAtShow, 110, 2);
                // Still shown a moment after the use, at the end of its turn.
                RunSeconds(0.4);
                ASSERT_TRUE(mover(0)->activeInHierarchy());
                EXPECT_NEAR(mover(0)->transform()->localEulerAngles().z, 170, 0.5f);
                break;
        }
        RunSeconds(0.6);
        for (size_t i = 0; i < targets.size(); ++i)
            if (engine::GameObject* m = mover(i)) {
                EXPECT_FALSE(m->activeInHierarchy()) << "off once the use has ended";
            }
        ExpectPutAway(home);
        EXPECT_FLOAT_EQ(caster->skAni->timeScale, 1);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The 271 event plays on their templates: the cast effect (the first child) starts over where it stands
// at every hit, and 271004's one hit group on each target stays where it was set and shows at each hit
// the child of that hit beside those of the hits before.
TEST_F(Plays271_281Test, TheCastEffectPlaysAtEveryHitAndTheGroupShowsThatHitsChild) {
    skilltest::SkillBundleTemplates bundle;
    for (int id : {271002, 271004, 271006, 271010}) {
        SCOPED_TRACE(id);
        Reset();
        TableSkillInfo* logic = Logic(id, Skill(id));
        ASSERT_NE(logic, nullptr);
        std::map<BattleUnitCtr*, float> hp;
        for (BattleUnitCtr* u : foes)
            hp[u] = u->unit.hp;
        int hitsSeen = 0, restartedAtHits = 0;
        float sinceBefore = -1;  // the cast effect's own clock the frame before the first hit
        std::vector<std::string>
            groupShows;  // 271004: the parts shown by the first target's group at each hit
        std::vector<engine::Vector3> groupAt;  // and where it stands
        bool done = false;
        logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                auto* play = dynamic_cast<TableSkillPlay*>(logic->skillPlayCtr.get());
                engine::Transform* cast = play ? play->transform()->FindDeep("Cast") : nullptr;
                auto* particles = cast ? cast->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
                const bool struck = AnyStruck(hp);
                if (struck) {
                    ++hitsSeen;
                    if (particles && particles->isPlaying() && particles->time() < kFrame)
                        ++restartedAtHits;
                    if (id == 271004 && play) {
                        const size_t slot = 0;
                        std::string shown;
                        if (slot < play->effectPool.size())
                            for (int k = 0; k < play->effectPool[slot]->transform()->childCount(); ++k)
                                if (play->effectPool[slot]
                                        ->transform()
                                        ->GetChild(k)
                                        ->gameObject()
                                        ->activeSelf())
                                    shown += play->effectPool[slot]
                                                 ->transform()
                                                 ->GetChild(k)
                                                 ->gameObject()
                                                 ->name();
                        groupShows.push_back(shown);
                        if (slot < play->effectPool.size())
                            groupAt.push_back(play->effectPool[slot]->transform()->position());
                    }
                } else if (hitsSeen == 0 && particles) {
                    sinceBefore = particles->time();
                }
                return done;
            },
            20));
        ASSERT_GT(hitsSeen, 0);
        EXPECT_GT(sinceBefore, 0.3f) << "not started over before the first hit";
        EXPECT_EQ(restartedAtHits, hitsSeen) << "started over at every hit";
        if (id == 271004) {
            EXPECT_EQ(groupShows, (std::vector<std::string>{"Hit_0", "Hit_0Hit_1"}));
            ASSERT_EQ(groupAt.size(), 2u);
            EXPECT_LT((groupAt[1] - groupAt[0]).magnitude(), 1e-3f) << "set once on its target";
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The staged plays of three grades on their templates: the stages light 0.2 s apart from the special
// background's moment (281059, 281074) or the layers all at once (281060); a higher grade shows its field
// effect and the grade parts of every stage (281059) or one more layer (281060); all go as the use ends.
TEST_F(Plays271_281Test, TheStagesLightByTheGradeOfTheSkill) {
    skilltest::SkillBundleTemplates bundle;
    struct Case {
        int id;
        std::vector<const char*> shown;  // in the order they light
        double apart;
        std::vector<const char*> never;  // parts never shown
        bool gradeParts = false;         // the stages' grade parts show with them
    };
    const Case cases[] = {
        {281059, {"ChargeStage1", "ChargeStage2", "ChargeStage3"}, 0.2, {"TierOneEffect", "TierTwoEffect"}},
        {281062,
         {"TierOneEffect", "ChargeStage1", "ChargeStage2", "ChargeStage3"},
         0.2,
         {"TierTwoEffect"},
         true},
        {281065,
         {"TierTwoEffect", "ChargeStage1", "ChargeStage2", "ChargeStage3"},
         0.2,
         {"TierOneEffect"},
         true},
        {281060, {"Layer0"}, 0, {"Layer1", "Layer2"}},
        {281063, {"Layer0", "Layer1"}, 0, {"Layer2"}},
        {281066, {"Layer0", "Layer1", "Layer2"}, 0, {}},
        {281074, {"Stage1", "Stage2", "Stage3"}, 0.2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        auto* play = dynamic_cast<family281::StagePlay*>(logic->KeptPlay());
        ASSERT_NE(play, nullptr);
        const auto part = [&](const char* name) { return play->transform()->FindDeep(name)->gameObject(); };
        for (const char* name : c.shown)
            EXPECT_FALSE(part(name)->activeInHierarchy()) << name << " off before the use";
        std::map<std::string, double> lit;
        bool neverShown = true, gradePartsShown = false, gradePartsHidden = false;
        bool done = false;
        const double start = engine::Time::time();
        logic->StartCoroutine(Drive(logic,
                                    c.id == 281060 || c.id == 281063 || c.id == 281066
                                        ? std::vector<BattleUnitCtr*>{caster}
                                        : logic->GetTarget(),
                                    &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time() - start;
                for (const char* name : c.shown)
                    if (part(name)->activeInHierarchy() && !lit.count(name))
                        lit[name] = now;
                for (const char* name : c.never)
                    neverShown = neverShown && !part(name)->activeInHierarchy();
                if (c.id == 281059 || c.id == 281062 || c.id == 281065) {
                    engine::GameObject* grade =
                        part("ChargeStage1")->transform()->FindDeep("Grade2")->gameObject();
                    if (part("ChargeStage1")->activeInHierarchy())
                        (grade->activeInHierarchy() ? gradePartsShown : gradePartsHidden) = true;
                }
                return done;
            },
            20));
        ASSERT_EQ(lit.size(), c.shown.size());
        // The stages 0.2 s apart from the first; a field effect with the first.
        std::vector<std::string> stageNames, fields;
        for (const char* name : c.shown)
            (std::string_view(name).find("Tier") == std::string_view::npos ? stageNames : fields)
                .push_back(name);
        for (size_t k = 0; k < stageNames.size(); ++k)
            EXPECT_NEAR(lit[stageNames[k]] - lit[stageNames[0]], static_cast<double>(k) * c.apart, kFrame)
                << stageNames[k];
        for (const std::string& field : fields)
            EXPECT_NEAR(lit[field], lit[stageNames[0]], kFrame) << field;
        EXPECT_TRUE(neverShown);
        if (c.id == 281059 || c.id == 281062 || c.id == 281065) {
            EXPECT_EQ(gradePartsShown, c.gradeParts);
            EXPECT_EQ(gradePartsHidden, !c.gradeParts);
        }
        RunSeconds(0.1);
        for (const char* name : c.shown)
            EXPECT_FALSE(part(name)->activeInHierarchy()) << name << " off after the use";
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The charge-and-strike plays on their templates: the charge lights ahead of the special background
// (1.9 s for 281053's beam, 0.7 s for 281073's blast), the strike with it at its place before the caster;
// its particles stop with the last hit, and both go as the use ends.
TEST_F(Plays271_281Test, TheChargeLightsAheadOfTheStrikeWhichStopsWithTheLastHit) {
    skilltest::SkillBundleTemplates bundle;
    struct Case {
        int id;
        const char* charge;
        const char* strike;
        double lead;
        engine::Vector3 strikeAt;
    };
    const Case cases[] = {{281053, "Charge", "Channel", 1.9, {-420, 125, 0}},
                          {281073, "ChargeEffect", "StrikeEffect", 0.7, {-465, 420, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        auto* play = dynamic_cast<TableSkillPlay*>(logic->KeptPlay());
        ASSERT_NE(play, nullptr);
        engine::GameObject* charge = play->transform()->FindDeep(c.charge)->gameObject();
        engine::GameObject* strike = play->transform()->FindDeep(c.strike)->gameObject();
        auto* particles = strike->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        EXPECT_FALSE(charge->activeSelf());
        EXPECT_FALSE(strike->activeSelf());
        std::map<BattleUnitCtr*, float> hp;
        for (BattleUnitCtr* u : foes)
            hp[u] = u->unit.hp;
        double chargeOn = -1, strikeOn = -1, backgroundOn = -1;
        bool emittingAfterLast = true;
        engine::Vector3 strikeAt;
        bool done = false;
        const double start = engine::Time::time();
        logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time() - start;
                if (charge->activeSelf() && chargeOn < 0)
                    chargeOn = now;
                if (strike->activeSelf() && strikeOn < 0) {
                    strikeOn = now;
                    strikeAt = strike->transform()->localPosition();
                }
                if (background->activeSelf() && backgroundOn < 0)
                    backgroundOn = now;
                int struck = 0;
                for (BattleUnitCtr* u : foes) {
                    if (u->unit.hp < hp[u])
                        ++struck;
                    hp[u] = u->unit.hp;
                }
                if (struck > 0)
                    emittingAfterLast = particles->isEmitting();
                return done;
            },
            20));
        ASSERT_GE(chargeOn, 0);
        ASSERT_GE(strikeOn, 0);
        EXPECT_NEAR(strikeOn - chargeOn, c.lead, kFrame);
        EXPECT_NEAR(strikeOn, backgroundOn, kFrame);
        EXPECT_EQ(strikeAt, c.strikeAt);
        EXPECT_FALSE(emittingAfterLast) << "stopped with the last hit";
        EXPECT_FALSE(charge->activeSelf());
        EXPECT_FALSE(strike->activeSelf());
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The thrown projectiles spin about the axis that faces the camera: the normal attack's by 120° a
// throw, the volley's each by 120° to 239°.
TEST_F(Plays271_281Test, ThrownProjectilesSpinInTheirFlight) {
    Figure(caster, {{"Ready", 0.3f, {}},
                    {"Attack", 1.5f, {{"Hit1", 0.1f}, {"Hit2", 0.8f}}},
                    {"Skill", 1.0f, {{"Skill1", 0.3f}}},
                    {"Idle", 1, {}}});
    caster->attackEventCount = 2;
    {
        TableSkillInfo* logic = Logic(271079, Skill(271079, 120, 0));
        ASSERT_NE(logic, nullptr);
        ASSERT_TRUE(Use(logic, {foes[0]}));
        auto* play = dynamic_cast<family271_281::SP_271079*>(logic->skillPlayCtr.get());
        ASSERT_NE(play, nullptr);
        ASSERT_TRUE(play->projectile);
        const float z = play->projectile->transform()->localEulerAngles().z;
        EXPECT_NEAR(std::fmod(z + 720.0f, 360.0f), 240, 0.5f) << "two throws of 120";
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    TableSkillInfo* logic = Logic(271080, Skill(271080, 120, 0));
    ASSERT_NE(logic, nullptr);
    ASSERT_TRUE(Use(logic, {foes[0], foes[1]}));
    auto* volley = dynamic_cast<family271_281::SP_271080*>(logic->skillPlayCtr.get());
    ASSERT_NE(volley, nullptr);
    int thrown = 0;
    for (const auto& p : volley->projectiles) {
        const float z = std::fmod(p->transform()->localEulerAngles().z + 720.0f, 360.0f);
        if (z == 0)
            continue;  // not thrown this use
        ++thrown;
        EXPECT_GE(z, 120 - 0.5f);
        EXPECT_LT(z, 240 - 0.5f);
    }
    EXPECT_EQ(thrown, 2 * family271_281::SP_271080::kVolleys);
}

}  // namespace

// The camera shakes at a play's moments, as hard and as long as its row gives: 281108 at each slam
// (and closes in beside the caster at each, not as the clip starts), 281053 as its beam lights, 281073
// faintly with its charge and hard with its blast, the muzzle plays faintly as their muzzles light and
// hard with their backgrounds, the timed strikes at their hits. A shake's vertical pulses are drawn out a
// little beyond its length, never short of it.
TEST_F(Plays271_281Test, TheCameraShakesAtThePlaysMomentsForTheirLengths) {
    skilltest::SkillBundleTemplates bundle;
    struct Case {
        int id;
        bool atHits;          // the last shake comes with the last hit, else with the special background
        double lead;          // seconds the first shake starts before the first such moment
        float firstStrength;  // of the shake before the last moment
        float strength;
        double seconds;
        bool slamZoom = false;  // it closes in at each slam, not as the clip starts
    };
    const Case cases[] = {{281108, true, 0, 8, 8, 0.5, true}, {281053, false, 0, 15, 15, 1.5},
                          {281073, false, 0.7, 3, 25, 2.0},   {281082, false, 1.0, 2, 30, 2.0},
                          {281083, false, 1.6, 2, 30, 1.2},   {281032, true, 0, 15, 15, 0.15},
                          {281110, true, 0, 25, 25, 0.2},     {281111, true, 0, 50, 50, 0.2},
                          {281116, true, 0, 20, 20, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        std::map<BattleUnitCtr*, float> hp;
        for (BattleUnitCtr* u : foes)
            hp[u] = u->unit.hp;
        struct Frame {
            double at;
            float y, size;
        };
        std::vector<Frame> frames;
        double firstHit = -1, lastHit = -1, backgroundOn = -1;
        bool done = false;
        const double start = engine::Time::time();
        logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time() - start;
                const bool struck = AnyStruck(hp);
                if (struck) {
                    if (firstHit < 0)
                        firstHit = now;
                    lastHit = now;
                }
                if (background->activeSelf() && backgroundOn < 0)
                    backgroundOn = now;
                frames.push_back({now, camera->transform()->localPosition().y, camera->orthographicSize});
                return done;
            },
            20));
        ASSERT_GE(firstHit, 0);
        const double first = c.atHits ? firstHit : backgroundOn;
        const double last = c.atHits ? lastHit : backgroundOn;
        ASSERT_GE(first, 0);
        double firstMove = -1, lastMove = -1;
        float early = 0, late = 0;
        for (const Frame& f : frames) {
            if (std::fabs(f.y) <= 1e-3f)
                continue;
            if (firstMove < 0)
                firstMove = f.at;
            lastMove = f.at;
            float& strongest = f.at < last - 1e-6 ? early : late;
            strongest = std::max(strongest, std::fabs(f.y));
        }
        EXPECT_NEAR(firstMove, first - c.lead, kFrame);
        EXPECT_LE(early, c.firstStrength + 1e-3f);
        if (c.lead > 0) {
            EXPECT_GT(early, 0);
        }
        EXPECT_LE(late, c.strength + 1e-3f);
        EXPECT_GT(late, c.lead > 0 ? c.firstStrength : 0) << "the last shake is the strong one";
        EXPECT_GE(lastMove, last + c.seconds - kFrame);
        EXPECT_LE(lastMove, last + c.seconds * 1.25 + kFrame);
        if (c.slamZoom) {
            // The slam's own zoom: none before the first slam, closing in from it on, ahead of its blow.
            const double slammed = firstHit - family281::SP_281108::kSlamLead;
            for (const Frame& f : frames) {
                if (f.at < slammed - 1e-6) {
                    EXPECT_FLOAT_EQ(f.size, 1) << f.at;
                }
                if (f.at > slammed + 0.1 && f.at < firstHit) {
                    EXPECT_LT(f.size, 1) << f.at;
                }
            }
        }
        ExpectPutAway(caster->transform()->localPosition());
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The sounds at each hit: one of each of the row's sounds per hit however many targets it strikes, at
// pitch 1 (or at the time scale where the play follows it), a skill-sound form a tenth of a second late;
// a play without hit sounds plays none.
TEST_F(Plays271_281Test, EachHitPlaysItsRowsSoundsOnce) {
    struct Sound {
        const char* clip;
        bool scaled = false;
        bool late = false;  // the skill-sound form, 0.1 s after the hit
    };
    struct Case {
        int id;
        std::vector<Sound> sounds;
    };
    const Case cases[] = {
        {271002, {{"923039"}, {"922052"}}},
        {271006, {{"923043", true}}},
        {271010, {{"922049"}}},
        {281018, {{"923051"}, {"922054"}}},
        {281035, {{"923046"}, {"922052", false, true}}},
        {281041, {{"923049"}}},
        {281107, {{"922053"}}},
        {281108, {{"922053"}}},
        {281044, {}},
    };
    constexpr size_t kHits = 2;  // the events of every skill clip of the caster's figure
    const char* every[] = {"923039", "922052", "923043", "922049", "923051",
                           "922054", "923046", "923049", "922053"};
    for (const char* clip : every)
        engine::ClipLengths::Ins().Set(std::string("Sound/") + clip, 0.5);
    SoundManager::Instance()->InitSoundManager();
    const float own = engine::Time::timeScale();
    engine::Time::SetTimeScale(own * 1.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        std::map<BattleUnitCtr*, float> hp;
        for (BattleUnitCtr* u : foes)
            hp[u] = u->unit.hp;
        std::vector<double> hitsAt;
        bool done = false;
        engine::AudioPlayLog::Ins().Clear();
        logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                const bool struck = AnyStruck(hp);
                if (struck)
                    hitsAt.push_back(engine::Time::time());
                return done;
            },
            20));
        RunSeconds(0.5);
        const bool dealsDamage = c.id != 281041;  // webs only
        if (dealsDamage) {
            ASSERT_EQ(hitsAt.size(), kHits);
        }
        for (const char* clip : every) {
            const auto it = std::find_if(c.sounds.begin(), c.sounds.end(),
                                         [&](const Sound& s) { return std::string(s.clip) == clip; });
            const auto played = engine::AudioPlayLog::Ins().OfClip(clip);
            if (it == c.sounds.end()) {
                EXPECT_TRUE(played.empty()) << clip;
                continue;
            }
            ASSERT_EQ(played.size(), kHits) << clip;
            for (size_t k = 0; k < played.size(); ++k) {
                EXPECT_FLOAT_EQ(played[k].pitch, it->scaled || it->late ? own * 1.5f : 1) << clip;
                if (dealsDamage && k < hitsAt.size()) {
                    EXPECT_NEAR(played[k].time, hitsAt[k] + (it->late ? 0.1 : 0), kFrame) << clip;
                }
            }
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    engine::Time::SetTimeScale(own);
    engine::ClipLengths::Ins().Clear();
}

// 281107 shows its hits lower on the targets of odd places in the list, and 281114 its last hit along
// the targets' feet: each pool entry where its target's place and its hit put it.
TEST_F(Plays271_281Test, TheBluntHitsShowByTheTargetsPlaceAndByTheLastHit) {
    skilltest::SkillBundleTemplates bundle;
    struct Case {
        int id;
        Placement even, odd;            // by the target's place in the list
        std::optional<Placement> last;  // at the last hit, whatever the place
        size_t block = 0;               // the pool entries of one hit; 0: one per target
    };
    const Case cases[] = {
        {281107, {-90, 90, -30, 90, 120}, {-90, 90, -75, -75, 120}, std::nullopt},
        // Its pool holds a block of each hit's template for as many units as a side fields.
        {281114,
         {-60, 60, 50, 130, 0},
         {-60, 60, 50, 130, 0},
         Placement{-60, 60, -15, 15, 0},
         TableSkillPlay::kMaxTargets},
    };
    const engine::Vector3 at = foes[0]->transform()->position();
    const size_t n = foes.size();
    // 281114 rushes in the first 0.6 s of its clip, carrying the pool under it: its caster's blows come
    // after the rush, as its figure's do.
    BattleUnitCtr* rusher = Unit("rusher", UnitSide::PLAYER, {.position = 2, .attack = 1000});
    Figure(rusher,
           {{"Ready", 0.3f, {}}, {"Skill_2", 1.6f, {{"Skill1", 0.8f}, {"Skill2", 1.0f}}}, {"Idle", 1, {}}});
    BattleUnitCtr* const own = caster;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        caster = c.id == 281114 ? rusher : own;
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        std::map<size_t, engine::Vector3> shown;  // by pool entry, where it first showed
        int hits = 0;
        bool done = false;
        logic->StartCoroutine(Drive(logic, foes, &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                if (auto* play = dynamic_cast<TableSkillPlay*>(logic->skillPlayCtr.get())) {
                    hits = play->hitCount;
                    for (size_t e = 0; e < play->effectPool.size(); ++e)
                        if (play->effectPool[e] && play->effectPool[e]->activeSelf() && !shown.count(e))
                            shown[e] = play->effectPool[e]->transform()->position() - at;
                }
                return done;
            },
            20));
        ASSERT_EQ(hits, 2);
        ASSERT_EQ(shown.size(), n * 2) << "one entry per target and hit";
        const size_t block = c.block > 0 ? c.block : n;
        for (const auto& [entry, offset] : shown) {
            const size_t hit = entry / block, place = entry % block;
            SCOPED_TRACE(testing::Message() << "hit " << hit << ", place " << place);
            const Placement& p = c.last && hit + 1 == 2 ? *c.last : place % 2 == 1 ? c.odd : c.even;
            const float y = offset.y - p.up;
            EXPECT_GE(offset.x, static_cast<float>(p.xFrom));
            EXPECT_LT(offset.x, static_cast<float>(p.xTo));
            if (p.yFrom == p.yTo) {
                EXPECT_FLOAT_EQ(y, static_cast<float>(p.yFrom));
            } else {
                EXPECT_GE(y, static_cast<float>(p.yFrom));
                EXPECT_LT(y, static_cast<float>(p.yTo));
            }
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    caster = own;
}

// 281005's aura and cast effect show together over the caster 0.3 s into its clip, well ahead of the
// effects on its targets; 281008's effects show half as large again as their template.
TEST_F(Plays271_281Test, TheBuffPlaysShowTheAuraAheadAndTheirEffectsAtTheirSize) {
    skilltest::SkillBundleTemplates bundle;
    struct Case {
        int id;
        double auraLead;  // seconds the aura shows before the targets' effects; < 0: no aura
        float scale;
    };
    // 281005's target effects show 1.2 s into the clip, half a second before its callback.
    const Case cases[] = {{281005, 0.9, 1}, {281008, -1, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        double auraOn = -1, castOn = -1, effectsOn = -1;
        std::set<float> scales;
        bool auraEarly = false;
        bool done = false;
        const double start = engine::Time::time();
        logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time() - start;
                if (SkillPlayBG* play = logic->skillPlayCtr.get()) {
                    engine::Transform* aura = play->transform()->Find("Aura");
                    engine::Transform* cast = play->transform()->Find("CasterEffect");
                    if (aura && aura->gameObject()->activeSelf() && auraOn < 0)
                        auraOn = now;
                    if (cast && cast->gameObject()->activeSelf() && castOn < 0)
                        castOn = now;
                    for (const auto& entry : play->effectPool)
                        if (entry && entry->activeSelf()) {
                            if (effectsOn < 0)
                                effectsOn = now;
                            scales.insert(entry->transform()->localScale().x);
                        }
                    if (auraOn >= 0 && effectsOn < 0 && now - auraOn > c.auraLead + 2 * kFrame)
                        auraEarly = true;
                }
                return done;
            },
            20));
        ASSERT_GE(effectsOn, 0);
        EXPECT_EQ(scales, std::set<float>{c.scale});
        if (c.auraLead < 0)
            continue;
        ASSERT_GE(auraOn, 0);
        EXPECT_NEAR(castOn, auraOn, 1e-9) << "the cast effect shows with the aura";
        EXPECT_NEAR(effectsOn - auraOn, c.auraLead, kFrame);
        EXPECT_FALSE(auraEarly);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

namespace {

// A frame of one object's flight: when, and where in the world.
struct FlightFrame {
    double at;
    engine::Vector3 p;
};

// The thrown projectiles fly in an arc: along the way to their mark at an even pace, 200 above the
// straight line halfway, and down onto the mark: the normal attack's (the camera closing in on the way
// as it flies), the volley's and the thrown quarters'.
TEST_F(Plays271_281Test, ThrownProjectilesFlyInAnArcOntoTheirMark) {
    skilltest::SkillBundleTemplates bundle;
    for (int id : {271079, 271080, 281116}) {
        SCOPED_TRACE(id);
        Reset();
        TableSkillInfo* logic = Logic(id, Skill(id, 120, 0));
        ASSERT_NE(logic, nullptr);
        // The first projectile of the use, and the world point it is thrown at.
        const auto projectile = [&]() -> engine::GameObject* {
            SkillPlayBG* play = logic->skillPlayCtr.get();
            if (auto* attack = dynamic_cast<family271_281::SP_271079*>(play))
                return attack->projectile.get();
            if (auto* volley = dynamic_cast<family271_281::SP_271080*>(play))
                return volley->projectiles.empty() ? nullptr : volley->projectiles.front().get();
            if (auto* thrower = dynamic_cast<family281::SP_281116*>(play))
                return thrower->projectiles.empty() ? nullptr : thrower->projectiles.front().get();
            return nullptr;
        };
        const auto mark = [&]() -> engine::Vector3 {
            SkillPlayBG* play = logic->skillPlayCtr.get();
            if (id == 271079)
                return foes[0]->transform()->position();
            return play->effectPool.front()->transform()->position();  // the hit or burst it lands on
        };
        std::vector<FlightFrame> flight;
        std::optional<engine::Vector3> landed, markAtLanding;  // where it was as it gave way to its hit
        float sizeAtLanding = 1;
        bool done = false;
        const double start = engine::Time::time();
        logic->StartCoroutine(Drive(logic, {foes[0], foes[1]}, &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                engine::GameObject* p = projectile();
                if (p && p->activeInHierarchy() && !landed)
                    flight.push_back({engine::Time::time() - start, p->transform()->position()});
                else if (p && !flight.empty() && !landed) {
                    landed = p->transform()->position();
                    markAtLanding = mark();
                    sizeAtLanding = camera->orthographicSize;
                }
                return done;
            },
            20));
        ASSERT_GE(flight.size(), 10u);
        ASSERT_TRUE(landed.has_value());
        EXPECT_NEAR(flight.back().at - flight.front().at, 0.5, kFrame) << "in the air for half a second";
        // Where it came down: on its mark, to within its last frame of flight (it gives way to its hit in
        // the frame its flight ends, before or after the flight's last step).
        const float lastStep = (flight.back().p - flight[flight.size() - 2].p).magnitude();
        EXPECT_LT((*landed - *markAtLanding).magnitude(), std::max(0.05f, 1.5f * lastStep));
        const engine::Vector3 from = flight.front().p, to = *markAtLanding;
        ASSERT_GT(std::fabs(to.x - from.x), 20);
        float highest = 0;
        for (const FlightFrame& f : flight) {
            const float along = (f.p.x - from.x) / (to.x - from.x);
            highest = std::max(highest, f.p.y - (from.y + (to.y - from.y) * along));
            // At an even pace along the way.
            const double share = (f.at - flight.front().at) / 0.5;
            EXPECT_NEAR(along, share, 0.1) << f.at;
        }
        EXPECT_GT(highest, 185);
        EXPECT_LE(highest, 200 + 1e-2f);
        if (id == 271079) {
            EXPECT_NEAR(sizeAtLanding, 0.9f, 0.01f) << "the normal attack's throw closes the camera in";
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 281116's bursts each shake the camera and are heard a tenth of a second after they show, one sound a
// target at pitch 1, and none while the effects' volume is off.
TEST_F(Plays271_281Test, EachThrownQuarterIsHeardAfterItsBurst) {
    engine::ClipLengths::Ins().Set("Sound/923041", 0.5);
    SoundManager* sound = SoundManager::Instance();
    sound->InitSoundManager();
    const float volume = sound->seVolume;
    for (float se : {1.0f, 0.0f}) {
        SCOPED_TRACE(se);
        Reset();
        sound->seVolume = se;
        TableSkillInfo* logic = Logic(281116, Skill(281116));
        ASSERT_NE(logic, nullptr);
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        ASSERT_EQ(targets.size(), 2u);
        std::map<BattleUnitCtr*, float> hp;
        for (BattleUnitCtr* u : foes)
            hp[u] = u->unit.hp;
        double hit = -1;
        float shaken = 0;
        bool done = false;
        engine::AudioPlayLog::Ins().Clear();
        logic->StartCoroutine(Drive(logic, targets, &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                if (AnyStruck(hp) && hit < 0)
                    hit = engine::Time::time();
                if (hit >= 0 && engine::Time::time() <= hit + 0.2)
                    shaken = std::max(shaken, std::fabs(camera->transform()->localPosition().y));
                return done;
            },
            20));
        RunSeconds(0.3);
        ASSERT_GE(hit, 0);
        EXPECT_GT(shaken, 0) << "the burst shakes the camera";
        EXPECT_LE(shaken, family281::SP_281116::kBurstShake + 1e-3f);
        const auto played = engine::AudioPlayLog::Ins().OfClip("923041");
        if (se == 0) {
            EXPECT_TRUE(played.empty());
        } else {
            ASSERT_EQ(played.size(), targets.size());
            for (const auto& entry : played) {
                EXPECT_NEAR(entry.time, hit + 0.1, kFrame);
                EXPECT_FLOAT_EQ(entry.pitch, 1);
            }
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    sound->seVolume = volume;
    engine::ClipLengths::Ins().Clear();
}

// 281003 on its borrowed template: one group a target, standing on it with its mark alone from the clip's
// start, its field from the first strike, as the camera closes in, and at strike k its part k + 2
// about the target; the groups of the places nobody fills stay off. Nothing of them is left once the use
// ends, or once it is cancelled after its first strike.
TEST_F(Plays271_281Test, TheQuickStrikesMarkEachTargetThenStrikeItsGroup) {
    skilltest::SkillBundleTemplates bundle;
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        Reset();
        TableSkillInfo* logic = Logic(281003, Skill(281003));
        ASSERT_NE(logic, nullptr);
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        ASSERT_EQ(targets.size(), foes.size());
        std::map<BattleUnitCtr*, float> hp;
        for (BattleUnitCtr* u : foes)
            hp[u] = u->unit.hp;
        const auto play = [&] { return dynamic_cast<family271_281::SP_281003*>(logic->skillPlayCtr.get()); };
        const auto part = [](engine::GameObject* group, int k) {
            return group->transform()->GetChild(k)->gameObject();
        };
        double marked = -1, fielded = -1;
        std::vector<double> strikes;
        bool checkedUnused = false;
        bool done = false;
        const double start = engine::Time::time();
        logic->StartCoroutine(Drive(logic, targets, &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time() - start;
                family271_281::SP_281003* p = play();
                if (!p || p->groups.empty())
                    return done;  // not set up yet
                EXPECT_EQ(p->groups.size(), static_cast<size_t>(TableSkillPlay::kMaxTargets));
                if (p->groups.size() < targets.size())
                    return true;
                engine::GameObject* first = p->groups[0].get();
                if (first->activeInHierarchy() && marked < 0) {
                    marked = now;
                    for (size_t i = 0; i < targets.size(); ++i) {
                        engine::GameObject* g = p->groups[i].get();
                        EXPECT_TRUE(g->activeInHierarchy()) << i;
                        EXPECT_LT(
                            (g->transform()->position() - targets[i]->transform()->position()).magnitude(),
                            1e-3f);
                        EXPECT_TRUE(part(g, 0)->activeSelf()) << "its mark";
                        for (int k = 1; k < 5; ++k)
                            EXPECT_FALSE(part(g, k)->activeSelf()) << k;
                    }
                }
                if (marked >= 0 && !checkedUnused) {
                    checkedUnused = true;
                    for (size_t i = targets.size(); i < p->groups.size(); ++i)
                        EXPECT_FALSE(p->groups[i]->activeInHierarchy()) << "nobody at " << i;
                }
                if (part(first, 1)->activeInHierarchy() && fielded < 0)
                    fielded = now;
                if (AnyStruck(hp)) {
                    const size_t k = strikes.size();
                    strikes.push_back(now);
                    for (size_t i = 0; i < targets.size(); ++i) {
                        engine::GameObject* g = p->groups[i].get();
                        EXPECT_TRUE(part(g, 1)->activeSelf()) << "the field stays";
                        for (size_t s = 0; s < 3; ++s)
                            EXPECT_EQ(part(g, static_cast<int>(s) + 2)->activeSelf(), s <= k)
                                << i << " strike " << s;
                        const engine::Vector3 off =
                            part(g, static_cast<int>(k) + 2)->transform()->position() -
                            targets[i]->transform()->position();
                        EXPECT_GE(off.x, -60);
                        EXPECT_LT(off.x, 60);
                        EXPECT_GE(off.y, 30);
                        EXPECT_LT(off.y, 135);
                    }
                    if (cancel) {
                        p->OnSkillCancle();
                        return true;
                    }
                }
                return done;
            },
            20));
        ASSERT_GE(marked, 0);
        ASSERT_FALSE(strikes.empty());
        EXPECT_LT(marked, strikes.front() - 1.0) << "marked from the clip's start, well ahead";
        EXPECT_NEAR(strikes.front() - fielded, 0, kFrame);
        if (!cancel) {
            ASSERT_EQ(strikes.size(), 3u);
            EXPECT_NEAR(strikes[1] - strikes[0], 0.1, kFrame);
        }
        RunSeconds(1.5);
        EXPECT_EQ(logic->skillPlayCtr.get(), nullptr) << "the play has gone";
        for (const char* name : {"TargetEffect", "Mark", "Field", "Strike_1", "CasterEffect"})
            EXPECT_EQ(skilltest::SkillBundleTemplates::ActiveNamed(caster->transform(), name), 0) << name;
        if (!cancel) {
            EXPECT_NEAR(camera->orthographicSize, 1, 1e-3) << "the end step takes the camera home";
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The drill plays strike each target with four quick sub-hits at each hit event: at the event and 0.075,
// 0.15 and 0.225 s after, under the one copy of the hit the event shows about each target, and the hit's
// sound once an event; the callbacks and the attack end come 0.3 s after the last event, once its sub-hits
// have landed; every copy is off once the use is over.
TEST_F(Plays271_281Test, TheDrillHitsLandAsFourQuickSubHits) {
    engine::ClipLengths::Ins().Set("Sound/922053", 0.5);
    SoundManager::Instance()->InitSoundManager();
    constexpr size_t kSubHits = 4;
    constexpr float kApart = 0.075f;
    auto& registry = engine::ComponentRegistry::Global();
    for (int id : {281039, 281105}) {
        SCOPED_TRACE(id);
        const std::string name = "SP_" + std::to_string(id);
        registry.Register<skilltest::Recording<family281::SubHitPlay>>(name);
        Reset();
        hits.clear();
        times.clear();
        TableSkillInfo* logic = Logic(id, Skill(id, 120, 0));
        ASSERT_NE(logic, nullptr);
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        ASSERT_FALSE(targets.empty());
        // When each hit event's copy (hit h, target i at h x n + i) first showed; no other copy shows.
        std::map<std::pair<size_t, size_t>, double> eventAt;  // (target, hit)
        std::set<engine::GameObject*> seen;
        bool done = false;
        double attackEnd = -1;
        caster->isSkillAttackEnd = false;
        engine::AudioPlayLog::Ins().Clear();
        logic->StartCoroutine(Drive(logic, targets, &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time();
                if (attackEnd < 0 && caster->isSkillAttackEnd)
                    attackEnd = now;
                if (SkillPlayBG* play = logic->skillPlayCtr.get()) {
                    for (size_t slot = 0; slot < play->effectPool.size(); ++slot) {
                        engine::GameObject* fx = play->effectPool[slot].get();
                        if (!fx || !fx->activeInHierarchy() || !seen.insert(fx).second)
                            continue;
                        const size_t target = slot % targets.size(), hit = slot / targets.size();
                        EXPECT_EQ(eventAt.count({target, hit}), 0u) << "one copy a target and event";
                        eventAt[{target, hit}] = now;
                        // About its target: within the spread of a hit.
                        const engine::Vector3 off =
                            fx->transform()->position() - targets[target]->transform()->position();
                        EXPECT_TRUE(off.x >= -60 && off.x < 60 && off.y >= 30 && off.y < 135) << slot;
                    }
                }
                return done;
            },
            20));
        RunSeconds(0.5);
        constexpr size_t kEvents = 2;  // of every skill clip of the caster's figure
        ASSERT_EQ(hits.size(), times.size());
        double lastEvent = -1;
        for (size_t t = 0; t < targets.size(); ++t) {
            const std::string who = targets[t]->gameObject()->name();
            SCOPED_TRACE(who);
            std::vector<double> landed, expected;
            for (size_t h = 0; h < hits.size(); ++h)
                if (hits[h].first == who) {
                    landed.push_back(times[h]);
                    EXPECT_FLOAT_EQ(hits[h].second, hits.front().second)
                        << "a quarter of an event's share each";
                }
            ASSERT_EQ(landed.size(), kEvents * kSubHits) << "four sub-hits an event";
            for (size_t e = 0; e < kEvents; ++e) {
                const auto event = eventAt.find({t, e});
                ASSERT_NE(event, eventAt.end()) << e;
                lastEvent = std::max(lastEvent, event->second);
                for (size_t k = 0; k < kSubHits; ++k)
                    expected.push_back(event->second + kApart * static_cast<float>(k));
            }
            std::sort(landed.begin(), landed.end());
            std::sort(expected.begin(), expected.end());
            for (size_t i = 0; i < landed.size(); ++i)
                EXPECT_NEAR(landed[i], expected[i], kFrame) << i;
        }
        EXPECT_NEAR(attackEnd, lastEvent + 0.3, kFrame)
            << "the callbacks and the attack end 0.3 s after the last event";
        const auto played = engine::AudioPlayLog::Ins().OfClip("922053");
        ASSERT_EQ(played.size(), kEvents) << "one sound an event, however many sub-hits follow";
        if (SkillPlayBG* play = logic->skillPlayCtr.get())
            for (const auto& fx : play->effectPool) {
                EXPECT_FALSE(fx && fx->activeInHierarchy()) << "put away";
            }
        engine::Destroy(logic);
        RunSeconds(0.1);
        registry.Register<family281::SubHitPlay>(name);
    }
    engine::ClipLengths::Ins().Clear();
}

// Where each play's camera closes in beside the caster (towards its foes): so many seconds after its clip
// starts, with its effects, throws, blows or special background, or never (the plays whose only camera
// is the turn to the caster's own side before the ready phase, or a zoom without a move).
TEST_F(Plays271_281Test, EachPlayClosesInAtItsMomentOrNotAtAll) {
    struct Case {
        int id;
        double at;                  // < 0: never
        bool zoomsInPlace = false;  // it zooms without moving
        bool moveOnly = false;      // it moves beside the caster at its own size
        double seconds = 0;         // > 0: how long it takes to close in, when not the usual 0.3 s
    };
    const Case cases[] = {
        {271002, 0.2},
        {271004, 0, false, false, 0.4},
        {271008, 0.5},
        {271010, 0.2},
        {271006, 0.8, false, false, 0.4},
        {271030, 0.6, false, false, 0.5},
        {271012, -1},
        {281002, -1},
        {281008, -1},
        {281026, -1},
        {281060, -1, true},
        {281005, 1.2},
        {281018, 0},
        {281048, 0},
        {281012, 0.5},
        {281021, 0.5},
        {281024, 0.5},
        {281027, 0.5},
        {281035, 0.5},
        {281041, 0.5},
        {281042, 0.5},
        {281044, 0.5},
        {281045, 0.5},
        {281051, 0.5},
        {281039, 1.0},
        {281032, 1.0},
        {281059, 1.0, false, true},
        {281073, 1.1},
        {281074, 2.0},
        {281082, 1.6},
        {281083, 2.1},
        {281110, 0.8},
        {281111, 0.6},
        {281116, 0.5},
        {281117, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        double clipStart = -1, closedIn = -1;
        float least = 1, sizeLate = 0.9f;  // the size 0.3 s after it began to close in
        bool done = false;
        logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time();
                if (clipStart < 0 && !row->clip.empty() &&
                    caster->skAni->state()->CurrentName(0) == row->clip)
                    clipStart = now;
                // Closer than at rest, or (at its own size) beyond what the shakes move the camera; towards
                // the foes either way.
                const engine::Vector3 at = camera->transform()->localPosition();
                const bool closer = c.moveOnly ? at.x > 10 : camera->orthographicSize < 1 - 1e-3f && at.x > 0;
                if (closedIn < 0 && closer)
                    closedIn = now;
                if (c.at < 0 && at.x > 10)
                    closedIn = now;
                least = std::min(least, camera->orthographicSize);
                if (closedIn >= 0 && c.seconds > 0 && now <= closedIn + 0.3)
                    sizeLate = camera->orthographicSize;
                return done;
            },
            20));
        if (c.at < 0) {
            EXPECT_LT(closedIn, 0) << "never towards the foes";
            EXPECT_EQ(least < 1 - 1e-3f, c.zoomsInPlace || row->readyZoomX != 0);
        } else {
            ASSERT_GE(clipStart, 0);
            ASSERT_GE(closedIn, 0);
            EXPECT_NEAR(closedIn - clipStart, c.at, 2 * kFrame);
            if (c.seconds > 0) {
                EXPECT_GT(sizeLate, 0.9f + 5e-4f) << "still closing in after 0.3 s";
            }
        }
        ExpectPutAway(caster->transform()->localPosition());
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 271020's sleep (a play no logic makes): the caster steps back after its clip, and closes in 0.7 s into
// it; 281060's caster holds its clip's last pose and steps back 2.5 s into it, with the background's going.
TEST_F(Plays271_281Test, TheSleepStepsBackAfterItsClip) {
    Figure(caster, {{"Ready", 0.3f, {}}, {"Skill", 1.0f, {}}, {"Skill_Back", 0.4f, {}}, {"Idle", 1, {}}});
    engine::GameObject* object = engine::GameObject::Create("PF_BS_Skill_271020", caster->transform());
    auto* play = dynamic_cast<SkillPlayBG*>(object->AddComponent("SP_271020"));
    ASSERT_NE(play, nullptr);
    SkillPlayBG::UnitAction each = [](BattleUnitCtr*) {};
    play->Init(caster, {foes[0]}, nullptr, Skill(271020)->levels.front().get(), false, each, each, 0);
    const auto current = [&] { return std::string(caster->skAni->state()->CurrentName(0)); };
    ASSERT_TRUE(RunUntil([&] { return current() == "Skill"; }, 5));
    engine::TrackEntry* now = caster->skAni->state()->GetCurrent(0);
    ASSERT_NE(now, nullptr);
    ASSERT_NE(now->Next(), nullptr);
    EXPECT_EQ(now->Next()->Name(), "Skill_Back");
    const double clipStart = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return camera->transform()->localPosition().x > 10; }, 3));
    EXPECT_NEAR(engine::Time::time() - clipStart, 0.7, 2 * kFrame);
    engine::Ref<engine::GameObject> alive(object);
    ASSERT_TRUE(RunUntil([&] { return !alive || alive->destroyPending(); }, 10));
    ExpectPutAway(caster->transform()->localPosition());
    // 281060's caster steps back after its clip too.
    Figure(caster, {{"Ready", 0.3f, {}}, {"Skill_2", 1.0f, {}}, {"Skill_2_Back", 0.4f, {}}, {"Idle", 1, {}}});
    TableSkillInfo* logic = Logic(281060, Skill(281060));
    ASSERT_NE(logic, nullptr);
    bool done = false;
    logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
    ASSERT_TRUE(RunUntil([&] { return current() == "Skill_2"; }, 5));
    now = caster->skAni->state()->GetCurrent(0);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->Next(), nullptr) << "nothing queued behind it";
    const double secondClip = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return current() == "Skill_2_Back"; }, 5));
    EXPECT_NEAR(engine::Time::time() - secondClip, 2.5, 2 * kFrame);
    ASSERT_TRUE(RunUntil([&] { return done; }, 10));
    ExpectPutAway(caster->transform()->localPosition());
}

// The boss hits that take their template and their place by the hit's turn and the target's place:
// 281018 and 281021 about the middle on even hits and along the feet on odd ones, 281024 high until its
// last hit, the boss's hit along the feet at the last, 281027 its two templates in turn, about the middle
// of the targets of even places and on the feet of odd ones, 281035 its template's two hits in turn,
// 281048 a bite every third hit, 281051 bites and claws in turn. Three hit events on every target.
TEST_F(Plays271_281Test, TheBossHitsTakeTheirTemplateAndPlaceByTurn) {
    skilltest::SkillBundleTemplates bundle;
    const std::vector<std::pair<std::string, float>> three = {
        {"Skill1", 0.3f}, {"Skill2", 0.5f}, {"Skill3", 0.7f}};
    Figure(caster, {{"Ready", 0.3f, {}},
                    {"Skill", 1.2f, three},
                    {"Skill_2", 1.2f, three},
                    {"Skill2", 1.2f, three},
                    {"Idle", 1, {}}});
    struct Expect {
        std::string hit;
        Placement place;
    };
    const Placement middle{-60, 60, -45, 60, 75}, feet{-60, 60, -15, 15, 0}, high{-60, 60, 20, 135, 0};
    struct Case {
        int id;
        std::function<Expect(int hit, int place)> expect;
    };
    const Case cases[] = {
        {281018,
         [&](int k, int) {
             return Expect{"PF_SPE_GunHit", k % 2 ? feet : high};
         }},
        {281021,
         [&](int k, int) {
             return Expect{"PF_SPE_GunHit", k % 2 ? feet : high};
         }},
        {281024,
         [&](int k, int) {
             return k == 2 ? Expect{"PF_SPE_BossBluntHit", feet}
                           : Expect{"PF_BluntHit", {-60, 60, 50, 130, 0}};
         }},
        {281027,
         [&](int k, int i) {
             return Expect{k % 2 ? "PF_SPE_BossBluntHit" : "PF_BluntHit",
                           i % 2 ? Placement{-60, 60, 0, 0, 0} : Placement{-60, 60, -20, 60, 75}};
         }},
        {281035,
         [&](int k, int) {
             return Expect{k % 2 ? "HitEffectB" : "HitEffectA", middle};
         }},
        {281048,
         [&](int k, int) {
             return Expect{k == 2 ? "PF_SPE_BiteHit" : "PF_SPE_BossCrawHit", middle};
         }},
        {281051,
         [&](int k, int) {
             return Expect{k % 2 ? "PF_SPE_BossCrawHit" : "PF_SPE_BiteHit", middle};
         }},
    };
    const engine::Vector3 at = foes[0]->transform()->position();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        const std::vector<BattleUnitCtr*> targets =
            foes;  // places even and odd, whatever the skill's own rule
        for (BattleUnitCtr* u : targets)
            ASSERT_EQ(u->transform()->position(), at) << "the targets share one spot";
        std::map<size_t, std::pair<std::string, engine::Vector3>> shown;  // by pool entry: what showed, where
        bool done = false;
        logic->StartCoroutine(Drive(logic, targets, &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                if (SkillPlayBG* play = logic->skillPlayCtr.get())
                    for (size_t e = 0; e < play->effectPool.size(); ++e) {
                        engine::GameObject* entry = play->effectPool[e].get();
                        if (entry && entry->activeSelf() && !shown.count(e))
                            shown[e] = {entry->name(), entry->transform()->position() - at};
                    }
                return done;
            },
            20));
        ASSERT_EQ(shown.size(), 3 * targets.size()) << "every target at every hit";
        for (const auto& [e, what] : shown) {
            const int k = static_cast<int>(e / targets.size()), i = static_cast<int>(e % targets.size());
            SCOPED_TRACE(testing::Message() << "hit " << k << " place " << i);
            const Expect x = c.expect(k, i);
            EXPECT_EQ(what.first.rfind(x.hit, 0), 0u) << what.first;
            const engine::Vector3& off = what.second;
            const float y = off.y - x.place.up;
            EXPECT_GE(off.x, static_cast<float>(x.place.xFrom));
            EXPECT_LT(off.x, static_cast<float>(x.place.xTo));
            if (x.place.yFrom == x.place.yTo) {
                EXPECT_FLOAT_EQ(y, static_cast<float>(x.place.yFrom));
            } else {
                EXPECT_GE(y, static_cast<float>(x.place.yFrom));
                EXPECT_LT(y, static_cast<float>(x.place.yTo));
            }
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The camera of the plays that walk: 281001's drifts on by 150 with its blows and shakes sideways only at
// each strike; 281006's closes in on the charge from 1 s into the clip, springs back home as it breaks at
// 2 s, and shakes long with the lightning.
TEST_F(Plays271_281Test, TheWalkingPlaysCamerasFollowTheirBlows) {
    skilltest::SkillBundleTemplates bundle;
    for (int id : {281001, 281006}) {
        SCOPED_TRACE(id);
        Reset();
        TableSkillInfo* logic = Logic(id, Skill(id));
        ASSERT_NE(logic, nullptr);
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(id));
        ASSERT_NE(row, nullptr);
        struct Frame {
            double at;  // since the clip started
            engine::Vector3 p;
            float size;
        };
        std::vector<Frame> frames;
        double clipStart = -1;
        bool done = false;
        logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time();
                if (clipStart < 0 && caster->skAni->state()->CurrentName(0) == row->clip)
                    clipStart = now;
                if (clipStart >= 0)
                    frames.push_back(
                        {now - clipStart, camera->transform()->localPosition(), camera->orthographicSize});
                return done;
            },
            20));
        ASSERT_FALSE(frames.empty());
        const auto at = [&](double t) {
            const auto it = std::min_element(
                frames.begin(), frames.end(),
                [&](const Frame& a, const Frame& b) { return std::fabs(a.at - t) < std::fabs(b.at - t); });
            return *it;
        };
        if (id == 281001) {
            // The first strike, 0.8 s in, ends the drift.
            EXPECT_NEAR(at(0.78).p.x - at(0).p.x, 150, 8) << "drifts on with the blows";
            // The strikes shake it sideways: its height stays.
            float drift = 0, sway = 0;
            for (const Frame& f : frames)
                if (f.at > 0.78 && f.at < 2.3) {
                    drift = std::max(drift, std::fabs(f.p.y - at(0.78).p.y));
                    sway = std::max(sway, std::fabs(f.p.x - at(0.78).p.x));
                }
            EXPECT_LT(drift, 1e-3f);
            EXPECT_GT(sway, 50);
        } else {
            EXPECT_NEAR(at(1.85).size, 0.7f, 0.02f) << "closed in on the charge";
            EXPECT_NEAR(at(2.18).size, 1, 0.02f) << "back home as it breaks";
            // The lightning's shake from 2.1 s, up and down about the camera's home height.
            double lastShaken = -1;
            for (const Frame& f : frames)
                if (f.at > 2.1 && std::fabs(f.p.y) > 1e-3f)
                    lastShaken = f.at;
            EXPECT_GE(lastShaken, 2.1 + 2.0 - kFrame) << "a long shake with the lightning";
        }
        ExpectPutAway(caster->transform()->localPosition());
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 281005's effects are handed to their targets as they show and stay there for 3 s of real time, past
// the play's end, then go.
TEST_F(Plays271_281Test, TheDefenceLossStaysOnItsTargetsPastThePlay) {
    skilltest::SkillBundleTemplates bundle;
    TableSkillInfo* logic = Logic(281005, Skill(281005));
    ASSERT_NE(logic, nullptr);
    const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
    ASSERT_FALSE(targets.empty());
    std::vector<engine::Ref<engine::GameObject>> shown;
    double shownAt = -1;
    bool done = false;
    logic->StartCoroutine(Drive(logic, targets, &done));
    ASSERT_TRUE(RunUntil(
        [&] {
            if (SkillPlayBG* play = logic->skillPlayCtr.get(); play && shownAt < 0)
                for (const auto& entry : play->effectPool)
                    if (entry && entry->activeSelf()) {
                        shownAt = engine::Time::realtimeSinceStartup();
                        for (size_t i = 0; i < targets.size() && i < play->effectPool.size(); ++i)
                            shown.push_back(play->effectPool[i]);
                        break;
                    }
            return done;
        },
        20));
    ASSERT_GE(shownAt, 0);
    RunSeconds(0.2);
    EXPECT_EQ(logic->skillPlayCtr.get(), nullptr) << "the play has gone";
    ASSERT_EQ(shown.size(), targets.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        ASSERT_TRUE(shown[i]) << i;
        EXPECT_TRUE(shown[i]->activeInHierarchy()) << i;
        engine::Transform* up = shown[i]->transform()->parent();
        while (up && up != targets[i]->transform())
            up = up->parent();
        EXPECT_EQ(up, targets[i]->transform()) << "under its target";
    }
    const double left =
        family271_281::SP_281005::kEffectSeconds - (engine::Time::realtimeSinceStartup() - shownAt);
    ASSERT_GT(left, 0.2);
    RunSeconds(left - 0.1);
    for (const auto& effect : shown)
        EXPECT_TRUE(effect) << "still there just before its time";
    RunSeconds(0.2);
    for (const auto& effect : shown)
        EXPECT_FALSE(effect) << "gone after its time";
}

// The plays that ready themselves on their own clip: the muzzle plays strike "Ready" and hold
// "Ready_Idle", and turn to their skill clip as the special background shows; the beam play strikes
// "Ready", turns to "Skill_2" (held on "Skill_2_Idle") a tenth of a second before its background and steps
// back ("Skill_2_Back") as the background goes.
TEST_F(Plays271_281Test, TheReadyPosesHoldUntilTheBackground) {
    Figure(caster, {{"Ready", 0.3f, {}},
                    {"Ready_Idle", 1.0f, {}},
                    {"Skill", 1.0f, {}},
                    {"Skill_2", 1.0f, {}},
                    {"Skill_2_Idle", 1.0f, {}},
                    {"Skill_2_Back", 0.4f, {}},
                    {"Idle", 1, {}}});
    struct Case {
        int id;
        const char* clip;
        const char* held;  // after "Ready"; empty: nothing, "Ready" holds its last pose
        double lead;       // the skill clip before the background
        const char* back;  // as the background goes; empty: none
    };
    const Case cases[] = {{281082, "Skill_2", "Ready_Idle", 0, ""},
                          {281083, "Skill", "Ready_Idle", 0, ""},
                          {281053, "Skill_2", "", 0.1, "Skill_2_Back"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        const auto current = [&] { return std::string(caster->skAni->state()->CurrentName(0)); };
        const auto queued = [&] {
            engine::TrackEntry* now = caster->skAni->state()->GetCurrent(0);
            return now && now->Next() ? now->Next()->Name() : std::string();
        };
        double readyAt = -1, heldAt = -1, skillAt = -1, backAt = -1, backgroundOn = -1, backgroundOff = -1;
        std::string skillThen;
        bool done = false;
        logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time();
                if (current() == "Ready" && readyAt < 0)
                    readyAt = now;
                if (readyAt >= 0 && skillAt < 0 && current() == (*c.held ? c.held : "Idle") && heldAt < 0)
                    heldAt = now;
                if (current() == c.clip && skillAt < 0) {
                    skillAt = now;
                    skillThen = queued();
                }
                if (*c.back && current() == c.back && backAt < 0)
                    backAt = now;
                if (background->activeSelf() && backgroundOn < 0)
                    backgroundOn = now;
                if (!background->activeSelf() && backgroundOn >= 0 && backgroundOff < 0)
                    backgroundOff = now;
                return done;
            },
            20));
        ASSERT_GE(readyAt, 0);
        if (*c.held)
            EXPECT_NEAR(heldAt - readyAt, 0.3, kFrame) << "held once the pose is struck";
        else
            EXPECT_LT(heldAt, 0) << "nothing queued behind the ready clip";
        ASSERT_GE(backgroundOn, 0);
        EXPECT_NEAR(skillAt, backgroundOn - c.lead, kFrame) << "the skill clip with the background";
        if (*c.back) {
            EXPECT_EQ(skillThen, "Skill_2_Idle");
            ASSERT_GE(backgroundOff, 0);
            EXPECT_NEAR(backAt, backgroundOff, kFrame) << "steps back as the background goes";
        }
        ExpectPutAway(caster->transform()->localPosition());
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// A play no logic makes, on the object `object` (a new empty one named after the skill when none) under
// the caster, started on those targets; `called` counts its callback.
SkillPlayBG* PlayAlone(int id, std::vector<BattleUnitCtr*> targets, r_skill* skill, BattleUnitCtr* caster,
                       int* called, engine::GameObject* object = nullptr) {
    if (!object)
        object = engine::GameObject::Create("PF_BS_Skill_" + std::to_string(id), caster->transform());
    auto* play = dynamic_cast<SkillPlayBG*>(object->AddComponent("SP_" + std::to_string(id)));
    if (play)
        play->Init(
            caster, std::move(targets), nullptr, skill->levels.front().get(), false, [called] { ++*called; },
            nullptr, 0);
    return play;
}

// The plays that jolt the camera at their hits jump it at random, within the jolt's strength, for the
// jolt's length, and then it stands where it stood; none of them pulses it along an axis.
TEST_F(Plays271_281Test, TheJoltingPlaysJumpTheCameraForTheJoltsLength) {
    skilltest::SkillBundleTemplates bundle;
    struct Case {
        int id;
        float strength;
        double seconds;
        bool alone = false;  // no logic makes it
    };
    const Case cases[] = {{281012, 15, 0.15},
                          {281030, 15, 0.15, true},
                          {281032, 15, 0.15},
                          {281110, 25, 0.2},
                          {271030, 25, 0.2}};
    CameraControlManager* cameras = CameraControlManager::Ins();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        const engine::TweenPtr pulsesX = cameras->shakeSequenceX(), pulsesY = cameras->shakeSequenceY();
        std::map<BattleUnitCtr*, float> hp;
        for (BattleUnitCtr* u : foes)
            hp[u] = u->unit.hp;
        TableSkillInfo* logic = nullptr;
        engine::Ref<engine::GameObject> alone;
        bool done = false;
        int called = 0;
        if (c.alone) {
            SkillPlayBG* play = PlayAlone(c.id, {foes[0], foes[1]}, Skill(c.id), caster, &called);
            ASSERT_NE(play, nullptr);
            alone = play->gameObject();
        } else {
            logic = Logic(c.id, Skill(c.id));
            ASSERT_NE(logic, nullptr);
            logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
        }
        double firstHit = -1;
        float during = 0, after = 0;
        const double start = engine::Time::time();
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time() - start;
                if (AnyStruck(hp) && firstHit < 0)
                    firstHit = now;
                const float y = std::fabs(camera->transform()->localPosition().y);
                if (firstHit >= 0 && now < firstHit + c.seconds - 1e-6)
                    during = std::max(during, y);
                if (firstHit >= 0 && now > firstHit + c.seconds + 0.02 && now < firstHit + c.seconds + 0.04)
                    after = std::max(after, y);
                return c.alone ? !alone || alone->destroyPending() : done;
            },
            20));
        ASSERT_GE(firstHit, 0);
        EXPECT_GT(during, 0) << "jumps with the hit";
        EXPECT_LE(during, c.strength + 1e-3f);
        EXPECT_LT(after, 1e-3f) << "stands where it stood once the jolt is over";
        EXPECT_EQ(cameras->shakeSequenceX().get(), pulsesX.get()) << "no pulses along an axis";
        EXPECT_EQ(cameras->shakeSequenceY().get(), pulsesY.get());
        if (logic)
            engine::Destroy(logic);
        RunSeconds(1.0);
    }
}

// 281117 strikes wave by wave, a quarter second apart, by its targets' places: the first place, the third,
// the second, then the fourth with the places behind it. Each wave shakes the camera anew; the last calls
// back but leaves the attack's end to the unit.
TEST_F(Plays271_281Test, TheWideStunStrikesWaveByWaveByPlace) {
    skilltest::SkillBundleTemplates bundle;
    foes.push_back(Unit("foe3", UnitSide::NPC, {.position = 3, .defence = 0, .maxHp = 1000000}));
    foes.push_back(Unit("foe5", UnitSide::NPC, {.position = 5, .defence = 0, .maxHp = 1000000}));
    RememberRatios();
    Reset();
    TableSkillInfo* logic = Logic(281117, Skill(281117));
    ASSERT_NE(logic, nullptr);
    CameraControlManager* cameras = CameraControlManager::Ins();
    std::map<BattleUnitCtr*, float> hp;
    for (BattleUnitCtr* u : foes)
        hp[u] = u->unit.hp;
    std::map<std::string, double> struckAt;
    int shakes = 0;
    const engine::Tween* lastShake = cameras->shakeSequenceX().get();
    caster->isSkillAttackEnd = false;
    bool endedWithTheWaves = false;
    bool done = false;
    logic->StartCoroutine(Drive(logic, foes, &done));
    ASSERT_TRUE(RunUntil(
        [&] {
            const double now = engine::Time::time();
            for (BattleUnitCtr* u : foes)
                if (u->unit.hp < hp[u] && !struckAt.count(u->gameObject()->name()))
                    struckAt[u->gameObject()->name()] = now;
            // A new shake replaces the one before it, which it completes.
            if (const engine::Tween* shake = cameras->shakeSequenceX().get(); shake != lastShake) {
                ++shakes;
                lastShake = shake;
            }
            if (struckAt.count("foe3") && now < struckAt["foe3"] + 0.2 && caster->isSkillAttackEnd)
                endedWithTheWaves = true;
            return done;
        },
        20));
    ASSERT_EQ(struckAt.size(), foes.size()) << "every place is struck";
    const double first = struckAt["foe0"];
    const std::pair<const char*, double> waves[] = {
        {"foe2", 0.25}, {"foe1", 0.5}, {"foe3", 0.75}, {"foe5", 0.75}};
    for (const auto& [name, at] : waves)
        EXPECT_NEAR(struckAt[name] - first, at, kFrame) << name;
    EXPECT_EQ(shakes, 4) << "one shake a wave";
    EXPECT_FALSE(endedWithTheWaves);
    engine::Destroy(logic);
    RunSeconds(0.1);
}

// 281074 strikes in waves 0.2 s apart from 2.3 s after its clip starts, by place: the first, the third, the
// second, then the fourth with the places behind it; five blows 0.4 s apart on each struck target, whose
// copy shows at it 0.2 s before the first. Its
// attack ends 4.6 s in, its background goes half a second later and the use ends a second after the
// attack's end, whether or not anyone stands in the fourth place. Its targets are kept highest first.
TEST_F(Plays271_281Test, TheStagedStrikesFallWaveByWaveByPlace) {
    skilltest::SkillBundleTemplates bundle;
    for (bool fourth : {false, true}) {
        SCOPED_TRACE(fourth);
        if (fourth) {
            foes.push_back(Unit("foe3", UnitSide::NPC, {.position = 3, .defence = 0, .maxHp = 1000000}));
            foes.push_back(Unit("foe5", UnitSide::NPC, {.position = 5, .defence = 0, .maxHp = 1000000}));
            RememberRatios();
        }
        Reset();
        TableSkillInfo* logic = Logic(281074, Skill(281074));
        ASSERT_NE(logic, nullptr);
        SkillPlayBG* play = logic->KeptPlay();
        ASSERT_NE(play, nullptr);
        std::map<BattleUnitCtr*, float> hp;
        for (BattleUnitCtr* u : foes)
            hp[u] = u->unit.hp;
        std::map<std::string, std::vector<double>> blows;  // by foe, the moments it was struck
        std::map<std::string, double> shown;               // by foe, when its copy showed
        double clipStart = -1, ended = -1, backgroundOff = -1, useEnd = -1;
        caster->isSkillAttackEnd = false;
        bool done = false;
        logic->StartCoroutine(Drive(logic, foes, &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time();
                if (clipStart < 0 && caster->skAni->state()->CurrentName(0) == "Skill_2")
                    clipStart = now;
                for (BattleUnitCtr* u : foes)
                    if (u->unit.hp < hp[u]) {
                        blows[u->gameObject()->name()].push_back(now);
                        hp[u] = u->unit.hp;
                    }
                for (size_t i = 0; i < foes.size() && i < play->effectPool.size(); ++i)
                    if (play->effectPool[i]->activeSelf() && !shown.count(foes[i]->gameObject()->name()))
                        shown[foes[i]->gameObject()->name()] = now;
                if (ended < 0 && caster->isSkillAttackEnd)
                    ended = now;
                if (background->activeSelf())
                    backgroundOff = -1;
                else if (backgroundOff < 0 && !blows.empty())
                    backgroundOff = now;
                if (useEnd < 0 && play->isSkillEnd())
                    useEnd = now;
                return done;
            },
            20));
        ASSERT_GE(clipStart, 0);
        ASSERT_EQ(blows.size(), foes.size()) << "every place is struck";
        std::vector<std::pair<const char*, double>> waves = {{"foe0", 2.3}, {"foe2", 2.5}, {"foe1", 2.7}};
        if (fourth)
            waves.insert(waves.end(), {{"foe3", 2.9}, {"foe5", 2.9}});
        for (const auto& [name, at] : waves) {
            SCOPED_TRACE(name);
            const std::vector<double>& struck = blows[name];
            ASSERT_EQ(struck.size(), 5u);
            for (size_t k = 0; k < struck.size(); ++k)
                EXPECT_NEAR(struck[k] - clipStart, at + 0.4 * k, kFrame);
            ASSERT_TRUE(shown.count(name));
            EXPECT_NEAR(shown[name] - clipStart, at - 0.2, kFrame) << "its copy ahead of the blows";
        }
        EXPECT_NEAR(ended - clipStart, 4.6, kFrame) << "the attack's end";
        EXPECT_NEAR(backgroundOff - clipStart, 5.1, kFrame) << "the background off";
        EXPECT_NEAR(useEnd - clipStart, 5.6, kFrame) << "the use's end";
        if (fourth) {
            // Once more with the fifth place raised: it leads the kept list, the others in their order.
            BattleUnitCtr* raised = foes.back();
            raised->transform()->Translate(engine::Vector3{0, 100, 0});
            done = false;
            logic->StartCoroutine(Drive(logic, foes, &done));
            ASSERT_TRUE(RunUntil([&] { return done; }, 20));
            std::vector<BattleUnitCtr*> expected = {raised};
            expected.insert(expected.end(), foes.begin(), foes.end() - 1);
            EXPECT_EQ(play->targets, expected);
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 281114's last event shows the boss's blunt hit on every target and the events before it the plain one,
// use after use of its kept pool, whatever the number of targets.
TEST_F(Plays271_281Test, TheRushsLastEventShowsTheBossBluntHitEveryUse) {
    const std::vector<std::pair<std::string, float>> three = {
        {"Skill1", 0.3f}, {"Skill2", 0.5f}, {"Skill3", 0.7f}};
    Figure(caster, {{"Ready", 0.3f, {}}, {"Skill_2", 1.2f, three}, {"Idle", 1, {}}});
    TableSkillInfo* logic = Logic(281114, Skill(281114));
    ASSERT_NE(logic, nullptr);
    for (size_t n : {size_t{2}, size_t{3}, size_t{1}}) {
        SCOPED_TRACE(n);
        Reset();
        const std::vector<BattleUnitCtr*> targets(foes.begin(), foes.begin() + static_cast<long>(n));
        std::map<int, std::vector<std::string>> shown;  // by hit, what each newly shown entry was
        std::set<const engine::GameObject*> on;
        bool done = false;
        logic->StartCoroutine(Drive(logic, targets, &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                if (auto* play = dynamic_cast<TableSkillPlay*>(logic->skillPlayCtr.get()))
                    for (auto& entry : play->effectPool) {
                        if (!entry)
                            continue;
                        const bool active = entry->activeSelf();
                        if (active && !on.count(entry.get()))
                            shown[play->hitIndex - 1].push_back(entry->name());
                        if (active)
                            on.insert(entry.get());
                        else
                            on.erase(entry.get());
                    }
                return done;
            },
            20));
        ASSERT_EQ(shown.size(), 3u);
        for (const auto& [hit, names] : shown) {
            SCOPED_TRACE(hit);
            EXPECT_EQ(names.size(), n);
            for (const std::string& name : names)
                EXPECT_EQ(name.rfind(hit == 2 ? "PF_SPE_BossBluntHit" : "PF_BluntHit", 0), 0u) << name;
        }
    }
    engine::Destroy(logic);
    RunSeconds(0.1);
}

// 271006's markers show once its rise has called back, 0.8 s into its clip and not before, growing at an
// even pace from three times their size over half a second; they go with the hit, and the play holds
// 2.3 s past the rise.
TEST_F(Plays271_281Test, TheSelfRaisesMarkersShowOnceItsRiseHasCalledBack) {
    skilltest::SkillBundleTemplates bundle;
    Figure(caster,
           {{"Ready", 0.3f, {}}, {"Skill", 2.0f, {{"Skill1", 1.3f}, {"Skill2", 1.5f}}}, {"Idle", 1, {}}});
    TableSkillInfo* logic = Logic(271006, Skill(271006));
    ASSERT_NE(logic, nullptr);
    double clipStart = -1, risen = -1, markersOn = -1, firstHit = -1, lastSeen = -1;
    float grown = 0;
    int shownAtOnce = 0, shownAfterHit = 0;
    std::map<BattleUnitCtr*, float> hp;
    for (BattleUnitCtr* u : foes)
        hp[u] = u->unit.hp;
    const auto markers = [&](std::vector<engine::GameObject*>* out) {
        int n = 0;
        if (SkillPlayBG* play = logic->skillPlayCtr.get())
            for (int i = 0; i < play->transform()->childCount(); ++i) {
                engine::GameObject* g = play->transform()->GetChild(i)->gameObject();
                if (g->activeSelf() && g->name().rfind("Marker", 0) == 0) {
                    ++n;
                    if (out)
                        out->push_back(g);
                }
            }
        return n;
    };
    bool done = false;
    logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
    ASSERT_TRUE(RunUntil(
        [&] {
            const double now = engine::Time::time();
            if (clipStart < 0 && caster->skAni->state()->CurrentName(0) == "Skill")
                clipStart = now;
            if (risen < 0 && !caster->buffList.empty())
                risen = now;
            if (logic->skillPlayCtr)
                lastSeen = now;
            std::vector<engine::GameObject*> shown;
            // From the clip's start: the template's own marker stands until the play has woken.
            const int n = clipStart >= 0 ? markers(&shown) : 0;
            if (n > 0 && markersOn < 0)
                markersOn = now;
            shownAtOnce = std::max(shownAtOnce, n);
            if (markersOn >= 0 && now <= markersOn + 0.25 + 1e-6 && !shown.empty())
                grown = shown.front()->transform()->localScale().x;
            if (AnyStruck(hp) && firstHit < 0)
                firstHit = now;
            if (firstHit >= 0)
                shownAfterHit = std::max(shownAfterHit, n);
            return done;
        },
        20));
    ASSERT_GE(clipStart, 0);
    ASSERT_GE(risen, 0);
    ASSERT_GE(markersOn, 0);
    EXPECT_NEAR(markersOn - clipStart, 0.8, 2 * kFrame);
    EXPECT_GE(markersOn, risen) << "not before the rise";
    EXPECT_EQ(shownAtOnce, static_cast<int>(logic->GetTarget().size()));
    EXPECT_NEAR(grown, 1.5f * 2, 0.2f) << "halfway from three times its size, at an even pace";
    EXPECT_EQ(shownAfterHit, 0) << "gone with the hit";
    EXPECT_GE(lastSeen - clipStart, 0.8 + 2.3 - kFrame) << "held past the rise";
    engine::Destroy(logic);
    RunSeconds(0.1);
}

// 281009's blade groups (a play no logic makes): each flies in at its target 0.1 s after the one before,
// from 600 to the right and above, from 0.8 s into the clip, to 225 before it and 90 up, its second
// strike lined up with the target; they quiver with their first stage 0.5 s after the last has landed, show
// their strikes a second later with the first of the ten strikes, 0.2 s apart, call back 0.2 s after the
// tenth, and fly off 0.1 s apart half a second after that, the strikes hidden; the play ends a second on.
TEST_F(Plays271_281Test, TheBladesFlyInQuiverStrikeAndFlyOff) {
    engine::GameObject* object = engine::GameObject::Create("PF_BS_Skill_281009", caster->transform());
    engine::GameObject* group = engine::GameObject::Create("Blades", object->transform());
    for (const char* part : {"Stage", "StrikeA", "StrikeB"})
        engine::GameObject::Create(part, group->transform());
    const std::vector<BattleUnitCtr*> targets = {foes[0], foes[1]};
    std::map<BattleUnitCtr*, float> hp;
    for (BattleUnitCtr* u : foes)
        hp[u] = u->unit.hp;
    int called = 0;
    auto* play =
        dynamic_cast<TableSkillPlay*>(PlayAlone(281009, targets, Skill(281009), caster, &called, object));
    ASSERT_NE(play, nullptr);
    engine::Ref<engine::GameObject> held(object);
    struct Seen {
        double on = -1, stage = -1, strikes = -1, hidden = -1;
        float startX = 0;
    };
    std::vector<Seen> seen(targets.size());
    std::vector<double> hits;
    double clipStart = -1, calledAt = -1, gone = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            const double now = engine::Time::time();
            if (!held || held->destroyPending()) {
                gone = now;
                return true;
            }
            if (clipStart < 0 && caster->skAni->state()->CurrentName(0) == "Skill")
                clipStart = now;
            if (AnyStruck(hp))
                hits.push_back(now);
            if (called > 0 && calledAt < 0)
                calledAt = now;
            for (size_t i = 0; i < seen.size() && i < play->effectPool.size(); ++i) {
                engine::GameObject* blades = play->effectPool[i].get();
                engine::Transform* t = blades->transform();
                Seen& s = seen[i];
                if (blades->activeSelf() && s.on < 0) {
                    s.on = now;
                    s.startX = t->localPosition().x;
                }
                if (s.on >= 0 && s.stage < 0 && t->GetChild(0)->gameObject()->activeInHierarchy())
                    s.stage = now;
                const bool strikes = t->GetChild(1)->gameObject()->activeInHierarchy() &&
                                     t->GetChild(2)->gameObject()->activeInHierarchy();
                if (strikes && s.strikes < 0) {
                    s.strikes = now;
                    // Landed: 225 before its target and 90 up, its second strike on the target's line.
                    const engine::Vector3 at =
                        t->parent()->InverseTransformPoint(targets[i]->transform()->position());
                    EXPECT_NEAR(t->localPosition().x, -225, 10) << i;  // within the quiver
                    EXPECT_NEAR(t->localPosition().y, at.y + 90, 1e-3f) << i;
                    EXPECT_NEAR(t->GetChild(2)->position().x, targets[i]->transform()->position().x, 10) << i;
                }
                if (s.strikes >= 0 && !strikes && s.hidden < 0)
                    s.hidden = now;
            }
            return false;
        },
        20));
    ASSERT_GE(clipStart, 0);
    ASSERT_EQ(hits.size(), 10u);
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        const Seen& s = seen[i];
        EXPECT_NEAR(s.on - clipStart, 0.8 + 0.1 * static_cast<double>(i), kFrame);
        EXPECT_GT(s.startX, -225 + 500) << "from the right";
        EXPECT_NEAR(s.stage - clipStart, 0.8 + 0.1 + 0.5, kFrame);
        EXPECT_NEAR(s.strikes, hits.front(), kFrame);
        EXPECT_NEAR(s.hidden - calledAt, 0.5 + 0.1 * static_cast<double>(i), kFrame);
    }
    EXPECT_NEAR(hits.front() - clipStart, 0.8 + 0.1 + 0.5 + 1.0, kFrame);
    EXPECT_NEAR(hits.back() - hits.front(), 9 * 0.2, kFrame);
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(calledAt - hits.back(), 0.2, kFrame);
    EXPECT_NEAR(gone - seen.back().hidden, 1.0, 0.1 + kFrame);
}

// The plays that take their skill's own sound from the sound table play it once a use, as their clip
// starts; 281059 has none there and plays none.
TEST_F(Plays271_281Test, TheSkillsOwnSoundPlaysAsTheClipStarts) {
    skilltest::SkillBundleTemplates bundle;
    const std::pair<int, const char*> cases[] = {{281053, "923045"}, {281059, nullptr},  {281073, "923166"},
                                                 {281074, "923167"}, {281082, "923168"}, {281083, "923169"},
                                                 {281117, "923170"}};
    const char* every[] = {"923045", "923166", "923167", "923168", "923169", "923170"};
    for (const char* clip : every)
        engine::ClipLengths::Ins().Set(std::string("Sound/") + clip, 0.5);
    SoundManager::Instance()->InitSoundManager();
    for (const auto& [id, sound] : cases) {
        SCOPED_TRACE(id);
        Reset();
        TableSkillInfo* logic = Logic(id, Skill(id));
        ASSERT_NE(logic, nullptr);
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(id));
        ASSERT_NE(row, nullptr);
        engine::AudioPlayLog::Ins().Clear();
        double clipStart = -1;
        bool done = false;
        logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                if (clipStart < 0 && caster->skAni->state()->CurrentName(0) == row->clip)
                    clipStart = engine::Time::time();
                return done;
            },
            20));
        ASSERT_GE(clipStart, 0);
        for (const char* clip : every) {
            const auto played = engine::AudioPlayLog::Ins().OfClip(clip);
            if (!sound || std::string(clip) != sound) {
                EXPECT_TRUE(played.empty()) << clip;
                continue;
            }
            ASSERT_EQ(played.size(), 1u) << clip;
            EXPECT_NEAR(played.front().time, clipStart, kFrame) << clip;
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    engine::ClipLengths::Ins().Clear();
}

}  // namespace
