// The one-shot plays of 251074 to 251082 on a small field, made by hand as their logic makes them: what
// each target takes over the play and in which order, the callbacks and when, the dead caster, the end of
// the channel and the second callback that outlasts the sweep.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/BuffClasses.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/SkillFieldFixture.h"
#include "battle/turn/BattleTurnCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "skills/251/OneShotPlays251.h"
#include "skills/SkillClasses.h"
#include "skills/tests/SkillBundleTemplates.h"
#include "skills/tests/SkillFamilyFixture.h"

namespace {

using skilltest::Recording;

class OneShotPlays251Test : public skilltest::SkillFamilyFixture {
  protected:
    void SetUp() override {
        SkillFamilyFixture::SetUp();
        auto& r = engine::ComponentRegistry::Global();
        r.Register<Recording<family251::SP_251074>>("SP_251074");
        r.Register<Recording<family251::SP_251075>>("SP_251075");
        r.Register<Recording<family251::SP_251076>>("SP_251076");
        r.Register<Recording<family251::SP_251077>>("SP_251077");
        r.Register<Recording<family251::SP_251078>>("SP_251078");
        r.Register<Recording<family251::SP_251081>>("SP_251081");
        r.Register<Recording<family251::SP_251082>>("SP_251082");
        caster = Unit("boss", UnitSide::NPC, {.position = 0, .attack = 1000});
        // hero0 at 10, hero1 at 30, hero2 at 20.
        const float heights[] = {10, 30, 20};
        for (int i = 0; i < 3; ++i) {
            foes.push_back(Unit("hero" + std::to_string(i), UnitSide::PLAYER, {.position = i}));
            foes.back()->transform()->SetPosition(engine::Vector3{0, heights[i], 0});
        }
        rows_ = bufftest::MakeRows(251000, bufftest::kLimit, {.value1 = 100, .value2 = 1});
    }

    void SetUnitId(int unitId) {
        auto master = std::make_unique<r_unit>(*caster->r_unit);
        master->unit_id = unitId;
        caster->r_unit = master.get();
        masters_.push_back(std::move(master));
    }
    const r_skill_level* Level() const { return rows_->Level(); }
    // Makes the play on a new object under the caster, as its logic does.
    template <class Play = SkillPlayBG>
    Play* Make(int id) {
        return MakeOn<Play>(
            id, engine::GameObject::Create("PF_BS_Skill_" + std::to_string(id), caster->transform()));
    }
    // The play on an object of the caster's made beforehand (a template's copy).
    template <class Play = SkillPlayBG>
    Play* MakeOn(int id, engine::GameObject* object) {
        object_ = object;
        auto* play = dynamic_cast<Play*>(object_->AddComponent("SP_" + std::to_string(id)));
        EXPECT_NE(play, nullptr) << id;
        start_ = engine::Time::time();
        return play;
    }
    bool RunToEnd(double bound = 30) {
        engine::Ref<engine::GameObject> held(object_);
        return RunUntil([&] { return !held || held->destroyPending(); }, bound);
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        for (const auto& [who, amount] : hits)
            if (out.empty() || out.back() != who)
                out.push_back(who);
        return out;
    }
    float Power() { return caster->AllBuffStatApply().attack; }

    double start_ = 0;

  private:
    std::unique_ptr<bufftest::Rows> rows_;
    std::vector<std::unique_ptr<r_unit>> masters_;
    engine::GameObject* object_ = nullptr;
};

// Over a whole play each target takes its share of the power as often as the play strikes it, and the
// per-target callback as often as the play calls it.
TEST_F(OneShotPlays251Test, EachPlayDealsItsSplitAndCallsBack) {
    struct Case {
        int id;
        size_t hitsEach;
        float total;    // of the power, on each target
        int callbacks;  // onTargetHit per target
    };
    const Case cases[] = {
        {251074, 8, 1.0f, 0}, {251075, 5, 5.0f, 5}, {251076, 1, 1.0f, 0},  {251077, 5, 1.0f, 1},
        {251078, 5, 5.0f, 0}, {251081, 5, 1.0f, 0}, {251082, 10, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        hits.clear();
        std::map<std::string, int> calls;
        int plain = 0;
        SkillPlayBG* play = Make(c.id);
        SkillPlayBG::UnitAction each = [&](BattleUnitCtr* u) { ++calls[u->gameObject()->name()]; };
        if (c.id == 251082)
            dynamic_cast<family251::SP_251082*>(play)->Init(caster, foes, nullptr, Level(), false,
                                                            [](BattleUnitCtr*) { return true; });
        else if (c.id == 251075 || c.id == 251077)
            play->Init(caster, foes, nullptr, Level(), false, each, each, 0);
        else
            play->Init(
                caster, foes, nullptr, Level(), false, [&] { ++plain; }, 0);
        const float power = Power();
        ASSERT_TRUE(RunToEnd());
        for (BattleUnitCtr* f : foes) {
            SCOPED_TRACE(f->gameObject()->name());
            size_t n = 0;
            for (const auto& [who, amount] : hits)
                n += who == f->gameObject()->name();
            EXPECT_EQ(n, c.hitsEach);
            EXPECT_NEAR(DealtTo(f->gameObject()->name()), power * c.total, 0.5f);
            // 251077's two callbacks both land, the second however long its wait.
            EXPECT_EQ(calls[f->gameObject()->name()], c.id == 251077 ? 2 : c.callbacks);
        }
        EXPECT_EQ(plain, c.id == 251081 ? 1 : 0);
        RunSeconds(0.1);
    }
}

// The sequential plays strike by height: 251076 from the highest down, each 0.2 s after the one before;
// 251077 sweeps from the lowest up.
TEST_F(OneShotPlays251Test, TheSequentialPlaysStrikeByHeight) {
    SkillPlayBG* play = Make(251076);
    play->Init(caster, foes, nullptr, Level(), false, SkillPlayBG::Action{}, 0);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Order(), (std::vector<std::string>{"hero1", "hero2", "hero0"}));
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0] - start_, 2.5, 0.1);  // 2 s, then 0.3 s and 0.2 s
    EXPECT_NEAR(times[1] - times[0], 0.2, 0.05);

    hits.clear();
    play = Make(251077);
    std::vector<std::string> first;
    SkillPlayBG::UnitAction one = [&](BattleUnitCtr* u) { first.push_back(u->gameObject()->name()); };
    play->Init(caster, foes, nullptr, Level(), false, one, SkillPlayBG::UnitAction{}, 0);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(first, (std::vector<std::string>{"hero0", "hero2", "hero1"}));
}

// 251077's second callback waits value2 s; one that would outlast the sweep comes at its end instead.
TEST_F(OneShotPlays251Test, TheSweepsSecondCallbackIsNeverLost) {
    auto rows = bufftest::MakeRows(251077, bufftest::kLimit, {.value1 = 100, .value2 = 60});
    SkillPlayBG* play = Make(251077);
    std::vector<double> seconds;
    SkillPlayBG::UnitAction second = [&](BattleUnitCtr*) { seconds.push_back(engine::Time::time()); };
    play->Init(caster, foes, nullptr, rows->Level(), false, SkillPlayBG::UnitAction{}, second, 0);
    ASSERT_TRUE(RunToEnd());
    ASSERT_EQ(seconds.size(), 3u);
    for (double t : seconds)
        EXPECT_LT(t - start_, 7.0);
}

// The channel pulses the whole power every 0.95 s until the caster has lost value2 % of its hp; it stops
// at its bound when it never does, and a caster that dies ends it without another pulse.
TEST_F(OneShotPlays251Test, TheChannelEndsByHpLossByItsBoundOrByDeath) {
    // value2 1: a hit of 2 % of the caster's hp after the first pulse ends the channel there.
    SkillPlayBG* play = Make(251078);
    play->Init(caster, foes, nullptr, Level(), false, SkillPlayBG::Action{}, 0);
    RunSeconds(2.2);
    caster->unit.hp -= caster->unit.max_hp * 0.02f;
    caster->unit.hp_ratio = caster->unit.hp / caster->unit.max_hp;
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(hits.size(), foes.size());

    // Untouched: the bound of pulses.
    hits.clear();
    caster->unit.hp = caster->unit.max_hp;
    caster->unit.hp_ratio = 1;
    play = Make(251078);
    play->Init(caster, foes, nullptr, Level(), false, SkillPlayBG::Action{}, 0);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(hits.size(), foes.size() * family251::SP_251078::kMaxPulses);

    hits.clear();
    play = Make(251078);
    play->Init(caster, foes, nullptr, Level(), false, SkillPlayBG::Action{}, 0);
    RunSeconds(2.2);
    caster->unit.hp = 0;
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(hits.size(), foes.size());
}

// A caster that dies in 251074's charge ends the play at the next whole second, without damage; an
// empty target list ends every play at once.
TEST_F(OneShotPlays251Test, ADeadCasterOrNoTargetEndsThePlayWithoutDamage) {
    SkillPlayBG* play = Make(251074);
    play->Init(caster, foes, nullptr, Level(), false, SkillPlayBG::Action{}, 0);
    RunSeconds(3);
    caster->unit.hp = 0;
    ASSERT_TRUE(RunToEnd(2));
    EXPECT_TRUE(hits.empty());
    caster->unit.hp = caster->unit.max_hp;
    for (int id : {251074, 251075, 251076, 251077, 251078, 251081}) {
        SCOPED_TRACE(id);
        play = Make(id);
        play->Init(caster, {}, nullptr, Level(), false, SkillPlayBG::Action{}, 0);
        ASSERT_TRUE(RunToEnd(0.5));
        EXPECT_TRUE(hits.empty());
    }
}

// 251082 asks onTierTarget never at grade 1, once per target at grade 2, twice at grade 3 and above.
TEST_F(OneShotPlays251Test, TheTierCallsFollowTheCastersGrade) {
    for (auto [unitId, calls] :
         {std::pair{195001, 0}, std::pair{195002, 3}, std::pair{195003, 6}, std::pair{195009, 6}}) {
        SCOPED_TRACE(unitId);
        SetUnitId(unitId);
        auto* play = Make<family251::SP_251082>(251082);
        int asked = 0;
        play->Init(caster, foes, nullptr, Level(), false, [&](BattleUnitCtr*) { return ++asked > 0; });
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(asked, calls);
        RunSeconds(0.1);
    }
}

// The staging of the plays on the bundle's templates, on a caster with the bones they follow: the caster
// trembles through its charge and stands where it stood once it is over; each charge effect follows its
// bone, at the caster's skeleton's place moved by its offset; the hit effects show at the targets, one
// per target (raised as the play raises them) or one per target and volley, scattered about it; what
// each target takes is as on an empty object.
TEST_F(OneShotPlays251Test, TheEffectsFollowTheCastersBonesAndShowAtTheTargets) {
    skilltest::SkillBundleTemplates bundle;
    // A figure with the bones the plays follow.
    std::string error;
    auto figure = engine::SkeletonData::Parse(
        R"({"name":"boss","bones":[{"name":"root"},{"name":"Pelvis","parent":"root","y":40},)"
        R"({"name":"Effect_1","parent":"root","x":10,"y":100},{"name":"Effect_2","parent":"root","x":20,"y":110},)"
        R"({"name":"Effect_3","parent":"root","x":30,"y":120},{"name":"Effect_F","parent":"root","x":-40,"y":60}],)"
        R"("animations":[{"name":"Ready","duration":0.3,"events":[]},{"name":"Skill","duration":1,"events":[]},)"
        R"({"name":"Skill_1","duration":1,"events":[]},{"name":"Skill_2","duration":1,"events":[]},)"
        R"({"name":"Idle","duration":1,"events":[]}]})",
        "boss", &error);
    ASSERT_TRUE(figure) << error;
    engine::SkeletonAnimation* sk = caster->gameObject()->AddComponent<engine::SkeletonAnimation>();
    sk->SetSkeletonData(figure);
    caster->skAni = sk;
    struct Tracked {
        const char* effect;
        const char* bone;
        engine::Vector3 offset;
    };
    struct Case {
        int id;
        const char* object;  // the template
        int child;           // the child of it the play is made on; -1: the whole
        int trembleWays;     // 0: no tremble
        std::vector<Tracked> tracked;
        int hitsShown;               // copies of "HitEffect" at the targets in the end
        float rise, x0, x1, y0, y1;  // where about its target a copy shows
    };
    const Case cases[] = {
        {251074,
         "PF_BS_Skill_251074",
         0,
         120,
         {{"Orb", "Effect_1", {}}, {"Orb", "Effect_2", {}}, {"Orb", "Effect_3", {}}},
         3,
         75,
         0,
         1,
         0,
         1},
        {251075, "PF_BS_Skill_251075", -1, 0, {{"Charge", "Effect_1", {-60, -30, 0}}}, 0, 0, 0, 1, 0, 1},
        {251076, "PF_BS_Skill_251076", -1, 0, {}, 3, 0, 0, 1, 0, 1},
        {251077,
         "PF_BS_Skill_281054",
         -1,
         40,
         {{"Charge", "Effect_1", {0, -15, 0}}, {"Sweep", "Effect_F", {0, 45, 0}}},
         3,
         0,
         0,
         1,
         0,
         1},
        {251078, "PF_BS_Skill_281053", -1, 0, {{"Charge", "Effect_1", {0, -15, 0}}}, 3, 0, 0, 1, 0, 1},
        {251081, "PF_BS_Skill_251081", -1, 0, {}, 15, 0, -60, 60, 20, 135},
        {251082, "PF_BS_Skill_251082", -1, 0, {}, 30, 0, -60, 60, 20, 135},
    };
    SetUnitId(191003);  // the first kind, grade 3
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        hits.clear();
        engine::GameObject* object = SkillPrefabManagerBG::Ins()->CopyOf(c.object, caster->transform());
        ASSERT_NE(object, nullptr);
        if (c.child >= 0) {
            engine::GameObject* whole = object;
            object = whole->transform()->GetChild(c.child)->gameObject();
            object->transform()->SetParent(caster->transform(), false);
            engine::Destroy(whole);
        }
        SkillPlayBG* play = MakeOn(c.id, object);
        SkillPlayBG::UnitAction each = [](BattleUnitCtr*) {};
        if (c.id == 251082)
            dynamic_cast<family251::SP_251082*>(play)->Init(caster, foes, nullptr, Level(), false,
                                                            [](BattleUnitCtr*) { return true; });
        else if (c.id == 251075 || c.id == 251077)
            play->Init(caster, foes, nullptr, Level(), false, each, each, 0);
        else
            play->Init(caster, foes, nullptr, Level(), false, SkillPlayBG::Action{}, 0);
        const float power = Power();
        const float standY = caster->transform()->localPosition().y;
        float highest = standY;
        std::vector<bool> followed(c.tracked.size(), false);
        int shownMost = 0;
        engine::Ref<engine::GameObject> held(object);
        std::function<void(engine::Transform*, int&)> look = [&](engine::Transform* root, int& shown) {
            for (int i = 0; i < root->childCount(); ++i) {
                engine::GameObject* g = root->GetChild(i)->gameObject();
                if (!g->activeInHierarchy())
                    continue;
                const std::string& name = g->name();
                for (size_t k = 0; k < c.tracked.size(); ++k) {
                    const std::string want = c.tracked[k].effect;
                    if (name != want && name != want + "(Clone)")
                        continue;
                    const engine::Vector3 bone =
                        sk->BoneLocalPosition(c.tracked[k].bone) + c.tracked[k].offset;
                    const engine::Vector3 at = g->transform()->localPosition();
                    followed[k] =
                        followed[k] || (std::abs(at.x - bone.x) < 1e-3f && std::abs(at.y - bone.y) < 1e-3f);
                }
                if (name == "HitEffect" || name == "HitEffect(Clone)") {
                    const engine::Vector3 at = g->transform()->position();
                    for (BattleUnitCtr* f : foes) {
                        const engine::Vector3 p = f->transform()->position();
                        const float dx = at.x - p.x, dy = at.y - p.y - c.rise;
                        if (dx >= c.x0 && dx < c.x1 && dy >= c.y0 && dy < c.y1) {
                            ++shown;
                            break;
                        }
                    }
                }
                look(g->transform(), shown);
            }
        };
        ASSERT_TRUE(RunUntil(
            [&] {
                if (!held || held->destroyPending())
                    return true;
                highest = std::max(highest, caster->transform()->localPosition().y);
                int shown = 0;
                look(held->transform(), shown);
                shownMost = std::max(shownMost, shown);
                return false;
            },
            30));
        EXPECT_NEAR(highest - standY, c.trembleWays > 0 ? 15.0f : 0.0f, 1.5f);
        RunSeconds(0.5);
        EXPECT_NEAR(caster->transform()->localPosition().y, standY, 1e-3)
            << "the tremble ends where it began";
        for (size_t k = 0; k < c.tracked.size(); ++k)
            EXPECT_TRUE(followed[k]) << c.tracked[k].effect << " on " << c.tracked[k].bone;
        EXPECT_EQ(shownMost, c.hitsShown);
        for (BattleUnitCtr* f : foes)
            EXPECT_GT(DealtTo(f->gameObject()->name()), power * 0.99f) << f->gameObject()->name();
        RunSeconds(0.1);
    }
}

}  // namespace
